// The court tiles repair as a child plays it, pushed over a plain scene: the drill slides in and
// breaks the four tiles (never one twice, never while it shakes), the shovel scrapes the rubble (at
// most a cell a column a move, its end once however far the count jumps), the brush paints the lines
// strictly along the marker and then the arcs dot by dot, and the scene pops 3 s after the last dot.
// No coins. The back key and the exit popup in every phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameState.h"
#include "game/scenes/beach_games/VolleyballPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class Tiles_RepairTest : public gptest::VolleyballTest {
protected:
    [[nodiscard]] bool handShows() const {
        const eng::Sprite* hand = Tiles_repair->hand();
        return hand->isVisible() && hand->getOpacity() > 0;
    }
    /// The hand about at p (it may have set off this frame).
    void expectHandNear(Vec2 p, Where where = Where::current()) {
        const Vec2 at = Tiles_repair->hand()->getPosition();
        EXPECT_TRUE((at - p).length() < 20) << "from line " << where.line() << ": " << at.x << ", " << at.y;
    }
    [[nodiscard]] bool popped() const { return shownScene() != "Tiles_Repair"; }
    /// The repair opened with the drill's four tiles broken and the shovel in.
    bool toTheShovel() {
        openTiles();
        return drillAllTiles();
    }
    bool toTheBrush() { return toTheShovel() && scrapeTheRubble(); }
};

