// The gym's two areas from the gym menu back to it, played as a child would on a fresh store: the
// run-up area (eight pieces, five tools, the treadmill's four repair steps) and the push-up area
// (fourteen pieces, four tools, four parts and four welds), each to its end-of-level menu and home
// through its exit popup. tests/e2e/gym.script is this play written down (GymScriptTest).
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/gym/GymCleanPlay.h"
#include "services/setting_panel.h"

namespace {

class GymJourneyTest : public gptest::GymPushupPlay {
protected:
    /// The menu's entry tapped: its area without a transition, one interstitial asked for.
    bool enter(int entry, const char* scene) {
        const int asked = adCounter;
        if (!tapNode(picture("UP_Gym_Level%d.png", entry))) return false;
        if (!advanceUntil([&] { return shownScene() == scene; }, 2)) return false;
        EXPECT_FALSE(isInTransition()) << scene;
        EXPECT_EQ(adCounter, asked + 1) << scene;
        m_icon = entry == 1 ? "KC_ToolObj_%d.png" : "Tv_PanelTool%d.png";
        return true;
    }
    bool backOnTheMenu() {
        if (!leaveThroughTheExitPopup()) return false;
        if (!advanceUntil([&] { return shownScene() == "GymLevelScreen"; }, 2)) return false;
        EXPECT_FALSE(isInTransition()) << "back without a transition";
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        return true;
    }
};

TEST_F(GymJourneyTest, BothAreasArePlayedFromTheGymMenuAndBackWith243Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    harness->run(GymLevelScreen::createScene());
    harness->advance(1.5);
    ASSERT_EQ(WhichSubLevelCall, kAreaGym);
    const int asked = adCounter;

    ASSERT_TRUE(enter(1, "GymRunupCleanView"));
    ASSERT_TRUE(playTheRunup());
    ASSERT_TRUE(advanceUntil([] { return setting_GymRunup->isFanOpen(); }, 3));
    ASSERT_TRUE(backOnTheMenu());
    harness->advance(2);
    // 8 pieces, 29 dirts, 3 fillers, the fitted part, 4 rubbed clear and the close.
    EXPECT_EQ(Total_Coin, 3 * 46);

    ASSERT_TRUE(enter(2, "GymPushupCleanView"));
    ASSERT_TRUE(playThePushup());
    ASSERT_TRUE(advanceUntil([] { return setting_GymPushup->isFanOpen(); }, 3));
    ASSERT_TRUE(backOnTheMenu());
    harness->advance(2);
    // And 14 pieces, 12 dirts, 4 parts, 4 welds and the close.
    gptest::expectJourneyEnd(
        *harness, host,
        {.coins = 3 * 81, .adCounter = asked + 4, .adsFor = "each entry's and each machine's"});
}

}  // namespace
