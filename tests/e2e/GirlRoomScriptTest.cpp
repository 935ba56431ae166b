// `glimmerpath --headless --script tests/e2e/girl_room.script` plays, from a fresh start, the
// girl's room from the second house's menu: its three tools, nine pieces of rubbish and seven messy
// things, and home from the end-of-level menu. The script is a child's play of the room in the
// harness written down touch by touch and frame by frame (the journey's own moves); the committed
// one is checked against what that play gives now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='GirlRoomScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/bedrooms/GirlRoomPlay.h"

namespace {

constexpr const char* kScriptName = "girl_room.script";

class GirlRoomScriptTest : public gptest::GirlRoomTest {
protected:
    GirlRoomScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
};

TEST_F(GirlRoomScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheRoomGives) {
    std::string script =
        "# The girl's room, from a fresh start to the room's end and back on the second house's menu,\n"
        "# as a child plays it.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/girl_room.script\n"
        "# Coordinates are design units.\n";
    script += gptest::freshStartToTheHouseMenu(2);

    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the house menu takes taps after 1.5 s; room 10 opens through a 1 s cross-fade");
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    writer.expectScene("GirlRoomCleaning");
    writer.note("the three tools, once the speech has left the panel free");
    ASSERT_TRUE(threeTools());
    writer.note("nine pieces onto the bin's drop square, then the seven messy things");
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(tidyAll());
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("Level_Screen");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kScriptName), script);
}

TEST(GirlRoomScript, PlaysTheRoomFromTheHouseMenuToTheEndMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",   "loadingScreen", "Character_Selection", "LevelSelection",
        "Map_Level",     "loadingScreen", "Level_Screen",  "GirlRoomCleaning",    "Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 29));
    EXPECT_EQ(run.after("store isLevelDone10 = true").size(), 1u);
    // From the house menu's showing to its second: the room's set-up asks for one interstitial as
    // the menu's tap makes it, and the stars fall while the room fades out.
    const size_t menu = run.out.find("scene Level_Screen");
    const size_t home = run.out.rfind("scene Level_Screen");
    ASSERT_LT(menu, home);
    const std::string between = run.out.substr(menu, home - menu);
    size_t asked = 0;
    for (size_t at = between.find("ad Show_Interstitial_AD"); at != std::string::npos;
         at = between.find("ad Show_Interstitial_AD", at + 1))
        ++asked;
    EXPECT_EQ(asked, 1u);
    EXPECT_NE(run.out.find("sound ending particle.mp3", run.out.find("store isLevelDone10 = true")),
              std::string::npos);
}

}  // namespace
