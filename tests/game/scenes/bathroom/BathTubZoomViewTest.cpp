// The bathtub close-up played as a child would: the bottle poured over the tub, then sixteen
// patches scrubbed away; and the way out through its exit popup.
#include "scenes/bathroom/BathTubZoomView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bathroom/BathroomPlay.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Plays the bathtub close-up with simulated touches on a stepped clock, then checks positions,
// opacities, coins and sound counts. Each test opens the close-up over a base scene, and the
// helpers carry the bottle and rub with the brush. The order is fixed: the brush comes in only
// after the pour, so scrubbing has to follow a successful carry. Most timings are measured from
// the move that made the bottle pour, and the game state is global, so a test that opens the
// close-up twice resets it between runs.
constexpr Vec2 kHome{870, 162};
constexpr Vec2 kTarget{513, 536};
// Waits started inside an action's callback may end a frame early.
constexpr double kFrame = 1.0 / 60 + 1e-6;

class BathTubZoomViewTest : public gptest::BathroomTest {
protected:
    void openCloseUp() { pushOverABase(BathTubZoomView::createScene()); }
    /// Carries the bottle towards the spot over the tub a step a frame; the time of the move that
    /// made it pour, or a negative time when none did.
    double carryTheBottleToTheTub() {
        if (!waitUntilReady(bottle())) return -1;
        const Vec2 from = harness->centreOf(bottle());
        harness->touchDown(0, from);
        double poured = -1;
        for (int i = 1; i <= 20 && poured < 0; ++i) {
            const double at = harness->now();
            harness->touchMove(0, from + (kTarget - from) * (static_cast<float>(i) / 20));
            if (bottle()->getTag() == 10) poured = at;
            harness->step();
        }
        harness->touchUp(0, kTarget);
        return poured;
    }
    // The brush rubs 60 above the finger, so the finger goes that far below the patch.
    [[nodiscard]] Vec2 fingerFor(int n) const { return aimAt(patch(n)) - gptest::kTubBrushTip; }
    // The 9 s wait covers the 7.5 s between the pour and the brush reaching home. With lift false
    // the finger stays down, and the same drag can go on with moreMoves.
    bool scrub(int n, int strokes, bool lift = true, Where where = Where::current()) {
        if (!waitUntilReady(brush(), 9, where)) return false;
        return rubWith(brush(), fingerFor(n), strokes, lift, where);
    }
};

TEST_F(BathTubZoomViewTest, TheBottleComesInAndLetGoShortOfTheTubGoesHomeAtOnce) {
    openCloseUp();
    EXPECT_TRUE(isLevelClean);
    harness->advance(1.5);
    EXPECT_GT(bottle()->getPositionX(), 1024);
    // The slide starts at 1.5 s and takes 0.5 s, so 0.6 s leaves a small margin.
    ASSERT_TRUE(waitUntilReady(bottle(), 0.6));
    EXPECT_EQ(bottle()->getPosition(), kHome);
    ASSERT_TRUE(dragNode(bottle(), Vec2{300, 300}));
    EXPECT_EQ(bottle()->getPosition(), kHome);
    EXPECT_NE(bottle()->getTag(), 10);
    EXPECT_GE(carryTheBottleToTheTub(), 0) << "taken again, and poured";
}

TEST_F(BathTubZoomViewTest, ThePourFillsTheTubInSixAndAHalfSecondsAndTheBrushIsHomeAtSevenAndAHalf) {
    openCloseUp();
    const double poured = carryTheBottleToTheTub();
    ASSERT_GE(poured, 0);
    EXPECT_EQ(liquid()->getPercentage(), 0);
    ASSERT_TRUE(advanceUntil([&] { return liquid()->getPercentage() >= 100; }, 7));
    EXPECT_NEAR(harness->now() - poured, 6.5, kFrame);
    EXPECT_EQ(Total_Coin, 3) << "the pour's burst is booked as it is called";
    // The brush sets off as the tub is full, at 6.5 s, and slides for 1 s.
    ASSERT_TRUE(advanceUntil([&] { return brush()->getPosition() == kHome; }, 1.5));
    EXPECT_NEAR(harness->now() - poured, 7.5, kFrame);
    EXPECT_GT(bottle()->getPositionX(), 1024) << "the bottle has gone";
    EXPECT_EQ(bursts(), 1u);
    harness->tap(harness->centreOf(bottle()));
    EXPECT_NE(bottle()->getPositionX(), kHome.x) << "a poured bottle is not taken again";
}