TEST_F(Tiles_RepairTest, SetsUpItsPanelTheWideLayerAndTheToolsAndSlidesTheDrillIn) {
    isLevelClean = false;
    const int coins = Total_Coin;
    openTiles();
    EXPECT_TRUE(isLevelClean) << "no speech intro here or after, until the beach map";
    EXPECT_EQ(how_open, 3);
    ASSERT_NE(Tiles_Setting, nullptr);
    ASSERT_NE(Tiles_repair, nullptr);
    EXPECT_EQ(Tiles_Setting->getLocalZOrder(), 100);
    EXPECT_EQ(Tiles_repair->getLocalZOrder(), 10);
    EXPECT_EQ(Tiles_Setting->coinHolder()->getPosition(), Vec2(100, 719));
    EXPECT_EQ(Tiles_Setting->barBackground()->getPosition(), Vec2(230, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_EQ(shovel()->getPosition(), Vec2(1524, 300)) << "parked off screen";
    EXPECT_EQ(brush()->getPosition(), Vec2(1500, 500));
    EXPECT_FALSE(harness->reach(shovel()));
    EXPECT_FALSE(harness->reach(brush()));
    EXPECT_EQ(newTiles()->getOpacity(), 0);
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(lineGuide(k)->getOpacity(), 0) << k;
        EXPECT_FLOAT_EQ(lineGuide(k)->getPercentage(), 100) << k;
        EXPECT_FLOAT_EQ(linePaint(k)->getPercentage(), k == 0 ? 100 : 0) << k;
    }
    EXPECT_EQ(centreGuide()->getOpacity(), 0);
    ASSERT_TRUE(advanceUntil([&] { return drill()->getNumberOfRunningActions() == 0; }, 2));
    EXPECT_NEAR(harness->now(), 1, 0.05) << "in 1 s";
    EXPECT_EQ(drill()->getPosition(), Vec2(83, 512));
    EXPECT_FALSE(handShows());
    harness->advance(0.25);
    EXPECT_TRUE(handShows()) << "1.2 s after the start";
    harness->advance(4);
    EXPECT_EQ(Total_Coin, coins);
    for (const std::string& played : harness->soundsPlayed())
        EXPECT_EQ(played.rfind("StartingText", 0), std::string::npos) << played;
}

// The drill breaks a tile where its tip meets the square from the tile's centre: it settles beside
// the tile and shakes while the tile shrinks for 2 s, cannot be taken meanwhile, and then goes home.
// A shrunk tile is never hit again; a lift elsewhere sends the drill home at once.
TEST_F(Tiles_RepairTest, ADrilledTileShrinksOnceWhileTheDrillShakesAndTheFourthBringsTheShovel) {
    openTiles();
    ASSERT_TRUE(takeTilesTool(drill()));
    EXPECT_EQ(timesPlayed("tap.mp3"), 1u);
    moveTo(onTile(1) + Vec2(60, 0));
    EXPECT_FLOAT_EQ(brokenTile(1)->getScaleX(), 1) << "the tip beside the tile";
    moveTo(onTile(1));
    EXPECT_EQ(timesPlayed("Drill Long.mp3"), 1u);
    EXPECT_EQ(drill()->getPosition(), gptest::kBrokenTiles[0] + Vec2(20, 280)) << "set down by the tile";
    moveTo({500, 300});
    EXPECT_EQ(drill()->getPosition(), gptest::kBrokenTiles[0] + Vec2(20, 280)) << "the finger lets go of it";
    lift();
    EXPECT_TRUE(lastPlaying("Drill Long.mp3")) << "the drill rings on after the lift";

    harness->advance(1);
    EXPECT_GT(drill()->getNumberOfRunningActions(), 0u);
    const size_t taps = timesPlayed("tap.mp3");
    harness->tap(screen(drill()->getPosition() - Vec2(0, 100)));
    EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "busy shaking";
    const size_t praise = praiseCount();
    ASSERT_TRUE(advanceUntil([&] { return brokenTile(1)->getScaleX() == 0; }, 1.1));
    harness->step();
    EXPECT_EQ(praiseCount(), praise + 1);
    ASSERT_TRUE(advanceUntil([&] { return drill()->getNumberOfRunningActions() == 0; }, 0.4));
    EXPECT_EQ(drill()->getPosition(), Vec2(83, 512)) << "home in 0.3 s";
    EXPECT_FLOAT_EQ(drill()->getScaleY(), 0.9f);

    // The shrunk tile again, and a lift away from any tile: home at once, nothing drilled.
    ASSERT_TRUE(takeTilesTool(drill()));
    moveTo(onTile(1));
    EXPECT_EQ(timesPlayed("Drill Long.mp3"), 1u);
    lift();
    ASSERT_TRUE(advanceUntil([&] { return drill()->getNumberOfRunningActions() == 0; }, 0.4));
    EXPECT_EQ(drill()->getPosition(), Vec2(83, 512));

    for (int n = 2; n <= 3; ++n) ASSERT_TRUE(drillTile(n));
    EXPECT_EQ(shovel()->getPosition(), Vec2(1524, 300)) << "not before the fourth";
    ASSERT_TRUE(drillTile(4));
    ASSERT_TRUE(advanceUntil([&] { return brokenTile(4)->getScaleX() == 0; }, 2.1));
    harness->step();
    harness->advance(0.3);
    EXPECT_EQ(drill()->getPosition(), Vec2(-417, 512)) << "away";
    EXPECT_EQ(shovel()->getPosition(), Vec2(1024 + 130, 300)) << "the shovel in, the inset further right";
    EXPECT_FALSE(handShows());
    harness->advance(0.2);
    EXPECT_TRUE(handShows()) << "0.4 s after";
    EXPECT_EQ(Tiles_repair->hand()->getRotation(), 0);
    EXPECT_TRUE(waitUntilReady(shovel()));
    EXPECT_FALSE(harness->reach(drill()));
    EXPECT_EQ(timesPlayed("Drill Long.mp3"), 4u);
}

// A scraping move counts at most one cell a column, the lowest the blade meets; a move of a unit or
// less stamps nothing yet still counts under the blade's last place. The sponge's clip sounds once a
// window, and a lift cuts it but keeps the window; lifted early, the shovel goes home.
TEST_F(Tiles_RepairTest, AScrapeCountsACellAColumnAMoveAndATinyMoveCountsWhereTheBladeLastWas) {
    ASSERT_TRUE(toTheShovel());
    ASSERT_TRUE(takeTilesTool(shovel()));
    eng::RenderTexture* canvas = dustCanvas();
    // A long move leaves the blade's last stamp near where the finger was; one of 1.5 units puts it
    // where the finger is: over the middle of the rubble, seven columns and six rows under it.
    const Vec2 middle = Vec2(506, 410) - gptest::kShovelReach;
    moveTo(middle - Vec2(1.5f, 0));
    EXPECT_EQ(rubbleCleared(), 0);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 0u);
    moveTo(middle);
    EXPECT_EQ(rubbleCleared(), 7) << "the lowest cell of each column under the blade";
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u);
    const float covered = canvas->opaqueFraction();
    const size_t nodes = layer()->getChildrenCount();
    for (int move = 2; move <= 7; ++move) {
        moveTo(middle + Vec2(move % 2 == 0 ? 0.5f : 0, 0));
        EXPECT_EQ(rubbleCleared(), 7 * std::min(move, 6)) << move;
    }
    EXPECT_FLOAT_EQ(canvas->opaqueFraction(), covered) << "moves of half a unit stamp nothing";
    moveTo(Vec2(350, 210) - gptest::kShovelReach);
    EXPECT_LT(canvas->opaqueFraction(), covered) << "a long move stamps its way";
    EXPECT_EQ(layer()->getChildrenCount(), nodes) << "and keeps no stamp";
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u) << "one clip a 1.59 s window";
    EXPECT_TRUE(lastPlaying("sponge.mp3"));

    lift();
    EXPECT_FALSE(lastPlaying("sponge.mp3")) << "cut at the lift";
    ASSERT_TRUE(advanceUntil([&] { return shovel()->getNumberOfRunningActions() == 0; }, 0.4));
    EXPECT_EQ(shovel()->getPosition(), Vec2(1154, 300)) << "home when lifted early";
    EXPECT_EQ(shovel()->getRotation(), 0);
    ASSERT_TRUE(takeTilesTool(shovel()));
    moveTo(Vec2(350, 210) - gptest::kShovelReach - Vec2(1.5f, 0));
    moveTo(Vec2(350, 210) - gptest::kShovelReach);
    EXPECT_GT(rubbleCleared(), 42);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1u) << "the window outlives the lift";
    harness->advance(1.6);
    moveTo(Vec2(351.5f, 210) - gptest::kShovelReach);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 2u);
}

