// `glimmerpath --headless --script tests/e2e/second_bedroom.script` plays, from a fresh start, the
// second bedroom from the second house's menu: its rubbish, toys, frame and lamp, the five cleaning
// tools, the fan with both close-ups, and home from the end-of-level menu. The script is a child's
// play of the same scenes in the harness written down touch by touch and frame by frame (the
// journey's own moves); the committed one is checked against what that play gives now, and
// rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='SecondBedroomScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/bedrooms/SecondBedroomPlay.h"

namespace {

constexpr const char* kScriptName = "second_bedroom.script";
const std::string kScriptFile = gptest::scriptFile(kScriptName);

class SecondBedroomScriptTest : public gptest::SecondBedroomTest {
protected:
    SecondBedroomScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
};

TEST_F(SecondBedroomScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheRoomGives) {
    std::string script =
        "# The second bedroom with its fan and wire close-ups, from a fresh start to the room's end\n"
        "# and back on the second house's menu, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/second_bedroom.script\n"
        "# Coordinates are design units; the room and its close-ups draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheTownMap;
    script +=
        "# the second house, through the loading hop\n"
        "tap 726 650\n"
        "wait 6.5\n"
        "expect-scene Level_Screen\n"
        "wait 1\n";

    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the house menu takes taps after 1.5 s; room 6 opens through a 1 s cross-fade");
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    writer.expectScene("Bedroom_View");
    writer.note("six pieces into the bin, three toys, the frame and the lamp, five tools over both pages");
    ASSERT_TRUE(cleanTheRoom());
    writer.note(
        "the sixth tool onto the fan: its close-up's tools, the wire close-up's four wires, both pops");
    ASSERT_TRUE(throughBothCloseUps());
    writer.expectScene("Bedroom_View");
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("Level_Screen");
    script += writer.stop();

    gptest::expectCommittedScript(kScriptFile, script);
}

TEST(SecondBedroomScript, PlaysTheRoomAndBothCloseUpsFromTheHouseMenuToTheEndMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",   "loadingScreen", "Character_Selection", "LevelSelection",
        "Map_Level",     "loadingScreen", "Level_Screen",  "Bedroom_View",        "Fan_Popup",
        "Wire_Popup",    "Fan_Popup",     "Bedroom_View",  "Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;

    // Every counted step paid; the room done for this run only; no interstitial on the way.
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 43));
    EXPECT_TRUE(run.after("store isLevelDone6 = true").empty()) << "only the main menu's false";
    const size_t room = run.out.find("scene Bedroom_View");
    const size_t home = run.out.rfind("scene Level_Screen");
    ASSERT_NE(room, std::string::npos);
    ASSERT_NE(home, std::string::npos);
    const std::string inside = run.out.substr(room, home - room);
    EXPECT_EQ(inside.find("ad Show_Interstitial_AD"), std::string::npos);
    // Stars cheer at the fan close-up's end and at the room's, after the fan close-up has popped.
    size_t cheers = 0;
    for (size_t at = inside.find("sound cheer sound.mp3"); at != std::string::npos;
         at = inside.find("sound cheer sound.mp3", at + 1))
        ++cheers;
    EXPECT_EQ(cheers, 2u);
    EXPECT_NE(inside.find("sound cheer sound.mp3", inside.rfind("scene Bedroom_View")), std::string::npos);
}

}  // namespace
