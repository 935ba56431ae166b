// The cafe hub played as a child would: the rubbish, the three tools (the web tool only after the
// other two), the drink machine opened by the cleaning, its steps as the close-ups' flags come
// (the repair paid once), and the tray served once to the customer.
#include "scenes/theatre/CaffeMainView.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/GameState.h"
#include "eng/ui/ProgressTimer.h"
#include "game/scenes/theatre/CafePlay.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

class CaffeMainViewTest : public gptest::CafeTest {
protected:
    /// The machine tapped; the close-up it pushes stood in for by the flag it sets and its pop.
    void closeUpByStandIn(eng::Node* machine, const char* closeUp, const std::function<void()>& setFlags) {
        ASSERT_TRUE(tapNode(machine));
        harness->step();
        ASSERT_EQ(shownScene(), closeUp);
        // The flags must be set before the pop, because the hub looks at them as soon as it is
        // back on show.
        setFlags();
        harness->director()->popScene();
        harness->step();
        ASSERT_EQ(shownScene(), "CaffeMainView");
        harness->step();  // the hub's first frame back sees the flag
    }
    void repairByStandIn() {
        closeUpByStandIn(drinkMachine(), "DrinkBackView", [] { isJuiceRepairViewDone = true; });
    }
    void juiceByStandIn() {
        closeUpByStandIn(drinkMachine(), "DrinkFrontView", [] {
            // The hub uses the flavour as well as the flag: with 4 it fills the glass with
            // UP_DMV_Juice4.png.
            WhichJuiceFlavor = 4;
            isJuiceViewDone = true;
        });
    }
    void popcornByStandIn() {
        closeUpByStandIn(popcornMachine(), "PopcornMakingView", [] { isPopcornViewDone = true; });
    }
    // Picks the progress timer by its parent, the glass front, since the timer's own picture
    // changes with the flavour. Gives nullptr while there is no such timer.
    [[nodiscard]] eng::ProgressTimer* juice() const {
        for (eng::Node* node : harness->findByClass("ProgressTimer"))
            if (node->getParent() == picture("UP_DJV_GlassFront.png"))
                return dynamic_cast<eng::ProgressTimer*>(node);
        return nullptr;
    }
    /// Clean, repaired, the juice and the popcorn stood in for: the tray may be served.
    void readyToServe() {
        openCafe();
        ASSERT_TRUE(cleanTheCafe());
        ASSERT_NO_FATAL_FAILURE(repairByStandIn());
        ASSERT_NO_FATAL_FAILURE(juiceByStandIn());
        ASSERT_NO_FATAL_FAILURE(popcornByStandIn());
    }
};

TEST_F(CaffeMainViewTest, APieceBesideTheBinGoesHomeAndEachBinnedOnePays) {
    openCafe();
    EXPECT_TRUE(isTherterOpen);
    const Vec2 home = piece(3)->getPosition();
    // Both conditions are needed: a bin that has not started its slide has no running action
    // either, so the position tells the two cases apart.
    ASSERT_TRUE(advanceUntil(
        [&] { return bin()->getNumberOfRunningActions() == 0 && bin()->getPositionX() > 0; }, 3));
    EXPECT_EQ(bin()->getPosition(), Vec2(94, 98));
    ASSERT_TRUE(dragNode(piece(3), Vec2{400, 250}));
    EXPECT_EQ(piece(3)->getPosition(), home);
    ASSERT_TRUE(binPiece(3));
    // Eight pieces less the one binned leaves 7 on the counter; the missed drop before it did not
    // count.
    EXPECT_TRUE(harness->findByLabel("7"));
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
}

