// The one detach rule: removal with cleanup cancels a node's actions, schedules and listeners;
// removal without cleanup (re-parenting, keeping a node aside) keeps them all. A node's own
// behaviour (figures and particles animating, a layer's keypad) comes back when it is re-added.
#include <gtest/gtest.h>

#include <functional>

#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/media/SkeletonData.h"
#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// Takes nodes out of a running scene, puts them back, lets time pass and compares counters,
// positions and registrations to see what survived. The fixture runs an empty scene, and each test
// adds its own nodes to it. The checks come after the node is back in the scene, since a node
// outside it stands still whether or not its work was cancelled. Where both kinds of removal are
// covered, a table runs the same steps with and without cleanup.
struct DetachRuleTest : ::testing::Test {
    DetachRuleTest() { h.run(scene); }
    // Declared before the nodes, so it is constructed first and destroyed last.
    Harness h;
    Ptr<Scene> scene = Scene::create();
    Ptr<Node> aside = Node::create();  // a second parent in the scene
};

TEST_F(DetachRuleTest, CleanupCancelsActionsSchedulesAndListenersAndNoCleanupKeepsThem) {
    struct Case {
        const char* name;
        std::function<void(DetachRuleTest&, Node*)> detach;  // and put back into the scene
        bool keeps;
    } cases[] = {
        {"removeFromParent",
         [](DetachRuleTest& t, Node* n) {
             // The node has no parent for a moment here; the test's own `node` keeps it alive
             // until it is added again.
             n->removeFromParent();
             t.scene->addChild(n);
         },
         false},
        {"removeChild",
         [](DetachRuleTest& t, Node* n) {
             t.scene->removeChild(n);
             t.scene->addChild(n);
         },
         false},
        {"removeAllChildren",
         [](DetachRuleTest& t, Node* n) {
             t.scene->removeAllChildren();
             t.scene->addChild(n);
         },
         false},
        {"removeFromParentAndCleanup(false)",
         [](DetachRuleTest& t, Node* n) {
             n->removeFromParentAndCleanup(false);
             t.scene->addChild(n);
         },
         true},
        {"removeChild(n, false)",
         [](DetachRuleTest& t, Node* n) {
             t.scene->removeChild(n, false);
             t.scene->addChild(n);
         },
         true},
        {"removeAllChildrenWithCleanup(false)",
         [](DetachRuleTest& t, Node* n) {
             t.scene->removeAllChildrenWithCleanup(false);
             t.scene->addChild(n);
         },
         true},
        {"reparentTo",
         [](DetachRuleTest& t, Node* n) {
             // The second parent has to be in the scene first, or the node would land outside the
             // running tree and stop for that reason.
             t.scene->addChild(t.aside);
             n->reparentTo(t.aside, 0);
         },
         true},
    };
    int ticks = 0, touches = 0, keys = 0;  // outlive each case: its node runs until the next one starts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns the member as well as running the scene, because the detach functions reach it
        // through `t.scene`.
        h.run(scene = Scene::create());
        ticks = touches = keys = 0;
        aside = Node::create();
        // As large as the 1024 x 768 screen, so the tap at (512, 384) hits it wherever the move
        // has got to: at x 612 it still spans 100 to 1124.
        auto node = Sprite::createWithSize("pad.png", {1024, 768});
        node->setPosition(512, 384);
        scene->addChild(node);
        node->runAction(MoveBy::create(1.0f, {100, 0}));
        node->schedule([&](float) { ++ticks; }, "tick");
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
        auto key = EventListenerKeyboard::create();
        key->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
        EventDispatcher* dispatcher = h.director()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touch, node);
        // A fixed-priority listener has no place in the scene graph; naming the node as its owner
        // is what ties it to the node's removal.
        dispatcher->addEventListenerWithFixedPriority(key, 1, node);
        h.advance(0.5);

        c.detach(*this, node);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.keeps ? 1u : 0u);
        // Drops the ticks from before the removal. Touches and keys need no reset, as nothing has
        // been tapped or pressed yet in this case.
        ticks = 0;
        h.advance(0.5);
        h.tap(512, 384);
        h.back();
        // The move covers 100 units in one second, so it stands at 562 when the node is detached.
        // Kept, it runs its second half to 612; cancelled, it stays at 562.
        EXPECT_FLOAT_EQ(node->getPositionX(), c.keeps ? 612 : 562) << "the move";
        EXPECT_EQ(ticks > 0, c.keeps) << "the timer";
        EXPECT_EQ(touches, c.keeps ? 1 : 0) << "the touch listener";
        EXPECT_EQ(keys, c.keeps ? 1 : 0) << "the owned key listener";
        EXPECT_EQ(touch->isRegistered(), c.keeps);
        EXPECT_EQ(key->isRegistered(), c.keeps);
    }
}

