/*
 * Turns a child's play of the playground into helpers that return true once their touches are
 * delivered and false at the first step that can't be made. Constants hold the scene points, and
 * finders look a sprite up by its picture at the moment of the call. The small steps wait for a
 * sprite to be ready and then drag, rub or tap it; the larger ones chain them in the order of
 * play: ground, swing, bench, jigsaw. openPlayground must run first, since the finders search the
 * scene it puts up. The shared `where` is handed down through each chain so that a failed wait or
 * touch is reported at the test's own call.
 */
#pragma once
// A child's play of the city playground, shared by its scene tests and its journey: the litter into
// the bin, the floor tool and the wiper over their dirt, the swing popup (frame, ropes, done zone,
// five pieces), the bench popup (plank, nails, hammer, paint) and the object jigsaw.
#include <array>
#include <string>

#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/playground/PlaygroundCleanView.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace city_playground {
// Given to rubDirt for each floor and wiper dirt alike, so a change in how fast either kind fades
// has to be met here or by splitting the constant.
inline constexpr int kPlaygroundMovesToClearADirt = 46;
// Spent by paint() in a single stroke at one point, without a lift in between.
inline constexpr int kPlaygroundPaintMoves = 108;
inline constexpr int kPlaygroundBlows = 12;
// Where the finger stands so that a tool's tip lies on the dirt (raw, from the dirt).
inline constexpr eng::Vec2 kPlaygroundUnderFloorDirt{0, 140};
// Added to the dirt's position: a dirt at (300, 400) puts the finger at (300, 570).
inline constexpr eng::Vec2 kPlaygroundUnderWiperDirt{0, 170};
// Pieces are carried 60 above the finger.
inline constexpr eng::Vec2 kPlaygroundCarriedAbove{0, 60};
// Scene points for tapAt, used in place of the sprite's centre when the popups are opened.
inline constexpr eng::Vec2 kPlaygroundSwingZone{869, 251}, kPlaygroundBenchZone{316, 149};
inline constexpr eng::Vec2 kPlaygroundDoneZone{700, 250};
// Where the finger ends, not where the rope does: attachTheRopes passes these on without taking
// off a carrying offset.
inline constexpr eng::Vec2 kPlaygroundFirstRopeDown{654, 440}, kPlaygroundSecondRopeDown{741, 300};
// Where each piece itself must come to rest, piece n at index n - 1. placeSwingPiece takes off the
// 60 of carrying, so piece 1 with its slot at (428, 332) needs the finger at (428, 272).
inline constexpr std::array<eng::Vec2, 5> kPlaygroundSwingSlots = {
    {{428, 332}, {501, 273}, {438, 390}, {346, 424}, {433, 345}}};
inline constexpr eng::Vec2 kPlaygroundCrack{590, 386};
// Serves two ends: putInNail aims at these places, and nail() finds a seated nail by comparing its
// position with them exactly. A place that is only nearly right could still take the nail while
// nail() returns null.
inline constexpr std::array<eng::Vec2, 4> kPlaygroundNailPlaces = {
    {{522, 493}, {587, 493}, {581, 389}, {628, 389}}};
// The order the nails go in: the straight way to place 2 crosses place 3, so 3 comes first.
inline constexpr std::array<int, 4> kPlaygroundNailOrder = {1, 3, 2, 4};
// Nails hang 50 above the finger, not 60 like the pieces. For place 1 at (522, 493) the finger
// therefore stops at (522, 443).
inline constexpr eng::Vec2 kPlaygroundNailAboveFinger{0, 50};
inline constexpr eng::Vec2 kPlaygroundHammerOntoNail3{620, 310};  // the finger: the hammer meets nail 3
inline constexpr eng::Vec2 kPlaygroundPaintAt{619, 398};
// Resting places of the jigsaw pieces, piece n at index n - 1. The finger goes 60 lower, so piece
// 1 is let go with the finger at (394, 551).
inline constexpr std::array<eng::Vec2, 9> kPlaygroundJigsawTargets = {{{394, 611},
                                                                       {324, 486},
                                                                       {571, 418},
                                                                       {341, 287},
                                                                       {162, 224},
                                                                       {232, 314},
                                                                       {204, 365},
                                                                       {487, 330},
                                                                       {686, 317}}};
}  // namespace city_playground
using namespace city_playground;