TEST_F(CaffeMainViewTest, TwentyFourMovesLeaveADirtAtFifteenAndTheTwentyFifthClearsIt) {
    openCafe();
    ASSERT_TRUE(binAllPieces());
    eng::Sprite* dust = picture(gptest::kCafeFloorDust[0]);
    // The false keeps the finger down after the 24th move, so the tool is still held for the panel
    // check and for the single move that follows.
    ASSERT_TRUE(rubDirt(0, dust, 24, false));
    EXPECT_EQ(dust->getOpacity(), 15);
    EXPECT_LT(toolButton(0)->getParent()->getPositionX(), 0) << "the panel slides out while a tool is held";
    // Same finger position as in rubDirt: the tip is 140 below the finger, so taking the tip from
    // the dirt's position puts the finger 140 above it. The 25th move takes the last 15 of opacity
    // at once.
    moreMoves(dust->getPosition() - gptest::kCafeFloorTip, 1);
    EXPECT_EQ(dust->getOpacity(), 0);
    harness->touchUp(0, {500, 500});
    harness->advance(1.5);
    // Eight pieces and one dust at 3 coins each make 27.
    EXPECT_EQ(Total_Coin, 3 * 9);
}

TEST_F(CaffeMainViewTest, ALiftedFloorToolStaysQuietUntilItsWindowEndsWhileTheWallToolSoundsAgainAtOnce) {
    openCafe();
    ASSERT_TRUE(binAllPieces());
    eng::Sprite* dust = picture(gptest::kCafeFloorDust[0]);
    ASSERT_TRUE(rubDirt(0, dust, 3));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u);
    EXPECT_FALSE(lastPlaying("WaterClean.mp3")) << "the lift stops it";
    ASSERT_TRUE(rubDirt(0, dust, 3));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 1u) << "its window is still open";
    // The window outlasts the lift, so only time reopens the sound; the second rub came too early
    // and left the count at 1.
    harness->advance(3.4);
    ASSERT_TRUE(rubDirt(0, dust, 3));
    EXPECT_EQ(timesPlayed("WaterClean.mp3"), 2u);

    eng::Sprite* wall = picture(gptest::kCafeWallDirt[0]);
    ASSERT_TRUE(rubDirt(1, wall, 3));
    ASSERT_TRUE(rubDirt(1, wall, 3));
    EXPECT_EQ(timesPlayed("Mouth Spray.mp3"), 2u) << "the wall tool's lift closes its window";
}

TEST_F(CaffeMainViewTest, TheWebToolComesOnlyAfterFloorAndWallAndTheirButtonsGo) {
    openCafe();
    ASSERT_TRUE(binAllPieces());
    // Waits for the panel to come in first; otherwise the web tool would be out of reach merely
    // because the panel is, and the next check would prove nothing.
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(toolButton(0))); }, 3));
    EXPECT_FALSE(harness->reach(toolButton(2))) << "shrunk until floor and wall are done";
    ASSERT_TRUE(cleanFamily(0, gptest::kCafeFloorDust));
    EXPECT_FALSE(harness->reach(toolButton(2)));
    ASSERT_TRUE(cleanFamily(1, gptest::kCafeWallDirt));
    EXPECT_FALSE(harness->reach(toolButton(0)));
    EXPECT_FALSE(harness->reach(toolButton(1)));
    // tapNode succeeds even when the machine ignores the touch, so the unchanged count of tap
    // sounds is what shows the refusal.
    const size_t taps = timesPlayed("tap button.mp3");
    ASSERT_TRUE(tapNode(drinkMachine()));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "the machine waits for all the cleaning";
    ASSERT_TRUE(cleanFamily(2, gptest::kCafeWebs));
    harness->advance(1.5);
    // Eight pieces and eleven dirts (5 floor, 3 wall, 3 webs) at 3 coins each make 57.
    EXPECT_EQ(Total_Coin, 3 * (8 + 11));
    ASSERT_TRUE(tapNode(drinkMachine()));
    harness->step();
    EXPECT_EQ(shownScene(), "DrinkBackView");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u) << "pushed over the hub";
}

