#pragma once
// The girl's room as its tests see it: the left-hand tool panel, the three families of dirt, the
// nine pieces of rubbish and the bin's drop square, the seven messy things, and the whole room
// played as a child would, from the second house's menu or on its own.
#include <array>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/bedrooms/GirlRoomCleaning.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "world/Level_Screen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace girl_room {
/// A tool of the girl's room as the child meets it: its family and where its probe sits.
struct RoomToolUnderTest {
    const char* dirt;  // %d: the dirt's number, from 1
    int dirts;
    eng::Vec2 probe;  // raw, from the finger to the probe's centre
    const char* clip;
    int hint;  // its hint layer's entry
};
inline constexpr std::array<RoomToolUnderTest, 3> kGirlRoomTools = {{
    {"Grc_FloorDirt%d.png", 4, {0, 0}, "Web_Clean.mp3", 1},
    {"Grc_WallDirt%d.png", 12, {0, 50}, "Mouth Spray.mp3", 2},
    {"Grc_WebDust%d.png", 5, {0, 50}, "Web_Clean.mp3", 3},
}};
inline constexpr int kGirlRoomRubbish = 9;
inline constexpr int kGirlRoomTidy = 7;
/// Strokes a dirt takes: 255 down by 20 to 55 after ten, and the eleventh snaps it away.
inline constexpr int kStrokesToClear = 11;
/// A finger here carries a piece (20 above it) onto the bin's drop square at (764, 159).
inline constexpr eng::Vec2 kOverTheDropSquare{789, 164};
}  // namespace girl_room
using namespace girl_room;

/// Strokes of a tool: pressed on its button, moved over the dirt, lifted; for both rooms.
class LeftPanelRoomTest : public ScenePlayTest {
protected:
    LeftPanelRoomTest() { isLevelClean = true; }  // no speech intro unless a test asks for it

    [[nodiscard]] eng::Node* panelLayer(const char* buttonPicture) const {
        return picture(buttonPicture, 1)->getParent();
    }
    /// Waits until the panel is home and still and the button can be pressed (on a fresh start
    /// the speech intro stands over the panel for its first seconds).
    bool buttonReady(const eng::Node* button, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                return bool(harness->reach(button)) && button->getParent()->getNumberOfRunningActions() == 0;
            },
            12, where);
    }
    /// Presses the button and makes `moves` moves with the probe on the target (one frame after
    /// each, a pixel aside from the one before); lifts unless told not to.
    bool strokes(const eng::Node* button, const eng::Node* target, Vec2 probe, int moves, bool lift = true,
                 Where where = Where::current()) {
        if (!buttonReady(button, where)) return false;
        const Vec2 finger = target->getParent()->convertToWorldSpace(target->getPosition()) - probe;
        return rubWith(button, finger, moves, lift, where);
    }
    /// More strokes with the finger down, the probe on the target.
    void moreStrokes(const eng::Node* target, Vec2 probe, int moves) {
        moreMoves(target->getParent()->convertToWorldSpace(target->getPosition()) - probe, moves);
    }
    /// Every dirt of the tool's family stroked away, one press each.
    template <size_t N>
    bool cleanFamily(const std::array<RoomToolUnderTest, N>& tools, const char* buttonPicture, int tool,
                     Where where = Where::current()) {
        const RoomToolUnderTest& t = tools[static_cast<size_t>(tool - 1)];
        for (int n = 1; n <= t.dirts; ++n) {
            eng::Sprite* dirt = dirtOf(t, n);
            if (dirt->getOpacity() == 0) continue;
            if (!strokes(picture(buttonPicture, tool), dirt, t.probe, kStrokesToClear, true, where))
                return false;
            if (dirt->getOpacity() != 0) {
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                    << t.dirt << " " << n << " left";
                return false;
            }
        }
        return true;
    }
    /// Dirt n of the tool's family (a dirt that took another picture is found by its place).
    [[nodiscard]] virtual eng::Sprite* dirtOf(const RoomToolUnderTest& tool, int n) const {
        return picture(tool.dirt, n);
    }
    /// Whether the hint layer's hand is parked away (no hint shows).
    [[nodiscard]] static bool handParked(const Hand_Indication* hint) {
        return hint->hand()->getPosition() == kParkedPosition &&
               hint->hand()->getNumberOfRunningActions() == 0;
    }
    /// Taps a point, as a child taps something the harness will not aim at (a transparent picture,
    /// a button at scale 0).
    void tapAt(const eng::Node* node) {
        harness->tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
};

