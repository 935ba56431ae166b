// The gym's push-up area as a child plays it: fourteen pieces, four tools with their own steps
// (98 moves a dirt with a step of 2, 65 with 3) under one moving hand hint, the machine above which
// the hand blinks, and its popup: four parts onto their outlines in any order, then the spark
// tool, which grows in only then, held over each weld point for its 30th move.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/gym/GymCleanPlay.h"
#include "services/setting_panel.h"

namespace {

using gptest::GymToolUnderTest;

// Opens the area and does nothing more, so each test or derived fixture plays on from untouched
// pieces to the stage it needs.
class GymPushupTest : public gptest::GymPushupPlay {
protected:
    void SetUp() override { openPushup(); }
};

// The parameter is an index rather than a tool because kPushupTools and kPushupStrokes are read
// side by side: entry n of one belongs to entry n of the other.
class PushupToolTest : public GymPushupTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        GymPushupTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no tool is tried while pieces
        // still lie about.
        ASSERT_TRUE(binThePushup());
    }
};

TEST_P(PushupToolTest, ADirtCountsOnItsStepsLastMoveAndTheHintMovesOn) {
    const GymToolUnderTest& t = gptest::kPushupTools[GetParam()];
    const int strokes = gptest::kPushupStrokes[GetParam()];
    // A dirt clears once its opacity is 60 or less. With a step of 2, 97 moves leave 255 - 194 =
    // 61 and the 98th would give 59; with 3, 64 moves leave 63 and the 65th gives exactly 60.
    const int step = strokes == 98 ? 2 : 3;
    eng::Sprite* dirt = picture(t.dirt, 1);
    // The false keeps the finger down, so the single move below continues the same hold and the
    // lift comes only at the end of the test.
    ASSERT_TRUE(gymStrokes(t, dirt, strokes - 1, false));
    EXPECT_EQ(dirt->getOpacity(), 255 - (strokes - 1) * step);
    EXPECT_GT(dirt->getOpacity(), 60);
    const int coins = Total_Coin;
    moreMoves(gymFinger(t, dirt), 1);
    EXPECT_EQ(dirt->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->advance(0.6);
    // Read after the first dirt has cleared and the hint has had 0.6 s to travel, with the finger
    // still down: the hint does not wait for the lift.
    const Vec2 next = picture(t.dirt, 2)->getPosition();
    EXPECT_NEAR(hand_PushRunup[1]->hand()->getPositionY(), next.y, 1) << "the hand on the next dirt";
    harness->touchUp(0, gymFinger(t, dirt));
    harness->step();
}

INSTANTIATE_TEST_SUITE_P(Tools, PushupToolTest, ::testing::Values(0u, 1u, 2u, 3u),
                         [](const auto& info) { return std::string(gptest::kPushupTools[info.param].name); });

TEST_F(GymPushupTest, TheMachineWaitsForTheFourthToolThenTheHandBlinksAboveIt) {
    ASSERT_TRUE(binThePushup());
    harness->tap(harness->centreOf(pushupMachine()));
    harness->step();
    // The panel's entry sound stands for the popup opening; a count of zero shows that the early
    // tap was refused.
    EXPECT_EQ(timesPlayed("Panel Entry.mp3"), 0u);
    ASSERT_TRUE(cleanThePushup());
    EXPECT_EQ(pushupMachine()->getTag(), 20);
    harness->advance(1);
    EXPECT_GT(gymButton(4)->getPositionX(), 1400) << "the buttons stay out";
    // The expected gap is 100 design units, so it is multiplied by the vertical view scale before
    // it is compared with a real position.
    const Vec2 hand = hand_PushRunup[1]->hand()->getPosition();
    EXPECT_NEAR(hand.y, pushupMachine()->getPositionY() + 100 * ViewScales::current().sy, 1) << "above it";
}

class MachinePopupTest : public GymPushupTest {
protected:
    // The order matters: the machine answers only after the tools, and the tools come after the
    // pieces. The last 0.6 s let the popup open before a test reaches into it.
    void SetUp() override {
        GymPushupTest::SetUp();
        ASSERT_TRUE(binThePushup());
        ASSERT_TRUE(cleanThePushup());
        ASSERT_TRUE(tapNode(pushupMachine()));
        harness->advance(0.6);
    }
};

TEST_F(MachinePopupTest, PartsGoOnInAnyOrderAndTheSparkToolComesOnlyAfterTheFourth) {
    EXPECT_FALSE(harness->reach(partItem(5))) << "at scale 0 before the parts";
    // Let go away from its outline, a part goes back to the panel.
    ASSERT_TRUE(dragNode(partItem(3), Vec2(500, 500), 10));
    EXPECT_TRUE(partItem(3)->isVisible());
    EXPECT_FALSE(picture("UP_GymP_SdwObj3.png")->isVisible()) << "its outline hides again";
    // Part 1 is left for last, so what brings in the spark tool has to be the number of parts
    // fitted and not the fitting of part 4.
    for (int n : {4, 2, 3}) ASSERT_TRUE(fitPart(n));
    EXPECT_EQ(Total_Coin % 3, 0);
    EXPECT_FALSE(harness->reach(partItem(5)));
    ASSERT_TRUE(fitPart(1));
    harness->advance(0.6);
    EXPECT_TRUE(harness->reach(partItem(5))) << "grown in";
}

TEST_F(MachinePopupTest, AWeldTakesThirtyMovesAcrossHoldsAndTheSparksLoopWhileTheToolIsHeld) {
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(fitPart(n));
    harness->advance(0.6);
    const int coins = Total_Coin;
    // Weld 1 gets 20 moves, then 5 far from it at (100, 100), then 9: only the moves over the
    // point add up, giving 29. The next one completes it.
    ASSERT_TRUE(weld(1, 20));
    EXPECT_FALSE(lastPlaying("fireworks.mp3")) << "stopped at the lift";
    ASSERT_TRUE(rubWith(partItem(5), {100, 100}, 5, false));
    EXPECT_TRUE(lastPlaying("fireworks.mp3")) << "looping from the pick, over a weld or not";
    harness->touchUp(0, {100, 100});
    harness->step();
    ASSERT_TRUE(weld(1, 9));
    EXPECT_EQ(Total_Coin, coins) << "29 moves do not weld";
    ASSERT_TRUE(weld(1, 1));
    EXPECT_EQ(Total_Coin, coins + 3) << "the 30th does";
    ASSERT_TRUE(weld(1, 10));
    EXPECT_EQ(Total_Coin, coins + 3) << "a welded point counts no more";
    for (int n = 2; n <= 4; ++n) ASSERT_TRUE(weld(n));
    // The clock is read once weld() has returned, not on the 30th move itself, hence the wider
    // tolerance of 0.05 s below.
    const double last = harness->now();
    ASSERT_TRUE(advanceUntil([] { return setting_GymPushup->isFanOpen(); }, 3));
    EXPECT_NEAR(harness->now() - last, 2.5, 0.05) << "the end-of-level menu 2.5 s after the last weld";
    EXPECT_NE(picture("UP_GymP_DoneMAchine.png"), nullptr);
    // That is 14 + 12 + 4 + 4 + 1 = 35 payments of 3 coins, 105 in all. The extra moves on the
    // finished weld would show up here too if they paid.
    EXPECT_EQ(Total_Coin, 3 * 35) << "14 pieces, 12 dirts, 4 parts, 4 welds and the close";
}

}  // namespace
