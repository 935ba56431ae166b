// `glimmerpath --headless --script tests/e2e/dining.script` plays, from a fresh start, the dining
// hall from the house menu to its decoration's end and home, then the dishwasher from the dish-wash
// chooser to its end, back to the chooser and home: the script a person can run from a shell; and
// `tests/e2e/dishes.script` plays the hand washing and the laundry from the chooser to their ends,
// back to the chooser each time, and home.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "engine/TestSupport.h"

namespace {

using gptest::lastStored;
using gptest::playScriptFile;

TEST(DiningScript, PlaysTheDiningHallAndTheDishwasherFromTheHouseMenuToTheirEndsAndBack) {
    const gptest::JourneyRun run = playScriptFile("dining.script");
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen",         "Main_Screen",     "loadingScreen",
        "Character_Selection",   "LevelSelection",  "Map_Level",
        "loadingScreen",         "Level_Screen",    "DinningHall_Clean",
        "dininghall_decoration", "Level_Screen",    "Dish_Wash_Popup",
        "Machine_Dishwash",      "Dish_Wash_Popup", "Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(lastStored(run, "isLevelDone3"), "true");
    EXPECT_EQ(lastStored(run, "isLevelDone4"), "true");
    EXPECT_EQ(lastStored(run, "Total_Coin_Value"), std::to_string(3 * (38 + 16)));
}

TEST(DiningScript, PlaysTheHandWashingAndTheLaundryFromTheChooserToTheirEndsAndBackToTheHouseMenu) {
    const gptest::JourneyRun run = playScriptFile("dishes.script");
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen",   "Main_Screen",   "loadingScreen",   "Character_Selection",
        "LevelSelection",  "Map_Level",     "loadingScreen",   "Level_Screen",
        "Dish_Wash_Popup", "Hand_Dishwash", "Dish_Wash_Popup", "washing_machine_cloth",
        "Dish_Wash_Popup", "Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(lastStored(run, "isLevelDone4"), "true");
    EXPECT_EQ(lastStored(run, "Total_Coin_Value"), std::to_string(3 * 33))
        << "15 steps by hand, 18 of laundry";

    // From the chooser on, the hand-washing card's one interstitial.
    const size_t chooser = run.out.find("scene Dish_Wash_Popup");
    ASSERT_NE(chooser, std::string::npos);
    EXPECT_EQ(run.countFrom(chooser, "ad Show_Interstitial_AD"), 1u);
}

}  // namespace
