// The rub-out's canvas form on its own: a finger scrubbing a baked canvas, read back pixel by pixel,
// with a grid of cells under it. The stage is unscaled, so its points are the canvas's pixels.
#include "services/mechanics/CanvasRubOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/render/RenderTexture.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// "dummy_dot.png" is 40 x 40: cells 40 x 40 every 50 units, from (100, 100), 4 columns of 3.
constexpr CanvasRubOut::Numbers kNumbers = {
    .size = {400, 300},
    .place = {200, 150},
    .grid = {.columns = 4, .rows = 3, .first = {100, 100}, .spacing = {50, 50}},
};
// A stamp of one pixel, and a probe 10 x 10.
constexpr CanvasRubOut::Tool kFine = {
    .stampScale = {0.025f, 0.025f}, .probeScale = Vec2{0.25f, 0.25f}, .threshold = 100};

class CanvasRubOutTest : public gptest::SceneTest {
protected:
    /// A stage with the canvas built and painted opaque all over, the finger rubbing it.
    void open(CanvasRubOut::Numbers numbers, std::vector<CanvasRubOut::Tool> tools) {
        canvas = CanvasRubOut(numbers);
        stage = MechanicStage::open(*harness);
        canvas.build(stage);
        for (const CanvasRubOut::Tool& t : tools) canvas.addTool(t);
        canvas.setHandlers({.counted = [this] { ++heardCounted; },
                            .finished = [this](int tool) { finishedTools.push_back(tool); }});
        auto cover = eng::Sprite::createWithSize("cover", {400, 300});
        cover->setAnchorPoint({0, 0});
        canvas.bake({cover.get()});
        stage->began = [this](Vec2 p) {
            last = p;
            return true;
        };
        stage->moved = [this](Vec2 p) {
            countedByMove.push_back(canvas.rub(last, p));
            last = p;
        };
    }
    void down(Vec2 p) { harness->touchDown(0, p); }
    void move(Vec2 p) {
        harness->touchMove(0, p);
        harness->step();
    }
    [[nodiscard]] int alphaAt(int x, int y) const {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!canvas.canvas()->readPixels(rgba, w, h)) return -1;
        return rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                    3];
    }

    CanvasRubOut canvas;
    MechanicStage* stage = nullptr;
    Vec2 last;
    std::vector<int> countedByMove;
    int heardCounted = 0;
    std::vector<int> finishedTools;
};

// One move of 100 units leaves one stamp for every unit, from the finger back towards where it
// was, at the tool's offset: each pixel of that way is erased, the previous point's own is not.
TEST_F(CanvasRubOutTest, AFastMoveErasesEveryUnitOfItsWayAndStopsShortOfThePreviousPoint) {
    CanvasRubOut::Tool tool = kFine;
    tool.offset = {15, -20};
    open(kNumbers, {tool});
    down({30.5f, 100.5f});
    move({130.5f, 100.5f});
    for (int x = 46; x <= 145; ++x) ASSERT_EQ(alphaAt(x, 80), 0) << "x " << x;
    EXPECT_EQ(alphaAt(45, 80), 255) << "the previous point plus the offset";
    EXPECT_EQ(alphaAt(146, 80), 255) << "beyond the finger";
    EXPECT_EQ(alphaAt(100, 81), 255) << "one stamp high";
    EXPECT_EQ(alphaAt(100, 100), 255) << "nothing at the finger itself";
    EXPECT_NEAR(canvas.probe()->getPositionX(), 46.5f, 1e-3) << "on the last stamp";
    EXPECT_NEAR(canvas.probe()->getPositionY(), 80.5f, 1e-3);
}

// A finger that moves 1 or less stamps nothing and leaves the probe where it was; the cells under
// it are counted all the same.
TEST_F(CanvasRubOutTest, AStillFingerStampsNothingButCountsUnderTheProbesLastPlace) {
    open(kNumbers, {kFine});
    down({99, 100.5f});
    move({100, 100.5f});
    EXPECT_EQ(alphaAt(100, 100), 255);
    EXPECT_EQ(countedByMove.back(), 0) << "the probe waits far away before the first stroke";

    move({101.5f, 100.5f});  // 1.5: one stamp, at the finger
    EXPECT_EQ(alphaAt(101, 100), 0);
    EXPECT_EQ(alphaAt(100, 100), 255);
    EXPECT_EQ(countedByMove.back(), 1);
    EXPECT_TRUE(canvas.isCellCounted(0, 0));

    canvas.uncount();
    const Vec2 probeAt = canvas.probe()->getPosition();
    move({102, 100.5f});
    EXPECT_EQ(canvas.probe()->getPosition(), probeAt);
    EXPECT_EQ(alphaAt(102, 100), 255) << "no stamp";
    EXPECT_EQ(countedByMove.back(), 1) << "the same cell again, under the probe's last place";
    EXPECT_EQ(canvas.counted(), 2) << "uncounting leaves the count";
    EXPECT_EQ(heardCounted, 2);
}

