// The car wash played as a child would: the set-up of each vehicle, the top panel and its strict
// order, each tool's finishing count, the pump's lock, the seat's stitches and the glass pieces,
// and each vehicle's ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/base/Random.h"
#include "game/scenes/playground/CarWashPlay.h"
#include "services/Hand_Indication.h"

namespace {

using namespace gptest;
using View = CarWash_View;
using eng::Vec2;

// Adds nothing of its own to CarWashTest. The helpers that the tests share come from that base or
// from gptest, so a change there reaches the tests below. In these tests press takes a tool and
// leaves the finger down, moveTo and moreMoves go on from there, and lift ends the touch, so a
// press that is not followed by a lift carries its touch into the next step.
class CarWashViewTest : public CarWashTest {};

// --- set-up ------------------------------------------------------------------------------------

TEST_F(CarWashViewTest, AVehicleNumberOutsideOneToThreeLogsOnceAndWashesTheNearestVehicle) {
    // One number on each side of the valid range, with the picture and the damage that tell which
    // vehicle was really set up.
    struct Case {
        int chosen;
        const char* picture;
        bool seat;
    };
    // 0 lies below the range and must give vehicle 1, 25 lies above it and must give vehicle 3.
    // Checking both ends shows that the number is drawn to the nearer end and not replaced by one
    // fixed default.
    for (const Case& c :
         {Case{0, "UP_Cwv_Car1ForWash1.png", true}, Case{25, "UP_Cwv_Car3ForWash1.png", false}}) {
        SCOPED_TRACE(c.chosen);
        // The count below must be exactly 1 for this opening alone. Without clearing, the message
        // from the first pass could be counted again in the second.
        harness->clearLog();
        open(c.chosen);
        harness->advance(0.5);
        EXPECT_EQ(harness->countLogged("CarWash_View: vehicle"), 1u);
        EXPECT_NE(picture(c.picture), nullptr);
        // The torn seat and the broken window exclude each other here: one flag drives both
        // checks, so a vehicle showing both or neither fails.
        EXPECT_EQ(seatTear()->isVisible(), c.seat);
        EXPECT_EQ(window()->isVisible(), !c.seat) << "the van's broken window";
        EXPECT_FALSE(harness->logged("is missing"));
    }
    allowLog("CarWash_View: vehicle");
}

TEST_F(CarWashViewTest, TheDropsDripUnseenFromTheStartEachAfterItsOwnDelay) {
    // Each drop first falls 0.2 s after its own delay, drawn from [1, 3) s; the same seed draws the
    // same delays.
    auto firstFalls = [&] {
        // Seeded before the scene opens, because the delays are drawn from the random generator.
        // Seeding after open would leave the second run with other delays and break the comparison
        // at the end.
        eng::Random::seedAll(7);
        open(View::kCar);
        const std::vector<eng::Sprite*> all = drops();
        std::vector<Vec2> start;
        for (eng::Sprite* d : all) start.push_back(d->getPosition());
        std::vector<double> fell(all.size(), -1);
        // 198 frames are 3.3 s at 60 frames a second, just past the latest first fall accepted
        // below (3.25 s), so a drop that has not moved by then is a failure and not merely late.
        for (int frame = 1; frame <= 198; ++frame) {
            harness->step();
            for (size_t k = 0; k < all.size(); ++k) {
                EXPECT_EQ(all[k]->getOpacity(), 0) << "unseen until the spray";
                // The time is written only while it is still -1, so later falls do not overwrite
                // the first. A drop that never moves keeps -1 and fails the lower bound of 1.2.
                if (fell[k] < 0 && all[k]->getPosition() != start[k]) fell[k] = frame / 60.0;
            }
        }
        return fell;
    };
    const std::vector<double> fell = firstFalls();
    ASSERT_EQ(fell.size(), 16u);
    // The shortest delay gives 1 + 0.2 = 1.2 s and the longest just under 3 + 0.2 = 3.2 s. The
    // upper bound adds 0.05 s, three frames, for the step on which the move is first seen.
    for (double t : fell) {
        EXPECT_GE(t, 1.2);
        EXPECT_LT(t, 3.25);
    }
    // If one delay were shared by the drops, the smallest and the largest time would be equal.
    EXPECT_NE(*std::min_element(fell.begin(), fell.end()), *std::max_element(fell.begin(), fell.end()));
    // Exact comparison of doubles is sound here, since both runs compute each time as a whole
    // frame number divided by 60.
    EXPECT_EQ(firstFalls(), fell);
}

// --- the panel ---------------------------------------------------------------------------------

TEST_F(CarWashViewTest, TheFirstPageSettlesAsThePanelSlidesInAndOnlyTheNextButtonAnswers) {
    open(View::kCar);
    harness->advance(1.2);
    EXPECT_GT(toolButton(1)->getNumberOfRunningActions(), 0) << "the buttons set off at 1 s";
    harness->advance(0.1);  // 1.3 s: button 1 is in its place, 5 still moving
    EXPECT_EQ(toolButton(1)->getNumberOfRunningActions(), 0);
    EXPECT_GT(toolButton(5)->getNumberOfRunningActions(), 0);
    // 1.2 + 0.1 + 0.65 = 1.95 s since opening. Button 1 has long stopped moving inside the panel,
    // so what keeps it out of reach now is the panel itself.
    harness->advance(0.65);  // 1.95 s: the panel is still raised
    EXPECT_FALSE(harness->reach(toolButton(1)));
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(toolButton(1))); }, 0.6));
    ASSERT_TRUE(waitForTool(1, 1));
    EXPECT_EQ(toolButton(5)->getNumberOfRunningActions(), 0) << "all in place by 2.25 s";
    // A dimmed button does nothing.
    ASSERT_TRUE(tapNode(toolButton(2)));
    EXPECT_TRUE(toolButton(2)->isVisible());
    EXPECT_FALSE(held(2)->isVisible());
    // The next one is taken: the panel slides up out of reach.
    ASSERT_TRUE(press(View::kSponge));
    EXPECT_FALSE(toolButton(1)->isVisible());
    EXPECT_TRUE(held(1)->isVisible());
    harness->advance(0.5);
    EXPECT_FALSE(harness->reach(toolButton(2)));
    lift();
}

