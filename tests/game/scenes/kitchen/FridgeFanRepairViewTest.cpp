// The fridge fan repair played as a child would: one touch of a screw and all four come out, the
// cover aside, four glue spots, the cover back, the screws in, and the fade-up to the gas refill.
#include "scenes/kitchen/FridgeFanRepairView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/RouteCheck.h"
#include "game/scenes/kitchen/Repairs.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;
using gptest::kFridgeDriverTip;
using gptest::kFridgeSeat;
using gptest::kGlueSpots;
using gptest::kGlueTip;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Where the cover's centre rests once it is taken off, and below where it sits over the fan.
constexpr Vec2 kCoverAside{216, 69};
constexpr Vec2 kCoverSeated{707, 380};

// Fixture for the fan repair, which runs in a fixed order: screws out, cover aside, four spots
// glued, cover back, screws in. Each step unlocks the next, so a test plays the earlier steps
// through the helpers before it checks its own.
class FridgeFanRepairViewTest : public gptest::RepairTest {
protected:
    void openFan() { openRepair(FridgeFanRepairView::createScene()); }
    [[nodiscard]] eng::Sprite* cover() const { return picture("UP_FCV_FridgePart.png"); }
    [[nodiscard]] eng::Sprite* piece(int n) const { return picture("UP_FCV_FanBrokePart%d.png", n); }
    // The glue's button holds a sprite with the same picture, so the tube is the one whose parent
    // is not that button. Returns null if there is no other.
    [[nodiscard]] eng::Sprite* glueTube() const {
        for (eng::Sprite* s : harness->findAllByPicture("UP_FCV_GlueUse.png"))
            if (s->getParent() != ownToolButton()) return s;
        return nullptr;
    }
    // k counts the spots from 1 and the array from 0. The tip is held 10 to the right of and 10
    // above the spot, so a hit need not be exact. With lift false the finger stays down for the
    // caller to release.
    bool glueSpot(int k, bool lift = true, Where where = Where::current()) {
        return holdTipAt(ownToolButton(), kGlueSpots[static_cast<size_t>(k - 1)] + Vec2(10, 10), kGlueTip,
                         lift, where);
    }
    // The chain is started from the fourth screw. The cover is tapped only if the chain succeeded,
    // because with the screws in a tap does nothing.
    bool coverOff(Where where = Where::current()) {
        return fridgeScrewChain(screws[3], where) && tapNode(cover(), {}, where);
    }
};

TEST_F(FridgeFanRepairViewTest, TheButtonsComeFromTheLeftAndOnlyTheScrewdriverIsLit) {
    openFan();
    EXPECT_EQ(driverButton()->getPositionX(), -1200);
    harness->advance(1.8);
    EXPECT_EQ(driverButton()->getPosition(), Vec2(90, 525));
    EXPECT_EQ(ownToolButton()->getPosition(), Vec2(90, 384));
    EXPECT_EQ(ownToolButton()->getOpacity(), 150);
    // Sounds are compared with an earlier count, so taps from the entry would not matter.
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(ownToolButton()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "the glue waits for the cover to come off";
    EXPECT_EQ(ownToolButton()->getPosition(), Vec2(90, 384));
}

// A screw takes 1.9 s, so the four end at 1.9, 3.8, 5.7 and 7.6 s. The checks fall between these:
// at 1.0 s the first is turning, at 2.0 s it is out, at 5.8 s the third is out, and at 7.7 s all
// are.
TEST_F(FridgeFanRepairViewTest, TouchingAnyScrewTurnsAllFourOutOneAfterAnotherForOneBurst) {
    openFan();
    // The touch is on the last screw, to show that the chain's order does not depend on which one
    // is touched.
    ASSERT_TRUE(holdTipOver(driverButton(), screws[3], kFridgeDriverTip, false));
    harness->touchUp(0, {500, 500});  // the lift changes nothing: the chain goes on by itself
    harness->advance(1.0);
    EXPECT_EQ(screws[0]->getFileName(), "UP_Oven_Screw3.png") << "the chain starts at the first screw";
    EXPECT_TRUE(screws[3]->isVisible());
    harness->advance(1.0);
    EXPECT_FALSE(screws[0]->isVisible());
    EXPECT_TRUE(screws[1]->isVisible());
    // One screw out pays nothing; the 3 coins and the praise come once, after the fourth.
    EXPECT_EQ(Total_Coin, 0);
    harness->advance(3.8);
    EXPECT_FALSE(screws[2]->isVisible());
    EXPECT_TRUE(screws[3]->isVisible());
    harness->advance(1.9);
    for (eng::Sprite* screw : screws) EXPECT_FALSE(screw->isVisible());
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("Screw.mp3"), 4u);
    EXPECT_EQ(praiseCount(), 1u);
    EXPECT_FALSE(screwdriver()->isVisible());
    EXPECT_EQ(driverButton()->getPositionX(), -1500) << "the buttons stay out until the cover is off";
    EXPECT_EQ(hand_FridgeFan[1]->hand()->getPosition(), cover()->getPosition());
}

