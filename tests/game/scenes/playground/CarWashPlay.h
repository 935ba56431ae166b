/*
 * Plays the wash of one vehicle from start to end: the sponge, shower, cloth, spray and blower of
 * the first page, then the pump, welder and polish of the second. The bike's seat is stitched
 * before them and the van's window mended after them. A tool is pressed once its button is lit and
 * still, then the finger is moved so that the tool's working spot, not the finger, meets the
 * target. The steps need this order, as a button can be taken only when it is next. They return
 * false on failure, which stops the chain.
 */
#pragma once
// A child's play of the car wash, shared by its scene tests and its journeys: the tools taken from
// the top panel in turn and moved where each one works, the seat's needle and the glass pieces.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/playground/CarWashTables.h"
#include "scenes/playground/CarWash_View.h"
#include "services/setting_panel.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace car_wash {
// Where the tools' working spots stand from the finger (raw).
inline constexpr eng::Vec2 kCarWashSpongeTip{0, 60};
// A tip is subtracted from the target to place the finger. For a target at (400, 400) the shower
// needs the finger at (400 + 100, 400 - 160) = (500, 240).
inline constexpr eng::Vec2 kCarWashShowerTip{-100, 160};
inline constexpr eng::Vec2 kCarWashSprayTip{200, 0};
inline constexpr eng::Vec2 kCarWashBlowerTip{-200, -25};
inline constexpr eng::Vec2 kCarWashHoseTip{-100, 0};
inline constexpr eng::Vec2 kCarWashWelderTip{-30, 80};
// A glass piece is carried 60 above the finger.
inline constexpr eng::Vec2 kCarWashGlassAbove{0, 60};
// Where the needle, let go there, meets the seat's stitch picture.
inline constexpr eng::Vec2 kCarWashOnTheSeat{500, 400};
// Counts of moves over one target, except the last, which counts whole stitches. The two tyre
// counts belong to the tyre, whichever is wiped first.
inline constexpr int kCarWashTyre1Moves = 50, kCarWashTyre2Moves = 108, kCarWashDentMoves = 43,
                     kCarWashSprayHits = 151, kCarWashPolishHits = 201, kCarWashStitches = 6;
}  // namespace car_wash
using namespace car_wash;

class CarWashTest : public ScenePlayTest {
protected:
    using View = CarWash_View;

    // Runs before open() creates the scene, so the scene starts with i5Width at 0.
    CarWashTest() {
        allowLog("Check 4");
        i5Width = 0;  // as the town side leaves it
    }

    // The vehicle counts from 1, because the aiming methods read kVehicles at WhichVehicalSelect -
    // 1; 0 would index outside the table. It is set before createScene() so that the scene is
    // built for it.
    void open(int vehicle) {
        WhichVehicalSelect = vehicle;
        harness->run(CarWash_View::createScene());
        harness->step();
    }

