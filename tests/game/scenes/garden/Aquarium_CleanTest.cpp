// The house aquarium's cleaning played as a child would: the step taps in their turn, the net and
// its fish, the drain and the refill, the lump, the spray and the sponge, and the decoration after.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/garden/AquariumPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class Aquarium_CleanTest : public gptest::AquariumTest {};

TEST_F(Aquarium_CleanTest, TheWholeCleaningLeadsToTheDecoration) {
    openAquarium();
    ASSERT_TRUE(cleanTheAquarium());
    EXPECT_EQ(Total_Coin, 7 * 3);
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "AquariumDecoration"; }, 2.5));
    EXPECT_FALSE(isLevel_Done[kRoomAquarium_Clean]);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone1"));
}

}  // namespace
