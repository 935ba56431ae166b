#pragma once
// The bathroom as its tests see it: the room's pictures and its two first tasks, the hub's
// objects, and the washbasin, toilet and bathtub close-ups played as a child plays them.
#include <array>
#include <vector>

#include "eng/Engine.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/CleaningRoomPlay.h"
#include "scenes/bathroom/BathTubZoomView.h"
#include "scenes/bathroom/Bath_Clean.h"
#include "scenes/bathroom/GendiZoomView.h"
#include "scenes/bathroom/ToilateView_New.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace bathroom {
// The duster rubs with its own box, which hangs up and right of the finger.
inline constexpr std::array<RoomTool, 5> kBathroomTools = {{
    {"BC_GreenDurt_%d.png", 8, {-20, 100}, "Mouth Spray.mp3"},
    {"BC_WallDurt_%d.png", 3, {-30, 110}, "Mouth Spray.mp3"},
    {"BC_Web_%d.png", 3, {20, 40}, "Web_Clean.mp3"},
    {"KC_FoorDurt_%d.png", 5, {-20, -200}, "living_room_brush_sweep.mp3"},
    {"BC_WaterDurt_%d.png", 4, {20, -160}, nullptr},
}};
inline constexpr RoomUnderTest kBathroom = {
    &Bath_Clean::createScene, "Bath_Clean", "LS_Icon_Dirt_3.png", 11, kBathroomTools, "BC_WestObj_%d.png"};

// Where the close-ups' tools rub, from the finger (raw).
inline constexpr eng::Vec2 kOuterBrushTip{0, 50};
inline constexpr eng::Vec2 kBottleTip{-20, 90};
inline constexpr eng::Vec2 kInnerBrushTip{-40, -170};
inline constexpr eng::Vec2 kTubBrushTip{0, 60};
// The toilet close-up's tools, from the finger (raw): where each tip rubs or each tool is held.
inline constexpr eng::Vec2 kToiletBrushTip{0, 50};
inline constexpr eng::Vec2 kTowelTip{0, -100};
inline constexpr eng::Vec2 kToiletToolHome{870, 162};
// Fingers that put the roll on its holder, the bottle over the bowl and the plunger on it.
inline constexpr eng::Vec2 kRollDrop{191, 400};
inline constexpr eng::Vec2 kBottleDrop{581, 460};
inline constexpr eng::Vec2 kPlungerDrop{581, 365};
}  // namespace bathroom
using namespace bathroom;

class BathroomTest : public CleaningRoomTest {
protected:
    BathroomTest() : CleaningRoomTest(kBathroom) {
        // A close-up has run since the start unless a test says otherwise: no speech intro.
        isLevelClean = true;
    }

    // --- the hub --------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* washbasin() const { return picture("UP_BC_Gandi.png"); }
    [[nodiscard]] eng::Sprite* toilet() const { return picture("UP_BC_Toilate.png"); }
    [[nodiscard]] eng::Sprite* bathtub() const { return picture("UP_BC_tub.png"); }
    [[nodiscard]] eng::Sprite* freshener() const { return picture("UP_Tv_Tool6.png"); }
    [[nodiscard]] eng::Sprite* nextButton() const { return picture("UP_Bv_NextButtonBG.png"); }
    [[nodiscard]] eng::Sprite* previousButton() const { return picture("UP_Bv_PrevButtonBG.png"); }
    /// The room's background, whatever wallpaper it shows (1 to 4), and which.
    [[nodiscard]] int wallpaper() const {
        for (int n = 1; n <= 4; ++n)
            if (picture("UP_Bv_Background%d.png", n)) return n;
        return 0;
    }
    /// The room opened and its two first tasks done; the washbasin waits, unlocked.
    bool openTheHub(Where where = Where::current()) {
        openRoom();
        if (!cleanTheRoom(where)) return false;
        return advanceUntil([&] { return washbasin()->getTag() == 22 && harness->reach(washbasin()); }, 2,
                            where);
    }
    /// The room opened with its three close-ups already done: the wallpaper buttons are coming down.
    void openTheHubAfterTheCloseUps() {
        isGendiZoomViewDone = isToilateZoomViewDone = isBathTubZoomViewDone = true;
        openRoom();
    }

