// Progress timers: the part of the picture shown for bars and sweeps, both directions, and the
// actions that move the percentage.
#include <cmath>
#include <utility>

#include "WidgetStage.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"

using namespace eng;

namespace {

// Sums the cross products of neighbouring corners, with the remainder joining the last corner to
// the first. The sign depends on which way round the corners run, so it is dropped; the full
// 200x100 picture sums to 40000 and gives 20000.
float area(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// The start values lie far outside the picture, so the first corner replaces them all. It needs at
// least one corner to give a meaningful box.
Rect bounds(const std::vector<Vec2>& p) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& v : p) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class ProgressTimerTest : public gptest::WidgetStage {
protected:
    ProgressTimerTest() {
        Ptr<ProgressTimer> made = ProgressTimer::create(Sprite::create("bar.png"));  // 200 x 100
        timer = made.get();
        // The scene keeps the timer alive once the local pointer is gone, so the raw pointer holds
        // only while the timer stays in the scene.
        scene()->addChild(timer);
    }
    ProgressTimer* timer = nullptr;
};

TEST_F(ProgressTimerTest, BarShowsTheFilledSpanFromItsMidpoint) {
    struct Case {
        Vec2 midpoint, rate;
        bool reverse;
        float percent;
        Rect shown;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, false, 25, {0, 0, 50, 100}},       // fills from the left
        {{0, 0.5f}, {1, 0}, true, 25, {150, 0, 50, 100}},      // reversed: from the right
        {{0, 1}, {0, 1}, false, 40, {0, 60, 200, 40}},         // from the top
        {{1, 0}, {0, 1}, false, 40, {0, 0, 200, 40}},          // from the bottom
        {{0, 1}, {0, 1}, true, 40, {0, 0, 200, 40}},           // from the top, reversed
        {{0.5f, 0.5f}, {1, 0}, false, 50, {50, 0, 100, 100}},  // from the middle outwards
        {{0, 0.5f}, {1, 0}, false, 100, {0, 0, 200, 100}},
    };
    timer->setType(ProgressTimer::Type::BAR);
    // One timer serves all rows, so each row sets every property, or the row before would show
    // through.
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        // For the row growing from the middle, 50 percent of 200 is 100 wide, spread evenly about
        // x 100: from 50 to 150.
        Rect b = bounds(timer->getShownPolygon());
        for (auto [got, want] : {std::pair{b.getMinX(), c.shown.getMinX()},
                                 {b.getMinY(), c.shown.getMinY()},
                                 {b.getMaxX(), c.shown.getMaxX()},
                                 {b.getMaxY(), c.shown.getMaxY()}})
            EXPECT_NEAR(got, want, 1e-3)
                << c.midpoint.x << "," << c.midpoint.y << " reverse " << c.reverse << " at " << c.percent;
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.percent) << "reads back as set";
    }
    timer->setPercentage(0);
    EXPECT_TRUE(timer->getShownPolygon().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseOrBackFromStraightUp) {
    struct Case {
        bool reverse;
        float percent;
        bool leftHalf;  // the sweep so far lies in the left half (x <= 100)
    } cases[] = {{false, 25, false}, {true, 25, true}, {false, 50, false}, {true, 50, true}};
    // No type is set here, so the test also relies on a new timer being radial.
    for (const Case& c : cases) {
        timer->setReverseProgress(c.reverse);
        timer->setPercentage(c.percent);
        std::vector<Vec2> shown = timer->getShownPolygon();
        EXPECT_NEAR(area(shown), 200 * 100 * c.percent / 100, 1e-2) << c.percent << " reverse " << c.reverse;
        Rect b = bounds(shown);
        // The sweep starts on the upright line through the middle, x 100. That line is the right
        // edge of a shape in the left half and the left edge of one in the right half.
        EXPECT_NEAR(c.leftHalf ? b.getMaxX() : b.getMinX(), 100, 1e-3)
            << c.percent << " reverse " << c.reverse;
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.percent);
    }
    // The last row left the timer reversed; this puts it back to clockwise.
    timer->setReverseDirection(false);
    timer->setPercentage(62.5f);  // the sweep points at the bottom-left corner
    // The right half gives 10000, and the triangle between the middle, the bottom centre and the
    // corner adds 100 * 50 / 2 = 2500.
    EXPECT_NEAR(area(timer->getShownPolygon()), 12500, 1e-2);
    timer->setPercentage(130);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    EXPECT_NEAR(area(timer->getShownPolygon()), 20000, 1e-2);
}

TEST_F(ProgressTimerTest, ProgressActionsEndExactlyOnTheirPercentage) {
    timer->setPercentage(10);
    timer->runAction(ProgressTo::create(0.7f, 37.3f));
    h.advance(0.35);
    // Half of the 0.7 seconds has passed: 10 + 27.3 / 2 = 23.65. The tolerance leaves room for
    // where the last frame falls.
    EXPECT_NEAR(timer->getPercentage(), 23.65f, 0.5f);
    h.advance(0.35);
    // Compared exactly, since the end must be the given number itself and not a sum of small
    // steps.
    EXPECT_EQ(timer->getPercentage(), 37.3f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    Ptr<FiniteTimeAction> back = ProgressFromTo::create(0.5f, 100, 3.3f)->reverse();
    timer->runAction(back);
    // The timer still stands at 37.3 here, so a value below 10 after one frame shows that the
    // action brought its own start.
    h.steps(1);
    EXPECT_LT(timer->getPercentage(), 10) << "starts from the reversed beginning, 3.3";
    h.advance(0.5);
    EXPECT_EQ(timer->getPercentage(), 100);

    auto other = Node::create();
    scene()->addChild(other);
    other->runAction(ProgressTo::create(0.1f, 50));
    h.advance(0.2);
    EXPECT_TRUE(h.logged("ProgressTo: the target is not a progress timer; nothing changes"));
}

}  // namespace
