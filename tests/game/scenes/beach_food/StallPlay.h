#pragma once
// What the food stalls' test fixtures share: the beach side's layout as the game's start-up leaves
// it, no speech intro unless a test asks for it, and the stall layer, whose own points the stalls'
// finger tables are written in.
#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"

namespace gptest {

class FoodStallTest : public ScenePlayTest {
protected:
    FoodStallTest() {
        isLevelClean = true;
        // The game's start-up on the beach side.
        isIphon5 = true;
        i5Width = 130;
        ScaleXY = 0.85f;
    }

    /// The running stall's own layer (squeezed to 0.8 of its width about its top centre).
    [[nodiscard]] eng::Node* layer() const {
        eng::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    /// A point of the stall layer on screen, where a finger goes.
    [[nodiscard]] Vec2 screen(Vec2 p) const { return layer()->convertToWorldSpace(p); }
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
};

}  // namespace gptest
