// The water scooter from the beach map back to it, played as a child would on a fresh store: level
// 1's tap, the six tools with the parts popup, the end-of-level menu, home and yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/beach/ScooterPlay.h"
#include "services/setting_panel.h"

namespace {

class ScooterJourneyTest : public gptest::ScooterTest {
protected:
    ScooterJourneyTest() {
        isLevelClean = true;  // left by an earlier scene: the beach map clears it
        for (const char* line : {"touch1", "touch2", "curPosLayer", "prevPosLayer", "setScale"})
            allowLog(line);
    }
};

TEST_F(ScooterJourneyTest, TheScooterAndItsPopupArePlayedFromTheBeachMapAndBackWith60Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    adFrequency = 1;
    const int ads = adCounter;
    ASSERT_TRUE(openScooterFromTheBeachMap());
    EXPECT_EQ(WhichSubLevelCall, kAreaBeach);
    const size_t mark = harness->soundMark();

    ASSERT_TRUE(playTheScooter());
    ASSERT_TRUE(advanceUntil([&] { return Boatrepair_setting->isFanOpen(); }, 5)) << "the end-of-level menu";
    harness->advance(1.5);  // the stars and the last coins

    ASSERT_TRUE(homeToTheBeachMap());

    const std::vector<std::string> played = harness->soundsSince(mark);
    EXPECT_EQ(std::count(played.begin(), played.end(), "tool_particle.mp3"), 20) << "20 counted steps";
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 60,
                              .clipsOnce = {"StartingText21.mp3"},
                              .adCounter = ads + 2,
                              .adsFor = "the map's and the pliers' interstitial requests"});
}

}  // namespace
