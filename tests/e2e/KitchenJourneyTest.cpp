// The kitchen level played as a child would: the room from the house menu (the rubbish, the five
// tools, the stove close-up pushed and popped, the stove's reward, the oven's tap); the whole level
// through the oven chain, the hub, the fridge chain and the hub again to the end-of-level menu and
// back to the house menu; and the way back through the room's exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/Repairs.h"
#include "scenes/kitchen/Kitchen_Complete.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

constexpr int kSteps = 123;  // every counted step of the level, how_many_coin (3) coins each

class KitchenJourneyTest : public gptest::RepairTest {
protected:
    [[nodiscard]] bool showing(const char* scene) const {
        return harness->sceneChanges().back().name == scene;
    }
    /// Waits until the scene runs, and a moment more for its set-up's timers.
    bool arriveAt(const char* scene, double settle = 0.1, Where where = Where::current()) {
        if (!advanceUntil([&] { return showing(scene); }, 2, where)) return false;
        harness->advance(settle);
        return true;
    }
    /// The room: rubbish, tools, the stove close-up, and the oven's tap.
    bool playTheRoom(Where where = Where::current()) {
        if (!binAllWaste(where)) return false;
        for (int tool = 1; tool <= 5; ++tool)
            if (!finishTool(tool, where)) return false;
        harness->advance(0.6);
        if (!tapNode(stove(), {}, where)) return false;
        harness->advance(1.7);
        for (int n = 1; n <= 5; ++n)
            if (!dropInto(picture("UP_Stove_Garbage%d.png", n), picture("KC_bin.png"), where)) return false;
        if (!rubAll(1, "UP_Stove_SpongeDirt%d.png", 6, 98, 80, where)) return false;
        if (!rubAll(2, "UP_Stove_Dirt%d.png", 7, 98, 80, where)) return false;
        if (!arriveAt("Kitchen_Clean", 1.5, where)) return false;
        return tapNode(oven(), {}, where);
    }
    /// Oven cleaning: the door, the loaf, the spray and the sponge, the done button.
    bool playOvenCleaning(Where where = Where::current()) {
        eng::Sprite* door = picture("UP_Oven_DoorBroken.png");
        if (!advanceUntil([&] { return bool(harness->reach(door)); }, 2, where)) return false;
        if (!tapNode(door, {}, where)) return false;
        harness->advance(1.3);
        if (!dropInto(picture("UP_Oven_BrokeBread.png"), picture("KC_bin.png"), where)) return false;
        if (!rubAll(2, "UP_Oven_Dirt%d.png", 4, 98, 40, where)) return false;
        if (!rubAll(1, "UP_Oven_SpongeDirt%d.png", 7, 98, 80, where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1, where)) return false;
        return tapNode(doneButton(), {}, where);
    }
    /// Fridge cleaning: eight items let go over the bin, fourteen stains, the done button.
    bool playFridgeCleaning(Where where = Where::current()) {
        harness->advance(1);
        for (int n = 1; n <= 8; ++n)
            if (!dragNode(picture("UP_FCV_Garbage%d.png", n), Vec2{800, 120}, 10, where)) return false;
        if (!rubAll(1, "UP_FCV_SpongeDirt%d.png", 14, 25, 80, where)) return false;
        if (!advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1, where)) return false;
        return tapNode(doneButton(), {}, where);
    }
};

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

TEST_F(KitchenJourneyTest, TheWholeLevelFromTheHouseMenuToItsEndAndBackPaysEveryStep) {
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    ASSERT_TRUE(playTheRoom());
    ASSERT_TRUE(arriveAt("OvenCleanView"));
    ASSERT_TRUE(playOvenCleaning());
    ASSERT_TRUE(arriveAt("OvenBackView"));
    ASSERT_TRUE(playOvenBack());
    ASSERT_TRUE(arriveAt("OvenFrontView"));
    ASSERT_TRUE(playOvenFront());
    EXPECT_FALSE(isOvenViewDone);
    ASSERT_TRUE(arriveAt("Kitchen_Complete", 1.1));
    EXPECT_TRUE(isOvenViewDone);
    EXPECT_FALSE(isLevel_Done[kRoomKitchen_Clean]);

    harness->tap({896, 405});  // the fridge, where the arrow points
    ASSERT_TRUE(arriveAt("FridgeCleanView"));
    ASSERT_TRUE(playFridgeCleaning());
    ASSERT_TRUE(arriveAt("FridgeFanRepairView"));
    ASSERT_TRUE(playFridgeFan());
    ASSERT_TRUE(arriveAt("FridgeGasView", 0.6));  // through the 0.5 s fade-up
    ASSERT_TRUE(playFridgeGas());
    ASSERT_TRUE(arriveAt("Kitchen_Complete"));

    // Every step paid, once: nothing lost on the way from scene to scene.
    EXPECT_EQ(Total_Coin, 3 * kSteps);
    EXPECT_EQ(Total_Coin, 369);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 369);
    EXPECT_TRUE(isLevel_Done[kRoomKitchen_Clean]);
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone5"));
    for (const auto& change : harness->sceneChanges()) EXPECT_LE(change.depth, 2u) << change.name;

    // The end-of-level menu after 1.2 s, its home button, the exit popup's yes: the house menu.
    harness->advance(1.3);
    EXPECT_TRUE(stn_KitchenComp->isFanOpen());
    EXPECT_EQ(percentage_value, 24);
    EXPECT_EQ(progressBar(), 24) << "the bar at the level's end";
    harness->advance(1.5);  // the buttons fan out, the stars fall
    ASSERT_TRUE(tapNode(picture("Btn_Menu.png")->getParent()));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(arriveAt("Level_Screen", 1.5));
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_NE(picture("LS_Icon_Clean_6.png"), nullptr) << "the kitchen shows clean";
    EXPECT_EQ(picture("LS_Icon_Dirt_6.png"), nullptr);
    EXPECT_EQ(Total_Coin, 369);
    EXPECT_FALSE(isFridgeViewDone) << "the house menu clears the chain's flags for the next visit";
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
