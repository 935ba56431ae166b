// The juice stall from the beach map back to it, played as a child would on a fresh store: level
// 4's tap, twelve customers served as their bubbles order (a ready drink from the basket, or a
// mixed juice made in the juicer), each in a fresh copy of the stall after a 0.01 s fade, the
// end-of-level menu 3 s after the twelfth serve, and home through its exit popup. The play is
// written down, after the fresh start to the beach map, as tests/e2e/juice.script, which
// `glimmerpath --headless --script` plays the same way; rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='JuiceJourneyTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "eng/base/Log.h"
#include "eng/scene/TransitionScene.h"
#include "game/scenes/beach_food/JuicePlay.h"
#include "host/HostPort.h"
#include "services/setting_panel.h"
#include "world/MapBeach.h"

namespace {

constexpr const char* kJuiceScriptName = "juice.script";

class JuiceJourneyTest : public gptest::JuiceStallTest {
protected:
    JuiceJourneyTest() {
        isLevelClean = false;  // a fresh start, as in the run
        select_character = gptest::kFreshStartCharacter;
        m_traceBefore = eng::setTraceSink([this](const std::string& line) { m_traced.push_back(line); });
    }
    ~JuiceJourneyTest() override { eng::setTraceSink(std::move(m_traceBefore)); }

    [[nodiscard]] size_t bursts() const {
        return static_cast<size_t>(
            std::count_if(m_traced.begin(), m_traced.end(),
                          [](const std::string& line) { return line.rfind("coins 3 at", 0) == 0; }));
    }

private:
    eng::LogSink m_traceBefore;
    std::vector<std::string> m_traced;
};

TEST_F(JuiceJourneyTest, TwelveCustomersAreServedFromTheBeachMapAndBackWith39Coins) {
    harness->run(MapBeach::createScene());
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);

    writer.note("level 4 opens a second after the tap, through a 1 s fade");
    const int ads = adCounter;
    const size_t interstitials = host.countRequests(host::AdCall::Show_InterstitialAD);
    ASSERT_TRUE(tapNode(picture("MapB_Level4.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Juice_View" && !isInTransition(); }, 3));
    writer.expectScene("Juice_View");
    keepNodes();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(adCounter, ads + 1) << "the map's interstitial request";

    int reloads = 0;
    for (int c = 1; c <= Juice_View::kCustomersAVisit; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(waitForOrder());
        EXPECT_EQ(First_Time_Play, c);
        EXPECT_EQ(look(), (c - 1) % 3 + 1);
        writer.note("customer " + std::to_string(c) + " (look " + std::to_string(look()) +
                    "): " + describeOrder());
        ASSERT_TRUE(playCustomer());
        EXPECT_EQ(Total_Coin, 3 * c) << "booked at the serve";
        if (c == Juice_View::kCustomersAVisit) break;
        // The next customer comes in a fresh copy 5.4 s after the serve, through a 0.01 s fade.
        const double served = harness->now();
        ASSERT_TRUE(advanceUntil([&] { return isInTransition(); }, 6));
        EXPECT_NEAR(harness->now() - served, 5.4, 2.5 / 60);
        const auto* fade = static_cast<eng::TransitionScene*>(harness->runningScene());
        EXPECT_EQ(fade->getStyle(), eng::TransitionScene::Style::Fade);
        EXPECT_NEAR(fade->getDuration(), 0.01, 1e-6);
        ASSERT_TRUE(untilTheNextCustomer(1));
        ++reloads;
        writer.expectScene("Juice_View");
    }
    EXPECT_EQ(reloads, 11);
    const double lastServe = harness->now();
    writer.note("the end-of-level menu 3 s after the twelfth serve");
    ASSERT_TRUE(advanceUntil([] { return stn_Juice_View && stn_Juice_View->isFanOpen(); }, 4));
    EXPECT_NEAR(harness->now() - lastServe, 3, 2.5 / 60);
    harness->advance(1.5);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the falling stars";

    writer.note("home, and yes");
    ASSERT_TRUE(homeToTheBeachMap());
    harness->advance(0.5);
    writer.expectScene("MapBeach");
    EXPECT_EQ(stn_Juice_View, nullptr);
    EXPECT_EQ(Hand_JV, nullptr);

    EXPECT_EQ(bursts(), 13u);
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 39,
                              .coinsFor = "12 serves and the end's burst",
                              .clipsOnce = {"StartingText24.mp3"},
                              .adCounter = ads + 1,
                              .adsFor = "the map's one interstitial request",
                              .interstitials = 1,
                              .interstitialsBefore = interstitials});

    std::string script =
        "# The juice stall, from a fresh start through the beach map to its twelfth customer and back\n"
        "# on the beach map, as a child plays it: glimmerpath --headless --script tests/e2e/juice.script\n"
        "# Written from JuiceJourneyTest's play, touch by touch and frame by frame; the stall draws at\n"
        "# 0.8 of its width, and every customer comes in a fresh copy of it.\n";
    script += gptest::kFreshStartToTheBeachMap;
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kJuiceScriptName), script);
}

TEST(JuiceScript, ServesTheTwelveCustomersFromTheBeachMapToTheEndOfLevelMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kJuiceScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                         "Character_Selection", "LevelSelection", "MapBeach"};
    expected.insert(expected.end(), Juice_View::kCustomersAVisit, "Juice_View");
    expected.push_back("MapBeach");
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "39") << "12 customers paid, and the end's burst";
    EXPECT_EQ(run.countFrom(0, "coins 3 at"), 13u);
    EXPECT_EQ(run.countFrom(0, "sound StartingText24.mp3"), 1u);
    EXPECT_EQ(run.countFrom(0, "sound ending particle.mp3"), 1u) << "the end's stars";
    const size_t map = run.out.find("scene MapBeach at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 1u) << "the map's";
}

}  // namespace