// A probe 110 x 160 over two columns of three cells: the lowest uncounted cell of each column a
// move, bottom row first, or all six at once.
TEST_F(CanvasRubOutTest, AMoveCountsTheLowestCellOfEachColumnOrEveryCellItsProbeMeets) {
    struct Case {
        const char* what;
        CanvasRubOut::Rule rule;
        std::vector<int> countedByMove;
    };
    const Case cases[] = {
        {"lowest per column", CanvasRubOut::Rule::LowestPerColumn, {2, 2, 2, 0}},
        {"every cell", CanvasRubOut::Rule::Every, {6, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasRubOut::Numbers numbers = kNumbers;
        numbers.grid.rule = c.rule;
        CanvasRubOut::Tool tool = kFine;
        tool.probeScale = Vec2{2.75f, 4};
        countedByMove.clear();
        open(numbers, {tool});
        down({121.5f, 150});
        move({120, 150});
        const bool lowest = c.rule == CanvasRubOut::Rule::LowestPerColumn;
        EXPECT_TRUE(canvas.isCellCounted(0, 0) && canvas.isCellCounted(1, 0));
        EXPECT_EQ(canvas.isCellCounted(0, 1), !lowest) << "the row above waits for the next move";
        for (int i = 0; i < 3; ++i) move({i % 2 == 0 ? 121.5f : 120.0f, 150});
        EXPECT_EQ(countedByMove, c.countedByMove);
        EXPECT_FALSE(canvas.isCellCounted(2, 0)) << "the third column is beyond the probe";
        EXPECT_EQ(canvas.counted(), 6);
    }
}

// The threshold is reached in a jump: the end runs once, on the move that passes it, and the
// tool's moves do nothing after that.
TEST_F(CanvasRubOutTest, TheEndRunsOnceOnTheMoveThatJumpsPastTheThreshold) {
    CanvasRubOut::Tool tool = kFine;
    tool.probeScale = Vec2{2.75f, 4};
    tool.threshold = 5;
    CanvasRubOut::Numbers numbers = kNumbers;
    numbers.grid.rule = CanvasRubOut::Rule::Every;
    open(numbers, {tool});
    down({121.5f, 150});
    move({120, 150});
    EXPECT_EQ(canvas.counted(), 6);
    EXPECT_EQ(finishedTools, std::vector<int>{0}) << "at 6 of a threshold of 5";
    EXPECT_TRUE(canvas.isFinished());

    canvas.uncount();
    move({200.5f, 150.5f});
    EXPECT_EQ(alphaAt(190, 150), 255) << "a finished tool stamps nothing";
    EXPECT_EQ(countedByMove.back(), 0);
    EXPECT_EQ(canvas.counted(), 6);
    EXPECT_EQ(finishedTools.size(), 1u);
}

// Two tools in turn on one canvas: each counts from nothing to its own threshold and ends on its own;
// the canvas is cleared and baked again between them.
TEST_F(CanvasRubOutTest, TwoToolsTakeTurnsOnOneCanvasEachWithItsOwnStampCountAndEnd) {
    CanvasRubOut::Tool sponge = kFine;
    sponge.threshold = 1;
    CanvasRubOut::Tool cloth = {.stampScale = {0.25f, 0.25f}, .offset = {0, 50}, .threshold = 2};
    open(kNumbers, {sponge, cloth});
    EXPECT_EQ(canvas.inUse(), 0);
    down({98.5f, 100});
    move({100, 100});
    EXPECT_EQ(finishedTools, std::vector<int>{0});

    canvas.clear();
    EXPECT_EQ(alphaAt(300, 250), 0);
    auto foam = eng::Sprite::createWithSize("foam", {400, 300});
    foam->setAnchorPoint({0, 0});
    canvas.bake({foam.get()});
    EXPECT_EQ(alphaAt(300, 250), 255) << "baked again";
    canvas.uncount();
    canvas.use(1);
    EXPECT_EQ(canvas.counted(), 0);
    EXPECT_EQ(canvas.probe()->getScaleX(), 0.25f) << "the cloth's probe is its stamp";
    harness->touchUp(0, {100, 100});
    down({100, 50});
    move({101.5f, 50});  // the stamp and the probe 50 above the finger: (101.5, 100), cell (0, 0)
    EXPECT_EQ(alphaAt(101, 100), 0);
    EXPECT_EQ(alphaAt(101, 50), 255);
    EXPECT_EQ(canvas.counted(), 1);
    move({148.5f, 50});  // the probe on the last stamp, a unit from the previous point: still there
    EXPECT_EQ(alphaAt(140, 100), 0);
    EXPECT_EQ(canvas.counted(), 1);
    move({150, 50});
    EXPECT_EQ(canvas.counted(), 2);
    EXPECT_EQ(finishedTools, (std::vector<int>{0, 1}));
    EXPECT_EQ(canvas.counted(0), 1) << "the sponge's count is its own";
}

}  // namespace
