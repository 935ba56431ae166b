// The gifts, played as a child would: the pile jumping in, the drag onto the table with its centre
// square, the large gift and its opening, the toy, the coins, the hint and the level's one ending.
#include <gtest/gtest.h>

#include "eng/media/ParticleSystem.h"
#include "game/scenes/christmas/ChristmasPlay.h"
#include "services/Hand_Indication.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::GiftTest;

class GiftViewTest : public GiftTest {
protected:
    /// No hint shows: the hand is transparent or parked away.
    [[nodiscard]] static bool handParked() {
        const eng::Sprite* hand = Gift_Hand_Indication->hand();
        return hand->getOpacity() == 0 || hand->getPosition() == kParkedPosition;
    }
    [[nodiscard]] bool allSmallAt(uint8_t opacity) const {
        for (int k = 1; k <= kGifts; ++k)
            if (small(k)->getOpacity() != opacity) return false;
        return true;
    }
    /// Down on gift k, a few moves to `finger`, and the finger kept down.
    void pressAndCarry(int k, Vec2 finger) {
        const Vec2 from = harness->centreOf(small(k));
        harness->touchDown(0, from);
        for (int i = 1; i <= 5; ++i) {
            harness->touchMove(0, from + (finger - from) * (static_cast<float>(i) / 5));
            harness->step();
        }
    }
};

TEST_F(GiftViewTest, GiftsStillMovingInCannotBePickedAndGoHomeAtOnceAtTheirRotation) {
    open();
    EXPECT_EQ(small(1)->getPosition(), Vec2(-200, 64)) << "200 under its home, off the left edge";
    // Gift 1 lands at 0.8 s and squashes until 1.4 s.
    harness->advance(1.1);
    harness->drag(harness->centreOf(small(1)), {400, 500}, 5);
    EXPECT_EQ(small(1)->getPosition(), kHomes[0]);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);
    // Gift 6 lands at 2.3 s, squashes, waits and turns from 3.4 to 3.55 s.
    harness->advance(3.45 - harness->now());
    harness->drag(harness->centreOf(small(6)), {400, 500}, 5);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u) << "still turning";
    ASSERT_TRUE(waitUntilPickable(7));
    EXPECT_EQ(small(6)->getRotation(), 90);
    EXPECT_EQ(small(7)->getRotation(), 90);
    EXPECT_EQ(small(8)->getRotation(), 0);

    // Let go off the table: home at once, at its rotation, and back to its place in the pile.
    for (int k : {6, 2}) {
        SCOPED_TRACE(k);
        pressAndCarry(k, {400, 500});
        EXPECT_EQ(small(k)->getRotation(), 0) << "straightened while carried";
        EXPECT_EQ(small(k)->getLocalZOrder(), 20);
        harness->touchUp(0, {400, 500});
        EXPECT_EQ(small(k)->getPosition(), kHomes[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(small(k)->getRotation(), k == 6 ? 90 : 0);
        EXPECT_EQ(small(k)->getLocalZOrder(), 8 + k);
        ASSERT_TRUE(waitUntilPickable(k, 1));
    }
}

TEST_F(GiftViewTest, OnlyTheCentreSquareReachingTheTablePutsAGiftThere) {
    open();
    ASSERT_TRUE(waitUntilPickable(1, 5));
    // Gift 1 is 150 x 120: at x 440 its box reaches into the zone (500 to 600), its centre square
    // (440 to 490) does not.
    const size_t puts = timesPlayed("Put Sound.mp3");
    pressAndCarry(1, {440, 200});
    EXPECT_TRUE(small(1)->isVisible()) << "still in the drag";
    EXPECT_EQ(small(1)->getPosition(), Vec2(440, 250));
    EXPECT_EQ(tableGift(), nullptr);
    harness->touchMove(0, kOverTheTable);
    harness->step();
    EXPECT_FALSE(small(1)->isVisible());
    ASSERT_NE(tableGift(), nullptr);
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), puts + 1);
    harness->touchUp(0, kOverTheTable);

    // While it stands there no other gift can be picked; from 0.3 s on the pile is at 254.
    harness->drag(harness->centreOf(small(2)), {400, 500}, 5);
    EXPECT_EQ(small(2)->getPosition(), kHomes[1]);
    harness->advance(0.3);
    EXPECT_TRUE(allSmallAt(254));
}

