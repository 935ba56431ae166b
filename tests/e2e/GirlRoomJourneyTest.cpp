// The girl's room from the second house's menu back to it, played as a child would on a fresh
// store: the three tools, the nine pieces of rubbish, the seven messy things, and home through the
// end-of-level menu's exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/bedrooms/GirlRoomPlay.h"
#include "services/setting_panel.h"

namespace {

class GirlRoomJourneyTest : public gptest::GirlRoomTest {
protected:
    GirlRoomJourneyTest() { isLevelClean = false; }  // a fresh start: the room's intro plays
};

TEST_F(GirlRoomJourneyTest, TheRoomIsPlayedFromTheHouseMenuAndBackWith87Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    openTheSecondHouseMenu();
    const int asked = adCounter;
    ASSERT_TRUE(enterTheRoom());
    EXPECT_EQ(adCounter, asked + 1) << "one interstitial request";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    ASSERT_TRUE(playTheRoom());
    EXPECT_TRUE(harness->store().getBoolForKey("isLevelDone10"));
    harness->advance(1);
    EXPECT_TRUE(setting_girlroomclean->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(percentage_value, 87);
    EXPECT_EQ(progressBar(), 87) << "the bar at the level's end";
    EXPECT_EQ(timesPlayed("StartingText12.mp3"), 1u);

    // Home, yes: the second house's menu after its 0.2 s fade, alone on the stack, the room clean.
    ASSERT_TRUE(homeAndYes());
    const double leaving = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().name == "Level_Screen"; }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 1));
    EXPECT_NEAR(harness->now() - leaving, 0.2, 1.0 / 60 + 1e-6) << "after its 0.2 s fade";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_NE(picture("LS_Icon_Clean_11.png"), nullptr) << "the menu shows the room clean";

    harness->advance(1);
    EXPECT_TRUE(isLevel_Done[kRoomGirlRoomCleaning]);
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 3 * 29, .coinsFor = "29 counted steps", .adCounter = asked + 1});
}

}  // namespace
