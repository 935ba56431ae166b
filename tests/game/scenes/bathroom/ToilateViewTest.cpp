// The toilet level played as a child would: the tool panel and its two pairs of tools, the dirt
// each tool rubs away, the ring on the toilet that opens the inside, and the level's end on the
// first frame back with the inside clean.
#include "scenes/bathroom/ToilateView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameState.h"
#include "game/scenes/bathroom/ToiletPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Drives the toilet level through the shared play helpers and reads results from the level's
// globals, its pictures and the harness's records. The base fixture sets `isLevelClean`, which
// leaves the speech out, so a test that wants the speech clears it before running the scene. Ad,
// sound and burst counts run on through a test, so most checks compare with a count taken just
// before the step.
class ToilateViewTest : public gptest::ToiletTest {
protected:
    [[nodiscard]] size_t adRequests() const { return host.countRequests(host::AdCall::Show_InterstitialAD); }
    [[nodiscard]] size_t taps() const { return timesPlayed("tap button.mp3"); }
    /// Tools 1 to n finished.
    bool finishTools(int n, Where where = Where::current()) {
        // Tools go in number order because 3 and 4 stay hidden until 1 and 2 are finished. Dirt
        // already at opacity 0 is skipped by `cleanWithTool`, so tools finished earlier cost
        // nothing here. The first tool that cannot be used ends the run with false.
        for (int t = 1; t <= n; ++t)
            if (!cleanWithTool(t, 21, where)) return false;
        return true;
    }
};

TEST_F(ToilateViewTest, ThePanelComesInAfterASecondWithTheFirstPairAndATakenToolSendsItAway) {
    isToilateClean = true;  // left from an earlier visit
    isLevelClean = false;
    harness->run(ToilateView::createScene());
    EXPECT_FALSE(isToilateClean) << "cleared at set-up";
    EXPECT_EQ(adRequests(), 1u);
    EXPECT_NE(setting_Toilate, nullptr);
    // Hands are numbered from 1 like the dirt they point at, so slot 0 stays null.
    EXPECT_EQ(hand_Toilate[0], nullptr);
    for (int i = 1; i <= ToilateView::kHintLayers; ++i) EXPECT_NE(hand_Toilate[i], nullptr) << i;
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(1024, 0));
    // The panel waits 1 s and then slides 1024 units in 1 s, so at 1.5 s it has half the way left:
    // 512.
    harness->advance(1.5);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(512, 0)) << "halfway, from 1 s on";
    harness->advance(0.5);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(toolButton(1)->isVisible());
    EXPECT_TRUE(toolButton(2)->isVisible());
    EXPECT_FALSE(toolButton(3)->isVisible());
    EXPECT_FALSE(toolButton(4)->isVisible());
    // With `isLevelClean` false the speech plays first, and the tools cannot be pressed until it
    // ends; hence the long limit.
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(toolButton(1)).ok; }, 12)) << "after the speech";

    // The point is taken before the press, because the button hides as soon as the tool is in
    // hand.
    const Vec2 at = harness->reach(toolButton(1)).point;
    harness->touchDown(0, at);
    EXPECT_FALSE(toolButton(1)->isVisible());
    EXPECT_TRUE(picture("Tv_UseTool1.png")->isVisible());
    EXPECT_EQ(picture("Tv_UseTool1.png")->getPosition(), at);
    harness->advance(1);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(1024, 0));
    // Tool 1 has twelve dirts, and arrow n belongs to dirt n. The hop is vertical, so x must match
    // exactly while y may be up to 10 units off at whatever moment the frame falls.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_GT(hand_Toilate[n]->arrow()->getOpacity(), 0) << n;
        const Vec2 off = hand_Toilate[n]->arrow()->getPosition() - levelDirt(1, n)->getPosition();
        EXPECT_EQ(off.x, 0) << n;
        EXPECT_LE(std::abs(off.y), 10) << n << ": hopping over it";
    }
    // Nothing was rubbed away, so the lift only puts the tool back: the button returns, the arrows
    // go out and the panel slides home within a second.
    harness->touchUp(0, at);
    EXPECT_TRUE(toolButton(1)->isVisible());
    EXPECT_FALSE(picture("Tv_UseTool1.png")->isVisible());
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(hand_Toilate[n]->arrow()->getOpacity(), 0) << n;
    harness->advance(1);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(0, 0));
}

TEST_F(ToilateViewTest, AToolPutDownUnfinishedIsTakenAgainWithArrowsOnlyOverTheDirtLeft) {
    openLevel();
    // Each rub ends with a lift, which brings the panel back in; the next press has to wait until
    // it stands still.
    for (int n : {2, 5}) {
        ASSERT_TRUE(waitForTool(2));
        ASSERT_TRUE(rubWith(toolButton(2), levelFinger(2, n), 21)) << n;
    }
    ASSERT_TRUE(waitForTool(2)) << "put down unfinished, it waits on the panel again";
    const Vec2 at = harness->reach(toolButton(2)).point;
    harness->touchDown(0, at);
    harness->advance(0.25);
    // Arrows must skip dirt cleared in earlier drags, so what is left is worked out afresh at each
    // press and not just once per visit.
    for (int n = 1; n <= 10; ++n) {
        if (n == 2 || n == 5)
            EXPECT_EQ(hand_Toilate[n]->arrow()->getOpacity(), 0) << n << " is gone";
        else
            EXPECT_GT(hand_Toilate[n]->arrow()->getOpacity(), 0) << n;
    }
    EXPECT_EQ(hand_Toilate[11]->arrow()->getOpacity(), 0) << "ten floor dirts, ten arrows";
    harness->touchUp(0, at);
}

