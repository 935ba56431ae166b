// The boxing race as a child plays it: nothing answers before the computer's first punch at 8 s,
// the glove counts one punch per 0.6 s, the 29th counted punch of a side wins, and 2 s later the
// end-of-level menu opens once, with stars on a win only. No coin moves.
#include <gtest/gtest.h>

#include "eng/base/Random.h"
#include "game/scenes/gym/GymDancePlay.h"

namespace {

using eng::Vec2;

// Drives a race on the harness clock and reads the outcome from what shows: marker heights,
// scales, running actions and the number of sounds played. Moments are written as absolute times,
// so a test subtracts harness->now() to get how far to advance. Both sides punch with the same
// sound, so tests tell them apart by the markers, by counts taken at chosen moments, or by leaving
// the child's glove untouched.
class BoxingViewTest : public gptest::GymDanceTest {
protected:
    // gtest builds a new fixture for each test, so each race starts from the beginning. The base
    // constructor has already set its globals by the time the scene opens here.
    BoxingViewTest() { openBoxing(); }
};

TEST_F(BoxingViewTest, NothingAnswersBeforeTheComputersFirstPunch) {
    const float start = childMarker()->getPositionY();
    EXPECT_FLOAT_EQ(start, BoxingView::kMarkerStart);
    harness->advance(2);
    ASSERT_TRUE(tapNode(instructionButton()));  // the card is idle until 4.5 s
    ASSERT_TRUE(tapNode(glove()));
    harness->advance(4.4 - harness->now());
    EXPECT_FLOAT_EQ(instructionCard()->getScaleX(), 0) << "the button did not open it";
    harness->advance(7.9 - harness->now());
    ASSERT_TRUE(tapNode(glove()));
    harness->step();
    EXPECT_EQ(timesPlayed("boxingpunch.mp3"), 0u);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);
    EXPECT_FLOAT_EQ(childMarker()->getPositionY(), start);
    // From 7.9 s the wait may last until about 8.1 s, and it stops on the step where the sound is
    // first counted, so now() is the punch's own time.
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed("boxingpunch.mp3") == 1; }, 0.2));
    EXPECT_NEAR(harness->now(), 8.0, 1.0 / 60 + 1e-6) << "the computer's first punch";
}

TEST_F(BoxingViewTest, TheCountdownShowsThreeTwoOneZeroAndTheCardOpensByItself) {
    // The sprite is looked up once, while it still wears the 3. Its picture changes later, so a
    // new search by this name would miss it.
    const eng::Sprite* number = picture("Up_Crv_Number3.png");
    ASSERT_NE(number, nullptr);
    const struct {
        double at;
        const char* shows;
    } steps[] = {{1.5, "Up_Crv_Number3.png"},
                 {3.0, "Up_Crv_Number2.png"},
                 {4.5, "Up_Crv_Number1.png"},
                 {6.0, "Up_Crv_Number0.png"}};
    for (const auto& step : steps) {
        // Each look comes 0.25 s after the change, for example at 1.75 s for the 3, when the
        // number has begun to grow.
        harness->advance(step.at + 0.25 - harness->now());
        EXPECT_EQ(number->getFileName(), step.shows) << step.at;
        EXPECT_GT(number->getScaleX(), 0) << step.at;
    }
    EXPECT_FLOAT_EQ(instructionCard()->getScaleX(), 1) << "open since 5.0 s";
    harness->advance(9.6 - harness->now());
    EXPECT_FLOAT_EQ(instructionCard()->getScaleX(), 0);
}

