// The big garden's planting close-up played as a child would: nothing answers during a dig or a
// cover, only the hinted hole takes the spade, a seed counts only on its own spot, a tool let go
// away from its target is back at once, the holes are covered in any order without coins, a flower
// shows from its 15th move, a move over two flowers counts for the first, and the close-up pops
// itself a second after the third flower with seven bursts in all. Left through its exit popup, it
// leaves the town map alone on the stack.
#include "scenes/garden/GardenView_New.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/garden/BigGardenPlay.h"
#include "services/ViewScales.h"

namespace {

using eng::Vec2;

// Plays the planting close-up from the first dig to the last flower, pushed over a base scene so
// that its own pop can be seen as a shorter stack. The stages build on one another: dig three
// holes, sow three seeds, cover the holes, then water three flowers. A test therefore runs the
// helpers for the earlier stages before it checks a later one. Progress is read from tags,
// pictures, coins and sounds, and running actions on the background tell that a dig is under way.
class GardenViewNewTest : public gptest::BigGardenTest {
protected:
    void SetUp() override {
        pushOverABase(GardenView_New::createScene());
        takePlantingPieces();
    }
    // Holes go in the order 1, 2, 3, because while digging only the hinted hole takes the spade. A
    // true result means the gestures were played, not that the holes were dug: digOrCover also
    // succeeds on a hole that refuses the spade.
    bool digAll() {
        for (int n = 1; n <= 3; ++n)
            if (!digOrCover(n)) return false;
        return true;
    }
    bool sowAll() {
        for (int k = 1; k <= 3; ++k)
            if (!sowSeed(k)) return false;
        return true;
    }
    // Covering uses the same spade gesture as digging, told apart only by the stage. The wait for
    // the can makes the helper return when watering can start.
    bool coverAll() {
        for (int n = 1; n <= 3; ++n)
            if (!digOrCover(n)) return false;
        return advanceUntil([&] { return waitFree(plantingCan()); }, 7);
    }
    [[nodiscard]] eng::Sprite* background() const { return picture("UP_GCV_Background.png"); }
};

TEST_F(GardenViewNewTest, TouchesDuringADigDoNothingAndItsFourFramesFollowOneASecond) {
    ASSERT_TRUE(digOrCover(1));
    EXPECT_GT(background()->getNumberOfRunningActions(), 0u);
    const Vec2 spadeAt = spade()->getPosition();
    // The touch falls at about 0.5 s, inside the dig and before its first frame. The frames come
    // at about 0.8, 1.8, 2.8 and 3.8 s, so the later looks at about 0.9 and 3.9 s find the first
    // and the fourth.
    harness->advance(0.5);
    harness->touchDown(0, harness->centreOf(spade()));
    harness->touchMove(0, {600, 500});
    harness->step();
    harness->touchUp(0, {600, 500});
    EXPECT_EQ(spade()->getPosition(), spadeAt) << "the spade stays at its work";
    EXPECT_FALSE(hole(1)->isVisible()) << "the first frame comes at 0.8 s";
    harness->advance(0.4);
    EXPECT_EQ(harness->findByPicture("UP_GCV_MittiAnim1.png"), hole(1));
    harness->advance(3);
    EXPECT_EQ(harness->findByPicture("UP_GCV_MittiAnim4.png"), hole(1));
    EXPECT_EQ(timesPlayed("cotton rub.mp3"), 4u) << "one a stroke";
}

TEST_F(GardenViewNewTest, OnlyTheHintedHoleTakesTheSpadeAndALetGoSpadeIsBackAtOnce) {
    ASSERT_TRUE(spadeReady());
    const Vec2 rest = spade()->getPosition();
    ASSERT_TRUE(digOrCover(2));
    // The gesture itself succeeded, so the still background is the proof that no dig began.
    EXPECT_EQ(background()->getNumberOfRunningActions(), 0u) << "hole 2 is not the hinted one";
    EXPECT_EQ(spade()->getPosition(), rest) << "back at once";
    EXPECT_EQ(hole(1)->getTag(), 10) << "the hint chose hole 1";
    EXPECT_NE(hole(2)->getTag(), 10);
    ASSERT_TRUE(digOrCover(1));
    EXPECT_GT(background()->getNumberOfRunningActions(), 0u);
    // This starts at hole 1 again, which is already dug. The coin count below shows that the
    // repeat earns nothing.
    ASSERT_TRUE(digAll());
    harness->advance(5);
    EXPECT_EQ(Total_Coin, 3) << "one burst for the three holes";
}

TEST_F(GardenViewNewTest, ASeedCountsOnlyOnItsOwnSpotAndTheBagsComeOneAtATime) {
    ASSERT_TRUE(digAll());
    ASSERT_TRUE(advanceUntil([&] { return waitFree(bag(1)); }, 7));
    EXPECT_FALSE(bag(2)->isVisible());
    // The carry offset is taken off so that the seed, not the finger, arrives on spot 2.
    ASSERT_TRUE(dragNode(bag(1), harness->centreOf(spot(2)) - gptest::kSeedCarry));
    EXPECT_FALSE(spot(2)->isVisible());
    // Several sprites share this picture, and the moving seed is the fourth one found. A new
    // sprite with the same picture ahead of it would shift the index.
    EXPECT_EQ(harness->findAllByPicture("UP_GCV_MoveSeedBee.png").at(3)->getPosition(), kParkedPosition)
        << "the moving seed is parked";
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 0u);
    ASSERT_TRUE(sowSeed(1));
    EXPECT_TRUE(spot(1)->isVisible());
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 1u);
    EXPECT_TRUE(bag(2)->isVisible()) << "the next bag comes down";
    ASSERT_TRUE(sowSeed(2));
    ASSERT_TRUE(sowSeed(3));
    harness->advance(2);
    // Four bursts of three coins: one for the three holes together and one for each seed.
    EXPECT_EQ(Total_Coin, 3 * 4);
}

