// From a fresh start to every area menu the town map opens and back, then to the beach map and a
// two-finger zoom, as a child plays it in a headless run: the map leads to the clubhouse, the car
// park and the Christmas house directly, to the second house and the swimming area through the
// loading hop; each menu's home button leads back to the map, whose back key leads to the world
// choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Journey.h"

namespace {

// After the map's first showing: an open building zooms for 3.1 s and fades for 1 s; the loading
// hop adds 2 s; later showings of the map wait 2 s before they take taps.
constexpr const char* kMenusAndBack = R"(# the swimming area, through the loading hop
tap 183 399
wait 6.5
expect-scene Swiming_Level_Popup
wait 1.1
tap 954 700
wait 1.6
expect-scene Map_Level
# the clubhouse, then its gym and back up
wait 2.2
tap 507 652
wait 4.3
expect-scene clubhouse_levelscreen
wait 0.6
tap 512 271
wait 0.5
expect-scene GymLevelScreen
tap 65 721
wait 1.6
expect-scene clubhouse_levelscreen
wait 0.6
tap 76 701
wait 1.6
expect-scene Map_Level
# the car park
wait 2.2
tap 548 132
wait 4.3
expect-scene ParkingLevelScreen
tap 81 701
wait 1.6
expect-scene Map_Level
# the Christmas house
wait 2.2
tap 117 618
wait 4.3
expect-scene Christmas_Level_Screen
wait 1.6
tap 70 700
wait 1.6
expect-scene Map_Level
# the second house, through the loading hop
wait 2.2
tap 726 650
wait 6.5
expect-scene Level_Screen
wait 1.6
tap 70 700
wait 1.6
expect-scene Map_Level
# back to the world choice and on to the beach
wait 2.2
back
wait 1.2
expect-scene LevelSelection
wait 1.1
tap 714 374
wait 2.5
expect-scene MapBeach
wait 2.1
down 1 400 300
down 2 600 300
move 1 380 300
move 2 620 300
wait 0.1
move 1 340 300
move 2 660 300
wait 0.1
up 1 300 300
up 2 700 300
wait 2
expect-scene MapBeach
)";

TEST(MenuJourney, TheTownMapOpensEveryAreaMenuAndTheWorldChoiceTheBeachMap) {
    const gptest::JourneyRun run =
        gptest::playJourney(std::string(gptest::kFreshStartToTheTownMap) + kMenusAndBack);
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",  "Main_Screen",
        "loadingScreen",  "Character_Selection",
        "LevelSelection", "Map_Level",
        "loadingScreen",  "Swiming_Level_Popup",
        "Map_Level",      "clubhouse_levelscreen",
        "GymLevelScreen", "clubhouse_levelscreen",
        "Map_Level",      "ParkingLevelScreen",
        "Map_Level",      "Christmas_Level_Screen",
        "Map_Level",      "loadingScreen",
        "Level_Screen",   "Map_Level",
        "LevelSelection", "MapBeach",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_FALSE(run.after("log setScale").empty()) << "the beach map zoomed";
}

}  // namespace
