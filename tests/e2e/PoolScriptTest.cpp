// `glimmerpath --headless --script tests/e2e/pool.script` plays, from a fresh start through the town
// map and the swimming menu, the swimming pool to its end and back on the menu;
// tests/e2e/washroom.script likewise the washroom's hall and its four cabins to its end and back on
// the menu. Each script is a child's play in the harness written
// down touch by touch and frame by frame (the journeys' own moves); the committed one is checked
// against what that play gives now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='PoolScriptTest.*:WashroomScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

// Both names are bare file names: the writer test turns them into paths with gptest::scriptFile,
// the run test hands them to gptest::playScriptFile as they are. One constant for both keeps them
// on the same script.
constexpr const char* kPoolScript = "pool.script";
constexpr const char* kWashroomScript = "washroom.script";
// From the town map's first showing: the swimming area through the loading hop.
constexpr const char* kToTheSwimmingMenu = R"(# the swimming area, through the loading hop
tap 183 399
wait 6.5
expect-scene Swiming_Level_Popup
wait 1.1
)";

// Counts the requests whose line starts at or after from and before to. A search that finds
// nothing gives npos, the largest size_t, so at < to ends the loop then too. With hits at 100, 250
// and 400, from 50 and to 400, the result is 2.
size_t interstitialsIn(const gptest::JourneyRun& run, size_t from, size_t to) {
    size_t n = 0;
    for (size_t at = run.out.find("ad Show_Interstitial_AD", from); at < to;
         at = run.out.find("ad Show_Interstitial_AD", at + 1))
        ++n;
    return n;
}

class PoolScriptTest : public gptest::SwimmingPoolTest {};

// Only the play from the menu on is recorded; the way there comes from the two fixed prefixes. A
// failed ASSERT leaves the test at once, so a half-played script never reaches the comparison at
// the end.
TEST_F(PoolScriptTest, TheCommittedScriptIsWhatAChildsPlayOfThePoolGives) {
    std::string script =
        "# The swimming pool, from a fresh start through the town map and the swimming menu to its end\n"
        "# and back on the menu, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/pool.script\n"
        "# Coordinates are design units.\n";
    script += gptest::kFreshStartToTheTownMap;
    script += kToTheSwimmingMenu;
    // The menu must be open before the writer starts: kToTheSwimmingMenu already holds the taps
    // and waits that lead here, and recording them too would play them twice.
    openTheSwimmingMenu();
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the pool, through a 1 s fade");
    ASSERT_TRUE(enterFromTheMenu(1, "swimmingpool_view"));
    writer.expectScene("swimmingpool_view");
    writer.note("nineteen pieces onto the strip by the bin, the drain's wheel turned 101 times");
    ASSERT_TRUE(binAll());
    ASSERT_TRUE(drain());
    writer.note("the sponge's four stains, the brush's six cobwebs, the fill's wheel");
    ASSERT_TRUE(cleanFamily(0, stains()));
    ASSERT_TRUE(cleanFamily(1, webs()));
    ASSERT_TRUE(openAndTurn(fillValve()));
    // The limit covers the wheel's last 3 s turn and the 3.75 s close that PoolJourneyTest
    // measures, 6.75 s together, with a little over a second to spare.
    ASSERT_TRUE(advanceUntil([] { return setting_swimmingpool->isFanOpen(); }, 8));
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    // The second lets the change back to the menu happen before its scene is noted, while the
    // writer is still recording.
    harness->advance(1);
    writer.expectScene("Swiming_Level_Popup");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kPoolScript), script);
}

// Plays the committed file, not the text built by the test above. The rewrite filter
// PoolScriptTest.* doesn't match this suite's name, so a rewritten script is played only by a
// further run.
TEST(PoolScript, PlaysThePoolFromTheTownMapToTheEndMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kPoolScript);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",   "loadingScreen",       "Character_Selection", "LevelSelection",
        "Map_Level",     "loadingScreen", "Swiming_Level_Popup", "swimmingpool_view",   "Swiming_Level_Popup",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    // 31 counted steps at 3 coins give 93: nineteen pieces, four stains and six cobwebs make 29,
    // and the two valves bring it to 31. The stored value is compared as text.
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 31));
    // The first and last showings of the menu bound the pool's part of the log, which leaves out
    // what the town map asked for earlier. If the menu showed once or not at all, both searches
    // give the same position and the ASSERT_LT fails.
    const size_t menu = run.out.find("scene Swiming_Level_Popup");
    const size_t back = run.out.rfind("scene Swiming_Level_Popup");
    ASSERT_LT(menu, back);
    EXPECT_NE(run.out.find("sound pop_up_open.mp3", menu), std::string::npos);
    EXPECT_EQ(interstitialsIn(run, menu, back), 3u) << "the menu's and each valve's";
    EXPECT_EQ(run.out.find("store isLevelDone", menu), std::string::npos) << "the pool records nothing";
}

