// The ball repair as a child plays it, pushed over a plain scene: the needle's entry, the seam sewn
// strictly dot by dot and no faster than the needle's wobble, the bursts every fifth dot, the pump
// that can be tapped only once the seam is sewn and not while it pumps, its own end-of-level menu,
// the pop after the second pump, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/beach_games/VolleyballPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class Volleyball_PopupTest : public gptest::VolleyballTest {
protected:
    [[nodiscard]] bool handHints() const { return Vollyball_Hint->hand()->getNumberOfRunningActions() > 0; }
    [[nodiscard]] bool popped() const { return harness->runningScene()->getName() != "Volleyball_Popup"; }
};

TEST_F(Volleyball_PopupTest, SetsUpItsPanelTheWideLayerAndTheTornSeamAndBringsTheNeedleIn) {
    isLevelClean = false;
    openPopup();
    EXPECT_TRUE(isLevelClean) << "no speech intro here or after, until the beach map";
    EXPECT_EQ(how_open, 2);
    ASSERT_NE(Vollyball_setting, nullptr);
    ASSERT_NE(Vollyball_Hint, nullptr);
    EXPECT_EQ(Vollyball_setting->getLocalZOrder(), 100);
    EXPECT_EQ(Vollyball_Hint->getLocalZOrder(), 10);
    EXPECT_EQ(Vollyball_setting->coinHolder()->getPosition(), Vec2(485, 719));
    EXPECT_EQ(Vollyball_setting->barBackground()->getPosition(), Vec2(630, 719));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(seamBar(false)->getPercentage(), 100);
    EXPECT_FLOAT_EQ(sewn(), 0);
    EXPECT_EQ(pump()->getPosition(), Vec2(401 - 1000, 278)) << "out of sight until the seam is sewn";
    EXPECT_EQ(needle()->getPosition(), Vec2(604 + 1000, 668));
    EXPECT_FALSE(handHints());
    ASSERT_TRUE(advanceUntil([&] { return needle()->getNumberOfRunningActions() == 0; }, 2));
    EXPECT_NEAR(harness->now(), 1, 0.05);
    EXPECT_EQ(needle()->getPosition(), Vec2(604, 668));
    harness->step();
    EXPECT_TRUE(handHints()) << "from the needle to the seam's first dot";
    harness->advance(4);
    for (const std::string& played : harness->soundsPlayed())
        EXPECT_EQ(played.rfind("StartingText", 0), std::string::npos) << played;
}

