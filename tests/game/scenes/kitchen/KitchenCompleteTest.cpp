// The kitchen hub in its two visits: from the oven chain it sends the child to the fridge; from the
// fridge chain it records the kitchen as finished and opens the end-of-level menu.
#include "scenes/kitchen/Kitchen_Complete.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/KitchenPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

constexpr Vec2 kFridge{896, 405};

class KitchenCompleteTest : public gptest::KitchenPlayTest {
protected:
    void openHub() {
        harness->run(Kitchen_Complete::createScene());
        harness->step();
    }
    [[nodiscard]] eng::Sprite* fridge() const { return picture("UP_Kitn_Fridge.png"); }
};

TEST_F(KitchenCompleteTest, FromTheOvenChainTheOvenIsRewardedAndTheFridgeLeadsToItsCleaning) {
    openHub();
    EXPECT_EQ(Total_Coin, 3);  // booked at once, the burst over the oven 1 s later
    EXPECT_FALSE(isLevel_Done[kRoomKitchen_Clean]);
    EXPECT_EQ(hand_KitchenComp->arrow()->getPosition(), kFridge);  // hopping there from 0.5 s on
    EXPECT_FALSE(fridge()->isVisible()) << "the background shows the fridge; the sprite is its tap area";

    harness->tap(kFridge);  // touches wait a second
    harness->step();
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    harness->advance(1.2);
    harness->back();  // and the back key two
    harness->advance(0.2);
    EXPECT_FALSE(isExitPopupVisible);

    harness->tap(kFridge);
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().name, "FridgeCleanView");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 1u);
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone5"));
}

TEST_F(KitchenCompleteTest, TheFridgesTapAreaIsItsHiddenSpritesBox) {
    openHub();
    harness->advance(1);
    const eng::Rect box = fridge()->getBoundingBox();
    harness->tap(Vec2(box.getMinX() - 5, box.getMidY()));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    harness->tap(Vec2(box.getMinX() + 5, box.getMidY()));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().name, "FridgeCleanView");
}

TEST_F(KitchenCompleteTest, FromTheFridgeChainTheLevelIsRecordedAndTheEndMenuOpensAfterOnePointTwoSeconds) {
    isFridgeViewDone = true;
    openHub();
    EXPECT_TRUE(isLevel_Done[kRoomKitchen_Clean]);
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone5"));
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_FALSE(stn_KitchenComp->isFanOpen());
    harness->advance(1.1);
    EXPECT_FALSE(stn_KitchenComp->isFanOpen());
    harness->advance(0.1);
    EXPECT_TRUE(stn_KitchenComp->isFanOpen());
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    harness->advance(1.55);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);  // the falling stars, 1.5 s after the menu

    // The fridge does nothing now, and no arrow shows.
    EXPECT_EQ(hand_KitchenComp->arrow()->getOpacity(), 0);
    harness->tap(kFridge);
    harness->advance(0.5);
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_TRUE(isFridgeViewDone) << "the house menu clears it, not the hub";

    // The end menu's home button opens the exit popup, and its yes leads to the house menu.
    eng::Sprite* home = picture("Btn_Menu.png");
    ASSERT_TRUE(tapNode(home->getParent()));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    harness->advance(0.5);
    WhichSubLevelCall = kAreaFirstHouse;
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 2));
    harness->advance(1.5);
    EXPECT_NE(picture("LS_Icon_Clean_6.png"), nullptr) << "the kitchen shows clean";
}

}  // namespace
