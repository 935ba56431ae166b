// Timing rules of actions that scenes lean on: exact ends, time handed over inside sequences,
// counted repeats, the running-action count used as a lock, eased overshoot, stacked moves and
// the short way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// The scene owns the node and the fixture keeps only a raw pointer, which stays valid while the
// node is a child of the scene or otherwise held. Running the scene in SetUp is what lets h.step()
// and h.advance() tick the node's actions. The harness is declared first, so it is destroyed last,
// after the scene reference is released.
struct ActionsTest : ::testing::Test {
    Harness h;
    Ptr<Scene> scene = Scene::create();
    Node* node = nullptr;
    void SetUp() override {
        auto n = Node::create();
        node = n.get();
        scene->addChild(n);
        h.run(scene);
    }
};

TEST_F(ActionsTest, HalfThenHalfEndsAtExactlyOneSecondOnTarget) {
    int calls = 0;
    double calledAt = -1;
    node->runAction(Sequence::create(
        {MoveTo::create(0.5f, {100, 37.3f}), MoveBy::create(0.5f, {11.1f, 0}), CallFunc::create([&] {
             ++calls;
             calledAt = h.now();
         })}));
    // One step is 1/60 s, so 30 steps end the first half exactly. The position is compared without
    // tolerance: the move must land on its target rather than on a sum of rounded fractions.
    h.steps(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 37.3f));
    // This brings the test to frame 59, one short of the full second, so a callback that fires a
    // frame early is caught here.
    h.steps(29);
    EXPECT_EQ(calls, 0);
    h.step();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 1.0, 1e-9);
    // The expected x is written as a float sum because MoveBy adds 11.1f to the reached 100; a
    // literal 111.1f could differ in the last bit.
    EXPECT_EQ(node->getPosition(), Vec2(100 + 11.1f, 37.3f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, IntervalActionsEndExactlyOnTheirTargets) {
    node->setScale(0.37f);
    node->setOpacity(3);
    // The four actions end on different frames (42, 18, 27 and 54), all within the second advanced
    // below. The "to" actions must store their target itself at the end, so they are compared
    // exactly; RotateBy adds to a start angle and gets float tolerance.
    node->runAction(ScaleTo::create(0.7f, 1.23f));
    node->runAction(FadeTo::create(0.3f, 201));
    node->runAction(RotateBy::create(0.45f, 33.3f));
    node->runAction(EaseBackOut::create(MoveTo::create(0.9f, {513.7f, 1.1f})));
    h.advance(1.0);
    EXPECT_EQ(node->getScaleX(), 1.23f);
    EXPECT_EQ(node->getOpacity(), 201);
    EXPECT_FLOAT_EQ(node->getRotation(), 33.3f);
    EXPECT_EQ(node->getPosition(), Vec2(513.7f, 1.1f));
}

TEST_F(ActionsTest, RepeatCountsCompletionsEvenForTheLargestCount) {
    int ticks = 0;
    auto body = Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; })});
    // The count is the largest 32-bit unsigned value, which makes the total about 429 million
    // seconds. A float of that size moves in steps of 32 s, so completions cannot be worked out
    // from the progress through the total; rounds have to be counted one by one.
    auto repeat = Repeat::create(body, 4294967295u);
    node->runAction(repeat);
    h.advance(1.0);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(repeat->getCompletions(), 10u);
    // Ten rounds of 0.1 s have passed and the repeat is far from done, so it still counts as
    // running.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    int small = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++small; })}), 3));
    // Three rounds take 0.75 s; the remaining 1.25 s would show a fourth round if the repeat did
    // not stop at its count.
    h.advance(2.0);
    EXPECT_EQ(small, 3);
}

TEST_F(ActionsTest, RunningActionCountIsExactForLocks) {
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "an action started this frame counts at once";
    // 99 is a count that cannot occur here, so a callback that never ran is told apart from one
    // that saw 0 or 1.
    size_t seenInCallback = 99;
    // Both actions end on the same frame. The plain delay was started first and has already left
    // the count when the callback runs, while the sequence cannot be finished before its own last
    // child returns. That gives 1 inside the callback and 0 after the frame.
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                          seenInCallback = node->getNumberOfRunningActions();
                                      })}));
    h.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a finished action does not count";
    EXPECT_EQ(seenInCallback, 1u) << "the finished delay no longer counts; the calling sequence still runs";
}

