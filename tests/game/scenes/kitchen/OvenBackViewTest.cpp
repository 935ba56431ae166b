// The oven back repair played as a child would: four screws out a pass each, the cover aside, the
// three wires joined end to end, the cover back and the screws in again, then the done button.
#include "scenes/kitchen/OvenBackView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameState.h"
#include "game/scenes/kitchen/Repairs.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using gptest::kLeftEnds;
using gptest::kOvenDriverTip;
using gptest::kOvenSeat;
using gptest::kRightEnds;
using Kind = eng::testing::Harness::SceneChange::Kind;

// Where the screwdriver button rests when it can be taken. The tests also see it at x 1200 just
// after opening and at x 1500 while a pass runs or the button isn't wanted.
constexpr Vec2 kButtonHome{960, 384};
// Where a tap puts the cover once all four screws are out. It stays here until the three wires are
// joined, and a drop short of the seat brings it back here.
constexpr Vec2 kCoverAside{1024, 435};

// Each test starts from a fresh scene and works up to the state it needs with the helpers here, in
// the order the repair demands: screws out, cover aside, wires joined. Coins are counted in steps
// of three, so a total tells how many steps have paid.
class OvenBackViewTest : public gptest::RepairTest {
protected:
    void openBack() { openRepair(OvenBackView::createScene()); }
    // The picture of a whole wire, hidden until its two ends meet. Wires count from 1 here but
    // from 0 in kLeftEnds and kRightEnds, so joined(1) belongs to kLeftEnds[0].
    [[nodiscard]] eng::Sprite* joined(int wire) const { return picture("UP_Oven_BWire%d.png", wire); }
    // Slots count from 1 and screws from 0: the arrow in slot 3 stands at screws[2].
    [[nodiscard]] eng::Sprite* arrow(int slot) const { return hand_StoveBack[slot]->arrow(); }
    // The hand shares slot 1 with the first screw's arrow.
    [[nodiscard]] eng::Sprite* hand() const { return hand_StoveBack[1]->hand(); }
    bool allOut(Where where = Where::current()) { return ovenScrewPasses(screws, {0, 1, 2, 3}, where); }
    // Plays up to the point where the cover can go back. False means a screw pass or the tap on
    // the cover failed; joining the wires reports nothing, so a failure there shows only in what
    // the test checks next.
    bool coverOffAndWiresJoined(Where where = Where::current()) {
        if (!allOut(where) || !tapNode(ovenCover(), {}, where)) return false;
        joinOvenWires();
        return true;
    }
};

TEST_F(OvenBackViewTest, APassTurnsTheScrewTheTipMeetsAndEndsWithACoinBurstAndTheButtonBack) {
    openBack();
    // On its way in; 1.7 s later it is home and can be taken.
    EXPECT_EQ(ovenBackButton()->getPositionX(), 1200);
    harness->advance(1.7);
    EXPECT_EQ(ovenBackButton()->getPosition(), kButtonHome);

    ASSERT_TRUE(holdTipOver(ovenBackButton(), screws[1], kOvenDriverTip, false));  // the hit, a frame ago
    harness->advance(0.2);
    // At the screw's stop (and nudging on from there, 10 to the right in each half second).
    EXPECT_NEAR(screwdriver()->getPositionX(), 729 - 30, 0.5f);
    // The screw sits at (729, 658), and the screwdriver stops 30 left of it and 30 below. Only x
    // needs a tolerance, as the nudging runs along x.
    EXPECT_EQ(screwdriver()->getPositionY(), 658 - 30);
    EXPECT_EQ(ovenBackButton()->getPositionX(), 1500);
    EXPECT_EQ(timesPlayed("Screw.mp3"), 0u);
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("Screw.mp3"), 1u);
    harness->advance(0.2);
    EXPECT_EQ(screws[1]->getFileName(), "UP_Oven_Screw2.png");
    harness->touchUp(0, harness->centreOf(screws[1]) - kOvenDriverTip);  // the lift changes nothing
    // The pass pays at its end, not at the hit.
    EXPECT_EQ(Total_Coin, 0);

    harness->advance(1.3);  // 1.9 s after the hit
    EXPECT_FALSE(screws[1]->isVisible());
    EXPECT_FALSE(screwdriver()->isVisible());
    EXPECT_EQ(Total_Coin, 3);
    // Praise waits for the fourth screw; a single one brings only coins.
    EXPECT_EQ(praiseCount(), 0u);
    ASSERT_TRUE(waitUntilReady(ovenBackButton()));
    EXPECT_EQ(ovenBackButton()->getPosition(), kButtonHome);
    for (size_t other : {0u, 2u, 3u}) EXPECT_TRUE(screws[other]->isVisible());
}