TEST_F(GardenViewNewTest, TheHolesAreCoveredInAnyOrderWithoutCoinsAndThenTheCanComes) {
    ASSERT_TRUE(digAll());
    ASSERT_TRUE(sowAll());
    // The last seed's coins need time to arrive. A count saved too early would make them look like
    // coins for covering.
    harness->advance(2);
    const int coins = Total_Coin;
    for (int n : {3, 1, 2}) {
        ASSERT_TRUE(digOrCover(n)) << n;
        harness->advance(0.1);
        // The tag is already 20 a tenth of a second after the gesture, so it marks a hole as taken
        // for covering without waiting for the frames to run back.
        EXPECT_EQ(hole(n)->getTag(), 20) << n;
    }
    ASSERT_TRUE(advanceUntil([&] { return waitFree(plantingCan()); }, 7));
    EXPECT_EQ(harness->findByPicture("UP_GCV_MittiAnim1.png"), hole(1)) << "covered back to frame 1";
    harness->advance(1);
    EXPECT_EQ(Total_Coin, coins);
}

TEST_F(GardenViewNewTest, AFlowerShowsFromIts15thMoveAndAMoveOverTwoCountsForTheFirst) {
    ASSERT_TRUE(digAll());
    ASSERT_TRUE(sowAll());
    ASSERT_TRUE(coverAll());
    ASSERT_TRUE(waterFlower(2, 14));
    EXPECT_FALSE(flower(2)->isVisible());
    // The 15th move comes in a new take of the can, so the flower's count has to outlast the
    // put-down.
    ASSERT_TRUE(waterFlower(2, 1));
    EXPECT_TRUE(flower(2)->isVisible());
    EXPECT_EQ(harness->findByPicture("UP_GCV_Flower2Anim1.png"), flower(2));
    // Between flowers 1 and 2 the sensor meets both: only flower 1 counts.
    const Vec2 between = {(flower(1)->getBoundingBox().getMaxX() + flower(2)->getBoundingBox().getMinX()) / 2,
                          harness->centreOf(flower(1)).y};
    eng::Sprite* can = plantingCan();
    ASSERT_TRUE(rubWith(can, between - gptest::kBigGardenCanSensor, 15));
    EXPECT_TRUE(flower(1)->isVisible());
    EXPECT_EQ(harness->findByPicture("UP_GCV_Flower2Anim1.png"), flower(2)) << "still at 15";
    EXPECT_EQ(can->getPosition(), Vec2(284, 642)) << "back at once";
}

TEST_F(GardenViewNewTest, TheCloseUpPopsASecondAfterTheThirdFlowerWithSevenBursts) {
    ASSERT_TRUE(digAll());
    ASSERT_TRUE(sowAll());
    ASSERT_TRUE(coverAll());
    for (int k = 1; k <= 2; ++k) ASSERT_TRUE(waterFlower(k, gptest::kFlowerGrows));
    // The finger stays down after the last move, so the silence checked below comes from the grown
    // flower and not from a lift.
    ASSERT_TRUE(waterFlower(3, gptest::kFlowerGrows, false));
    EXPECT_EQ(flower(3)->getTag(), 10);
    EXPECT_EQ(harness->findByPicture("UP_GCV_Flower3Anim5.png"), flower(3));
    EXPECT_FALSE(lastPlaying("Shower.mp3"));
    harness->touchUp(0, {600, 600});
    // The two waits close in on the one second: the close-up is still there at 0.95 s and gone at
    // 1.05 s.
    harness->advance(0.95);
    EXPECT_TRUE(inPlanting());
    harness->advance(0.1);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "popped";
    harness->advance(1);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), 7u);
    // Seven bursts of three coins make 21: one for the holes, three for the seeds and three for
    // the flowers.
    EXPECT_EQ(Total_Coin, 3 * 7);
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 1u);
}

TEST_F(GardenViewNewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    // The fixture has already pushed one close-up; this check is given a second scene of its own.
    expectTheBackKeyToOpenAndCloseTheExitPopup(GardenView_New::createScene());
}

// Kept apart from the fixture above, whose set-up pushes the close-up over a plain base: this exit
// needs the opened garden underneath.
class PlantingExitTest : public gptest::BigGardenTest {};

TEST_F(PlantingExitTest, LeftThroughItsExitPopupThePlantingLeavesTheTownMapAloneOnTheStack) {
    openGarden();
    harness->director()->pushScene(GardenView_New::createScene());
    harness->advance(2.1);
    ASSERT_EQ(harness->director()->getSceneStackSize(), 2u);
    harness->back();
    ASSERT_TRUE(advanceUntil([] { return isExitPopupVisible; }, 1));
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    // The popup grows in, and its Yes button is tapped only once the parent that carries it has
    // reached full scale.
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    ASSERT_TRUE(tapNode(yes));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Map_Level" && !isInTransition(); }, 3));
    // The stack held the garden and the close-up, so a size of 1 shows that leaving removed both
    // and not just the top one.
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
