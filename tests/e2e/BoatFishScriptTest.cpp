// `glimmerpath --headless --script tests/e2e/boat_fish.script` plays, from a fresh start through the
// world choice's beach side, the tube boat (level 3) to its end and home to the beach map, then a
// won fish game (level 7) and its popup's menu button back to the map. The script is a child's
// play of the same scenes in the harness written down touch by touch and frame by frame (the
// journey's own moves); the committed one is checked against what that play gives now, and
// rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BoatFishScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach/BoatFishPlay.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kScriptName = "boat_fish.script";
const std::string kScriptFile = gptest::scriptFile(kScriptName);

class BoatFishScriptTest : public gptest::BoatFishTest {
protected:
    BoatFishScriptTest() {
        isLevelClean = false;  // a fresh start, as in the run
    }
};

TEST_F(BoatFishScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheBoatAndTheFishGives) {
    std::string script =
        "# The tube boat and a won fish game, from a fresh start to each level's end and back on the\n"
        "# beach map, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/boat_fish.script\n"
        "# Coordinates are design units; both scenes draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheBeachMap;

    harness->run(MapBeach::createScene());
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    ASSERT_TRUE(boatAndFishFromTheMap(
        [&](const std::string& stage) {
            if (stage == "TubeBoatView" || stage == "MapBeach" || stage == "Fish_Minigame")
                writer.expectScene(stage);
            else
                writer.note(stage);
        },
        true));
    script += writer.stop();

    gptest::expectCommittedScript(kScriptFile, script);
}

TEST(BoatFishScript, PlaysTheBoatAndAWonFishGameFromTheBeachMapAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",  "loadingScreen", "Character_Selection", "LevelSelection",
        "MapBeach",      "TubeBoatView", "MapBeach",      "Fish_Minigame",       "MapBeach",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "87");
    EXPECT_EQ(run.countFrom(0, "sound StartingText23.mp3"), 1u);
    EXPECT_EQ(run.countFrom(0, "sound StartingText27.mp3"), 1u);
}

}  // namespace
