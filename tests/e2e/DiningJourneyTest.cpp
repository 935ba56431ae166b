// The first house's dining hall and dishes, played as a child would from the house menu on a fresh
// store: the hall from its first object to the decoration's end and home again; the dish-wash
// chooser, the dishwasher from its first dish to its end, back to the chooser and home again.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "game/RouteCheck.h"
#include "game/scenes/dining/DiningPlay.h"

namespace {

class DiningJourneyTest : public gptest::DiningPlayTest {};

TEST_F(DiningJourneyTest, TheDiningHallIsSortedCleanedAndDecoratedAndTheHouseMenuShowsItClean) {
    ASSERT_EQ(Total_Coin, 0);
    ASSERT_TRUE(openRoomFromTheHouseMenu(kRoomDinningHall_Clean, "DinningHall_Clean"));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    // A fresh run: the hall's speech intro comes first.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(object(0))); }, 12));
    EXPECT_EQ(timesPlayed("StartingText4.mp3"), 1u);

    ASSERT_TRUE(sortAll());
    ASSERT_TRUE(sprayAll());
    ASSERT_TRUE(wipe(1, 10));
    ASSERT_EQ(shownScene(), "dininghall_decoration");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);

    for (int c = 1; c <= 3; ++c) ASSERT_TRUE(choose(c, c + 1)) << c;
    ASSERT_TRUE(openCategory(4));
    ASSERT_TRUE(tapNode(item(4, 5)));
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone3"));

    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    harness->advance(0.1);
    EXPECT_NE(picture("LS_Icon_Clean_4.png"), nullptr) << "the dining hall shows clean";
    EXPECT_EQ(Total_Coin, 3 * 38);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 3 * 38);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
}

TEST_F(DiningJourneyTest, TheDishwasherGameComesBackToTheChooserWhoseMenuButtonLeadsHome) {
    ASSERT_TRUE(openRoomFromTheHouseMenu(kRoomDish_Wash_Popup, "Dish_Wash_Popup"));
    EXPECT_TRUE(isDishPopupOpen);
    eng::Sprite* machineCard = picture("DP_MACHINE_WASH.png");
    ASSERT_TRUE(advanceUntil(
        [&] { return machineCard->getNumberOfRunningActions() == 0 && harness->reach(machineCard); }, 2));
    ASSERT_TRUE(tapNode(machineCard));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Machine_Dishwash" && !isInTransition(); }, 2));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    // A fresh run: the dishwasher's speech intro comes first.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(basketDish(0))); }, 12));
    EXPECT_EQ(timesPlayed("StartingText5.mp3"), 1u);

    ASSERT_TRUE(loadAll());
    ASSERT_TRUE(washAndOpen());
    ASSERT_TRUE(unloadAll());
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone4"));

    gptest::RouteWatch watch(*harness);
    ASSERT_TRUE(leaveThroughTheExitPopup());
    harness->step();
    watch.expectRouteTo(Place::DishWashChooser, Handover{}, "the dishwasher's way back");
    EXPECT_EQ(shownScene(), "Dish_Wash_Popup");
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);

    eng::Sprite* menu = picture("Btn_Menu.png");
    ASSERT_TRUE(
        advanceUntil([&] { return menu->getNumberOfRunningActions() == 0 && harness->reach(menu); }, 2));
    ASSERT_TRUE(tapNode(menu));
    harness->advance(0.35);
    EXPECT_EQ(shownScene(), "Dish_Wash_Popup") << "the menu button bounces first";
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1.2));
    EXPECT_FALSE(isDishPopupOpen);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    harness->advance(0.1);
    EXPECT_NE(picture("LS_Icon_Clean_5.png"), nullptr) << "the dishes show done";
    EXPECT_EQ(Total_Coin, 48);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 48);
}

}  // namespace
