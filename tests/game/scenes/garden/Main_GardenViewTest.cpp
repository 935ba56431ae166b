// The big garden played as a child would: the litter into the bin (counted while the finger is
// still down, home at once when lifted short, a binned piece never picked again, a tap on the
// locked pot picking the litter beside it), the locked benches, and the watering once the pot's
// planting is done (counts per plant, one move for two plants, the end once, nothing after it).
#include "scenes/garden/Main_GardenView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/garden/BigGardenPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

class MainGardenViewTest : public gptest::BigGardenTest {
protected:
    /// Finger 0 down on the piece and moved towards the bin until the piece's box meets it.
    bool carryIntoTheBin(int n) {
        if (!binReady()) return false;
        Harness::TouchResult r = harness->reach(litter(n));
        if (!r) return false;
        harness->touchDown(0, r.point);
        const Vec2 to = harness->centreOf(bin()) - gptest::kLitterCarry;
        for (int i = 1; i <= 10; ++i) {
            harness->touchMove(0, r.point + (to - r.point) * (static_cast<float>(i) / 10));
            harness->step();
        }
        return true;
    }
};

TEST_F(MainGardenViewTest, APieceCountsAsSoonAsItsBoxMeetsTheBinWithTheFingerStillDown) {
    openGarden();
    EXPECT_EQ(binLabel()->getString(), "19");
    ASSERT_TRUE(carryIntoTheBin(5));
    EXPECT_EQ(binLabel()->getString(), "18") << "counted mid-drag";
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
    EXPECT_EQ(litter(5)->getTag(), 10);
    harness->advance(1.2);
    EXPECT_EQ(Total_Coin, 3);
    harness->touchUp(0, harness->centreOf(bin()));
    harness->advance(1);
    EXPECT_EQ(binLabel()->getString(), "18");
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(litter(5)->getScaleX(), 0) << "it jumped into the bin, shrinking";
}

TEST_F(MainGardenViewTest, APieceLiftedShortGoesHomeAtOnceAndTheHintStartsFromTheLowestPieceOut) {
    openGarden();
    ASSERT_TRUE(binPiece(1));
    const Vec2 home = litter(5)->getPosition();
    ASSERT_TRUE(binReady());
    harness->touchDown(0, harness->centreOf(litter(5)));
    harness->touchMove(0, {420, 600});
    harness->step();
    EXPECT_EQ(litter(5)->getLocalZOrder(), 20) << "raised while carried";
    harness->touchUp(0, {420, 600});
    EXPECT_EQ(litter(5)->getPosition(), home);
    EXPECT_EQ(litter(5)->getLocalZOrder(), 1);
    EXPECT_EQ(handOf(1)->getPosition(), litter(2)->getPosition()) << "the hint from piece 2";
    EXPECT_EQ(binLabel()->getString(), "18");
}

TEST_F(MainGardenViewTest, ABinnedPieceIsNeverPickedAgain) {
    openGarden();
    ASSERT_TRUE(carryIntoTheBin(1));
    harness->touchUp(0, harness->centreOf(bin()));
    harness->step();
    // Still falling into the bin, where a finger could land on it.
    const Vec2 at = harness->centreOf(litter(1));
    ASSERT_GT(litter(1)->getScaleX(), 0);
    harness->touchDown(0, at);
    harness->touchMove(0, at + Vec2(200, 200));
    harness->step();
    EXPECT_NE(harness->centreOf(litter(1)), at + Vec2(200, 260)) << "it does not follow the finger";
    harness->touchUp(0, at + Vec2(200, 200));
    harness->advance(2);
    EXPECT_EQ(binLabel()->getString(), "18");
}

TEST_F(MainGardenViewTest, LockedBenchesOpenNothingAndATapOnTheLockedPotPicksTheLitterBesideIt) {
    openGarden();
    ASSERT_TRUE(binReady());
    ASSERT_TRUE(tapNode(gardenBench(gptest::Side::Left)));
    ASSERT_TRUE(tapNode(gardenBench(gptest::Side::Right)));
    harness->advance(1);
    EXPECT_FALSE(popupOpen(gptest::Side::Left));
    EXPECT_FALSE(popupOpen(gptest::Side::Right));
    EXPECT_EQ(adCounter, 0);
    // Piece 19 lies over the pot's box: the pot lets the touch through.
    const Vec2 piece19 = litter(19)->getPosition();
    ASSERT_TRUE(pot()->getBoundingBox().containsPoint(piece19));
    ASSERT_TRUE(dragNode(litter(19), harness->centreOf(bin()) - gptest::kLitterCarry));
    EXPECT_EQ(binLabel()->getString(), "18");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u) << "the pot pushed nothing";
}

