// Node lifetimes: a node taken out of the tree lives until the end of the frame, so the callback
// that removed it (or removed its parent) may go on using it; listeners never outlive the node,
// and so the scene, they belong to. Under AddressSanitizer a premature free fails these tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "eng/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

/// A layer that counts its destruction and has a member the callbacks write after removing it.
class Popup : public Layer {
public:
    static Ptr<Popup> create(int& destroyed) {
        Ptr<Popup> p(new Popup(destroyed));
        p->init();
        return p;
    }
    ~Popup() override { ++m_destroyed; }
    int closings = 0;

private:
    explicit Popup(int& destroyed) : m_destroyed(destroyed) {}
    int& m_destroyed;
};

struct LifetimeTest : ::testing::Test {
    LifetimeTest() { h.run(scene); }
    Harness h;
    Ptr<Scene> scene = Scene::create();
    int destroyed = 0;

    /// A popup in the scene held by nothing but the tree, with a full-screen button-like child.
    Popup* addPopup() {
        auto popup = Popup::create(destroyed);
        auto child = Sprite::createWithSize("close.png", {1024, 768});
        child->setPosition(512, 384);
        child->setName("close");
        popup->addChild(child);
        scene->addChild(popup);
        return popup.get();
    }
};

TEST_F(LifetimeTest, EveryWayOutOfTheTreeKeepsTheNodeUntilTheFrameEnds) {
    struct Case {
        const char* name;
        std::function<void(LifetimeTest&, Popup*)> remove;
    } cases[] = {
        {"removeFromParent", [](LifetimeTest&, Popup* p) { p->removeFromParent(); }},
        {"removeChild", [](LifetimeTest& t, Popup* p) { t.scene->removeChild(p); }},
        {"removeChild without cleanup", [](LifetimeTest& t, Popup* p) { t.scene->removeChild(p, false); }},
        {"removeChildByName",
         [](LifetimeTest& t, Popup* p) {
             p->setName("popup");
             t.scene->removeChildByName("popup");
         }},
        {"removeAllChildren", [](LifetimeTest& t, Popup*) { t.scene->removeAllChildren(); }},
        {"scene replaced",
         [](LifetimeTest& t, Popup*) {
             t.h.director()->replaceScene(Scene::create());
             t.scene = nullptr;  // only the director holds the old scene now
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.run(scene = Scene::create());
        destroyed = 0;
        Popup* popup = addPopup();
        bool aliveAfterRemoval = false;
        scene->runAction(CallFunc::create([&] {
            c.remove(*this, popup);
            ++popup->closings;
            aliveAfterRemoval = destroyed == 0;
        }));
        h.step();
        EXPECT_TRUE(aliveAfterRemoval);
        EXPECT_EQ(destroyed, 1) << "released once the frame is over";
    }
}

TEST_F(LifetimeTest, CallbacksThatRemoveTheirOwnNodeOrItsLayerMayGoOnUsingThem) {
    // Each callback closes the popup and then writes to it and to its child, as closing code does.
    auto closeAndTouch = [](Popup* popup) {
        Node* child = popup->getChildByName("close");
        popup->removeFromParent();
        ++popup->closings;
        popup->setVisible(false);
        child->setOpacity(0);
        child->stopAllActions();
    };
    int late = 0;  // what must never run once the popup has closed
    struct Case {
        const char* name;
        std::function<void(Harness&, Popup*)> arm;  // sets up the callback
        std::function<void(Harness&)> fire;         // makes it run
    } cases[] = {
        {"timer on the popup",
         [&](Harness&, Popup* p) {
             p->scheduleOnce([=](float) { closeAndTouch(p); }, 0.1f, "close");
             p->scheduleOnce([&](float) { ++late; }, 0.2f, "later");
         },
         [](Harness& h) { h.advance(0.3); }},
        {"touch handler of the popup",
         [&](Harness& h, Popup* p) {
             auto l = EventListenerTouchOneByOne::create();
             l->setSwallowTouches(true);
             l->onTouchBegan = [=](Touch*, Event*) {
                 closeAndTouch(p);
                 return true;
             };
             l->onTouchEnded = [&](Touch*, Event*) { ++late; };
             h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, p);
         },
         [](Harness& h) {
             h.touchDown(0, {512, 384});
             h.step();
             h.touchUp(0, {512, 384});  // the popup has gone: nobody hears the lift
         }},
        {"CallFunc on a child of the popup",
         [&](Harness&, Popup* p) {
             p->getChildByName("close")->runAction(
                 Sequence::create({DelayTime::create(0.1f), CallFunc::create([=] { closeAndTouch(p); }),
                                   CallFunc::create([&] { ++late; })}));
         },
         [](Harness& h) { h.advance(0.3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroyed = 0;
        late = 0;
        Popup* popup = addPopup();
        c.arm(h, popup);
        c.fire(h);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(late, 0) << "nothing of the popup runs after it closed";
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_EQ(h.director()->getEventDispatcher()->getListenerCount(), 0u);
        EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(LifetimeTest, FixedPriorityListenersBelongToAnOwnerAndGoWithIt) {
    EventDispatcher* dispatcher = h.director()->getEventDispatcher();
    auto l = EventListenerTouchOneByOne::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(l, -1, nullptr);
    EXPECT_FALSE(l->isRegistered()) << "a listener without an owner is refused";
    EXPECT_TRUE(h.logged("EventDispatcher: a listener needs the node it belongs to; ignored"));

    auto owner = Node::create();
    scene->addChild(owner);
    dispatcher->addEventListenerWithFixedPriority(l, -1, owner);
    EXPECT_EQ(l->getOwner(), owner.get());
    EXPECT_EQ(l->getAssociatedNode(), nullptr);
    h.tap(10, 10);
    EXPECT_EQ(began, 1) << "heard anywhere on the screen";

    h.director()->pushScene(Scene::create());
    h.step();
    h.tap(10, 10);
    EXPECT_EQ(began, 1) << "not while its scene is covered";
    h.director()->popScene();
    h.step();
    h.tap(10, 10);
    EXPECT_EQ(began, 2);

    h.director()->replaceScene(Scene::create());
    h.step();
    EXPECT_FALSE(l->isRegistered()) << "it left with its scene";
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    h.tap(10, 10);
    EXPECT_EQ(began, 2);
}

}  // namespace

namespace {

struct LateUseCase {
    const char* what;
    bool cleanup;                       // removed with cleanup
    std::function<void(Sprite*)> give;  // what is given to it once it is out
    bool addedBack;                     // put back into the scene in the same frame
    const char* warning;                // logged when it goes, or null
};

TEST_F(LifetimeTest, WorkGivenToANodeAfterItsRemovalIsNamedWhenTheNodeGoesWithoutComingBack) {
    const LateUseCase cases[] = {
        {"an action after removal", true, [](Sprite* s) { s->runAction(DelayTime::create(1)); }, false,
         "Sprite named \"late\" tagged 7 showing \"late.png\" was used after its removal: 1 action(s) and 0 "
         "schedule(s) given to it then never ran"},
        {"a schedule after removal", true, [](Sprite* s) { s->scheduleOnce([](float) {}, 1, "k"); }, false,
         "Sprite named \"late\" tagged 7 showing \"late.png\" was used after its removal: 0 action(s) and 1 "
         "schedule(s) given to it then never ran"},
        {"a one-shot after removal", true, [](Sprite* s) { (void)s->after(1, [] {}); }, false,
         "Sprite named \"late\" tagged 7 showing \"late.png\" was used after its removal: 0 action(s) and 1 "
         "schedule(s) given to it then never ran"},
        {"an action, then added back", true, [](Sprite* s) { s->runAction(DelayTime::create(1)); }, true,
         nullptr},
        {"nothing given", true, [](Sprite*) {}, false, nullptr},
        {"an action after removal without cleanup", false,
         [](Sprite* s) { s->runAction(DelayTime::create(1)); }, false, nullptr},
    };
    for (const LateUseCase& c : cases) {
        SCOPED_TRACE(c.what);
        h.run(scene = Scene::create());
        h.clearLog();
        auto sprite = Sprite::createWithSize("late.png", {10, 10});
        sprite->setName("late");
        sprite->setTag(7);
        sprite->runAction(DelayTime::create(5));  // cancelled by the cleanup, so never counted
        scene->addChild(sprite);
        Sprite* late = sprite.get();
        Ptr<Sprite> back = c.addedBack ? sprite : nullptr;
        scene->runAction(CallFunc::create([&] {
            scene->removeChild(late, c.cleanup);
            c.give(late);
            if (back) scene->addChild(back);
            back = nullptr;
        }));
        sprite = nullptr;  // the tree, or nothing, holds it now
        h.step();
        h.step();
        if (c.warning) {
            EXPECT_TRUE(h.logged(c.warning)) << (h.logLines().empty() ? "no line" : h.logLines().front());
        } else {
            EXPECT_TRUE(h.logLines().empty()) << h.logLines().front();
        }
    }
}

}  // namespace
