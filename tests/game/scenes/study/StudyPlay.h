#pragma once
// The study room and its three sub-games as their tests see them: the squeezed scenes (points are
// read in the scene's own space and touched where they show on screen, as for the second bedroom,
// whose rubbish, bin and paged tool panel the hub shares), the hub's rubbish and tools, and each
// sub-game solved as a child solves it.
#include <array>
#include <string>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"
#include "scenes/study/SDT_Update_MapView.h"
#include "scenes/study/STD_UPDATE_MainView.h"
#include "scenes/study/STD_UPDATE_ShadowMatch.h"
#include "scenes/study/STD_Update_PuzzleView.h"
#include "world/Level_Screen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace study {
inline constexpr std::array<PanelToolUnderTest, 5> kStudyTools = {{
    {"STD_UPDATE_Main_WallDirt%d.png", 3, {-35, 20}, 25, "sponge.mp3"},
    {"STD_UPDATE_Main_PencilDirt%d.png", 7, {-35, 20}, 25, "cleaningSpray.mp3"},
    {"BD_Web_%d.png", 4, {0, 50}, 25, "Web_Clean.mp3"},
    {"STD_UPDATE_Main_FlorDirt%d.png", 4, {-15, -145}, 50, "Web_Clean.mp3"},
    {"STD_UPDATE_Main_WaterDirt%d.png", 3, {0, -100}, 25, "WaterClean.mp3"},
}};
inline constexpr int kStudyPieces = 7;
/// The map's slots, the jigsaw's frame places and the table's parts (design units).
inline constexpr std::array<eng::Vec2, 7> kMapSlots = {
    {{524, 304}, {565, 112}, {696, 429}, {749, 207}, {549, 419}, {310, 404}, {394, 244}}};
inline constexpr std::array<eng::Vec2, 9> kFramePlaces = {{{306, 438},
                                                           {545, 467},
                                                           {751, 442},
                                                           {308, 320},
                                                           {503, 312},
                                                           {705, 321},
                                                           {266, 204},
                                                           {500, 170},
                                                           {750, 204}}};
inline constexpr std::array<eng::Vec2, 4> kJigsawSlots = {{{257, 712}, {441, 712}, {587, 712}, {770, 712}}};
inline constexpr std::array<eng::Vec2, 4> kShadows = {{{132, 459}, {377, 462}, {622, 457}, {868, 459}}};
inline constexpr std::array<eng::Vec2, 6> kTableParts = {
    {{298, 375}, {476, 242}, {519, 400}, {308, 243}, {741, 369}, {722, 210}}};
}  // namespace study
using namespace study;

/// A drop just beyond a hit square's edge and one just within it, for the sub-game's k-th piece.
struct SquareEdge {
    int k;
    eng::Vec2 beyond, within;
};
/// The sub-games' hit squares stand at the boxes' centres, so a piece meets its target from
/// `below` under (or left of) it to `above` over (or right of) it: one pair of drops 5 either
/// side of each of the four edges, for pieces first to first + 3.
inline std::array<SquareEdge, 4> squareEdges(int first, float above, float below) {
    return {{{first, {above + 5, 0}, {above - 5, 0}},
             {first + 1, {-below - 5, 0}, {-below + 5, 0}},
             {first + 2, {0, above + 5}, {0, above - 5}},
             {first + 3, {0, -below - 5}, {0, -below + 5}}}};
}

