#pragma once
// The bathroom as its tests see it: the room's pictures and its two first tasks, the hub's
// objects, and the washbasin and bathtub close-ups played as a child plays them.
#include <array>

#include "eng/Engine.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/CleaningRoomPlay.h"
#include "scenes/bathroom/BathTubZoomView.h"
#include "scenes/bathroom/Bath_Clean.h"
#include "scenes/bathroom/GendiZoomView.h"

namespace gptest {

// The duster rubs with its own box, which hangs up and right of the finger.
inline constexpr std::array<RoomTool, 5> kBathroomTools = {{
    {"BC_GreenDurt_%d.png", 8, {-20, 100}, "Mouth Spray.mp3"},
    {"BC_WallDurt_%d.png", 3, {-30, 110}, "Mouth Spray.mp3"},
    {"BC_Web_%d.png", 3, {20, 40}, "Web_Clean.mp3"},
    {"KC_FoorDurt_%d.png", 5, {-20, -200}, "living_room_brush_sweep.mp3"},
    {"BC_WaterDurt_%d.png", 4, {20, -160}, nullptr},
}};
inline constexpr RoomUnderTest kBathroom = {&Bath_Clean::createScene, "Bath_Clean", "LS_Icon_Dirt_3.png", 11,
                                            kBathroomTools};

// Where the close-ups' tools rub, from the finger (raw).
inline constexpr eng::Vec2 kOuterBrushTip{0, 50};
inline constexpr eng::Vec2 kBottleTip{-20, 90};
inline constexpr eng::Vec2 kInnerBrushTip{-40, -170};
inline constexpr eng::Vec2 kTubBrushTip{0, 60};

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
    /// Bursts paid so far (each plays its sound as it starts).
    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }
};

}  // namespace gptest
