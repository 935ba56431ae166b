// From a fresh start to the first house, as a child plays it in a headless run: the main menu's
// play button, the character choice (first run), the world choice, the town map and a tap on the
// first house, which reaches the loading hop with area code 1 and then the house menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Routes.h"
#include "e2e/Journey.h"

namespace {

TEST(TownJourney, FromTheMainMenuThroughBothChoicesAndTheTownMapToTheFirstHouse) {
    const gptest::JourneyRun run = gptest::playJourney(std::string(gptest::kFreshStartToTheTownMap) +
                                                       "tap 279 648\n"
                                                       "wait 4.5\n"
                                                       "expect-scene loadingScreen\n"
                                                       "wait 3\n");
    ASSERT_EQ(run.code, 0) << run.err << run.out;

    std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                         "Character_Selection", "LevelSelection", "Map_Level",
                                         "loadingScreen"};
    if (placeFactory(Place::HouseMenu)) expected.push_back("Level_Screen");
    EXPECT_EQ(run.scenes(), expected) << run.out;

    // The hop after the map routes by the area code the first house wrote.
    const std::string hop = run.out.substr(run.out.rfind("scene loadingScreen"));
    EXPECT_NE(hop.find("log WhichSubLevelCall 1\n"), std::string::npos) << hop;
    if (!placeFactory(Place::HouseMenu)) {
        EXPECT_NE(hop.find("log route to Level_Screen is not connected yet"), std::string::npos) << hop;
    }
}

}  // namespace
