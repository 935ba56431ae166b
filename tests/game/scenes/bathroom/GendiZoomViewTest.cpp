// The washbasin close-up played as a child would: the cover, the outer scrub, the liquid, the inner
// scrub and the water; and how it goes when the child leaves it through the exit popup.
#include "scenes/bathroom/GendiZoomView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bathroom/BathroomPlay.h"
#include "host/HostPort.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using host::AdCall;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Waits started inside an action's callback may end a frame early.
constexpr double kFrame = 1.0 / 60 + 1e-6;

// The steps return bool instead of asserting, so a test can wrap them in ASSERT_TRUE and stop at
// the first one that fails. Progress is read from the game's globals, such as Total_Coin and
// isGendiZoomViewDone, and from the opacity and position of the nodes. Both reach helpers expect a
// freshly opened close-up: one returns once tool 4 is ready, the other once the done flag is set.
class GendiZoomViewTest : public gptest::BathroomTest {
protected:
    // The base scene underneath gives the close-up's own pop something to return to; after that
    // pop the stack holds one scene.
    void openCloseUp() { pushOverABase(GendiZoomView::createScene()); }
    /// Up to the inner scrub: the cover, the fourteen outer patches and the four spots.
    bool reachTheInnerScrub(Where where = Where::current()) {
        if (!tapTheCover(where)) return false;
        // A patch can go while the brush works on its neighbours, so one already at opacity 0 is
        // skipped. The others get 79 strokes: 78 of them take 3 each, 255 - 234 = 21, and the last
        // clears what is left.
        for (int n = 1; n <= GendiZoomView::kOuterDirt; ++n)
            if (outerDirt(n)->getOpacity() > 0 &&
                !scrubWith(2, outerDirt(n), gptest::kOuterBrushTip, 79, true, where))
                return false;
        for (int n = 1; n <= GendiZoomView::kSpots; ++n)
            if (!scrubWith(3, spot(n), gptest::kBottleTip, 1, true, where)) return false;
        return waitUntilReady(basinTool(4), 3, where);
    }
    /// The whole close-up up to the start of the drain.
    bool reachTheDrain(Where where = Where::current()) {
        // This returns with the water already running. The flag follows 4 s after the tap is
        // touched, so the 5 s limit below leaves a second to spare.
        if (!cleanTheWashbasin(where)) return false;
        return advanceUntil([] { return isGendiZoomViewDone; }, 5, where);
    }
    // The file names the picture, and the touchable button is its parent. The button's own parent
    // is the popup's panel, whose scale of 1 tells that it is fully open. Gives null when there is
    // no such picture.
    [[nodiscard]] eng::Node* panelButton(const char* file) const {
        eng::Sprite* s = picture(file);
        return s ? s->getParent() : nullptr;
    }
    // The mark is the length of the host's call log at an earlier moment, so only later calls are
    // looked at. Their order is kept, which lets a test compare the whole sequence.
    [[nodiscard]] std::vector<std::string> adCallsSince(size_t mark) const {
        std::vector<std::string> calls = host.calls(), out;
        for (size_t i = mark; i < calls.size(); ++i)
            if (calls[i].rfind("ad ", 0) == 0) out.push_back(calls[i]);
        return out;
    }
};

