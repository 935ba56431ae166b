// The cafe from the theatre menu back to it, played as a child would on a fresh store: the second
// entry, the eight pieces, the three tools, the drink machine and its whole back repair to the done
// sign, the customer walking in, the juice and the popcorn (their close-ups still to come, stood in
// for by their flags), the tray served, and home through the end-of-level menu's exit popup.
// The play up to the drink machine's second tap is written down as tests/e2e/cafe.script, which
// `glimmerpath --headless --script` plays from a fresh start through the town map, the clubhouse
// and the theatre menu (CafeScript); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='CafeJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/theatre/CafePlay.h"
#include "world/Theator_Level_Popup.h"

namespace {

constexpr const char* kCafeScript = "cafe.script";
constexpr const char* kCafeScriptHeader =
    "# The cafe, from a fresh start through the town map, the clubhouse and the theatre menu: the\n"
    "# rubbish, the three tools, the drink machine's back repair and the customer walking in, up to\n"
    "# the machine's second tap, whose juice filling is still to come (the run ends on the cafe).\n"
    "# Run it with: glimmerpath --headless --script tests/e2e/cafe.script\n"
    "# Written from CafeJourneyTest's play, touch by touch and frame by frame.\n";
// From the town map's first showing: the clubhouse, then its theatre.
constexpr const char* kToTheTheatreMenu = R"(# the clubhouse, then its theatre
tap 507 652
wait 4.3
expect-scene clubhouse_levelscreen
wait 0.6
tap 834 289
wait 0.5
expect-scene Theator_Level_Popup
wait 1.1
)";
constexpr const char* kJuiceNotYet = "route to DrinkFrontView is not connected yet";
constexpr const char* kPopcornNotYet = "route to PopcornMakingView is not connected yet";

class CafeJourneyTest : public gptest::CafeTest {
protected:
    CafeJourneyTest() {
        allowLog(kJuiceNotYet);
        allowLog(kPopcornNotYet);
    }
};

TEST_F(CafeJourneyTest, TheCafeIsPlayedFromTheTheatreMenuAndBackWith108Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    WhichSubLevelCall = kAreaClubhouse;
    harness->run(Theator_Level_Popup::createScene());
    harness->advance(1.1);
    const int asked = adCounter;
    gptest::ScriptWriter writer;
    writer.start(*harness);

    writer.note("the cafe, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("UP_TL_ThertoCaffe.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "CaffeMainView" && !isInTransition(); }, 3));
    ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 2));
    writer.expectScene("CaffeMainView");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(adCounter, asked + 1) << "the menu's interstitial";

    writer.note("eight pieces into the bin; the floor, the wall and the webs");
    ASSERT_TRUE(cleanTheCafe());
    ASSERT_TRUE(advanceUntil([&] { return drinkMachine()->getTag() == CaffeMainView::kMachineOpen; }, 2));
    writer.note("the drink machine: its back repair");
    ASSERT_TRUE(tapNode(drinkMachine()));
    harness->step();
    writer.expectScene("DrinkBackView");
    harness->advance(0.1);
    ASSERT_TRUE(playDrinkBack());
    harness->step();
    writer.expectScene("CaffeMainView");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    writer.note("the customer walks in; the machine's second tap asks for the juice filling");
    ASSERT_TRUE(advanceUntil([&] { return customer()->getNumberOfRunningActions() == 0; }, 2));
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(drinkMachine()));
    harness->advance(1);
    EXPECT_EQ(harness->countLogged(kJuiceNotYet), 1u);
    writer.expectScene("CaffeMainView");
    const std::string script = writer.stop();
    EXPECT_EQ(Total_Coin, 3 * 35);

    // The juice filling's and the popcorn making's stand-ins: what each leaves before its pop.
    WhichJuiceFlavor = 4;
    isJuiceViewDone = true;
    harness->advance(1);
    ASSERT_TRUE(tapNode(popcornMachine()));
    EXPECT_EQ(harness->countLogged(kPopcornNotYet), 1u);
    isPopcornViewDone = true;
    harness->advance(0.5);
    ASSERT_TRUE(serveTheTray());
    ASSERT_TRUE(advanceUntil([&] { return setting_CaffeMain->isFanOpen(); }, 4));
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Theator_Level_Popup"; }, 2));
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 36) << "36 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 108);
    EXPECT_EQ(adCounter, asked + 1) << "one interstitial request";
    EXPECT_EQ(setting_CaffeMain, nullptr) << "the cafe's globals went with it";

    gptest::expectCommittedScript(
        gptest::scriptFile(kCafeScript),
        std::string(kCafeScriptHeader) + gptest::kFreshStartToTheTownMap + kToTheTheatreMenu + script);
}

TEST(CafeScript, PlaysTheCafeFromTheTownMapToTheJuiceFilling) {
    const gptest::JourneyRun run = gptest::playScriptFile(kCafeScript);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",  "Main_Screen",   "loadingScreen",         "Character_Selection",
        "LevelSelection", "Map_Level",     "clubhouse_levelscreen", "Theator_Level_Popup",
        "CaffeMainView",  "DrinkBackView", "CaffeMainView"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 35)) << "35 steps paid";
    const size_t menu = run.out.find("scene Theator_Level_Popup");
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD"), 1u) << "the theatre menu's";
    EXPECT_EQ(run.countFrom(menu, kJuiceNotYet), 1u);
}

}  // namespace