// However many cells the last move counts, the phase ends on it, once: the canvas is cleared, the
// shovel leaves, the brush comes in, a burst 0.1 s later, the new tiles fade in over 1 s and the
// guides 1.2 s later over 1 s. Ten cells may stay covered.
TEST_F(Tiles_RepairTest, TheMoveThatBringsTheCountToOneHundredAndEightyFiveEndsTheScrapingOnce) {
    ASSERT_TRUE(toTheShovel());
    ASSERT_TRUE(takeTilesTool(shovel()));
    scrapeBand(210);
    scrapeBand(410);
    ASSERT_LT(rubbleCleared(), 185);
    // The last band from its right end, its blade landed by short moves, so that one move meets
    // fresh rubble in many columns.
    int last = 0;
    for (float x = 850; x >= 150 && !shovelDone(); x -= 40) {
        moveTo(Vec2(x, 610) - gptest::kShovelReach);
        const int before = rubbleCleared();
        moveTo(Vec2(x - 1.5f, 610) - gptest::kShovelReach);
        last = rubbleCleared() - before;
    }
    ASSERT_TRUE(shovelDone());
    EXPECT_GT(last, 1) << "the count jumped";
    EXPECT_LT(rubbleCleared(), 195) << "some cells stay covered";
    const size_t bursts = timesPlayed("tool_particle.mp3");
    const double ended = harness->now();
    EXPECT_FLOAT_EQ(dustCanvas()->opaqueFraction(), 0) << "cleared whole";
    moveTo({600, 300});
    moveTo({300, 500});
    lift();
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("tool_particle.mp3") > bursts; }, 0.2));
    EXPECT_NEAR(harness->now() - ended, 0.1, 0.02);
    harness->advance(0.9);
    EXPECT_EQ(newTiles()->getOpacity(), 255) << "faded in over 1 s";
    EXPECT_EQ(shovel()->getPosition(), Vec2(1524, 300));
    EXPECT_EQ(brush()->getPosition(), Vec2(1000, 500)) << "in over 1 s";
    EXPECT_EQ(lineGuide(1)->getOpacity(), 0);
    harness->advance(1.2);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(lineGuide(k)->getOpacity(), 255) << k;
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 1) << "once";
    EXPECT_FALSE(harness->reach(shovel()));
}