// Dot k counts only once dot k - 1 is sewn: the needle's point on a later dot sews nothing. Let go,
// the needle goes back to its place and what was sewn stays.
TEST_F(Volleyball_PopupTest, AFingerThatJumpsAheadSewsNothingAndALiftKeepsWhatWasSewn) {
    openPopup();
    ASSERT_TRUE(takeNeedle());
    harness->advance(0.6);  // its pulse at the pick
    // Dots stand 15 to 20 apart and the point is 20 across: from dot 4 on it no longer meets dot 1.
    for (int k : {4, 6, 9}) {
        moveTo(seamDot(k) - gptest::kNeedleReach);
        harness->advance(0.7);
        moveTo(seamDot(k) - gptest::kNeedleReach + Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(sewn(), 0) << "dot " << k;
    }
    EXPECT_EQ(timesPlayed("ClockTick.mp3"), 0u);
    EXPECT_NEAR(needle()->getPositionX(), layer()->convertToNodeSpace(finger).x + 350, 0.01)
        << "its corner 350 right of the finger";
    ASSERT_TRUE(sewDot(1));
    EXPECT_FLOAT_EQ(sewn(), 3.8f);
    EXPECT_FLOAT_EQ(seamBar(false)->getPercentage(), 96.2f);
    EXPECT_EQ(timesPlayed("ClockTick.mp3"), 1u);
    lift();
    EXPECT_EQ(needle()->getPosition(), Vec2(604, 668));
    harness->advance(0.7);
    ASSERT_TRUE(takeNeedle());
    ASSERT_TRUE(sewDot(2));
    EXPECT_FLOAT_EQ(sewn(), 7.6f);
}

// However fast the point runs along the seam, the needle's 0.6 s wobble lets one dot through at a
// time.
TEST_F(Volleyball_PopupTest, AtMostOneDotIsSewnEverySixTenthsOfASecondHoweverFastTheNeedleGoes) {
    openPopup();
    ASSERT_TRUE(takeNeedle());
    std::vector<double> sewnAt;
    for (int frame = 0; frame < 300 && sewnAt.size() < 6; ++frame) {
        const int next = static_cast<int>(sewnAt.size()) + 1;
        const float before = sewn();
        // Every frame the point on the next dot, a little to and fro.
        moveTo(seamDot(next) - gptest::kNeedleReach + Vec2(frame % 2 == 0 ? 0.5f : -0.5f, 0));
        if (sewn() > before) sewnAt.push_back(harness->now());
    }
    ASSERT_EQ(sewnAt.size(), 6u);
    for (size_t i = 1; i < sewnAt.size(); ++i) {
        EXPECT_GE(sewnAt[i] - sewnAt[i - 1], 0.6 - 1e-6) << i;
        EXPECT_LE(sewnAt[i] - sewnAt[i - 1], 0.6 + 2.0 / 60) << i;
    }
}

TEST_F(Volleyball_PopupTest, EveryFifthDotPaysAndPraisesAndTheTwentyFifthEndsTheSewing) {
    openPopup();
    ASSERT_TRUE(takeNeedle());
    const int coins = Total_Coin;
    for (int k = 1; k <= gptest::kSeamDotsToSew; ++k) {
        const size_t praise = praiseCount();
        ASSERT_TRUE(sewDot(k));
        EXPECT_EQ(Total_Coin, coins + 3 * (k / 5)) << "dot " << k;
        EXPECT_EQ(praiseCount(), praise + (k % 5 == 0 ? 1 : 0)) << "dot " << k;
    }
    EXPECT_FLOAT_EQ(sewn(), 100);
    EXPECT_FLOAT_EQ(seamBar(false)->getPercentage(), 0);
    moveTo(seamDot(26) - gptest::kNeedleReach);
    harness->advance(0.6);
    EXPECT_EQ(needle()->getPosition(), Vec2(604 + 1000, 668)) << "gone: the finger no longer holds it";
    EXPECT_EQ(pump()->getPosition(), Vec2(401, 278)) << "the pump in";
    EXPECT_EQ(timesPlayed("ClockTick.mp3"), 25u) << "dot 26 is never needed";
    EXPECT_TRUE(handHints()) << "tapping at the pump";
    lift();
}

// The pump's tap area waits far away until the seam is sewn; each pump takes 2.4 s of frames,
// during which taps do nothing; the second fills the ball, and 0.5 s after it the scene pops, its
// stars and its own end-of-level menu on the way.
TEST_F(Volleyball_PopupTest, ThePumpIsTappedTwiceOnlyOnceTheSeamIsSewnAndNotWhileItPumpsAndThenTheScenePops) {
    openPopup();
    harness->advance(1.1);
    harness->tap(pumpTap());
    EXPECT_EQ(timesPlayed("Air Pump.mp3"), 0u) << "before the seam is sewn";
    ASSERT_TRUE(sewTheSeam());
    lift();
    const int coins = Total_Coin;
    harness->tap(pumpTap());
    EXPECT_EQ(timesPlayed("Air Pump.mp3"), 0u) << "while the pump comes in";
    ASSERT_TRUE(tapPump());
    EXPECT_EQ(timesPlayed("Air Pump.mp3"), 1u);
    const double pumped = harness->now();
    harness->advance(1.2);
    harness->tap(pumpTap());
    EXPECT_EQ(timesPlayed("Air Pump.mp3"), 1u) << "while it pumps";
    EXPECT_EQ(Total_Coin, coins);
    ASSERT_TRUE(advanceUntil([&] { return Total_Coin > coins; }, 2));
    EXPECT_NEAR(harness->now() - pumped, 2.4, 2.0 / 60);
    EXPECT_NE(picture("VollyBall_View_ball_Anim_3.png"), nullptr) << "fuller";
    EXPECT_FLOAT_EQ(seamBar(true)->getOpacity(), 0) << "the seam faded at the first pump";

    ASSERT_TRUE(tapPump());
    ASSERT_TRUE(advanceUntil([&] { return Total_Coin == coins + 6; }, 3));
    EXPECT_NE(picture("VollyBall_View_ball_Anim_4.png"), nullptr) << "full";
    const double full = harness->now();
    harness->step();
    EXPECT_TRUE(Vollyball_setting->isFanOpen()) << "its own end-of-level menu";
    harness->tap(pumpTap());
    EXPECT_EQ(timesPlayed("Air Pump.mp3"), 2u) << "no third pump";
    ASSERT_TRUE(advanceUntil([&] { return popped(); }, 1));
    EXPECT_NEAR(harness->now() - full, 0.5, 2.0 / 60) << "as the pump has left";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(Vollyball_setting, nullptr);
}

TEST_F(Volleyball_PopupTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Volleyball_Popup::createScene());
}

}  // namespace
