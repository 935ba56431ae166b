// Geometry, opacity and ownership rules of nodes, and how touches reach listeners.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

TEST(Geometry, ContainsAndIntersectsIncludeEdges) {
    // Spans x 10 to 110 and y 20 to 70, with both ends inside; the two misses are 0.01 beyond an
    // edge.
    Rect r(10, 20, 100, 50);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{110, 70}, true}, {{60, 45}, true}, {{9.99f, 45}, false}, {{60, 70.01f}, false}};
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    // Shares only the corner (110, 70); the next one shares only (10, 20). Touching is enough to
    // intersect.
    EXPECT_TRUE(r.intersectsRect(Rect(110, 70, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 10, 20)));
    EXPECT_FALSE(r.intersectsRect(Rect(110.5f, 70, 5, 5)));
}

TEST(Geometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    // Declared before the nodes so that it's destroyed after them, as locals go in reverse order.
    Harness h;
    auto s = Sprite::createWithSize("box.png", {100, 40});
    s->setPosition(200, 300);
    // The sprite is anchored at its middle: 200 - 50 = 150 and 300 - 20 = 280. Scaled to 200 x 20
    // below, it starts at 200 - 100 = 100 and 300 - 10 = 290.
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 280, 100, 40));
    s->setScale(2, 0.5f);
    EXPECT_EQ(s->getBoundingBox(), Rect(100, 290, 200, 20));
    s->setScale(1);
    s->setRotation(90);
    // A quarter turn swaps width and height; the tolerance allows for rounding in the rotation.
    Rect b = s->getBoundingBox();
    EXPECT_NEAR(b.size.width, 40, 1e-3);
    EXPECT_NEAR(b.size.height, 100, 1e-3);
    EXPECT_NEAR(b.getMidX(), 200, 1e-3);
    s->setScaleX(-1);
    s->setRotation(0);
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 280, 100, 40)) << "a mirrored sprite keeps its box";
}

TEST(Geometry, NodeSpaceConversionsRoundTripAndScaleZeroCannotBeHit) {
    Harness h;
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(30);
    auto child = Sprite::createWithSize("c.png", {20, 20});
    child->setPosition(10, 5);
    parent->addChild(child);
    Vec2 w = child->convertToWorldSpace({3, 4});
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);

    child->setScale(0);
    // This is the child's own position, which at scale 1 would come back as its middle (10, 10),
    // inside the rectangle. At scale 0 there is no inverse to apply, and the result must still
    // fall outside.
    Vec2 p = child->convertToNodeSpace(parent->convertToWorldSpace({10, 5}));
    EXPECT_FALSE(Rect(0, 0, 20, 20).containsPoint(p));
}

