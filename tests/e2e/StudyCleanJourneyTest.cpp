// The older study room, opened the only way there is (the scene table) on a fresh store: the four
// tools, the nine objects, the two pictures and the switch, and home through the end-of-level
// menu's exit popup to the town map, as area code 0 says.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/study/StudyCleanPlay.h"
#include "services/setting_panel.h"

namespace {

class StudyCleanJourneyTest : public gptest::StudyCleanTest {
protected:
    StudyCleanJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(StudyCleanJourneyTest, TheRoomIsPlayedToItsEndAndLeftForTheTownMapWith45Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(WhichSubLevelCall, kAreaTown);
    openRoom();
    ASSERT_TRUE(playTheRoom());
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone9"));
    EXPECT_TRUE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    harness->advance(1);
    EXPECT_TRUE(setting_studyroomclean->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(timesPlayed("StartingText11.mp3"), 1u);
    EXPECT_EQ(adCounter, 0) << "no interstitial asked for";

    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Map_Level"; }, 1));
    EXPECT_LE(harness->now() - leaving, 1.0 / 60 + 1e-6) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 15);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 45);
}

}  // namespace
