// Scene changes: applied at the end of the frame, later requests supersede earlier ones, covered
// scenes pause until uncovered, transitions hold input off until they end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "eng/base/Random.h"
#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

/// A scene that records its life cycle and counts touches and keys that reach it.
class ProbeScene : public Scene {
public:
    // Sets up everything a test later reads from the scene. It registers with the Director's
    // dispatcher, so the tests make their Harness first. The callbacks capture a plain pointer:
    // they are held on the scene's behalf, and a counted one would let the scene keep itself
    // alive.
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
        // Built before the scene runs, as scenes do in their set-up: it starts when they enter.
        s->schedule([p = s.get()](float) { ++p->ticks; }, "tick");
        s->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        return s;
    }
    /// Whether the scene's own timer and action run now.
    bool isTicking(Harness& h) {
        int before = ticks;
        float turn = getRotation();
        h.advance(0.5);
        // Half a second is 30 frames, so the timer must fire exactly once a frame, and the action
        // turns the scene by about 45 degrees. Asking therefore moves the whole game on by half a
        // second.
        return ticks == before + 30 && getRotation() != turn;
    }
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    int enters = 0, exits = 0, touches = 0, keys = 0, ticks = 0;
};

TEST(Director, ReplaceRequestedMidFrameAppliesAtItsEndAndTheLaterWins) {
    Harness h;
    auto a = ProbeScene::create("a");
    auto b = ProbeScene::create("b");
    auto c = ProbeScene::create("c");
    h.run(a);
    std::vector<std::string> seen;
    // Installed after the first scene runs, so "a" is not in the list and only the requested
    // change can appear.
    h.director()->setSceneChangeObserver([&](Scene* s) { seen.push_back(s->getName()); });
    Scene* during = nullptr;
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       h.director()->replaceScene(b);
                                       // Read between the two requests: the first must not have
                                       // changed the running scene yet, nor may the second find
                                       // "b" in place.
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
    // The push is applied at the end of this frame, so the hub still gets one tick in it. That is
    // the one extra tick allowed below.
    h.step();
    h.advance(3.0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(timer, timerBefore + 1) << "only the frame of the push itself ticks";
    h.director()->popScene();
    h.step();
    EXPECT_EQ(h.runningScene(), hub.get());
    h.advance(0.5);
    // The one-second delay had run for 0.5 seconds and the frame of the push. The three covered
    // seconds do not count, and the last half second completes it.
    EXPECT_EQ(finished, 1) << "the sequence goes on where it stopped";
    // Entered once when run and once when uncovered, so being covered counts as leaving.
    EXPECT_EQ(hub->enters, 2);
}

// A scene's own late "pop me" pops it only while it is on top: left another way first (replaced
// under a fade with the stack cleared, or covered), its request changes nothing and never ends the
// game.
TEST(Director, PoppingASceneThatIsNoLongerOnTopDoesNothing) {
    Harness h;
    auto hub = ProbeScene::create("hub");
    h.run(hub);
    auto closeUp = ProbeScene::create("close-up");
    h.director()->pushScene(closeUp);
    h.step();
    auto menu = ProbeScene::create("menu");
    h.director()->pushScene(menu);
    h.step();
    // The stack is hub, close-up, menu. Naming a scene makes the pop conditional on that scene
    // being on top, so all three stay.
    h.director()->popScene(closeUp.get());  // covered: not on top
    h.step();
    EXPECT_EQ(h.runningScene(), menu.get());
    EXPECT_EQ(h.director()->getSceneStackSize(), 3u);

    h.director()->popScene(menu.get());
    h.step();
    EXPECT_EQ(h.runningScene(), closeUp.get());
    h.director()->replaceScene(TransitionFade::create(0.2f, menu));
    h.director()->popScene(closeUp.get());  // replaced in this frame, so gone from the top already
    h.step();
    h.advance(0.1);
    // Halfway through the 0.2 second fade. The top is now the fade to the menu, so this late
    // request must not take it down and leave the hub alone.
    h.director()->popScene(closeUp.get());  // its own timer, due during the fade
    h.advance(0.5);
    EXPECT_FALSE(h.director()->isEnded());
    EXPECT_EQ(h.runningScene(), menu.get());
    // The hub and the menu: the replacement took the close-up's place and none of the later pops
    // removed a level.
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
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
    // Summed over both scenes, as input must reach neither the one going out nor the one coming
    // in.
    EXPECT_EQ(a->touches + b->touches, 0);
    EXPECT_EQ(a->keys + b->keys, 0);
    // With the first step and the earlier half second this passes the fade's full second, so input
    // must be back.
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

TEST(Director, AScenesStepsDrawAsideOnceAnotherIsAskedForSoTheyCannotShiftItsDraws) {
    // What the scene faded to draws every frame, with and without a scene fading out under it
    // that draws from its timers and actions meanwhile.
    auto drawnByTheNewScene = [](bool busyOldScene) {
        Harness h;
        auto old = Scene::create();
        if (busyOldScene) {
            // The old scene draws from its timer here and from an action below, through two
            // different calls, so both kinds of step and both ways of drawing are covered.
            old->schedule([](float) { (void)eng::arc4random(); }, "draw");
            old->runAction(RepeatForever::create(Sequence::create(
                {DelayTime::create(0.1f), CallFunc::create([] { (void)Random::uniformInt(1, 6); })})));
        }
        h.run(old);
        h.advance(0.5);
        // Both runs start the new scene from the same state here. Without it, the busy scene's
        // draws in the half second before would already have made the lists differ.
        Random::reseedAllFor("new");  // as a scene's making does
        auto next = Scene::create();
        // Shared between this function and the timer's callback, which lives as long as the scene
        // holds it.
        auto drawn = std::make_shared<std::vector<uint32_t>>();
        // One draw from each source goes into every value, so a shift in either one shows.
        next->schedule([drawn](float) { drawn->push_back(eng::arc4random() ^ Random::engine()()); }, "draw");
        h.director()->replaceScene(TransitionFade::create(1.0f, next));
        h.advance(1.5);
        return *drawn;
    };
    const std::vector<uint32_t> alone = drawnByTheNewScene(false);
    // One and a half seconds are about 90 frames. The bound keeps two empty lists from passing as
    // equal, and shows that the new scene's timer already runs during the fade.
    EXPECT_GT(alone.size(), 80u);
    EXPECT_EQ(drawnByTheNewScene(true), alone);
}

TEST(Director, ZeroLengthTransitionsAndCutShortTransitionsLeaveInputOn) {
    Harness h;
    auto a = ProbeScene::create("a");
    auto b = ProbeScene::create("b");
    auto c = ProbeScene::create("c");
    h.run(a);
    // A length of 0 must finish within the next two frames and not leave input switched off.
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
    // Whether or not the fade had entered "c" before it was cut short, each entry must have been
    // matched by an exit.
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
    // The fade gave its place to the popup and did not keep a level of its own, so one pop leads
    // back to the hub.
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
    h.director()->popScene();
    h.step();
    EXPECT_EQ(h.runningScene(), hub.get());
    EXPECT_TRUE(hub->isRunning());
    // The hub is the only scene left, so there is nothing above it to remove.
    h.director()->popToRootScene();
    h.director()->end();
    h.step();
    EXPECT_TRUE(h.director()->isEnded());
}

TEST(Director, SceneRequestDuringATransitionEndsItCleanly) {
    // A scene change asked while a fade runs ends the fade first: the scene faded to takes its
    // place (also under a pushed scene), input is on again, and the scenes left run their timers.
    struct Case {
        const char* name;
        bool pushedFade;  // the fade was a push (else a replace)
        std::function<void(Harness&, Scene* third)> request;
        const char* running;
        size_t depth;
        std::vector<const char*> ticking;
    } cases[] = {
        {"replace", false, [](Harness& h, Scene* c) { h.director()->replaceScene(c); }, "c", 1, {"c"}},
        {"push then pop",
         false,
         [](Harness& h, Scene* c) {
             h.director()->pushScene(c);
             // The push must be applied before the pop is asked for. The fade has handed its place
             // to "b" by then, giving the stack b, c; the pop that follows is applied by the step
             // in the loop below.
             h.step();
             EXPECT_EQ(h.runningScene(), c);
             EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
             EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());
             h.director()->popScene();
         },
         "b",
         1,
         {"b"}},
        {"pop of a pushed fade", true, [](Harness& h, Scene*) { h.director()->popScene(); }, "a", 1, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        std::map<std::string, Ptr<ProbeScene>> scenes;
        for (const char* name : {"a", "b", "c"}) scenes[name] = ProbeScene::create(name);
        h.run(scenes["a"]);
        auto fade = TransitionFade::create(1.0f, scenes["b"]);
        if (c.pushedFade) {
            h.director()->pushScene(fade);
        } else {
            h.director()->replaceScene(fade);
        }
        h.advance(0.3);
        // Confirms that the fade is still running, 0.3 seconds into its one second; otherwise the
        // request would not fall inside a transition.
        ASSERT_FALSE(h.director()->getEventDispatcher()->isEnabled());
        c.request(h, scenes["c"]);
        h.step();
        EXPECT_EQ(h.runningScene(), scenes[c.running].get());
        EXPECT_EQ(h.director()->getSceneStackSize(), c.depth);
        EXPECT_TRUE(h.director()->getEventDispatcher()->isEnabled());
        for (const char* name : c.ticking) EXPECT_TRUE(scenes[name]->isTicking(h)) << name;
        h.tap(500, 400);
        // No other tap was sent in this case, so exactly one touch means it arrived once and to
        // this scene.
        EXPECT_EQ(scenes[c.running]->touches, 1) << "the scene shown takes touches";
        for (auto& [name, scene] : scenes) {
            if (scene != h.runningScene()) {
                EXPECT_FALSE(scene->isRunning()) << name << " left";
            }
        }
    }
}

TEST(Director, PushAndReplaceInOneFrameLeaveTheCoveredSceneWhole) {
    Harness h;
    auto hub = ProbeScene::create("hub");
    h.run(hub);
    h.advance(0.5);
    auto popup = ProbeScene::create("popup");
    auto other = ProbeScene::create("other");
    h.director()->pushScene(popup);
    h.director()->replaceScene(other);  // supersedes the push's top, not the scene beneath
    // Both requests are applied together: the stack goes from hub to hub, popup and then to hub,
    // other, without the popup ever being entered.
    h.step();
    EXPECT_EQ(h.runningScene(), other.get());
    EXPECT_EQ(h.director()->getSceneStackSize(), 2u);
    EXPECT_EQ(popup->enters, 0);
    EXPECT_FALSE(hub->isTicking(h)) << "covered: paused";
    h.director()->popScene();
    h.step();
    EXPECT_EQ(h.runningScene(), hub.get());
    EXPECT_TRUE(hub->isTicking(h)) << "its timers and actions survived the cover";
    EXPECT_FALSE(other->isRunning());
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
    // Time is running again at this point, so the missing ticks below are due to the stopped loop
    // alone.
    h.director()->stopAnimation();
    h.steps(10);
    EXPECT_EQ(ticks, 0);
    h.director()->startAnimation();
    h.steps(10);
    // One tick for each of these ten frames; the twenty steps before are not made up for.
    EXPECT_EQ(ticks, 10);
}

}  // namespace
