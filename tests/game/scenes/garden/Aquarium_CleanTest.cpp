// The house aquarium's cleaning played as a child would: the step taps in their turn, the net and
// its fish, the drain and the refill, the lump, the spray and the sponge, and the decoration after.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameState.h"
#include "game/scenes/garden/AquariumPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Adds to the shared aquarium fixture two helpers that work on whatever the scene shows, so tests
// can check a refused tap as well as a paid one. The tests drive one finger through the scene,
// then read the step codes the scene keeps in its sprites' opacities, the coins and the sounds.
// The steps depend on each other, so a test of a late step first plays the earlier ones: lid, fish
// into the bowl, drain, lump, spray, sponge, refill, fish back.
class Aquarium_CleanTest : public gptest::AquariumTest {
protected:
    /// A tap on the node: whether it paid a step's coins.
    bool tapPays(const eng::Node* node) {
        // The tap goes to the node's centre without asking whether the node can be reached, so an
        // inert node gets a real tap too. Nothing here waits, so the caller must see that touches
        // are on. Only a gain of exactly 3 counts as paid.
        const int coins = Total_Coin;
        harness->tap(harness->centreOf(node));
        harness->step();
        return Total_Coin == coins + 3;
    }
    /// Waits for the touches to come back (after a drain or a refill).
    bool waitForTouches() {
        return advanceUntil([&] { return harness->director()->getEventDispatcher()->isEnabled(); }, 6);
    }
};

TEST_F(Aquarium_CleanTest, EachStepTapAnswersOnlyInItsTurnWritesItsCodesAndPays) {
    openAquarium();
    // Opacity doubles as the step's state. The green handle reads 250 while it waits, 255 when it
    // is its turn, 252 once the left tap has started the drain, and 250 again when it is turned
    // back.
    EXPECT_EQ(green->getOpacity(), 250);
    EXPECT_FALSE(tapPays(green)) << "the green handle before the lid";
    EXPECT_FALSE(tapPays(leftTap));
    EXPECT_EQ(netButton()->getOpacity(), 254);
    ASSERT_TRUE(tapPays(lid));
    EXPECT_EQ(lid->getOpacity(), 0);
    EXPECT_EQ(netButton()->getOpacity(), 255);
    EXPECT_FALSE(tapPays(green)) << "inert until the fish are in the bowl";
    EXPECT_EQ(green->getOpacity(), 250);

    ASSERT_TRUE(netTheFish());
    deliverToTheBowl();
    EXPECT_EQ(green->getOpacity(), 255);
    EXPECT_FALSE(tapPays(leftTap)) << "the tap before its handle";
    ASSERT_TRUE(tapPays(green));
    EXPECT_EQ(green->getFileName(), "AC_Green_2.png");
    EXPECT_EQ(leftTap->getOpacity(), 255);
    ASSERT_TRUE(tapPays(leftTap));
    EXPECT_EQ(leftTap->getOpacity(), 250);
    EXPECT_EQ(green->getOpacity(), 252);
    EXPECT_FALSE(harness->reach(green).ok) << "touches are off while the tank drains";
    ASSERT_TRUE(waitForTouches());
    EXPECT_GT(harness->now(), 3.8);
    // The end of the drain is not enough for the lump: it stays at 250 until the green handle is
    // turned back, and only then reads 255.
    EXPECT_EQ(lump->getOpacity(), 250);
    ASSERT_TRUE(tapPays(green));
    EXPECT_EQ(green->getOpacity(), 250);
    EXPECT_EQ(green->getFileName(), "AC_Green_1.png");
    EXPECT_EQ(lump->getOpacity(), 255);
    EXPECT_FALSE(tapPays(red)) << "the red handle waits for the sponge";

    // Taken after the last paid tap of the drain, so any coin given by the next three steps would
    // show.
    const int coins = Total_Coin;
    ASSERT_TRUE(binTheLump());
    ASSERT_TRUE(sprayTheSpots());
    ASSERT_TRUE(spongeTheAlgae());
    EXPECT_EQ(Total_Coin, coins) << "the lump, the spray and the sponge pay nothing";
    EXPECT_EQ(lump->getOpacity(), 0);
    EXPECT_EQ(red->getOpacity(), 255);
    harness->advance(0.3);
    ASSERT_TRUE(tapPays(red));
    EXPECT_EQ(rightTap->getOpacity(), 255);
    ASSERT_TRUE(tapPays(rightTap));
    EXPECT_EQ(red->getOpacity(), 252);
    ASSERT_TRUE(waitForTouches());
    // The net follows the lump's pattern: the refill leaves it at 250, and turning the red handle
    // back makes it 255.
    EXPECT_EQ(netButton()->getOpacity(), 250);
    ASSERT_TRUE(tapPays(red));
    EXPECT_EQ(red->getFileName(), "AC_Red_1.png");
    EXPECT_EQ(netButton()->getOpacity(), 255);
    // Seven taps pay 3 each: the lid, the green handle twice, the left tap, the red handle twice
    // and the right tap.
    EXPECT_EQ(Total_Coin, 21);
}