// Only the marker's next point counts: the brush on line 3's place while line 1 is unpainted does
// nothing. Twenty steps a line, the jump to the centre line after line 4, the hand along each next
// line with praise and a burst, and line 5's praise once.
TEST_F(Tiles_RepairTest, TheLinesArePaintedStepByStepAlongTheMarkerWithTheHandShowingEachNextLine) {
    ASSERT_TRUE(toTheBrush());
    ASSERT_TRUE(takeTilesTool(brush()));
    moveTo(onMarker(3, 0));
    moveTo(onMarker(1, 5));
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(linePaint(k)->getPercentage(), 0) << k;

    struct Expect {
        int line;
        Vec2 handFrom;  // the hand's start after the line's last step
    };
    const Expect lines[] = {{1, {259, 633}}, {2, {759, 637}}, {3, {752, 137}}, {4, {259, 391}}};
    for (const Expect& e : lines) {
        SCOPED_TRACE(e.line);
        const size_t praise = praiseCount();
        ASSERT_TRUE(paintLine(e.line));
        EXPECT_FLOAT_EQ(lineGuide(e.line)->getPercentage(), 0);
        EXPECT_EQ(praiseCount(), praise + 1) << "at the line's end only";
        expectHandNear(e.handFrom);
        EXPECT_TRUE(handShows());
    }
    // The marker waits at the centre line's start: the bottom line's end does nothing more.
    moveTo(onMarker(4, 19) + Vec2(-25, 0));
    EXPECT_FLOAT_EQ(linePaint(5)->getPercentage(), 0);
    const size_t praise = praiseCount();
    ASSERT_TRUE(paintLine(5));
    EXPECT_EQ(praiseCount(), praise + 1);
    moveTo(onMarker(5, 19) + Vec2(25, 0));
    EXPECT_EQ(praiseCount(), praise + 1) << "once";
    EXPECT_LT(centreGuide()->getOpacity(), 255);
    harness->advance(1);
    EXPECT_EQ(centreGuide()->getOpacity(), 255) << "the arcs' guides in over 1 s";
    expectHandNear({422, 400});  // the hand taps at the first dot
    EXPECT_TRUE(handShows());
    EXPECT_EQ(Total_Coin, 0);
}

