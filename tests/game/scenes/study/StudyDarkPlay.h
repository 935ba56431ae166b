#pragma once
// The dark study room as its tests see it: the invisible light switch, the six floor items and
// their place pictures, the two crooked objects, the three tools that take turns at the station,
// and their families of dirt; and the whole room played as a child would.
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/study/StudyRoom_New.h"
#include "services/Hand_Indication.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace study_dark {
struct DarkToolUnderTest {
    const char* dirt;  // %d: the dirt's number, from 1
    int dirts;
    eng::Vec2 probe;  // raw, from the finger
    const char* clip;
};
inline constexpr std::array<DarkToolUnderTest, 3> kDarkTools = {{
    {"UP_SRC_DirtItem%d.png", 7, {0, -200}, "Web_Clean.mp3"},
    {"UP_SRC_SpongeDirt%d.png", 8, {0, 20}, "sponge.mp3"},
    {"UP_SRC_Dust%d.png", 6, {0, -160}, "sponge.mp3"},
}};
inline constexpr int kDarkItems = 6;
/// Moves a dirt takes: 255 down by 5 to 30 after 45, and the 46th clears it.
inline constexpr int kMovesToWipe = 46;
inline constexpr eng::Vec2 kDarkSwitch{563, 644};
inline constexpr eng::Vec2 kStation{918, 311};
/// A carried item rides this far above the finger.
inline constexpr eng::Vec2 kItemCarry{0, 50};
}  // namespace study_dark
using namespace study_dark;

class StudyDarkTest : public ScenePlayTest {
protected:
    StudyDarkTest() { isLevelClean = true; }  // no speech intro unless a test asks for it

    void openRoom() {
        harness->run(StudyRoom_New::createScene());
        harness->step();
    }

    [[nodiscard]] eng::Sprite* item(int n) const { return picture("UP_SRC_FlorItm%d.png", n); }
    [[nodiscard]] eng::Sprite* place(int n) const { return picture("UP_SRC_UseTool%d.png", n); }
    [[nodiscard]] eng::Sprite* crooked(int n) const { return picture("UP_SRC_Object%d.png", n); }
    [[nodiscard]] eng::Sprite* tool(int n) const { return picture("UP_SRC_PanelTool%d.png", n); }
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const {
        return picture(kDarkTools[static_cast<size_t>(tool - 1)].dirt, n);
    }
    [[nodiscard]] eng::Sprite* darkness() const { return picture("Tv_BlackBG.png"); }
    [[nodiscard]] static Hand_Indication* hint() { return hand_StudyRoom; }

    /// The switch is invisible: a child taps it where it is, once nothing else (the speech intro
    /// on a fresh start) would take the touch there.
    bool tapTheSwitch(Where where = Where::current()) {
        eng::Sprite* dark = darkness();
        const Vec2 at = dark->convertToNodeSpace(kDarkSwitch);
        if (!advanceUntil([&] { return bool(harness->reach(dark, at)); }, 12, where)) return false;
        harness->tap(kDarkSwitch);
        return true;
    }
    /// The light on, and the first hint a second later.
    bool lightUp(Where where = Where::current()) {
        if (!tapTheSwitch(where)) return false;
        harness->advance(1.1);
        return !darkness()->isVisible();
    }
    /// Where the finger goes so that the carried item sits on place m.
    [[nodiscard]] Vec2 over(int m) const { return harness->centreOf(place(m)) - kItemCarry; }
    /// Item n carried onto place `to` (on a fresh start the speech intro stands over the room for
    /// its first seconds).
    bool carryItem(int n, int to, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(item(n))); }, 12, where)) return false;
        return dragNode(item(n), over(to), 10, where);
    }
    bool sixItems(Where where = Where::current()) {
        for (int n = 1; n <= kDarkItems; ++n)
            if (!carryItem(n, n, where)) return false;
        return true;
    }
    bool straightenBoth(Where where = Where::current()) {
        return tapNode(crooked(1), {}, where) && tapNode(crooked(2), {}, where);
    }
    /// Waits for the tool to stand still at the station.
    bool toolAtStation(int n, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return tool(n)->getNumberOfRunningActions() == 0 && tool(n)->getPosition() == kStation &&
                       bool(harness->reach(tool(n)));
            },
            3, where);
    }
    /// The finger that puts the tool's probe on the dirt.
    [[nodiscard]] Vec2 fingerFor(int t, int n) const {
        return harness->centreOf(dirt(t, n)) - kDarkTools[static_cast<size_t>(t - 1)].probe;
    }
    /// Tool t taken at the station and moved `moves` times with its probe on dirt n.
    bool wipe(int t, int n, int moves, bool lift = true, Where where = Where::current()) {
        if (!toolAtStation(t, where)) return false;
        return rubWith(tool(t), fingerFor(t, n), moves, lift, where);
    }
    bool cleanTool(int t, Where where = Where::current()) {
        const DarkToolUnderTest& family = kDarkTools[static_cast<size_t>(t - 1)];
        for (int n = 1; n <= family.dirts; ++n) {
            if (dirt(t, n)->getOpacity() == 0) continue;
            if (!wipe(t, n, kMovesToWipe, true, where)) return false;
            if (dirt(t, n)->getOpacity() != 0) {
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                    << family.dirt << " " << n << " left";
                return false;
            }
        }
        return true;
    }
    bool threeTools(Where where = Where::current()) {
        return cleanTool(1, where) && cleanTool(2, where) && cleanTool(3, where);
    }
    bool playTheRoom(Where where = Where::current()) {
        return lightUp(where) && sixItems(where) && straightenBoth(where) && threeTools(where);
    }
};

}  // namespace gptest
