// The house garden played as a child would: the tool chain in its order, what each step refuses
// before its turn, the pushes, the pan and the bin, the spray's count, the watering and the end.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/garden/GardenPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class GardenViewTest : public gptest::GardenTest {};

TEST_F(GardenViewTest, TheWholeChainCleansTheGardenAndTheWateringEndsIt) {
    openGarden();
    ASSERT_TRUE(sweepTheLeaves());
    EXPECT_EQ(toolButton(1)->getTag(), 20);
    EXPECT_EQ(toolButton(1)->getOpacity(), 150);
    ASSERT_TRUE(scoopAndEmpty());
    EXPECT_EQ(toolButton(2)->getTag(), 110);
    ASSERT_TRUE(sweepThePatches());
    EXPECT_EQ(toolButton(2)->getTag(), 555);
    ASSERT_TRUE(scoopAndEmpty());
    EXPECT_FALSE(toolButton(1)->isVisible());
    EXPECT_TRUE(toolButton(4)->isVisible());
    EXPECT_EQ(Total_Coin, 4 * 3);
    ASSERT_TRUE(sprayTheStains());
    EXPECT_TRUE(isLevel_Done[kRoomGardenView]) << "the cleaning is done";
    EXPECT_FALSE(harness->store().hasKey("isLevelDone7")) << "the key waits for the watering";
    ASSERT_TRUE(waterThePlants());
    EXPECT_FALSE(canButton()->isVisible()) << "the can button stays hidden after the end";
    ASSERT_TRUE(advanceUntil([&] { return harness->store().getBoolForKey("isLevelDone7"); }, 2));
    EXPECT_TRUE(setting_Garden->isFanOpen());
    EXPECT_EQ(Total_Coin, 14 * 3);
}

}  // namespace