TEST_F(Aquarium_CleanTest, TheNetFollowsAcrossOnlyBetween370And870) {
    openAquarium();
    ASSERT_TRUE(tapStep(lid));
    ASSERT_TRUE(press(netButton()));
    moveTo({600, 640});
    EXPECT_EQ(net->getPosition(), Vec2(600, 640));
    // Both limits are exclusive: at 370, 870 and 900 the net keeps the 600 it had, while 869 and
    // 371 are taken. Each row has a new y, so the y check cannot pass on a move that was ignored.
    const struct {
        Vec2 finger;
        float netX;
    } moves[] = {
        {{370, 630}, 600}, {{870, 620}, 600}, {{900, 610}, 600}, {{869, 600}, 869}, {{371, 590}, 371}};
    for (const auto& m : moves) {
        moveTo(m.finger);
        EXPECT_EQ(net->getPositionX(), m.netX) << m.finger.x;
        EXPECT_EQ(net->getPositionY(), m.finger.y) << "y always follows";
    }
}

TEST_F(Aquarium_CleanTest, TwoFishUnderTheNetInOneMoveAreBothNetted) {
    openAquarium();
    ASSERT_TRUE(tapStep(lid));
    ASSERT_TRUE(press(netButton()));
    eng::Node* second = tankFish.at(1);
    eng::Node* third = tankFish.at(2);
    // Fish 2 overtakes fish 3 a little above it on their way right.
    ASSERT_TRUE(
        advanceUntil([&] { return std::abs(second->getPositionX() - third->getPositionX()) < 5; }, 8));
    // A single move to the midpoint, with the two fish less than 5 apart in x. Netting only the
    // first fish found would leave the other visible and three in the tank instead of two.
    moveTo(netFingerFor((harness->centreOf(second) + harness->centreOf(third)) / 2));
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(fishInTank(), 2);
}