TEST_F(GendiZoomViewTest, TheCoverTapPaysACentredBurstAndCallsTheFirstBrush) {
    openCloseUp();
    EXPECT_EQ(host.countRequests(AdCall::Show_InterstitialAD), 0u);
    EXPECT_TRUE(isLevelClean);
    harness->advance(1.6);
    EXPECT_GT(hand_Gendi->hand()->getOpacity(), 0) << "blinking on the cover";
    ASSERT_TRUE(tapTheCover());
    // The coins are booked with the tap itself, while the burst is counted half a second later.
    EXPECT_EQ(Total_Coin, 3);
    harness->advance(0.5);
    EXPECT_EQ(bursts(), 1u);
    // The brush waits 1 s and slides for 0.5 s. With 0.5 s already gone, 1.1 s is just enough to
    // see it arrive.
    ASSERT_TRUE(waitUntilReady(basinTool(2), 1.1));
    EXPECT_EQ(basinTool(2)->getPosition(), Vec2(902, 170));
    EXPECT_GT(basinTool(1)->getPositionX(), 1024);
    harness->tap(497, 394);  // where the cover was
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(GendiZoomViewTest, AnOuterPatchGoesOnItsSeventyNinthStrokeWithPraiseAndABurst) {
    openCloseUp();
    ASSERT_TRUE(tapTheCover());
    // Taken after the cover tap, so that praise given for the cover is not counted for the patch.
    const size_t praise = praiseCount();
    // The last argument keeps the finger down, so that the deciding stroke can be made on its own
    // below.
    ASSERT_TRUE(scrubWith(2, outerDirt(1), gptest::kOuterBrushTip, 78, false));
    EXPECT_EQ(outerDirt(1)->getOpacity(), 21);
    EXPECT_EQ(Total_Coin, 3);
    // The finger goes to the patch less the tip's offset, which puts the brush's tip, not the
    // finger, on the patch. This stroke takes 21 to 0 rather than to 18.
    moreMoves(aimAt(outerDirt(1)) - gptest::kOuterBrushTip, 1);
    EXPECT_EQ(outerDirt(1)->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(praiseCount(), praise + 1);
    // This one is still the cover's burst; the patch has paid its coins but its own burst is
    // delayed.
    EXPECT_EQ(bursts(), 1u);
    harness->advance(0.2);
    EXPECT_EQ(bursts(), 2u) << "the patch's burst 0.2 s later";
    harness->touchUp(0, {0, 0});
}

TEST_F(GendiZoomViewTest, EachSpotFadesThreeAheadOfItsInnerPatchAndTheLastFiveHaveNone) {
    openCloseUp();
    ASSERT_TRUE(reachTheInnerScrub());
    // Ten strokes of 3 leave the patch at 255 - 30 = 225 and its spot 3 lower, at 222.
    ASSERT_TRUE(scrubWith(4, innerDirt(1), gptest::kInnerBrushTip, 10, false));
    EXPECT_EQ(innerDirt(1)->getOpacity(), 225);
    EXPECT_EQ(spot(1)->getOpacity(), 222);
    // With these 68 the patch has had 78 strokes: 255 - 234 = 21, and 18 for the spot. The next
    // stroke must clear both together, though they stand at different values.
    moreMoves(aimAt(innerDirt(1)) - gptest::kInnerBrushTip, 68);
    EXPECT_EQ(innerDirt(1)->getOpacity(), 21);
    EXPECT_EQ(spot(1)->getOpacity(), 18);
    moreMoves(aimAt(innerDirt(1)) - gptest::kInnerBrushTip, 1);
    EXPECT_EQ(innerDirt(1)->getOpacity(), 0);
    EXPECT_EQ(spot(1)->getOpacity(), 0);
    harness->touchUp(0, {0, 0});

    // Patch 5 is the first without a spot, as there are only four. Its full scrub must leave spots
    // 2 to 4 untouched; spot 1 is left out because it went with patch 1.
    ASSERT_TRUE(scrubWith(4, innerDirt(5), gptest::kInnerBrushTip, 79));
    EXPECT_EQ(innerDirt(5)->getOpacity(), 0);
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(spot(n)->getOpacity(), 255) << "spot " << n;
}

TEST_F(GendiZoomViewTest, ABrushLetGoRestsAtItsPlaceAndCarriesOnWhereItLeftOff) {
    openCloseUp();
    ASSERT_TRUE(tapTheCover());
    // Forty strokes leave the patch at 255 - 120 = 135. The 39 after the lift clear it only if
    // that value was kept, since 40 + 39 = 79.
    ASSERT_TRUE(scrubWith(2, outerDirt(1), gptest::kOuterBrushTip, 40));
    EXPECT_EQ(basinTool(2)->getPosition(), Vec2(902, 170));
    ASSERT_TRUE(scrubWith(2, outerDirt(1), gptest::kOuterBrushTip, 39));
    EXPECT_EQ(outerDirt(1)->getOpacity(), 0);
}

TEST_F(GendiZoomViewTest, TheBrushClipStartsAtMostOnceInItsWindowAndOnlyItsTimerReArmsIt) {
    openCloseUp();
    ASSERT_TRUE(tapTheCover());
    ASSERT_TRUE(scrubWith(2, outerDirt(1), gptest::kOuterBrushTip, 10));
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 1u);
    EXPECT_FALSE(harness->isEffectPlaying("Toilet Cleaning Brush.mp3")) << "stopped at the lift";
    // This scrub falls inside the window opened by the first one. The toilet close-up differs
    // here: there the lift opens the window again.
    ASSERT_TRUE(scrubWith(2, outerDirt(2), gptest::kOuterBrushTip, 10));
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 1u) << "the lift does not re-arm it";
    // Long enough for the window's timer to run out, after which a single stroke starts the clip
    // again.
    harness->advance(4.2);
    ASSERT_TRUE(scrubWith(2, outerDirt(2), gptest::kOuterBrushTip, 1));
    EXPECT_EQ(timesPlayed("Toilet Cleaning Brush.mp3"), 2u);
}