TEST_F(GiftViewTest, TheLargeGiftOpensOnceWithItsBurstToyAndCoins) {
    open();
    ASSERT_TRUE(dropOnTable(3));
    eng::Sprite* gift = tableGift();
    ASSERT_NE(gift, nullptr);
    harness->advance(0.1);
    ASSERT_GT(gift->getScaleY(), 0);
    ASSERT_LT(gift->getScaleY(), 1) << "still growing";
    ASSERT_TRUE(tapNode(gift));
    const double tapped = harness->now();
    EXPECT_EQ(gift->getOpacity(), 254);
    const size_t taps = timesPlayed("tap button.mp3");
    harness->advance(0.1);
    ASSERT_TRUE(tapNode(gift));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "a second tap does nothing";

    // The frames, kept; the burst and its coins at 1.5 s.
    harness->advance(tapped + 0.65 - harness->now());
    EXPECT_EQ(gift->getTexture()->getName(), "Christmas_GV_Gift_3_4.png");
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 0u);
    harness->advance(tapped + 1.45 - harness->now());
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 0u) << "not before 1.5 s";
    harness->advance(tapped + 1.53 - harness->now());
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 1u);
    EXPECT_EQ(toy()->getTexture()->getName(), "Christmas_GV_Gift_Toy_3.png");
    EXPECT_GT(toy()->getScale(), 0);
    EXPECT_EQ(timesPlayed("close_popup.mp3"), 1u);

    // The toy goes at about 3.6 s; until then the pile stays dim and no gift is picked.
    harness->advance(tapped + 3.5 - harness->now());
    EXPECT_TRUE(allSmallAt(254));
    harness->drag(harness->centreOf(small(1)), {400, 500}, 2);
    EXPECT_EQ(small(1)->getPosition(), kHomes[0]);
    harness->advance(tapped + 3.7 - harness->now());
    EXPECT_EQ(toy()->getScale(), 0);
    EXPECT_TRUE(allSmallAt(255));
    harness->advance(1);
    EXPECT_EQ(tableGift(), nullptr) << "slid away";
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_FALSE(stn_Christ_GiftView->isFanOpen());
    ASSERT_TRUE(dropOnTable(1)) << "the next one can be picked";
}

TEST_F(GiftViewTest, TheFifthToyEndsTheLevelOnceAndTheLastThreeStillPay) {
    open();
    for (int k = 8; k >= 5; --k) ASSERT_TRUE(openGift(k)) << k;
    EXPECT_FALSE(stn_Christ_GiftView->isFanOpen());
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 0u);
    ASSERT_TRUE(openGift(1));
    harness->advance(0.6);
    EXPECT_TRUE(stn_Christ_GiftView->isFanOpen()) << "the end-of-level menu";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "the falling stars";
    // Gifts 6 to 8 showed the toys of 1 to 3.
    for (int k = 2; k <= 4; ++k) ASSERT_TRUE(openGift(k)) << k;
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 3 * 8);
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 24);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
}

TEST_F(GiftViewTest, TheHintLeadsToTheTableThenToTheLargeGiftOnly) {
    open();
    harness->advance(2.9);
    EXPECT_TRUE(handParked());
    harness->advance(0.2);
    EXPECT_FALSE(handParked()) << "from gift 1's home after 3 s";
    ASSERT_TRUE(waitUntilPickable(2));
    pressAndCarry(2, {400, 500});
    EXPECT_TRUE(handParked()) << "hidden at the pick";
    harness->touchUp(0, {400, 500});
    harness->advance(2);
    EXPECT_TRUE(handParked()) << "not back after a drag off the table";
    ASSERT_TRUE(dropOnTable(2));
    harness->advance(0.4);
    EXPECT_FALSE(handParked()) << "over the large gift";
    ASSERT_TRUE(openOnTable());
    harness->advance(2);
    EXPECT_TRUE(handParked()) << "not back after the toy";
}

TEST_F(GiftViewTest, TheBackKeyOpensAndClosesTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Christmas_GiftView::createScene());
}

}  // namespace