TEST_F(ToilateViewTest, EachDirtGoesOnItsTwentyFirstStrokeAndPaysABurstHalfASecondLater) {
    struct Case {
        int tool, dirt;
    };
    // One dirt from each tool's family, so all four tools are held to the same stroke count, pay
    // and delay.
    for (Case c : {Case{1, 8}, Case{2, 3}, Case{3, 1}, Case{4, 7}}) {
        SCOPED_TRACE(c.tool);
        // Every case opens a new level within one test, so the globals are reset here, and
        // `isLevelClean` is set again because the fixture's constructor ran only once.
        resetGameStateForTests();
        isLevelClean = true;
        openLevel();
        // Tools 3 and 4 can be reached only after the first pair is finished.
        if (c.tool > 2) {
            ASSERT_TRUE(finishTools(2));
        }
        ASSERT_TRUE(waitForTool(c.tool));
        const int coins = Total_Coin;
        const size_t burstsBefore = bursts();
        const Vec2 finger = levelFinger(c.tool, c.dirt);
        // The last argument keeps the finger down, so the 21st stroke continues the same drag.
        // Twenty strokes take 200 of 255, leaving 55; the next one clears that remainder at once
        // instead of going to 45.
        ASSERT_TRUE(rubWith(toolButton(c.tool), finger, 20, false));
        EXPECT_EQ(levelDirt(c.tool, c.dirt)->getOpacity(), 55);
        moreMoves(finger, 1);
        EXPECT_EQ(levelDirt(c.tool, c.dirt)->getOpacity(), 0);
        EXPECT_EQ(Total_Coin, coins + 3);
        harness->touchUp(0, finger);
        // The two checks at 0.45 s and 0.55 s bracket the half second. The coins were already
        // booked with the clearing stroke, so only the burst is delayed.
        harness->advance(0.45);
        EXPECT_EQ(bursts(), burstsBefore);
        harness->advance(0.1);
        EXPECT_EQ(bursts(), burstsBefore + 1);
        EXPECT_EQ(praiseCount(), 0u) << "the bursts are the only reward";
    }
}

TEST_F(ToilateViewTest, TheToolSoundStartsOverAClearedDirtTooOncePerWindow) {
    openLevel();
    ASSERT_TRUE(waitForTool(1));
    const Vec2 finger = levelFinger(1, 8);
    // At 60 frames a second, 21 moves last 0.35 s, which is inside the 0.43 s window, so the clip
    // starts once.
    ASSERT_TRUE(rubWith(toolButton(1), finger, 21));
    EXPECT_EQ(levelDirt(1, 8)->getOpacity(), 0);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 1u) << "21 frames lie within one 0.43 s window";
    ASSERT_TRUE(waitForTool(1));
    const int coins = Total_Coin;
    ASSERT_TRUE(rubWith(toolButton(1), finger, 5, false));
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 2u)
        << "over the cleared cobweb, the lift having closed the window";
    // With the 5 moves before, this makes 30 frames or 0.5 s: past one window but short of a
    // second at 0.86 s, so exactly one more clip starts.
    moreMoves(finger, 25);
    EXPECT_EQ(timesPlayed("Web_Clean.mp3"), 3u) << "again once the window is over";
    EXPECT_EQ(Total_Coin, coins);
    // Counts the copies still sounding, unlike `timesPlayed`, which counts starts. Several may
    // overlap, and the lift must stop one of them and leave the others.
    auto playing = [&] {
        const std::vector<std::string> now = harness->effectsPlaying();
        return std::count(now.begin(), now.end(), "Web_Clean.mp3");
    };
    const auto before = playing();
    harness->touchUp(0, finger);
    EXPECT_EQ(playing(), before - 1) << "the lift stops the clip started last";
}