// Tries the wrong point and then the right one within a single touch, so the only difference
// between the two halves is where the tip lies.
TEST_F(OvenBackViewTest, OnlyTheTipAHundredDownAndLeftOfTheFingerTurnsAScrew) {
    openBack();
    ASSERT_TRUE(holdTipOver(ovenBackButton(), screws[2], {0, 0}, false));  // the finger on the screw
    EXPECT_EQ(screwdriver()->getPosition(), harness->centreOf(screws[2]) + Vec2(-30, -30));
    // Longer than the 1.9 s a pass takes, so a pass started by mistake would have hidden the screw
    // by now.
    harness->advance(2);
    EXPECT_TRUE(screws[2]->isVisible());
    EXPECT_EQ(timesPlayed("Screw.mp3"), 0u);

    // Taking the tip's offset from the screw's centre gives the finger's place that puts the tip
    // on the screw. The finger was never lifted, so a pass can start in the middle of a hold.
    harness->touchMove(0, harness->centreOf(screws[2]) - kOvenDriverTip);
    harness->step();
    harness->advance(2);
    EXPECT_FALSE(screws[2]->isVisible());
    EXPECT_EQ(Total_Coin, 3);
    harness->touchUp(0, {500, 500});
}

TEST_F(OvenBackViewTest, AScrewAlreadyOutIsNotTurnedAgainAndLettingGoShortBringsTheButtonBack) {
    openBack();
    ASSERT_TRUE(ovenScrewPasses(screws, {1}));
    ASSERT_TRUE(holdTipOver(ovenBackButton(), screws[1], kOvenDriverTip, false));
    // Arrows on the three screws still in, none where the second was.
    harness->advance(0.4);
    // The second screw is out, so slot 2 is left out of the loop and checked by itself below.
    for (int slot : {1, 3, 4})
        EXPECT_EQ(arrow(slot)->getPosition().x, screws[static_cast<size_t>(slot - 1)]->getPositionX())
            << slot;
    EXPECT_NE(arrow(2)->getPosition(), screws[1]->getPosition());
    // Held for 2.4 s in all, more than a whole pass. The one sound and the three coins counted
    // below are those of the first pass.
    harness->advance(2);
    EXPECT_EQ(timesPlayed("Screw.mp3"), 1u);
    EXPECT_EQ(Total_Coin, 3);

    // No pass ran, so none can end and put the tool away: here the lift itself does it.
    harness->touchUp(0, harness->centreOf(screws[1]) - kOvenDriverTip);
    EXPECT_FALSE(screwdriver()->isVisible());
    ASSERT_TRUE(waitUntilReady(ovenBackButton()));
    EXPECT_EQ(ovenBackButton()->getPosition(), kButtonHome);
    EXPECT_TRUE(arrow(1)->isVisible() && arrow(1)->getOpacity() > 0) << "the arrows stay";
}

// The screws come out in a mixed order, 3, 0, 2 and then 1, as any order must do. The tap on the
// cover before the last one shows that three are not enough.
TEST_F(OvenBackViewTest, AfterTheFourthScrewTheButtonStaysOutAndOnlyThenTheCoverComesOff) {
    openBack();
    ASSERT_TRUE(ovenScrewPasses(screws, {3, 0, 2}));
    // tapNode succeeding means only that the tap was made; that the cover ignored it shows in its
    // position.
    ASSERT_TRUE(tapNode(ovenCover()));  // one screw still holds it
    EXPECT_EQ(ovenCover()->getPosition(), kOvenSeat);
    ASSERT_TRUE(ovenScrewPasses(screws, {1}));
    // Four screws at three coins each.
    EXPECT_EQ(Total_Coin, 12);
    EXPECT_EQ(praiseCount(), 1u);
    harness->advance(1);
    // After the earlier passes the button came home again. With no screw left to take out it stays
    // away until the cover is back on.
    EXPECT_EQ(ovenBackButton()->getPositionX(), 1500);
    EXPECT_EQ(hand()->getPosition(), ovenCover()->getPosition());  // the hand blinks on the cover

    ASSERT_TRUE(tapNode(ovenCover()));
    EXPECT_EQ(ovenCover()->getPosition(), kCoverAside);
    ASSERT_TRUE(tapNode(ovenCover()));  // set aside, it waits for the wires
    EXPECT_EQ(ovenCover()->getPosition(), kCoverAside);
    harness->advance(0.5);  // the hand waits a second on the first wire's left end, then moves right
    EXPECT_EQ(hand()->getPosition(), picture("UP_Oven_BWireL%d.png", 1)->getPosition());
    EXPECT_EQ(ovenBackButton()->getPositionX(), 1500);
}