TEST_F(BoxingViewTest, TheInstructionButtonReopensTheCardOnlyWhenItIsIdle) {
    harness->advance(8.1);
    ASSERT_TRUE(tapNode(instructionButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u) << "the card still shows until 9.5 s";
    harness->advance(9.6 - harness->now());
    ASSERT_TRUE(tapNode(instructionButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    harness->advance(0.6);
    EXPECT_FLOAT_EQ(instructionCard()->getScaleX(), 1);
    ASSERT_TRUE(tapNode(instructionButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u) << "it shows for 5 s";
}

TEST_F(BoxingViewTest, AGloveStillPunchingIgnoresTheTap) {
    harness->advance(8.05);
    ASSERT_TRUE(tapNode(glove()));
    const size_t punches = timesPlayed("boxingpunch.mp3");
    harness->advance(0.3);
    // The computer may punch during the 0.3 s wait. Adding its punches to the expected count keeps
    // the check below about the second tap alone.
    const size_t computer = timesPlayed("boxingpunch.mp3") - punches;
    ASSERT_TRUE(tapNode(glove()));
    harness->step();
    EXPECT_EQ(timesPlayed("boxingpunch.mp3"), punches + computer) << "no sound of its own";
    // Time enough for the marker to finish rising; a second accepted tap would show as two rise
    // steps.
    harness->advance(1);
    EXPECT_FLOAT_EQ(childMarker()->getPositionY(), BoxingView::kMarkerStart + BoxingView::kRiseStep)
        << "one rise";
}

TEST_F(BoxingViewTest, TheChildsTwentyNinthPunchWinsAndTheMenuOpensOnce2sLaterWithStars) {
    ASSERT_TRUE(winTheRace());
    // Read straight after the winning tap, because the 2 s to the menu are measured from here.
    const double won = harness->now();
    EXPECT_FLOAT_EQ(childMarker()->getPositionY(), BoxingView::kFinish);
    EXPECT_LT(computerMarker()->getPositionY(), BoxingView::kFinish);
    EXPECT_GT(glove()->getNumberOfRunningActions(), 0u) << "the winning punch still jabs";
    const size_t punches = timesPlayed("boxingpunch.mp3");
    harness->advance(1.9);
    EXPECT_FALSE(endMenuOpened());
    ASSERT_TRUE(advanceUntil([&] { return endMenuOpened(); }, 0.2));
    EXPECT_NEAR(harness->now() - won, 2, 1.0 / 60 + 1e-6);
    harness->advance(1.1);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "stars 1 s after the menu";
    // Longer than the 3 s that can separate two computer punches, so a computer still playing
    // would be heard.
    harness->advance(5);
    EXPECT_EQ(timesPlayed("boxingpunch.mp3"), punches) << "no computer punch after the win";
    ASSERT_TRUE(tapNode(glove()));
    EXPECT_EQ(timesPlayed("boxingpunch.mp3"), punches) << "taps are dead";
    EXPECT_FLOAT_EQ(lossBanner()->getScaleX(), 0);
    EXPECT_EQ(Total_Coin, 0);
}

TEST_F(BoxingViewTest, TheComputersTwentyNinthPunchWinsWithoutStarsAndTapsGoDead) {
    // The child never punches here. The slowest race is 8 s plus 28 gaps of 3 s, 92 s in all, so
    // 120 s is enough.
    ASSERT_TRUE(advanceUntil([&] { return lossBanner()->getNumberOfRunningActions() > 0; }, 120));
    const double lost = harness->now();
    EXPECT_EQ(timesPlayed("boxingpunch.mp3"), static_cast<size_t>(gptest::kBoxingPunchesToWin));
    EXPECT_FLOAT_EQ(computerMarker()->getPositionY(), BoxingView::kFinish);
    ASSERT_TRUE(tapNode(glove()));
    ASSERT_TRUE(advanceUntil([&] { return endMenuOpened(); }, 2.2));
    EXPECT_NEAR(harness->now() - lost, 2, 1.0 / 60 + 1e-6);
    harness->advance(5);
    EXPECT_EQ(timesPlayed("boxingpunch.mp3"), static_cast<size_t>(gptest::kBoxingPunchesToWin));
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    EXPECT_FLOAT_EQ(childMarker()->getPositionY(), BoxingView::kMarkerStart);
    EXPECT_FLOAT_EQ(winBanner()->getScaleX(), 0);
    EXPECT_EQ(Total_Coin, 0);
}

TEST_F(BoxingViewTest, TheComputersPunchesComeHalfASecondToThreeSecondsApart) {
    std::vector<double> at;
    size_t heard = 0;
    // Twelve punches need at most 8 + 11 x 3 = 41 s. The 60 s limit ends the loop if the punches
    // stop, and the size check then fails.
    while (at.size() < 12 && harness->now() < 60) {
        harness->step();
        if (timesPlayed("boxingpunch.mp3") > heard) {
            heard = timesPlayed("boxingpunch.mp3");
            at.push_back(harness->now());
        }
    }
    ASSERT_EQ(at.size(), 12u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 0.5 - 1e-6) << i;
        // Punches are noticed once per step, so a gap just under 3 s can measure up to one frame
        // longer.
        EXPECT_LT(at[i] - at[i - 1], 3.0 + 1.0 / 60) << i;
    }
}

TEST_F(BoxingViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(BoxingView::createScene());
}

TEST_F(BoxingViewTest, AnExitPopupOpenedNearTheEndStillAnswersOnceTheMenuIsOpen) {
    // Set before leaving through the popup, since the test ends by expecting the gym's level
    // screen.
    WhichSubLevelCall = kAreaGym;
    // With no taps from the child the computer is sure to win; at height 500 its marker is close
    // enough to the finish for the menu to follow within the 10 s allowed below.
    ASSERT_TRUE(advanceUntil([&] { return computerMarker()->getPositionY() >= 500; }, 120));
    ASSERT_TRUE(tapNode(picture("Btn_setting.png")->getParent()));
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 0.5));
    ASSERT_TRUE(advanceUntil([&] { return endMenuOpened(); }, 10)) << "the race goes on behind the popup";
    harness->advance(2);
    EXPECT_TRUE(isExitPopupVisible) << "the end-of-level menu leaves it open";
    ASSERT_TRUE(tapNode(picture("UP_ExitNo.png")->getParent()));
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
    harness->advance(3);  // past the panel's lock
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    harness->advance(0.5);
    EXPECT_TRUE(isExitPopupVisible);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    harness->advance(1);
    EXPECT_EQ(shownScene(), "GymLevelScreen");
}

}  // namespace