TEST_F(FridgeFanRepairViewTest, TheCoverComesOffOnlyOnceTheScrewsAreOutAndThenTheGlueIsLit) {
    openFan();
    harness->advance(2);
    // The screws are still in, so this tap must leave the cover seated.
    ASSERT_TRUE(tapNode(cover()));
    EXPECT_EQ(cover()->getPosition(), kCoverSeated);
    ASSERT_TRUE(coverOff());
    EXPECT_EQ(cover()->getPosition(), kCoverAside);
    ASSERT_TRUE(waitUntilReady(driverButton()));
    EXPECT_EQ(driverButton()->getOpacity(), 150);
    EXPECT_EQ(ownToolButton()->getOpacity(), 255);

    // The dimmed screwdriver does nothing until the cover is back; nor does the cover, set aside.
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(driverButton()));
    // The drag ends where the cover would snap in later, but before the gluing it must stay aside.
    ASSERT_TRUE(dragNode(cover(), kFridgeSeat + Vec2(15, 15)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(cover()->getPosition(), kCoverAside);
}

TEST_F(FridgeFanRepairViewTest, EachGlueSpotTakesOnePickSendsItsPieceHomeAndIsNeverGluedTwice) {
    openFan();
    ASSERT_TRUE(coverOff());
    // Spot 2 sends home piece 3: spots and pieces are not numbered alike.
    const Vec2 pieceThree = piece(3)->getPosition();
    ASSERT_TRUE(glueSpot(2));
    EXPECT_FALSE(harness->reach(ownToolButton())) << "the buttons leave";
    // Still inside the piece's 1.5 s wait; the further 1.05 s make 1.53 s, just past it, when the
    // tube is already parked.
    harness->advance(0.48);
    EXPECT_NEAR(glueTube()->getPositionX(), 753, 3);
    EXPECT_NEAR(glueTube()->getPositionY(), 408, 3);
    EXPECT_EQ(piece(3)->getPosition(), pieceThree) << "the piece waits 1.5 s";
    harness->advance(1.05);
    EXPECT_EQ(glueTube()->getPosition(), kParkedPosition);
    ASSERT_TRUE(waitUntilReady(ownToolButton()));
    // Waits until the piece has no action left instead of for a fixed time, so its exact resting
    // place can be compared.
    ASSERT_TRUE(advanceUntil([&] { return piece(3)->getNumberOfRunningActions() == 0; }, 1));
    EXPECT_EQ(piece(3)->getPosition(), Vec2(731, 481));
    // These 3 coins are the ones for the screws.
    EXPECT_EQ(Total_Coin, 3) << "the gluing pays once, at the end";

    // Over the glued spot the tube finds nothing; the arrows point at the three left.
    ASSERT_TRUE(glueSpot(2, false));
    harness->advance(0.4);
    EXPECT_EQ(hand_FridgeFan[2]->arrow()->getOpacity(), 0);
    // Arrow slots 1 to 4 match the glue spots here, so slot 2 is the one that stays dark.
    for (int slot : {1, 3, 4}) EXPECT_GT(hand_FridgeFan[slot]->arrow()->getOpacity(), 0) << slot;
    EXPECT_TRUE(glueTube()->isVisible());
    harness->touchUp(0, {500, 500});
    EXPECT_FALSE(glueTube()->isVisible());
    for (int slot : {1, 3, 4}) EXPECT_EQ(hand_FridgeFan[slot]->arrow()->getOpacity(), 0) << slot;
    ASSERT_TRUE(waitUntilReady(ownToolButton()));
    // A pick that glued nothing leaves the glue lit, ready to be taken again.
    EXPECT_EQ(ownToolButton()->getOpacity(), 255);
}

TEST_F(FridgeFanRepairViewTest, TheFourthSpotDimsTheGluePaysAndShowsTheWayBackForTheCover) {
    openFan();
    ASSERT_TRUE(coverOff());
    // The spots are taken out of order, with 2 left for last, to show that their number sets no
    // order.
    for (int k : {4, 1, 3}) ASSERT_TRUE(glueSpot(k));
    ASSERT_TRUE(waitUntilReady(ownToolButton()));
    EXPECT_EQ(Total_Coin, 3);
    ASSERT_TRUE(glueSpot(2));
    EXPECT_EQ(ownToolButton()->getOpacity(), 150);
    // The second step is paid as soon as the last spot is glued, before its piece is home: 3 for
    // the screws and 3 for the glue.
    EXPECT_EQ(Total_Coin, 6);
    EXPECT_EQ(hand_FridgeFan[1]->hand()->getPosition(), Vec2(222, 110));  // from the cover to its place
    // Lets the last piece's 1.5 s wait go by before the buttons are looked at.
    harness->advance(1.7);
    ASSERT_TRUE(waitUntilReady(ownToolButton()));
    EXPECT_EQ(driverButton()->getOpacity(), 150) << "not yet: the cover is still aside";

    // Short of its square it goes back aside; on it, it snaps in and lights the screwdriver.
    ASSERT_TRUE(dragNode(cover(), Vec2{400, 500}));
    EXPECT_EQ(cover()->getPosition(), kCoverAside);
    // Let go 15 off on both axes, the cover must still land exactly on kCoverSeated.
    ASSERT_TRUE(dragNode(cover(), kFridgeSeat + Vec2(15, 15)));
    EXPECT_EQ(cover()->getPosition(), kCoverSeated);
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 1u);
    EXPECT_EQ(Total_Coin, 9);
    ASSERT_TRUE(waitUntilReady(driverButton()));
    EXPECT_EQ(driverButton()->getOpacity(), 255);
    // The screws have to lie above the cover, or it would hide them when they go back in.
    EXPECT_GT(screws[0]->getLocalZOrder(), cover()->getLocalZOrder());
}

