// A button, menu or list held by one finger still covers what lies below it: a second finger that
// lands on it presses nothing there and reaches nothing beneath, and the first finger's press goes
// on as before.
#include <functional>
#include <string>

#include "WidgetStage.h"
#include "eng/ui/Button.h"
#include "eng/ui/Menu.h"
#include "eng/ui/MenuItemImage.h"
#include "eng/ui/ScrollView.h"

using namespace eng;

namespace {

constexpr Vec2 kSpot{512, 384};

class HeldButtonTest : public gptest::WidgetStage, public ::testing::WithParamInterface<std::string> {
protected:
    HeldButtonTest() {
        // The button below: a menu item, as a popup's yes under a pause screen.
        auto item = MenuItemImage::create("item.png", "item_on.png", [this](Ref*) { ++m_pressedBelow; });
        item->setPosition(kSpot);
        auto menu = Menu::create(item);
        menu->setPosition(0, 0);
        scene()->addChild(menu, 1);
    }

    /// What covers the button below, at z 2.
    void cover(const std::string& kind) {
        if (kind == "menu") {
            auto item = MenuItemImage::create("item.png", "item_on.png", [this](Ref*) { ++m_pressedOnTop; });
            item->setPosition(kSpot);
            auto menu = Menu::create(item);
            menu->setPosition(0, 0);
            scene()->addChild(menu, 2);
        } else if (kind == "button") {
            auto button = Button::create("bar.png");
            button->setPosition(kSpot);
            countLifts(button.get());
            scene()->addChild(button, 2);
        } else {
            // A list whose view covers the spot, with a button inside it held by the first finger.
            auto list = ScrollView::create();
            list->setPosition(kSpot - Vec2(150, 150));
            list->setContentSize({300, 300});
            list->setInnerContainerSize({300, 600});
            auto button = Button::create("button.png");
            button->setPosition(150, 450);  // world (512, 384): the spot, the list showing its top
            countLifts(button.get());
            list->addChild(button);
            scene()->addChild(list, 2);
        }
    }

    void countLifts(Widget* w) {
        w->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) ++m_pressedOnTop;
        });
    }

    int m_pressedBelow = 0;
    int m_pressedOnTop = 0;
};

TEST_P(HeldButtonTest, ASecondFingerOnItReachesNothingBelowIt) {
    cover(GetParam());
    const int below = reachedBelow();
    h.touchDown(0, kSpot);
    h.step();
    for (Vec2 second : {kSpot, kSpot + Vec2(45, 20)}) {
        h.touchDown(1, second);
        h.step();
        h.touchUp(1, second);
        h.step();
    }
    EXPECT_EQ(m_pressedBelow, 0) << "the covered button heard the second finger";
    EXPECT_EQ(reachedBelow(), below) << "the second finger went on down";
    EXPECT_EQ(m_pressedOnTop, 0) << "the second finger's lift pressed the held one";
    h.touchUp(0, kSpot);
    h.step();
    EXPECT_EQ(m_pressedOnTop, 1) << "the first finger's press";
    h.tap(kSpot);
    EXPECT_EQ(m_pressedOnTop, 2) << "the next press, once both are up";
    EXPECT_EQ(m_pressedBelow, 0);
}

INSTANTIATE_TEST_SUITE_P(Covers, HeldButtonTest, ::testing::Values("menu", "button", "list"));

}  // namespace
