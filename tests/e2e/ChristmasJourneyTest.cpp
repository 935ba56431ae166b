// The Christmas house's gifts, snowman and tree, each played from the Christmas menu back to it as
// a child would on a fresh store: every category dressed once, or five gifts opened, then home and
// yes from the end-of-level menu.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/JourneyEnd.h"
#include "game/scenes/christmas/ChristmasPlay.h"
#include "services/setting_panel.h"

namespace {

/// Back on the Christmas menu from the end-of-level menu: at once, no transition, alone on the
/// stack, the coins of the level's counted steps paid and stored, the menu's one interstitial.
/// `bursts` counts the "tool_particle.mp3" clips when the level opened (the menu's tap plays one).
template <class Fixture>
void expectBackOnTheMenu(Fixture& t, int steps, int asked, size_t bursts) {
    SCOPED_TRACE("back on the menu");
    ASSERT_TRUE(t.backOnTheChristmasMenu());
    EXPECT_FALSE(t.isInTransition()) << "no transition";
    EXPECT_EQ(t.harness->director()->getSceneStackSize(), 1u);
    t.harness->advance(1);
    EXPECT_EQ(t.timesPlayed("tool_particle.mp3") - bursts, static_cast<size_t>(steps)) << "counted steps";
    gptest::expectJourneyEnd(
        *t.harness, t.host,
        {.coins = 3 * steps, .adCounter = asked + 1, .adsFor = "one interstitial request"});
}

class DressingJourneyTest : public gptest::DressingTest {
public:
    using DressingTest::backOnTheChristmasMenu;
    using DressingTest::harness;
    using DressingTest::host;
    using DressingTest::isInTransition;
    using DressingTest::timesPlayed;

protected:
    DressingJourneyTest() { isLevelClean = false; }  // a fresh start
    void play(const Dressing& d) {
        ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
        const int asked = adCounter;
        ASSERT_TRUE(openFromTheMenu(d));
        const size_t bursts = timesPlayed("tool_particle.mp3");
        EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
        ASSERT_TRUE(dressAll());
        harness->advance(1);
        setting_panel* panel = d.level == 4 ? stn_Christ_Snowman : stn_Christ_TreeDecore;
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isFanOpen()) << "the end-of-level menu";
        EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
        expectBackOnTheMenu(*this, d.categories, asked, bursts);
    }
};

TEST_F(DressingJourneyTest, TheSnowmanIsDressedFromTheChristmasMenuAndBackWith18Coins) {
    play(kSnowman);
}

TEST_F(DressingJourneyTest, TheTreeIsDressedFromTheChristmasMenuAndBackWith15Coins) {
    play(kTree);
}

class GiftJourneyTest : public gptest::GiftTest {
public:
    using GiftTest::backOnTheChristmasMenu;
    using GiftTest::harness;
    using GiftTest::host;
    using GiftTest::isInTransition;
    using GiftTest::timesPlayed;

protected:
    GiftJourneyTest() { isLevelClean = false; }
};

TEST_F(GiftJourneyTest, FiveGiftsAreOpenedFromTheChristmasMenuAndBackWith15Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    const int asked = adCounter;
    ASSERT_TRUE(openFromTheMenu());
    const size_t bursts = timesPlayed("tool_particle.mp3");
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(openGift(k)) << k;
    harness->advance(0.6);
    ASSERT_NE(stn_Christ_GiftView, nullptr);
    EXPECT_TRUE(stn_Christ_GiftView->isFanOpen()) << "the end-of-level menu";
    expectBackOnTheMenu(*this, 5, asked, bursts);
}

}  // namespace