TEST_F(FridgeFanRepairViewTest, TheScrewsGoBackAsOneChainAndTheDoneButtonFadesUpToTheGasRefill) {
    openFan();
    ASSERT_TRUE(coverOff());
    ASSERT_TRUE(glueTheFan());
    ASSERT_TRUE(dragNode(cover(), kFridgeSeat + Vec2(15, 15)));
    EXPECT_FALSE(harness->reach(doneButton()));
    // The third screw is touched, yet the first must come in first, as on the way out.
    ASSERT_TRUE(holdTipOver(driverButton(), screws[2], kFridgeDriverTip, false));
    EXPECT_FALSE(tipScrew()->isVisible()) << "the screw leaves the screwdriver's tip";
    harness->advance(1.0);
    EXPECT_TRUE(screws[0]->isVisible());
    EXPECT_EQ(screws[0]->getFileName(), "UP_Oven_Screw2.png");
    harness->touchUp(0, {500, 500});
    // With the 1.0 s already gone this makes 4 * 1.9 = 7.6 s, the length of the whole chain.
    harness->advance(4 * 1.9 - 1);
    for (eng::Sprite* screw : screws) EXPECT_EQ(screw->getFileName(), "UP_Oven_Screw1.png");
    // Four paid steps: screws out, glue, cover back, screws in.
    EXPECT_EQ(Total_Coin, 3 * 4);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1));

    // Set up before the tap, so that it is already watching when the change of scene happens.
    gptest::RouteWatch watch{*harness};
    ASSERT_TRUE(tapNode(doneButton()));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().name, "FridgeGasView");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    watch.expectTransitionTo("FridgeGasView", eng::TransitionScene::Style::FadeUp, 0.5f, "the done button");
    // Longer than the 0.5 s fade, so the new scene itself is running by now and no longer the
    // transition.
    harness->advance(0.6);
    EXPECT_EQ(sceneDisplayName(harness->runningScene()), "FridgeGasView");
}

TEST_F(FridgeFanRepairViewTest, TheWholeRepairPlaysThroughForFourSteps) {
    openFan();
    ASSERT_TRUE(playFridgeFan());
    EXPECT_EQ(Total_Coin, 12);
}

}  // namespace
