// `glimmerpath --headless --scene StudyRoomCleanView --script tests/e2e/study_clean.script` plays,
// from a fresh start, the older study room that no menu opens: its four tools, nine objects, two
// pictures and the light switch, and home from the end-of-level menu to the town map. The script is
// a child's play of the room in the harness written down touch by touch and frame by frame (the
// journey's own moves); the committed one is checked against what that play gives now, and
// rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='StudyCleanScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/study/StudyCleanPlay.h"

namespace {

constexpr const char* kScriptName = "study_clean.script";

class StudyCleanScriptTest : public gptest::StudyCleanTest {
protected:
    StudyCleanScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
};

TEST_F(StudyCleanScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheRoomGives) {
    std::string script =
        "# options: --scene StudyRoomCleanView\n"
        "# The older study room, from a fresh start to the room's end and out to the town map, as a\n"
        "# child plays it.\n"
        "# Run it with: glimmerpath --headless --scene StudyRoomCleanView --script "
        "tests/e2e/study_clean.script\n"
        "# Coordinates are design units.\n";
    gptest::ScriptWriter writer;
    writer.start(*harness);
    openRoom();
    writer.expectScene("StudyRoomCleanView");
    writer.note("the four tools, once the panel has slid in and the speech has left it free");
    ASSERT_TRUE(fourTools());
    writer.note("the nine objects, each carried onto its place");
    ASSERT_TRUE(nineObjects());
    writer.note("the two wall pictures and the light switch");
    ASSERT_TRUE(twoPictures());
    ASSERT_TRUE(tapNode(lightSwitch()));
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("Map_Level");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kScriptName), script);
}

TEST(StudyCleanScript, PlaysTheRoomFromTheSceneTableToTheEndMenuAndOutToTheTownMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {"loadingScreen", "StudyRoomCleanView", "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 15));
    EXPECT_EQ(run.after("store isLevelDone9 = true").size(), 1u);
    EXPECT_EQ(run.out.find("ad Show_Interstitial_AD"), std::string::npos);
}

}  // namespace
