// `glimmerpath --headless --script tests/e2e/cricket.script` plays, from a fresh start, the
// cricket ground from the town map to its end and home to the town map: the journey's play
// written down (CricketJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/SportsScripts.h"

namespace {

TEST(CricketScript, PlaysTheGroundFromAFreshStartThroughTheTownMapAndBackThere) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kCricketScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "CricketCleanView",    "Cricket_View",   "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    const size_t batting = run.out.find("scene Cricket_View at");
    const size_t hits = run.countFrom(batting, "sound basket ball ring.mp3");
    EXPECT_GE(hits, 14u);
    EXPECT_LE(hits, 25u);
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(63 + 3 * hits))
        << "21 + hits steps paid";
    const size_t map = run.out.find("scene Map_Level at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 4u)
        << "the map's, the set-up's, the stumps' and the done button's";
}

}  // namespace