TEST_F(GendiZoomViewTest, TheTapWaitsForTheWorkThenFillsDrainsAndIgnoresEveryTouch) {
    openCloseUp();
    harness->advance(0.5);
    // Nothing has been cleaned yet, so this touch must not start the water.
    harness->tap(harness->centreOf(tap()));
    EXPECT_FALSE(picture("UP_Gv_WaterDrop.png")->isVisible());

    ASSERT_TRUE(cleanTheWashbasin());
    const double tapped = harness->now() - 1.0 / 60;  // the water ran as the finger came down
    EXPECT_TRUE(picture("UP_Gv_WaterDrop.png")->isVisible());
    EXPECT_EQ(Total_Coin, 3 * 25);
    // The count is taken with the water running. Neither the tap nor the place where the tools
    // rest may add to it from here on.
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(tap()));
    harness->tap(902, 170);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);

    ASSERT_TRUE(advanceUntil([] { return isGendiZoomViewDone; }, 5));
    // The flag comes 4 s after the touch and the pop 2 s after the flag. The tolerance is one
    // frame, because the wait ends on a frame boundary.
    EXPECT_NEAR(harness->now() - tapped, 4.0, kFrame);
    EXPECT_TRUE(setting_Gendi->isFanOpen()) << "the end-of-level menu with the flag";
    EXPECT_FALSE(picture("UP_Gv_WaterDrop.png")->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 3));
    EXPECT_NEAR(harness->now() - tapped, 6.0, kFrame);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(setting_Gendi, nullptr) << "the close-up's globals go with it";
    EXPECT_EQ(hand_Gendi, nullptr);
    // The 75 coins from before the water and 3 for the drain.
    EXPECT_EQ(Total_Coin, 78) << "the drain's burst is booked as it is called";
}

TEST_F(GendiZoomViewTest, TheWholeWashbasinPaysTwentySixBursts) {
    openCloseUp();
    ASSERT_TRUE(reachTheDrain());
    // Bursts trail behind their coins, so the last ones need time before they are counted: 26
    // bursts at 3 coins make 78.
    harness->advance(1.6);
    EXPECT_EQ(bursts(), 26u);
    EXPECT_EQ(Total_Coin, 78);
    // The stored total must agree with the global one, or coins would be lost on the next start.
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 78);
}

// --- the slides ------------------------------------------------------------------------------

TEST_F(GendiZoomViewTest, TheBrushTakenWhileItSlidesInStaysInTheFinger) {
    openCloseUp();
    ASSERT_TRUE(tapTheCover());
    harness->advance(1.25);  // a 1 s wait, then halfway through its 0.5 s slide
    Harness::TouchResult r = harness->reach(basinTool(2));
    ASSERT_TRUE(r) << r.problem;
    harness->touchDown(0, r.point);
    // Thirty frames are 0.5 s, twice what was left of the slide. A slide still running would pull
    // the brush out of the finger to its resting place within that time.
    for (int i = 0; i < 30; ++i) {
        harness->step();
        const Vec2 off = basinTool(2)->getPosition() - r.point;
        ASSERT_LE(std::abs(off.x), 10) << "frame " << i;
        ASSERT_LE(std::abs(off.y), 10) << "frame " << i;
    }
    harness->touchUp(0, r.point);
    EXPECT_EQ(basinTool(2)->getPosition(), Vec2(902, 170));
}

