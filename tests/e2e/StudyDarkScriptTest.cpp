// `glimmerpath --headless --scene StudyRoom_New --script tests/e2e/study_dark.script` plays, from a
// fresh start, the dark study room that no menu opens: the switch, its six floor items, the two
// crooked objects and the three tools, and home from the end-of-level menu to the town map. The
// script is a child's play of the room in the harness written down touch by touch and frame by
// frame (the journey's own moves); the committed one is checked against what that play gives now,
// and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='StudyDarkScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/study/StudyDarkPlay.h"

namespace {

constexpr const char* kScriptName = "study_dark.script";

class StudyDarkScriptTest : public gptest::StudyDarkTest {
protected:
    StudyDarkScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
};

TEST_F(StudyDarkScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheRoomGives) {
    std::string script =
        "# options: --scene StudyRoom_New\n"
        "# The dark study room, from a fresh start to the room's end and out to the town map, as a\n"
        "# child plays it.\n"
        "# Run it with: glimmerpath --headless --scene StudyRoom_New --script tests/e2e/study_dark.script\n"
        "# Coordinates are design units.\n";
    gptest::ScriptWriter writer;
    writer.start(*harness);
    openRoom();
    writer.expectScene("StudyRoom_New");
    writer.note("the light switch, once the speech has left it free");
    ASSERT_TRUE(lightUp());
    writer.note("the six floor items, each carried onto its place");
    ASSERT_TRUE(sixItems());
    writer.note("the two crooked objects");
    ASSERT_TRUE(straightenBoth());
    writer.note("the three tools, each wiping its family from the station");
    ASSERT_TRUE(threeTools());
    harness->advance(1.1);
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("Map_Level");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kScriptName), script);
}

TEST(StudyDarkScript, PlaysTheRoomFromTheSceneTableToTheEndMenuAndOutToTheTownMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {"loadingScreen", "StudyRoom_New", "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 27));
    EXPECT_EQ(run.out.find("store isLevelDone9 = true"), std::string::npos) << "the level writes no key";
    EXPECT_EQ(run.out.find("ad Show_Interstitial_AD"), std::string::npos);
}

}  // namespace