class StudyTest : public SecondBedroomTest {
protected:
    // --- the hub ----------------------------------------------------------------------------
    void openHub() {
        harness->run(STD_UPDATE_MainView::createScene());
        harness->step();
        takeHubThumbs();
    }
    void takeHubThumbs() {
        thumbs.clear();
        for (int n = 1; n <= 5; ++n) thumbs.push_back(picture("BDV_Panel_Thumb_%d.png", n));
    }
    [[nodiscard]] eng::Sprite* waste(int n) const { return picture("BD_WestObj_%d.png", n); }
    [[nodiscard]] eng::Sprite* globe() const { return picture("STD_UPDATE_Main_Earth.png"); }
    [[nodiscard]] eng::Sprite* frame() const { return picture("STD_UPDATE_Main_frame.png"); }
    [[nodiscard]] eng::Sprite* computer() const { return picture("STD_UPDATE_Main_pc.png"); }
    [[nodiscard]] eng::Sprite* table() const { return picture("STD_UPDATE_Main_CrackTable.png"); }
    /// Where the centre of waste n goes (the room's space) so that its corner square lies 10
    /// inside the bin's square: 30 right of the bin's left edge, 25 below its top.
    [[nodiscard]] Vec2 overTheBin(int n) const {
        const eng::Rect b = bin()->getBoundingBox();
        const eng::Rect w = waste(n)->getBoundingBox();
        return Vec2(b.getMinX() + 30 + 10, b.getMaxY() - 25 + 10) + Vec2(w.size.width, w.size.height) / 2;
    }
    /// Waste n dragged by its centre until it is over the bin, and let go there.
    bool binWaste(int n, Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return bool(harness->reach(waste(n))) && waste(n)->getNumberOfRunningActions() == 0; },
                2, where))
            return false;
        const Vec2 centre = screen(waste(n)->getPosition());
        const Vec2 to = screen(overTheBin(n));
        harness->drag(centre, to, 10);
        return true;
    }
    /// The seven pieces binned and the tool panel in and settled.
    bool binAllWaste(Where where = Where::current()) {
        if (!advanceUntil([&] { return bin()->getNumberOfRunningActions() == 0; }, 2, where)) return false;
        for (int n = 1; n <= kStudyPieces; ++n)
            if (!binWaste(n, where)) return false;
        return waitForPanel(5, where);
    }
    /// The five families wiped, over both pages; the panel leaves and the globe lights up.
    bool cleanTheStudy(Where where = Where::current()) {
        for (int t = 1; t <= 5; ++t) {
            if (t == 4 && !secondPage(where)) return false;
            if (!finishTool(kStudyTools, t, where)) return false;
        }
        return true;
    }
    /// The item tapped once a child could, and its sub-game shown with its fade over.
    bool openSubGame(eng::Sprite* item, const char* name, Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(item)); }, 3, where)) return false;
        if (!tapNode(item, {}, where)) return false;
        return shown(name, 2, where);
    }

    // --- the map puzzle ---------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* mapPiece(int k) const {
        return harness->findAllByPicture(numbered("STD_Update_MapView_Thumb%d.png", k)).at(1);
    }
    [[nodiscard]] eng::Sprite* mapSlot(int k) const {
        return harness->findAllByPicture(numbered("STD_Update_MapView_Thumb%d.png", k)).at(0);
    }
    [[nodiscard]] eng::Sprite* mapNext() const {
        for (eng::Sprite* b : harness->findAllByPicture("STD_Update_PuzzleView_PrevBtn.png"))
            if (b->isFlippedX()) return b;
        return nullptr;
    }
    /// Piece k carried so that its centre, 50 above the finger, lands on `at` (the map's space).
    bool dropMapPiece(int k, Vec2 at, Where where = Where::current()) {
        if (!waitUntilReady(mapPiece(k), 2, where)) return false;
        return dragNode(mapPiece(k), screen(at - Vec2(0, 50)), 10, where);
    }
    bool solveTheMap(Where where = Where::current()) {
        for (int k = 1; k <= 7; ++k) {
            if (k == 5) {
                if (!waitUntilReady(mapNext(), 2, where) || !tapNode(mapNext(), {}, where)) return false;
            }
            if (!dropMapPiece(k, kMapSlots[static_cast<size_t>(k - 1)], where)) return false;
        }
        return true;
    }

    // --- the jigsaw -------------------------------------------------------------------------
    /// The thumb showing piece j (0 to 8).
    [[nodiscard]] eng::Sprite* jigsawThumb(int j) const {
        return picture("STD_Update_PuzzleView_thumb%d.png", j + 1);
    }
    [[nodiscard]] eng::Sprite* jigsawPiece(int j) const {
        return picture("STD_Update_PuzzleViewUseItem%d.png", j + 1);
    }
    /// The tray's thumbs, left to right: the piece of each slot's thumb, -1 where none stands.
    [[nodiscard]] std::array<int, 4> tray() const {
        std::array<int, 4> pieces{-1, -1, -1, -1};
        for (int j = 0; j < 9; ++j)
            for (size_t s = 0; s < 4; ++s)
                if (jigsawThumb(j)->isVisible() && jigsawThumb(j)->getPosition() == kJigsawSlots[s])
                    pieces[s] = j;
        return pieces;
    }
    /// Thumb j carried so that its centre, 100 above the finger, lands on `at`.
    bool dropThumb(int j, Vec2 at, Where where = Where::current()) {
        if (!waitUntilReady(jigsawThumb(j), 3, where)) return false;
        return dragNode(jigsawThumb(j), screen(at - Vec2(0, 100)), 10, where);
    }
    /// The nine pieces, each time the thumb in the tray's first slot.
    bool solveTheJigsaw(Where where = Where::current()) {
        for (int round = 0; round < 9; ++round) {
            int j = -1;
            if (!advanceUntil(
                    [&] {
                        j = tray()[0];
                        return j >= 0 && jigsawThumb(j)->getNumberOfRunningActions() == 0;
                    },
                    3, where))
                return false;
            if (!dropThumb(j, kFramePlaces[static_cast<size_t>(j)], where)) return false;
        }
        return true;
    }

    // --- the shadow match -------------------------------------------------------------------
    /// Object n (1 to 4); its shadow is made first from the same picture.
    [[nodiscard]] eng::Sprite* object(int n) const {
        return harness->findAllByPicture(numbered("STD_UPDATE_ShadowMatchUse%d.png", n)).at(1);
    }
    [[nodiscard]] eng::Sprite* crack() const { return picture("STD_UPDATE_ShadowMatchCrack.png"); }
    [[nodiscard]] eng::Sprite* tableThumb(int k) const {
        return picture("STD_UPDATE_TableRepairThumb%d.png", k + 1);
    }
    [[nodiscard]] eng::Sprite* tablePart(int k) const {
        return picture("STD_UPDATE_TableRepairUse%d.png", k + 1);
    }
    [[nodiscard]] eng::Node* popup() const { return tablePart(0)->getParent(); }
    /// Object n carried so that its centre, 30 above the finger, lands on `at`.
    bool dropObject(int n, Vec2 at, Where where = Where::current()) {
        return dragNode(object(n), screen(at - Vec2(0, 30)), 10, where);
    }
    bool dropTableThumb(int k, Vec2 at, Where where = Where::current()) {
        return dragNode(tableThumb(k), screen(at - Vec2(0, 30)), 10, where);
    }
    bool matchTheShadows(Where where = Where::current()) {
        for (int n = 1; n <= 4; ++n)
            if (!dropObject(n, kShadows[static_cast<size_t>(n - 1)], where)) return false;
        return true;
    }
    bool openThePopup(Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(crack())); }, 1, where)) return false;
        if (!tapNode(crack(), {}, where)) return false;
        return advanceUntil([&] { return popup()->getPositionY() == 0; }, 1, where);
    }
    bool repairTheTable(Where where = Where::current()) {
        for (int k = 0; k < 6; ++k)
            if (!dropTableThumb(k, kTableParts[static_cast<size_t>(k)], where)) return false;
        return true;
    }

    // --- the whole level --------------------------------------------------------------------
    /// The second house's menu (run here, as the town map leaves it), room 9 tapped, and the hub
    /// shown and past its speech intro, which holds it until the bubble has closed.
    bool openHubFromTheHouseMenu(Where where = Where::current()) {
        WhichSubLevelCall = kAreaSecondHouse;
        WhichHouseCall = 2;
        harness->run(Level_Screen::createScene());
        harness->advance(1.6);
        if (!tapNode(picture("LS_Icon_Dirt_10.png"), {}, where)) return false;
        if (!shown("STD_UPDATE_MainView", 2.5, where)) return false;
        takeHubThumbs();
        return advanceUntil([&] { return bool(harness->reach(waste(1))); }, 12, where);
    }
    /// The globe, the frame and the table, each sub-game solved and popped back to the hub.
    bool throughTheSubGames(Where where = Where::current()) {
        if (!openSubGame(globe(), "SDT_Update_MapView", where) || !solveTheMap(where)) return false;
        if (!shown("STD_UPDATE_MainView", 4, where)) return false;
        if (!openSubGame(frame(), "STD_Update_PuzzleView", where) || !solveTheJigsaw(where)) return false;
        if (!shown("STD_UPDATE_MainView", 4, where)) return false;
        if (!openSubGame(table(), "STD_UPDATE_ShadowMatch", where)) return false;
        if (!matchTheShadows(where) || !openThePopup(where) || !repairTheTable(where)) return false;
        return shown("STD_UPDATE_MainView", 4, where);
    }
};

}  // namespace gptest
