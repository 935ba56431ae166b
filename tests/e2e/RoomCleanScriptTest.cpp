// `glimmerpath --headless --scene RoomCleanView --script tests/e2e/room_clean.script` plays, from a
// fresh start, the room cleaning that no menu opens: its four tools, twelve messy things and the
// bed, and home from the end-of-level menu to the town map. The script is a child's play of the
// room in the harness written down touch by touch and frame by frame (the journey's own moves);
// the committed one is checked against what that play gives now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='RoomCleanScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/bedrooms/RoomCleanPlay.h"

namespace {

constexpr const char* kScriptName = "room_clean.script";

class RoomCleanScriptTest : public gptest::RoomCleanTest {
protected:
    RoomCleanScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
};

TEST_F(RoomCleanScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheRoomGives) {
    std::string script =
        "# options: --scene RoomCleanView\n"
        "# The room cleaning with its bed, from a fresh start to the room's end and out to the town\n"
        "# map, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --scene RoomCleanView --script tests/e2e/room_clean.script\n"
        "# Coordinates are design units.\n";
    gptest::ScriptWriter writer;
    writer.start(*harness);
    openRoom();
    writer.expectScene("RoomCleanView");
    writer.note("the four tools, once the panel has slid in and the speech has left it free");
    ASSERT_TRUE(fourTools());
    writer.note("the twelve messy things; the bed opens as the finger lifts from the last");
    ASSERT_TRUE(tidyUpTo(gptest::kRoomCleanTidy));
    writer.note("the pillow, the sheet and the carpet, a thumbnail for each, and the done button");
    ASSERT_TRUE(dressTheBed());
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(1);
    writer.expectScene("Map_Level");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kScriptName), script);
}

TEST(RoomCleanScript, PlaysTheRoomFromTheSceneTableToTheEndMenuAndOutToTheTownMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {"loadingScreen", "RoomCleanView", "Map_Level"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 40));
    EXPECT_EQ(run.after("store isLevelDone6 = true").size(), 1u);
    EXPECT_EQ(run.out.find("ad Show_Interstitial_AD"), std::string::npos);
}

}  // namespace
