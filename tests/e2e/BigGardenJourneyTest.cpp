// The big garden from the town map back to it, played as a child would on a fresh store: the 19
// pieces of litter, the left bench and then the right one, the pot and the whole planting, the can
// over the three plants, and home through the end-of-level menu's exit popup.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/garden/BigGardenPlay.h"
#include "services/setting_panel.h"

namespace {

class BigGardenJourneyTest : public gptest::BigGardenTest {};

TEST_F(BigGardenJourneyTest, TheGardenIsPlayedFromTheTownMapAndBackWith120Coins) {
    using gptest::Side;
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    ASSERT_TRUE(openFromTheMap());
    EXPECT_EQ(adCounter, 1) << "the map's interstitial request";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    const size_t bursts = timesPlayed("tool_particle.mp3");

    ASSERT_TRUE(allLitter());
    ASSERT_TRUE(repairBench(Side::Left));
    ASSERT_TRUE(repairBench(Side::Right));
    EXPECT_EQ(adCounter, 3) << "one request per bench";
    ASSERT_TRUE(tapThePot());
    EXPECT_EQ(adCounter, 4) << "and one for the pot";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u) << "the planting is pushed";
    ASSERT_TRUE(plantAll());
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "and popped itself";

    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(waterPlant(k)) << k;
    harness->advance(2);
    EXPECT_TRUE(setting_BigGarden->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 2u) << "the planting's stars and the garden's";

    ASSERT_TRUE(homeAndYes());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Map_Level" && !isInTransition(); }, 3));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    harness->advance(1);
    EXPECT_EQ(timesPlayed("tool_particle.mp3") - bursts, 40u) << "counted steps";
    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 120, .adCounter = 4, .adsFor = "the map's, two benches, the pot"});
    for (int level = 0; level <= 10; ++level) {
        EXPECT_FALSE(isLevel_Done[level]) << level;
        EXPECT_FALSE(harness->store().hasKey("isLevelDone" + std::to_string(level))) << level;
    }
}

}  // namespace
