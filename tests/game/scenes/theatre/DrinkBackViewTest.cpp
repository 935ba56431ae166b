// The drink machine's back played as a child would: the four screws out in one held drag (every
// touch and key off for 2 s from each turn), the cover aside, the three wires, the three taps, the
// cover back, the screws in again and the done sign that pops back to the cafe.
#include "scenes/theatre/DrinkBackView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/theatre/CafePlay.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using gptest::kDrinkDriverTip;
using gptest::kDrinkEndsA;
using gptest::kDrinkEndsB;
using gptest::kDrinkInputPause;

// Plays the back of the drink machine step by step and checks what each step unlocks, pays and
// blocks. The order is fixed: four screws out, cover aside, three wires, three taps, cover back,
// four screws in, done sign. Within a step the order is free, which the tests use by mixing
// screws, wires and taps. Two different pauses matter: a turning screw switches off all input,
// while a fitted tap locks touches through an action running on the background. Helpers wait these
// out, and tests that look inside a pause send raw touches instead.
constexpr Vec2 kDriverHome{960, 384};
constexpr Vec2 kTapHome{960, 525};

class DrinkBackViewTest : public gptest::CafeTest {
protected:
    // The scene goes over a base so that the done sign's pop has something to return to. The
    // screws are collected once, as built, so an index means the same screw through the whole
    // test, hidden or not.
    void openBack() {
        pushOverABase(DrinkBackView::createScene());
        harness->step();
        screws = drinkScrews();
        ASSERT_EQ(screws.size(), 4u);
    }
    // The cover is tapped only if the drag succeeded, since a single remaining screw keeps it in
    // place.
    bool allOutAndAside(Where where = Where::current()) {
        return screwsInOneDrag(screws, {0, 1, 2, 3}, where) && tapNode(drinkCover(), {}, where);
    }
    std::vector<eng::Sprite*> screws;
};

TEST_F(DrinkBackViewTest, AHeldFingerDrivesTheScrewdriverFromScrewToScrewAndTheButtonsComeBackOnlyAtTheLift) {
    openBack();
    EXPECT_FALSE(tapButton()->isVisible()) << "only the screwdriver's button at the start";
    ASSERT_TRUE(takeScrewdriver());
    // The tip is 100 left of and 100 below the finger, so the finger goes 100 right of and above
    // the screw's centre.
    harness->touchMove(0, harness->centreOf(screws[0]) - kDrinkDriverTip);
    harness->step();
    EXPECT_FALSE(inputOn()) << "no touch and no key while the screw turns";
    // Pressed during the pause on purpose: the popup must still be closed 1.9 s later.
    harness->back();
    harness->advance(1.9);
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_FALSE(screws[0]->isVisible());
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_TRUE(screwdriver()->isVisible()) << "still in hand";
    // 1.9 and 0.15 add up to 2.05 s, just past the 2 s pause, so input is back on.
    harness->advance(0.15);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(driverButton()->getPositionX(), 1500) << "the buttons wait for the lift";

    // The same finger, no new pick: on to the second screw.
    harness->touchMove(0, harness->centreOf(screws[1]) - kDrinkDriverTip);
    harness->step();
    EXPECT_FALSE(inputOn());
    harness->advance(kDrinkInputPause);
    EXPECT_FALSE(screws[1]->isVisible());
    EXPECT_EQ(Total_Coin, 6);
    // Moves away from the screws, so the driver simply follows, its position 30 left of and below
    // the finger.
    harness->touchMove(0, {700, 700});
    harness->step();
    EXPECT_EQ(screwdriver()->getPosition(), Vec2(700 - 30, 700 - 30));
    harness->touchUp(0, {700, 700});
    harness->step();
    EXPECT_FALSE(screwdriver()->isVisible());
    ASSERT_TRUE(waitUntilReady(driverButton()));
    EXPECT_EQ(driverButton()->getPosition(), kDriverHome);
    EXPECT_TRUE(screws[2]->isVisible() && screws[3]->isVisible());
}

