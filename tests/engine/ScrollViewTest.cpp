// Scroll views: buttons inside lose their press when the finger scrolls and get plain taps, the
// content springs back after an over-drag, touches outside the view do not reach hidden content,
// and timed scrolls end exactly on their end.
#include "WidgetStage.h"
#include "eng/ui/Button.h"
#include "eng/ui/ScrollView.h"

using namespace eng;
using Type = Widget::TouchEventType;

namespace {

// A 200 x 300 list at (100, 100) over a 900 high content that shows its top.
class ScrollViewTest : public gptest::WidgetStage {
protected:
    ScrollViewTest() {
        Ptr<ScrollView> made = ScrollView::create();
        list = made.get();
        list->setPosition(100, 100);
        list->setContentSize({200, 300});
        list->setInnerContainerSize({200, 900});
        list->setBounceEnabled(true);
        scene()->addChild(list);
        top = addButton(850);    // view y 250: world (200, 350)
        below = addButton(580);  // view y -20: under the view, clipped
    }
    Button* addButton(float innerY) {
        Ptr<Button> b = Button::create("button.png");
        b->setPosition(100, innerY);
        list->addChild(b);
        return b.get();
    }
    [[nodiscard]] float contentY() const { return list->getInnerContainerPosition().y; }

    ScrollView* list = nullptr;
    Button* top = nullptr;
    Button* below = nullptr;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainerWhichShowsItsTop) {
    EXPECT_EQ(top->getParent(), list->getInnerContainer());
    EXPECT_FLOAT_EQ(contentY(), -600);
    list->setInnerContainerSize({100, 100});
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300)) << "never smaller than the view";
}

TEST_F(ScrollViewTest, AScrollCancelsTheButtonPressAndATapReachesIt) {
    std::vector<Type> events;
    record(top, events);
    h.tap(200, 350);
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));

    events.clear();
    h.touchDown(0, {200, 350});
    h.touchMove(0, {200, 353});  // within the slop: still a press
    EXPECT_FLOAT_EQ(contentY(), -600);
    h.touchMove(0, {200, 380});
    h.touchMove(0, {200, 420});
    h.touchUp(0, {200, 420});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_FLOAT_EQ(contentY(), -530) << "the content followed the finger up by 70";
    EXPECT_FALSE(top->isHighlighted());
    EXPECT_EQ(reachedBelow(), 0);
}

TEST_F(ScrollViewTest, OverDragSpringsBackOnlyWithBounce) {
    for (bool bounce : {true, false}) {
        list->jumpToTop();
        list->setBounceEnabled(bounce);
        h.touchDown(0, {150, 200});
        h.touchMove(0, {150, 160});
        h.touchMove(0, {150, 100});
        if (bounce) {
            EXPECT_FLOAT_EQ(contentY(), -650) << "100 past the top end, followed at half speed";
        } else {
            EXPECT_FLOAT_EQ(contentY(), -600) << "stops at the end";
        }
        h.touchUp(0, {150, 100});
        h.advance(ScrollView::kBounceBackTime);
        EXPECT_FLOAT_EQ(contentY(), -600) << "bounce " << bounce;
        EXPECT_FALSE(list->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, ClippedAndHiddenContentTakesNoTouch) {
    std::vector<Type> events;
    record(below, events);
    int before = reachedBelow();
    h.tap(200, 85);  // on the button, but below the view
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(reachedBelow() - before, 1);

    list->setVisible(false);
    h.tap(200, 350);
    EXPECT_EQ(reachedBelow() - before, 2);
}

TEST_F(ScrollViewTest, TimedScrollsEndExactlyAndJumpsAreImmediate) {
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(contentY(), 0);
    list->scrollToTop(1, false);
    h.advance(0.5);
    EXPECT_NEAR(contentY(), -300, 1e-3);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(contentY(), -600);
    EXPECT_FALSE(list->isAutoScrolling());

    list->scrollToBottom(1, true);
    h.advance(0.5);
    EXPECT_GT(contentY(), -60) << "an attenuated scroll is over 90 % of the way at half time";
    h.touchDown(0, {150, 200});  // a finger stops the scroll where it is
    float held = contentY();
    h.advance(0.5);
    EXPECT_FLOAT_EQ(contentY(), held);
    h.touchUp(0, {150, 200});

    Ptr<ScrollView> strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setContentSize({300, 100});
    strip->setInnerContainerSize({1000, 100});
    strip->jumpToRight();
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, -700);
    strip->jumpToLeft();
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, 0);
}

}  // namespace
