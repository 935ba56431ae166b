// The cricket ground's batting game as a child plays it, times counted from its set-up: the
// countdown and the card, a ball every 4 s hittable for half a second, fours and sixes towards
// the drawn target, the win and the innings that runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "game/scenes/sports/CricketPlay.h"

namespace {

using eng::Vec2;

class Cricket_ViewTest : public gptest::CricketTest {
protected:
    [[nodiscard]] std::string label(int k) const { return scoreLabel(k)->getString(); }
    [[nodiscard]] int runsShown() const { return std::stoi(label(2)); }
    /// Waits for the next ball to be bowled (the frame it appears).
    bool nextBowl(double seconds = 5) {
        // Each ball carries a tag of its own.
        const int before = ball() ? ball()->getTag() : 0;
        return advanceUntil([&] { return ball() && ball()->getTag() != before; }, seconds);
    }
    /// Plays a whole innings: the first `misses` balls left alone, every later one hit; the number
    /// of the ball that won, or 0. The fail banner's largest scale is kept in `failShown`.
    int innings(int misses, float& failShown) {
        failShown = 0;
        for (int n = 1; n <= Cricket_View::kBalls; ++n) {
            if (!nextBowl(12)) return 0;
            if (n > misses) {
                harness->advance(1.5);
                if (!tapTheBat()) return 0;
                if (batting()->runs() >= batting()->target()) {
                    for (int f = 0; f < 240; ++f) {
                        harness->step();
                        failShown = std::max(failShown, banner("UP_CRV_failed.png")->getScaleX());
                    }
                    return n;
                }
            }
        }
        return 0;
    }
};

TEST_F(Cricket_ViewTest, TheTargetIsDrawnFrom80To100AndTheBoardShowsBallsTargetAndRuns) {
    for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 99u}) {
        SCOPED_TRACE(seed);
        eng::Random::seedAll(seed);
        openBatting();
        const int target = std::stoi(label(1));
        EXPECT_GE(target, Cricket_View::kTargetLow);
        EXPECT_LE(target, Cricket_View::kTargetHigh);
        EXPECT_EQ(label(0), "30");
        EXPECT_EQ(label(2), "0");
        EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u) << "the batting asks for none";
    }
}

TEST_F(Cricket_ViewTest, TheBallsLabelShows29At12AndAHalfSecondsAnd0AfterTheThirtiethNeverBelow) {
    const double t0 = harness->now();
    auto at = [&](double t) { harness->advance(t0 + t - harness->now()); };
    openBatting();
    at(10.45);
    EXPECT_EQ(ball(), nullptr) << "the first ball comes at 10.5 s";
    at(12.45);
    EXPECT_EQ(label(0), "30");
    at(12.52);
    EXPECT_EQ(label(0), "29");
    // No taps: the innings runs out on the thirtieth ball, 1.8 s after it is bowled (128.3 s).
    at(128.25);
    EXPECT_NE(ball(), nullptr);
    eng::Sprite* failed = banner("UP_CRV_failed.png");
    at(129.48);
    EXPECT_EQ(failed->getScaleX(), 0) << "it grows from 129.5 s";
    at(129.6);
    EXPECT_GT(failed->getScaleX(), 0);
    at(136);
    EXPECT_EQ(label(0), "0");
    EXPECT_EQ(ball(), nullptr) << "no ball after the thirtieth";
    at(140);
    EXPECT_EQ(label(0), "0");
    EXPECT_FALSE(setting_CricketP->isFanOpen()) << "no end-of-level menu";
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(timesPlayed("basket ball throw.mp3"), 30u) << "thirty outs, and play went on";
}

TEST_F(Cricket_ViewTest, OnlyATapInsideTheBallsHalfSecondHitsForAFourOrASix) {
    openBatting();
    ASSERT_TRUE(nextBowl(11));
    harness->advance(1.2);
    ASSERT_TRUE(tapTheBat());
    EXPECT_EQ(label(2), "0") << "too early at 1.2 s";
    ASSERT_TRUE(nextBowl());
    harness->advance(1.9);
    ASSERT_TRUE(tapTheBat());
    EXPECT_EQ(label(2), "0") << "too late at 1.9 s";
    EXPECT_EQ(picture("UP_CRV_Stamp1.png"), nullptr) << "the near stumps mended 1.5 s after the out";
    ASSERT_TRUE(nextBowl());
    harness->advance(1.5);
    ASSERT_TRUE(tapTheBat());
    const int runs = runsShown();
    EXPECT_TRUE(runs == 4 || runs == 6) << runs;
    EXPECT_EQ(Total_Coin, 3);
    eng::Sprite* board = picture(runs == 4 ? "UP_Crv_FourBoard.png" : "UP_Crv_SixBoard.png");
    harness->advance(0.6);
    EXPECT_EQ(board->getScaleX(), 1) << "the board pops up";
    harness->advance(2);
    EXPECT_EQ(label(0), "27") << "a hit ball counts off too";
}