class PlaygroundTest : public ScenePlayTest {
protected:
    // The constructor runs before any test body, so both values are in place by the time
    // openPlayground builds the scene.
    PlaygroundTest() {
        ScaleXY = 0.85f;
        i5Width = 0;  // as the town side leaves it
    }

    // The picture's name is the search key here and in the finders below, so its odd spelling has
    // to stay as it is.
    [[nodiscard]] eng::Sprite* litter(int n) const { return picture("UP_PGV_Garabage%d.png", n); }
    [[nodiscard]] eng::Sprite* floorDirt(int n) const { return picture("UP_PGV_FlorDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* wiperDirt(int n) const { return picture("UP_PGV_WiperDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Sprite* floorTool() const { return picture("UP_PGV_ToolItem1.png"); }
    [[nodiscard]] eng::Sprite* wiperTool() const { return picture("UP_PGV_ToolItem2.png"); }
    [[nodiscard]] eng::Sprite* object(int n) const { return picture("UP_PGV_Object%d.png", n); }
    [[nodiscard]] eng::Sprite* swing() const { return picture("UP_PGV_Object3.png"); }
    [[nodiscard]] eng::Sprite* bench() const { return picture("UP_PGV_Object5.png"); }
    [[nodiscard]] eng::Sprite* mendedBench() const { return picture("UP_PGV_Object5_1.png"); }
    [[nodiscard]] eng::Sprite* shadow() const { return picture("UP_PGV_ShadowObject.png"); }
    [[nodiscard]] eng::Sprite* frame() const { return picture("UP_PGV_BrokeSwimng.png"); }
    // Both ropes show the same picture, so only their order in the search result tells them apart.
    // n counts from 1; at() throws for a rope that isn't there.
    [[nodiscard]] eng::Sprite* rope(int n) const {
        return harness->findAllByPicture("UP_PGV_SwingRope.png").at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] eng::Sprite* seat() const { return picture("UP_PGV_Patiyu.png"); }
    [[nodiscard]] eng::Sprite* swingPiece(int n) const { return picture("UP_MGV_SPuzzlePnl%d.png", n); }
    [[nodiscard]] eng::Sprite* plank() const { return picture("UP_PGV_WoodSet.png"); }
    /// The loose nail: the one on the layer that is not in a nail place.
    [[nodiscard]] eng::Sprite* looseNail() const {
        // Relies on the loose nail coming last among the nails found. At least one nail must be in
        // the scene, as back() needs a list that isn't empty.
        return harness->findAllByPicture("Up_PGV_Nail1.png").back();
    }
    // Null until a nail rests exactly on place n, which makes it a check that the nail went in. n
    // runs from 1 to 4 and isn't checked.
    [[nodiscard]] eng::Sprite* nail(int n) const {
        for (eng::Sprite* s : harness->findAllByPicture("Up_PGV_Nail1.png"))
            if (s->getPosition() == kPlaygroundNailPlaces[static_cast<size_t>(n - 1)]) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* hammerButton() const { return picture("UP_PGV_HammerButton.png"); }
    [[nodiscard]] eng::Sprite* hammer() const { return picture("UP_PGV_HammerUse.png"); }
    [[nodiscard]] eng::Sprite* brush() const { return picture("UP_PGV_ColorBrush.png"); }
    [[nodiscard]] eng::Sprite* fittedPlank() const { return picture("UP_PGV_SetOnWood.png"); }
    [[nodiscard]] eng::Sprite* jigsawPiece(int n) const {
        // Takes the first sprite with the piece's picture, in case several show it; front() needs
        // at least one to be there.
        return harness->findAllByPicture(numbered("UP_PGV_PanelPopI%d.png", n)).front();
    }

    void openPlayground() {
        harness->run(PlaygroundCleanView::createScene());
        // One frame passes before the first touch or search.
        harness->step();
    }

    /// A tap on the node where it lies under the scene point p.
    bool tapAt(const eng::Node* node, Vec2 p, Where where = Where::current()) {
        // tapNode takes its point in the node's own space, so the scene point is converted first;
        // passed as it is, p would be read from the node's own origin.
        return tapNode(node, {.at = node->convertToNodeSpace(p)}, where);
    }

    bool binLitter(int n, Where where = Where::current()) {
        // The bin has to stand still and lie left of x = 1024 before a piece is dragged to it.
        // Aimed at a moving bin, the drag would end where the bin no longer is. After 4 s without
        // that the step fails.
        if (!advanceUntil(
                [&] { return bin()->getNumberOfRunningActions() == 0 && bin()->getPositionX() < 1024; }, 4,
                where))
            return false;
        return dragNode(litter(n), bin(), 10, where);
    }
    bool binAllLitter(Where where = Where::current()) {
        for (int n = 1; n <= PlaygroundCleanView::kLitter; ++n)
            if (!binLitter(n, where)) return false;
        return true;
    }
    /// The tool over the dirt for `moves` moves, lifted unless told not to.
    bool rubDirt(eng::Sprite* tool, const eng::Node* dirt, Vec2 under, int moves, bool lift = true,
                 Where where = Where::current()) {
        // One tool serves several dirts in a row, so it must be ready again before each new pick.
        if (!waitUntilReady(tool, 4, where)) return false;
        return rubWith(tool, dirt->getPosition() + under, moves, lift, where);
    }
    // The tool is lifted after every dirt, so each one starts with a fresh pick and gets its full
    // 46 moves.
    bool cleanFloor(Where where = Where::current()) {
        for (int n = 1; n <= PlaygroundCleanView::kFloorDirts; ++n)
            if (!rubDirt(floorTool(), floorDirt(n), kPlaygroundUnderFloorDirt, kPlaygroundMovesToClearADirt,
                         true, where))
                return false;
        return true;
    }
    // Same course as cleanFloor with the other tool, whose tip needs the larger offset of 170.
    bool cleanWiperDirt(Where where = Where::current()) {
        for (int n = 1; n <= PlaygroundCleanView::kWiperDirts; ++n)
            if (!rubDirt(wiperTool(), wiperDirt(n), kPlaygroundUnderWiperDirt, kPlaygroundMovesToClearADirt,
                         true, where))
                return false;
        return true;
    }
    /// From the start to the swing's zone blinking.
    bool cleanTheGround(Where where = Where::current()) {
        // The && keeps the order and stops at the first failure, so the tools aren't reached for
        // while litter is still out.
        return binAllLitter(where) && cleanFloor(where) && cleanWiperDirt(where);
    }

    bool openTheSwing(Where where = Where::current()) {
        if (!tapAt(swing(), kPlaygroundSwingZone, where)) return false;
        // Gives the popup half a second before its first touch, which in mendTheSwing follows at
        // once.
        harness->advance(0.5);
        return true;
    }
    bool attachTheRopes(Where where = Where::current()) {
        // rope(2) is looked up only after the first drag has ended, because && evaluates its right
        // side last. The lookup by order must therefore still hold once rope 1 has moved.
        return dragNode(rope(1), kPlaygroundFirstRopeDown, 10, where) &&
               dragNode(rope(2), kPlaygroundSecondRopeDown, 10, where);
    }
    bool placeSwingPiece(int n, Where where = Where::current()) {
        eng::Sprite* piece = swingPiece(n);
        // Waits up to 2 s for the piece, so that the pieces can be placed one after another
        // without pauses in the caller.
        if (!waitUntilReady(piece, 2, where)) return false;
        return dragNode(piece, kPlaygroundSwingSlots[static_cast<size_t>(n - 1)] - kPlaygroundCarriedAbove,
                        10, where);
    }
    /// The swing popup from its opening to its close.
    bool mendTheSwing(Where where = Where::current()) {
        // The frame is tapped before the ropes are dragged, and the seat below only after both
        // ropes hang; the pieces come last.
        if (!openTheSwing(where) || !tapNode(frame(), {}, where) || !attachTheRopes(where)) return false;
        if (!tapAt(seat(), kPlaygroundDoneZone, where)) return false;
        for (int n = 1; n <= PlaygroundCleanView::kSwingPieces; ++n)
            if (!placeSwingPiece(n, where)) return false;
        // The finished swing 1 s after the fifth, the close 1.5 s later.
        harness->advance(2.6);
        // The 2.6 s are the 2.5 s to the close and 0.1 s to spare. True means that the touches
        // were made; whether the popup did close is for the test to check.
        return true;
    }

    bool openTheBench(Where where = Where::current()) {
        if (!tapAt(bench(), kPlaygroundBenchZone, where)) return false;
        harness->advance(0.5);
        return true;
    }
    // looseNail() is asked anew for the wait and for the drag, so after one nail has gone in the
    // next call finds whichever nail is then last.
    bool putInNail(int n, Where where = Where::current()) {
        if (!waitUntilReady(looseNail(), 2, where)) return false;
        return dragNode(looseNail(),
                        kPlaygroundNailPlaces[static_cast<size_t>(n - 1)] - kPlaygroundNailAboveFinger, 10,
                        where);
    }
    bool hammerIn(Where where = Where::current()) {
        // Two sprites take part: the button is dragged to the nails, then the hammer in use is
        // tapped. Waiting before each blow keeps a tap from falling while the hammer isn't ready.
        if (!waitUntilReady(hammerButton(), 2, where)) return false;
        if (!dragNode(hammerButton(), kPlaygroundHammerOntoNail3, 10, where)) return false;
        for (int blow = 0; blow < kPlaygroundBlows; ++blow) {
            if (!waitUntilReady(hammer(), 2, where)) return false;
            if (!tapNode(hammer(), {}, where)) return false;
        }
        return true;
    }
    // The brush gets 3 s to become ready, one more than the hammer.
    bool paint(Where where = Where::current()) {
        if (!waitUntilReady(brush(), 3, where)) return false;
        return rubWith(brush(), kPlaygroundPaintAt, kPlaygroundPaintMoves, true, where);
    }
    /// The bench popup from its opening to the armed shadow.
    bool mendTheBench(Where where = Where::current()) {
        // Plank, nails, hammer and paint follow each other strictly, each step starting only if
        // the one before it succeeded.
        if (!openTheBench(where) || !dragNode(plank(), kPlaygroundCrack, 10, where)) return false;
        for (int n : kPlaygroundNailOrder)
            if (!putInNail(n, where)) return false;
        if (!hammerIn(where) || !paint(where)) return false;
        // Tag 50 is the sign that the shadow can be tapped; openTheJigsaw taps it without a wait
        // of its own, so this wait has to come first.
        return advanceUntil([&] { return shadow()->getTag() == 50; }, 4, where);
    }

    bool openTheJigsaw(Where where = Where::current()) {
        if (!tapNode(shadow(), {}, where)) return false;
        harness->advance(0.5);
        return true;
    }
    bool placeJigsawPiece(int n, Where where = Where::current()) {
        // The piece is looked up once and kept for the wait and the drag, unlike the loose nail.
        eng::Sprite* piece = jigsawPiece(n);
        if (!waitUntilReady(piece, 2, where)) return false;
        return dragNode(piece, kPlaygroundJigsawTargets[static_cast<size_t>(n - 1)] - kPlaygroundCarriedAbove,
                        10, where);
    }
    // Returns right after the last drop, with no time allowed for what follows it. A test that
    // looks at the finish has to advance the clock itself.
    bool solveTheJigsaw(Where where = Where::current()) {
        if (!openTheJigsaw(where)) return false;
        for (int n = 1; n <= PlaygroundCleanView::kJigsawPieces; ++n)
            if (!placeJigsawPiece(n, where)) return false;
        return true;
    }
};

}  // namespace gptest
