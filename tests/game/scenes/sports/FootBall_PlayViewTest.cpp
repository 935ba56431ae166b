// The penalty game as a child plays it: the countdown, the balls one at a time on the spot, the
// aim marker's save window, goals and saves, and the win after seven goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/sports/FootBallPlay.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::kFootBallSpot;

// Plays the penalties by touch, with the marker either held at a chosen x or left to swing. Most
// tests wait for the first ball, shoot, and then step through the seconds after the kick: input
// comes back, the kicked ball goes and a new one arrives. The scene switches input off during a
// shot, so a tap meant to prove that nothing answers must come after input is on again. Balls are
// found by their shared picture, so a kicked ball counts until it is removed.
class FootBall_PlayViewTest : public gptest::FootBallTest {
protected:
    [[nodiscard]] bool inputOn() const { return harness->director()->getEventDispatcher()->isEnabled(); }
    [[nodiscard]] std::vector<eng::Sprite*> balls() const {
        return harness->findAllByPicture("Up_FootBall.png");
    }
    // The countdown digit is the sprite at z-order 10 whose file name starts with the prefix;
    // rfind with position 0 matches only at the start. Null if there is none, and the countdown
    // test uses the result unchecked.
    [[nodiscard]] eng::Sprite* countdownNumber() const {
        for (eng::Node* n : harness->findByClass("Sprite")) {
            auto* s = static_cast<eng::Sprite*>(n);
            if (s->getLocalZOrder() == 10 && s->getFileName().rfind("Up_Crv_Number", 0) == 0) return s;
        }
        return nullptr;
    }
    // Counts from 1, in the order in which the sprites are found. A missing one throws from at()
    // instead of reading past the end.
    [[nodiscard]] eng::Sprite* progressBall(int n) const {
        return harness->findAllByPicture("Up_Ball_Progress.png").at(static_cast<size_t>(n - 1));
    }
    [[nodiscard]] size_t kicks(size_t mark) const {
        const std::vector<std::string> since = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(since.begin(), since.end(), "futballhit.mp3"));
    }
    /// The first ball on the spot, ready (from the set-up: ball 2 lands at 10.1 s).
    bool toTheFirstBall() {
        openPlay();
        return advanceUntil([&] { return ballOnSpot() && inputOn(); }, 11);
    }
    /// The marker held at x, the ball on the spot tapped.
    bool shootAt(float x) {
        // A running marker would drift off x during the wait for the ball, so its actions are
        // stopped before it is placed.
        aim()->stopAllActions();
        aim()->setPositionX(x);
        if (!advanceUntil([&] { return ballOnSpot() && pitch()->getNumberOfRunningActions() == 0; }, 5))
            return false;
        return tapNode(ballOnSpot());
    }
};

TEST_F(FootBall_PlayViewTest, TheCountdownShowsThreeToZeroAndTheFirstBallIsNumberTwoAtNineSeconds) {
    openPlay();
    const double steps[] = {2.5, 3.7, 4.9, 6.1};
    const char* pictures[] = {"Up_Crv_Number3.png", "Up_Crv_Number2.png", "Up_Crv_Number1.png",
                              "Up_Crv_Number0.png"};
    // openPlay has already stepped one frame, so the clock starts at 1/60 s and not at 0.
    double now = 1.0 / 60;
    for (int k = 0; k < 4; ++k) {
        // Each digit is checked 0.05 s before and after its step. For the first, the clock goes to
        // 2.45 s, where the scale is still 0, and then to 2.55 s.
        harness->advance(steps[k] - now - 0.05);
        EXPECT_EQ(countdownNumber()->getScaleX(), 0) << "before step " << k;
        harness->advance(0.1);
        now = steps[k] + 0.05;
        EXPECT_EQ(countdownNumber()->getFileName(), pictures[k]);
        EXPECT_GT(countdownNumber()->getScaleX(), 0);
    }
    // The clock goes from 6.15 to 9.05 s with no ball, then to 9.15 s with one, and to 10.1 s,
    // when it has landed on the spot.
    harness->advance(9.05 - now);
    EXPECT_TRUE(balls().empty());
    harness->advance(0.1);
    ASSERT_EQ(balls().size(), 1u);
    EXPECT_EQ(balls().front()->getTag(), 2);
    harness->advance(0.95);
    EXPECT_EQ(balls().front()->getPosition(), kFootBallSpot);
}

struct AimCase {
    const char* name;
    float x;
    bool goal;
};
// The keeper saves strictly between 490 and 600, so both edges themselves are goals and half a
// unit further in is a save.
const AimCase kAimCases[] = {
    {"AtTheWindowsLeftEdge", 490, true},
    {"AtItsRightEdge", 600, true},
    {"JustInsideOnTheLeft", 490.5f, false},
    {"JustInsideOnTheRight", 599.5f, false},
};

class FootBallAim : public FootBall_PlayViewTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(FootBallAim, IsAGoalOrASave) {
    ASSERT_TRUE(toTheFirstBall());
    ASSERT_TRUE(shootAt(GetParam().x));
    EXPECT_FALSE(inputOn());
    // A goal keeps input off for 2 s and a save for 1 s. The checks fall 0.05 s to either side, so
    // at 1.95 and 2.05 s for a goal.
    const double inputOff = GetParam().goal ? 2 : 1;
    harness->advance(inputOff - 0.05);
    EXPECT_FALSE(inputOn());
    harness->advance(0.1);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(progressBall(1)->getScaleX() > 0, GetParam().goal);
}

