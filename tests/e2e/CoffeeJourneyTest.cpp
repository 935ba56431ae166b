// The coffee counter, opened the only way there is (`--scene coffe_counter`) on a fresh store:
// eleven customers served as their bubbles order (the cup, the machine, the decoration and the
// cream where asked), the twelfth turn's falling stars and end-of-level menu with no customer, and
// home through its exit popup by the area code a beach-map tap leaves (7), to the beach map. The
// play up to the end-of-level menu is written down as tests/e2e/coffee.script, which
// `glimmerpath --headless --scene coffe_counter --script` plays the same way; rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='CoffeeJourneyTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach_food/CoffeePlay.h"
#include "host/HostPort.h"
#include "services/setting_panel.h"

namespace {

constexpr const char* kCoffeeScriptName = "coffee.script";

class CoffeeJourneyTest : public gptest::CoffeeCounterTest {
protected:
    CoffeeJourneyTest() { isLevelClean = false; }  // a fresh start: the speech intro plays
};

TEST_F(CoffeeJourneyTest, ElevenCustomersAreServedFromTheSceneTableWith33CoinsAndTheBeachMapAfter) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    WhichSubLevelCall = kAreaBeach;  // as a tap on the beach map leaves it
    const int ads = adCounter;
    gptest::ScriptWriter writer;
    writer.start(*harness);
    openCounter();
    writer.expectScene("coffe_counter");

    for (int turn = 1; turn <= 11; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(waitForOrder(20));
        writer.note("customer " + std::to_string(turn) + ": cup " + std::to_string(orderedCup()) +
                    (orderedDesign() ? ", decoration " + std::to_string(orderedDesign()) : "") +
                    (orderedCream() ? ", cream" : ""));
        ASSERT_TRUE(playTurn());
        EXPECT_EQ(Total_Coin, 3 * turn) << "booked at the serve";
    }
    writer.note("the twelfth turn: falling stars and the end-of-level menu");
    ASSERT_TRUE(advanceUntil([] { return coffe_counter_setting && coffe_counter_setting->isFanOpen(); }, 20));
    harness->advance(1.5);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    for (int look = 1; look <= 3; ++look) EXPECT_EQ(customerFigure(look)->getOpacity(), 0) << "no customer";
    EXPECT_EQ(bubble()->getScale(), 0);
    const std::string script =
        std::string("# options: --scene coffe_counter\n") +
        "# The coffee counter from a fresh start to its eleventh customer and the\n"
        "# end-of-level menu, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --scene coffe_counter --script "
        "tests/e2e/coffee.script\n"
        "# Written from CoffeeJourneyTest's play, touch by touch and frame by frame; the\n"
        "# counter draws at 0.8 of its width.\n" +
        writer.stop();

    ASSERT_TRUE(homeToTheBeachMap());
    EXPECT_EQ(coffe_counter_setting, nullptr);
    EXPECT_EQ(Hand_Coffee_Make, nullptr);
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 33,
                              .coinsFor = "11 customers",
                              .percentage = 33,
                              .clipsOnce = {"StartingText25.mp3"},
                              .adCounter = ads,
                              .adsFor = "no interstitial pacing, no request",
                              .interstitials = 0});

    gptest::expectCommittedScript(gptest::scriptFile(kCoffeeScriptName), script);
}

TEST(CoffeeScript, ServesTheElevenCustomersFromTheSceneTableToTheEndOfLevelMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(kCoffeeScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen", "coffe_counter"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "33") << "11 customers paid";
    EXPECT_EQ(run.countFrom(0, "sound StartingText25.mp3"), 1u);
    EXPECT_EQ(run.countFrom(0, "sound Girl_Drink.mp3"), 11u);
    EXPECT_EQ(run.countFrom(0, "sound ending particle.mp3"), 1u) << "the twelfth turn's stars";
    EXPECT_EQ(run.countFrom(0, "ad Show_Interstitial_AD"), 0u);
}

}  // namespace