class WashroomScriptTest : public gptest::WashroomTest {};

TEST_F(WashroomScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheWashroomGives) {
    std::string script =
        "# The ladies' washroom, from a fresh start through the town map and the swimming menu: the\n"
        "# hall cleaned, then the four cabins played in turn, the end-of-level menu and back on the\n"
        "# swimming menu.\n"
        "# Run it with: glimmerpath --headless --script tests/e2e/washroom.script\n"
        "# Coordinates are design units.\n";
    script += gptest::kFreshStartToTheTownMap;
    script += kToTheSwimmingMenu;
    openTheSwimmingMenu();
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the washroom, through a 1 s fade");
    ASSERT_TRUE(enterFromTheMenu(2, "ladies_washroom"));
    writer.expectScene("ladies_washroom");
    writer.note("six pieces onto the strip by the bin, nine floor dirts, fourteen wall dirts");
    // The hall's 6 + 9 + 14 things are the 29 steps that the run test below counts in its coins.
    ASSERT_TRUE(cleanTheHall());
    writer.note("door 1: the pipe jigsaw, which pops back 3 s after its fourth piece");
    ASSERT_TRUE(enterCabin(1));
    writer.expectScene("ladies_toilet_pipe_jigso");
    // The index into kCabins is not the door's number: doors 1 and 3, the two jigsaws, use entries
    // 0 and 1, while doors 2 and 4 have play methods of their own.
    ASSERT_TRUE(playCabin(gptest::kCabins[0]));
    // The cabin leaves by itself, so no touch is made here. The limit is the 3 s pause plus a
    // tenth of a second, and a later return fails the test.
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "ladies_washroom"; }, 3.1));
    writer.expectScene("ladies_washroom");
    writer.note("door 2: five pieces into the bin, four families with tools 2 to 5, the bucket, the");
    writer.note("shower and the wall crack; it pops back 2 s after the wall");
    ASSERT_TRUE(enterCabin(2));
    writer.expectScene("ladies_toilet_floor_clean");
    ASSERT_TRUE(playTheFloorCabin());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "ladies_washroom"; }, 2.1));
    writer.expectScene("ladies_washroom");
    writer.note("door 3: the wall-tile jigsaw");
    ASSERT_TRUE(enterCabin(3));
    writer.expectScene("ladies_toilet_wall_jigso");
    ASSERT_TRUE(playCabin(gptest::kCabins[1]));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "ladies_washroom"; }, 3.1));
    writer.expectScene("ladies_washroom");
    writer.note("door 4: the plunger seated and pressed ten times, four pieces into the bin");
    ASSERT_TRUE(enterCabin(4));
    writer.expectScene("ladies_toilet_clean");
    ASSERT_TRUE(playTheToilet());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "ladies_washroom"; }, 4.1));
    writer.expectScene("ladies_washroom");
    // Back from the fourth cabin, the hall opens its end-of-level menu without another touch.
    ASSERT_TRUE(advanceUntil([] { return setting_ladies_washroom->isFanOpen(); }, 4));
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    harness->advance(1);
    writer.expectScene("Swiming_Level_Popup");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kWashroomScript), script);
}

TEST(WashroomScript, PlaysTheWashroomFromTheTownMapToTheEndMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kWashroomScript);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    // The hall stands here five times: once on entering from the menu and once after each of the
    // four cabins.
    const std::vector<std::string> expected = {
        "loadingScreen",   "Main_Screen",
        "loadingScreen",   "Character_Selection",
        "LevelSelection",  "Map_Level",
        "loadingScreen",   "Swiming_Level_Popup",
        "ladies_washroom", "ladies_toilet_pipe_jigso",
        "ladies_washroom", "ladies_toilet_floor_clean",
        "ladies_washroom", "ladies_toilet_wall_jigso",
        "ladies_washroom", "ladies_toilet_clean",
        "ladies_washroom", "Swiming_Level_Popup",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    // The hall's 29 steps, the four cabins' 5, 33, 8 and 6, and the end's.
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 82));
    const size_t menu = run.out.find("scene Swiming_Level_Popup");
    const size_t back = run.out.rfind("scene Swiming_Level_Popup");
    ASSERT_LT(menu, back);
    // One request from the menu and one for each of the four doors.
    EXPECT_EQ(interstitialsIn(run, menu, back), 5u) << "the menu's and each door's";
    EXPECT_EQ(run.out.find("store isLevelDone", menu), std::string::npos) << "the washroom records nothing";
}

}  // namespace
