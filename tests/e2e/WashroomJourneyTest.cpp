// The ladies' washroom from the swimming menu back to it, played as a child would on a fresh store:
// the hall's six pieces of rubbish, nine floor dirts and fourteen wall dirts, the pipe and the
// wall-tile cabins behind doors 1 and 3 (cabins 2 and 4 are not built yet: the test sets their
// flags, as they will), the end-of-level menu and home through its exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

class WashroomJourneyTest : public gptest::WashroomTest {};

TEST_F(WashroomJourneyTest, TheWashroomIsPlayedFromTheSwimmingMenuAndBackWith129Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    openTheSwimmingMenu();
    const int asked = adCounter;
    ASSERT_TRUE(enterFromTheMenu(2, "ladies_washroom"));

    ASSERT_TRUE(cleanTheHall());
    ASSERT_TRUE(enterCabin(1));
    EXPECT_TRUE(touch_manage);
    ASSERT_TRUE(playCabin(gptest::kCabins[0]));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "ladies_washroom"; }, 3.1));
    EXPECT_FALSE(touch_manage);
    ASSERT_TRUE(enterCabin(3));
    ASSERT_TRUE(playCabin(gptest::kCabins[1]));
    is_toilet_clean[2] = is_toilet_clean[4] = true;  // the cabins still to come
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "ladies_washroom"; }, 3.1));
    const double back = harness->now();
    ASSERT_TRUE(advanceUntil([] { return setting_ladies_washroom->isFanOpen(); }, 4));
    EXPECT_NEAR(harness->now() - back, 3, 1.0 / 60 + 1e-6) << "the end-of-level menu 3 s after the last pop";
    EXPECT_EQ(adCounter, asked + 3) << "the menu's and each door's";

    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    for (int cabin = 1; cabin <= 4; ++cabin) EXPECT_FALSE(is_toilet_clean[cabin]) << cabin;
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3 * 43);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 129);
    EXPECT_EQ(adCounter, asked + 3);
}

}  // namespace