TEST_F(Aquarium_CleanTest, TheFourthFishTakesTheNetAsideWithTouchesOffAndTheFingerCarriesOnAfter) {
    for (bool lifted : {false, true}) {
        SCOPED_TRACE(lifted ? "lifted while touches are off" : "held through");
        // The fixture's constructor runs once for the test, not once per pass, so the state is
        // reset and speech turned off again here.
        resetGameStateForTests();
        isLevelClean = true;
        openAquarium();
        ASSERT_TRUE(tapStep(lid));
        ASSERT_TRUE(press(netButton()));
        // The same chase as netTheFish, but without its closing 1.1 s wait, which would skip the
        // time with touches off that this test looks at. Each fish gets at most 1500 moves, 25 s
        // at 60 steps a second.
        for (eng::Node* fish : tankFish)
            for (int i = 0; i < 60 * 25 && fish->isVisible(); ++i)
                moveTo(netFingerFor(harness->centreOf(fish)) + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
        ASSERT_EQ(fishInTank(), 0);
        const Vec2 held = finger;
        if (lifted) harness->touchUp(0, held);
        for (int i = 0; i < 30; ++i) moveTo(held + Vec2(0, -100));  // not heard
        EXPECT_EQ(net->getPosition(), Vec2(651, 706));
        // The 30 moves took 0.5 s, so this brings the total to 1.1 s, just past the second without
        // touches.
        harness->advance(0.6);
        if (lifted) {
            // Sent straight to the harness, so the fixture's finger still holds the last point
            // moved to, and netTowards starts from there.
            harness->touchDown(0, {500, 300});
            harness->step();
        }
        // Not on the arrow over the bowl: the bowl's box is beside it.
        netTowards(harness->centreOf(bowl()));
        EXPECT_NE(net->getPosition(), Vec2(651, 706)) << "the next moves carry the net on";
        EXPECT_EQ(green->getOpacity(), 250) << "a delivery off the arrow does nothing";
        deliverToTheBowl();
        EXPECT_EQ(green->getOpacity(), 255);
        // An empty scene replaces the aquarium before the next pass resets the game state.
        harness->run(eng::Scene::create());
        harness->step();
    }
}

TEST_F(Aquarium_CleanTest, ASpotSprayedAgainCountsNoMoreAndTheEighthEndsTheSprayAtOnce) {
    openAquarium();
    ASSERT_TRUE(tapStep(lid) && netTheFish());
    deliverToTheBowl();
    ASSERT_TRUE(drain() && binTheLump());
    ASSERT_TRUE(press(sprayButton()));
    // Subtracting the probe's offset puts the probe, not the finger, on the spot: the finger is 40
    // to the right of it and 100 below. The half-point sway makes each move differ from the one
    // before.
    auto sprayAt = [&](size_t k, int moves) {
        for (int i = 0; i < moves; ++i)
            moveTo(aimAt(foam[k]) - gptest::kSprayProbeFromFinger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
    };
    for (size_t k = 0; k + 1 < foam.size(); ++k) sprayAt(k, 2);
    // Twelve more moves over two spots already sprayed. If repeats counted, the total would pass
    // eight and the spray would end here.
    for (int again = 0; again < 3; ++again) {
        sprayAt(0, 2);
        sprayAt(3, 2);
    }
    EXPECT_EQ(foam[0]->getOpacity(), 254);
    EXPECT_FALSE(foam.back()->isVisible());
    EXPECT_EQ(spongeButton()->getOpacity(), 254) << "seven distinct spots: the spray goes on";
    EXPECT_TRUE(lastPlaying("Mouth Spray.mp3"));
    sprayAt(foam.size() - 1, 1);
    EXPECT_EQ(spongeButton()->getOpacity(), 255) << "the eighth ends it with the finger still down";
    EXPECT_FALSE(lastPlaying("Mouth Spray.mp3"));
    harness->advance(0.4);
    EXPECT_EQ(sprayButton()->getOpacity(), 180);
    // Lifted only now, so the lift cannot have been what ended the spray.
    harness->touchUp(0, finger);
}

TEST_F(Aquarium_CleanTest, AnAlgaePatchGoesOnItsFortyNinthMoveAndTheScrubSoundsOncePerWindow) {
    openAquarium();
    ASSERT_TRUE(tapStep(lid) && netTheFish());
    deliverToTheBowl();
    ASSERT_TRUE(drain() && binTheLump() && sprayTheSpots());
    ASSERT_TRUE(waitUntilReady(spongeButton(), 2));
    // Sounds played before this point, such as the spray's, stay out of the count below.
    const size_t mark = harness->soundMark();
    // Right of and below the first patch's centre, clear of the others.
    const Vec2 at = aimAt(algae[0]) + Vec2(13, -18);
    // The last argument keeps the finger down, so the 49th move below continues the same stroke.
    ASSERT_TRUE(rubWith(spongeButton(), at, 48, false));

    // Each move takes 5 off: 255 - 48 * 5 = 15. The next move goes straight to 0 rather than to
    // 10.
    EXPECT_EQ(algae[0]->getOpacity(), 15);
    for (size_t k = 1; k < algae.size(); ++k) EXPECT_EQ(algae[k]->getOpacity(), 255);
    size_t scrubs = 0;
    for (const std::string& played : harness->soundsSince(mark))
        scrubs += played == "aquarium wipe with brush.mp3";
    EXPECT_EQ(scrubs, 1u) << "48 moves last 0.8 s: one window";
    EXPECT_TRUE(lastPlaying("aquarium wipe with brush.mp3"));
    moreMoves(at, 1);
    EXPECT_EQ(algae[0]->getOpacity(), 0);
    EXPECT_TRUE(foam[0]->isVisible()) << "the foam goes only with the fourth patch";
    harness->touchUp(0, at);
    EXPECT_FALSE(lastPlaying("aquarium wipe with brush.mp3")) << "cut by the lift";
}

TEST_F(Aquarium_CleanTest, TheDecorationComesTwoSecondsAfterTheLastDeliveryWithTheExitPopupOpenOrNot) {
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "exit popup open" : "no popup");
        resetGameStateForTests();
        isLevelClean = true;
        ScaleXY = 0.85f;
        openAquarium();
        ASSERT_TRUE(tapStep(lid) && netTheFish());
        deliverToTheBowl();
        ASSERT_TRUE(drain() && binTheLump() && sprayTheSpots() && spongeTheAlgae() && refill());
        ASSERT_TRUE(press(netButton()));
        // Done by hand instead of with fishBack, whose twenty small moves to the arrow would leave
        // the moment of delivery unknown. The net must pass the bowl first to pick up the fish.
        netTowards(harness->centreOf(bowl()));
        const Vec2 arrow = harness->centreOf(aquariumHint()->arrow());
        moveTo(netFingerFor(arrow));  // one move onto the arrow: the delivery
        // moveTo sends the move and then steps one frame, so the delivery happened one frame, 1/60
        // s, before the present time.
        const double delivered = harness->now() - 1.0 / 60;
        ASSERT_EQ(fishInTank(), 4);
        harness->touchUp(0, finger);
        if (popup) {
            // The popup is opened inside the two seconds, to show that it neither holds up the
            // change of scene nor stays open after it.
            harness->back();
            ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
        }
        ASSERT_TRUE(advanceUntil([&] { return shownScene() == "AquariumDecoration"; }, 2.5));
        EXPECT_NEAR(harness->now() - delivered, 2, 0.02);
        ASSERT_TRUE(advanceUntil([&] { return !isInTransition(); }, 1.5));
        EXPECT_FALSE(isExitPopupVisible);
    }
}

