// Timing rules of actions that scenes lean on: exact ends, time handed over inside sequences,
// counted repeats and the running-action count used as a lock.
#include <gtest/gtest.h>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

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
    h.steps(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 37.3f));
    h.steps(29);
    EXPECT_EQ(calls, 0);
    h.step();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 1.0, 1e-9);
    EXPECT_EQ(node->getPosition(), Vec2(100 + 11.1f, 37.3f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, IntervalActionsEndExactlyOnTheirTargets) {
    node->setScale(0.37f);
    node->setOpacity(3);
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
    auto repeat = Repeat::create(body, 4294967295u);
    node->runAction(repeat);
    h.advance(1.0);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(repeat->getCompletions(), 10u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    int small = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++small; })}), 3));
    h.advance(2.0);
    EXPECT_EQ(small, 3);
}

TEST_F(ActionsTest, RunningActionCountIsExactForLocks) {
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "an action started this frame counts at once";
    size_t seenInCallback = 99;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                          seenInCallback = node->getNumberOfRunningActions();
                                      })}));
    h.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a finished action does not count";
    EXPECT_EQ(seenInCallback, 1u) << "the finished delay no longer counts; the calling sequence still runs";
}

TEST_F(ActionsTest, MovesRunningTogetherAddUp) {
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    h.advance(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
}

TEST_F(ActionsTest, CallbackMayRemoveTheNodeThatRunsIt) {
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
    h.advance(0.55);
    h.advance(0.5);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.2f), Show::create()}));
    h.step();
    EXPECT_FALSE(node->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, SpeedAndSpawnHandOverTime) {
    int done = 0;
    node->runAction(Sequence::create({Spawn::create({DelayTime::create(0.2f), MoveBy::create(0.5f, {10, 0})}),
                                      CallFunc::create([&] { ++done; })}));
    node->runAction(
        Speed::create(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { ++done; })}), 2.0f));
    h.advance(0.5);
    EXPECT_EQ(done, 2);
}

TEST(Easing, CurvesKeepTheirEnds) {
    using Fn = float (*)(float);
    const Fn curves[] = {ease::sineIn,      ease::sineOut,       ease::sineInOut, ease::backIn,
                         ease::backOut,     ease::backInOut,     ease::bounceIn,  ease::bounceOut,
                         ease::bounceInOut, ease::exponentialOut};
    for (Fn f : curves) {
        EXPECT_NEAR(f(0), 0, 1e-3);
        EXPECT_NEAR(f(1), 1, 1e-3);
    }
    EXPECT_NEAR(ease::elasticOut(1, 0.3f), 1, 1e-6);
    EXPECT_NEAR(ease::rateInOut(0.5f, 2), 0.5f, 1e-6);
}

}  // namespace
