// The football ground's clean-up as a child plays it: the litter into the bin from the left, the
// net tool and the cutter in turn at their rest point, the ball pumped up in its popup and the done
// button that hands over to the penalties.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/sports/FootBallPlay.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::kFootBallMovesToClearAPatch;
using gptest::kFootBallToolAbove;

// Plays the clean-up scene by touch and checks what the child would see, hear and earn. The scene
// goes in a fixed order of litter, nets, grass and pump, so a test of a later stage first plays
// the earlier ones; toTheBall does this up to the ball. Nodes are looked up by picture on each
// call, and sounds and ads are compared with a mark or count taken just before the action. Many
// checks sit just before and just after a moment in the scene's timing, so changing one wait
// shifts the checks after it.
class FootBallCleanViewTest : public gptest::FootBallTest {
protected:
    // The number is the text of the bin's first Label child. Without a label the result is empty,
    // so a comparison with a count fails instead of crashing.
    [[nodiscard]] std::string binLabel() const {
        for (eng::Node* n : bin()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(n)) return label->getString();
        return "";
    }
    // The position must match exactly, so callers pass the burst's own coordinates. Null means
    // that no such burst exists; one that exists but has not started still counts as found.
    [[nodiscard]] eng::ParticleSystem* burstAt(Vec2 p) const {
        for (eng::Node* n : harness->findByClass("ParticleSystem")) {
            auto* ps = static_cast<eng::ParticleSystem*>(n);
            if (ps->getFileName() == "toolComplete.plist" && ps->getPosition() == p) return ps;
        }
        return nullptr;
    }
    [[nodiscard]] size_t playedSince(size_t mark, const std::string& clip) const {
        const std::vector<std::string> since = harness->soundsSince(mark);
        return static_cast<size_t>(std::count(since.begin(), since.end(), clip));
    }
    // Counts a sound if it is any one of the praise clips, so a test need not know which of them
    // the scene picks.
    [[nodiscard]] size_t praiseSince(size_t mark) const {
        const std::vector<std::string> since = harness->soundsSince(mark);
        return static_cast<size_t>(std::count_if(since.begin(), since.end(), [](const std::string& s) {
            return std::find(std::begin(gptest::kPraiseClips), std::end(gptest::kPraiseClips), s) !=
                   std::end(gptest::kPraiseClips);
        }));
    }
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }
    // The popup is reached through its handle. Its x scale is 0 while it is closed, which is how
    // the tests tell that a tap on the ball did nothing.
    [[nodiscard]] eng::Node* pump() const { return handle()->getParent(); }
    /// The grass cut and the pitch's timer run out.
    bool toTheBall() {
        openCleanUp();
        return binAllLitter() && cleanNets() && cutGrass() && waitForThePitch();
    }
    // The pitch runs an action as long as the scene's timer is pending, so no running action means
    // the next step is open. Gives up after 2 seconds.
    bool waitForThePitch() {
        return advanceUntil([&] { return pitch()->getNumberOfRunningActions() == 0; }, 2);
    }
};

// --- the bin ----------------------------------------------------------------------------------

enum class Drop { Touching, Miss, CaughtMidDrop, Seventh };
struct DropCase {
    const char* name;
    Drop drop;
};
const DropCase kDropCases[] = {
    {"TouchingTheBin", Drop::Touching},
    {"Elsewhere", Drop::Miss},
    {"CaughtMidDropAndOverTheBinAgain", Drop::CaughtMidDrop},
    {"TheSeventh", Drop::Seventh},
};

class FootBallDrop : public FootBallCleanViewTest, public ::testing::WithParamInterface<DropCase> {};