TEST_F(CarWashViewTest, APutBackKeepsEveryCountAndTheToolGoesOnThenAFinishDimsItAndLightsTheNext) {
    open(View::kCar);
    ASSERT_TRUE(press(View::kSponge));
    // Fetched once and indexed through both holds of the sponge, so that the second hold starts at
    // index 10 with bubbles not yet touched. Going over the first ten again would not prove that
    // the count was kept.
    const std::vector<eng::Sprite*> all = bubbles();
    for (size_t k = 0; k < 10; ++k) moveTo(spongeOver(all[k]));
    lift();
    EXPECT_EQ(tagged(all, 10), 10);
    EXPECT_TRUE(isNext(View::kSponge)) << "put back, still the next tool";
    EXPECT_TRUE(toolButton(View::kSponge)->isVisible());
    EXPECT_FALSE(held(View::kSponge)->isVisible());
    EXPECT_FALSE(lastPlaying("sponge.mp3"));
    ASSERT_TRUE(press(View::kSponge));
    // Indexes 10 to 18 are nine more bubbles, 10 + 9 = 19, one short of the finish. Had the
    // put-back reset the count, the single move after this would bring it to 10 and not to 20.
    for (size_t k = 10; k < 19; ++k) moveTo(spongeOver(all[k]));
    EXPECT_FALSE(isDone(View::kSponge)) << "19 bubbles";
    moveTo(spongeOver(all[19]));
    EXPECT_TRUE(isDone(View::kSponge)) << "the 20th, the finger still down";
    EXPECT_TRUE(isNext(View::kShower));
    EXPECT_EQ(tagged(all, 10), 25) << "the other five grow at once";
    EXPECT_EQ(picture("UP_Crw_CarDirt2.png")->getOpacity(), 0);
    lift();
    // Gives the coin burst time to be booked. One finished tool pays one burst of 3 coins, the
    // unit in which the other coin checks of this suite are reckoned.
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(CarWashViewTest, EachWashingToolFinishesOnTheMoveThatReachesItsCount) {
    open(View::kVan);
    ASSERT_TRUE(sponge());
    // The shower: every rinsed bubble counts once, the last one finishes.
    ASSERT_TRUE(advanceUntil([&] { return tagged(bubbles(), 10) == View::kBubbles; }, 1));
    ASSERT_TRUE(press(View::kShower));
    for (eng::Sprite* b : bubbles()) {
        if (b->getTag() != 10) continue;
        moveTo(showerOver(b));
        // Compares two truths after each bubble: the tool is finished exactly when the whole set
        // carries tag 30. This catches a finish that comes too early as well as one that comes too
        // late.
        EXPECT_EQ(isDone(View::kShower), tagged(bubbles(), 30) == View::kBubbles);
        // If this second pass over the same bubble counted, the shower would finish with bubbles
        // left, and the comparison above would fail on a later bubble.
        moveTo(showerOver(b));  // a shrinking bubble does not count again
    }
    EXPECT_TRUE(isDone(View::kShower));
    lift();
    // The cloth: 49 moves leave the first tyre at 10, the 50th clears it; 107 the second at 41.
    ASSERT_TRUE(press(View::kCloth));
    // The opacities fit a start at 255 with 5 lost a move on the first tyre, 255 - 49 * 5 = 10,
    // and 2 a move on the second, 255 - 107 * 2 = 41. The counted last move then drops what is
    // left to 0 at once, so the count decides and not the fading.
    moreMoves(clothOver(1), kCarWashTyre1Moves - 1);
    EXPECT_EQ(tyreDirt(1)->getOpacity(), 10);
    moreMoves(clothOver(1), 1);
    EXPECT_EQ(tyreDirt(1)->getOpacity(), 0);
    moreMoves(clothOver(2), kCarWashTyre2Moves - 1);
    EXPECT_EQ(tyreDirt(2)->getOpacity(), 41);
    EXPECT_FALSE(isDone(View::kCloth));
    moreMoves(clothOver(2), 1);
    EXPECT_EQ(tyreDirt(2)->getOpacity(), 0);
    EXPECT_TRUE(isDone(View::kCloth));
    lift();
    // The spray: the sheet from the 20th hit, its pictures from the 50th, 80th and 130th.
    ASSERT_TRUE(press(View::kSpray));
    // The hits add up across the calls: 19, 20, 50, 80, 130, 150, and the 151st finishes. Changing
    // one of these numbers shifts each check after it.
    moreMoves(sprayOver(), 19);
    EXPECT_FALSE(picture("UP_Crw_Water3OncarAnim1.png")->isVisible());
    moreMoves(sprayOver(), 1);
    EXPECT_TRUE(picture("UP_Crw_Water3OncarAnim1.png")->isVisible());
    moreMoves(sprayOver(), 30);
    EXPECT_NE(picture("UP_Crw_Water3OncarAnim2.png"), nullptr);
    moreMoves(sprayOver(), 30);
    EXPECT_NE(picture("UP_Crw_Water3OncarAnim3.png"), nullptr);
    moreMoves(sprayOver(), 50);
    EXPECT_NE(picture("UP_Crw_Water3OncarAnim4.png"), nullptr);
    moreMoves(sprayOver(), 20);
    EXPECT_FALSE(isDone(View::kSpray)) << "150 hits";
    moreMoves(sprayOver(), 1);
    EXPECT_TRUE(isDone(View::kSpray));
    // The same drops that had opacity 0 from the opening on become visible here, which gives the
    // blower something to remove.
    for (eng::Sprite* d : drops()) EXPECT_EQ(d->getOpacity(), 255);
    lift();
    // The blower: 16 drops, the page turns.
    ASSERT_TRUE(press(View::kBlower));
    // A blown drop gets tag 20 and is skipped, so the second and third rounds visit only those
    // that an earlier round left. Before each remaining move the tool must still be unfinished,
    // which ties the finish to the last drop.
    for (int round = 0; round < 3; ++round)
        for (eng::Sprite* d : drops()) {
            if (d->getTag() == 20) continue;
            EXPECT_FALSE(isDone(View::kBlower));
            moveTo(blowerOver(d));
        }
    EXPECT_TRUE(isDone(View::kBlower));
    EXPECT_EQ(timesPlayed("Airblow.mp3"), 1u) << "once in its 3 s";
    lift();
    ASSERT_TRUE(waitForTool(View::kPump));
    EXPECT_EQ(toolButton(1)->getScaleX(), 0) << "the first page is gone";
    EXPECT_FALSE(harness->reach(toolButton(1)));
}

TEST_F(CarWashViewTest, TheClothPaysFourBurstsWithTheFirstTyreFirstAndThreeWithTheSecond) {
    for (bool firstTyreFirst : {true, false}) {
        SCOPED_TRACE(firstTyreFirst);
        open(View::kCar);
        ASSERT_TRUE(sponge());
        ASSERT_TRUE(shower());
        // Lets the bursts of the sponge and the shower land before the coins are read. Otherwise
        // they would be counted as the cloth's pay.
        harness->advance(2);
        const int before = Total_Coin;
        ASSERT_TRUE(cloth(firstTyreFirst));
        harness->advance(2);
        // At 3 coins a burst, four bursts are 12 and three are 9. Only the order of the tyres
        // differs between the two passes, so the difference comes from that order.
        EXPECT_EQ(Total_Coin - before, firstTyreFirst ? 12 : 9);
    }
}

TEST_F(CarWashViewTest, ASprayTakenRightOf700LeavesTheGunWhereItWasUntilTheFingerIsLeftOf600) {
    open(View::kCar);
    ASSERT_TRUE(sponge() && shower() && cloth());
    ASSERT_TRUE(waitForTool(View::kSpray));
    const eng::Rect b = toolButton(View::kSpray)->getBoundingBox();
    ASSERT_GE(b.getMaxX(), 700) << "the button reaches x 700";
    const Vec2 gunWas = held(View::kSpray)->getPosition();
    // The touch is made by hand because the case depends on the exact x: 702 is right of 700, and
    // the tool must be taken while the gun stays put.
    harness->touchDown(0, {702, b.getMidY()});
    harness->step();
    EXPECT_TRUE(held(View::kSpray)->isVisible());
    EXPECT_EQ(held(View::kSpray)->getPosition(), gunWas);
    // 650 lies between the two limits. Being left of 700 is not enough to make the gun follow.
    moveTo({650, 400});
    EXPECT_EQ(held(View::kSpray)->getPosition(), gunWas);
    // Left of 600 the gun follows, 300 to the left of the finger and at its height: 550 - 300 =
    // 250.
    moveTo({550, 400});
    EXPECT_EQ(held(View::kSpray)->getPosition(), Vec2(250, 400));
    lift();
}

// --- the second page ---------------------------------------------------------------------------

TEST_F(CarWashViewTest, ThePumpCountsToThirtyAndEveryTouchIsIgnoredWhileItCountsAndJustAfter) {
    open(View::kCar);
    ASSERT_TRUE(firstPage());
    ASSERT_TRUE(press(View::kPump));
    lift();
    EXPECT_FALSE(held(View::kPump)->getBoundingBox().containsPoint({512, 384}));
    // Before it has slid in, a touch on the pump takes nothing.
    harness->step();
    harness->touchDown(0, pump()->getPosition());
    harness->step();
    moveTo(hoseOnTheValve());
    lift(hoseOnTheValve());
    // Longer than the 0.21 s after which the first number shows further down, so a count wrongly
    // started by the early touch would be visible by now.
    harness->advance(0.3);
    EXPECT_EQ(harness->findByLabel("1"), nullptr);
    // The pump can be touched while it is still sliding, so being within reach is not enough. The
    // hold must start from a pump that has come to rest.
    ASSERT_TRUE(
        advanceUntil([&] { return harness->reach(pump()) && pump()->getNumberOfRunningActions() == 0; }, 1));
    ASSERT_TRUE(holdTheHoseToTheValve());
    // The time limits in this test fit a tick of about 0.2 s: from 1 to 15 are 14 ticks or 2.8 s,
    // the same again to 29, both within 3 s, and the last tick falls within 0.25 s.
    harness->advance(0.21);
    EXPECT_NE(harness->findByLabel("1"), nullptr);
    // Locked while it counts: the hose cannot be pulled off.
    const Vec2 onTheValve = held(View::kPump)->getPosition();
    harness->touchDown(0, pump()->getPosition());
    harness->step();
    moveTo({600, 500});
    lift({600, 500});
    EXPECT_EQ(held(View::kPump)->getPosition(), onTheValve);
    ASSERT_TRUE(advanceUntil([&] { return harness->findByLabel("15") != nullptr; }, 3));
    EXPECT_NE(picture("UP_Crv_CarTire2.png"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return harness->findByLabel("29") != nullptr; }, 3));
    EXPECT_FALSE(isDone(View::kPump));
    ASSERT_TRUE(advanceUntil([&] { return harness->findByLabel("30") != nullptr; }, 0.25));
    EXPECT_TRUE(isDone(View::kPump)) << "on the 30th tick";
    EXPECT_TRUE(isNext(View::kWelder));
    EXPECT_NE(picture("UP_Crv_CarTire3.png"), nullptr);
    EXPECT_FALSE(lastPlaying("Airblow.mp3"));
    const size_t praise = praiseCount();
    ASSERT_TRUE(waitForTool(View::kWelder, 1));
    harness->advance(1);
    EXPECT_EQ(praiseCount(), praise) << "no praise at the pump";
    EXPECT_EQ(harness->findByLabel("31"), nullptr);
}