TEST_F(BathTubZoomViewTest, APatchGoesOnItsFortyFifthStrokeAndFadesTheLiquidAStepAStroke) {
    openCloseUp();
    ASSERT_GE(carryTheBottleToTheTub(), 0);
    ASSERT_TRUE(scrub(1, 44, false));
    // Each stroke takes 5 from the patch: 255 - 44 * 5 = 35. The next would leave 30, but the 45th
    // stroke clears the patch outright.
    EXPECT_EQ(patch(1)->getOpacity(), 35);
    EXPECT_EQ(liquid()->getOpacity(), 255 - 44);
    EXPECT_EQ(Total_Coin, 3);
    moreMoves(fingerFor(1), 1);
    EXPECT_EQ(patch(1)->getOpacity(), 0);
    EXPECT_EQ(liquid()->getOpacity(), 255 - 45);
    // The coins are booked on the clearing stroke, while the burst's sound is still to come.
    EXPECT_EQ(Total_Coin, 6);
    moreMoves(fingerFor(1), 20);  // over the cleared patch: nothing counts, nothing fades
    EXPECT_EQ(liquid()->getOpacity(), 255 - 45);
    EXPECT_EQ(Total_Coin, 6);
    harness->touchUp(0, fingerFor(1));
    EXPECT_EQ(brush()->getPosition(), kHome);
    EXPECT_EQ(bursts(), 1u);
    harness->advance(0.5);
    EXPECT_EQ(bursts(), 2u) << "the patch's burst 0.5 s later";
}

TEST_F(BathTubZoomViewTest, TheSixteenthPatchSetsTheFlagAndTheCloseUpPopsTwoSecondsLater) {
    openCloseUp();
    ASSERT_TRUE(cleanTheBathtub());
    EXPECT_TRUE(isBathTubZoomViewDone);
    // The liquid loses one a stroke from 255 and must stay at 0 through the rest of up to 16 * 45
    // = 720 strokes.
    EXPECT_EQ(liquid()->getOpacity(), 0);
    // Three coins for the pour and three for each patch: 3 + 16 * 3 = 51.
    EXPECT_EQ(Total_Coin, 51);
    const double done = harness->now() - 1.0 / 60;  // the last stroke, before its frame
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 3));
    EXPECT_NEAR(harness->now() - done, 2, 1e-6);
    EXPECT_EQ(setting_BathTub, nullptr) << "the close-up's globals go with it";
    EXPECT_EQ(hand_BathTub, nullptr);
    EXPECT_EQ(bursts(), 17u);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 51);
}

TEST_F(BathTubZoomViewTest, TheBrushLeavingForGoodCannotBeTaken) {
    openCloseUp();
    ASSERT_TRUE(cleanTheBathtub());
    // The brush is on its way out but still within reach, so a tap that does nothing shows it is
    // refused and not merely missed.
    harness->advance(0.2);
    Harness::TouchResult r = harness->reach(brush());
    ASSERT_TRUE(r) << "still on screen: " << r.problem;
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(r.point);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    harness->advance(0.9);
    EXPECT_GT(brush()->getPositionX(), 1024);
}

struct SlideCase {
    const char* what;
    bool brush;
    double into;  // seconds into its slide when the finger takes it
};

TEST_F(BathTubZoomViewTest, ABottleOrBrushTakenWhileItSlidesInStaysInTheFinger) {
    const SlideCase cases[] = {
        {"the bottle, 0.4 s into its 0.5 s slide", false, 0.4},
        {"the brush, 0.7 s into its 1 s slide", true, 0.7},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameStateForTests();
        // The reset also undoes what the fixture's constructor set, so the speech intro has to be
        // switched off again.
        isLevelClean = true;
        openCloseUp();
        if (c.brush) {
            const double poured = carryTheBottleToTheTub();
            ASSERT_GE(poured, 0);
            // The carry has already used some time since the pour, so that is taken off: one frame
            // after it, the wait for 0.7 s into the slide is 7.2 - 0.017 = 7.183 s.
            harness->advance(6.5 + c.into - (harness->now() - poured));
        } else {
            harness->advance(1.5 + c.into);
        }
        eng::Sprite* tool = c.brush ? brush() : bottle();
        Harness::TouchResult r = harness->reach(tool);
        ASSERT_TRUE(r) << r.problem;
        ASSERT_GT(tool->getNumberOfRunningActions(), 0u) << "still sliding";
        harness->touchDown(0, r.point);
        // Longer than what is left of either slide (0.1 s and 0.3 s), so a slide still running
        // would have pulled the tool off the finger.
        harness->advance(0.5);
        EXPECT_EQ(tool->getPosition(), r.point);
        harness->touchUp(0, r.point);
        EXPECT_EQ(tool->getPosition(), kHome);
    }
}

TEST_F(BathTubZoomViewTest, YesInTheCloseUpsPopupLeadsToTheHouseMenuAloneOnTheStack) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    WhichSubLevelCall = kAreaFirstHouse;
    harness->run(Bath_Clean::createScene());
    harness->director()->pushScene(BathTubZoomView::createScene());
    harness->step();
    // The back key does nothing during a scene's first 2 s.
    harness->advance(2);
    harness->back();
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));  // open
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    // A further second shows that no later scene change follows, and a stack of one that neither
    // the room nor the close-up is left beneath the menu.
    harness->advance(1);
    EXPECT_EQ(harness->sceneChanges().back().name, "Level_Screen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