// Tries the wires in three wrong situations, with the cover on, onto another wire's end and after
// the join, and checks around them that only the right join pays.
TEST_F(OvenBackViewTest, WireEndsWaitBehindTheCoverAndOnlyTheTwoEndsOfOneWireJoin) {
    openBack();
    dragPoints(kLeftEnds[0], kRightEnds[0]);  // the cover is still on
    EXPECT_FALSE(joined(1)->isVisible());
    ASSERT_TRUE(allOut());
    ASSERT_TRUE(tapNode(ovenCover()));
    // Twelve by now, from the screws; the checks below count from here.
    const int coins = Total_Coin;

    dragPoints(kLeftEnds[0], kRightEnds[1]);  // onto the second wire's end
    EXPECT_FALSE(joined(1)->isVisible());
    EXPECT_FALSE(joined(2)->isVisible());
    EXPECT_EQ(Total_Coin, coins);

    // Back home, the end takes the next drag from where it was; this time onto its own wire's end.
    dragPoints(kLeftEnds[0], kRightEnds[0]);
    EXPECT_TRUE(joined(1)->isVisible());
    EXPECT_FALSE(picture("UP_Oven_BWireL%d.png", 1)->isVisible());
    EXPECT_FALSE(picture("UP_Oven_BWireR%d.png", 1)->isVisible());
    EXPECT_EQ(Total_Coin, coins + 3);
    // One praise for the fourth screw and one for this wire.
    EXPECT_EQ(praiseCount(), 2u);
    harness->advance(0.5);
    EXPECT_EQ(hand()->getPosition(), picture("UP_Oven_BWireL%d.png", 2)->getPosition())
        << "joined from its left end: the hand shows the next wire";

    // No new tap sound and no new coins are how the test sees that the drag took hold of nothing.
    const size_t taps = timesPlayed("tap button.mp3");
    dragPoints(kLeftEnds[0], kRightEnds[0]);  // a joined wire's ends are gone
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_EQ(Total_Coin, coins + 3);
}

// Ends join from either side, but the hand goes on to another wire only after a join from the
// left, as the test above shows. Wire 2 goes first here, so the wires need no fixed order either.
TEST_F(OvenBackViewTest, AJoinMadeFromARightEndLeavesNoHandAndTheThirdShowsTheWayBackForTheCover) {
    openBack();
    ASSERT_TRUE(allOut());
    ASSERT_TRUE(tapNode(ovenCover()));
    dragPoints(kRightEnds[1], kLeftEnds[1]);
    EXPECT_TRUE(joined(2)->isVisible());
    harness->advance(1.5);
    EXPECT_EQ(hand()->getOpacity(), 0);

    dragPoints(kLeftEnds[0], kRightEnds[0]);
    dragPoints(kLeftEnds[2], kRightEnds[2]);
    // Four screws and three wires, 21 coins.
    EXPECT_EQ(Total_Coin, 3 * (4 + 3));
    harness->advance(1.3);
    EXPECT_EQ(hand()->getPosition().y, 384);  // from (990, 384) to (250, 384)
    EXPECT_GT(hand()->getOpacity(), 0);
}

// Goes through the cover's way back: a drop away from the seat costs nothing and can be tried
// again, while a drop on the seat pays once and fixes the cover there.
TEST_F(OvenBackViewTest, TheCoverDroppedShortGoesBackAsideAndSnapsInOnItsSquare) {
    openBack();
    ASSERT_TRUE(coverOffAndWiresJoined());
    ASSERT_TRUE(dragNode(ovenCover(), Vec2{800, 600}));
    EXPECT_EQ(ovenCover()->getPosition(), kCoverAside);
    harness->advance(1.3);
    EXPECT_EQ(hand()->getPositionY(), 384) << "the way back is shown again";
    const int coins = Total_Coin;

    ASSERT_TRUE(dragNode(ovenCover(), kOvenSeat));
    EXPECT_EQ(ovenCover()->getPosition(), kOvenSeat);
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 1u);
    EXPECT_EQ(Total_Coin, coins + 3);
    // The cover on its seat is what brings the screwdriver back, now to put the screws in.
    ASSERT_TRUE(waitUntilReady(ovenBackButton()));
    EXPECT_EQ(ovenBackButton()->getPosition(), kButtonHome);
    ASSERT_TRUE(tapNode(ovenCover()));  // seated, it stays
    EXPECT_EQ(ovenCover()->getPosition(), kOvenSeat);
}

