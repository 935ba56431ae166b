// The theatre level from the theatre menu back to it, played as a child would on a fresh store:
// the first entry, the hall's eight pieces, three tools, the seat and its six stitches, the
// projector; the front's three spots and the lens, next; the back's three cables and the switch;
// home through the end-of-level menu's exit popup. The play is written down as
// tests/e2e/theatre.script, which `glimmerpath --headless --script` plays from a fresh start
// through the town map, the clubhouse and the theatre menu (TheatreScript); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='TheatreJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/TownJourney.h"
#include "game/scenes/theatre/TheatrePlay.h"
#include "world/Theator_Level_Popup.h"

namespace {

constexpr const char* kTheatreScript = "theatre.script";
constexpr const char* kTheatreScriptHeader =
    "# The theatre level, from a fresh start through the town map, the clubhouse and the theatre\n"
    "# menu: the hall, the projector's front and back, and home to the theatre menu.\n"
    "# Run it with: glimmerpath --headless --data-dir \"$(mktemp -d)\" --script tests/e2e/theatre.script\n"
    "# Written from TheatreJourneyTest's play, touch by touch and frame by frame.\n";
class TheatreJourneyTest : public gptest::TownJourney<gptest::TheatreTest> {};

TEST_F(TheatreJourneyTest, TheLevelIsPlayedFromTheTheatreMenuAndBackWith72Coins) {
    adFrequency = 1;
    // Through the map and the clubhouse, as a fresh start comes: the panels take the layout the
    // way there leaves.
    ASSERT_TRUE(
        enterTheBuilding("the clubhouse, then its theatre", "Map_ClubHouse.png", "clubhouse_levelscreen"));
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(picture("Level_club_house_thumb_1.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Theator_Level_Popup" && !isInTransition(); }, 4));
    script.expectScene("Theator_Level_Popup");
    harness->advance(1.1);
    const int asked = adCounter;

    script.note("the theatre hall, through a 1 s fade");
    ASSERT_TRUE(tapNode(picture("UP_TL_ThertorMain.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "TheaterCleanView" && !isInTransition(); }, 3));
    ASSERT_TRUE(advanceUntil([&] { return inputOn(); }, 2));
    script.expectScene("TheaterCleanView");
    script.note("eight pieces into the bin; the chairs, the sponge dirt and the floor");
    ASSERT_TRUE(cleanTheHall());
    script.note("the torn seat, six stitches");
    ASSERT_TRUE(openTheSeat());
    ASSERT_TRUE(stitchTheSeat());
    script.note("the projector, without a transition");
    ASSERT_TRUE(advanceUntil([&] { return projector()->getTag() == 10 && harness->reach(projector()); }, 3));
    ASSERT_TRUE(tapNode(projector()));
    harness->step();
    EXPECT_FALSE(isInTransition());
    script.expectScene("TheatorFrontView");
    script.note("three spots, the lens, next");
    ASSERT_TRUE(wipeTheSpots());
    ASSERT_TRUE(fitTheLens());
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(nextButton())); }, 1));
    ASSERT_TRUE(tapNode(nextButton()));
    harness->step();
    EXPECT_FALSE(isInTransition());
    script.expectScene("TheatorBackView");
    script.note("three cables and the switch");
    ASSERT_TRUE(plugAll());
    ASSERT_TRUE(advanceUntil([&] { return wallSwitch()->getTag() == 22; }, 1));
    ASSERT_TRUE(tapNode(wallSwitch()));
    ASSERT_TRUE(advanceUntil([&] { return setting_BackView->isFanOpen(); }, 6));
    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Theator_Level_Popup"; }, 2));
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->advance(1.2);
    script.expectScene("Theator_Level_Popup");
    const std::string played = script.stop();
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 72,
                              .coinsFor = "24 counted steps",
                              .adCounter = asked + 4,
                              .adsFor = "the menu's, the seat's, the projector's and next's"});
    EXPECT_EQ(setting_BackView, nullptr) << "the scene's globals went with it";

    gptest::expectCommittedScript(
        gptest::scriptFile(kTheatreScript),
        std::string(kTheatreScriptHeader) + gptest::kFreshStartToTheTownMap + played);
}

TEST(TheatreScript, PlaysTheTheatreLevelFromTheTownMapAndBackToTheTheatreMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(kTheatreScript);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",    "Main_Screen",      "loadingScreen",         "Character_Selection",
        "LevelSelection",   "Map_Level",        "clubhouse_levelscreen", "Theator_Level_Popup",
        "TheaterCleanView", "TheatorFrontView", "TheatorBackView",       "Theator_Level_Popup"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "72") << "24 steps paid";
    const size_t menu = run.out.find("scene Theator_Level_Popup");
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD"), 4u);
}

}  // namespace