// A dot counts only after the one before it, at most one a move; the three arcs end at 100, 50 and
// 50; the brush leaves and the scene pops 3 s after the last dot, its stars at once.
TEST_F(Tiles_RepairTest, TheArcsArePaintedDotByDotInOrderAndTheScenePopsThreeSecondsAfterTheLast) {
    ASSERT_TRUE(toTheBrush());
    ASSERT_TRUE(paintTheLines());
    // Taken again while the arcs' guides fade in, the brush paints nothing.
    lift();
    ASSERT_TRUE(takeTilesTool(brush()));
    ASSERT_LT(centreGuide()->getOpacity(), 255);
    moveTo(onDot(1));
    EXPECT_FLOAT_EQ(arcsPainted(), 0) << "while the guides fade in";
    ASSERT_TRUE(advanceUntil([&] { return centreGuide()->getOpacity() == 255; }, 2));
    moveTo(onDot(10));
    moveTo(onDot(29));
    EXPECT_FLOAT_EQ(arcsPainted(), 0) << "out of order";
    // Dots 1 and 2 both under the tip: one a move.
    moveTo(onDot(1));
    EXPECT_FLOAT_EQ(arc(0)->getPercentage(), 3.5f);
    moveTo(onDot(1) + Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(arc(0)->getPercentage(), 7);
    ASSERT_TRUE(paintDots(3, 28));
    EXPECT_FLOAT_EQ(arc(0)->getPercentage(), 100);
    ASSERT_TRUE(paintDots(29, 42));
    EXPECT_FLOAT_EQ(arc(1)->getPercentage(), 50);
    ASSERT_TRUE(paintDots(43, 54));
    EXPECT_FALSE(popped());
    const size_t stars = timesPlayed("tool_particle.mp3");
    ASSERT_TRUE(paintDots(55, 55));
    const double last = harness->now();
    EXPECT_FLOAT_EQ(arc(2)->getPercentage(), 50);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), stars + 2) << "the stars and the arc's burst, at once";
    moveTo({500, 500});
    lift();
    harness->advance(1);
    EXPECT_EQ(brush()->getPosition(), Vec2(1524, 300));
    ASSERT_TRUE(advanceUntil([&] { return popped(); }, 2.1));
    EXPECT_NEAR(harness->now() - last, 3, 0.05);
    EXPECT_EQ(Tiles_Setting, nullptr);
    EXPECT_EQ(Total_Coin, 0) << "no coins here";
}

// Every dot of the table can be painted with the finger on screen (the layer drawn 0.8 wide).
TEST_F(Tiles_RepairTest, EveryArcDotLiesWhereABrushOnScreenReachesIt) {
    ASSERT_TRUE(toTheBrush());
    ASSERT_TRUE(paintTheLines());
    for (int k = 1; k <= Tiles_Repair::kDots; ++k) {
        const Vec2 on = screen(onDot(k));
        EXPECT_TRUE(on.x >= 0 && on.x <= 1024 && on.y >= 0 && on.y <= 768) << k;
        if (k > 1 && k != 29 && k != 43) {
            const float apart = (Tiles_Repair::arcDot(k) - Tiles_Repair::arcDot(k - 1)).length();
            EXPECT_TRUE(apart >= 15 && apart <= 23) << k << ": " << apart;
        }
    }
    ASSERT_TRUE(paintDots(1, Tiles_Repair::kDots));
}

// The back key opens the exit popup, and closes it when shown, in each of the three phases.
TEST_F(Tiles_RepairTest, TheBackKeyOpensAndClosesTheExitPopupWithEachTool) {
    struct Phase {
        const char* name;
        std::function<bool()> reach;
    };
    const Phase phases[] = {{"drill", [&] { return true; }},
                            {"shovel", [&] { return drillAllTiles(); }},
                            {"brush", [&] { return drillAllTiles() && scrapeTheRubble(); }}};
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        openTiles();
        harness->advance(2.05);
        ASSERT_TRUE(phase.reach());
        harness->back();
        ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
        harness->advance(0.5);
        harness->back();
        EXPECT_FALSE(isExitPopupVisible);
        harness->advance(2.6);  // the panel ignores the home action for 2.5 s after a close
    }
}

// Leaving through the exit popup's yes leaves the court beneath too: the beach map, alone. An exit
// popup opened in the last 3 s goes with the scene when it pops.
TEST_F(Tiles_RepairTest, TheExitPopupLeadsToTheBeachMapAloneAndOneOpenedAtTheEndGoesWithThePop) {
    WhichSubLevelCall = kAreaBeach;  // as the beach map leaves it
    openTiles();
    harness->advance(2.05);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    ASSERT_TRUE(toTheBrush());
    ASSERT_TRUE(paintTheLines());
    ASSERT_TRUE(paintDots(1, Tiles_Repair::kDots));
    lift();
    harness->advance(1.5);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
    ASSERT_TRUE(advanceUntil([&] { return popped(); }, 2));
    EXPECT_FALSE(isExitPopupVisible) << "gone with the scene";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
