// Watering on its own: a can in the finger whose sensor counts the moves over each plant, the
// plants' pictures by their counts, the grown plant, and the counts kept over a put-down.
#include "services/mechanics/WaterGrowth.h"

#include <gtest/gtest.h>

#include <array>

#include "core/GameState.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// The sensor rides 80 to the left of the finger and 80 below it; waterAt() takes this off again to
// place the sensor where a test wants it.
constexpr Vec2 kSensor{-80, -80};
// Each stage is a count and the picture shown from that count on. The left plant keeps its first
// picture for counts 1 and 2, shows Flowe2 at 3 and 4 and Flowe3 at 5, and at 6 it is grown and
// gets its final picture.
constexpr std::array<WaterGrowth::Stage, 2> kStages = {
    {{3, "UP_Gv_Grow3Flowe2.png"}, {5, "UP_Gv_Grow3Flowe3.png"}}};

class WaterGrowthTest : public gptest::SceneTest {
protected:
    /// A stage with two plants side by side that the sensor can meet together, and a third apart.
    void open(const WaterGrowth::Numbers& numbers) {
        // A new object for each call, so the counts of an earlier round in the same test are gone.
        water = WaterGrowth(numbers);
        stage = MechanicStage::open(*harness);
        can = stage->sprite("UP_GCV_PanelTool2.png", kParkedPosition);
        sensor = stage->sprite("UP_GCV_BackDummy.png", kParkedPosition);
        water.setCan(can, nullptr, sensor, nullptr);
        left = stage->sprite("UP_Gv_Grow3Flowe1.png", {400, 400});
        right = stage->sprite("UP_Gv_Grow1Flowe1.png", {470, 400});
        apart = stage->sprite("UP_Gv_Grow4Flowe1.png", {800, 400});
        // The plant's number is its place in this order, and the second argument is the count at
        // which it is grown: 6, 4 and 2 moves.
        water.addPlant(left, 6, "UP_Gv_Grow3Flowe5.png", kStages);
        water.addPlant(right, 4, "UP_Gv_Grow1Flowe3.png");
        water.addPlant(apart, 2, "UP_Gv_Grow4Flowe2.png");
        // Each grown plant is recorded by number and the end is counted, so a report given twice
        // would show.
        water.setHandlers(
            {.grown = [this](int p) { grown.push_back(p); }, .allGrown = [this] { ++doneTold; }});
        stage->began = [this](Vec2 p) {
            water.take(p);
            return true;
        };
        stage->moved = [this](Vec2 p) { water.move(p); };
        stage->ended = [this](Vec2) { water.putDown(); };
    }
    /// The finger down, `moves` moves with the sensor at p, lifted.
    void waterAt(Vec2 sensorAt, int moves) {
        // For the sensor to be at (380, 400) the finger has to be at (460, 480).
        const Vec2 finger = sensorAt - kSensor;
        harness->touchDown(0, finger);
        harness->step();
        for (int i = 0; i < moves; ++i) {
            // The finger swings half a unit to either side, so each move changes its position
            // while the sensor stays over the same plants. The touch and the lift add nothing to
            // the count: three moves count as 3.
            harness->touchMove(0, finger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
            harness->step();
        }
        harness->touchUp(0, finger);
        harness->step();
    }
    [[nodiscard]] std::string shows(const eng::Sprite* plant) const { return plant->getFileName(); }

    WaterGrowth water;
    MechanicStage* stage = nullptr;
    eng::Sprite* can = nullptr;
    eng::Sprite* sensor = nullptr;
    eng::Sprite* left = nullptr;
    eng::Sprite* right = nullptr;
    eng::Sprite* apart = nullptr;
    std::vector<int> grown;
    int doneTold = 0;
};

struct MeetCase {
    const char* what;
    bool everyPlantMet;
    int leftCount, rightCount;  // after 3 moves over both
};

TEST_F(WaterGrowthTest, AMoveCountsForEveryPlantMetOrOnlyTheFirst) {
    const MeetCase cases[] = {
        {"every plant met", true, 3, 3},
        {"the first met only", false, 3, 0},
    };
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // With every plant met, one move adds to both counts; otherwise it goes to the plant met
        // first, here the one added first.
        open({.sensorOffset = kSensor, .everyPlantMet = c.everyPlantMet});
        waterAt({435, 400}, 3);  // between the two, meeting both
        EXPECT_EQ(water.count(0), c.leftCount);
        EXPECT_EQ(water.count(1), c.rightCount);
    }
}

