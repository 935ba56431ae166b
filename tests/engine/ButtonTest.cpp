// Buttons report every event of a press, swallow only inside their rectangle, and grow their
// picture (not their hit area) while pressed.
#include "WidgetStage.h"
#include "eng/ui/Button.h"

using namespace eng;
using Type = Widget::TouchEventType;

namespace {

// Taps, slides and cancels a synthetic finger on one button, then compares the recorded events,
// the count of touches that got past it and the picture it shows. The constructor places the
// button in the stage's scene and has its events appended to `events`, so each test starts from
// the same resting button. Cases inside a test share both, so the list is cleared before a gesture
// whose whole event list matters.
class ButtonTest : public gptest::WidgetStage {
protected:
    ButtonTest() {
        Ptr<Button> made = Button::create("button.png", "button_on.png", "button_off.png");
        // `made` lets go at the end of the constructor. From then on the scene keeps the button
        // alive, so this pointer is good only while the button stays in the scene.
        button = made.get();
        button->setPosition(300, 200);  // covers (260..340, 180..220)
        scene()->addChild(button);
        record(button, events);
    }
    Button* button = nullptr;
    std::vector<Type> events;
};

TEST_F(ButtonTest, ReportsEveryEventAndCancelsALiftOutside) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        std::vector<Type> expected;
    } cases[] = {
        {"tap", {{300, 200}, {300, 200}}, {Type::BEGAN, Type::ENDED}},
        {"slide inside", {{300, 200}, {310, 205}, {320, 210}}, {Type::BEGAN, Type::MOVED, Type::ENDED}},
        {"leave and lift outside",
         {{300, 200}, {400, 200}, {400, 200}},
         {Type::BEGAN, Type::MOVED, Type::CANCELED}},
        {"leave and come back",
         {{300, 200}, {400, 200}, {300, 200}, {300, 200}},
         {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
    };
    for (const Case& c : cases) {
        events.clear();
        h.touchDown(0, c.path.front());
        // Only points strictly between first and last are moves, so the two-point tap sends none.
        // In "leave and lift outside" the single move goes to x 400, past the right edge at 340,
        // and the lift there must report CANCELED.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h.touchMove(0, c.path[i]);
        h.touchUp(0, c.path.back());
        EXPECT_EQ(events, c.expected) << c.name;
    }
    events.clear();
    h.touchDown(0, {300, 200});
    // The finger is still at (300, 200), where a lift would report ENDED.
    h.touchCancel(0);
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::CANCELED})) << "a cancelled finger";
}

TEST_F(ButtonTest, SwallowsOnlyInsideItsRectangleWhileEnabledAndShown) {
    struct Case {
        const char* name;
        bool enabled, visible, touchEnabled;
        Vec2 tap;
        bool claims;
    } cases[] = {
        {"inside", true, true, true, {300, 200}, true},   {"corner", true, true, true, {340, 220}, true},
        {"outside", true, true, true, {341, 200}, false}, {"disabled", false, true, true, {300, 200}, false},
        {"hidden", true, false, true, {300, 200}, false}, {"touch off", true, true, false, {300, 200}, false},
    };
    for (const Case& c : cases) {
        button->setEnabled(c.enabled);
        button->setVisible(c.visible);
        button->setTouchEnabled(c.touchEnabled);
        events.clear();
        int before = reachedBelow();
        h.tap(c.tap);
        EXPECT_EQ(reachedBelow() - before, c.claims ? 0 : 1) << c.name;
        EXPECT_EQ(events.empty(), !c.claims) << c.name;
    }
    // The last case left touch off, which alone would let the next tap through and prove nothing
    // about swallowing.
    button->setEnabled(true);
    button->setTouchEnabled(true);
    button->setSwallowTouches(false);
    int before = reachedBelow();
    h.tap(300, 200);
    EXPECT_EQ(reachedBelow() - before, 1) << "not swallowing, the finger goes on down";
}

TEST_F(ButtonTest, PressShowsThePressedPictureZoomedWithoutMovingTheHitArea) {
    Rect box = button->getBoundingBox();
    h.touchDown(0, {300, 200});
    Sprite* shown = button->getShownPicture();
    EXPECT_EQ(shown->getFileName(), "button_on.png");
    EXPECT_FLOAT_EQ(shown->getScale(), 1.1f);
    EXPECT_EQ(button->getBoundingBox(), box);
    h.touchUp(0, {300, 200});
    EXPECT_EQ(button->getShownPicture()->getFileName(), "button.png");
    EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), 1);

    button->setZoomScale(0);
    h.touchDown(0, {300, 200});
    EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), 1) << "zoom on press 0";
    h.touchUp(0, {300, 200});

    button->setBright(false);
    EXPECT_EQ(button->getShownPicture()->getFileName(), "button_off.png");
    h.tap(300, 200);
    // Only the last event is checked, because the list still holds those of the earlier presses.
    EXPECT_EQ(events.back(), Type::ENDED) << "a button that is only dimmed still reacts";
}

}  // namespace
