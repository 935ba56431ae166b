// The beach chair level, opened the only way there is (`--scene Chair_Clean`) on a fresh store: the
// cleaning's four tools, the stars and the hand-over with its interstitial request, the decoration
// with design 2 for each part, Done, and home through the end-of-level menu's exit popup to the
// town map, as area code 0 says. The play is written down as tests/e2e/chair.script, which
// `glimmerpath --headless --scene Chair_Clean --script` plays the same way; rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='ChairJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach/ChairPlay.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kChairScriptName = "chair.script";

class ChairJourneyTest : public gptest::ChairTest {
protected:
    ChairJourneyTest() { isLevelClean = false; }  // a fresh start: the cleaning's intro plays
};

TEST_F(ChairJourneyTest, TheCleaningAndTheDecorationArePlayedToTheTownMapWith57Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(WhichSubLevelCall, kAreaTown);
    const int ads = adCounter;
    gptest::ScriptWriter writer;
    writer.start(*harness);
    openCleaning();
    writer.expectScene("Chair_Clean");
    writer.note("the rubbish picker, the towel picker, the sponge and the web tool");
    ASSERT_TRUE(cleanAll());
    EXPECT_EQ(Total_Coin, 45) << "15 cleaned objects";
    writer.note("the stars, and 3 s later the hand-over through a 1 s fade");
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Chair_Decoration" && !isInTransition(); }, 6));
    writer.expectScene("Chair_Decoration");
    EXPECT_EQ(adCounter, ads + 1) << "the hand-over's interstitial request";
    EXPECT_EQ(CC_Setting, nullptr);

    writer.note("design 2 for each of the four parts, then Done");
    ASSERT_TRUE(decorateAll(2));
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(advanceUntil([&] { return CD_setting_panel->isFanOpen(); }, 2));
    harness->advance(2);

    writer.note("home, and yes");
    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Map_Level"; }, 1));
    EXPECT_LE(harness->now() - leaving, 1.0 / 60 + 1e-6) << "no transition";
    harness->advance(0.5);
    writer.expectScene("Map_Level");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(CD_setting_panel, nullptr);

    gptest::expectJourneyEnd(
        *harness, host, {.coins = 57, .coinsFor = "19 counted steps", .clipsOnce = {"StartingText30.mp3"}});

    std::string script =
        "# options: --scene Chair_Clean\n"
        "# The beach chair level, from a fresh start to the decoration's end and out to the town map,\n"
        "# as a child plays it.\n"
        "# Run it with: glimmerpath --headless --scene Chair_Clean --script tests/e2e/chair.script\n"
        "# Written from ChairJourneyTest's play, touch by touch and frame by frame; both scenes draw\n"
        "# at 0.8 of their width.\n";
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kChairScriptName), script);
}

TEST(ChairScript, PlaysTheChairLevelFromTheSceneTableToItsEndAndOutToTheTownMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kChairScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen", "Chair_Clean", "Chair_Decoration",
                                               "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "57") << "19 steps paid";
    EXPECT_EQ(run.countFrom(0, "sound StartingText30.mp3"), 1u);
    EXPECT_EQ(run.countFrom(0, "ad Show_Interstitial_AD"), 1u) << "the hand-over's";
}

}  // namespace
