// `glimmerpath --headless --script tests/e2e/study.script` plays, from a fresh start, the study
// room from the second house's menu: its rubbish, the five tools, the map puzzle, the jigsaw, the
// shadow match with its table repair, and home from the end-of-level menu. The script is a child's
// play of the same scenes in the harness written down touch by touch and frame by frame (the
// journey's own moves); the committed one is checked against what that play gives now, and
// rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='StudyScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/study/StudyPlay.h"

namespace {

constexpr const char* kScriptName = "study.script";
const std::string kScriptFile = gptest::scriptFile(kScriptName);

class StudyScriptTest : public gptest::StudyTest {
protected:
    StudyScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
};

TEST_F(StudyScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheStudyGives) {
    std::string script =
        "# The study room with its map puzzle, jigsaw and shadow match, from a fresh start to the\n"
        "# room's end and back on the second house's menu, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/study.script\n"
        "# Coordinates are design units; the room and its sub-games draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheTownMap;
    script +=
        "# the second house, through the loading hop\n"
        "tap 726 650\n"
        "wait 6.5\n"
        "expect-scene Level_Screen\n"
        "wait 1\n";

    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the house menu takes taps after 1.5 s; room 9 opens through a 1 s cross-fade");
    ASSERT_TRUE(openHubFromTheHouseMenu());
    writer.expectScene("STD_UPDATE_MainView");
    writer.note("seven pieces into the bin, then the five tools over both pages");
    ASSERT_TRUE(binAllWaste());
    ASSERT_TRUE(cleanTheStudy());
    writer.note("the globe's map puzzle, the frame's jigsaw, the table's shadow match and repair");
    ASSERT_TRUE(throughTheSubGames());
    writer.expectScene("STD_UPDATE_MainView");
    writer.note("the hub's poll ends the level: the end-of-level menu, home, and yes");
    ASSERT_TRUE(advanceUntil([] { return isLevel_Done[kRoomSTD_UPDATE_MainView]; }, 0.6));
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("Level_Screen");
    script += writer.stop();

    gptest::expectCommittedScript(kScriptFile, script);
}

TEST(StudyScript, PlaysTheHubAndItsSubGamesFromTheHouseMenuToTheEndMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen",       "Main_Screen",
        "loadingScreen",       "Character_Selection",
        "LevelSelection",      "Map_Level",
        "loadingScreen",       "Level_Screen",
        "STD_UPDATE_MainView", "SDT_Update_MapView",
        "STD_UPDATE_MainView", "STD_Update_PuzzleView",
        "STD_UPDATE_MainView", "STD_UPDATE_ShadowMatch",
        "STD_UPDATE_MainView", "Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;

    // Every counted step paid; the room done for this run only; an interstitial asked for by the
    // hub and by each of its three taps.
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 54));
    EXPECT_TRUE(run.after("store isLevelDone9 = true").empty()) << "only the main menu's false";
    // The hub's own request comes in its set-up, before the scene change is printed.
    const size_t room = run.out.find("scene Level_Screen");
    const size_t home = run.out.rfind("scene Level_Screen");
    ASSERT_NE(room, std::string::npos);
    ASSERT_NE(home, std::string::npos);
    EXPECT_EQ(run.countFrom(room, "ad Show_Interstitial_AD") - run.countFrom(home, "ad Show_Interstitial_AD"),
              4u);
    EXPECT_EQ(run.countFrom(0, "sound StartingText11.mp3"), 1u);
}

}  // namespace
