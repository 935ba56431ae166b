// `glimmerpath --headless --script tests/e2e/playground.script` plays, from a fresh start, the
// city playground from the town map to its end and home to the town map: the journey's play
// written down (PlaygroundJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/PlaygroundScripts.h"

namespace {

TEST(PlaygroundScript, PlaysThePlaygroundFromAFreshStartThroughTheTownMapAndBackThere) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kPlaygroundScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "PlaygroundCleanView", "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "138") << "46 steps paid";
    const size_t map = run.out.find("scene Map_Level at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 3u) << "the map's, the swing's and the bench's";
}

}  // namespace
