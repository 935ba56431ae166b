// The whole volleyball court from the beach map back to it, played as a child would on a fresh
// store: level 11's tap, the speech, eight pieces into the bin, the broom over the dust, the sponge
// over the four puddles, the drill into a crack and its tiles repair (four tiles, the rubble, five
// lines, 55 dots, the pop), the ball and its repair (25 dots sewn, two pumps), the court's
// end-of-level menu, home and yes. The play is written down, after the fresh start to the beach map,
// as tests/e2e/volleyball.script, which `glimmerpath --headless --script` plays the same way;
// rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='VolleyballJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach_games/VolleyballPlay.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace {

constexpr const char* kVolleyballScriptName = "volleyball.script";

class VolleyballJourneyTest : public gptest::VolleyballTest {
protected:
    VolleyballJourneyTest() {
        isLevelClean = false;  // a fresh start, as in the run
        select_character = gptest::kFreshStartCharacter;
    }
    /// The drill into crack 1, up to its tiles repair's push.
    bool drill() {
        return drillCrack(1) &&
               advanceUntil([&] { return shownScene() == "Tiles_Repair" && !isInTransition(); }, 3);
    }
    /// The ball, up to its repair's push.
    bool ball() {
        if (!advanceUntil([&] { return tool(4)->getOpacity() == 255 && panelIn(); }, 5) || !takeTool(4))
            return false;
        lift();
        return advanceUntil([&] { return shownScene() == "Volleyball_Popup" && !isInTransition(); }, 4);
    }
};

TEST_F(VolleyballJourneyTest, TheWholeCourtIsPlayedFromTheBeachMapAndBackWith66Coins) {
    harness->run(MapBeach::createScene());
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    const int ads = adCounter;

    writer.note("level 11 opens a second after the tap, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("MapB_Level11.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Full_View" && !isInTransition(); }, 3));
    writer.expectScene("Volleyball_Full_View");
    keepCourtNodes();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(which_level, 11);

    writer.note("the speech holds every touch while it plays; then the rubbish and the broom");
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(rubbish(1))); }, 10));
    ASSERT_TRUE(dropAllRubbish() && sweepTheDust());
    EXPECT_EQ(Total_Coin, 27) << "eight pieces and the dust";
    writer.note("the sponge over the four puddles");
    ASSERT_TRUE(wipeAllPuddles());
    EXPECT_EQ(Total_Coin, 39);

    writer.note("the drill into a crack: the tiles repair");
    ASSERT_TRUE(drill());
    writer.expectScene("Tiles_Repair");
    keepTilesNodes();
    EXPECT_EQ(Total_Coin, 42) << "the push's burst";
    writer.note("the four tiles drilled out");
    ASSERT_TRUE(drillAllTiles());
    writer.note("the rubble scraped away");
    ASSERT_TRUE(scrapeTheRubble());
    writer.note("the five lines painted");
    ASSERT_TRUE(paintTheLines());
    writer.note("the circle and the two arcs, dot by dot");
    ASSERT_TRUE(paintDots(1, Tiles_Repair::kDots));
    lift();
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 4));
    writer.expectScene("Volleyball_Full_View");
    EXPECT_EQ(Total_Coin, 42) << "the tiles repair gives none";

    writer.note("the ball goes flat: its repair");
    ASSERT_TRUE(ball());
    writer.expectScene("Volleyball_Popup");
    keepPopupNodes();
    ASSERT_TRUE(repairTheBall());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Volleyball_Full_View"; }, 4));
    writer.expectScene("Volleyball_Full_View");
    EXPECT_EQ(Total_Coin, 66) << "five stitches' and two pumps'";

    writer.note("the court's end-of-level menu, home, and yes");
    ASSERT_TRUE(advanceUntil([&] { return Vollyball_View_setting->isFanOpen(); }, 1)) << "the court's menu";
    ASSERT_TRUE(homeToTheBeachMap());
    writer.expectScene("MapBeach");
    EXPECT_EQ(Vollyball_View_setting, nullptr);
    EXPECT_EQ(Vollyball_setting, nullptr);
    EXPECT_EQ(Tiles_Setting, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 66,
                              .coinsFor = "22 counted steps",
                              .clipsOnce = {"StartingText31.mp3"},
                              .adCounter = ads + 3,
                              .adsFor = "the map's, the drill's and the ball's interstitial requests"});

    std::string script =
        "# The volleyball court, from a fresh start through the beach map to its end-of-level menu and\n"
        "# back on the beach map, with its tiles repair and its ball repair, as a child plays it:\n"
        "# glimmerpath --headless --script tests/e2e/volleyball.script\n"
        "# Written from VolleyballJourneyTest's play, touch by touch and frame by frame; the court and its\n"
        "# repairs draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheBeachMap;
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kVolleyballScriptName), script);
}

TEST(VolleyballScript, PlaysTheWholeCourtFromTheBeachMapToTheEndOfLevelMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kVolleyballScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",        "Main_Screen",      "loadingScreen",        "Character_Selection",
        "LevelSelection",       "MapBeach",         "Volleyball_Full_View", "Tiles_Repair",
        "Volleyball_Full_View", "Volleyball_Popup", "Volleyball_Full_View", "MapBeach"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "66") << "22 counted steps";
    EXPECT_EQ(run.countFrom(0, "sound StartingText31.mp3"), 1u);
    const size_t map = run.out.find("scene MapBeach at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 3u) << "the map's, the drill's and the ball's";
}

}  // namespace
