#pragma once
// What the food stalls' test fixtures share: no speech intro unless a test asks for it, and the
// stall layer, whose own points the stalls' finger tables are written in (the tests start in the
// game's own layout, the beach side's inset of 130 included).
#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"

namespace gptest {

class FoodStallTest : public ScenePlayTest {
protected:
    FoodStallTest() { isLevelClean = true; }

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
