// `glimmerpath --headless --script tests/e2e/carwash_van.script` plays, from a fresh start, the car
// wash with the van from the town map's car park to its end and home to the town map: the
// journey's play written down (CarWashJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/CarWashScripts.h"
#include "e2e/Journey.h"

namespace {

TEST(CarWashScript, PlaysTheVanFromAFreshStartThroughTheCarParkAndBackToTheTownMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kCarWashScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "ParkingLevelScreen",  "CarWash_View",   "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "51") << "17 steps paid";
    const size_t map = run.out.find("scene Map_Level at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 1u) << "the car park's, as it opens";
}

}  // namespace