TEST_F(GendiZoomViewTest, ABrushSlidingAwayAfterItsStepCannotBeTaken) {
    openCloseUp();
    ASSERT_TRUE(tapTheCover());
    for (int n = 1; n <= GendiZoomView::kOuterDirt; ++n) {
        // Strokes aimed at a neighbour may have cleared this patch already.
        if (outerDirt(n)->getOpacity() > 0) {
            ASSERT_TRUE(scrubWith(2, outerDirt(n), gptest::kOuterBrushTip, 79));
        }
    }
    harness->advance(0.2);
    // The brush must still be within reach, otherwise the tap below would prove nothing by hitting
    // empty space.
    Harness::TouchResult r = harness->reach(basinTool(2));
    ASSERT_TRUE(r) << "still on screen: " << r.problem;
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(r.point);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    // By now the brush has gone and tool 3 stands at the same resting place. A brush that had been
    // taken and let go would have returned there.
    harness->advance(1.4);
    EXPECT_GT(basinTool(2)->getPositionX(), 1024) << "gone, not back at its resting place";
    EXPECT_EQ(basinTool(3)->getPosition(), Vec2(902, 170));
}

// --- leaving through the exit popup ----------------------------------------------------------

struct YesCase {
    const char* what;
    double yesAfter;  // seconds after the drain starts; the back key came at 0.3 s
};

TEST_F(GendiZoomViewTest, YesAfterTheDrainStartsLeadsToTheHouseMenuAloneWithTheDrainsCoins) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    // The close-up's own pop comes 2 s after the drain starts, so the second case leaves only 0.15
    // s between the answer and that pop.
    const YesCase cases[] = {
        {"yes at 1 s", 1},
        {"yes at 1.85 s: the menu fades in while the close-up's own pop comes due", 1.85},
    };
    for (const YesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share the globals. Without the reset the second would start with 78 coins and
        // with the done flag set, so reachTheDrain would not wait for its drain.
        resetGameStateForTests();
        isLevelClean = true;
        WhichSubLevelCall = kAreaFirstHouse;
        openCloseUp();
        ASSERT_TRUE(reachTheDrain());
        const double drain = harness->now();
        harness->advance(0.3);  // the gear's pulse is over
        harness->back();
        // Only the rest of the time is waited out, since the clock has already moved on by 0.3 s
        // or so.
        harness->advance(c.yesAfter - (harness->now() - drain));
        ASSERT_TRUE(isExitPopupVisible);
        ASSERT_EQ(panelButton("UP_ExitYes.png")->getParent()->getScale(), 1) << "open";
        ASSERT_TRUE(tapNode(panelButton("UP_ExitYes.png")));
        // This runs past the 2 s at which the close-up's pop was due. Had it still fired, it would
        // have taken the house menu off the stack.
        harness->advance(2);
        EXPECT_FALSE(harness->director()->isEnded());
        EXPECT_EQ(harness->sceneChanges().back().name, "Level_Screen");
        EXPECT_EQ(sceneDisplayName(harness->runningScene()), "Level_Screen");
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        EXPECT_EQ(Total_Coin, 78);
        EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 78);
    }
}

TEST_F(GendiZoomViewTest, APopupOpenedJustBeforeThePopGoesWithTheCloseUp) {
    // The real room lies underneath instead of a bare base, because its back key is tried after
    // the pop.
    harness->run(Bath_Clean::createScene());
    harness->advance(2.5);  // the room's back key is on
    harness->director()->pushScene(GendiZoomView::createScene());
    harness->step();
    ASSERT_TRUE(reachTheDrain());
    const double drain = harness->now();
    harness->advance(1);
    ASSERT_TRUE(tapNode(panelButton("Btn_Menu.png")));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
    // Marked with the popup already open, so the ad calls made by opening it are left out and only
    // those of the pop remain.
    const size_t mark = host.calls().size();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 2));
    EXPECT_NEAR(harness->now() - drain, 2, kFrame);
    EXPECT_EQ(harness->sceneChanges().back().name, "Bath_Clean");
    // The flag is global and outlives the scene, so the popup has to clear it when it goes with
    // the close-up.
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_EQ(adCallsSince(mark), (std::vector<std::string>{host::requestLine(AdCall::Show_Banner_Bottom),
                                                            host::requestLine(AdCall::Hide_BoxAD)}));

    // The room's first back key opens the room's own popup.
    harness->step();
    harness->back();
    harness->advance(0.45);
    EXPECT_TRUE(isExitPopupVisible);
    EXPECT_FLOAT_EQ(panelButton("UP_ExitYes.png")->getParent()->getScale(), 1);
}

}  // namespace