// The second half mirrors the first: the screwdriver now carries a screw, and the hidden screws
// mark the places where the tip has to go. A pass shows picture 3 while it turns and ends with
// picture 1, the screw seated.
TEST_F(OvenBackViewTest, ScrewsGoBackInAPassEachThroughTheirHiddenPlacesAndTheDoneButtonLeadsToTheFront) {
    openBack();
    ASSERT_TRUE(coverOffAndWiresJoined());
    // The done button can't be reached until the last screw is in.
    EXPECT_FALSE(harness->reach(doneButton()));
    ASSERT_TRUE(dragNode(ovenCover(), kOvenSeat));
    ASSERT_TRUE(holdTipAt(ovenBackButton(), {800, 200}, kOvenDriverTip, false));  // over no screw
    EXPECT_TRUE(tipScrew()->isVisible()) << "the screwdriver carries a screw back";
    harness->touchUp(0, Vec2(800, 200) - kOvenDriverTip);
    ASSERT_TRUE(holdTipOver(ovenBackButton(), screws[0], kOvenDriverTip, false));
    EXPECT_FALSE(tipScrew()->isVisible()) << "the screw leaves the screwdriver's tip";
    EXPECT_TRUE(screws[0]->isVisible());
    harness->advance(0.6);
    EXPECT_EQ(screws[0]->getFileName(), "UP_Oven_Screw3.png");
    // As on the way out, lifting the finger halfway doesn't stop the pass.
    harness->touchUp(0, {500, 500});
    // 0.6 s and 1.35 s make 1.95 s, just past the end of a pass.
    harness->advance(1.35);
    EXPECT_EQ(screws[0]->getFileName(), "UP_Oven_Screw1.png");
    // Four screws out, three wires, the cover and one screw in: nine steps, 27 coins.
    EXPECT_EQ(Total_Coin, 3 * (4 + 3 + 1 + 1));

    // The helper reports success though nothing turns, so it is the unchanged total that proves
    // the screw was refused.
    ASSERT_TRUE(ovenScrewPasses(screws, {0}));  // already back: not turned again
    EXPECT_EQ(Total_Coin, 3 * 9);
    harness->touchUp(0, {500, 500});
    ASSERT_TRUE(ovenScrewPasses(screws, {1, 2, 3}));
    EXPECT_EQ(Total_Coin, 3 * 12);
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1));
    // Both start outside the range the button pulses in, so the first frame replaces them whatever
    // its scale.
    float smallest = 2, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        harness->step();
        smallest = std::min(smallest, doneButton()->getScale());
        largest = std::max(largest, doneButton()->getScale());
    }
    EXPECT_NEAR(smallest, 1.3f, 0.01f);
    EXPECT_NEAR(largest, 1.5f, 0.01f);

    ASSERT_TRUE(tapNode(doneButton()));
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().name, "OvenFrontView");
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    // A depth of one means the new scene took the old one's place and was not stacked on it.
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
}

// The twelve steps are four screws out, three wires, the cover and four screws in, which makes 36
// coins.
TEST_F(OvenBackViewTest, TheWholeRepairPaysTwelveStepsAndTheBackKeyWaitsTwoSeconds) {
    openBack();
    // Pressed right after opening, the key must be dropped and not kept for later, hence the half
    // second before the check.
    harness->back();
    harness->advance(0.5);
    EXPECT_FALSE(isExitPopupVisible);
    ASSERT_TRUE(playOvenBack());
    harness->step();
    EXPECT_EQ(harness->sceneChanges().back().name, "OvenFrontView");
    EXPECT_EQ(Total_Coin, 36);
    // The total is written to the store as well, not only kept in memory.
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 36);
}

TEST_F(OvenBackViewTest, AfterTwoSecondsTheBackKeyOpensTheExitPopup) {
    openBack();
    harness->advance(2);
    harness->back();
    EXPECT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
}

}  // namespace
