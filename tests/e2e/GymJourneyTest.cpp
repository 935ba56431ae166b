// The gym's run-up area from the gym menu back to it, played as a child would on a fresh store:
// eight pieces, five tools, the treadmill's four repair steps, the end-of-level menu and home
// through its exit popup. tests/e2e/gym.script is this play written down (GymScriptTest).
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/gym/GymCleanPlay.h"
#include "services/setting_panel.h"

namespace {

class GymJourneyTest : public gptest::GymRunupPlay {};

TEST_F(GymJourneyTest, TheRunupAreaIsPlayedFromTheGymMenuAndBackWith138Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    harness->run(GymLevelScreen::createScene());
    harness->advance(1.5);
    ASSERT_EQ(WhichSubLevelCall, kAreaGym);
    const int asked = adCounter;
    ASSERT_TRUE(tapNode(picture("UP_Gym_Level1.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GymRunupCleanView"; }, 2));
    EXPECT_FALSE(isInTransition()) << "no transition";
    EXPECT_EQ(adCounter, asked + 1);

    ASSERT_TRUE(playTheRunup());
    ASSERT_TRUE(advanceUntil([] { return setting_GymRunup->isFanOpen(); }, 3));
    EXPECT_EQ(adCounter, asked + 2) << "the entry's and the treadmill's";
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GymLevelScreen"; }, 2));
    EXPECT_FALSE(isInTransition()) << "back without a transition";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    harness->advance(2);
    // 8 pieces, 29 dirts, 3 fillers, the fitted part, 4 rubbed clear and the close.
    EXPECT_EQ(Total_Coin, 3 * 46);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 138);
}

}  // namespace
