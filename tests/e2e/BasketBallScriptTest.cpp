// `glimmerpath --headless --script tests/e2e/basketball.script` plays, from a fresh start, the
// basketball ground from the town map to its end and home to the town map: the journey's play
// written down (BasketBallJourneyTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/SportsScripts.h"

namespace {

TEST(BasketBallScript, PlaysTheGroundFromAFreshStartThroughTheTownMapAndBackThere) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kBasketBallScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",         "loadingScreen",
                                               "Character_Selection", "LevelSelection",      "Map_Level",
                                               "BasketBallCleanView", "BasketBall_PlayView", "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "81") << "27 steps paid";
    const size_t map = run.out.find("scene Map_Level at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 2u) << "the map's and the done button's";
}

}  // namespace