TEST_F(DrinkBackViewTest, AFingerLiftedWhileInputIsOffLeavesTheNextTouchClean) {
    openBack();
    ASSERT_TRUE(takeScrewdriver());
    harness->touchMove(0, harness->centreOf(screws[2]) - kDrinkDriverTip);
    harness->step();
    harness->touchUp(0, {500, 500});  // never heard: input is off
    harness->advance(kDrinkInputPause);
    EXPECT_TRUE(screwdriver()->isVisible());

    // A touch elsewhere ends the lost drag as the lift would have, and drives nothing.
    harness->touchDown(0, harness->centreOf(screws[3]) - kDrinkDriverTip + Vec2(0, 300));
    harness->step();
    EXPECT_FALSE(screwdriver()->isVisible());
    harness->touchMove(0, harness->centreOf(screws[3]) - kDrinkDriverTip);
    harness->step();
    // As long as a full turn takes, so a screw wrongly driven by the move would be gone by now.
    harness->advance(2);
    harness->touchUp(0, harness->centreOf(screws[3]) - kDrinkDriverTip);
    EXPECT_TRUE(screws[3]->isVisible()) << "nothing in hand";
    // Only screws[2] has been paid for; the fourth screw is still in.
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(waitUntilReady(driverButton()));
    EXPECT_EQ(driverButton()->getPosition(), kDriverHome);
    // A fresh pick from the button works again, so the lost lift left nothing stuck.
    ASSERT_TRUE(screwsInOneDrag(screws, {3}));
    EXPECT_FALSE(screws[3]->isVisible());
}

TEST_F(DrinkBackViewTest, TheCoverAndTheWireEndsWaitTheirTurnAndOnlyTheTwoEndsOfOneWireJoin) {
    openBack();
    ASSERT_TRUE(screwsInOneDrag(screws, {0, 1, 2}));
    harness->drag(kDrinkEndsA[0], kDrinkEndsB[0], 10);  // the cover is still on
    EXPECT_FALSE(joinedWire(1)->isVisible());
    const Vec2 seated = drinkCover()->getPosition();
    ASSERT_TRUE(tapNode(drinkCover()));  // one screw still holds it
    EXPECT_EQ(drinkCover()->getPosition(), seated);
    ASSERT_TRUE(screwsInOneDrag(screws, {3}));
    EXPECT_EQ(Total_Coin, 12);
    ASSERT_TRUE(tapNode(drinkCover()));
    EXPECT_EQ(drinkCover()->getPosition(), Vec2(1024, 389));

    // The arrays count wires from 0 and joinedWire from 1: this goes from wire 1 to wire 2, so
    // neither may join.
    harness->drag(kDrinkEndsA[0], kDrinkEndsB[1], 10);  // onto another wire's end
    EXPECT_FALSE(joinedWire(1)->isVisible());
    EXPECT_FALSE(joinedWire(2)->isVisible());
    EXPECT_EQ(Total_Coin, 12);
    // Either end may start the join; here wire 2 is drawn from its B end to its A end.
    harness->drag(kDrinkEndsB[1], kDrinkEndsA[1], 10);  // from its other end
    EXPECT_TRUE(joinedWire(2)->isVisible());
    EXPECT_FALSE(picture("UP_Drink_BWireL%d.png", 2)->isVisible());
    harness->advance(0.7);
    EXPECT_EQ(Total_Coin, 15) << "a burst at the wire's tap slot";
    EXPECT_FALSE(tapButton()->isVisible());
    // The tap button needs all three wires, whatever their order; here it is 2, 1, 3.
    harness->drag(kDrinkEndsA[0], kDrinkEndsB[0], 10);
    harness->drag(kDrinkEndsA[2], kDrinkEndsB[2], 10);
    EXPECT_TRUE(tapButton()->isVisible()) << "the tap button instead of the screwdriver's";
    EXPECT_FALSE(driverButton()->isVisible());
    ASSERT_TRUE(waitUntilReady(tapButton()));
    EXPECT_EQ(tapButton()->getPosition(), kTapHome);
}

