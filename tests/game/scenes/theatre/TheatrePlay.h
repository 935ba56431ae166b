/*
 * Provides the fixture that plays the theatre scenes by touch. Sprites are looked up by picture
 * file name at every call, so no pointer is kept from one scene to the next. Gesture helpers first
 * run the clock until a node can be reached, then drag or rub it with finger 0, and return false
 * when the wait or the gesture fails. They expect the scene to be at the right stage: pieces
 * before tools, tools in number order, the seat before the needle.
 */
#pragma once
// A child's play of the theatre level, shared by its scene tests and its journey: the hall's
// rubbish, tools, seat and projector, the front's sponge and lens, and the back's cables and switch.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/theatre/TheaterCleanView.h"
#include "scenes/theatre/TheatorBackView.h"
#include "scenes/theatre/TheatorFrontView.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace theatre {
// Finger to each hall tool's tip (raw), and the swing that makes every move longer than 20.
inline const std::vector<eng::Vec2> kTheatreHallTips = {{0, -160}, {0, 20}, {0, -170}};
// Alternating between +11 and -11 gives moves of 22, just over the 20 that a rub has to exceed.
inline constexpr float kTheatreSwing = 11;
// Each counted rub takes 5 off an opacity of 255, so 45 leave 30, and the 46th clears the dirt.
inline constexpr int kTheatreRubs = 46;
// Subtracted from a target to get the finger's place, for the sponge and the lens alike: both are
// carried 50 above the finger.
inline constexpr eng::Vec2 kTheatreFrontTip{0, 50};
// A dragged piece rides 60 above the finger, so the finger has to stop 60 below the bin's aim
// point.
inline constexpr eng::Vec2 kTheatrePieceAbove{0, 60};
// Each socket's centre: origin plus half its 40 x 50.
inline const std::vector<eng::Vec2> kTheatreSockets = {{716, 323}, {766, 323}, {818, 323}};
}  // namespace theatre
using namespace theatre;

class TheatreTest : public ScenePlayTest {
protected:
    TheatreTest() {
        i5Width = 0;  // as the town side leaves it
    }
    // Reads the switch of the whole event dispatcher, which is how a scene's pause shows from
    // outside.
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    // Runs a frame after each move, so its effect can be read straight away and the next move is
    // measured from this one.
    void moveTo(Vec2 p) {
        harness->touchMove(0, p);
        harness->step();
    }

    // The extra frame puts the scene on stage before the caller looks up its pictures.
    void openHall() {
        harness->run(TheaterCleanView::createScene());
        harness->step();
    }
    void openFront() {
        harness->run(TheatorFrontView::createScene());
        harness->step();
    }
    void openBack() {
        harness->run(TheatorBackView::createScene());
        harness->step();
    }

