// The fridge gas refill played as a child would: the screws out, the cover aside, the gas cylinder
// held to the valve through a 10 s refill that ignores every touch, the cover back, the screws in,
// and the done button to the kitchen hub.
#include "scenes/kitchen/FridgeGasView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/Repairs.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using gptest::kFridgeSeat;
using gptest::kGasTip;
using gptest::kValve;
using Kind = eng::testing::Harness::SceneChange::Kind;

// 15 off the valve on both axes: the hit need not be exact.
constexpr Vec2 kOnTheValve = kValve + Vec2(15, 15);

// Fixture for the gas refill. The gas is dimmed on its icon while the button under it stays at
// full opacity, so the tests read gasIcon() for the state and ownToolButton() for place and touch.
class FridgeGasViewTest : public gptest::RepairTest {
protected:
    void openGas() { openRepair(FridgeGasView::createScene()); }
    [[nodiscard]] eng::Sprite* cover() const { return picture("UP_FBV_UpPart.png"); }
    [[nodiscard]] eng::Sprite* gasIcon() const { return picture("UP_FBV_GasThumb.png"); }
    [[nodiscard]] eng::Sprite* cylinder() const { return picture("UP_FBV_GasUse.png"); }
    [[nodiscard]] eng::Sprite* gauge() const { return picture("UP_Fv_MeterBack.png"); }
    [[nodiscard]] eng::Sprite* needle() const { return picture("UP_Fv_MeterClock.png"); }
    bool coverOff(Where where = Where::current()) {
        return fridgeScrewChain(screws[0], where) && tapNode(cover(), {}, where);
    }
    /// The refill started, the finger still down.
    bool startRefill(Where where = Where::current()) {
        // Only starts the refill: the caller has to lift the finger and let the ten seconds pass.
        return holdTipAt(ownToolButton(), kOnTheValve, kGasTip, false, where);
    }
};

