// From a fresh start to the first house, as a child plays it in a headless run: the main menu's
// play button, the character choice (first run), the world choice, the town map and a tap on the
// first house, which reaches the loading hop with area code 1 and then the house menu.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameState.h"
#include "app/Routes.h"
#include "engine/TestSupport.h"

namespace {

// Design units, as the script gives them. The choices are drawn at 0.8 of their width about the
// centre, so their first-page icons at x = 254 stand at 512 + (254 - 512) * 0.8 on screen.
constexpr const char* kJourney = R"(# fresh start: loading bar, then the main menu at 7 s
wait 8
tap 502 367
wait 3
expect-scene Character_Selection
tap 306 372
wait 3
expect-scene LevelSelection
tap 306 372
wait 2.5
expect-scene Map_Level
# the first showing of the map waits 5 s for the clouds to part
wait 5.5
tap 279 648
wait 4.5
expect-scene loadingScreen
wait 3
)";

std::vector<std::string> linesOf(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

TEST(TownJourney, FromTheMainMenuThroughBothChoicesAndTheTownMapToTheFirstHouse) {
    gptest::TempDir dir;
    const std::string script = dir.file("journey.txt");
    std::ofstream(script) << kJourney;
    resetGameStateForTests();
    std::ostringstream out, err;
    const int code = runCommand({"--headless", "--data-dir", dir.file("data"), "--script", script}, out, err);
    resetGameStateForTests();
    ASSERT_EQ(code, 0) << err.str() << out.str();

    std::vector<std::string> scenes;
    for (const std::string& line : linesOf(out.str(), "scene "))
        scenes.push_back(line.substr(6, line.find(" at ") - 6));
    std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                         "Character_Selection", "LevelSelection", "Map_Level",
                                         "loadingScreen"};
    if (placeFactory(Place::HouseMenu)) expected.push_back("Level_Screen");
    EXPECT_EQ(scenes, expected) << out.str();

    // The hop after the map routes by the area code the first house wrote.
    const std::string hop = out.str().substr(out.str().rfind("scene loadingScreen"));
    EXPECT_NE(hop.find("log WhichSubLevelCall 1\n"), std::string::npos) << hop;
    if (!placeFactory(Place::HouseMenu)) {
        EXPECT_NE(hop.find("log route to Level_Screen is not connected yet"), std::string::npos) << hop;
    }
}

}  // namespace