TEST_F(DrinkBackViewTest, TapsFitInAnyOrderAndEachLocksTouchesForTwoSeconds) {
    openBack();
    ASSERT_TRUE(allOutAndAside());
    joinDrinkWires();
    const int coins = Total_Coin;
    ASSERT_TRUE(fitTap(3));
    EXPECT_FALSE(tapSlot(3)->isVisible());
    // The slot accepts the tap at once but shows it only about a second later, hence hidden above
    // and visible here.
    harness->advance(1.05);
    EXPECT_TRUE(tapSlot(3)->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(tapButton())); }, 1));
    harness->advance(0.25);  // home again, 1.85 s after the fit
    const size_t taps = timesPlayed("tap button.mp3");
    harness->tap(harness->centreOf(tapButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "no touch 2 s after a fit";
    EXPECT_EQ(Total_Coin, coins + 3);

    // No wait is needed between these two fits: fitTap itself waits until the background has no
    // running action, which is the lock left by the fit before.
    ASSERT_TRUE(fitTap(1));
    ASSERT_TRUE(fitTap(2));
    harness->advance(1.55);
    EXPECT_FALSE(tapButton()->isVisible()) << "gone once the third tap is in";
    harness->advance(0.5);
    // Three taps at 3 coins each give the 9; the cover becomes ready only after the third.
    EXPECT_EQ(Total_Coin, coins + 9);
    EXPECT_EQ(drinkCover()->getTag(), ScrewRepair::kCoverReady);
}

TEST_F(DrinkBackViewTest, TheCoverMissedParksLowerAndTheFourthScrewBackShowsTheDoneSignThatPopsWithTheFlag) {
    openBack();
    ASSERT_TRUE(allOutAndAside());
    joinDrinkWires();
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(fitTap(n));
    // The last fit still locks touches, and the cover could not be picked up before the lock ends.
    ASSERT_TRUE(advanceUntil([&] { return picture("UP_DMV_Bg.png")->getNumberOfRunningActions() == 0; }, 3));
    ASSERT_TRUE(dragNode(drinkCover(), Vec2{900, 680}));
    // A missed cover does not stay where it was dropped but parks at a fixed place, y 435 instead
    // of the 389 it had when tapped aside.
    EXPECT_EQ(drinkCover()->getPosition(), Vec2(1024, 435));
    harness->advance(1.3);
    EXPECT_EQ(hand_DrinkBack[1]->hand()->getPositionY(), 384) << "the way back shown again";
    ASSERT_TRUE(dragNode(drinkCover(), gptest::kDrinkSeat));
    // The cover snaps to its exact seat, the finger being only near enough at kDrinkSeat; this
    // brings the screwdriver's button back.
    EXPECT_EQ(drinkCover()->getPosition(), Vec2(521, 389));
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 1u);
    EXPECT_TRUE(driverButton()->isVisible());

    // Three screws in mixed order must not be enough for the done sign.
    ASSERT_TRUE(screwsInOneDrag(screws, {2, 0, 3}));
    EXPECT_FALSE(harness->reach(doneSign()));
    ASSERT_TRUE(screwsInOneDrag(screws, {1}));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneSign())); }, 1));
    // Four screws out, three wires, three taps, the cover's return and four screws in make 15
    // steps, 45 coins. Setting the cover aside pays nothing.
    EXPECT_EQ(Total_Coin, 3 * 15) << "15 counted steps";
    // The flag comes with the tap on the sign, not with the last screw, so the hub hears of the
    // repair only when the sign is used.
    EXPECT_FALSE(isJuiceRepairViewDone);
    ASSERT_TRUE(tapNode(doneSign()));
    harness->step();
    EXPECT_TRUE(isJuiceRepairViewDone);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "popped back";
}

TEST_F(DrinkBackViewTest, YesInItsExitPopupLeadsToTheTheatreMenuWithOneSceneOnTheStack) {
    expectYesToLeadToTheTheatreMenu(DrinkBackView::createScene());
    // Leaving through the popup must not count as a repair, or the hub would pay for it and move
    // on to the juice.
    EXPECT_FALSE(isJuiceRepairViewDone);
}

}  // namespace
