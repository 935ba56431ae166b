// Scene changes: applied at the end of the frame, later requests supersede earlier ones, covered
// scenes pause until uncovered, transitions hold input off until they end.
#include <gtest/gtest.h>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

/// A scene that records its life cycle and counts touches and keys that reach it.
class ProbeScene : public Scene {
public:
    static Ptr<ProbeScene> create(const std::string& name) {
        Ptr<ProbeScene> s(new ProbeScene());
        s->init();
        s->setName(name);
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [p = s.get()](Touch*, Event*) {
            ++p->touches;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, s);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [p = s.get()](KeyCode c, Event*) {
            if (c == KeyCode::KEY_BACK) ++p->keys;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, s);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    int enters = 0, exits = 0, touches = 0, keys = 0;
};

TEST(Director, ReplaceRequestedMidFrameAppliesAtItsEndAndTheLaterWins) {
    Harness h;
    auto a = ProbeScene::create("a");
    auto b = ProbeScene::create("b");
    auto c = ProbeScene::create("c");
    h.run(a);
    std::vector<std::string> seen;
    h.director()->setSceneChangeObserver([&](Scene* s) { seen.push_back(s->getName()); });
    Scene* during = nullptr;
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       h.director()->replaceScene(b);
                                       during = h.runningScene();
                                       h.director()->replaceScene(c);
                                   })}));
    h.advance(0.1);
    EXPECT_EQ(during, a.get()) << "the change waits for the end of the frame";
    EXPECT_EQ(h.runningScene(), c.get());
    EXPECT_EQ(b->enters, 0) << "the superseded scene is never shown";
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"c"});
}

TEST(Director, CoveredSceneIsPausedUntilThePushedOnePops) {
    Harness h;
    auto hub = ProbeScene::create("hub");
    h.run(hub);
    int finished = 0;
    hub->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { ++finished; })}));
    int timer = 0;
    hub->schedule([&](float) { ++timer; }, "tick");
    h.advance(0.5);
    int timerBefore = timer;
    auto popup = ProbeScene::create("popup");
    h.director()->pushScene(popup);
    h.step();
    h.advance(3.0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(timer, timerBefore + 1) << "only the frame of the push itself ticks";
    h.director()->popScene();
    h.step();
    EXPECT_EQ(h.runningScene(), hub.get());
    h.advance(0.5);
    EXPECT_EQ(finished, 1) << "the sequence goes on where it stopped";
    EXPECT_EQ(hub->enters, 2);
}

TEST(Director, TransitionBlocksTouchesAndKeysUntilItEnds) {
    Harness h;
    auto a = ProbeScene::create("a");
    auto b = ProbeScene::create("b");
    h.run(a);
    h.director()->replaceScene(TransitionFade::create(1.0f, b));
    h.step();
    EXPECT_FALSE(h.director()->getEventDispatcher()->isEnabled());
    h.advance(0.5);
    h.tap(500, 400);
    h.back();
    EXPECT_EQ(a->touches + b->touches, 0);
    EXPECT_EQ(a->keys + b->keys, 0);
    h.advance(0.5);
    EXPECT_EQ(h.runningScene(), b.get());
    EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());
    h.tap(500, 400);
    h.back();
    EXPECT_EQ(b->touches, 1);
    EXPECT_EQ(b->keys, 1);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->enters, 1);
}

TEST(Director, ZeroLengthTransitionsAndCutShortTransitionsLeaveInputOn) {
    Harness h;
    auto a = ProbeScene::create("a");
    auto b = ProbeScene::create("b");
    auto c = ProbeScene::create("c");
    h.run(a);
    h.director()->replaceScene(TransitionCrossFade::create(0, b));
    h.steps(2);
    EXPECT_EQ(h.runningScene(), b.get());
    EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());

    h.director()->replaceScene(TransitionFade::create(1.0f, c));
    h.advance(0.3);
    h.director()->replaceScene(a);  // cuts the fade short
    h.step();
    EXPECT_EQ(h.runningScene(), a.get());
    EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(c->enters, c->exits);
    EXPECT_FALSE(b->isRunning());
}

TEST(Director, PushWithFadeThenPopResumesTheHub) {
    Harness h;
    auto hub = ProbeScene::create("hub");
    h.run(hub);
    auto popup = ProbeScene::create("popup");
    h.director()->pushScene(TransitionFade::create(0.5f, popup));
    h.advance(1.0);
    EXPECT_EQ(h.runningScene(), popup.get());
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
    h.director()->popScene();
    h.step();
    EXPECT_EQ(h.runningScene(), hub.get());
    EXPECT_TRUE(hub->isRunning());
    h.director()->popToRootScene();
    h.director()->end();
    h.step();
    EXPECT_TRUE(h.director()->isEnded());
}

TEST(Director, PauseStopsTimeAndStoppedLoopRunsNoFrames) {
    Harness h;
    auto a = ProbeScene::create("a");
    h.run(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "t");
    h.director()->pause();
    h.steps(10);
    EXPECT_EQ(ticks, 0);
    h.director()->resume();
    h.director()->stopAnimation();
    h.steps(10);
    EXPECT_EQ(ticks, 0);
    h.director()->startAnimation();
    h.steps(10);
    EXPECT_EQ(ticks, 10);
}

}  // namespace
