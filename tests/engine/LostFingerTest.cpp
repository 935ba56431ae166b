// Lost fingers: a finger that goes down on a button, a menu item, a scroll view or a button in a
// scroll view, and is then lost (input switched off, the scene covered, the node removed), sends
// no further event to anyone, and each of them works again on the next press.
#include <functional>

#include "WidgetStage.h"
#include "eng/ui/Button.h"
#include "eng/ui/Menu.h"
#include "eng/ui/MenuItemImage.h"
#include "eng/ui/ScrollView.h"

using namespace eng;
using Type = Widget::TouchEventType;

namespace {

/// Records every touch event an all-at-once listener on `node` hears.
Ptr<EventListenerTouchAllAtOnce> recordAll(Node* node, std::vector<std::string>& into) {
    auto l = EventListenerTouchAllAtOnce::create();
    auto note = [&into](const char* phase) {
        return [&into, phase](const std::vector<Touch*>& ts, Event*) {
            for (Touch* t : ts) into.push_back(std::string(phase) + std::to_string(t->getID()));
        };
    };
    l->onTouchesBegan = note("began ");
    l->onTouchesMoved = note("moved ");
    l->onTouchesEnded = note("ended ");
    l->onTouchesCancelled = note("cancelled ");
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

class LostFingerTest : public gptest::WidgetStage {
protected:
    enum class Kind { Button, MenuItem, ScrollView, ButtonInScrollView };
    static constexpr Kind kKinds[] = {Kind::Button, Kind::MenuItem, Kind::ScrollView,
                                      Kind::ButtonInScrollView};

    LostFingerTest() {
        m_button = Button::create("button.png");  // 80 x 40
        m_button->setPosition(300, 200);
        scene()->addChild(m_button);
        record(m_button, m_buttonEvents);

        m_item = MenuItemImage::create("item.png", "item_on.png", [this](Ref*) { ++m_activations; });
        m_item->setPosition(600, 200);  // 100 x 50
        m_menu = Menu::create(m_item);
        m_menu->setPosition(0, 0);
        scene()->addChild(m_menu);

        // A 200 x 300 view at (100, 400) over 900 units of content, its top shown.
        m_list = ScrollView::create();
        m_list->setPosition(100, 400);
        m_list->setContentSize({200, 300});
        m_list->setInnerContainerSize({200, 900});
        scene()->addChild(m_list);
        record(m_list, m_listEvents);
        m_inner = Button::create("button.png");
        m_inner->setPosition(100, 850);  // world (200, 650)
        m_list->addChild(m_inner);
        record(m_inner, m_innerEvents);

        recordAll(scene(), m_sceneHeard);
        m_cover = Scene::create();
        recordAll(m_cover, m_coverHeard);
        auto claimAll = EventListenerTouchOneByOne::create();
        claimAll->onTouchBegan = [this](Touch*, Event*) {
            m_coverHeard.emplace_back("claimed");
            return true;
        };
        claimAll->onTouchMoved = [this](Touch*, Event*) { m_coverHeard.emplace_back("claimed moved"); };
        claimAll->onTouchEnded = [this](Touch*, Event*) { m_coverHeard.emplace_back("claimed ended"); };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(claimAll, m_cover);
    }

    static const char* nameOf(Kind k) {
        switch (k) {
            case Kind::Button:
                return "button";
            case Kind::MenuItem:
                return "menu item";
            case Kind::ScrollView:
                return "scroll view";
            case Kind::ButtonInScrollView:
                return "button in a scroll view";
        }
        return "";
    }
    static Vec2 pointOf(Kind k) {
        switch (k) {
            case Kind::Button:
                return {300, 200};
            case Kind::MenuItem:
                return {600, 200};
            case Kind::ScrollView:
                return {200, 450};
            case Kind::ButtonInScrollView:
                return {200, 650};
        }
        return {};
    }
    /// The node that claims the finger, the one a removal takes away.
    [[nodiscard]] Node* claimerOf(Kind k) const {
        switch (k) {
            case Kind::Button:
                return m_button;
            case Kind::MenuItem:
                return m_menu;
            case Kind::ScrollView:
                return m_list;
            case Kind::ButtonInScrollView:
                return m_inner;
        }
        return nullptr;
    }
    [[nodiscard]] float contentY() const { return m_list->getInnerContainerPosition().y; }

    void forgetRecords() {
        m_buttonEvents.clear();
        m_listEvents.clear();
        m_innerEvents.clear();
        m_sceneHeard.clear();
        m_coverHeard.clear();
        m_activations = 0;
    }

    /// Down on the widget, lose the finger, move it far and lift it, then undo the loss. The widget
    /// forgets the press (its look too) by the time the finger is up, whichever way it was lost.
    void pressAndLose(Kind k, const std::function<void()>& lose, const std::function<void()>& undo) {
        m_list->jumpToTop();
        Vec2 p = pointOf(k);
        h.touchDown(0, p);
        h.step();
        forgetRecords();
        float before = contentY();
        lose();
        h.touchMove(0, p + Vec2(0, 60));
        h.touchMove(0, p + Vec2(0, 120));
        h.touchUp(0, p + Vec2(0, 120));
        h.step();
        undo();
        h.step();
        EXPECT_TRUE(m_buttonEvents.empty());
        EXPECT_TRUE(m_listEvents.empty());
        EXPECT_TRUE(m_innerEvents.empty());
        EXPECT_EQ(m_activations, 0);
        expectNothingPressed();
        EXPECT_FLOAT_EQ(contentY(), before) << "a lost finger scrolls nothing";
        EXPECT_TRUE(m_sceneHeard.empty()) << "the lift reached the scene: " << m_sceneHeard.front();
        EXPECT_TRUE(m_coverHeard.empty()) << "the lift reached the cover: " << m_coverHeard.front();
    }

    void expectNothingPressed() {
        EXPECT_FALSE(m_item->isSelected());
        EXPECT_FALSE(m_button->isHighlighted());
        EXPECT_FALSE(m_inner->isHighlighted());
        EXPECT_FALSE(m_list->isDragging());
    }

    /// The next press (with a finger of the same id, as a mouse or a single finger gives) works.
    void expectWorksAgain(Kind k) {
        forgetRecords();
        Vec2 p = pointOf(k);
        switch (k) {
            case Kind::Button:
                h.tap(p);
                EXPECT_EQ(m_buttonEvents, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
                break;
            case Kind::MenuItem:
                h.tap(p);
                EXPECT_EQ(m_activations, 1);
                break;
            case Kind::ScrollView:
            case Kind::ButtonInScrollView: {
                if (k == Kind::ButtonInScrollView) {
                    h.tap(p);
                    EXPECT_EQ(m_innerEvents, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
                }
                float before = contentY();
                h.drag(p, p + Vec2(0, 40), 4);
                EXPECT_FLOAT_EQ(contentY(), before + 40) << "the content follows a new drag";
                break;
            }
        }
        expectNothingPressed();
    }

    Ptr<Button> m_button, m_inner;
    Ptr<MenuItemImage> m_item;
    Ptr<Menu> m_menu;
    Ptr<ScrollView> m_list;
    Ptr<Scene> m_cover;
    std::vector<Type> m_buttonEvents, m_listEvents, m_innerEvents;
    std::vector<std::string> m_sceneHeard, m_coverHeard;
    int m_activations = 0;
};

TEST_F(LostFingerTest, InputSwitchedOffBeforeTheLift) {
    EventDispatcher* dispatcher = h.director()->getEventDispatcher();
    for (Kind k : kKinds) {
        SCOPED_TRACE(nameOf(k));
        pressAndLose(
            k, [&] { dispatcher->setEnabled(false); }, [&] { dispatcher->setEnabled(true); });
        expectWorksAgain(k);
    }
}

TEST_F(LostFingerTest, SceneCoveredBeforeTheLift) {
    for (Kind k : kKinds) {
        SCOPED_TRACE(nameOf(k));
        pressAndLose(
            k,
            [&] {
                h.director()->pushScene(m_cover);
                h.step();
            },
            [&] {
                h.director()->popScene();
                h.step();
            });
        expectWorksAgain(k);
    }
}

TEST_F(LostFingerTest, NodeRemovedBeforeTheLift) {
    for (Kind k : kKinds) {
        SCOPED_TRACE(nameOf(k));
        Ptr<Node> claimer = claimerOf(k);
        Ptr<Node> parent = claimer->getParent();
        // With cleanup, as removeFromParent does by default: the widget still works once back.
        pressAndLose(
            k, [&] { claimer->removeFromParent(); }, [&] { parent->addChild(claimer); });
        expectWorksAgain(k);
    }
}

TEST_F(LostFingerTest, AListenerThatLostItsFingerHearsNothingOfItWhenBackBeforeTheLift) {
    // A scene's own claiming listener on a pad: the finger is lost and the pad is back while the
    // finger is still down; its moves and lift reach no one.
    auto pad = Sprite::createWithSize("pad.png", {100, 100});
    pad->setPosition(800, 600);
    scene()->addChild(pad, 5);
    std::vector<std::string> heard;
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        heard.emplace_back("began");
        return true;
    };
    l->onTouchMoved = [&](Touch*, Event*) { heard.emplace_back("moved"); };
    l->onTouchEnded = [&](Touch*, Event*) { heard.emplace_back("ended"); };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, pad);
    struct Case {
        const char* name;
        std::function<void()> loseAndComeBack;
    } cases[] = {
        {"scene covered and uncovered",
         [&] {
             h.director()->pushScene(m_cover);
             h.step();
             h.director()->popScene();
             h.step();
         }},
        {"pad paused and resumed",
         [&] {
             pad->pause();
             pad->resume();
         }},
        {"pad removed without cleanup and added back",
         [&] {
             pad->removeFromParentAndCleanup(false);
             scene()->addChild(pad, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        forgetRecords();
        h.touchDown(0, {800, 600});
        c.loseAndComeBack();
        h.touchMove(0, {810, 600});
        h.touchUp(0, {810, 600});
        EXPECT_EQ(heard, std::vector<std::string>{"began"});
        EXPECT_TRUE(m_sceneHeard.empty());
        h.tap(800, 600);
        EXPECT_EQ(heard, (std::vector<std::string>{"began", "began", "ended"})) << "the next press is heard";
    }
}

}  // namespace
