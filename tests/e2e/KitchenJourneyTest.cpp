// The kitchen room from the house menu to the oven chain, played as a child would: the rubbish, the
// five tools, the stove close-up pushed and popped, the stove's reward and the oven's tap; and the
// way back to the house menu through the room's exit popup.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "game/scenes/kitchen/KitchenRoom.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

class KitchenJourneyTest : public gptest::KitchenRoomTest {};

TEST_F(KitchenJourneyTest, TheRoomIsCleanedTheStoveCloseUpPopsAndTheOvenOpensTheOvenChain) {
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    const size_t ads = host.countRequests(host::AdCall::Show_InterstitialAD);
    ASSERT_TRUE(binAllWaste());
    for (int tool = 1; tool <= 5; ++tool) ASSERT_TRUE(finishTool(tool)) << "tool " << tool;
    EXPECT_EQ(Total_Coin, 3 * (21 + 22));
    harness->advance(0.6);

    ASSERT_TRUE(tapNode(stove()));
    ASSERT_EQ(harness->sceneChanges().back().name, "StoveCleanView");
    ASSERT_EQ(harness->sceneChanges().back().kind, Kind::Push);
    harness->advance(1.7);
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(dropInto(picture("UP_Stove_Garbage%d.png", n), picture("KC_bin.png")));
    ASSERT_TRUE(rubAll(1, "UP_Stove_SpongeDirt%d.png", 6, 98));
    ASSERT_TRUE(rubAll(2, "UP_Stove_Dirt%d.png", 7, 98));
    EXPECT_TRUE(isStoveViewDone);
    const int beforeReward = 3 * (21 + 22 + 5 + 6 + 7);
    EXPECT_EQ(Total_Coin, beforeReward);

    // Back in the room: the stove is rewarded on the first frame, once, and the hand goes to the oven.
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 2));
    EXPECT_EQ(harness->sceneChanges().back().name, "Kitchen_Clean");
    EXPECT_EQ(Total_Coin, beforeReward);
    harness->step();
    EXPECT_EQ(Total_Coin, beforeReward + 3);
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, beforeReward + 3);
    EXPECT_EQ(hnd_Kitchen[1]->hand()->getPosition(), oven()->getPosition());
    EXPECT_EQ(stove()->getFileName(), "UP_Kitn_StoveClean.png");

    ASSERT_TRUE(tapNode(oven()));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().name, "OvenCleanView");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_EQ(Total_Coin, 3 * 62);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3 * 62);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), ads + 2);  // the stove's and the oven's
}

TEST_F(KitchenJourneyTest, TheRoomsExitPopupLeadsBackToTheHouseMenu) {
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    ASSERT_TRUE(dragNode(waste(1), bin()));
    harness->advance(2);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(harness->findByPicture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 2));
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_EQ(Total_Coin, 3);
}

}  // namespace
