// `glimmerpath --headless --script tests/e2e/dining.script` plays, from a fresh start, the dining
// hall from the house menu to its decoration's end and home, then the dishwasher from the dish-wash
// chooser to its end, back to the chooser and home: the script a person can run from a shell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameState.h"
#include "e2e/Journey.h"
#include "engine/TestSupport.h"

namespace {

TEST(DiningScript, PlaysTheDiningHallAndTheDishwasherFromTheHouseMenuToTheirEndsAndBack) {
    gptest::TempDir dir;
    resetGameStateForTests();
    std::ostringstream out, err;
    gptest::JourneyRun run;
    run.code = runCommand({"--headless", "--trace", "--data-dir", dir.file("data"), "--script",
                           std::string(GP_SOURCE_DIR) + "/tests/e2e/dining.script"},
                          out, err);
    resetGameStateForTests();
    run.out = out.str();
    run.err = err.str();
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen",         "Main_Screen",     "loadingScreen",
        "Character_Selection",   "LevelSelection",  "Map_Level",
        "loadingScreen",         "Level_Screen",    "DinningHall_Clean",
        "dininghall_decoration", "Level_Screen",    "Dish_Wash_Popup",
        "Machine_Dishwash",      "Dish_Wash_Popup", "Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;

    const std::vector<std::string> stored = run.after("store ");
    auto lastOf = [&](const std::string& key) {
        std::string value;
        for (const std::string& line : stored)
            if (line.rfind(key + " = ", 0) == 0) value = line.substr(key.size() + 3);
        return value;
    };
    EXPECT_EQ(lastOf("isLevelDone3"), "true");
    EXPECT_EQ(lastOf("isLevelDone4"), "true");
    EXPECT_EQ(lastOf("Total_Coin_Value"), std::to_string(3 * (38 + 16)));
}

}  // namespace
