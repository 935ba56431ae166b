// The food counter from the beach map back to it, played as a child would on a fresh store: level
// 15's tap, the twelve orders of the map's list (sandwich, burger, hot dog, fries, three times), each
// built as its bubble shows it and served in a fresh copy of the counter, the falling stars and the
// end-of-level menu after the twelfth, and home through its exit popup. The play is written down as
// tests/e2e/food_counter.script, which `glimmerpath --headless --script` plays the same way; rewrite
// it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='FoodCounterJourneyTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/beach_food/FoodCounterPlay.h"
#include "host/HostPort.h"
#include "world/MapBeach.h"

namespace {

// Plays the beach's food counter through twelve orders in the harness, records the play, and
// checks the resulting script file by running it from launch. Each serve but the last replaces the
// scene with a new Food_Counter, so progress lives in globals such as Total_Coin and not in the
// scene. The recording begins on the beach map; the way there from launch is put in front of it as
// ready text.
constexpr const char* kFoodCounterScriptName = "food_counter.script";
// Indexed by orderedType(), whose values here run from 1 to 4, so entry 0 is a filler: the first
// order, a sandwich, is type 2. The names go into the notes and so into the script's text.
constexpr const char* kOrderNames[] = {"", "hot dog", "sandwich", "burger", "fries"};

class FoodCounterJourneyTest : public gptest::FoodCounterTest {
protected:
    FoodCounterJourneyTest() {
        isLevelClean = false;  // a fresh start, as in the run
        // The harness play starts on the map and never passes Character_Selection, as the script's
        // run does, so the choice is set by hand.
        select_character = gptest::kFreshStartCharacter;
    }
};

TEST_F(FoodCounterJourneyTest, TwelveOrdersAreServedFromTheBeachMapAndBackWith36Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    // The ad counts are read before the play and later checked as differences, so whatever they
    // held earlier does not matter.
    const int ads = adCounter;
    const size_t interstitials = host.countRequests(host::AdCall::Show_InterstitialAD);
    harness->run(MapBeach::createScene());
    // This wait comes before start() and is not recorded; the text put in front of the recording
    // has to bring the run to this same point.
    harness->advance(2.05);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("level 15 opens a second after the tap, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("MapB_Level15.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Food_Counter" && !isInTransition(); }, 3));
    writer.expectScene("Food_Counter");
    keepNodes();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    EXPECT_EQ(adCounter, ads + 1) << "the map's interstitial request";

    // Index of the change that showed the first counter. If that is 1, eleven replacements follow
    // at 2 to 12 and the list ends with 13 entries, which is firstCopy + 12.
    const size_t firstCopy = harness->sceneChanges().size() - 1;
    for (int order = 1; order <= 12; ++order) {
        SCOPED_TRACE(order);
        ASSERT_TRUE(waitForOrder());
        const int type = orderedType();
        EXPECT_EQ(type, Food_Counter::kBeachOrders[static_cast<size_t>(order - 1)]);
        // Three looks take turns: order 3 gives 3, order 4 gives 1 again, and order 12 gives 3.
        EXPECT_EQ(customerLook(), (order - 1) % 3 + 1);
        writer.note("order " + std::to_string(order) + ": " + kOrderNames[type] + " for customer " +
                    std::to_string(customerLook()));
        ASSERT_TRUE(buildOrder());
        ASSERT_TRUE(servePlate());
        EXPECT_EQ(Total_Coin, 3 * order) << "booked at the serve";
        // No further copy follows the twelfth serve, so waiting for one would fail the test.
        if (order == 12) break;
        ASSERT_TRUE(waitForNextCopy());
        EXPECT_FALSE(isInTransition()) << "the next copy comes without a transition";
        writer.expectScene("Food_Counter");
    }
    const auto& changes = harness->sceneChanges();
    ASSERT_EQ(changes.size(), firstCopy + 12);
    // Starts one past the first copy, which came from the map through a fade and is not held to
    // the rule for the copies after it.
    for (size_t i = firstCopy + 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].kind, eng::testing::Harness::SceneChange::Kind::Replace);
        EXPECT_EQ(changes[i].name, "Food_Counter");
    }

    writer.note("after the twelfth: falling stars and the end-of-level menu");
    // The global is read afresh at each check and tested for null first, since it is null whenever
    // no counter is shown, as the checks after going home confirm.
    ASSERT_TRUE(advanceUntil([] { return food_setting && food_setting->isFanOpen(); }, 10));
    harness->advance(1.5);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
    EXPECT_EQ(customerFigure()->getScale(), 0) << "the last customer has gone";

    writer.note("home, and yes");
    ASSERT_TRUE(homeToTheBeachMap());
    harness->advance(0.5);
    writer.expectScene("MapBeach");
    EXPECT_EQ(food_setting, nullptr);
    EXPECT_EQ(food_hand_indication, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 36,
                              .coinsFor = "12 orders",
                              .percentage = 36,
                              .clipsOnce = {"StartingText35.mp3"},
                              .adCounter = ads + 1,
                              .adsFor = "the map's one interstitial request",
                              .interstitials = 1,
                              .interstitialsBefore = interstitials});

    // The order matters: the comment header, then the launch up to the map, then the recorded
    // play, which stop() ends and returns.
    std::string script =
        "# The food counter, from a fresh start through the beach map to its twelfth order and back on\n"
        "# the beach map, as a child plays it: glimmerpath --headless --script "
        "tests/e2e/food_counter.script\n"
        "# Written from FoodCounterJourneyTest's play, touch by touch and frame by frame; the counter\n"
        "# draws at 0.8 of its width.\n";
    script += gptest::kFreshStartToTheBeachMap;
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kFoodCounterScriptName), script);
}

TEST(FoodCounterScript, ServesTheTwelveOrdersFromTheBeachMapToTheEndOfLevelMenuAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kFoodCounterScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                         "Character_Selection", "LevelSelection", "MapBeach"};
    // One entry for each order, since each is served in its own copy of the scene; with the six
    // before and the map after, 19 scenes are expected.
    expected.insert(expected.end(), 12, "Food_Counter");
    expected.push_back("MapBeach");
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "36") << "12 orders paid";
    EXPECT_EQ(run.countFrom(0, "sound StartingText35.mp3"), 1u) << "with the first order only";
    EXPECT_EQ(run.countFrom(0, "sound ending particle.mp3"), 1u) << "after the twelfth";
    // Finds the first arrival on the map, so requests printed before it are left out of the count,
    // while those from the counter and the way back are in it.
    const size_t map = run.out.find("scene MapBeach at");
    EXPECT_EQ(run.countFrom(map, "ad Show_Interstitial_AD"), 1u) << "the map's";
}

}  // namespace