TEST_F(ActionsTest, MovesRunningTogetherAddUp) {
    // Both moves write the same position on the same frames. If each set its own start plus its
    // progress, the later one would overwrite the other and x would stay at 0, so each has to add
    // its change to the current position.
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    h.advance(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
}

TEST_F(ActionsTest, CallbackMayRemoveTheNodeThatRunsIt) {
    // The local reference keeps the sprite alive after RemoveSelf takes it out of the scene, so
    // only its removal is under test. Advancing to 0.5 s runs many frames past the removal at 0.1
    // s.
    auto child = Sprite::createWithSize("x.png", {10, 10});
    Sprite* raw = child.get();
    scene->addChild(child);
    int after = 0;
    raw->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    h.advance(0.5);
    EXPECT_EQ(h.findByPicture("x.png"), nullptr);
}

TEST_F(ActionsTest, BlinkRestoresVisibilityAndHideShowApply) {
    node->runAction(Blink::create(1.0f, 5));
    // The two advances add up to 1.05 s, just past the end of the blink, where the node must be
    // visible whichever phase the last blink was in.
    h.advance(0.55);
    h.advance(0.5);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.2f), Show::create()}));
    // Hide takes no time, so it applies on the first step, and the delay starts within that same
    // frame.
    h.step();
    EXPECT_FALSE(node->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, SpeedAndSpawnHandOverTime) {
    int done = 0;
    // A spawn lasts as long as its longest child, here 0.5 s and not 0.2 s. The sped-up sequence
    // squeezes 1.0 s into 0.5 s, so both callbacks are due by the same moment.
    node->runAction(Sequence::create({Spawn::create({DelayTime::create(0.2f), MoveBy::create(0.5f, {10, 0})}),
                                      CallFunc::create([&] { ++done; })}));
    node->runAction(
        Speed::create(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { ++done; })}), 2.0f));
    h.advance(0.5);
    EXPECT_EQ(done, 2);
}

TEST_F(ActionsTest, UnalignedLeftoverIsHandedOnInSequencesAndSpawns) {
    // 0.51 s ends inside frame 31; its leftover must carry into the 0.49 s after it, so the
    // whole second ends on frame 60 exactly, whatever wraps the two.
    using Make = std::function<Ptr<FiniteTimeAction>()>;
    // 0.51 s is 30.6 frames and 0.49 s is 29.4. If the second delay started only at the end of
    // frame 31, it would end at 60.4 and the callback would fire on frame 61.
    const auto halves = [] { return Sequence::create({DelayTime::create(0.51f), DelayTime::create(0.49f)}); };
    const std::pair<const char*, Make> kCases[] = {
        {"sequence", halves},
        {"sequence in a spawn",
         [&] {
             return Spawn::create({halves(), DelayTime::create(0.3f)});
         }},
        {"spawn in a sequence",
         [] {
             // The leftover has to be measured from the longest child, the 0.51 s delay; the move
             // that ended at 0.2 s must not affect it.
             return Sequence::create({Spawn::create({DelayTime::create(0.51f), MoveBy::create(0.2f, {5, 0})}),
                                      DelayTime::create(0.49f)});
         }},
        {"spawns in a sequence",
         [] {
             return Sequence::create({Spawn::create({DelayTime::create(0.51f)}),
                                      Spawn::create({DelayTime::create(0.49f), DelayTime::create(0.1f)})});
         }},
    };
    for (const auto& [name, make] : kCases) {
        int firedOnFrame = -1;
        int frame = 0;
        // The callback captures the loop counter by reference, and the counter is set before each
        // step, so it records the frame under way. Running on to frame 70 shows a late callback by
        // its real number instead of -1 and lets the action finish before the next case.
        node->runAction(Sequence::create({make(), CallFunc::create([&] { firedOnFrame = frame; })}));
        for (frame = 1; frame <= 70; ++frame) h.step();
        EXPECT_EQ(firedOnFrame, 60) << name;
    }
}

