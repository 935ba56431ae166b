// `glimmerpath --headless --script tests/e2e/scooter.script` plays, from a fresh start through the
// world choice's beach side, the water scooter from the beach map: its six tools, the parts popup,
// the end-of-level menu and home to the beach map. The script is a child's play of the same scenes
// in the harness written down touch by touch and frame by frame (the journey's own moves); the
// committed one is checked against what that play gives now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='ScooterScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach/ScooterPlay.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kScriptName = "scooter.script";
const std::string kScriptFile = gptest::scriptFile(kScriptName);

class ScooterScriptTest : public gptest::ScooterTest {
protected:
    ScooterScriptTest() {
        isLevelClean = false;  // a fresh start, as in the run
        for (const char* line : {"touch1", "touch2", "curPosLayer", "prevPosLayer", "setScale"})
            allowLog(line);
    }
};

TEST_F(ScooterScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheScooterGives) {
    std::string script =
        "# The water scooter and its parts popup, from a fresh start to the level's end and back on\n"
        "# the beach map, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/scooter.script\n"
        "# Coordinates are design units; the scooter and its popup draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheBeachMap;

    harness->run(MapBeach::createScene());
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("level 1 opens a second after the tap, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("MapB_Level1.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoatRepairView" && !isInTransition(); }, 3));
    writer.expectScene("BoatRepairView");
    writer.note("the extinguisher, the towel, tool 3 and the torch; the page turns by itself");
    ASSERT_TRUE(firstFourTools());
    writer.note("the pliers on the screw: the parts popup, its three wanted parts onto their slots");
    ASSERT_TRUE(pliers());
    writer.expectScene("BoatRepairMatchingPair");
    ASSERT_TRUE(fitAllParts());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoatRepairView"; }, 3));
    writer.expectScene("BoatRepairView");
    writer.note("the hammer on the damaged part; the end-of-level menu 4.2 s later");
    ASSERT_TRUE(hammer());
    ASSERT_TRUE(advanceUntil([&] { return Boatrepair_setting->isFanOpen(); }, 5));
    harness->advance(1.5);
    writer.note("home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("MapBeach");
    script += writer.stop();

    gptest::expectCommittedScript(kScriptFile, script);
}

TEST(ScooterScript, PlaysTheScooterFromTheBeachMapToTheEndMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",    "loadingScreen",          "Character_Selection", "LevelSelection",
        "MapBeach",      "BoatRepairView", "BoatRepairMatchingPair", "BoatRepairView",      "MapBeach",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "60");
    const size_t scooter = run.out.find("scene BoatRepairView");
    ASSERT_NE(scooter, std::string::npos);
    EXPECT_EQ(run.countFrom(scooter, "sound tool_particle.mp3"), 20u);
    EXPECT_EQ(run.countFrom(0, "sound StartingText21.mp3"), 1u);
}

}  // namespace
