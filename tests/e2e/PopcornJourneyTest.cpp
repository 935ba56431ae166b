// The popcorn stall from the beach map back to it, played as a child would on a fresh store: level
// 12's tap, eleven customers served as their bubbles order (the box, the machine, cheese and masala
// where asked), the twelfth turn's falling stars and end-of-level menu, and home through its exit
// popup. The play is written down, after the fresh start to the beach map, as
// tests/e2e/popcorn.script, which
// `glimmerpath --headless --script` plays the same way; rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='PopcornJourneyTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach_food/PopcornPlay.h"
#include "host/HostPort.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace {

constexpr const char* kPopcornScriptName = "popcorn.script";

class PopcornJourneyTest : public gptest::PopcornStallTest {
protected:
    PopcornJourneyTest() {
        isLevelClean = false;  // a fresh start, as in the run
        select_character = gptest::kFreshStartCharacter;
    }
};

TEST_F(PopcornJourneyTest, ElevenCustomersAreServedFromTheBeachMapAndBackWith33Coins) {
    harness->run(MapBeach::createScene());
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);

    writer.note("level 12 opens a second after the tap, through a 1 s fade");
    const int ads = adCounter;
    const size_t interstitials = host.countRequests(host::AdCall::Show_InterstitialAD);
    ASSERT_TRUE(tapNode(picture("MapB_Level12.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "popcorn_view" && !isInTransition(); }, 3));
    writer.expectScene("popcorn_view");
    keepNodes();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(adCounter, ads + 1) << "the map's interstitial request";

    for (int turn = 1; turn <= 11; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(waitForOrder(20));
        writer.note("customer " + std::to_string(turn) + ": box " + std::to_string(orderedBox()) +
                    (orderedCheese() ? ", cheese" : "") + (orderedMasala() ? ", masala" : ""));
        ASSERT_TRUE(playTurn());
        EXPECT_EQ(Total_Coin, 3 * turn) << "booked at the serve";
    }
    writer.note("the twelfth turn: falling stars and the end-of-level menu");
    ASSERT_TRUE(advanceUntil([] { return Popcorn_setting && Popcorn_setting->isFanOpen(); }, 20));
    harness->advance(1.5);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);

    writer.note("home, and yes");
    ASSERT_TRUE(homeToTheBeachMap());
    harness->advance(0.5);
    writer.expectScene("MapBeach");
    EXPECT_EQ(Popcorn_setting, nullptr);
    EXPECT_EQ(Hand_popcorn_view, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 33,
                              .coinsFor = "11 customers",
                              .percentage = 33,
                              .clipsOnce = {"StartingText32.mp3"},
                              .adCounter = ads + 1,
                              .adsFor = "the map's one interstitial request",
                              .interstitials = 1,
                              .interstitialsBefore = interstitials});

    std::string script =
        "# The popcorn stall, from a fresh start through the beach map to its eleventh customer and\n"
        "# back on the beach map, as a child plays it: glimmerpath --headless --script "
        "tests/e2e/popcorn.script\n"
        "# Written from PopcornJourneyTest's play, touch by touch and frame by frame; the stall draws at\n"
        "# 0.8 of its width.\n";
    script += gptest::kFreshStartToTheBeachMap;
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kPopcornScriptName), script);
}

TEST(PopcornScript, ServesTheElevenCustomersFromTheBeachMapToTheEndOfLevelMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kPopcornScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "MapBeach",
                                               "popcorn_view",        "MapBeach"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "33") << "11 customers paid";
    EXPECT_EQ(run.countFrom(0, "sound StartingText32.mp3"), 1u);
    EXPECT_EQ(run.countFrom(0, "sound ending particle.mp3"), 1u) << "the twelfth turn's stars";
    const size_t map = run.out.find("scene MapBeach at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 1u) << "the map's";
}

}  // namespace
