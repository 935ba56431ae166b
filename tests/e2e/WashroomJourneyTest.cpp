// The ladies' washroom from the swimming menu back to it, played as a child would on a fresh store:
// the hall's six pieces of rubbish, nine floor dirts and fourteen wall dirts, then the four cabins
// behind doors 1 to 4 in turn (the pipe jigsaw, the floor clean with its three repairs, the
// wall-tile jigsaw, the blocked toilet), the end-of-level menu and home through its exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

class WashroomJourneyTest : public gptest::WashroomTest {
protected:
    /// The door tapped, its cabin pushed without a transition and one interstitial asked for.
    bool enter(int door) {
        const int asked = adCounter;
        if (!enterCabin(door)) return false;
        EXPECT_FALSE(isInTransition()) << door;
        EXPECT_EQ(adCounter, asked + 1) << door;
        EXPECT_TRUE(touch_manage) << door;
        return true;
    }
    bool backInTheHall(double seconds) {
        if (!advanceUntil([&] { return shownScene() == "ladies_washroom"; }, seconds)) return false;
        EXPECT_FALSE(touch_manage);
        return true;
    }
};

TEST_F(WashroomJourneyTest, TheWashroomIsPlayedFromTheSwimmingMenuAndBackWith246Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    openTheSwimmingMenu();
    const int asked = adCounter;
    ASSERT_TRUE(enterFromTheMenu(2, "ladies_washroom"));
    EXPECT_EQ(adCounter, asked + 1);

    ASSERT_TRUE(cleanTheHall());
    ASSERT_TRUE(enter(1));
    ASSERT_TRUE(playCabin(gptest::kCabins[0]));
    ASSERT_TRUE(backInTheHall(3.1));
    ASSERT_TRUE(enter(2));
    ASSERT_TRUE(playTheFloorCabin());
    ASSERT_TRUE(backInTheHall(2.1));
    ASSERT_TRUE(enter(3));
    ASSERT_TRUE(playCabin(gptest::kCabins[1]));
    ASSERT_TRUE(backInTheHall(3.1));
    ASSERT_TRUE(enter(4));
    ASSERT_TRUE(playTheToilet());
    ASSERT_TRUE(backInTheHall(4.1));
    const double back = harness->now();
    ASSERT_TRUE(advanceUntil([] { return setting_ladies_washroom->isFanOpen(); }, 4));
    EXPECT_NEAR(harness->now() - back, 3, 1.0 / 60 + 1e-6) << "the end-of-level menu 3 s after the last pop";
    EXPECT_EQ(adCounter, asked + 5) << "the menu's and each door's";

    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    EXPECT_FALSE(isInTransition());
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    for (int cabin = 1; cabin <= 4; ++cabin) EXPECT_FALSE(is_toilet_clean[cabin]) << cabin;
    EXPECT_FALSE(touch_manage);
    harness->advance(1);
    // The hall's 29 steps, the pipe's 5, the floor cabin's 33, the tiles' 8, the toilet's 6, the end's 1.
    gptest::expectJourneyEnd(*harness, host, {.coins = 3 * 82, .adCounter = asked + 5});
}

}  // namespace