TEST_F(CarWashViewTest, TheBackKeyWhilePumpingStopsTheSoundAndTheCountWhichGoesOnWhenTheHoseIsBack) {
    open(View::kCar);
    ASSERT_TRUE(firstPage());
    ASSERT_TRUE(bringThePump());
    ASSERT_TRUE(holdTheHoseToTheValve());
    ASSERT_TRUE(advanceUntil([&] { return harness->findByLabel("10") != nullptr; }, 3));
    harness->back();
    EXPECT_FALSE(lastPlaying("Airblow.mp3"));
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    // One second would be about five ticks, so a count still running behind the popup would have
    // left 10 behind.
    harness->advance(1);
    EXPECT_NE(harness->findByLabel("10"), nullptr) << "the count stopped";
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return !isExitPopupVisible; }, 1));
    harness->advance(0.5);
    ASSERT_TRUE(holdTheHoseToTheValve());
    // From 10 there are 20 ticks left, about 4 s at 0.2 s each. A count that began again from 0
    // would need about 6 s and run past this limit, so the limit also proves that the count was
    // kept.
    ASSERT_TRUE(advanceUntil([&] { return isDone(View::kPump); }, 5));
    EXPECT_NE(harness->findByLabel("30"), nullptr);
}

TEST_F(CarWashViewTest, AHoseLetGoShortRestsAgainAndADentIsMendedByItsFortyThirdHit) {
    open(View::kBike);
    ASSERT_TRUE(stitchTheSeat());
    ASSERT_TRUE(firstPage());
    ASSERT_TRUE(bringThePump());
    // Lets go well short of the valve. The hose is back at its resting place with no further step,
    // which is why the position is checked before time advances.
    ASSERT_TRUE(dragNode(pump(), Vec2(600, 500)));
    EXPECT_EQ(held(View::kPump)->getPosition(), Vec2(1211, 268));
    harness->advance(0.5);
    EXPECT_EQ(harness->findByLabel("1"), nullptr) << "no count";
    ASSERT_TRUE(holdTheHoseToTheValve());
    ASSERT_TRUE(advanceUntil([&] { return isDone(View::kPump); }, 7));
    EXPECT_NE(picture("UP_Crv_Car1Tire3.png"), nullptr);
    ASSERT_TRUE(press(View::kWelder));
    // 42 hits at 5 each leave 255 - 210 = 45; the 43rd clears the rest and sets tag 10, the mark
    // of a mended dent.
    moreMoves(welderOver(1), kCarWashDentMoves - 1);
    EXPECT_EQ(dent(1)->getOpacity(), 45);
    moreMoves(welderOver(1), 1);
    EXPECT_EQ(dent(1)->getOpacity(), 0);
    EXPECT_EQ(dent(1)->getTag(), 10);
    moreMoves(welderOver(2), kCarWashDentMoves);
    // With two dents mended and the third one hit short, the welder must still be unfinished: each
    // of the three has to reach its own count.
    moreMoves(welderOver(3), kCarWashDentMoves - 1);
    EXPECT_FALSE(isDone(View::kWelder));
    moreMoves(welderOver(3), 1);
    EXPECT_TRUE(isDone(View::kWelder));
    lift();
    // The polish: the 201st hit finishes, the finger still down; the panel stays raised.
    ASSERT_TRUE(press(View::kPolish));
    moreMoves(polishOver(), kCarWashPolishHits - 1);
    EXPECT_TRUE(toolButton(View::kPolish)->getParent()->getPositionY() > 0);
    EXPECT_TRUE(held(View::kPolish)->isVisible());
    moreMoves(polishOver(), 1);
    // Tool and button are both hidden by the finishing move, before the finger is lifted, so the
    // lift that follows must not bring the button back.
    EXPECT_FALSE(held(View::kPolish)->isVisible());
    EXPECT_FALSE(toolButton(View::kPolish)->isVisible());
    lift();
    harness->advance(1);
    EXPECT_GT(toolButton(View::kPolish)->getParent()->getPositionY(), 300) << "the panel stays raised";
}

