// The dance stage as a child plays it: the choice bar's buttons cycle their item through five
// pictures and pay on every tap (the speakers only once a stage is chosen), Done shows once when
// all three are chosen; then the dance game: only the shown target counts, nothing for 2 s after a
// right tap, and the tenth opens the end-of-level menu once while the dancing goes on.
#include <gtest/gtest.h>

#include <string>

#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/gym/GymDancePlay.h"

namespace {

using eng::Vec2;

// The stage is opened in the constructor rather than in SetUp, so it is already there when a test
// body starts. ASSERT macros cannot be used in a constructor.
class dance_decorationTest : public gptest::GymDanceTest {
protected:
    dance_decorationTest() { openStage(); }

    // Takes the first skeleton found by its class name, which is what makes the cast valid. The
    // scene must hold at least one, since front() needs a list that is not empty.
    [[nodiscard]] eng::SkeletonAnimation* dancer() const {
        return static_cast<eng::SkeletonAnimation*>(harness->findByClass("SkeletonAnimation").front());
    }
    // Track 0 has no entry while nothing is playing; the name is then empty, so a check for a
    // prefix fails instead of reading through a null pointer.
    [[nodiscard]] std::string dancing() const {
        eng::SkeletonAnimation::TrackEntry* entry = dancer()->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }
    /// A dance button that is not the target.
    [[nodiscard]] int notTheTarget() const { return shownTarget() % 4 + 1; }
};

TEST_F(dance_decorationTest, TheBarRisesAndItsButtonsGrowInTurn) {
    EXPECT_LE(choiceButton(1)->getParent()->getPositionY(), -500) << "easing in from below";
    harness->advance(1.0);
    EXPECT_EQ(choiceButton(1)->getParent()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(choiceButton(1)->getScaleX(), 0);
    // This brings the clock to 1.15 s, between the starts of the first and the second button, so
    // one has begun to grow and the other is still at 0.
    harness->advance(0.15);
    EXPECT_GT(choiceButton(1)->getScaleX(), 0) << "from 1.1 s";
    EXPECT_EQ(choiceButton(2)->getScaleX(), 0) << "from 1.2 s";
    // At 1.55 s the growth of all three is over, which is why the tests that tap them wait at
    // least that long.
    harness->advance(0.4);
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(choiceButton(k)->getScaleX(), 1) << k;
}

TEST_F(dance_decorationTest, TheSpeakersWaitForAStageAndEveryChoiceCyclesAndPays) {
    // Past the growth of the buttons, so that the refused tap is down to the missing stage and not
    // to a button still at scale 0.
    harness->advance(1.6);
    harness->tap(harness->centreOf(choiceButton(2)));
    harness->advance(0.5);
    EXPECT_FALSE(stageItem(2)->isVisible()) << "no stage chosen yet";
    EXPECT_EQ(Total_Coin, 0);
    ASSERT_TRUE(tapChoice(1));
    EXPECT_EQ(stageItem(1)->getFileName(), "dance_decoration_stage_1.png") << "the first tap shows 1";
    EXPECT_TRUE(stageItem(1)->isVisible());
    // Five more taps after the first: they run through pictures 2 to 5 and wrap to 1 on the sixth.
    for (int n = 2; n <= 6; ++n) ASSERT_TRUE(tapChoice(1));
    EXPECT_EQ(stageItem(1)->getFileName(), "dance_decoration_stage_1.png") << "the sixth shows 1 again";
    ASSERT_TRUE(tapChoice(2));
    EXPECT_EQ(stageItem(2)->getFileName(), "dance_decoration_speker_1.png");
    EXPECT_TRUE(stageItem(2)->isVisible());
    // The coins are counted after a pause of 3 s, so that late payments are in the sum. Six taps
    // on the stage and one on the speakers make 7; the refused tap paid nothing.
    harness->advance(3);
    EXPECT_EQ(Total_Coin, 7 * 3) << "every tap pays";
    EXPECT_FALSE(doneButton()->isVisible());
}

TEST_F(dance_decorationTest, DoneShowsOnceAllThreeAreChosenAndStartsTheGame) {
    ASSERT_TRUE(tapChoice(1));
    ASSERT_TRUE(tapChoice(2));
    EXPECT_FALSE(doneButton()->isVisible());
    ASSERT_TRUE(tapChoice(3));
    EXPECT_TRUE(doneButton()->isVisible());
    EXPECT_GT(doneButton()->getNumberOfRunningActions(), 0u) << "pulsing";
    // Tapping a choice again while Done is showing must leave it alone: a second pulse on top of
    // the first would make two running actions.
    ASSERT_TRUE(tapChoice(3));
    EXPECT_EQ(doneButton()->getNumberOfRunningActions(), 1u) << "its pulse not started again";
    EXPECT_FALSE(dancer()->isVisible());
    ASSERT_TRUE(tapNode(doneButton()));
    const double done = harness->now();
    EXPECT_FALSE(doneButton()->isVisible());
    EXPECT_TRUE(dancer()->isVisible());
    // shownTarget() is 0 while no indicator is in place, so this waits for the first target to be
    // drawn and to arrive.
    ASSERT_TRUE(advanceUntil([&] { return shownTarget() != 0; }, 0.6));
    EXPECT_NEAR(harness->now() - done, 0.5, 1.0 / 60 + 1e-6) << "the first target's indicator";
    harness->advance(1.5);
    EXPECT_EQ(choiceButton(1)->getParent()->getPosition(), Vec2(0, -500)) << "the bar away";
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(danceButton(k)->getScaleX(), 1) << k;
    // The bar keeps its buttons but has sunk 500 below its place, so a touch can no longer land on
    // them during the dance.
    EXPECT_FALSE(harness->reach(choiceButton(1))) << "out of the child's reach";
}

TEST_F(dance_decorationTest, OnlyTheTargetCountsAndNothingFor2sAfterARightTap) {
    ASSERT_TRUE(decorateAndStart());
    const size_t taps = timesPlayed("tap button.mp3");
    const int target = shownTarget();
    // The tap does land on the button, so the unchanged sound count and target show that the game
    // refused it.
    ASSERT_TRUE(tapNode(danceButton(notTheTarget())));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(shownTarget(), target);
    ASSERT_TRUE(tapNode(danceButton(target)));
    const double right = harness->now();
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1);
    harness->step();
    // rfind with a start of 0 can match only at the very beginning, which makes it a test for the
    // prefix.
    EXPECT_EQ(dancing().rfind("Tap_", 0), 0u) << dancing();
    // Any one of the four tunes may be played, so their counts are added up: one right tap must
    // start exactly one of them.
    const size_t tunes = timesPlayed("DancePlay1.mp3") + timesPlayed("DancePlay2.mp3") +
                         timesPlayed("DancePlay3.mp3") + timesPlayed("DancePlay4.mp3");
    EXPECT_EQ(tunes, 1u);
    // All four buttons are tried, the last target included. The pauses add up to 1.2 s, so the
    // round ends inside the 2 s in which nothing counts.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(tapNode(danceButton(k)));
        harness->advance(0.3);
    }
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1) << "no target for 2 s";
    ASSERT_TRUE(advanceUntil([&] { return shownTarget() != 0; }, 1.5));
    EXPECT_NEAR(harness->now() - right, 2.5, 1.0 / 60 + 1e-6) << "drawn at 2 s, in place 0.5 s later";
}