TEST_F(WaterGrowthTest, APlantShowsTheStageOfItsCountAndItsFinalPictureWhenGrown) {
    open({.sensorOffset = kSensor});
    // The moves of the rows add up to totals of 2, 3, 4, 5 and 6. Each row is a touch of its own,
    // so the counts must also last from one lift to the next.
    const struct {
        int moves;
        const char* picture;
    } steps[] = {{2, "UP_Gv_Grow3Flowe1.png"},
                 {1, "UP_Gv_Grow3Flowe2.png"},
                 {1, "UP_Gv_Grow3Flowe2.png"},
                 {1, "UP_Gv_Grow3Flowe3.png"},
                 {1, "UP_Gv_Grow3Flowe5.png"}};
    int total = 0;
    for (const auto& step : steps) {
        waterAt({380, 400}, step.moves);  // the left plant alone
        total += step.moves;
        SCOPED_TRACE(total);
        EXPECT_EQ(shows(left), step.picture);
    }
    EXPECT_TRUE(water.isGrown(0));
    // The tag marks a grown plant, while its count goes back to 0; a count of 0 therefore does not
    // mean that a plant was never watered.
    EXPECT_EQ(left->getTag(), 10);
    EXPECT_EQ(water.count(0), 0) << "back to 0 once grown";
    EXPECT_EQ(grown, std::vector<int>{0});
    EXPECT_FALSE(harness->isShown(can));
}

TEST_F(WaterGrowthTest, APlantWaitsHiddenBelowItsFirstStageWhereTheNumbersSaySo) {
    open({.sensorOffset = kSensor, .hiddenBelowFirst = true});
    // Hidden from the moment it is added, before any watering; the third move reaches the first
    // stage and shows it.
    EXPECT_FALSE(left->isVisible());
    waterAt({380, 400}, 2);
    EXPECT_FALSE(left->isVisible());
    waterAt({380, 400}, 1);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(shows(left), "UP_Gv_Grow3Flowe2.png");
}

TEST_F(WaterGrowthTest, AGrownPlantCountsNoMoreAndStillTakesTheMoveWhenOnlyTheFirstCounts) {
    open({.sensorOffset = kSensor, .everyPlantMet = false});
    waterAt({380, 400}, 6);
    ASSERT_TRUE(water.isGrown(0));
    // The sensor is over both plants again, but the grown one is still the first met and uses up
    // each move, so its neighbour gains nothing.
    waterAt({435, 400}, 3);
    EXPECT_EQ(water.count(0), 0);
    EXPECT_EQ(water.count(1), 0) << "the grown plant, met first, took the moves";
    EXPECT_EQ(grown.size(), 1u);
}

TEST_F(WaterGrowthTest, CountsSurviveAPutDownAndTheEndIsToldOnceWhenEveryPlantHasGrown) {
    open({.sensorOffset = kSensor});
    waterAt({470, 400}, 3);
    EXPECT_EQ(water.count(1), 3);
    EXPECT_EQ(can->getPosition(), kParkedPosition) << "put down";
    waterAt({470, 400}, 1);
    EXPECT_TRUE(water.isGrown(1)) << "3 kept, the fourth grows it";
    waterAt({380, 400}, 6);
    // Two of the three plants have grown by now; the third needs its 2 moves before the end is
    // told.
    EXPECT_EQ(doneTold, 0);
    waterAt({800, 400}, 2);
    EXPECT_EQ(doneTold, 1);
    EXPECT_TRUE(water.allGrown());
    // More water on a finished bed must not tell the end a second time.
    waterAt({800, 400}, 2);
    EXPECT_EQ(doneTold, 1);
}

// A can that is itself the tool on screen stays where the put-down leaves it, shown; the sensor is
// parked all the same.
TEST_F(WaterGrowthTest, ACanThatIsTheToolItselfIsNotParkedWhenPutDown) {
    open({.sensorOffset = kSensor, .parksCan = false});
    waterAt({470, 400}, 2);
    EXPECT_EQ(water.count(1), 2);
    // The finger was at (550, 480) and its second and last move was half a unit to the left, so
    // the can rests at (549.5, 480). The lift at (550, 480) does not shift it.
    EXPECT_EQ(can->getPosition(), Vec2(470, 400) - kSensor - Vec2(0.5f, 0)) << "where the last move left it";
    EXPECT_TRUE(can->isVisible());
    EXPECT_EQ(sensor->getPosition(), kParkedPosition);
}

}  // namespace
