// The washroom's blocked toilet as a child plays it: the plunger is dragged onto its seat (a tap on
// it on the floor only starts a drag), every press shrinks the water and the tenth takes it away,
// a press while the plunger still pumps does nothing, the rubbish is pickable once the plunger is
// seated and counts on the drop area before the bin has come, and the cabin is reported clean only
// once the toilet is clear and all four pieces are in; it pops 4 s after that.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

class BlockedToiletTest : public gptest::CabinsPlay {
protected:
    void SetUp() override { pushOverTheHall(&ladies_toilet_clean::createScene); }
    [[nodiscard]] eng::Node* water() const {
        // The panel's speaker is a skeleton too; the water stands on the cabin's own layer.
        const eng::Node* cabin = harness->runningScene()->getChildren().front().get();
        for (eng::Node* node : harness->findByClass("SkeletonAnimation"))
            if (node->getParent() == cabin) return node;
        return nullptr;
    }
    bool pressTimes(int presses) {
        for (int i = 0; i < presses; ++i)
            if (!pressThePlunger()) return false;
        return true;
    }
    [[nodiscard]] Vec2 seat() const { return ViewScales::current().scaled(gptest::kToiletSeat); }
};

TEST_F(BlockedToiletTest, TheWaterStandsLoopingAndTheHandLeadsThePlungerToTheToilet) {
    ASSERT_NE(water(), nullptr);
    auto* skeleton = static_cast<eng::SkeletonAnimation*>(water());
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 1.05f);
    EXPECT_FLOAT_EQ(skeleton->getTimeScale(), 0.4f);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "Animation_1");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    harness->advance(0.5);
    EXPECT_NE(hand_ladies_toilet_clean[1]->hand()->getPosition(), kParkedPosition);
}

TEST_F(BlockedToiletTest, ATapOnThePlungerOnTheFloorDoesNotPressItAndLiftedShortItGoesBack) {
    const float scale = water()->getScaleX();
    ASSERT_TRUE(tapNode(plunger()));
    harness->advance(1.3);
    EXPECT_FLOAT_EQ(water()->getScaleX(), scale);
    EXPECT_EQ(plunger()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(dragNode(plunger(), Vec2(500, 500), 10));
    EXPECT_EQ(plunger()->getPosition(), ViewScales::current().scaled(900, 216));
    EXPECT_EQ(plunger()->getOpacity(), 255);
    EXPECT_EQ(Total_Coin, 0);
    harness->advance(0.5);
    EXPECT_EQ(hand_ladies_toilet_clean[1]->hand()->getPosition(), kParkedPosition) << "no hint again";
}

TEST_F(BlockedToiletTest, NinePressesLeaveTheWaterAndTheTenthClearsIt) {
    // No rubbish before the plunger is seated.
    ASSERT_TRUE(dragNode(toiletPiece(1), ViewScales::current().scaled(gptest::kToiletBinFinger), 10));
    EXPECT_NE(toiletPiece(1)->getTag(), 10);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);

    ASSERT_TRUE(seatThePlunger());
    EXPECT_EQ(plunger()->getPosition(), seat());
    EXPECT_EQ(plunger()->getOpacity(), 254);
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(pressThePlunger());
    EXPECT_NEAR(water()->getScaleX(), 0.96f, 1e-5);
    // A press while it still pumps does nothing.
    ASSERT_TRUE(tapNode(plunger()));
    harness->advance(0.6);
    ASSERT_TRUE(tapNode(plunger()));
    harness->advance(1.25);
    EXPECT_NEAR(water()->getScaleX(), 0.87f, 1e-5) << "two presses, not three";
    ASSERT_TRUE(pressTimes(7));
    EXPECT_TRUE(water()->isVisible()) << "nine presses";
    EXPECT_NEAR(water()->getScaleX(), 0.24f, 1e-5);
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(pressThePlunger());
    EXPECT_FALSE(water()->isVisible()) << "the tenth";
    EXPECT_EQ(water()->getScaleX(), 0);
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_FALSE(plunger()->isVisible()) << "the plunger goes 1 s after the press";
    // The bin rises 1 s after the press, in 1 s.
    eng::Node* bin = picture("toilet_Dustbin_Use.png");
    harness->advance(1);
    EXPECT_EQ(bin->getPosition(), ViewScales::current().scaled(453, 111));
    EXPECT_FALSE(is_toilet_clean[4]);
}

TEST_F(BlockedToiletTest, FourDropsAfterTheWaterFinishTheCabinAndItPops4sLater) {
    ASSERT_TRUE(seatThePlunger());
    ASSERT_TRUE(pressTimes(gptest::kToiletPressesToClear));
    // A piece let go short goes home at once.
    const Vec2 home = toiletPiece(2)->getPosition();
    ASSERT_TRUE(dragNode(toiletPiece(2), Vec2(600, 600), 10));
    EXPECT_EQ(toiletPiece(2)->getPosition(), home);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(binToiletPiece(n));
    EXPECT_FALSE(is_toilet_clean[4]);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(toiletPiece(n)->getTag(), 10) << n;
    ASSERT_NE(harness->findByLabel("1"), nullptr);
    const double done =
        carryUntilCounted(toiletPiece(4), ViewScales::current().scaled(gptest::kToiletBinFinger));
    EXPECT_TRUE(is_toilet_clean[4]) << "at the fourth drop, the finger still down";
    EXPECT_EQ(Total_Coin, 3 * 6);
    ASSERT_TRUE(advanceUntil([&] { return stackSize() == 1u; }, 4.1));
    EXPECT_NEAR(harness->now() - done, 4, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(touch_manage);
}

TEST_F(BlockedToiletTest, FourDropsBeforeTheWaterGoesWaitForTheClearingPress) {
    ASSERT_TRUE(seatThePlunger());
    // Before the bin has come, the drop area counts all the same.
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(binToiletPiece(n));
    ASSERT_NE(harness->findByLabel("0"), nullptr);
    EXPECT_EQ(Total_Coin, 3 * 5);
    harness->advance(5);
    EXPECT_FALSE(is_toilet_clean[4]) << "the toilet is still blocked";
    EXPECT_EQ(stackSize(), 2u);
    ASSERT_TRUE(pressTimes(9));
    EXPECT_FALSE(is_toilet_clean[4]);
    const double press = harness->now();
    ASSERT_TRUE(tapNode(plunger()));
    EXPECT_TRUE(is_toilet_clean[4]) << "at the clearing press";
    EXPECT_EQ(Total_Coin, 3 * 6);
    ASSERT_TRUE(advanceUntil([&] { return stackSize() == 1u; }, 4.1));
    EXPECT_NEAR(harness->now() - press, 4, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(touch_manage);
}

TEST_F(BlockedToiletTest, TheBackKeyDoesNothingAndTheExitPopupLeadsToTheSwimmingMenuAlone) {
    harness->advance(2.5);
    harness->back();
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible);
    ASSERT_TRUE(leaveTheCabinThroughItsExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(touch_manage);
}

}  // namespace
