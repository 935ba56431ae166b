// `glimmerpath --headless --script tests/e2e/garden.script` (and aquarium.script) play, from a
// fresh start, the house garden and the house aquarium with its decoration from their house menus
// to their ends and home through the exit popup: the journeys' plays written down
// (GardenJourneyTest, AquariumJourneyTest).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/GardenScripts.h"
#include "e2e/Journey.h"

namespace {

/// The interstitial requests from the room's entry on (the loading hops ask for theirs before).
size_t interstitialsFrom(const gptest::JourneyRun& run, const std::string& room) {
    const size_t menu = run.out.rfind("scene Level_Screen at", run.out.find("scene " + room + " at"));
    return menu == std::string::npos ? 0 : run.countFrom(menu, "ad Show_Interstitial_AD");
}

TEST(GardenScript, PlaysTheGardenFromAFreshStartToItsEndAndBackOnTheSecondHousesMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kGardenScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",   "loadingScreen", "Character_Selection", "LevelSelection",
        "Map_Level",     "loadingScreen", "Level_Screen",  "GardenView",          "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "isLevelDone7"), "true");
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "42") << "14 steps paid";
    EXPECT_EQ(interstitialsFrom(run, "GardenView"), 1u);
    EXPECT_EQ(run.countFrom(0, "sound StartingText8.mp3"), 1u);
}

TEST(GardenScript, PlaysTheAquariumAndItsDecorationFromAFreshStartAndBackOnTheFirstHousesMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kAquariumScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "loadingScreen",       "Level_Screen",   "Aquarium_Clean",
                                               "AquariumDecoration",  "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "11") << "21 earned, 10 spent";
    EXPECT_EQ(gptest::lastStored(run, "Aquarium_Decoration_2_3"), "true");
    EXPECT_NE(gptest::lastStored(run, "isLevelDone1"), "true") << "the aquarium stays dirty";
    EXPECT_EQ(interstitialsFrom(run, "Aquarium_Clean"), 1u);
    EXPECT_EQ(run.countFrom(0, "sound StartingText2.mp3"), 1u);
}

TEST(GardenScript, TheAquariumOpensStraightFromTheCommandLineWithItsFishAndPlays) {
    gptest::TempDir dir;
    const std::string script = dir.file("lid.txt");
    // After the speech, the lid: the first step pays its coins.
    std::ofstream(script) << "wait 10\ntap 512 583\nwait 1\nexpect-scene Aquarium_Clean\n";
    const gptest::JourneyRun run = gptest::playTracedScript(script, {"--scene", "Aquarium_Clean"});
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    EXPECT_EQ(run.out.find("missing"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("missing"), std::string::npos) << run.err;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "3");
}

}  // namespace
