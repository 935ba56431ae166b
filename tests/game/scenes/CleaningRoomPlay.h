#pragma once
// A house room with rubbish and five tools (the kitchen's, the bathroom's) as its tests see it:
// opening it from the house menu, its pictures, and playing its two first tasks as a child would.
#include <array>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "world/Level_Screen.h"

namespace gptest {

/// One tool of the room as the child meets it: its family's pictures and where its tip rubs.
struct RoomTool {
    const char* dirt;  // %d: the dirt's number
    int dirts;
    eng::Vec2 tip;     // from the finger to the middle of what rubs
    const char* loop;  // held while the tool is in hand, or null
};

struct RoomUnderTest {
    eng::Ptr<eng::Scene> (*create)();
    const char* name;      // the scene's name in the record
    const char* menuIcon;  // its icon on the first house's menu
    int rubbish;           // pieces, numbered from 1
    std::array<RoomTool, 5> tools;
    const char* rubbishPicture;  // %d: the piece's number
    const char* binPicture = "KC_bin.png";
    const char* buttonPicture = "KC_Button.png";
    const char* iconPicture = "KC_ToolObj_%d.png";
};

class CleaningRoomTest : public ScenePlayTest {
protected:
    explicit CleaningRoomTest(const RoomUnderTest& room) : m_room(room) {
        i5Width = 0;  // as the house menu and the town side leave it
    }

    /// The room, with touches on (they start after 1 s).
    void openRoom() {
        harness->run(m_room.create());
        harness->advance(1);
    }
    /// The first house's menu, and the room's icon tapped as soon as it takes taps; true once the
    /// room has faded in and takes touches (after its speech intro, where it has one).
    bool openRoomFromTheHouseMenu(Where where = Where::current()) {
        WhichSubLevelCall = kAreaFirstHouse;  // as the town map leaves it for the first house
        WhichHouseCall = 1;
        harness->run(Level_Screen::createScene());
        harness->advance(1.6);
        if (!tapNode(harness->findByPicture(m_room.menuIcon), {}, where)) return false;
        return advanceUntil(
            [&] {
                return harness->sceneChanges().back().name == m_room.name && rubbish(1) &&
                       harness->reach(rubbish(1));
            },
            12, where);
    }

    [[nodiscard]] const RoomTool& tool(int t) const { return m_room.tools[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* rubbish(int n) const { return picture(m_room.rubbishPicture, n); }
    [[nodiscard]] eng::Sprite* bin() const { return picture(m_room.binPicture); }
    [[nodiscard]] eng::Sprite* icon(int t) const { return picture(m_room.iconPicture, t); }
    /// Tool button n, counted from the top of the column.
    [[nodiscard]] eng::Sprite* button(int n) const {
        return harness->findAllByPicture(m_room.buttonPicture).at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] eng::Sprite* dirt(int t, int n) const { return picture(tool(t).dirt, n); }
    /// Where the finger goes so that the tool rubs the dirt.
    [[nodiscard]] Vec2 fingerFor(int t, int n) const { return aimAt(dirt(t, n)) - tool(t).tip; }

    /// Drags every piece into the bin, one after another, and waits for the tool column.
    bool binAllRubbish(Where where = Where::current()) {
        for (int n = 1; n <= m_room.rubbish; ++n) {
            if (!advanceUntil([&] { return bool(harness->reach(rubbish(n))); }, 1, where)) return false;
            if (!dragNode(rubbish(n), bin(), 10, where)) return false;
        }
        return waitUntilReady(button(5), 3, where);
    }
    /// Rubs every dirt of the tool's family away, one after another.
    bool finishTool(int t, Where where = Where::current()) {
        for (int n = 1; n <= tool(t).dirts; ++n) {
            if (dirt(t, n)->getOpacity() == 0) continue;
            if (!waitUntilReady(button(t), 3, where)) return false;
            if (!rubWith(button(t), fingerFor(t, n), 49, true, where)) return false;
        }
        return true;
    }
    /// The rubbish and all five tools.
    bool cleanTheRoom(Where where = Where::current()) {
        if (!binAllRubbish(where)) return false;
        for (int t = 1; t <= 5; ++t)
            if (!finishTool(t, where)) return false;
        return true;
    }

private:
    const RoomUnderTest& m_room;
};

}  // namespace gptest
