// The swimming pool from the swimming menu back to it, played as a child would on a fresh store:
// the nineteen pieces of rubbish, the drain's wheel, the four stains and six cobwebs, the fill's
// wheel, and home through the end-of-level menu's exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

class PoolJourneyTest : public gptest::SwimmingPoolTest {};

TEST_F(PoolJourneyTest, ThePoolIsPlayedFromTheSwimmingMenuAndBackWith93Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    openTheSwimmingMenu();
    const int asked = adCounter;
    ASSERT_TRUE(enterFromTheMenu(1, "swimmingpool_view"));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    ASSERT_TRUE(playThePool());
    // The fill wheel's last 3 s turn, then the close: the clean water's frames start 2.5 s into it
    // and take 1.25 s; then the end-of-level menu.
    ASSERT_TRUE(advanceUntil([&] { return wheel()->getNumberOfRunningActions() == 0; }, 3.1));
    const double closing = harness->now();
    ASSERT_TRUE(advanceUntil([] { return setting_swimmingpool->isFanOpen(); }, 4));
    EXPECT_NEAR(harness->now() - closing, 3.75, 1.0 / 60 + 1e-6);
    EXPECT_EQ(adCounter, asked + 3) << "the menu's and each valve's";

    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->advance(1);
    gptest::expectJourneyEnd(*harness, host, {.coins = 3 * 31, .adCounter = asked + 3});
}

}  // namespace