    // --- the washbasin ----------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* basinTool(int n) const { return picture("UP_Gv_Tool%d.png", n); }
    [[nodiscard]] eng::Sprite* outerDirt(int n) const { return picture("UP_Gv_ScrubDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* innerDirt(int n) const { return picture("UP_Gv_InsideDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* spot(int n) const { return picture("UP_Gv_Harpic%d.png", n); }
    [[nodiscard]] eng::Sprite* tap() const { return picture("UP_Gv_WaterNul.png"); }
    /// Taps the cover away, as soon as touches reach it.
    bool tapTheCover(Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(basinTool(1))); }, 2, where)) return false;
        return tapNode(basinTool(1), {}, where);
    }
    /// Rubs with basin tool n, moves strokes on the target the tip is aimed at.
    bool scrubWith(int tool, const eng::Node* target, Vec2 tip, int strokes, bool lift = true,
                   Where where = Where::current()) {
        if (!waitUntilReady(basinTool(tool), 3, where)) return false;
        return rubWith(basinTool(tool), aimAt(target) - tip, strokes, lift, where);
    }
    /// The washbasin from its cover to the tap, every patch scrubbed 79 times; true once the water
    /// runs.
    bool cleanTheWashbasin(Where where = Where::current()) {
        if (!tapTheCover(where)) return false;
        for (int n = 1; n <= GendiZoomView::kOuterDirt; ++n)
            if (outerDirt(n)->getOpacity() > 0 &&
                !scrubWith(2, outerDirt(n), kOuterBrushTip, 79, true, where))
                return false;
        for (int n = 1; n <= GendiZoomView::kSpots; ++n)
            if (spot(n)->getTag() != 10 && !scrubWith(3, spot(n), kBottleTip, 1, true, where)) return false;
        for (int n = 1; n <= GendiZoomView::kInnerDirt; ++n)
            if (innerDirt(n)->getOpacity() > 0 &&
                !scrubWith(4, innerDirt(n), kInnerBrushTip, 79, true, where))
                return false;
        if (!advanceUntil([&] { return tap()->getTag() == 33; }, 1, where)) return false;
        return tapNode(tap(), {}, where);
    }

    // --- the bathtub ------------------------------------------------------------------------
    [[nodiscard]] eng::Sprite* bottle() const { return picture("UP_BZV_ToolUse1.png"); }
    [[nodiscard]] eng::Sprite* brush() const { return picture("UP_BZV_ToolUse2.png"); }
    [[nodiscard]] eng::Sprite* patch(int n) const { return picture("UP_BZV_Dirt%d.png", n); }
    [[nodiscard]] eng::ProgressTimer* liquid() const {
        auto found = harness->findByClass("ProgressTimer");
        return found.empty() ? nullptr : static_cast<eng::ProgressTimer*>(found.front());
    }
    /// Drags the bottle onto the spot over the tub, once it has come in.
    bool pourTheBottle(Where where = Where::current()) {
        if (!waitUntilReady(bottle(), 3, where)) return false;
        return dragNode(bottle(), Vec2{513, 536}, 10, where);
    }
    /// The bottle poured and every patch scrubbed 45 times.
    bool cleanTheBathtub(Where where = Where::current()) {
        if (!pourTheBottle(where)) return false;
        for (int n = 1; n <= BathTubZoomView::kPatches; ++n) {
            if (patch(n)->getOpacity() == 0) continue;
            if (!waitUntilReady(brush(), 9, where)) return false;
            if (!rubWith(brush(), aimAt(patch(n)) - kTubBrushTip, 45, true, where)) return false;
        }
        return true;
    }
    // --- the toilet close-up ------------------------------------------------------------------
    /// Tool n of the toilet close-up (the plunger shows its pump's picture while it presses).
    [[nodiscard]] eng::Sprite* toiletTool(int n) const {
        eng::Sprite* tool = picture("UP_Tv_Tool%d.png", n);
        return tool || n != 4 ? tool : picture("UP_Tv_Tool4_1.png");
    }
    [[nodiscard]] std::vector<eng::Sprite*> bubbles() const {
        return harness->findAllByPicture("UP_Tv_Bubble.png");
    }
    [[nodiscard]] eng::Sprite* garbage(int n) const { return picture("UP_Tv_Garbage%d.png", n); }
    [[nodiscard]] eng::Sprite* toiletMark(int n) const { return picture("UP_Tv_ToilateDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* floorPatch(int n) const { return picture("UP_Tv_FloorDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* toiletBin() const { return picture("UP_Tv_DustbinClean.png"); }
    [[nodiscard]] eng::Sprite* toiletRoll() const { return picture("UP_Tv_toiletRoll.png"); }
    [[nodiscard]] eng::Sprite* tiedBag() const { return picture("UP_Tv_DustbinBagWrap.png"); }
    [[nodiscard]] eng::Sprite* carrierHand() const { return picture("UP_Tv_HandMove.png"); }
    [[nodiscard]] eng::Node* toiletLiquid() const { return liquid(); }
    /// The finger that puts the brush's tip on a mark.
    [[nodiscard]] Vec2 brushFingerFor(int mark) const { return aimAt(toiletMark(mark)) - kToiletBrushTip; }

    /// Taps each germ as it drifts; true once all three have died.
    bool killTheGerms(Where where = Where::current()) {
        for (eng::Sprite* bubble : bubbles())
            if (!tapNode(bubble, {}, where)) return false;
        return true;
    }
    /// The four pieces into the bin, each dragged from its place to the bin's centre.
    bool binTheToiletRubbish(Where where = Where::current()) {
        for (int n = 1; n <= ToilateView_New::kRubbish; ++n)
            if (!dragNode(garbage(n), toiletBin(), 10, where)) return false;
        return true;
    }
    /// The roll, once it has come in, onto its holder.
    bool hangTheRoll(Where where = Where::current()) {
        if (!waitUntilReady(toiletRoll(), 2, where)) return false;
        return dragNode(toiletRoll(), kRollDrop, 10, where);
    }
    /// The brush, once it is home, over each mark still there, `strokes` moves each.
    bool brushTheMarks(int strokes = 113, Where where = Where::current()) {
        for (int n = 1; n <= ToilateView_New::kMarks; ++n) {
            if (toiletMark(n)->getOpacity() == 0) continue;
            if (!waitUntilReady(toiletTool(1), 2, where)) return false;
            if (!rubWith(toiletTool(1), brushFingerFor(n), strokes, true, where)) return false;
        }
        return true;
    }
    /// The bottle over the bowl; true once it has poured and the towel is home.
    bool pourTheLiquid(Where where = Where::current()) {
        if (!waitUntilReady(toiletTool(2), 2, where)) return false;
        if (!dragNode(toiletTool(2), kBottleDrop, 10, where)) return false;
        return waitUntilReady(toiletTool(3), 8, where);
    }
    /// The towel over the liquid, `strokes` moves.
    bool wipeTheLiquid(int strokes = 75, Where where = Where::current()) {
        if (!waitUntilReady(toiletTool(3), 2, where)) return false;
        return rubWith(toiletTool(3), aimAt(liquid()) - kTowelTip, strokes, true, where);
    }
    /// The plunger onto the bowl.
    bool placeThePlunger(Where where = Where::current()) {
        if (!waitUntilReady(toiletTool(4), 2, where)) return false;
        return dragNode(toiletTool(4), kPlungerDrop, 10, where);
    }
    /// The placed plunger pressed: `presses` moves a second apart, then the finger lifts.
    bool pressThePlunger(int presses, Where where = Where::current()) {
        const Harness::TouchResult r = harness->reach(toiletTool(4));
        if (!r) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << r.problem;
            return false;
        }
        harness->touchDown(0, r.point);
        for (int i = 0; i < presses; ++i) {
            if (i > 0) harness->advance(1);
            harness->touchMove(0, r.point + Vec2(i % 2 == 0 ? 1.0f : -1.0f, 0));
            harness->step();
        }
        harness->touchUp(0, r.point);
        return true;
    }
    /// The duster over each patch still there, `strokes` moves each.
    bool dustTheFloor(int strokes = 45, Where where = Where::current()) {
        for (int n = 1; n <= ToilateView_New::kPatches; ++n) {
            if (floorPatch(n)->getOpacity() == 0) continue;
            if (!waitUntilReady(toiletTool(5), 2, where)) return false;
            if (!rubWith(toiletTool(5), aimAt(floorPatch(n)), strokes, true, where)) return false;
        }
        return true;
    }
    /// The bin tapped, and the tied bag carried to the hand once it has come.
    bool handOverTheBag(Where where = Where::current()) {
        if (!advanceUntil([&] { return bool(harness->reach(toiletBin())); }, 2, where)) return false;
        if (!tapNode(toiletBin(), {}, where)) return false;
        if (!waitUntilReady(carrierHand(), 2, where)) return false;
        return dragNode(tiedBag(), carrierHand(), 10, where);
    }
    /// The spray, once it is home, `moves` moves in one drag.
    bool sprayTheToilet(int moves = ToilateView_New::kSprayMoves, Where where = Where::current()) {
        if (!waitUntilReady(toiletTool(6), 2, where)) return false;
        return rubWith(toiletTool(6), {500, 400}, moves, true, where);
    }
    /// The ten tasks, from the germs to the spray's end.
    bool cleanTheToilet(Where where = Where::current()) {
        return killTheGerms(where) && binTheToiletRubbish(where) && hangTheRoll(where) &&
               brushTheMarks(113, where) && pourTheLiquid(where) && wipeTheLiquid(75, where) &&
               placeThePlunger(where) && pressThePlunger(ToilateView_New::kPresses, where) &&
               dustTheFloor(45, where) && handOverTheBag(where) &&
               sprayTheToilet(ToilateView_New::kSprayMoves, where);
    }

    // --- the toilet's decoration --------------------------------------------------------------
    [[nodiscard]] eng::Sprite* decorationPanel(int category) const {
        return harness->findAllByPicture("ToiletDecorationPanel.png").at(static_cast<size_t>(category - 1));
    }
    [[nodiscard]] eng::Node* doneButton(int category) const {
        return harness->findAllByPicture("Castle_Done_btn.png").at(static_cast<size_t>(category - 1));
    }
    /// The thumbnail of the item in the category's list (the button), as it is pictured now.
    [[nodiscard]] eng::Node* thumbnail(int category, int item, int body = 1) const {
        char name[64];
        if (category == 2)
            std::snprintf(name, sizeof name, "ToiletDecorationThumb2_%d_%d.png", body, item);
        else
            std::snprintf(name, sizeof name, "ToiletDecorationThumb%d_%d.png", category, item);
        eng::Sprite* shown = picture(name);
        return shown ? shown->getParent() : nullptr;
    }
    /// The category's list is open and has come to its top.
    bool waitForTheList(int category, int body = 1, Where where = Where::current()) {
        return advanceUntil(
            [&] {
                eng::Node* first = thumbnail(category, 1, body);
                if (!first || !harness->reach(first)) return false;
                auto* list = dynamic_cast<eng::ScrollView*>(first->getParent()->getParent());
                return list && !list->isAutoScrolling();
            },
            3, where);
    }
    /// The item chosen: its thumbnail brought into the list's view if need be, then tapped.
    bool chooseItem(int category, int item, int body = 1, Where where = Where::current()) {
        if (!waitForTheList(category, body, where)) return false;
        eng::Node* shown = thumbnail(category, item, body);
        if (!shown) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no thumbnail " << item;
            return false;
        }
        if (!scrollTo(shown)) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "thumbnail " << item << " out of view";
            return false;
        }
        return tapNode(shown, {}, where);
    }
    /// The category's done button, once it can be tapped.
    bool tapDone(int category, Where where = Where::current()) {
        eng::Node* done = doneButton(category);
        if (!advanceUntil(
                [&] { return harness->reach(done) && done->getParent()->getNumberOfRunningActions() == 0; },
                3, where))
            return false;
        return tapNode(done, {}, where);
    }

    /// Bursts paid so far (each plays its sound as it starts).
    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }
};

}  // namespace gptest
