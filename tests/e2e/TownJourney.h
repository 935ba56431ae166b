#pragma once
// A level reached from the town map, played as a journey on a fresh store: the map opened as the
// world choice leaves it, one building tapped, and for a ground at the end home through the
// end-of-level menu's exit popup back to the map. Each such journey test derives from this over
// its own play fixture and writes the play down with `script`.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "e2e/ScriptWriter.h"
#include "world/Map_Level.h"

namespace gptest {

template <class Play>
class TownJourney : public Play {
protected:
    TownJourney() { script.start(*this->harness); }
    ~TownJourney() override { script.stop(); }

    /// The town map on a fresh store, its clouds parted, then building `number`'s picture: true
    /// once `scene` shows, out of its transition.
    bool enterTheBuilding(int number, const char* picture, const std::string& scene) {
        return enterTheBuilding("building " + std::to_string(number), picture, scene);
    }
    /// The same for the place the script's note calls `which` ("the car park", ...).
    bool enterTheBuilding(const std::string& which, const char* picture, const std::string& scene) {
        this->setFailOnUnexpectedLog(false);  // the map's own lines
        EXPECT_EQ(this->harness->store().getIntegerForKey("Total_Coin_Value"), 0);
        if (this->harness->store().getIntegerForKey("Total_Coin_Value") != 0) return false;
        this->host.setDefaultAnswer(1);  // every area open, as the desktop host answers
        WhichSubLevelCall = kAreaTown;   // as the world choice leaves it for the town map
        isLevelScreen = true;
        this->harness->run(Map_Level::createScene());
        script.note("the town map, its clouds parted: " + which);
        this->harness->advance(5.5);
        if (!this->tapNode(this->picture(picture))) return false;
        if (!this->advanceUntil([&] { return this->shownScene() == scene && !this->isInTransition(); }, 6))
            return false;
        script.expectScene(scene);
        return true;
    }

    /// The end-of-level menu's home and the exit popup's yes: true once the town map shows again,
    /// alone on the stack.
    bool homeToTheTownMap() {
        script.note("the end-of-level menu: home, and yes");
        if (!this->leaveThroughTheExitPopup()) return false;
        if (!this->advanceUntil([&] { return this->shownScene() == "Map_Level" && !this->isInTransition(); },
                                1))
            return false;
        EXPECT_EQ(this->harness->sceneChanges().back().kind,
                  eng::testing::Harness::SceneChange::Kind::Replace);
        this->harness->advance(0.5);
        script.expectScene("Map_Level");
        EXPECT_EQ(this->harness->director()->getSceneStackSize(), 1u);
        return true;
    }

    ScriptWriter script;
};

}  // namespace gptest