    // --- the hall ----------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* piece(int n) const { return picture("UP_TCV_Garbage%d.png", n); }
    [[nodiscard]] eng::Sprite* shadow(int n) const { return picture("UP_TCV_GarbageS%d.png", n); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    [[nodiscard]] eng::Sprite* tool(int n) const { return picture("UP_SRC_PanelTool%d.png", n); }
    // Collects the dirts that belong to one tool, which must be 1 to 3 because it indexes the
    // patterns. Numbers are tried from 1 until a picture is not found, so a gap in the numbering
    // would end the list early. Cleared dirts stay in it with opacity 0.
    [[nodiscard]] std::vector<eng::Sprite*> family(int tool) const {
        static const char* const kPatterns[] = {"UP_TCV_ChairDirt%d.png", "UP_TCV_SpongeDirt%d.png",
                                                "UP_TCV_FlorDirt%d.png"};
        std::vector<eng::Sprite*> dirts;
        for (int n = 1;; ++n) {
            eng::Sprite* d = picture(kPatterns[tool - 1], n);
            if (!d) return dirts;
            dirts.push_back(d);
        }
    }
    [[nodiscard]] eng::Sprite* seat() const { return picture("UP_TCV_ChairStich.png"); }
    [[nodiscard]] eng::Sprite* projector() const { return picture("UP_TCV_Projector.png"); }
    [[nodiscard]] eng::Sprite* needleButton() const { return picture("UP_TCV_NiddleButton.png"); }
    [[nodiscard]] eng::Sprite* needle() const { return picture("UP_TCV_NiddleUse.png"); }
    // The point the needle must be brought to for a stitch.
    [[nodiscard]] Vec2 closeUp() const { return {511, 225}; }

    // Waits for the bin to stand still and then for the piece, since a drag aimed at a moving bin
    // would end beside it.
    bool binPiece(int n, Where where = Where::current()) {
        if (!advanceUntil(
                [&] { return bin()->getNumberOfRunningActions() == 0 && bin()->getPositionX() < 1000; }, 3,
                where))
            return false;
        if (!waitUntilReady(piece(n), 3, where)) return false;
        return dragNode(piece(n), aimAt(bin()) - kTheatrePieceAbove, 10, where);
    }
    bool binAllPieces(Where where = Where::current()) {
        for (int n = 1; n <= TheaterCleanView::kPieces; ++n)
            if (!binPiece(n, where)) return false;
        return true;
    }
    /// Tool n taken at the station; `rubs` moves longer than 20 over each of its dirts still showing.
    bool cleanWith(int n, int rubs = kTheatreRubs, Where where = Where::current()) {
        if (!waitUntilReady(tool(n), 4, where)) return false;
        harness->touchDown(0, harness->reach(tool(n)).point);
        harness->step();
        for (eng::Sprite* dirt : family(n)) {
            // Lets a tool be taken up again after part of its family is done, without rubbing
            // cleared dirts.
            if (dirt->getOpacity() == 0) continue;
            const Vec2 finger = dirt->getPosition() - kTheatreHallTips[static_cast<size_t>(n - 1)];
            // Stops as soon as the dirt is gone. With fewer rubs than needed the dirt stays partly
            // visible and the tool moves on to the next one.
            for (int i = 0; i < rubs && dirt->getOpacity() > 0; ++i) {
                harness->touchMove(0, finger + Vec2(i % 2 == 0 ? kTheatreSwing : -kTheatreSwing, 0));
                harness->step();
            }
        }
        harness->touchUp(0, {512, 384});
        harness->step();
        // True means only that the tool could be taken. How clean the dirts are is for the caller
        // to check.
        return true;
    }
    // The order is fixed, as each tool comes only after the step before it, and the first failure
    // ends the chain.
    bool cleanTheHall(Where where = Where::current()) {
        return binAllPieces(where) && cleanWith(1, kTheatreRubs, where) &&
               cleanWith(2, kTheatreRubs, where) && cleanWith(3, kTheatreRubs, where);
    }
    bool openTheSeat(Where where = Where::current()) {
        // Both conditions are needed: tag 10 marks the seat as open to taps, and reach tells that
        // a touch would land on it.
        if (!advanceUntil([&] { return seat()->getTag() == 10 && harness->reach(seat()); }, 3, where))
            return false;
        if (!tapNode(seat(), {}, where)) return false;
        harness->advance(0.5);
        return true;
    }
    /// One stitch: the needle onto the close-up, then held through the pull and the pause.
    void stitchHeld() {
        harness->touchMove(0, closeUp());
        harness->step();
        // The finger stays down for the whole wait, so the next stitch begins with a move and not
        // with a new touch.
        harness->advance(1.4);
    }
    // Needs the popup open. One touch carries all six stitches, and the result is read from the
    // button's tag, which turns to 10 once the seat is done.
    bool stitchTheSeat(Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(needleButton())); }, 2, where)) return false;
        harness->touchDown(0, harness->reach(needleButton()).point);
        harness->step();
        for (int n = 0; n < 6; ++n) {
            harness->touchMove(0, {300, 500});  // off the close-up, then back onto it
            harness->step();
            stitchHeld();
        }
        harness->touchUp(0, {300, 500});
        harness->step();
        return needleButton()->getTag() == 10;
    }

    // --- the front ---------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* sponge() const { return picture("UP_SRC_PanelTool2.png"); }
    [[nodiscard]] eng::Sprite* spot(int n) const { return picture("UP_PFV_Dirt%d.png", n); }
    [[nodiscard]] eng::Sprite* dishLens() const { return picture("UP_PFV_DishLense.png"); }
    [[nodiscard]] eng::Sprite* brokenLens() const { return picture("UP_PFV_BrokenLense.png"); }
    [[nodiscard]] eng::Sprite* nextButton() const { return picture("Rv_PanelBtnRight.png"); }

    // One touch wipes the spots in turn, with the finger 50 below each so that the sponge's tip
    // lies on it.
    bool wipeTheSpots(Where where = Where::current()) {
        if (!waitUntilReady(sponge(), 2, where)) return false;
        harness->touchDown(0, harness->reach(sponge()).point);
        harness->step();
        for (int n = 1; n <= TheatorFrontView::kSpots; ++n)
            moreMoves(spot(n)->getPosition() - kTheatreFrontTip, kTheatreRubs);
        harness->touchUp(0, {512, 384});
        harness->step();
        return spot(3)->getOpacity() == 0;
    }
    bool fitTheLens(Where where = Where::current()) {
        // The wait is on the lens's parent node, while the drag takes the lens itself.
        if (!waitUntilReady(dishLens()->getParent(), 2, where)) return false;
        return dragNode(dishLens(), brokenLens()->getPosition() - kTheatreFrontTip, 10, where);
    }

    // --- the back ----------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* cable(int n) const { return picture("UP_PFV_Cable%d.png", n); }
    [[nodiscard]] eng::Sprite* pluggedCable(int n) const { return picture("UP_PFV_CableSet%d.png", n); }
    // The switch changes its picture when turned on, so it is sought under the off name first and
    // then under the on name.
    [[nodiscard]] eng::Sprite* wallSwitch() const {
        eng::Sprite* off = picture("UP_PBV_SwicthOff.png");
        return off ? off : picture("UP_PBV_SwicthOn.png");
    }
    // The finger itself ends on the socket's centre, with no tip offset taken off, although the
    // plug is drawn 260 above it at that height.
    bool plug(int n, Where where = Where::current()) {
        return dragNode(cable(n), kTheatreSockets[static_cast<size_t>(n - 1)], 10, where);
    }
    // Plugs in number order and stops at the first cable that cannot be dragged.
    bool plugAll(Where where = Where::current()) {
        for (int n = 1; n <= TheatorBackView::kCables; ++n)
            if (!plug(n, where)) return false;
        return true;
    }
};

}  // namespace gptest