TEST_F(ToilateViewTest, AFinishedToolIsDimmedAndTheSecondPairTakesTheFirstsPlaces) {
    openLevel();
    ASSERT_TRUE(finishTools(1));
    ASSERT_TRUE(waitForTool(2));
    EXPECT_TRUE(toolButton(1)->isVisible());
    // A finished tool keeps its place, dimmed, while its partner still has work; both disappear
    // when the pair is done.
    EXPECT_EQ(toolButton(1)->getOpacity(), 150);
    EXPECT_EQ(toolButton(1)->getTag(), 10);
    const size_t before = taps();
    // The tap goes to the button's centre and must fall through without a sound or a move of the
    // panel.
    harness->tap(harness->centreOf(toolButton(1)));
    EXPECT_EQ(taps(), before) << "a finished tool is not taken again";
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(0, 0));
    ASSERT_TRUE(cleanWithTool(2));
    ASSERT_TRUE(waitForTool(3));
    EXPECT_FALSE(toolButton(1)->isVisible());
    EXPECT_FALSE(toolButton(2)->isVisible());
    EXPECT_TRUE(toolButton(4)->isVisible());
    ASSERT_TRUE(cleanWithTool(4));  // the second pair in either order
    ASSERT_TRUE(cleanWithTool(3));
    // Longer than the 1 s slide, so a panel that came back by mistake would show here.
    harness->advance(1.5);
    EXPECT_EQ(toolPanel()->getPosition(), Vec2(1024, 0)) << "every tool done: the panel stays out";
    // The families hold 12 + 10 + 9 + 9 = 40 dirts at 3 coins each, so 120.
    EXPECT_EQ(Total_Coin, 3 * 40);
}

TEST_F(ToilateViewTest, TheRingOnTheToiletWorksOnceAndOnlyAfterTheSecondPair) {
    openLevel();
    ASSERT_TRUE(finishTools(3));
    harness->advance(1.5);
    // A bare point on the toilet, since no ring can be reached yet. The single scene change on
    // record is the level's own start.
    harness->tap(562, 379);
    EXPECT_EQ(harness->sceneChanges().size(), 1u) << "the water marks are still there";
    ASSERT_TRUE(cleanWithTool(4));
    const size_t ads = adRequests();
    ASSERT_TRUE(tapTheRing());
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    EXPECT_EQ(harness->sceneChanges().back().name, "ToilateCleanView");
    EXPECT_EQ(adRequests(), ads + 1);
    // `isToilateClean` stays false on this way back, so the level goes on and does not end.
    harness->director()->popScene();  // back without the inside cleaned
    harness->step();
    EXPECT_EQ(toiletBowl()->getTag(), 1111);
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(picture("Tv_insideDirt%d.png", n)->isVisible()) << n;
    // The same point again: if the ring still worked, a second push would follow the pop as the
    // latest change.
    harness->tap(562, 379);
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Pop) << "once";
    EXPECT_EQ(adRequests(), ads + 1);
}

TEST_F(ToilateViewTest, TheCleanInsideIsConsumedOnceOnTheFirstFrameAfterItsPop) {
    openLevel();
    ASSERT_TRUE(cleanTheToiletRoom());
    ASSERT_TRUE(tapTheRing());
    ASSERT_TRUE(cleanTheInside());
    ASSERT_TRUE(flush());
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 7));
    // The pop has happened but the level has not yet run a frame, and it is that frame which reads
    // the flag.
    EXPECT_TRUE(isToilateClean) << "not yet seen";
    EXPECT_FALSE(isLevel_Done[kRoomToilateView]);
    harness->step();
    EXPECT_FALSE(isToilateClean);
    EXPECT_TRUE(isLevel_Done[kRoomToilateView]);
    EXPECT_TRUE(setting_Toilate->isFanOpen()) << "the end-of-level menu";
    // Reopening the store shows that the finished level was written out and not merely held in
    // memory.
    harness->reopenStore();
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone8")) << "flushed";
    harness->advance(1);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 2u) << "the inside's stars, then the level's";
    // Setting the flag again after the end proves that the level no longer looks at it.
    isToilateClean = true;
    harness->advance(0.5);
    EXPECT_TRUE(isToilateClean) << "read once only";
    // 40 dirts in the room and 17 rewards inside, at 3 coins each: 171.
    EXPECT_EQ(Total_Coin, 3 * (40 + 17));
}

TEST_F(ToilateViewTest, AFlagLeftSetBeforeTheVisitDoesNotEndIt) {
    isToilateClean = true;
    // Set-up clears the flag before any frame can read it; otherwise the two seconds run here
    // would finish the level at once.
    openLevel();
    EXPECT_FALSE(isLevel_Done[kRoomToilateView]);
    EXPECT_FALSE(setting_Toilate->isFanOpen());
    EXPECT_FALSE(harness->store().hasKey("isLevelDone8"));
}

TEST_F(ToilateViewTest, YesInTheExitPopupLeadsToTheSecondHousesMenuAloneOnTheStack) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    // The menu that opens on leaving is chosen by these globals, so they are set before the level
    // starts.
    WhichSubLevelCall = kAreaSecondHouse;
    WhichHouseCall = 2;
    openLevel();
    ASSERT_TRUE(cleanWithTool(1));
    harness->back();
    // The picture lies on the button, and the button on the popup. The popup grows as it opens, so
    // the tap waits until its scale is 1.
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    ASSERT_TRUE(tapNode(yes));
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    EXPECT_NEAR(harness->now() - leaving, 0, 1.0 / 60 + 1e-6);
    harness->advance(1);
    // A stack of one shows that the menu replaced the level and was not pushed over it.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(WhichHouseCall, 2);
    // Tool 1's twelve dirts at 3 coins each; leaving keeps what was earned.
    EXPECT_EQ(Total_Coin, 36);
}

}  // namespace
