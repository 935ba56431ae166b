#pragma once
// The toilet level and the inside of the toilet as their tests see them: the four tools on their
// sliding panel and the dirt each rubs, the ring on the toilet, the inside's four tools in turn and
// its flush, played as a child plays them.
#include <array>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "game/scenes/ScenePlay.h"
#include "scenes/bathroom/ToilateCleanView.h"
#include "scenes/bathroom/ToilateView.h"
#include "services/Hand_Indication.h"
#include "world/Level_Screen.h"

namespace gptest {

// This level's constants have a namespace of their own (see ScenePlay.h).
namespace toilet {
/// One tool of the toilet level: its family's pictures and where its tip rubs from the finger.
struct LevelTool {
    const char* dirt;
    int dirts;
    eng::Vec2 tip;
    const char* sound;
};
inline constexpr std::array<LevelTool, 4> kLevelTools = {{
    {"Tv_webDirt%d.png", 12, {0, 30}, "Web_Clean.mp3"},
    {"Tv_FloorDirt%d.png", 10, {-30, -100}, "Web_Clean.mp3"},
    {"Tv_StracerDirt%d.png", 9, {-10, 50}, "WaterClean.mp3"},
    {"Tv_WaterDirt%d.png", 9, {-15, -160}, "WaterClean.mp3"},
}};
// The inside's tips from the finger while dragging (raw).
inline constexpr eng::Vec2 kInsideBrushTip{-80, -160};
inline constexpr eng::Vec2 kInsideBottleTip{140, 0};
inline constexpr eng::Vec2 kInsideSprayTip{-240, 40};
/// A finger that holds the spray's tip over the clean toilet's box.
inline constexpr eng::Vec2 kSprayFinger{760, 300};
}  // namespace toilet
using namespace toilet;

class ToiletTest : public ScenePlayTest {
protected:
    ToiletTest() {
        isLevelClean = true;  // no speech unless a test says otherwise
        i5Width = 0;          // as the house menu leaves it
    }

    // --- the toilet level ----------------------------------------------------------------------
    [[nodiscard]] const LevelTool& levelTool(int t) const { return kLevelTools[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] eng::Sprite* toolButton(int t) const { return picture("Tv_PanelTool%d.png", t); }
    [[nodiscard]] eng::Sprite* levelDirt(int t, int n) const { return picture(levelTool(t).dirt, n); }
    [[nodiscard]] Vec2 levelFinger(int t, int n) const { return aimAt(levelDirt(t, n)) - levelTool(t).tip; }
    [[nodiscard]] eng::Node* toolPanel() const { return toolButton(1)->getParent(); }
    [[nodiscard]] eng::Sprite* toiletBowl() const { return picture("Tv_ToilatePart.png"); }
    [[nodiscard]] eng::Sprite* ring() const {
        return hand_Toilate[11] ? hand_Toilate[11]->ringOne() : nullptr;
    }

    /// The level opened, its panel in.
    void openLevel() {
        harness->run(ToilateView::createScene());
        harness->advance(2);
    }
    /// Waits until the panel stands still at home and the tool's button can be pressed.
    bool waitForTool(int t, Where where = Where::current()) {
        return advanceUntil(
            [&] { return toolPanel()->getNumberOfRunningActions() == 0 && harness->reach(toolButton(t)); }, 3,
            where);
    }
    /// Every dirt of the tool's family still there rubbed `strokes` moves, one drag each.
    bool cleanWithTool(int t, int strokes = 21, Where where = Where::current()) {
        for (int n = 1; n <= levelTool(t).dirts; ++n) {
            if (levelDirt(t, n)->getOpacity() == 0) continue;
            if (!waitForTool(t, where)) return false;
            if (!rubWith(toolButton(t), levelFinger(t, n), strokes, true, where)) return false;
        }
        return true;
    }
    /// The four tools, first pair then second.
    bool cleanTheToiletRoom(Where where = Where::current()) {
        for (int t = 1; t <= 4; ++t)
            if (!cleanWithTool(t, 21, where)) return false;
        return true;
    }
    /// The ring on the toilet tapped once it shows.
    bool tapTheRing(Where where = Where::current()) {
        if (!advanceUntil([&] { return ring() && harness->reach(ring()).ok; }, 2, where)) return false;
        return tapNode(ring(), {}, where);
    }

    // --- the inside of the toilet --------------------------------------------------------------
    [[nodiscard]] eng::Sprite* insideButton(int b) const { return picture("Tv_In_PanelTool%d.png", b); }
    [[nodiscard]] eng::Sprite* insideStain(int n) const { return picture("Tv_In_CrabDirt%d.png", n); }
    [[nodiscard]] eng::Sprite* insidePatch(int n) const { return picture("Tv_In_Dirt%d.png", n); }
    [[nodiscard]] eng::Sprite* liquidSpot(int n) const { return picture("Tv_In_harpic%d.png", n); }
    [[nodiscard]] eng::Sprite* bowlWater() const { return picture("Tv_In_Water.png"); }
    [[nodiscard]] eng::Sprite* flushButton() const { return picture("Tv_In_PushBtn.png"); }

    bool spongeTheStains(int strokes = 22, Where where = Where::current()) {
        for (int n = 1; n <= ToilateCleanView::kStains; ++n)
            if (insideStain(n)->getOpacity() > 0 &&
                !rubWith(insideButton(3), aimAt(insideStain(n)), strokes, true, where))
                return false;
        return true;
    }
    bool brushThePatches(int strokes = 22, Where where = Where::current()) {
        for (int n = 1; n <= ToilateCleanView::kPatches; ++n)
            if (insidePatch(n)->getOpacity() > 0 &&
                !rubWith(insideButton(1), aimAt(insidePatch(n)) - kInsideBrushTip, strokes, true, where))
                return false;
        return true;
    }
    /// Each spot reached with the bottle's tip right over the point where it stands.
    bool dropTheLiquid(Where where = Where::current()) {
        for (int n = 1; n <= ToilateCleanView::kSpots; ++n)
            if (liquidSpot(n)->getTag() != 22 &&
                !rubWith(insideButton(2), liquidSpot(n)->getPosition() - kInsideBottleTip, 1, true, where))
                return false;
        return true;
    }
    bool sprayTheBowl(int moves = 101, Where where = Where::current()) {
        return rubWith(insideButton(4), kSprayFinger, moves, true, where);
    }
    bool cleanTheInside(Where where = Where::current()) {
        return spongeTheStains(22, where) && brushThePatches(22, where) && dropTheLiquid(where) &&
               sprayTheBowl(101, where);
    }
    /// The flush, once it can be tapped; true once it has been.
    bool flush(Where where = Where::current()) { return tapNode(flushButton(), {}, where); }

    [[nodiscard]] size_t bursts() const { return timesPlayed("tool_particle.mp3"); }
};

}  // namespace gptest
