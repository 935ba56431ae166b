#pragma once
// The kitchen room as its tests see it: its pictures, and playing its phases as a child would.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "game/scenes/kitchen/KitchenPlay.h"
#include "scenes/kitchen/Kitchen_Clean.h"
#include "world/Level_Screen.h"

namespace gptest {

/// One tool of the room as the child meets it: its family's pictures and where its tip rubs.
struct KitchenTool {
    const char* dirt;  // %d: the dirt's number
    int dirts;
    eng::Vec2 tip;     // from the finger to the middle of what rubs
    const char* loop;  // held while the tool is in hand, or null
};
// The duster rubs with its own box, which hangs up and right of the finger.
inline constexpr std::array<KitchenTool, 5> kKitchenTools = {{
    {"KC_GreenDurt_%d.png", 4, {-20, 100}, "Mouth Spray.mp3"},
    {"KC_WellDurt_%d.png", 5, {-30, 110}, "Mouth Spray.mp3"},
    {"KC_Web_%d.png", 4, {20, 40}, "Web_Clean.mp3"},
    {"KC_FoorDurt_%d.png", 4, {-20, -200}, "living_room_brush_sweep.mp3"},
    {"KC_Water_%d.png", 5, {20, -160}, nullptr},
}};

class KitchenRoomTest : public KitchenPlayTest {
protected:
    /// The room, with touches on (they start after 1 s).
    void openRoom() {
        harness->run(Kitchen_Clean::createScene());
        harness->advance(1);
    }
    /// The first house's menu, and its kitchen tapped as soon as it takes taps; true once the room
    /// has faded in and takes touches.
    bool openRoomFromTheHouseMenu(Where where = Where::current()) {
        WhichSubLevelCall = kAreaFirstHouse;  // as the town map leaves it for the first house
        WhichHouseCall = 1;
        harness->run(Level_Screen::createScene());
        harness->advance(1.6);
        if (!tapNode(harness->findByPicture("LS_Icon_Dirt_6.png"), {}, where)) return false;
        return advanceUntil(
            [&] {
                return harness->sceneChanges().back().name == "Kitchen_Clean" && waste(1) &&
                       harness->reach(waste(1));
            },
            3, where);
    }
    [[nodiscard]] eng::Sprite* waste(int n) const {
        return harness->findByPicture(numbered("KC_WestObj_%d.png", n));
    }
    [[nodiscard]] eng::Sprite* bin() const { return harness->findByPicture("KC_bin.png"); }
    [[nodiscard]] eng::Sprite* icon(int tool) const {
        return harness->findByPicture(numbered("KC_ToolObj_%d.png", tool));
    }
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const {
        return harness->findByPicture(numbered(kKitchenTools[static_cast<size_t>(tool - 1)].dirt, n));
    }
    [[nodiscard]] eng::Sprite* stove() const {
        eng::Sprite* dirty = harness->findByPicture("UP_Kitn_StoveDirt.png");
        return dirty ? dirty : harness->findByPicture("UP_Kitn_StoveClean.png");
    }
    [[nodiscard]] eng::Sprite* oven() const {
        eng::Sprite* dirty = harness->findByPicture("UP_Kitn_OvenDirty.png");
        return dirty ? dirty : harness->findByPicture("UP_Kitn_OvenClean.png");
    }
    /// Where the finger goes so that the tool rubs the dirt.
    [[nodiscard]] Vec2 fingerFor(int tool, int n) const {
        return aimAt(dirt(tool, n)) - kKitchenTools[static_cast<size_t>(tool - 1)].tip;
    }

    /// Drags all 21 pieces into the bin, one after another, and waits for the tool column.
    bool binAllWaste(Where where = Where::current()) {
        for (int n = 1; n <= 21; ++n) {
            if (!advanceUntil([&] { return bool(harness->reach(waste(n))); }, 1, where)) return false;
            if (!dragNode(waste(n), bin(), 10, where)) return false;
        }
        return waitUntilReady(button(5), 3, where);
    }
    /// Rubs every dirt of the tool's family away, one after another.
    bool finishTool(int tool, Where where = Where::current()) {
        const KitchenTool& t = kKitchenTools[static_cast<size_t>(tool - 1)];
        for (int n = 1; n <= t.dirts; ++n) {
            if (dirt(tool, n)->getOpacity() == 0) continue;
            if (!waitUntilReady(button(tool), 3, where)) return false;
            if (!rubWith(button(tool), fingerFor(tool, n), 49, true, where)) return false;
        }
        return true;
    }
};

}  // namespace gptest