    [[nodiscard]] eng::Sprite* toolButton(int t) const { return picture("UP_Crw_PanelTool%d.png", t); }
    [[nodiscard]] eng::Sprite* held(int t) const { return picture("UP_Crw_UseTool%d.png", t); }
    [[nodiscard]] std::vector<eng::Sprite*> bubbles() const {
        return harness->findAllByPicture("UP_Crw_Bubble.png");
    }
    [[nodiscard]] std::vector<eng::Sprite*> drops() const {
        return harness->findAllByPicture("UP_Crw_Waterdrop.png");
    }
    // The bike's tyres have picture names of their own, so those are tried first; the result is
    // null when neither name is in the scene.
    [[nodiscard]] eng::Sprite* tyreDirt(int n) const {
        eng::Sprite* bike = picture("UP_Crw_1DirttireLeft%d.png", n);
        return bike ? bike : picture("UP_Crw_Dirttire%d.png", n);
    }
    [[nodiscard]] eng::Sprite* dent(int n) const { return picture("UP_Crw_DirtWedl%d.png", n); }
    // Finds the vehicle by whichever of the three pictures is in the scene, without reading
    // WhichVehicalSelect.
    [[nodiscard]] eng::Sprite* vehicle() const {
        for (int v = 1; v <= 3; ++v)
            if (eng::Sprite* s = picture("UP_Cwv_Car%dForWash1.png", v)) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* pump() const { return picture("UP_Crv_AirPump.png"); }
    [[nodiscard]] eng::Sprite* tyre() const {
        for (const char* name : {"UP_Crv_CarTire1.png", "UP_Crv_CarTire2.png", "UP_Crv_CarTire3.png",
                                 "UP_Crv_Car1Tire1.png", "UP_Crv_Car1Tire2.png", "UP_Crv_Car1Tire3.png"})
            if (eng::Sprite* s = picture(name)) return s;
        return nullptr;
    }
    // The stitch picture may be in the scene more than once; the tear is the one that shares the
    // vehicle's parent. The vehicle must therefore be in the scene when this is called.
    [[nodiscard]] eng::Sprite* seatTear() const {
        for (eng::Sprite* s : harness->findAllByPicture("UP_Crw_SticthAnim0.png"))
            if (s->getParent() == vehicle()->getParent()) return s;
        return nullptr;
    }
    [[nodiscard]] eng::Sprite* needleButton() const { return picture("UP_TCV_NiddleButton.png"); }
    [[nodiscard]] eng::Sprite* needle() const { return picture("UP_TCV_NiddleUse.png"); }
    [[nodiscard]] eng::Sprite* window() const { return picture("UP_CwvGlassBrokern.png"); }
    [[nodiscard]] eng::Sprite* trayPiece(int n) const { return picture("UP_CWv_PuzzlePanlePart%d.png", n); }
    [[nodiscard]] eng::Sprite* glassPlace(int n) const {
        // The carried stand-in takes a place's picture: the place is the one that is not parked.
        for (eng::Sprite* s : harness->findAllByPicture(numbered("UP_CWv_PuzzleUsePart%d.png", n)))
            if (s->getPositionX() < 10000) return s;
        return nullptr;
    }
    // A comparison adds 1 when true and 0 when false, so the sum is the number of matches.
    [[nodiscard]] int tagged(const std::vector<eng::Sprite*>& sprites, int tag) const {
        int n = 0;
        for (eng::Sprite* s : sprites) n += s->getTag() == tag;
        return n;
    }
    // The button's opacity is read as the tool's state: 255 is next, 150 is finished, and any
    // other value is neither.
    [[nodiscard]] bool isNext(int t) const { return toolButton(t)->getOpacity() == 255; }
    [[nodiscard]] bool isDone(int t) const { return toolButton(t)->getOpacity() == 150; }

    /// Waits until the tool's button is the next one, in reach and still.
    bool waitForTool(int t, double seconds = 8, Where where = Where::current()) {
        eng::Sprite* b = toolButton(t);
        return advanceUntil(
            [&] {
                // The parent's actions count too: while the panel slides, a button that is itself
                // still would move away from the point found for the finger.
                return b->getOpacity() == 255 && b->getNumberOfRunningActions() == 0 &&
                       b->getParent()->getNumberOfRunningActions() == 0 && harness->reach(b);
            },
            seconds, where);
    }
    /// The finger down on the tool's button once it can be taken.
    bool press(int t, Where where = Where::current()) {
        if (!waitForTool(t, 8, where)) return false;
        // The point is asked for again rather than kept from the wait. No step runs between the
        // two, so the reach that just succeeded still holds.
        Harness::TouchResult r = harness->reach(toolButton(t));
        harness->touchDown(0, r.point);
        harness->step();
        return true;
    }
    // One step follows each move, so the scene handles the moves one by one instead of only the
    // last.
    void moveTo(Vec2 p) {
        harness->touchMove(0, p);
        harness->step();
    }
    void lift(Vec2 p = {512, 300}) {
        harness->touchUp(0, p);
        harness->step();
    }

    // --- the first page ----------------------------------------------------------------------
    [[nodiscard]] Vec2 spongeOver(const eng::Node* bubble) const {
        // For a bubble at (400, 300) the finger goes to (400, 240), 60 below it.
        return bubble->getPosition() - kCarWashSpongeTip;
    }
    [[nodiscard]] Vec2 showerOver(const eng::Node* bubble) const {
        return bubble->getPosition() - kCarWashShowerTip;
    }
    // The cloth has the same tip as the sponge. The parameter hides the method tyre() in here.
    [[nodiscard]] Vec2 clothOver(int tyre) const { return tyreDirt(tyre)->getPosition() - kCarWashSpongeTip; }
    [[nodiscard]] Vec2 sprayOver() const {
        // The spray aims at a fixed point from the vehicle's table, not at a sprite.
        return carwash::kVehicles[static_cast<size_t>(WhichVehicalSelect - 1)].water - kCarWashSprayTip;
    }
    [[nodiscard]] Vec2 blowerOver(const eng::Node* drop) const {
        return drop->getPosition() - kCarWashBlowerTip;
    }

    bool sponge(Where where = Where::current()) {
        if (!press(View::kSponge, where)) return false;
        // The bubbles are collected once and given one move each; the loop ends early if the tool
        // finishes before the list does.
        for (eng::Sprite* b : bubbles()) {
            if (isDone(View::kSponge)) break;
            moveTo(spongeOver(b));
        }
        lift();
        return isDone(View::kSponge);
    }
    bool shower(Where where = Where::current()) {
        // The sponge leaves its bubbles with tag 10, and the last of them may get it a little
        // after the finger lifts. Starting sooner would skip those, as the loop below aims only at
        // that tag.
        if (!advanceUntil([&] { return tagged(bubbles(), 10) == View::kBubbles; }, 1, where)) return false;
        if (!press(View::kShower, where)) return false;
        for (eng::Sprite* b : bubbles()) {
            if (isDone(View::kShower)) break;
            if (b->getTag() == 10) moveTo(showerOver(b));
        }
        lift();
        return isDone(View::kShower);
    }
    bool cloth(bool firstTyreFirst = true, Where where = Where::current()) {
        if (!press(View::kCloth, where)) return false;
        // 3 - first gives the other tyre: 1 gives 2 and 2 gives 1. With firstTyreFirst false, tyre
        // 2 gets its 108 moves before tyre 1 gets its 50, all in one press.
        const int first = firstTyreFirst ? 1 : 2, second = 3 - first;
        moreMoves(clothOver(first), first == 1 ? kCarWashTyre1Moves : kCarWashTyre2Moves);
        moreMoves(clothOver(second), second == 1 ? kCarWashTyre1Moves : kCarWashTyre2Moves);
        lift();
        return isDone(View::kCloth);
    }
    bool spray(Where where = Where::current()) {
        if (!press(View::kSpray, where)) return false;
        moreMoves(sprayOver(), kCarWashSprayHits);
        lift();
        return isDone(View::kSpray);
    }
    bool blower(Where where = Where::current()) {
        if (!press(View::kBlower, where)) return false;
        // One move over a drop may not be enough, so up to three rounds are made. The drops are
        // looked up anew each round, those tagged 20 are passed over, and nothing moves once the
        // blower is done.
        for (int round = 0; round < 3 && !isDone(View::kBlower); ++round)
            for (eng::Sprite* d : drops())
                if (d->getTag() != 20 && !isDone(View::kBlower)) moveTo(blowerOver(d));
        lift();
        return isDone(View::kBlower);
    }
    bool firstPage(bool firstTyreFirst = true, Where where = Where::current()) {
        // Each && stops at the first tool that fails, so a later tool is not pressed while its
        // turn can't come.
        return sponge(where) && shower(where) && cloth(firstTyreFirst, where) && spray(where) &&
               blower(where);
    }

    // --- the second page ---------------------------------------------------------------------
    [[nodiscard]] Vec2 hoseOnTheValve() const {
        // With the hose's tip 100 to the left, the finger ends at the valve's point plus (110,
        // 10).
        return carwash::kVehicles[static_cast<size_t>(WhichVehicalSelect - 1)].valve + Vec2(10, 10) -
               kCarWashHoseTip;
    }
    [[nodiscard]] Vec2 welderOver(int n) const { return dent(n)->getPosition() - kCarWashWelderTip; }
    // The polish is carried like the welder, so it shares that tip.
    [[nodiscard]] Vec2 polishOver() const { return vehicle()->getPosition() - kCarWashWelderTip; }

    /// The pump's button taken (and let go), and the pump in.
    bool bringThePump(Where where = Where::current()) {
        if (!press(View::kPump, where)) return false;
        // The button only brings the pump in. The finger must let go here, since the pump is then
        // dragged by itself.
        lift();
        return advanceUntil(
            [&] { return pump()->getNumberOfRunningActions() == 0 && harness->reach(pump()); }, 1, where);
    }
    bool holdTheHoseToTheValve(Where where = Where::current()) {
        return dragNode(pump(), hoseOnTheValve(), 10, where);
    }
    bool airPump(Where where = Where::current()) {
        // The pumping takes time after the hose is on the valve, so the finished button is waited
        // for, up to 7 s.
        return bringThePump(where) && holdTheHoseToTheValve(where) &&
               advanceUntil([&] { return isDone(View::kPump); }, 7, where);
    }
    bool welder(Where where = Where::current()) {
        if (!press(View::kWelder, where)) return false;
        // The finger goes from dent to dent without lifting, so one press serves them all.
        for (int n = 1; n <= View::kDents; ++n) moreMoves(welderOver(n), kCarWashDentMoves);
        lift();
        return isDone(View::kWelder);
    }
    bool polish(Where where = Where::current()) {
        if (!press(View::kPolish, where)) return false;
        moreMoves(polishOver(), kCarWashPolishHits);
        lift();
        // The polish ends by hiding its button instead of dimming it to 150, so isDone() would not
        // do here.
        return !toolButton(View::kPolish)->isVisible();
    }
    bool secondPage(Where where = Where::current()) {
        return airPump(where) && welder(where) && polish(where);
    }

    // --- the popups --------------------------------------------------------------------------
    bool openTheSeat(Where where = Where::current()) {
        if (!tapNode(seatTear(), {}, where)) return false;
        // The needle's button is looked up at every check and must be in the scene as soon as the
        // tear is tapped; its panel has to stop before the needle is taken.
        return advanceUntil([&] { return needleButton()->getParent()->getNumberOfRunningActions() == 0; }, 1,
                            where);
    }
    /// One stitch: the needle from its button onto the seat, held through the pause, then lifted.
    bool stitchOnce(Where where = Where::current()) {
        // After an earlier stitch the button may be out of reach for a while, hence the wait of up
        // to 3 s.
        if (!advanceUntil([&] { return bool(harness->reach(needleButton())); }, 3, where)) return false;
        harness->touchDown(0, harness->reach(needleButton()).point);
        harness->step();
        moveTo(kCarWashOnTheSeat);
        harness->advance(0.85);
        // Lifts on the seat, not at lift()'s default point, so the needle is let go where it was
        // stitching.
        lift(kCarWashOnTheSeat);
        return true;
    }
    // True means that the six stitches could be made; whether the scene counts the seat as mended
    // is left to the caller to check.
    bool stitchTheSeat(Where where = Where::current()) {
        if (!openTheSeat(where)) return false;
        for (int n = 0; n < kCarWashStitches; ++n)
            if (!stitchOnce(where)) return false;
        return true;
    }
    bool openTheWindow(Where where = Where::current()) {
        // The window can be tapped only once it has faded in fully, so being in reach is not
        // enough.
        if (!advanceUntil([&] { return window()->getOpacity() == 255 && harness->reach(window()); }, 2,
                          where))
            return false;
        if (!tapNode(window(), {}, where)) return false;
        harness->advance(0.5);
        return true;
    }
    bool fitGlass(int n, Where where = Where::current()) {
        eng::Sprite* piece = trayPiece(n);
        if (!advanceUntil([&] { return harness->reach(piece) && piece->getNumberOfRunningActions() == 0; }, 2,
                          where))
            return false;
        // A place at (500, 400) needs the finger at (500, 340), as the piece hangs 60 above it.
        return dragNode(piece, aimAt(glassPlace(n)) - kCarWashGlassAbove, 10, where);
    }
    bool mendTheWindow(Where where = Where::current()) {
        if (!openTheWindow(where)) return false;
        for (int n = 1; n <= View::kGlassPieces; ++n)
            if (!fitGlass(n, where)) return false;
        return true;
    }

    /// The whole task of the vehicle shown, from the scene's start to its last step.
    bool washTheVehicle(bool firstTyreFirst = true, Where where = Where::current()) {
        // Only the bike has the seat to stitch, and it comes before the first tool.
        if (WhichVehicalSelect == View::kBike && !stitchTheSeat(where)) return false;
        if (!firstPage(firstTyreFirst, where) || !secondPage(where)) return false;
        // For the bike and the car the first half is already true and ends the task; the van's
        // result is that of its window.
        return WhichVehicalSelect != View::kVan || mendTheWindow(where);
    }
};

}  // namespace gptest