TEST_F(MainGardenViewTest, TheLastPieceSendsTheBinAwayAndPointsAtBothBenches) {
    openGarden();
    ASSERT_TRUE(allLitter());
    harness->advance(1.5);
    EXPECT_EQ(bin()->getPositionX(), -1500);
    EXPECT_TRUE(arrowAt(1, gardenBench(gptest::Side::Left)->getPosition()));
    EXPECT_TRUE(arrowAt(2, gardenBench(gptest::Side::Right)->getPosition()));
    EXPECT_EQ(Total_Coin, 3 * 19);
}

TEST_F(MainGardenViewTest, TheBackKeyOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Main_GardenView::createScene());
}

// --- the watering, once the benches and the planting are done ------------------------------------

class GardenWateringTest : public MainGardenViewTest {
protected:
    void SetUp() override {
        openGarden();
        ASSERT_TRUE(upToTheWatering());
        harness->advance(1);
        m_coins = Total_Coin;
    }
    /// Where the can's sensor meets plants 1 and 3 at once.
    [[nodiscard]] Vec2 overPlants1And3() const {
        const eng::Rect a = plant(1)->getBoundingBox(), b = plant(3)->getBoundingBox();
        return {(a.getMaxX() + b.getMinX()) / 2, (a.getMidY() + b.getMidY()) / 2};
    }
    int m_coins = 0;
};

TEST_F(GardenWateringTest, OneMoveCountsForTwoPlantsAndThePlantsGrowAt50And100) {
    ASSERT_TRUE(water(overPlants1And3(), 49));
    EXPECT_NE(plant(3)->getTag(), 10);
    EXPECT_EQ(harness->findByPicture("UP_MGV_FlW1Anim2.png"), plant(1)) << "plant 1 counted too (35 or more)";
    ASSERT_TRUE(water(overPlants1And3(), 1));
    EXPECT_EQ(plant(3)->getTag(), 10) << "plant 3 grows at 50";
    EXPECT_EQ(harness->findByPicture("UP_MGV_FlW3Anim2.png"), plant(3));
    // Plant 1 has 50: 49 more leave it short, the 50th grows it; lifting in between keeps the count.
    ASSERT_TRUE(water(harness->centreOf(plant(1)) - Vec2(20, 0), 49));
    EXPECT_NE(plant(1)->getTag(), 10);
    EXPECT_EQ(harness->findByPicture("UP_MGV_FlW1Anim3.png"), plant(1));
    ASSERT_TRUE(water(harness->centreOf(plant(1)) - Vec2(20, 0), 1));
    EXPECT_EQ(plant(1)->getTag(), 10);
    harness->advance(1.5);
    EXPECT_EQ(Total_Coin, m_coins + 6);
    EXPECT_FALSE(setting_BigGarden->isFanOpen());
}

TEST_F(GardenWateringTest, TheThirdPlantEndsTheGardenOnceAndLaterTouchesDoNothing) {
    ASSERT_TRUE(waterPlant(3));
    ASSERT_TRUE(waterPlant(1));
    ASSERT_TRUE(water(harness->centreOf(plant(2)), 99));
    EXPECT_NE(plant(2)->getTag(), 10);
    ASSERT_TRUE(water(harness->centreOf(plant(2)), 5, false));
    EXPECT_EQ(plant(2)->getTag(), 10) << "grown at its 100th move";
    EXPECT_FALSE(lastPlaying("Shower.mp3")) << "the shower stops at the end";
    harness->touchUp(0, harness->centreOf(plant(2)) - gptest::kBigGardenCanSensor);
    harness->advance(2);
    EXPECT_TRUE(setting_BigGarden->isFanOpen());
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 2u) << "the planting's stars and the garden's";
    EXPECT_EQ(Total_Coin, m_coins + 3 * 4) << "three plants and the end";
    EXPECT_FALSE(harness->reach(canButton())) << "the side panel stays out";
    const size_t sounds = harness->soundsPlayed().size();
    for (int k = 1; k <= 3; ++k) harness->tap(harness->centreOf(plant(k)));
    harness->drag(harness->centreOf(plant(2)), harness->centreOf(plant(1)));
    harness->advance(2);
    EXPECT_EQ(harness->soundsPlayed().size(), sounds) << "nothing answers";
    EXPECT_EQ(timesPlayed("ending particle.mp3"), 2u);
    for (int level = 0; level <= 10; ++level) EXPECT_FALSE(isLevel_Done[level]);
}

}  // namespace