INSTANTIATE_TEST_SUITE_P(FootBall, FootBallAim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FootBall_PlayViewTest, AGoalLightsItsBallAtOnceAndItsTextASecondLaterAndOneNewBallComes) {
    ASSERT_TRUE(toTheFirstBall());
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(shootAt(400));
    EXPECT_EQ(kicks(mark), 1u);
    eng::Sprite* text = picture("Up_Crv_GoalText.png");
    harness->advance(0.1);
    EXPECT_GT(progressBall(1)->getScaleX(), 0) << "growing at once";
    EXPECT_EQ(text->getScaleX(), 0);
    harness->advance(1.0);
    EXPECT_GT(text->getScaleX(), 0);
    // A tap where the kicked ball flies, within 2 s: nothing.
    harness->advance(0.95);
    // Input must be back by now, 2.05 s after the kick, or the tap would be swallowed and prove
    // nothing about the ball.
    ASSERT_TRUE(inputOn());
    harness->tap(balls().front()->getPosition());
    EXPECT_EQ(kicks(mark), 1u);
    harness->advance(1);
    // At 3.05 s the kicked ball is still there beside the new one; 0.2 s later only the new one is
    // left.
    ASSERT_EQ(balls().size(), 2u) << "exactly one new ball 3 s after the kick";
    EXPECT_EQ(balls().back()->getTag(), 3);
    // The kicked ball is gone once its flight has ended; a tap where it came to rest kicks nothing.
    harness->advance(0.2);
    ASSERT_EQ(balls().size(), 1u);
    harness->tap(gptest::kFootBallSpot + Vec2(-80, 213));
    EXPECT_EQ(kicks(mark), 1u);
}

TEST_F(FootBall_PlayViewTest, ASaveCostsNothingAndTheBallIsThrownOut) {
    ASSERT_TRUE(toTheFirstBall());
    ASSERT_TRUE(shootAt(545));
    // A save gives input back after 1 s, so at 1.5 s the tap does reach the scene. The mark is
    // taken here to leave out the kick of the shot itself.
    harness->advance(1.5);
    const size_t mark = harness->soundMark();
    harness->tap(balls().front()->getPosition());
    EXPECT_EQ(kicks(mark), 0u) << "the caught ball is out of play";
    harness->advance(0.8);
    EXPECT_EQ(progressBall(1)->getScaleX(), 0);
    harness->advance(1);
    EXPECT_EQ(balls().size(), 1u) << "the new ball only";
}

TEST_F(FootBall_PlayViewTest, SevenGoalsWinAndThenNothingAnswers) {
    ASSERT_TRUE(toTheFirstBall());
    // The marker must keep swinging here, because each goal waits until it is at least 10 outside
    // the save window.
    ASSERT_TRUE(winThePenalties());
    EXPECT_FALSE(aim()->isVisible());
    // The fan opens 2 s after the last kick: still shut at 1.9 s, open at 2.1 s.
    harness->advance(1.9);
    EXPECT_FALSE(setting_FootBallPlay->isFanOpen());
    harness->advance(0.2);
    EXPECT_TRUE(setting_FootBallPlay->isFanOpen());
    // This reaches 5.1 s after the last kick, well past the 3 s at which a new ball would
    // otherwise have come.
    harness->advance(3);
    EXPECT_TRUE(balls().empty()) << "no new ball after the seventh";
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(tapNode(picture("UP_InstructionButton.png")));
    harness->tap(kFootBallSpot);
    const std::vector<std::string> since = harness->soundsSince(mark);
    EXPECT_TRUE(std::find(since.begin(), since.end(), "tap button.mp3") == since.end())
        << "the card stays shut";
    EXPECT_EQ(Total_Coin, 0) << "no coins in the penalties";
}

TEST_F(FootBall_PlayViewTest, OpenedBeforeTheLoadingSceneTheKeeperFillsItsOwnCacheEntry) {
    // The cache outlives a scene, so it has to be empty first; an entry left from before would
    // hide that the scene fills it itself.
    ASSERT_TRUE(FootBallRendererCache.empty());
    openPlay();
    ASSERT_EQ(FootBallRendererCache.count("Foorball_Girl"), 1u);
    std::vector<eng::Node*> figures = harness->findByClass("SkeletonAnimation");
    // Any figure playing Idle_Land on track 0 will do. A figure with nothing on that track gives
    // null and is passed over.
    const bool keeperShown = std::any_of(figures.begin(), figures.end(), [](eng::Node* n) {
        eng::SkeletonAnimation::TrackEntry* e = static_cast<eng::SkeletonAnimation*>(n)->getCurrent(0);
        return e && e->getAnimationName() == "Idle_Land";
    });
    EXPECT_TRUE(keeperShown);
}

TEST_F(FootBall_PlayViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(FootBall_PlayView::createScene());
}

}  // namespace
