// The dark study room, opened the only way there is (the scene table) on a fresh store: the switch,
// the six floor items, the two crooked objects and the three tools, and home through the
// end-of-level menu's exit popup to the town map, as area code 0 says.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/study/StudyDarkPlay.h"
#include "services/setting_panel.h"

namespace {

class StudyDarkJourneyTest : public gptest::StudyDarkTest {
protected:
    StudyDarkJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(StudyDarkJourneyTest, TheRoomIsPlayedToItsEndAndLeftForTheTownMapWith81Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(WhichSubLevelCall, kAreaTown);
    openRoom();
    ASSERT_TRUE(playTheRoom());
    harness->advance(1.1);
    EXPECT_TRUE(isLevel_Done[kRoomSTD_UPDATE_MainView]);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone9")) << "no key written";
    harness->advance(0.5);
    EXPECT_TRUE(setting_StudyRoom->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(timesPlayed("StartingText11.mp3"), 1u);
    EXPECT_EQ(adCounter, 0) << "no interstitial asked for";

    ASSERT_TRUE(homeAndYes());
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Map_Level"; }, 1));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 27);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 81);
}

}  // namespace