TEST_F(FridgeGasViewTest, TheGasWaitsDimmedUntilTheCoverIsOff) {
    openGas();
    harness->advance(1.8);
    EXPECT_EQ(gasIcon()->getOpacity(), 150);
    EXPECT_EQ(ownToolButton()->getOpacity(), 255);
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(ownToolButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    // The gauge waits 1024 to the right of its place at 908 until a refill brings it in.
    EXPECT_EQ(gauge()->getPositionX(), 908 + 1024);

    ASSERT_TRUE(coverOff());
    EXPECT_EQ(cover()->getPosition(), Vec2(216, 69));
    EXPECT_EQ(gasIcon()->getOpacity(), 255);
    EXPECT_EQ(driverButton()->getOpacity(), 150);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(FridgeGasViewTest, OnlyTheTipTwoHundredAboveTheFingerOpensTheValve) {
    openGas();
    ASSERT_TRUE(coverOff());
    // A tip offset of {0, 0} puts the finger itself on the valve, so the cylinder's tip is above
    // it and must not count.
    ASSERT_TRUE(holdTipAt(ownToolButton(), kOnTheValve, {0, 0}, false));  // the finger on the valve
    harness->advance(0.6);
    // The needle has no action while no refill runs, which makes it the sign for the start.
    EXPECT_EQ(needle()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(cylinder()->getPosition(), kOnTheValve + Vec2(30, 30));
    // Moves the finger down by the tip's offset, which brings the tip onto the same point.
    harness->touchMove(0, kOnTheValve - kGasTip);
    harness->step();
    EXPECT_GT(needle()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(gasIcon()->getOpacity(), 150);
    harness->touchUp(0, kOnTheValve - kGasTip);
    // Lets the refill, which goes on without the finger, run out before the scene is left.
    harness->advance(10.1);
}

TEST_F(FridgeGasViewTest, TheRefillRunsTenSecondsWithItsSoundAndIgnoresEveryTouchMeanwhile) {
    openGas();
    ASSERT_TRUE(coverOff());
    ASSERT_TRUE(startRefill());
    // The sound does not start with the touch but comes within the next 0.55 s.
    EXPECT_FALSE(harness->isEffectPlaying("AirBlow.mp3"));
    harness->advance(0.55);
    EXPECT_EQ(gauge()->getPosition(), Vec2(908, 480));
    EXPECT_EQ(cylinder()->getPosition(), Vec2(537, 298));
    EXPECT_TRUE(harness->isEffectPlaying("AirBlow.mp3"));

    // The lift of the finger that started it, taps on the buttons and the cover: nothing.
    harness->touchUp(0, kOnTheValve - kGasTip);
    EXPECT_TRUE(cylinder()->isVisible());
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(ownToolButton()));
    harness->tap(harness->centreOf(driverButton()));
    // The cover is dragged to where it would snap in after the refill; now it must not move at
    // all.
    harness->drag(harness->centreOf(cover()), kFridgeSeat + Vec2(15, 15), 10);
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(cover()->getPosition(), Vec2(216, 69));
    // The needle turns evenly by 250 degrees in 10 s, from -180 to 70. The taps and the drag took
    // 15 frames, 0.25 s, so at 0.8 s it stands at -180 + 20 = -160.
    EXPECT_NEAR(needle()->getRotation(), -180 + 250 * (0.55f + 15 / 60.0f) / 10, 1);

    // Takes the clock to 9.9 s, with the sound still on; the next 0.15 s cross the end at 10 s.
    harness->advance(10 - 0.55 - 15 / 60.0 - 0.1);
    EXPECT_TRUE(harness->isEffectPlaying("AirBlow.mp3"));
    harness->advance(0.15);
    EXPECT_FALSE(harness->isEffectPlaying("AirBlow.mp3"));
    EXPECT_NEAR(needle()->getRotation(), 70, 0.01f);
    EXPECT_FALSE(cylinder()->isVisible());
    EXPECT_EQ(Total_Coin, 3) << "the refill itself pays nothing";
    harness->advance(0.6);
    EXPECT_EQ(gauge()->getPositionX(), 908 + 1024);
}

TEST_F(FridgeGasViewTest, AfterTheRefillTheGasStaysDimAndTheScrewdriverIsLitForTheWayBack) {
    openGas();
    ASSERT_TRUE(coverOff());
    ASSERT_TRUE(refillTheGas());
    EXPECT_EQ(gasIcon()->getOpacity(), 150);
    EXPECT_EQ(driverButton()->getOpacity(), 255);
    EXPECT_EQ(ownToolButton()->getPositionX(), -1500) << "the buttons stay out until the cover is back";
    // The hint for the way back starts at the cover, which is lying aside.
    EXPECT_EQ(hand_FridgeGas[1]->hand()->getPosition(), Vec2(222, 110));

    ASSERT_TRUE(dragNode(cover(), kFridgeSeat + Vec2(15, 15)));
    EXPECT_EQ(cover()->getPosition(), Vec2(688, 364));
    // The cover's return is the second paid step; the refill between the two added nothing.
    EXPECT_EQ(Total_Coin, 6);
    ASSERT_TRUE(waitUntilReady(ownToolButton()));
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(ownToolButton()));  // falls through: nothing
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
}

TEST_F(FridgeGasViewTest, TheDoneButtonMarksTheFridgeDoneAndOpensTheHubAtOnce) {
    openGas();
    ASSERT_TRUE(playFridgeGas());
    // Checked before the next frame: the flag is set by the done button itself, ahead of the hub's
    // reward.
    EXPECT_TRUE(isFridgeViewDone);
    harness->step();
    // The step lets the hub start, and the hub adds its 3 coins to the 9 earned here.
    EXPECT_EQ(Total_Coin, 9 + 3) << "three steps here, and the hub's reward for the fridge";
    EXPECT_EQ(harness->sceneChanges().back().name, "Kitchen_Complete");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
}

}  // namespace
