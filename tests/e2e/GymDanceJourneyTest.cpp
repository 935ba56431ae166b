// The gym's boxing race and the clubhouse's dance level played as a child would on fresh stores.
// The race from the town map's clubhouse and its gym menu's third entry, won, and home through the
// exit popup to the gym menu.
// The dance level from the town map's clubhouse: the menu's second entry, the crack and its six
// pieces, the three tools, the light; on the stage its three choices once each, Done and ten right
// taps; home through the exit popup to the clubhouse menu. The plays are written down as
// tests/e2e/boxing.script and tests/e2e/dance.script, which `glimmerpath --headless --script`
// plays the same way (BoxingScript and DanceScript below); rewrite them with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='GymDanceJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/GymScripts.h"
#include "e2e/Journey.h"
#include "e2e/TownJourney.h"
#include "game/scenes/gym/GymDancePlay.h"
#include "host/RecordingHost.h"
#include "world/GymLevelScreen.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;
using host::AdCall;

class GymDanceJourneyTest : public gptest::TownJourney<gptest::GymDanceTest> {
protected:
    GymDanceJourneyTest() {
        isLevelClean = false;           // a fresh start
        setFailOnUnexpectedLog(false);  // the map's and the menus' own lines
    }
    [[nodiscard]] size_t interstitials() const { return host.countRequests(AdCall::Show_InterstitialAD); }
    /// One round of the dance game: once a target shows, all four buttons tapped a frame apart, so
    /// whichever was drawn counts; then the 2 s without a target and the next one's slide in.
    bool danceRound() {
        if (!advanceUntil([&] { return shownTarget() != 0; }, 3)) return false;
        for (int k = 1; k <= 4; ++k)
            if (!tapNode(danceButton(k))) return false;
        harness->advance(2.6);
        return true;
    }
};

TEST_F(GymDanceJourneyTest, TheBoxingRaceIsWonFromTheGymMenuAndHomeLeadsBackThereWithNoCoins) {
    ASSERT_TRUE(
        enterTheBuilding("the clubhouse, then its gym", "Map_ClubHouse.png", "clubhouse_levelscreen"));
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(picture("Level_club_house_thumb_3.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GymLevelScreen"; }, 1));
    script.expectScene("GymLevelScreen");
    const size_t adsBefore = interstitials();

    script.note("the gym menu's third entry: the boxing race, without a transition");
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(picture("UP_Gym_Level3.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "BoxingView"; }, 1));
    EXPECT_FALSE(isInTransition());
    script.expectScene("BoxingView");
    EXPECT_EQ(interstitials() - adsBefore, 1u);
    script.note("the countdown, then the glove tapped whenever it is idle until the 29th punch wins");
    ASSERT_TRUE(winTheRace());
    ASSERT_TRUE(advanceUntil([&] { return endMenuOpened(); }, 2.1));

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GymLevelScreen"; }, 1));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    EXPECT_FALSE(isInTransition());
    harness->advance(0.5);
    script.expectScene("GymLevelScreen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(setting_Boxing, nullptr) << "the race's globals went with it";
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    EXPECT_EQ(interstitials() - adsBefore, 1u) << "the gym menu's";

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kBoxingScriptName),
        std::string(gptest::kBoxingScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

TEST_F(GymDanceJourneyTest, TheDanceLevelPlaysFromTheClubhouseMenuAndBackThereWith51Coins) {
    ASSERT_TRUE(enterTheBuilding("the clubhouse", "Map_ClubHouse.png", "clubhouse_levelscreen"));
    const size_t adsBefore = interstitials();

    script.note("the menu's second entry: the dance hall, without a transition");
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(picture("Level_club_house_thumb_2.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "dance_view"; }, 1));
    EXPECT_FALSE(isInTransition());
    script.expectScene("dance_view");
    EXPECT_EQ(WhichSubLevelCall, kAreaClubhouse);
    EXPECT_FALSE(isTherterOpen);

    script.note("the crack and its six pieces; the floor tool, the dust brush, the wall tool; the light");
    ASSERT_TRUE(playTheHall());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "dance_decoration"; }, 1.1));
    EXPECT_FALSE(isInTransition());
    script.expectScene("dance_decoration");

    script.note("the stage, the speakers and the bunting once each, Done; ten rounds of the dance game");
    ASSERT_TRUE(decorateAndStart());
    for (int round = 1; round <= dance_decoration::kDancesToWin; ++round) ASSERT_TRUE(danceRound()) << round;
    ASSERT_TRUE(endMenuOpened());

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "clubhouse_levelscreen"; }, 1));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    EXPECT_FALSE(isInTransition()) << "without a transition";
    harness->advance(0.5);
    script.expectScene("clubhouse_levelscreen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(setting_dance_decoration, nullptr) << "the stage's globals went with it";

    EXPECT_EQ(Total_Coin, 51) << "17 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 51);
    EXPECT_EQ(interstitials() - adsBefore, 2u) << "the popup's and the sixth piece's";

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kDanceScriptName),
        std::string(gptest::kDanceScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

TEST(BoxingScript, PlaysTheRaceFromAFreshStartThroughTheGymMenuAndBackThere) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kBoxingScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",           "loadingScreen",  "Character_Selection", "LevelSelection",
        "Map_Level",     "clubhouse_levelscreen", "GymLevelScreen", "BoxingView",          "GymLevelScreen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "0") << "no coin moved";
}

TEST(DanceScript, PlaysTheDanceLevelFromAFreshStartThroughTheClubhouseMenuAndBackThere) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kDanceScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",         "Main_Screen",    "loadingScreen",
                                               "Character_Selection",   "LevelSelection", "Map_Level",
                                               "clubhouse_levelscreen", "dance_view",     "dance_decoration",
                                               "clubhouse_levelscreen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "51") << "17 steps paid";
    const size_t hall = run.out.find("scene dance_view at");
    EXPECT_EQ(run.countFrom(hall, "ad Show_Interstitial_AD"), 2u) << "the popup's and the sixth piece's";
}

}  // namespace
