// `glimmerpath --headless --script tests/e2e/gym.script` plays, from a fresh start through the town
// map, the clubhouse and the gym menu, the run-up and the push-up areas each to its end and back on
// the gym menu: a
// child's play in the harness written down touch by touch and frame by frame; the committed one is
// checked against what that play gives now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='GymScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/gym/GymCleanPlay.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kGymScript = "gym.script";
// From the town map's first showing: the clubhouse, then its gym.
constexpr const char* kToTheGymMenu = R"(# the clubhouse, then its gym
tap 507 652
wait 4.3
expect-scene clubhouse_levelscreen
wait 0.6
tap 512 271
wait 0.5
expect-scene GymLevelScreen
wait 1.5
)";

class GymScriptTest : public gptest::GymPushupPlay {};

TEST_F(GymScriptTest, TheCommittedScriptIsWhatAChildsPlayOfBothAreasGives) {
    std::string script =
        "# The gym's two areas, from a fresh start through the town map, the clubhouse and the gym\n"
        "# menu, each to its end and back on the gym menu, as a child plays them.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/gym.script\n"
        "# Coordinates are design units.\n";
    script += gptest::kFreshStartToTheTownMap;
    script += kToTheGymMenu;
    harness->run(GymLevelScreen::createScene());
    harness->advance(1.5);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    m_icon = "KC_ToolObj_%d.png";  // the run-up area's buttons first
    writer.note("the run-up area, without a transition");
    ASSERT_TRUE(tapNode(picture("UP_Gym_Level1.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GymRunupCleanView"; }, 2));
    writer.expectScene("GymRunupCleanView");
    writer.note("eight pieces into the bin once it has come, five tools over twenty-nine dirts");
    ASSERT_TRUE(binTheRunup());
    ASSERT_TRUE(cleanTheRunup());
    writer.note("the treadmill: three cracks filled, the part fitted, four rubbed, the top part on");
    ASSERT_TRUE(repairTheTreadmill());
    ASSERT_TRUE(advanceUntil([] { return setting_GymRunup->isFanOpen(); }, 3));
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    harness->advance(1);
    writer.expectScene("GymLevelScreen");
    writer.note("the push-up area");
    ASSERT_TRUE(tapNode(picture("UP_Gym_Level2.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GymPushupCleanView"; }, 2));
    writer.expectScene("GymPushupCleanView");
    m_icon = "Tv_PanelTool%d.png";
    writer.note("fourteen pieces into the bin, four tools over twelve dirts");
    ASSERT_TRUE(binThePushup());
    ASSERT_TRUE(cleanThePushup());
    writer.note("the machine: four parts onto their outlines, then four welds of thirty moves");
    ASSERT_TRUE(repairTheMachine());
    ASSERT_TRUE(advanceUntil([] { return setting_GymPushup->isFanOpen(); }, 3));
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    harness->advance(1);
    writer.expectScene("GymLevelScreen");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kGymScript), script);
}

TEST(GymScript, PlaysBothAreasFromTheTownMapToTheirEndMenusAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kGymScript);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",     "Main_Screen",    "loadingScreen",         "Character_Selection",
        "LevelSelection",    "Map_Level",      "clubhouse_levelscreen", "GymLevelScreen",
        "GymRunupCleanView", "GymLevelScreen", "GymPushupCleanView",    "GymLevelScreen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 81));
    const size_t menu = run.out.find("scene GymLevelScreen");
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD"), 4u) << "each entry's and each machine's";
}

}  // namespace