// --- the popups --------------------------------------------------------------------------------

TEST_F(CarWashViewTest, TheSeatOpensOnceAndNothingOutsideItAnswersWhileItIsOpen) {
    open(View::kBike);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
    ASSERT_TRUE(openTheSeat());
    // One request goes out when the seat opens. The unchanged count at the end of the test is
    // therefore a second sign that it was not opened again.
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
    EXPECT_FALSE(seatTear()->isVisible());
    EXPECT_FALSE(harness->reach(seatTear()));
    for (int n = 0; n < kCarWashStitches; ++n) ASSERT_TRUE(stitchOnce());
    EXPECT_EQ(needleButton()->getTag(), 10);
    harness->advance(0.4);  // 1.2 s after the sixth pull
    EXPECT_FALSE(seatTear()->isVisible()) << "the seat can be opened only once";
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u);
}

TEST_F(CarWashViewTest, SixStitchesWithTheFingerHeldThroughSomePausesAndLiftedInOthers) {
    open(View::kBike);
    ASSERT_TRUE(openTheSeat());
    const size_t praise = praiseCount();
    eng::Sprite* seat = nullptr;
    for (eng::Sprite* s : harness->findAllByPicture("UP_Crw_SticthAnim0.png"))
        if (s != seatTear()) seat = s;
    ASSERT_NE(seat, nullptr);
    // The first stitch, the finger held through the pause and moved after it: the needle drags on
    // and makes the second from there.
    harness->touchDown(0, harness->reach(needleButton()).point);
    harness->step();
    moveTo(kCarWashOnTheSeat);
    EXPECT_NE(needleButton()->getTag(), 10);
    // A stitch shuts input off for a while. The pull is over by 0.5 s but input is still off;
    // after 0.35 s more, 0.85 s in all, moves are followed again.
    harness->advance(0.5);
    moveTo({200, 200});  // input is off: nothing moves
    EXPECT_NE(needle()->getPosition(), Vec2(200, 200));
    EXPECT_NE(picture("UP_Crw_SticthAnim2.png"), nullptr) << "the first pull ended";
    harness->advance(0.35);
    moveTo({300, 650});
    EXPECT_EQ(needle()->getPosition(), Vec2(300, 650)) << "the drag goes on after the pause";
    moveTo(kCarWashOnTheSeat);
    harness->advance(0.6);
    // The picture number runs one ahead of the stitches: 2 after the first, 3 after the second,
    // and so 7 after the sixth.
    EXPECT_NE(picture("UP_Crw_SticthAnim3.png"), nullptr);
    EXPECT_EQ(praiseCount(), praise + 1) << "praise after the first";
    // Lifted during the pause: no event reaches the scene; the next touch starts clean.
    lift(kCarWashOnTheSeat);
    harness->advance(0.3);
    EXPECT_TRUE(needle()->isVisible()) << "the lift was not heard";
    // The needle is still shown because the lift fell into the pause. This touch, away from the
    // button, must clear that stale drag by hiding the needle and bringing the button back, and
    // must not pick the needle up itself.
    harness->touchDown(0, {100, 600});
    harness->step();
    EXPECT_FALSE(needle()->isVisible());
    EXPECT_TRUE(needleButton()->isVisible());
    EXPECT_EQ(needleButton()->getPosition(), Vec2(699, 203 + 180)) << "at the third stitch's place";
    moveTo(kCarWashOnTheSeat);
    EXPECT_FALSE(needle()->isVisible()) << "nothing in hand";
    lift(kCarWashOnTheSeat);
    // The third from the button where it waits; praise again.
    ASSERT_TRUE(stitchOnce());
    EXPECT_EQ(praiseCount(), praise + 2);
    for (int n = 4; n <= kCarWashStitches; ++n) ASSERT_TRUE(stitchOnce());
    EXPECT_NE(picture("UP_Crw_SticthAnim7.png"), nullptr);
    // CloseSticth 1.2 s after the sixth pull (0.5 s after the stitch): praise, the panel 1.5 s on.
    eng::Node* popup = needleButton()->getParent();
    // Each stitchOnce ends about 0.85 s after its stitch, and 0.85 + 0.8 = 1.65. The close is due
    // at 0.5 + 1.2 = 1.7 s, so this check and the one 0.15 s later stand on either side of it.
    harness->advance(0.8);  // 1.65 s after the sixth stitch
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
    harness->advance(0.15);
    EXPECT_GT(popup->getNumberOfRunningActions(), 0u) << "closing";
    EXPECT_EQ(praiseCount(), praise + 3);
    EXPECT_FALSE(harness->reach(toolButton(1)));
    ASSERT_TRUE(waitForTool(1, 2.5));
    harness->advance(2);
    EXPECT_EQ(Total_Coin, 3) << "the seat's burst";
}

