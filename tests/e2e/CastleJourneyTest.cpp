// The castle level from the beach map back to it, played as a child would on a fresh store: level
// 2's tap, the eight pieces onto their thirteen shadows, the designer's eight parts each given
// design 2, Done, and home through the end-of-level menu's exit popup. The play is written down as
// tests/e2e/castle.script, which `glimmerpath --headless --script` plays the same way; rewrite it
// with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='CastleJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach/CastlePlay.h"
#include "services/setting_panel.h"

namespace {

// Both tests below use this name: the journey compares its recording with that file, and the
// script test plays it, so the two must stay on the same file.
constexpr const char* kCastleScriptName = "castle.script";

class CastleJourneyTest : public gptest::CastleTest {
protected:
    CastleJourneyTest() { isLevelClean = true; }  // left by an earlier scene: the beach map clears it
};

// One play serves two purposes: its state is checked as it goes, and what it does between the
// writer's start and stop becomes the script's text. Changing a tap or a wait in between therefore
// changes the text compared at the end.
TEST_F(CastleJourneyTest, ThePuzzleAndTheDesignerArePlayedFromTheBeachMapAndBackWith63Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    // Taken before the map is run, so that the map's own request is one of the two counted at the
    // end.
    const int ads = adCounter;
    harness->run(MapBeach::createScene());
    // These seconds pass before recording starts, so they are not in the recorded part; the shared
    // opening put in front of it has to cover the way to this point.
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("level 2 opens a second after the tap, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("MapB_Level2.png")));
    // The scene's name alone is not enough, as the fade may still be running; the 3 s limit leaves
    // room for the one-second delay and the one-second fade.
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Castle_Shadow_Popup" && !isInTransition(); }, 3));
    keepTicks();
    writer.expectScene("Castle_Shadow_Popup");
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);

    writer.note("the eight pieces onto their thirteen shadows, page 2 from piece 5");
    harness->advance(3.6);
    ASSERT_TRUE(solvePuzzle());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Castle_View" && !isInTransition(); }, 8));
    writer.expectScene("Castle_View");
    // Three coins a step: 13 x 3 = 39 here, before the designer's eight parts add 8 x 3 = 24 to
    // reach the final 63.
    EXPECT_EQ(Total_Coin, 39) << "13 shadows";

    writer.note("design 2 for each of the eight parts, then Done");
    ASSERT_TRUE(designAll(2));
    // Done is tapped only once it is fully opaque and the panels have come to rest.
    ASSERT_TRUE(advanceUntil([&] { return done()->getOpacity() == 255 && !panelsMoving(); }, 3));
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(advanceUntil([&] { return Castle_View_setting->isFanOpen(); }, 2));
    harness->advance(3);

    writer.note("home, and yes");
    ASSERT_TRUE(homeToTheBeachMap());
    harness->advance(0.5);
    writer.expectScene("MapBeach");
    EXPECT_EQ(Castle_View_setting, nullptr);
    EXPECT_EQ(Shadow_popup_setting, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 63,
                              .coinsFor = "21 counted steps",
                              .adCounter = ads + 2,
                              .adsFor = "the map's and the puzzle's interstitial requests"});

    // A failed ASSERT above returns from the test, so an incomplete play never gets as far as the
    // comparison.
    std::string script =
        "# The castle level, from a fresh start through the beach map to the designer's end and back\n"
        "# on the beach map, as a child plays it: glimmerpath --headless --script tests/e2e/castle.script\n"
        "# Written from CastleJourneyTest's play, touch by touch and frame by frame; the puzzle and the\n"
        "# designer draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheBeachMap;
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kCastleScriptName), script);
}

TEST(CastleScript, PlaysTheCastleLevelFromTheBeachMapToItsEndAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kCastleScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "MapBeach",
                                               "Castle_Shadow_Popup", "Castle_View",    "MapBeach"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "63") << "21 steps paid";
    EXPECT_EQ(run.countFrom(0, "sound StartingText22.mp3"), 1u) << "the puzzle's speech, after the beach map";
    // Counting starts at the map's first showing, which leaves out requests made on the way there.
    const size_t map = run.out.find("scene MapBeach at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 2u) << "the map's and the puzzle's";
}

}  // namespace
