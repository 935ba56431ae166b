// The tube boat and the fish game from the beach map back to it, played as a child would on a fresh
// store: level 3 to its end-of-level menu, home and yes; then level 7 won and left by its popup's
// menu button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/beach/BoatFishPlay.h"
#include "services/setting_panel.h"

namespace {

class BoatFishJourneyTest : public gptest::BoatFishTest {
protected:
    BoatFishJourneyTest() { isLevelClean = true; }  // left by an earlier scene: the beach map clears it
};

TEST_F(BoatFishJourneyTest, TheTubeBoatAndAWonFishGameArePlayedFromTheBeachMapAndBackWith87Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    const int ads = adCounter;
    const size_t mark = harness->soundMark();
    double leftBoat = 0;
    ASSERT_TRUE(boatAndFishFromTheMap([&](const std::string& stage) {
        if (stage == "home, and yes") leftBoat = harness->now() + 1;
        if (stage == "MapBeach" && leftBoat > 0) {
            EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
            EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
        }
    }));
    EXPECT_EQ(shownScene(), "MapBeach");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_TRUE(harness->director()->getEventDispatcher()->isEnabled());

    const std::vector<std::string> played = harness->soundsSince(mark);
    // 29 counted steps: nine on the boat and twenty fish; the four thorns' rim bursts sound too.
    EXPECT_EQ(std::count(played.begin(), played.end(), "tool_particle.mp3"), 29 + 4);
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 87,
                              .clipsOnce = {"StartingText23.mp3", "StartingText27.mp3"},
                              .adCounter = ads + 3,
                              .adsFor = "the map's two and the first patch popup's"});
}

}  // namespace
