// The room cleaning with its bed, opened the only way there is (the scene table) on a fresh store:
// the four tools, the twelve messy things, the pillow, the sheet and the carpet each dressed once,
// the done button, and home through the end-of-level menu's exit popup to the town map, as area
// code 0 says.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/bedrooms/RoomCleanPlay.h"
#include "services/setting_panel.h"

namespace {

class RoomCleanJourneyTest : public gptest::RoomCleanTest {
protected:
    RoomCleanJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(RoomCleanJourneyTest, TheRoomIsPlayedToItsEndAndLeftForTheTownMapWith120Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_EQ(WhichSubLevelCall, kAreaTown);
    openRoom();
    ASSERT_TRUE(playTheRoom());
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone6"));
    harness->advance(1);
    EXPECT_TRUE(setting_roomclean->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(percentage_value, 0);
    EXPECT_EQ(progressBar(), 100) << "a full bar stays full here and hands an empty one on";
    EXPECT_EQ(timesPlayed("StartingText10.mp3"), 1u);
    EXPECT_EQ(adCounter, 0) << "no interstitial asked for";

    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Map_Level"; }, 1));
    EXPECT_LE(harness->now() - leaving, 1.0 / 60 + 1e-6) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 40);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 120);
    EXPECT_TRUE(isLevel_Done[kRoomBedroom_View]);
}

}  // namespace