TEST_F(Cricket_ViewTest, AMissShowsTheOutBannerAndBreaksTheNearStumpsForASecondAndAHalf) {
    openBatting();
    ASSERT_TRUE(nextBowl(11));
    harness->advance(2.05);
    EXPECT_NE(picture("UP_CRV_Stamp1.png"), nullptr);
    harness->advance(0.3);
    EXPECT_GT(banner("UP_CRV_Out.png")->getScaleX(), 0);
    harness->advance(1.2);
    EXPECT_EQ(picture("UP_CRV_Stamp1.png"), nullptr);
    const std::vector<std::string> sounds = harness->soundsPlayed();
    const size_t errors = timesPlayed("No.mp3") + timesPlayed("ohono.mp3") + timesPlayed("wrong_ans123.mp3");
    EXPECT_EQ(errors, 1u);
}

TEST_F(Cricket_ViewTest, TheGameIsWonOnTheFirstHitThatReachesTheTargetAndTheMenuOpensAtOnce) {
    openBatting();
    const int target = batting()->target();
    int hits = 0;
    while (runsShown() < target) {
        const int before = runsShown();
        ASSERT_TRUE(hitTheNextBall(12));
        ++hits;
        const int after = runsShown();
        ASSERT_TRUE(after - before == 4 || after - before == 6);
        EXPECT_EQ(setting_CricketP->isFanOpen(), after >= target) << "after " << hits << " hits";
    }
    EXPECT_EQ(Total_Coin, 3 * hits);
    eng::Sprite* won = banner("UP_CRV_youwin.png");
    EXPECT_EQ(won->getScaleX(), 0);
    harness->advance(1.9);
    EXPECT_GT(won->getScaleX(), 0) << "the banner 1.8 s after the winning hit";
    harness->advance(6);
    EXPECT_EQ(ball(), nullptr) << "bowling stopped";
    EXPECT_EQ(banner("UP_CRV_failed.png")->getScaleX(), 0);
}

TEST_F(Cricket_ViewTest, AWinOnTheThirtiethBallShowsNoFailBanner) {
    // Which ball wins depends on the draws, so try runs of other seeds, leaving more or fewer
    // balls alone, until one reaches the target on the thirtieth.
    bool found = false;
    for (uint32_t seed = 1; seed <= 10 && !found; ++seed) {
        for (int misses = 14; misses >= 0 && !found; --misses) {
            eng::Random::seedAll(seed);
            openBatting();
            float failShown = 0;
            if (innings(misses, failShown) != Cricket_View::kBalls) continue;
            found = true;
            EXPECT_EQ(failShown, 0) << "seed " << seed << ", misses " << misses;
            EXPECT_TRUE(setting_CricketP->isFanOpen());
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Cricket_ViewTest, TheInstructionButtonIsInertWhileTheCardRunsThenReplaysIt) {
    const double t0 = harness->now();
    openBatting();
    eng::Node* button = harness->findByTag(2000);
    eng::Sprite* card = picture("UP_InstructionCricket.png");
    ASSERT_NE(button, nullptr);
    for (double t : {1.0, 5.0, 9.0}) {
        harness->advance(t0 + t - harness->now());
        const size_t taps = timesPlayed("tap button.mp3");
        ASSERT_TRUE(tapNode(button));
        EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "at " << t << " s the card is busy";
    }
    harness->advance(t0 + 9.6 - harness->now());
    EXPECT_EQ(card->getScaleX(), 0);
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    harness->advance(0.6);
    EXPECT_NEAR(card->getScaleX(), 0.7f, 0.001f);
    EXPECT_EQ(card->getAnchorPoint(), Vec2(0, 0.5f)) << "unrolls from its left edge";
    harness->advance(4.5);
    EXPECT_EQ(card->getScaleX(), 0);
}

TEST_F(Cricket_ViewTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Cricket_View::createScene());
}

}  // namespace