TEST(Geometry, NothingAtScaleZeroIsHitWhileAPointBoxIsFound) {
    Harness h;
    Rect probe(490, 290, 20, 20);  // a tool's probe around (500, 300)
    // Size alone can't decide a hit: a node without content and a node at scale 0 both have an
    // empty box at (500, 300), yet the first must be found and the second must not.
    struct Case {
        const char* name;
        Size content;
        float scaleX, scaleY;
        bool hit;
    } cases[] = {
        {"normal", {100, 40}, 1, 1, true},
        {"scale 0", {100, 40}, 0, 0, false},
        {"x scale 0", {100, 40}, 0, 1, false},
        {"y scale 0", {100, 40}, 1, 0, false},
        {"mirrored", {100, 40}, -1, 1, true},
        {"content size 0 (a marker, a particle system)", {0, 0}, 1, 1, true},
        {"content size 0 at scale 0", {0, 0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto n = Node::create();
        n->setAnchorPoint({0.5f, 0.5f});
        n->setContentSize(c.content);
        n->setPosition(500, 300);
        n->setScale(c.scaleX, c.scaleY);
        Rect box = n->getBoundingBox();
        EXPECT_EQ(box.containsPoint({500, 300}), c.hit) << c.name;
        EXPECT_EQ(box.intersectsRect(probe), c.hit) << c.name;
        // Asked both ways round, since the collapsed box may be the caller or the argument.
        EXPECT_EQ(probe.intersectsRect(box), c.hit) << c.name;
        EXPECT_FLOAT_EQ(box.getMidX(), 500) << c.name << ": the box stays in place for layout";
        // A mirrored node has a positive width: |100 * -1| = 100.
        EXPECT_FLOAT_EQ(box.size.width, std::abs(c.content.width * c.scaleX)) << c.name;
    }
}

TEST(Geometry, LayerScalesAboutItsAnchorWhileItsPositionIsTheCorner) {
    Harness h;
    auto layer = Layer::create();
    layer->setAnchorPoint({0.5f, 1});
    layer->setScaleY(0.5f);
    // The anchor (0.5, 1) lies at (512, 768) and stays put under scaling, while the bottom rises
    // to 768 - 768 * 0.5 = 384. If the position placed the anchor instead of the corner, the top
    // would land at y = 0.
    Vec2 top = layer->convertToWorldSpace({512, 768});
    Vec2 bottom = layer->convertToWorldSpace({512, 0});
    EXPECT_NEAR(top.y, 768, 1e-3);
    EXPECT_NEAR(bottom.y, 384, 1e-3);
}

TEST(Look, OpacityIsAByteThatDoesNotCascadeUnlessAsked) {
    Harness h;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Switching the cascade on reaches a child added earlier and uses the opacity already set.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // 260 doesn't fit in a byte: 260 - 256 = 4.
    child->setOpacity(static_cast<uint8_t>(250 + 10));
    EXPECT_EQ(child->getOpacity(), 4) << "opacity wraps as an unsigned byte, as stored states expect";
}

TEST(Tree, ZOrderIsStableAndReorderable) {
    Harness h;
    auto p = Node::create();
    std::vector<Node*> kids;
    for (int i = 0; i < 4; ++i) {
        auto n = Node::create();
        n->setTag(i);
        // Tags 0 and 2 get order 0, tags 1 and 3 get order 1; equal orders keep the order in which
        // they were added, giving 0, 2, 1, 3.
        p->addChild(n, i % 2);
        kids.push_back(n.get());
    }
    p->sortAllChildren();
    std::vector<int> order;
    for (auto& c : p->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3}));
    // A changed order counts as a new arrival, so tag 0 goes behind 1 and 3, which already have
    // order 1, and doesn't return to its old place before them.
    kids[0]->setLocalZOrder(1);
    p->sortAllChildren();
    order.clear();
    for (auto& c : p->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
}

TEST(Tree, DestroyingANodeCancelsItsActionsSchedulesAndListeners) {
    Harness h;
    auto scene = Scene::create();
    h.run(scene);
    int calls = 0;
    {
        // The handle lives only in this block. Removal drops the tree's hold on the node and the
        // end of the block drops the last one, so the node is destroyed before the tap. The sprite
        // covers the tapped point, and its listener would claim any touch.
        auto n = Sprite::createWithSize("gone.png", {1024, 768});
        n->setPosition(512, 384);
        scene->addChild(n);
        n->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })}));
        n->scheduleOnce([&](float) { ++calls; }, 0.2f, "once");
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch*, Event*) {
            ++calls;
            return true;
        };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        EXPECT_EQ(h.director()->getEventDispatcher()->getListenerCount(), 1u);
        n->removeFromParent();
    }
    h.tap(512, 384);
    // Well past the 0.2 second delays, so a surviving action or schedule would have raised
    // `calls`.
    h.advance(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(h.director()->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST(Tree, ReparentingKeepsActionsRunning) {
    Harness h;
    auto scene = Scene::create();
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    auto n = Node::create();
    a->addChild(n);
    h.run(scene);
    n->runAction(MoveBy::create(1.0f, {100, 0}));
    h.advance(0.5);
    // Half of the 100 units are covered under `a` and the rest under `b`; an action stopped by the
    // move would leave x near 50.
    n->reparentTo(b, 3);
    h.advance(0.5);
    EXPECT_EQ(n->getParent(), b.get());
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

/// A scene with two overlapping listener sprites.
struct InputTest : ::testing::Test {
    Harness h;
    Ptr<Scene> scene = Scene::create();
    std::vector<std::string> events;
    // Logs each call as "name:phase". The lambdas copy `name`, so a temporary string is fine, but
    // they keep `node` as a raw pointer, so the node must outlive the touches sent.
    Ptr<EventListenerTouchOneByOne> listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=, this](Touch* t, Event*) {
            // The bounding box is in the parent's space, so the touch is converted to that space
            // first.
            bool inside =
                node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(t->getLocation()));
            // Logged before the claim is decided, so a listener that declines a touch still shows
            // up as having been asked.
            events.push_back(name + ":began");
            return claim && inside;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { events.push_back(name + ":moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { events.push_back(name + ":ended"); };
        l->onTouchCancelled = [=, this](Touch*, Event*) { events.push_back(name + ":cancelled"); };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // The box covers x 400 to 600 and y 300 to 500. The scene owns it, so the returned pointer is
    // good while the box stays in the scene.
    Node* addBox(int z) {
        auto s = Sprite::createWithSize("box.png", {200, 200});
        s->setPosition(500, 400);
        scene->addChild(s, z);
        return s.get();
    }
};

TEST_F(InputTest, TopMostClaimsAndSwallows) {
    Node* low = addBox(1);
    Node* high = addBox(2);
    // The lower box registers first, so the result shows that drawing order decides, not the order
    // of registration.
    listen(low, "low", true, true);
    listen(high, "high", true, true);
    h.run(scene);
    h.drag({500, 400}, {520, 400}, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"high:began", "high:moved", "high:moved", "high:ended"}));
}

TEST_F(InputTest, UnclaimedOrUnswallowedTouchesGoOnDown) {
    Node* low = addBox(1);
    Node* high = addBox(2);
    listen(low, "low", true, true);
    // Swallowing has no effect without a claim: "high" is asked, declines, and hears nothing more
    // of that finger.
    listen(high, "high", false, true);
    h.run(scene);
    h.tap(500, 400);
    EXPECT_EQ(events, (std::vector<std::string>{"high:began", "low:began", "low:ended"}));
    events.clear();
    h.touchDown(0, {500, 400});
    h.touchCancel(0);
    EXPECT_EQ(events, (std::vector<std::string>{"high:began", "low:began", "low:cancelled"}));
}

TEST_F(InputTest, GlobalSwitchBlocksTouchesAndKeysAndPausedNodesHearNothing) {
    Node* box = addBox(1);
    listen(box, "box", true, true);
    int keys = 0;
    auto k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode c, Event*) { keys += c == KeyCode::KEY_BACK ? 1 : 0; };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, scene);
    h.run(scene);
    h.director()->getEventDispatcher()->setEnabled(false);
    h.tap(500, 400);
    h.back();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(keys, 0);
    h.director()->getEventDispatcher()->setEnabled(true);
    // The same key now counts, which shows that the earlier zero came from the switch and not from
    // a listener that never worked.
    h.back();
    EXPECT_EQ(keys, 1);
    // Only the box is paused; the dispatcher is on again, so the silence comes from the node's own
    // state.
    box->pause();
    h.tap(500, 400);
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, AllAtOnceSeesSeveralFingersWithIdsAndPreviousLocations) {
    std::vector<std::pair<int, Vec2>> moved;
    Vec2 previous;
    auto l = EventListenerTouchAllAtOnce::create();
    l->onTouchesMoved = [&](const std::vector<Touch*>& ts, Event*) {
        for (Touch* t : ts) {
            moved.emplace_back(t->getID(), t->getLocation());
            // Overwritten by each move, so at the end it belongs to the last one: finger 0 going
            // from (100, 100) to (90, 100).
            previous = t->getPreviousLocation();
        }
    };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    h.run(scene);
    h.touchDown(0, {100, 100});
    h.touchDown(1, {300, 300});
    h.touchMove(1, {310, 300});
    h.touchMove(0, {90, 100});
    h.touchUp(0, {90, 100});
    h.touchUp(1, {310, 300});
    // Stops the test here on a mismatch, because the lines below index both entries. The lifts
    // happen where the fingers already are and add no moves.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].first, 1);
    EXPECT_EQ(moved[1].first, 0);
    EXPECT_EQ(previous, Vec2(100, 100));
}

}  // namespace