TEST_F(ActionsTest, RunningCountIsExactOnEveryPath) {
    size_t seenInStop = 99;
    // Calls the hook before the base class stop, so the hook sees the running count as it stands
    // on entry to stop().
    struct Probe : ActionInterval {
        std::function<void()> onStop;
        void stop() override {
            onStop();
            ActionInterval::stop();
        }
        [[nodiscard]] Ptr<Action> clone() const override { return nullptr; }
    };
    Ptr<Probe> probe(new Probe());
    probe->setDuration(1.0);
    probe->onStop = [&] { seenInStop = node->getNumberOfRunningActions(); };
    node->runAction(probe.get());
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    h.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the finished delay is gone on its last frame";
    // Only the probe is left at this point, so the hook reads 0 only if the action is taken out of
    // the count before its stop() is called.
    node->stopAction(probe.get());
    EXPECT_EQ(seenInStop, 0u) << "a stopped action no longer counts when its stop runs";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The manager's total must agree with the node's own count.
    EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// ---- easing ---------------------------------------------------------------------------------

struct OvershootCase {
    const char* name;
    // Wraps a linear action in the curve under test, so every curve can be combined with every
    // property below.
    std::function<Ptr<ActionInterval>(Ptr<ActionInterval>)> ease;
    bool undershootsFirst;  // in-out curves also dip below the start
};

const OvershootCase kOvershootCases[] = {
    {"back-out", [](Ptr<ActionInterval> a) { return EaseBackOut::create(a); }, false},
    {"back-in-out", [](Ptr<ActionInterval> a) { return EaseBackInOut::create(a); }, true},
    {"elastic-out", [](Ptr<ActionInterval> a) { return EaseElasticOut::create(a, 0.3f); }, false},
};

TEST_F(ActionsTest, EasedMovesScalesAndTurnsOvershootAndLandExactlyOnTheLastStep) {
    // One animated value: make builds a fresh action for each curve, read samples the value from
    // the node, and start and end bound its travel.
    struct Property {
        const char* name;
        std::function<Ptr<ActionInterval>()> make;
        std::function<float()> read;
        float start, end;
    };
    const Property kProperties[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(1.0f, {437.3f, 0});
         },
         [&] { return node->getPositionX(); }, 12.1f, 437.3f},
        {"ScaleTo", [] { return ScaleTo::create(1.0f, 1.37f); }, [&] { return node->getScaleX(); }, 0.21f,
         1.37f},
    };
    for (const OvershootCase& c : kOvershootCases) {
        for (const Property& p : kProperties) {
            // The same start goes into position, scale and rotation, so whichever value the case
            // reads begins at p.start, with nothing left from the previous case.
            node->setPosition({p.start, 0});
            node->setScale(p.start);
            node->setRotation(p.start);
            node->runAction(c.ease(p.make()));
            float highest = -std::numeric_limits<float>::infinity();
            float lowest = std::numeric_limits<float>::infinity();
            // Covers frames 1 to 59 and leaves the landing to a separate step. An overshooting
            // curve passes the target on its way, but no sampled frame may equal it before the
            // last.
            for (int i = 1; i < 60; ++i) {
                h.step();
                highest = std::max(highest, p.read());
                lowest = std::min(lowest, p.read());
                ASSERT_NE(p.read(), p.end) << c.name << " " << p.name << " landed early on frame " << i;
            }
            h.step();
            // The peak must pass the target by at least 2% of the travel: for MoveTo that is 0.02
            // * 425.2, about 8.5 units, so x has to exceed 445.8.
            EXPECT_GT(highest, p.end + 0.02f * (p.end - p.start)) << c.name << " " << p.name << " overshoots";
            if (c.undershootsFirst) {
                EXPECT_LT(lowest, p.start) << c.name << " " << p.name;
            }
            EXPECT_EQ(p.read(), p.end) << c.name << " " << p.name << " ends exactly";
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(ActionsTest, EasedOpacityStaysAByte) {
    // The range is chosen so that the overshoot leaves a byte: back-out is at about 1.088 halfway,
    // which gives 200 + 53 * 1.088, or about 257.6. Cast without a clamp, that would come out as
    // 1.
    node->setOpacity(200);
    node->runAction(EaseBackOut::create(FadeTo::create(1.0f, 253)));
    uint8_t highest = 0;
    for (int i = 0; i < 60; ++i) {
        h.step();
        highest = std::max(highest, node->getOpacity());
    }
    EXPECT_EQ(highest, 255) << "held at the top, not wrapped round";
    EXPECT_EQ(node->getOpacity(), 253);
}

TEST_F(ActionsTest, EasedRepeatRunsAtTheEasedRate) {
    // Four rounds of 0.25 s and 100 units under a square ease: x = 400 (t / 1 s)^2.
    node->runAction(EaseIn::create(Repeat::create(MoveBy::create(0.25f, {100, 0}), 4), 2.0f));
    for (int frame = 1; frame <= 60; ++frame) {
        h.step();
        const double t = frame / 60.0;
        // At frame 30 x is 100, just one full round although half the time is gone; at frame 45 it
        // is 225, a quarter into the third round. The ease therefore bends time over the whole
        // repeat, and rounds keep the distance of those before them.
        ASSERT_NEAR(node->getPositionX(), 400 * t * t, 0.05) << "frame " << frame;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// ---- moves stack, turns go the short way ----------------------------------------------------

TEST_F(ActionsTest, ADisplacementDuringAMoveToStaysOnTopOfIt) {
    node->setPosition({10, 20});
    node->runAction(MoveTo::create(1.0f, {110.3f, 20}));
    h.advance(0.5);
    node->setPosition(node->getPosition() + Vec2(0, 50));  // a hand lifts it meanwhile
    h.advance(0.5);
    // The move ends at y 70, its target 20 plus the 50 added by hand. Writing the target outright
    // on the last frame would drop the lift.
    EXPECT_EQ(node->getPosition(), Vec2(110.3f, 70));

    node->setPosition({0, 0});
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    // MoveBy ends halfway through the MoveTo, so its 30 units must also survive the frames in
    // which the MoveTo runs alone.
    node->runAction(MoveBy::create(0.5f, {0, 30}));
    h.advance(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
}

TEST_F(ActionsTest, RotateToTurnsTheShortWay) {
    struct Turn {
        float from, to, halfway;
    };
    // The halfway angle shows which way the turn went. 810 is two full turns plus 90, so going to
    // 0 means 90 back, with 765 halfway. 1000 is equivalent to 280, so from 0 the short way is 80
    // back, with -40 halfway.
    constexpr Turn kTurns[] = {
        {350, 10, 360}, {10, 350, 0}, {810, 0, 765}, {-30, 30, 0}, {0, 1000, -40}, {45.3f, 90.7f, 68},
    };
    for (const Turn& t : kTurns) {
        node->setRotation(t.from);
        node->runAction(RotateTo::create(1.0f, t.to));
        h.advance(0.5);
        EXPECT_NEAR(node->getRotation(), t.halfway, 1e-3) << t.from << " to " << t.to;
        h.advance(0.5);
        // The turn from 810 arrives at 720 and the one to 1000 arrives at -80, yet the node must
        // then report the angle as it was asked for, 0 and 1000.
        EXPECT_EQ(node->getRotation(), t.to) << t.from << " to " << t.to;
    }
}

// A turn under way is drawn at whole steps (and hit where it is), so a slowly turning picture is held at one
// step for several frames; its own angle stays exact, and the turn ends on the asked angle.
TEST_F(ActionsTest, TurnsUnderWayAreDrawnInWholeStepsAndEndExact) {
    struct Turn {
        const char* name;
        std::function<Ptr<FiniteTimeAction>()> make;
        float end;
    };
    const Turn kTurns[] = {
        {"rotate by", [] { return RotateBy::create(2.0f, 20); }, 20},
        {"rotate to", [] { return RotateTo::create(2.0f, 23.3f); }, 23.3f},
        {"one turn after another",
         [] {
             return Sequence::create({RotateTo::create(1.0f, 9), RotateBy::create(1.0f, 14.3f)});
         },
         23.3f},
    };
    // Reads the angle back in degrees from the matrix used for drawing; b is negated to match the
    // sign of the node's rotation. atan2 covers only -180 to 180, so the angles in this test stay
    // well inside that.
    const auto drawnTurn = [&] {
        const Affine t = node->getDrawnToParentTransform();
        return std::atan2(-t.b, t.a) * 180 / 3.14159265358979;
    };
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        node->setRotation(0);
        node->runAction(t.make());
        h.advance(0.55);
        // Makes sure the sampled angle is clearly off a step; otherwise the next check would pass
        // even if nothing were rounded.
        EXPECT_GT(std::abs(node->getRotation() -
                           std::round(node->getRotation() / Node::kTurnStep) * Node::kTurnStep),
                  0.1f)
            << "the node's own angle is between steps";
        EXPECT_NEAR(drawnTurn(), std::round(node->getRotation() / Node::kTurnStep) * Node::kTurnStep, 1e-3);
        const Affine hit = node->getNodeToParentTransform();
        EXPECT_NEAR(std::atan2(-hit.b, hit.a) * 180 / 3.14159265358979, node->getRotation(), 1e-3)
            << "it is hit where it exactly is";
        h.advance(1.45);
        EXPECT_NEAR(node->getRotation(), t.end, 1e-4);
        EXPECT_NEAR(drawnTurn(), t.end, 1e-3) << "at rest the turn is drawn exact";
    }
    node->setRotation(7.3f);
    EXPECT_NEAR(drawnTurn(), 7.3, 1e-3) << "a turn set by hand is drawn as it is";
    node->runAction(RotateBy::create(2.0f, 20));
    h.advance(0.55);
    // The turn never reaches its last frame here, so stopping it must also end the drawing in
    // steps.
    node->stopAllActions();
    EXPECT_NEAR(drawnTurn(), node->getRotation(), 1e-3) << "a turn stopped half-way rests exact";
    node->setRotation(11.3f);
    EXPECT_NEAR(drawnTurn(), 11.3, 1e-3) << "and so does a turn set by hand after it";
}

TEST_F(ActionsTest, RotateToWithTwoAnglesTurnsEachAxisToItsOwn) {
    node->setRotation(350);
    auto turn = RotateTo::create(1.0f, 10, 30);
    // Running a clone checks that the copy carries both angles. Each axis finds its own short way
    // from 350: 20 degrees for x and 40 for y.
    node->runAction(turn->clone());
    h.advance(0.5);
    EXPECT_NEAR(node->getRotationSkewX(), 360, 1e-3) << "the short way, as one angle turns";
    EXPECT_NEAR(node->getRotationSkewY(), 370, 1e-3) << "from 350 to 30: 40 degrees on";
    h.advance(0.5);
    EXPECT_EQ(node->getRotationSkewX(), 10);
    EXPECT_EQ(node->getRotationSkewY(), 30);
}

TEST(Easing, CurvesKeepTheirEnds) {
    using Fn = float (*)(float);
    const Fn curves[] = {ease::sineIn,      ease::sineOut,       ease::sineInOut, ease::backIn,
                         ease::backOut,     ease::backInOut,     ease::bounceIn,  ease::bounceOut,
                         ease::bounceInOut, ease::exponentialOut};
    for (Fn f : curves) {
        // The tolerance leaves room for curves that only approach their end: 1 - 2^(-10t) is
        // 0.99902 at t = 1.
        EXPECT_NEAR(f(0), 0, 1e-3);
        EXPECT_NEAR(f(1), 1, 1e-3);
    }
    EXPECT_NEAR(ease::elasticOut(1, 0.3f), 1, 1e-6);
    EXPECT_NEAR(ease::rateInOut(0.5f, 2), 0.5f, 1e-6);
}

TEST(Easing, CurvesHaveTheirShapeMidway) {
    struct Mid {
        const char* name;
        float value, expected;
    };
    // The values follow from the formulas: sine-in is 1 - cos 45°, exponential-out is 1 - 2^-5,
    // and the in and out forms of back and bounce add up to 1. Back-in-out is sampled at 0.25
    // because a symmetric curve is 0.5 halfway whatever its shape.
    const Mid kMids[] = {
        {"sine-in", ease::sineIn(0.5f), 0.2928932f},
        {"sine-out", ease::sineOut(0.5f), 0.7071068f},
        {"sine-in-out", ease::sineInOut(0.5f), 0.5f},
        {"back-in", ease::backIn(0.5f), -0.0876975f},
        {"back-out", ease::backOut(0.5f), 1.0876975f},
        {"back-in-out", ease::backInOut(0.25f), -0.0996818f},
        {"bounce-in", ease::bounceIn(0.5f), 0.234375f},
        {"bounce-out", ease::bounceOut(0.5f), 0.765625f},
        {"elastic-out", ease::elasticOut(0.5f, 0.3f), 1.015625f},
        {"exponential-out", ease::exponentialOut(0.5f), 0.96875f},
        {"rate-in", ease::rateIn(0.5f, 2), 0.25f},
        {"rate-out", ease::rateOut(0.25f, 2), 0.5f},
    };
    for (const Mid& m : kMids) EXPECT_NEAR(m.value, m.expected, 1e-5) << m.name;
    EXPECT_GT(ease::backOut(0.5f), 1) << "back-out is past its end halfway";
}

}  // namespace