TEST_F(DetachRuleTest, CleanupReachesTheWholeSubtree) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    // Never ends by itself, so a count of 0 below can only come from the cleanup.
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    auto l = EventListenerTouchOneByOne::create();
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, child);
    // Only the parent is removed; nothing is called on the child. No frame has run yet, so any
    // tick counted later would come from a timer that survived.
    parent->removeFromParent();
    scene->addChild(parent);
    h.advance(0.5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(l->isRegistered());
}

TEST_F(DetachRuleTest, FiguresAndParticleSystemsReAddedAnimateAgain) {
    ParticleSystem::Description sparks;
    // At 20 a second, half a second gives about 10 particles. A life of 10 seconds outlasts the
    // test and 50 is never reached, so the count can only grow while the system emits.
    sparks.maxParticles = 50;
    sparks.emissionRate = 20;
    sparks.life = 10;
    Ptr<SkeletonData> data =
        SkeletonData::parse(R"({"animations": [{"name": "Idle", "duration": 2}]})", "figure.json", 1.0f);
    struct Case {
        const char* name;
        bool cleanup;
    } cases[] = {{"with cleanup", true}, {"without cleanup", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto burst = ParticleSystem::createWithDescription(sparks);
        auto figure = SkeletonAnimation::createWithData(data);
        figure->setAnimation(0, "Idle", true);
        for (Node* n : {static_cast<Node*>(burst.get()), static_cast<Node*>(figure.get())})
            scene->addChild(n);
        h.advance(0.5);
        size_t particles = burst->getParticleCount();
        double played = figure->getCurrent(0)->getTrackTime();
        EXPECT_GT(particles, 0u);
        EXPECT_GT(played, 0.4);

        burst->removeFromParentAndCleanup(c.cleanup);
        figure->removeFromParentAndCleanup(c.cleanup);
        h.advance(0.5);
        // Exact equality is meant: one frame's update outside the tree could already change the
        // count or the track time.
        EXPECT_EQ(burst->getParticleCount(), particles) << "nothing moves out of the tree";
        EXPECT_EQ(figure->getCurrent(0)->getTrackTime(), played);
        scene->addChild(burst);
        scene->addChild(figure);
        h.advance(0.5);
        EXPECT_GT(burst->getParticleCount(), particles) << "emits again";
        EXPECT_GT(figure->getCurrent(0)->getTrackTime(), played + 0.4) << "plays again";
        burst->removeFromParent();
        figure->removeFromParent();
    }
}

TEST_F(DetachRuleTest, ALayersKeypadWorksAgainAfterARemovalWithCleanup) {
    struct KeyLayer : Layer {
        int backs = 0;
        void onKeyReleased(KeyCode code, Event*) override { backs += code == KeyCode::KEY_BACK ? 1 : 0; }
    };
    Ptr<KeyLayer> layer(new KeyLayer());
    // Made with `new` rather than a create function, so `init` has to be called by hand.
    layer->init();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    h.back();
    layer->removeFromParent();
    h.back();
    EXPECT_TRUE(layer->isKeypadEnabled());
    scene->addChild(layer);
    h.back();
    // Three presses: the first and third reach the layer, the second falls while it is out of the
    // scene. The keypad setting itself stays on throughout.
    EXPECT_EQ(layer->backs, 2);
}

}  // namespace