TEST_F(Aquarium_CleanTest, BothScenesOpenOnEmptyCachesWithEveryFishFound) {
    // Checked before any scene opens; with fish already cached, the counts below would not show
    // that the scenes can start from nothing.
    ASSERT_TRUE(skeleRendererFish4.empty());
    openAquarium();
    // Counts direct children whether visible or not. The tank, the bowl and the net each hold four
    // fish of their own, so a fish changes place by being hidden in one and shown in another.
    auto fishIn = [&](const eng::Node* holder) {
        size_t n = 0;
        for (eng::Node* fish : harness->findByClass("SkeletonAnimation")) n += fish->getParent() == holder;
        return n;
    };
    EXPECT_EQ(tankFish.size(), 4u);
    EXPECT_EQ(fishIn(bowl()), 4u);
    EXPECT_EQ(fishIn(net), 4u);
    harness->advance(1);
    harness->run(AquariumDecoration::createScene());
    harness->advance(1);
    EXPECT_EQ(fishIn(picture("AC_Backgrounds.png")->getParent()), 4u);
    EXPECT_TRUE(unexpectedLogLines().empty());
}

TEST_F(Aquarium_CleanTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Aquarium_Clean::createScene());
}

TEST_F(Aquarium_CleanTest, TheWholeCleaningLeadsToTheDecoration) {
    openAquarium();
    ASSERT_TRUE(cleanTheAquarium());
    EXPECT_EQ(Total_Coin, 7 * 3);
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "AquariumDecoration"; }, 2.5));
    // Reaching the decoration does not yet mark the room as done, neither in memory nor in the
    // store.
    EXPECT_FALSE(isLevel_Done[kRoomAquarium_Clean]);
    EXPECT_FALSE(harness->store().hasKey("isLevelDone1"));
}

}  // namespace
