// The whole cafe from the theatre menu back to it, played as a child would on a fresh store: the
// second entry, the eight pieces, the three tools, the drink machine and its whole back repair to
// the done sign, the customer walking in, the juice filling (the flavour ordered), the popcorn
// making, the tray served, and home through the end-of-level menu's exit popup. The play is written
// down as tests/e2e/cafe.script, which `glimmerpath --headless --script` plays from a fresh start
// through the town map, the clubhouse and the theatre menu (CafeScript); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='CafeJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "eng/media/ParticleSystem.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/theatre/CafePlay.h"
#include "world/Theator_Level_Popup.h"

namespace {

constexpr const char* kCafeScript = "cafe.script";
constexpr const char* kCafeScriptHeader =
    "# The cafe level, from a fresh start through the town map, the clubhouse and the theatre menu to\n"
    "# its end and back on the theatre menu, as a child plays it:\n"
    "# glimmerpath --headless --script tests/e2e/cafe.script\n"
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

class CafeJourneyTest : public gptest::CafeTest {
protected:
    /// The coin bursts booked at the drink machine so far.
    [[nodiscard]] size_t burstsAtTheMachine() const {
        size_t n = 0;
        for (eng::Node* node : harness->findByClass("ParticleSystem"))
            if (static_cast<eng::ParticleSystem*>(node)->getFileName() == "toolComplete.plist" &&
                node->getPosition() == drinkMachine()->getPosition())
                ++n;
        return n;
    }
    /// The tray's glass, filled by the juice close-up.
    [[nodiscard]] eng::ProgressTimer* trayGlass() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer"))
            if (node->getParent() == picture("UP_DJV_GlassFront.png"))
                return static_cast<eng::ProgressTimer*>(node);
        return nullptr;
    }
};

TEST_F(CafeJourneyTest, TheCafeIsPlayedFromTheTheatreMenuAndBackWith123Coins) {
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

    writer.note("the customer walks in; the machine again: the juice filling, the flavour ordered");
    ASSERT_TRUE(advanceUntil([&] { return customer()->getNumberOfRunningActions() == 0; }, 2));
    harness->advance(0.5);
    const size_t bursts = burstsAtTheMachine();
    ASSERT_NE(trayGlass(), nullptr);
    EXPECT_EQ(trayGlass()->getPercentage(), 0) << "the glass on the tray waits empty";
    ASSERT_TRUE(tapNode(drinkMachine()));
    harness->step();
    writer.expectScene("DrinkFrontView");
    const int flavour = WhichJuiceFlavor;
    harness->advance(1);
    ASSERT_TRUE(playJuice());
    harness->advance(1.2);  // the pop a second after the serve
    ASSERT_EQ(shownScene(), "CaffeMainView");
    writer.expectScene("CaffeMainView");
    // The close-up's one juice, booked once as the hub comes back: its burst at the machine and
    // the tray's glass full.
    EXPECT_EQ(burstsAtTheMachine(), bursts + 1);
    EXPECT_EQ(trayGlass()->getPercentage(), 100);
    harness->advance(0.2);
    for (eng::Node* node : harness->findByClass("ProgressTimer")) {
        if (node->getParent() == picture("UP_DJV_GlassFront.png")) {
            EXPECT_EQ(dynamic_cast<eng::ProgressTimer*>(node)->getSprite()->getFileName(),
                      numbered("UP_DMV_Juice%d.png", flavour))
                << "the tray's glass shows the flavour poured";
        }
    }

    writer.note("the popcorn machine: the popcorn making");
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(gptest::CafeTest::popcornMachine()));
    harness->step();
    writer.expectScene("PopcornMakingView");
    harness->advance(0.1);
    ASSERT_TRUE(playPopcorn());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "CaffeMainView"; }, 1.1));
    writer.expectScene("CaffeMainView");

    writer.note("the tray to the customer; the end-of-level menu: home, and yes");
    harness->advance(0.6);
    ASSERT_TRUE(serveTheTray());
    ASSERT_TRUE(advanceUntil([&] { return setting_CaffeMain->isFanOpen(); }, 4));
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Theator_Level_Popup"; }, 2));
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->advance(1);
    writer.expectScene("Theator_Level_Popup");
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 3 * 41,
                              .coinsFor = "41 counted steps",
                              .adCounter = asked + 1,
                              .adsFor = "one interstitial request"});
    EXPECT_EQ(setting_CaffeMain, nullptr) << "the cafe's globals went with it";
    EXPECT_FALSE(isJuiceRepairViewDone || isJuiceViewDone || isPopcornViewDone) << "the menu cleared them";

    gptest::expectCommittedScript(
        gptest::scriptFile(kCafeScript),
        std::string(kCafeScriptHeader) + gptest::kFreshStartToTheTownMap + kToTheTheatreMenu + writer.stop());

    // A second visit starts with nothing done.
    harness->advance(1);
    ASSERT_TRUE(tapNode(picture("UP_TL_ThertoCaffe.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "CaffeMainView" && !isInTransition(); }, 3));
    harness->advance(0.5);
    EXPECT_EQ(drinkMachine()->getTag(), CaffeMainView::kMachineShut);
    EXPECT_EQ(bin()->getPositionX(), -1500) << "the bin waits to come in again";
    EXPECT_TRUE(harness->findByLabel("8"));
}

TEST(CafeScript, PlaysTheWholeCafeFromTheTownMapAndBackOnTheTheatreMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(kCafeScript);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",  "Main_Screen",       "loadingScreen",         "Character_Selection",
        "LevelSelection", "Map_Level",         "clubhouse_levelscreen", "Theator_Level_Popup",
        "CaffeMainView",  "DrinkBackView",     "CaffeMainView",         "DrinkFrontView",
        "CaffeMainView",  "PopcornMakingView", "CaffeMainView",         "Theator_Level_Popup"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(3 * 41)) << "41 steps paid";
    const size_t menu = run.out.find("scene Theator_Level_Popup");
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD"), 1u) << "the theatre menu's";
}

}  // namespace