TEST_F(CaffeMainViewTest, TheRepairIsPaidOnceAndTheJuiceStepFollowsItsOwnPop) {
    openCafe();
    ASSERT_TRUE(cleanTheCafe());
    harness->advance(1.5);
    // Read only after the last cleaning coins have landed, or they would be mistaken for the
    // repair's pay.
    const int clean = Total_Coin;
    ASSERT_NO_FATAL_FAILURE(repairByStandIn());
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, clean + 3);
    EXPECT_EQ(customer()->getPositionX(), 132) << "she walked in";
    EXPECT_EQ(customer()->getNumberOfRunningActions(), 0);

    // The juice scene's stand-in: its flavour and flag, as it would leave them before its pop.
    ASSERT_NO_FATAL_FAILURE(juiceByStandIn());
    EXPECT_EQ(juice()->getPercentage(), 100);
    EXPECT_EQ(juice()->getSprite()->getFileName(), "UP_DMV_Juice4.png");
    EXPECT_EQ(customer()->getNumberOfRunningActions(), 0) << "no second walk-in";
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, clean + 6) << "one burst for the repair, one for the juice";
    // One more second without a change shows that the repair is not paid again when the hub
    // returns from the juice.
    harness->advance(1);
    EXPECT_EQ(Total_Coin, clean + 6);
    EXPECT_EQ(hand_CaffeMain->hand()->getPosition(), popcornMachine()->getPosition());
}

TEST_F(CaffeMainViewTest, TheTrayWaitsForJuiceAndPopcornAndGoesBackWhenMissed) {
    openCafe();
    ASSERT_TRUE(cleanTheCafe());
    const Vec2 home = tray()->getPosition();
    // The true result only says that the drag was carried out; whether the customer took the tray
    // shows in its position.
    ASSERT_TRUE(serveTheTray());
    EXPECT_EQ(tray()->getPosition(), home) << "not before both are done";
    ASSERT_NO_FATAL_FAILURE(repairByStandIn());
    ASSERT_NO_FATAL_FAILURE(juiceByStandIn());
    ASSERT_TRUE(serveTheTray());
    EXPECT_EQ(tray()->getPosition(), home);
    ASSERT_NO_FATAL_FAILURE(popcornByStandIn());
    EXPECT_EQ(picture("UP_PMV_DonePopcorn.png")->getParent(), tray());

    // Everything is ready now, so only the wrong place, far from the serving finger's (150, 480),
    // sends the tray home.
    ASSERT_TRUE(dragNode(tray(), Vec2{600, 300}));
    EXPECT_EQ(tray()->getPosition(), home);
    harness->advance(0.3);
    EXPECT_EQ(hand_CaffeMain->hand()->getPosition(), Vec2(144, 381)) << "the hand shows the way again";
    harness->advance(1.2);
    EXPECT_GT(hand_CaffeMain->hand()->getPositionY(), 381);
}

TEST_F(CaffeMainViewTest, TheServedTrayEndsTheLevelOnceThreeAndAHalfSecondsLater) {
    readyToServe();
    ASSERT_TRUE(serveTheTray());
    EXPECT_LT(tray()->getScale(), 1) << "served: it shrinks";
    // A raw drag from where the tray stood, because a second serving would start another ending
    // and show up as a second sound below.
    harness->drag(Vec2(146, 376), gptest::kCafeServing, 10);  // the shrinking tray is not taken again
    harness->advance(3.0);
    EXPECT_FALSE(setting_CaffeMain->isFanOpen());
    harness->advance(0.5);
    EXPECT_TRUE(setting_CaffeMain->isFanOpen());
    harness->advance(1);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u) << "one end, one fall of stars";
    // Nineteen cleaning steps, the repair and the juice make 21 paid steps, 63 coins; the popcorn
    // and the serving add none.
    EXPECT_EQ(Total_Coin, 3 * 21);
}

TEST_F(CaffeMainViewTest, TheBackKeyOpensTheExitPopupAfterTwoSeconds) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(CaffeMainView::createScene());
}

}  // namespace
