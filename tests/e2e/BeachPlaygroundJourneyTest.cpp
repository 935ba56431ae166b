// The beach playground from the beach map back to it, played as a child would on a fresh store:
// level 8's tap, the eight pieces of rubbish and the seven toys into the bin, the hammer with the
// silhouette match, the sponge with the slide repair, the screwdriver with the swing repair, the
// paint brush last with the flag hunt and the sorting that takes its place (the hub's stars and
// end-of-level menu are there when the sorting pops), and home through the exit popup. The play is
// written down, after the fresh start to the beach map, as tests/e2e/beach_playground.script, which
// `glimmerpath --headless --script` plays the same way; rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BeachPlaygroundJourneyTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach_games/BeachPlaygroundPlay.h"
#include "host/HostPort.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kScriptName = "beach_playground.script";

class BeachPlaygroundJourneyTest : public gptest::BeachPlaygroundTest {
protected:
    BeachPlaygroundJourneyTest() {
        isLevelClean = false;  // a fresh start, as in the run
        select_character = gptest::kFreshStartCharacter;
    }

    /// Tool t to its item; with a sub-scene, that played to its pop; then the repair shown.
    bool mend(int t, const char* subScene = nullptr, const std::function<bool()>& play = {},
              Where where = Where::current()) {
        if (!toolToItem(t, where)) return false;
        lift();
        if (subScene && !advanceUntil([&] { return subSceneShown(subScene); }, 2, where)) return false;
        if (subScene) m_writer.expectScene(subScene);
        if (play && !play()) return false;
        if (!advanceUntil([&] { return hubShown() && toolButton(t)->getOpacity() == 150; }, 6, where))
            return false;
        m_writer.expectScene("PlayGround");
        return true;
    }

    gptest::ScriptWriter m_writer;
};

TEST_F(BeachPlaygroundJourneyTest, ThePlaygroundIsPlayedFromTheBeachMapToItsMenuAndBackWith237Coins) {
    harness->run(MapBeach::createScene());
    harness->advance(2.05);
    m_writer.start(*harness);
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    const int ads = adCounter;
    const size_t interstitials = host.countRequests(host::AdCall::Show_InterstitialAD);

    m_writer.note("level 8 opens a second after the tap, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("MapB_Level8.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "PlayGround" && !isInTransition(); }, 3));
    m_writer.expectScene("PlayGround");
    findHub();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(which_level, 8);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(rubbish(1))); }, 12))
        << "the speech intro first";

    m_writer.note("the rubbish into the bin, then the toys into the toy box");
    ASSERT_TRUE(clearRubbishAndToys());
    EXPECT_EQ(Total_Coin, 45) << "15 objects";
    m_writer.note("the hammer: the silhouette match");
    ASSERT_TRUE(mend(1, "Shadow_Popup", [&] { return fitAllParts(); }));
    EXPECT_EQ(Total_Coin, 45 + 15 + 3) << "five fits and the repair";
    m_writer.note("the sponge: the slide repair");
    ASSERT_TRUE(mend(2, "Slide_View", [&] { return repairSlide(); }));
    EXPECT_EQ(Total_Coin, 63 + 24 + 3) << "eight slide steps and the repair";
    m_writer.note("the screwdriver: the swing repair (pliers, new screws, screwdriver)");
    ASSERT_TRUE(mend(3, "SwingRepairView", [&] { return repairSwing(); }));
    EXPECT_EQ(Total_Coin, 90 + 36 + 3) << "twelve swing steps and the repair";
    m_writer.note("the paint brush: the flag hunt (detector, shovel, magnet), then the sorting");
    ASSERT_TRUE(mend(4, "flag_metal_detector", [&] {
        if (!playFlagHunt()) return false;
        if (!advanceUntil([&] { return subSceneShown("metal_detector"); }, 7)) return false;
        m_writer.expectScene("metal_detector");
        return sortAll();
    }));
    EXPECT_TRUE(PlayGround_setting->isFanOpen()) << "the end-of-level menu";
    harness->advance(2);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the flag hunt's stars";

    m_writer.note("home, and yes");
    ASSERT_TRUE(homeToTheBeachMap());
    harness->advance(0.5);
    m_writer.expectScene("MapBeach");
    EXPECT_EQ(PlayGround_setting, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 237,
                              .coinsFor = "79 counted steps",
                              .clipsOnce = {"StartingText28.mp3"},
                              .adCounter = ads + 5,
                              .adsFor = "the map's and the four tools' interstitial requests",
                              .interstitials = 5,
                              .interstitialsBefore = interstitials});

    std::string script =
        "# The beach playground, from a fresh start through the beach map to its end-of-level menu and\n"
        "# back on the beach map, with its four sub-scenes and the sorting, as a child plays it:\n"
        "# glimmerpath --headless --script tests/e2e/beach_playground.script\n"
        "# Written from BeachPlaygroundJourneyTest's play, touch by touch and frame by frame; the\n"
        "# sub-scenes draw at 0.8 of their width.\n";
    script += gptest::kFreshStartToTheBeachMap;
    script += m_writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kScriptName), script);
}

TEST(BeachPlaygroundScript, PlaysThePlaygroundWithItsSubScenesFromTheBeachMapToItsMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",     "loadingScreen", "Character_Selection", "LevelSelection",
        "MapBeach",      "PlayGround",      "Shadow_Popup",  "PlayGround",          "Slide_View",
        "PlayGround",    "SwingRepairView", "PlayGround",    "flag_metal_detector", "metal_detector",
        "PlayGround",    "MapBeach"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "237") << "79 counted steps";
    EXPECT_EQ(run.countFrom(0, "sound StartingText28.mp3"), 1u);
    const size_t map = run.out.find("scene MapBeach at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 5u) << "the map's and the four tools'";
}

}  // namespace
