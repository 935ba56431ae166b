// The first house's dining hall and dishes, played as a child would from the house menu on a fresh
// store: the hall from its first object to the decoration's end and home again; the dish-wash
// chooser, the dishwasher from its first dish to its end, back to the chooser and home again; the
// hand washing and the laundry one after the other from the chooser and back, and home.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/RouteCheck.h"
#include "game/scenes/dining/DiningPlay.h"

namespace {

// Drives the dining hall and the dish games through the fixture's helpers, checking the scene
// route, the progress, the coins and the done marks as each stage ends. Every test enters from the
// house menu and must come back to it with a single scene on the stack. The hall runs straight on
// into its decoration, while the dish games return to a chooser that has to be left by its own
// menu button. Progress and coins are shared state that carries over from one dish game to the
// next, so the expected totals depend on the order of play.
class DiningJourneyTest : public gptest::DiningPlayTest {};

TEST_F(DiningJourneyTest, TheDiningHallIsSortedCleanedAndDecoratedAndTheHouseMenuShowsItClean) {
    ASSERT_EQ(Total_Coin, 0);
    ASSERT_TRUE(openRoomFromTheHouseMenu(kRoomDinningHall_Clean, "DinningHall_Clean"));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    // A fresh run: the hall's speech intro comes first.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(object(0))); }, 12));
    EXPECT_EQ(timesPlayed("StartingText4.mp3"), 1u);

    // Sorting, spraying and wiping are played in this order, and the decoration must already be
    // showing when the last wipe returns.
    ASSERT_TRUE(sortAll());
    ASSERT_TRUE(sprayAll());
    ASSERT_TRUE(wipe(1, 10));
    ASSERT_EQ(shownScene(), "dininghall_decoration");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);

    // Categories 1 to 3 take items 2, 3 and 4. The fourth is opened and tapped by hand, so that
    // the state right after the level's last tap can be checked.
    for (int c = 1; c <= 3; ++c) ASSERT_TRUE(choose(c, c + 1)) << c;
    ASSERT_TRUE(openCategory(4));
    ASSERT_TRUE(tapNode(item(4, 5)));
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone3"));
    // The decoration counts from zero again: four choices at 3 each make 12, though the coins of
    // the whole room come to 3 * 38 = 114. The bar trails by one step, 12 - 3 = 9.
    EXPECT_EQ(percentage_value, 12);
    EXPECT_EQ(progressBar(), 9) << "the bar at the level's end, the last step's burst still to start";

    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    harness->advance(0.1);
    EXPECT_NE(picture("LS_Icon_Clean_4.png"), nullptr) << "the dining hall shows clean";
    gptest::expectJourneyEnd(*harness, host, {.coins = 3 * 38, .interstitials = 1u});
}

TEST_F(DiningJourneyTest, TheDishwasherGameComesBackToTheChooserWhoseMenuButtonLeadsHome) {
    ASSERT_TRUE(openRoomFromTheHouseMenu(kRoomDish_Wash_Popup, "Dish_Wash_Popup"));
    EXPECT_TRUE(isDishPopupOpen);
    eng::Sprite* machineCard = picture("DP_MACHINE_WASH.png");
    // The card has to be at rest and reachable before the tap, as it may still be moving when the
    // chooser appears.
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
    // Sixteen counted steps at 3 each, the same 48 that the coins show at the end.
    EXPECT_EQ(percentage_value, 48);
    EXPECT_EQ(progressBar(), 45) << "the bar at the level's end, the last step's burst still to start";

    // The watch is set up before the exit popup is used, so that the change of scene happens while
    // it is watching.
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
    // At 0.35 s the chooser must still be showing; the house menu then has 1.2 s more to arrive.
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

TEST_F(DiningJourneyTest, TheHandWashingAndTheLaundryEachComeBackToTheChooserWhoseMenuButtonLeadsHome) {
    ASSERT_EQ(Total_Coin, 0);
    ASSERT_TRUE(openRoomFromTheHouseMenu(kRoomDish_Wash_Popup, "Dish_Wash_Popup"));
    // Waits for a chooser card to settle, taps it and waits for its game, giving false at the
    // first stage that fails. The card is looked up on each call because the chooser is entered
    // anew between games. The parameter hides the fixture's method of the same name, hence
    // this->picture.
    auto takeCard = [&](const char* picture, const char* game) {
        eng::Sprite* card = this->picture(picture);
        return advanceUntil([&] { return card->getNumberOfRunningActions() == 0 && harness->reach(card); },
                            2) &&
               tapNode(card) && advanceUntil([&] { return shownScene() == game && !isInTransition(); }, 2);
    };
    // Leaves a game and tells whether the chooser is showing one frame later. It returns a bool
    // for the caller to assert on, since gtest's ASSERT macros need a function that returns void.
    auto backToTheChooser = [&](const char* from) {
        gptest::RouteWatch watch(*harness);
        if (!leaveThroughTheExitPopup()) return false;
        harness->step();
        watch.expectRouteTo(Place::DishWashChooser, Handover{}, from);
        EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
        return shownScene() == "Dish_Wash_Popup";
    };

    ASSERT_TRUE(takeCard("DP_HAND_WASH.png", "Hand_Dishwash"));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    // A fresh run: the hand washing's speech intro comes first.
    Sink sink = findSink();
    // The first plate can be reached only once the speech intro is over, so this wait covers the
    // intro as well.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(sink.plates[0])); }, 12));
    EXPECT_EQ(timesPlayed("StartingText6.mp3"), 1u);
    for (int n = 0; n < 8; ++n) ASSERT_TRUE(washPlate(sink, n)) << n;
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone4"));
    EXPECT_EQ(Total_Coin, 3 * 15);
    EXPECT_EQ(percentage_value, 45);
    // The bar has caught up with the percentage here, unlike at the end of the laundry, where one
    // step is still outstanding.
    EXPECT_EQ(progressBar(), 45) << "the bar at the level's end";
    ASSERT_TRUE(backToTheChooser("the hand washing's way back"));

    ASSERT_TRUE(takeCard("DP_WashingMAchinPop.png", "washing_machine_cloth"));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u) << "the laundry asks for none";
    ASSERT_TRUE(washTheClothes(findLaundry()));
    // Carries on from the hand washing instead of starting over: 45 + 18 * 3 = 99, and the bar is
    // one step behind at 96.
    EXPECT_EQ(percentage_value, 99);
    EXPECT_EQ(progressBar(), 96) << "the bar at the level's end, the last step's burst still to start";
    ASSERT_TRUE(backToTheChooser("the laundry's way back"));

    eng::Sprite* menu = picture("Btn_Menu.png");
    ASSERT_TRUE(
        advanceUntil([&] { return menu->getNumberOfRunningActions() == 0 && harness->reach(menu); }, 2));
    ASSERT_TRUE(tapNode(menu));
    // One limit for both the button's bounce and the transition, which the dishwasher's test times
    // separately as 0.35 s and 1.2 s.
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1.6));
    EXPECT_FALSE(isDishPopupOpen);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
    harness->advance(0.1);
    EXPECT_NE(picture("LS_Icon_Clean_5.png"), nullptr) << "the dishes show done";
    // 15 steps of the hand washing and 18 of the laundry.
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 3 * 33, .keys = {"isLevelDone4"}, .interstitials = 1u});
}

}  // namespace