// Each case starts from a new scene and returns from its own branch, so nothing after the switch
// is shared.
TEST_P(FootBallDrop, CountsAsTheBinSays) {
    openCleanUp();
    switch (GetParam().drop) {
        case Drop::Touching: {
            // Piece 5 goes first, so the order of the pieces does not matter. There are seven, and
            // one drop takes the label from 7 to 6.
            ASSERT_TRUE(binLitter(5));
            EXPECT_EQ(binLabel(), "6");
            EXPECT_EQ(Total_Coin, 3) << "booked at once";
            eng::ParticleSystem* burst = burstAt({91, 123});
            ASSERT_NE(burst, nullptr);
            // The burst is already placed at the drop but stays idle until 0.1 s has passed.
            EXPECT_FALSE(burst->isActive());
            harness->advance(0.1);
            EXPECT_TRUE(burst->isActive());
            return;
        }
        case Drop::Miss: {
            // Binning piece 1 first makes sure that the bin is in. The label is then 6, and the
            // miss that follows must leave it there.
            ASSERT_TRUE(binLitter(1));
            const Vec2 home = litter(2)->getPosition();
            ASSERT_TRUE(dragNode(litter(2), Vec2(600, 600)));
            EXPECT_EQ(litter(2)->getPosition(), home) << "at once";
            EXPECT_EQ(litter(2)->getLocalZOrder(), 1);
            EXPECT_EQ(binLabel(), "6");
            return;
        }
        case Drop::CaughtMidDrop: {
            ASSERT_TRUE(binLitter(1));
            // After 0.2 s piece 1 is still dropping, so it can be aimed at once more. The mark and
            // the coins are taken now to leave out what the first drop played and paid.
            harness->advance(0.2);
            const size_t mark = harness->soundMark();
            const int coins = Total_Coin;
            harness->drag(litter(1)->getPosition(), bin()->getPosition(), 10);
            harness->advance(1);
            EXPECT_EQ(binLabel(), "6") << "never counted twice";
            EXPECT_EQ(Total_Coin, coins);
            EXPECT_EQ(playedSince(mark, "seed put in aquarium.mp3"), 0u);
            return;
        }
        case Drop::Seventh: {
            ASSERT_TRUE(binAllLitter());
            EXPECT_EQ(binLabel(), "0");
            const Vec2 binIn = bin()->getPosition();
            // The bin still stands at 0.95 s and is out at 1.25 s, so it leaves between the two,
            // while the net tool is already on its way to its rest point.
            harness->advance(0.95);
            EXPECT_EQ(bin()->getPosition(), binIn);
            EXPECT_GT(netTool()->getNumberOfRunningActions(), 0u) << "the net tool comes at once";
            harness->advance(0.3);
            EXPECT_EQ(bin()->getPosition(), Vec2(-500, 94));
            EXPECT_EQ(netTool()->getPosition(), Vec2(929, 250));
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FootBall, FootBallDrop, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the tools --------------------------------------------------------------------------------

TEST_F(FootBallCleanViewTest, EachToolWaitsItsTurnAndTheBallWaitsForTheGrass) {
    openCleanUp();
    // Two seconds give the tools time to come in, so being out of reach means that they wait for
    // their turn and not that the scene has only just opened.
    harness->advance(2);
    EXPECT_FALSE(harness->reach(netTool()));
    EXPECT_FALSE(harness->reach(cutter()));
    harness->tap(flatBall()->getPosition());
    EXPECT_FLOAT_EQ(pump()->getScaleX(), 0) << "the ball waits for the grass";
    ASSERT_TRUE(binAllLitter());
    ASSERT_TRUE(waitUntilReady(netTool()));
    EXPECT_FALSE(harness->reach(cutter()));
    ASSERT_TRUE(cleanNets());
    // The same tap is tried again with the nets done, as the grass alone must still hold the ball
    // back.
    harness->tap(flatBall()->getPosition());
    EXPECT_FLOAT_EQ(pump()->getScaleX(), 0);
}

TEST_F(FootBallCleanViewTest, A49thMoveClearsAPatchAndOnlyTheNetPatchesPraiseOneByOne) {
    openCleanUp();
    ASSERT_TRUE(binAllLitter());
    // The finger stays down after 48 moves so that the 49th can be checked by itself. Each move
    // takes 5 off the opacity: 255 - 48 x 5 = 15. The 49th would leave 10 by that sum, yet the
    // patch goes straight to 0.
    ASSERT_TRUE(rubPatch(netTool(), netPatch(1), kFootBallMovesToClearAPatch - 1, false));
    EXPECT_EQ(netPatch(1)->getOpacity(), 15);
    const Vec2 finger = netPatch(1)->getPosition() - kFootBallToolAbove;
    EXPECT_EQ(netTool()->getPositionY(), finger.y + 80) << "80 above the finger, raw";
    EXPECT_NEAR(netTool()->getPositionX(), finger.x, 0.5f);
    size_t mark = harness->soundMark();
    moreMoves(finger, 1);
    EXPECT_EQ(netPatch(1)->getOpacity(), 0);
    EXPECT_EQ(praiseSince(mark), 1u) << "a net patch praises";
    // Let go early: back at its rest point, straight.
    harness->touchUp(0, finger);
    EXPECT_EQ(netTool()->getPosition(), Vec2(929, 250));
    EXPECT_EQ(netTool()->getRotation(), 0);
    for (int n = 2; n <= 3; ++n) ASSERT_TRUE(rubPatch(netTool(), netPatch(n), kFootBallMovesToClearAPatch));

    // A new mark leaves out the praise for the three net patches.
    mark = harness->soundMark();
    ASSERT_TRUE(rubPatch(cutter(), grassPatch(1), kFootBallMovesToClearAPatch));
    ASSERT_TRUE(rubPatch(cutter(), grassPatch(2), kFootBallMovesToClearAPatch));
    EXPECT_EQ(praiseSince(mark), 0u) << "grass patches do not";
    // The finger is not lifted here, which shows that the praise comes with the last clearing move
    // and not with the release.
    ASSERT_TRUE(rubPatch(cutter(), grassPatch(3), kFootBallMovesToClearAPatch, false));
    EXPECT_EQ(praiseSince(mark), 1u) << "the finished cutter does";
    // The finger is 80 below the patch, and the cutter must leave at that height, not at the
    // height at which it was carried.
    const float touchY = grassPatch(3)->getPositionY() - kFootBallToolAbove.y;
    harness->touchUp(0, grassPatch(3)->getPosition() - kFootBallToolAbove);
    harness->advance(1.05);
    EXPECT_EQ(cutter()->getPosition(), Vec2(1500, touchY)) << "out at the finger's height";
}

TEST_F(FootBallCleanViewTest, TheCutterCaughtOnItsWayOutIsNotTakenAgain) {
    openCleanUp();
    ASSERT_TRUE(binAllLitter());
    ASSERT_TRUE(cleanNets());
    for (int n = 1; n <= 2; ++n) ASSERT_TRUE(rubPatch(cutter(), grassPatch(n), kFootBallMovesToClearAPatch));
    ASSERT_TRUE(rubPatch(cutter(), grassPatch(3), kFootBallMovesToClearAPatch));
    // The release after the third patch sends the cutter out, and 0.3 s later it is still moving.
    // A tap that took it would play the tap clip and could stop it on the way.
    harness->advance(0.3);
    const size_t mark = harness->soundMark();
    harness->tap(cutter()->getPosition());
    EXPECT_EQ(playedSince(mark, "tap button.mp3"), 0u);
    harness->advance(1);
    EXPECT_GT(cutter()->getPositionX(), 1024) << "gone, not left on the pitch";
}

// --- the pump ---------------------------------------------------------------------------------

enum class Push { Step20, Step21, SecondMoveInOneTouch, NewTouchWithinTheCooldown, NewTouchAfterIt };
// The name becomes the test's suffix, and the push selects the branch that plays it.
struct PushCase {
    const char* name;
    Push push;
    int strokes;  // what the needle and the ball show afterwards
};
const PushCase kPushCases[] = {
    {"AStepOf20", Push::Step20, 0},
    {"AStepOf21", Push::Step21, 1},
    {"ASecondQuickMoveInTheSameTouch", Push::SecondMoveInOneTouch, 1},
    {"ANewTouchWithinOneAndAHalfSeconds", Push::NewTouchWithinTheCooldown, 1},
    {"ANewTouchAfterThem", Push::NewTouchAfterIt, 2},
};

class FootBallPush : public FootBallCleanViewTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(FootBallPush, StrokesAsTheCooldownAllows) {
    ASSERT_TRUE(toTheBall());
    ASSERT_TRUE(openThePump());
    ASSERT_TRUE(waitForThePitch());
    switch (GetParam().push) {
        case Push::Step20:
            ASSERT_TRUE(pushHandle(20));
            break;
        case Push::Step21:
            ASSERT_TRUE(pushHandle(21));
            break;
        case Push::SecondMoveInOneTouch: {
            const Vec2 at = harness->reach(handle()).point;
            harness->touchDown(0, at);
            harness->touchMove(0, at - Vec2(0, 30));
            // The frame between the moves makes them two separate ones of 30 each. Both are long
            // enough, so only the cooldown can refuse the second.
            harness->step();
            harness->touchMove(0, at - Vec2(0, 60));
            harness->touchUp(0, at - Vec2(0, 60));
            break;
        }
        case Push::NewTouchWithinTheCooldown:
            ASSERT_TRUE(pushHandle(30));
            // 1.4 s falls just short of the cooldown, and the 1.5 s in the next case just reaches
            // it.
            harness->advance(1.4);
            ASSERT_TRUE(pushHandle(30));
            break;
        case Push::NewTouchAfterIt:
            ASSERT_TRUE(pushHandle(30));
            harness->advance(1.5);
            ASSERT_TRUE(pushHandle(30));
            break;
    }
    harness->advance(1.1);
    // The needle starts at -180 and turns 50 a stroke: one stroke gives -130, two give -80. The
    // ball's picture number is one ahead of the strokes, so two strokes show picture 3.
    EXPECT_FLOAT_EQ(needle()->getRotation(), -180 + 50 * GetParam().strokes);
    EXPECT_NE(picture("Up_Fv_BallAir%d.png", 1 + GetParam().strokes), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FootBall, FootBallPush, ::testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FootBallCleanViewTest, FourStrokesFillTheBallAndTheDoneButtonLeadsOnOnceWithoutAFade) {
    ASSERT_TRUE(toTheBall());
    // Counted before the popup opens, since opening it asks for one ad and the done button for
    // another.
    const size_t ads = interstitials();
    ASSERT_TRUE(openThePump());
    EXPECT_EQ(interstitials(), ads + 1);
    EXPECT_FALSE(flatBall()->isVisible());
    ASSERT_TRUE(waitForThePitch());
    for (int stroke = 1; stroke <= 4; ++stroke) {
        ASSERT_TRUE(pushHandle(30));
        harness->advance(1.05);
        EXPECT_FLOAT_EQ(needle()->getRotation(), -180 + 50 * stroke);
        EXPECT_NE(picture("Up_Fv_BallAir%d.png", stroke + 1), nullptr);
        // No wait after the fourth stroke, because the checks below are timed from it and an
        // open-ended wait would blur them.
        if (stroke < 4) {
            ASSERT_TRUE(waitForThePitch());
        }
    }
    // The burst 0.5 s after the fourth (1.05 s ago), the close 1.5 s after it.
    EXPECT_EQ(Total_Coin, 42);
    EXPECT_NE(burstAt({239, 199}), nullptr);
    EXPECT_FALSE(harness->reach(doneButton()));
    // This brings the time since the last stroke to 1.55 s, just past the close. The button then
    // has 0.6 s to come within reach.
    harness->advance(0.5);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 0.6));
    EXPECT_NE(picture("Up_FootBall.png"), nullptr) << "the pumped ball on the pitch";

    const size_t changes = harness->sceneChanges().size();
    const Vec2 done = harness->reach(doneButton()).point;
    // Both taps arrive before the next frame, so the scene has no chance to change between them. A
    // button that did not guard itself would change the scene twice.
    harness->touchDown(0, done);
    harness->touchUp(0, done);
    harness->touchDown(1, done);  // a second finger in the same frame
    harness->touchUp(1, done);
    harness->step();
    EXPECT_EQ(harness->sceneChanges().size(), changes + 1) << "once";
    EXPECT_EQ(shownScene(), "FootBall_PlayView");
    EXPECT_FALSE(isInTransition());
    EXPECT_EQ(interstitials(), ads + 2);
}

TEST_F(FootBallCleanViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(FootBallCleanView::createScene());
}

}  // namespace