TEST_F(dance_decorationTest, TheTenthRightTapOpensOneMenuAndTheDancingGoesOn) {
    ASSERT_TRUE(decorateAndStart());
    // Nine right taps and a further second bring no menu, which ties the menu to the tenth tap and
    // not to the time played.
    for (int n = 1; n <= 9; ++n) ASSERT_TRUE(danceOnce());
    harness->advance(1);
    EXPECT_FALSE(endMenuOpened());
    ASSERT_TRUE(danceOnce());
    EXPECT_TRUE(endMenuOpened());
    harness->advance(0.3);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    // An eleventh right tap is still accepted after the end, so the end must be guarded on its own
    // and not by stopping the game.
    ASSERT_TRUE(danceOnce());
    harness->advance(1);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "no second end";
    EXPECT_EQ(dancing().rfind("Tap_", 0), 0u) << "it still dances";
    // Three choices at 3 coins each; the eleven right taps of the dance added nothing.
    EXPECT_EQ(Total_Coin, 9) << "only the choices pay";
}

TEST_F(dance_decorationTest, AChoiceTappedAsTheBarSinksAwayPaysButDoesNotBringDoneBack) {
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(tapChoice(k));
    ASSERT_TRUE(tapNode(doneButton()));
    // It is the second tap on this choice, so the stage moves on to picture 2. All three are still
    // chosen, the condition that first showed Done, and yet it must stay hidden.
    ASSERT_TRUE(tapNode(choiceButton(1)));  // the bar has only begun to sink
    harness->step();
    EXPECT_EQ(stageItem(1)->getFileName(), "dance_decoration_stage_2.png");
    EXPECT_FALSE(doneButton()->isVisible());
    harness->advance(3);
    // Three choices before Done and one after it make four payments, 12 coins.
    EXPECT_EQ(Total_Coin, 4 * 3);
    EXPECT_FALSE(doneButton()->isVisible()) << "shown once";
}

TEST_F(dance_decorationTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(dance_decoration::createScene());
}

}  // namespace
