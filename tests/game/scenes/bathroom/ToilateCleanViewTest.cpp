// The inside of the toilet played as a child would: four tools strictly in turn, the liquid spots
// that start at scale 0, the bowl filled by the spray, and the flush that pops the scene with the
// toilet clean; and the way out through the exit popup.
#include "scenes/bathroom/ToilateCleanView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bathroom/ToiletPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

// The tools are taken in the order of buttons 3, 1, 2, 4 and then the flush; the button numbers do
// not follow the turns. A finished tool carries tag 10 and a spot reached by the bottle carries
// tag 22. The tests read these tags, the coins and the sounds to tell how far the work has come,
// and the steps from the base fixture must be called in that same order.
class ToilateCleanViewTest : public gptest::ToiletTest {
protected:
    void openInside() { pushOverABase(ToilateCleanView::createScene()); }
    // The tap sound goes with a touch that is accepted, so an unchanged count means the touch was
    // refused.
    [[nodiscard]] size_t taps() const { return timesPlayed("tap button.mp3"); }
};

TEST_F(ToilateCleanViewTest, ALaterButtonBeforeItsTurnDoesNothing) {
    openInside();
    EXPECT_TRUE(isLevelClean);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
    // The count is compared with the one just before the touch, so the check also holds later on,
    // when earlier steps have played the sound many times.
    auto expectNothingFrom = [&](eng::Node* node, const char* what) {
        const size_t before = taps();
        harness->tap(harness->centreOf(node));
        EXPECT_EQ(taps(), before) << what;
    };
    // Sponge (button 3), brush (1), bottle (2), spray (4), flush.
    expectNothingFrom(insideButton(1), "the brush before the sponge");
    expectNothingFrom(insideButton(2), "the bottle before the brush");
    expectNothingFrom(insideButton(4), "the spray before the bottle");
    expectNothingFrom(flushButton(), "the flush before the spray");
    ASSERT_TRUE(spongeTheStains());
    // The finished sponge must be refused just like a tool whose turn has not come.
    EXPECT_EQ(insideButton(3)->getTag(), 10);
    expectNothingFrom(insideButton(3), "the sponge once done");
    expectNothingFrom(insideButton(2), "the bottle before the brush");
    ASSERT_TRUE(brushThePatches());
    expectNothingFrom(insideButton(4), "the spray before the bottle");
    ASSERT_TRUE(dropTheLiquid());
    expectNothingFrom(flushButton(), "the flush before the spray");
    ASSERT_TRUE(sprayTheBowl());
    EXPECT_EQ(insideButton(4)->getTag(), 10);
}

TEST_F(ToilateCleanViewTest, AToolPutDownUnfinishedIsTakenAgainWithArrowsOnlyOverWhatIsLeft) {
    openInside();
    // Stain 4 is rubbed out and the sponge let go with the others still there. The next line
    // passes only if the sponge can be taken up again for them.
    ASSERT_TRUE(rubWith(insideButton(3), aimAt(insideStain(4)), 22));
    // The second step is not tried when the first fails, as the brush would be refused anyway.
    ASSERT_TRUE(spongeTheStains() && brushThePatches());
    // One stroke reaches spot 3 and the finger lifts, which leaves the bottle's task half done.
    ASSERT_TRUE(rubWith(insideButton(2), liquidSpot(3)->getPosition() - gptest::kInsideBottleTip, 1));
    EXPECT_TRUE(insideButton(2)->isVisible()) << "back on its place, unfinished";
    const Vec2 at = harness->centreOf(insideButton(2));
    harness->touchDown(0, at);
    // The arrows need a moment to show, and they stay only while the bottle is held. The hints are
    // indexed by spot number, so hint 3 is the one that must remain hidden.
    harness->advance(0.75);
    for (int n = 1; n <= ToilateCleanView::kSpots; ++n) {
        if (n == 3)
            EXPECT_EQ(hand_ToilateClean[n]->arrow()->getOpacity(), 0) << n << " is reached";
        else
            EXPECT_GT(hand_ToilateClean[n]->arrow()->getOpacity(), 0) << n;
    }
    harness->touchUp(0, at);
    for (int n = 1; n <= ToilateCleanView::kSpots; ++n)
        EXPECT_EQ(hand_ToilateClean[n]->arrow()->getOpacity(), 0) << n << ": the lift hides them";
}