TEST_F(CarWashViewTest, AGlassPieceFitsOnlyWithin25OfItsPlaceAndTheReservePieceComesAfterThePopIn) {
    open(View::kVan);
    ASSERT_TRUE(firstPage() && secondPage());
    ASSERT_TRUE(openTheWindow());
    EXPECT_EQ(window()->getOpacity(), 253);
    EXPECT_FALSE(harness->reach(trayPiece(4))) << "in reserve";
    // More than 25 off: back to the tray.
    ASSERT_TRUE(dragNode(trayPiece(1), aimAt(glassPlace(1)) - kCarWashGlassAbove + Vec2(27, 0)));
    EXPECT_TRUE(trayPiece(1)->isVisible());
    EXPECT_FALSE(glassPlace(1)->isVisible());
    // Onto another piece's place: back too.
    ASSERT_TRUE(dragNode(trayPiece(1), aimAt(glassPlace(2)) - kCarWashGlassAbove));
    EXPECT_FALSE(glassPlace(1)->isVisible());
    ASSERT_TRUE(fitGlass(1));
    EXPECT_TRUE(glassPlace(1)->isVisible());
    harness->advance(0.45);
    EXPECT_FALSE(harness->reach(trayPiece(4))) << "not before the pop-in ends";
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(trayPiece(4))); }, 0.2));
    EXPECT_EQ(trayPiece(4)->getPosition(), Vec2(930, 552)) << "the slot piece 1 left";
    EXPECT_TRUE(harness->logged("Check 4"));
    // Starts at 2 because piece 1 is in already. Piece 4 comes last, as it can only be dragged
    // once it has left the reserve.
    for (int n = 2; n <= View::kGlassPieces; ++n) ASSERT_TRUE(fitGlass(n));
    harness->advance(1.95);
    EXPECT_FALSE(setting_CarWash->isFanOpen());
    harness->advance(0.1);
    EXPECT_TRUE(setting_CarWash->isFanOpen()) << "2 s after the fourth piece";
}

