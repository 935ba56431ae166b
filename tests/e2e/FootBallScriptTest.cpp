// `glimmerpath --headless --script tests/e2e/football.script` plays, from a fresh start, the
// football ground from the town map to its end and home to the town map: the journey's play
// written down (FootBallJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/SportsScripts.h"

namespace {

TEST(FootBallScript, PlaysTheGroundFromAFreshStartThroughTheTownMapAndBackThere) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kFootBallScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",       "loadingScreen",
                                               "Character_Selection", "LevelSelection",    "Map_Level",
                                               "FootBallCleanView",   "FootBall_PlayView", "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "42") << "14 steps paid";
    const size_t map = run.out.find("scene Map_Level at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 3u)
        << "the map's, the ball's and the done button's";
}

}  // namespace