class GirlRoomTest : public LeftPanelRoomTest {
protected:
    GirlRoomTest() {
        i5Width = 0;  // as the house menu leaves it
    }
    void openRoom() {
        harness->run(GirlRoomCleaning::createScene());
        harness->step();
    }
    /// The second house's menu, ready for taps.
    void openTheSecondHouseMenu() {
        WhichSubLevelCall = kAreaSecondHouse;
        WhichHouseCall = 2;
        harness->run(Level_Screen::createScene());
        harness->advance(1.6);
    }
    /// Room 10 tapped on the menu: the room after its 1 s cross-fade, input on again.
    bool enterTheRoom(Where where = Where::current()) {
        if (!tapNode(picture("LS_Icon_Dirt_11.png"), {}, where)) return false;
        return advanceUntil([&] { return harness->sceneChanges().back().name == "GirlRoomCleaning"; }, 2.5,
                            where) &&
               advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 2, where);
    }
    bool openRoomFromTheHouseMenu(Where where = Where::current()) {
        openTheSecondHouseMenu();
        return enterTheRoom(where);
    }

    [[nodiscard]] eng::Sprite* button(int n) const { return picture("Grc_PanelTool%d.png", n); }
    [[nodiscard]] eng::Sprite* dirt(int tool, int n) const {
        return picture(kGirlRoomTools[static_cast<size_t>(tool - 1)].dirt, n);
    }
    [[nodiscard]] eng::Sprite* rubbish(int n) const { return picture("Grc_DustbinObject%d.png", n); }
    [[nodiscard]] eng::Sprite* messy(int n) const { return picture("Grc_Object%d.png", n); }
    [[nodiscard]] eng::Sprite* tidy(int n) const { return picture("Grc_ObjectDone%d.png", n); }
    [[nodiscard]] static Hand_Indication* hint(int entry) { return hand_GirlRoomClean[entry]; }

    bool stroke(int tool, int n, int moves, bool lift = true, Where where = Where::current()) {
        return strokes(button(tool), dirt(tool, n), kGirlRoomTools[static_cast<size_t>(tool - 1)].probe,
                       moves, lift, where);
    }
    bool cleanTool(int tool, Where where = Where::current()) {
        return cleanFamily(kGirlRoomTools, "Grc_PanelTool%d.png", tool, where);
    }
    bool threeTools(Where where = Where::current()) {
        return cleanTool(1, where) && cleanTool(2, where) && cleanTool(3, where);
    }
    /// Piece n dragged from where it lies onto the drop square, the finger lifted there.
    bool binPiece(int n, Where where = Where::current()) {
        return dragNode(rubbish(n), kOverTheDropSquare, 10, where);
    }
    bool binAll(Where where = Where::current()) {
        for (int n = 1; n <= kGirlRoomRubbish; ++n)
            if (!binPiece(n, where)) return false;
        return true;
    }
    /// The seven messy things tapped in order; the first is transparent, so it is tapped at its point.
    bool tidyAll(Where where = Where::current()) {
        for (int n = 1; n <= kGirlRoomTidy; ++n) {
            if (n == 1)
                tapAt(messy(1));
            else if (!tapNode(messy(n), {}, where))
                return false;
        }
        return true;
    }
    bool playTheRoom(Where where = Where::current()) {
        return threeTools(where) && binAll(where) && tidyAll(where);
    }
};

}  // namespace gptest