// --- the endings -------------------------------------------------------------------------------

TEST_F(CarWashViewTest, EachVehicleEndsInTheEndOfLevelMenuAfterItsLastStep) {
    struct Case {
        int vehicle;
        double menuAfter;  // seconds from the last step
    };
    // The van is left out because its ending, the menu 2 s after the fourth glass piece, is
    // checked in the glass test above.
    for (const Case& c : {Case{View::kBike, 2}, Case{View::kCar, 4}}) {
        SCOPED_TRACE(c.vehicle);
        open(c.vehicle);
        ASSERT_TRUE(washTheVehicle());
        if (c.vehicle == View::kCar) {
            // The car's steps add up to 1.45 + 0.1 + 2.05 + 0.35 = 3.95 s, the same 0.05 s short
            // of the menu as in the other branch. They are written out and not derived from
            // menuAfter, so change both together.
            harness->advance(1.45);
            EXPECT_NE(picture("UP_Cwv_Car2ForWash1.png"), nullptr);
            harness->advance(0.1);
            EXPECT_NE(picture("UP_Cwv_CarForWash2.png"), nullptr) << "turning from 1.5 s";
            harness->advance(2.05);
            EXPECT_NE(picture("UP_Cwv_CarForWash8.png"), nullptr) << "the last frame by 3.6 s";
            harness->advance(0.35);
        } else {
            harness->advance(c.menuAfter - 0.05);
        }
        EXPECT_FALSE(setting_CarWash->isFanOpen());
        harness->advance(0.1);
        EXPECT_TRUE(setting_CarWash->isFanOpen());
    }
}

TEST_F(CarWashViewTest, TheBackKeyDoesNothingForTwoSecondsThenOpensAndClosesTheExitPopup) {
    // This test creates the scene directly and not through open, so the chosen vehicle has to be
    // set beforehand.
    WhichVehicalSelect = View::kCar;
    expectTheBackKeyToOpenAndCloseTheExitPopup(CarWash_View::createScene());
}

}  // namespace