TEST_F(ToilateCleanViewTest, AStainOrAPatchGoesOnItsTwentySecondStrokeWithNoPraise) {
    openInside();
    const Vec2 stain = aimAt(insideStain(1));
    // Each of the 21 strokes takes 10: 255 - 210 = 45. The next clears the stain outright instead
    // of leaving 35.
    ASSERT_TRUE(rubWith(insideButton(3), stain, 21, false));
    EXPECT_EQ(insideStain(1)->getOpacity(), 45);
    moreMoves(stain, 1);
    EXPECT_EQ(insideStain(1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, 3);
    // The finger has to come up before the rest of the stains are sponged, since that step makes
    // its own touches.
    harness->touchUp(0, stain);
    ASSERT_TRUE(spongeTheStains());
    // The brush works at its tip, so the finger is offset from the patch; the sponge above is
    // aimed with no offset.
    const Vec2 patch = aimAt(insidePatch(2)) - gptest::kInsideBrushTip;
    ASSERT_TRUE(rubWith(insideButton(1), patch, 21, false));
    EXPECT_EQ(insidePatch(2)->getOpacity(), 45);
    moreMoves(patch, 1);
    EXPECT_EQ(insidePatch(2)->getOpacity(), 0);
    harness->touchUp(0, patch);
    // Nine payments of 3 so far, this patch included.
    EXPECT_EQ(Total_Coin, 3 * 9);
    EXPECT_EQ(praiseCount(), 0u);
}

TEST_F(ToilateCleanViewTest, ASpotAtScaleZeroIsReachedWhenTheTipCoversItsPointNotBesideIt) {
    openInside();
    ASSERT_TRUE(spongeTheStains() && brushThePatches());
    eng::Sprite* spot = liquidSpot(1);
    // A spot at scale 0 has no area for the tip to overlap, so its position alone has to decide.
    EXPECT_EQ(spot->getScale(), 0);
    // The tip's box is 48 units wide: 30 beside the spot's point misses it.
    ASSERT_TRUE(rubWith(insideButton(2), spot->getPosition() - gptest::kInsideBottleTip + Vec2(30, 0), 5));
    EXPECT_NE(spot->getTag(), 22);
    EXPECT_EQ(timesPlayed("Drop.mp3"), 0u);
    // Half the box is 24 units, so 20 beside the point is inside it, and a single stroke is
    // enough.
    ASSERT_TRUE(rubWith(insideButton(2), spot->getPosition() - gptest::kInsideBottleTip + Vec2(20, 0), 1));
    EXPECT_EQ(spot->getTag(), 22);
    EXPECT_EQ(timesPlayed("Drop.mp3"), 1u);
    harness->advance(0.5);
    EXPECT_EQ(spot->getScale(), 1) << "grown to the window's factor";
    // The spot already reached does not stand in the way; the step deals with those left and ends
    // the bottle's task.
    ASSERT_TRUE(dropTheLiquid());
    EXPECT_EQ(insideButton(2)->getTag(), 10);
}

TEST_F(ToilateCleanViewTest, TheBowlIsFullOnTheHundredAndFirstSprayMove) {
    openInside();
    ASSERT_TRUE(spongeTheStains() && brushThePatches() && dropTheLiquid());
    // The finger lifts after 60 moves and the bowl keeps its level, so the 40 moves that follow
    // bring the total to 100.
    ASSERT_TRUE(rubWith(insideButton(4), gptest::kSprayFinger, 60));
    ASSERT_TRUE(rubWith(insideButton(4), gptest::kSprayFinger, 40, false));
    EXPECT_LT(bowlWater()->getScale(), 1.0f) << "a hundred steps of 0.01 in single precision";
    // The lower bound shows that only rounding is missing. One move too few would leave about
    // 0.99.
    EXPECT_GT(bowlWater()->getScale(), 0.9999f);
    EXPECT_NE(insideButton(4)->getTag(), 10);
    moreMoves(gptest::kSprayFinger, 1);
    // The comparison is exact, so the last move has to end on 1 itself and not a little above it.
    EXPECT_EQ(bowlWater()->getScale(), 1.0f);
    EXPECT_EQ(insideButton(4)->getTag(), 10);
    harness->touchUp(0, gptest::kSprayFinger);
    EXPECT_EQ(Total_Coin, 3 * 17);
}

TEST_F(ToilateCleanViewTest, TheFlushWorksOnceAndTheScenePopsSixSecondsLaterWithTheToiletClean) {
    openInside();
    ASSERT_TRUE(cleanTheInside());
    ASSERT_TRUE(flush());
    // The flush is touched one frame before the step returns, so that frame is taken off.
    const double flushed = harness->now() - 1.0 / 60;
    const size_t before = taps();
    harness->advance(0.5);
    harness->tap(harness->centreOf(flushButton()));
    EXPECT_EQ(taps(), before) << "once";
    ASSERT_TRUE(advanceUntil([&] { return picture("Tv_In_clean.png")->getOpacity() > 0; }, 3));
    EXPECT_NEAR(harness->now() - flushed, 3, 1.0 / 60 + 1e-6);
    // The picture changes halfway, at 3 s, but the flag must wait: it is set only by the time of
    // the pop at 6 s.
    EXPECT_FALSE(isToilateClean);
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 4));
    EXPECT_NEAR(harness->now() - flushed, 6, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(isToilateClean);
    EXPECT_EQ(bursts(), 17u);
    // The bowl had already brought the total to 51, so the flush itself pays nothing.
    EXPECT_EQ(Total_Coin, 51);
    EXPECT_EQ(setting_Tclean, nullptr) << "its globals go with it";
}

TEST_F(ToilateCleanViewTest, YesInTheExitPopupSetsNothingAndLeavesOneSceneOnTheStack) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    WhichSubLevelCall = kAreaSecondHouse;
    WhichHouseCall = 2;
    // The real toilet view lies underneath, so the answer has to remove two scenes before the
    // house menu stands alone.
    harness->run(ToilateView::createScene());
    harness->director()->pushScene(ToilateCleanView::createScene());
    harness->step();
    ASSERT_TRUE(spongeTheStains());
    harness->advance(2);
    harness->back();
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    // Longer than the 6 s between a flush and its pop, so a late timer of the scene would show
    // itself here.
    harness->advance(7);
    EXPECT_EQ(harness->sceneChanges().back().name, "Level_Screen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // Only the stains were done, so neither the toilet nor the room may count as finished.
    EXPECT_FALSE(isToilateClean);
    EXPECT_FALSE(isLevel_Done[kRoomToilateView]);
}

}  // namespace
