// The two bench popups of the big garden, each played as a child would, by one table of tests for
// both: a patch over the other crack, a nail onto a filled place, the hammer only on a nailed and
// unhammered place and its taps (refused while it moves, the nail's frames half a second after
// each), the paint tools' arrival, the paint's 72 moves and its clip, the close and its burst, and
// the arrows at the other bench or the pot.
#include "scenes/garden/BenchPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/garden/BigGardenPlay.h"

namespace {

using eng::Vec2;
using gptest::Side;

struct BenchCase {
    Side side;
    const char* name;
    const char* frames;  // %d: the nail after its taps
    int otherHint;       // the hint layer whose arrow points at the other bench
};
const BenchCase kBenches[] = {
    {Side::Left, "Left", "UP_KillSetOnBenchAnim%d.png", 1},
    {Side::Right, "Right", "UP_KillSetOnBenchAnimR%d.png", 2},
};

class BenchPopupTest : public gptest::BigGardenTest, public testing::WithParamInterface<BenchCase> {
protected:
    void SetUp() override {
        openGarden();
        ASSERT_TRUE(allLitter());
        ASSERT_TRUE(openBench(side()));
    }
    [[nodiscard]] Side side() const { return GetParam().side; }
    [[nodiscard]] Side other() const { return side() == Side::Left ? Side::Right : Side::Left; }
    [[nodiscard]] const gptest::PopupPieces& p() const { return popup(side()); }
    [[nodiscard]] eng::Sprite* place(int n) const { return p().places[static_cast<size_t>(n - 1)]; }
    [[nodiscard]] bool shows(int n, int frame) const {
        return harness->findByPicture(numbered(GetParam().frames, frame)) == place(n);
    }
};

TEST_P(BenchPopupTest, APatchSticksOnlyOnItsOwnCrackAndGoesBackWhenLiftedShort) {
    // Over the top of the bench, so that its own crack is not met on the way to the other.
    ASSERT_TRUE(waitFree(p().patches[0]));
    const Vec2 otherCrack = harness->centreOf(p().cracks[1]) - gptest::kPatchCarry;
    harness->dragPath({harness->centreOf(p().patches[0]), {933, 640}, {otherCrack.x, 640}, otherCrack});
    EXPECT_NE(p().patches[0]->getTag(), 10) << "the other crack takes nothing";
    EXPECT_TRUE(p().patches[0]->isVisible()) << "back on the side panel";
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 0u);
    ASSERT_TRUE(patch(side(), 0, 0));
    EXPECT_EQ(p().patches[0]->getTag(), 10);
    EXPECT_EQ(timesPlayed("cooking drop.mp3"), 1u);
    EXPECT_EQ(p().icons[0]->getScaleX(), 0) << "no nail before both patches";
    ASSERT_TRUE(patch(side(), 1, 1));
    EXPECT_FALSE(p().cracks[0]->isVisible());
    EXPECT_FALSE(p().cracks[1]->isVisible());
    harness->advance(1.1);
    EXPECT_EQ(Total_Coin, 3 * 19 + 6);
    EXPECT_GT(p().icons[0]->getScaleX(), 0) << "nail icon 1 has grown";
}

TEST_P(BenchPopupTest, APlaceThatHoldsANailRefusesAnother) {
    ASSERT_TRUE(bothPatches(side()));
    ASSERT_TRUE(driveNail(side(), 1, 1));
    ASSERT_TRUE(nail(side(), 2, 1));
    EXPECT_NE(p().icons[1]->getTag(), 10) << "not used";
    EXPECT_EQ(p().icons[1]->getPosition(), Vec2(933, 522)) << "back on the side panel";
    ASSERT_TRUE(nail(side(), 2, 2));
    EXPECT_EQ(p().icons[1]->getTag(), 10);
    EXPECT_TRUE(place(2)->isVisible());
}

TEST_P(BenchPopupTest, TheHammerSettlesOnlyOnANailedPlaceAndItsTapsDriveTheNailInFrames) {
    ASSERT_TRUE(bothPatches(side()));
    ASSERT_TRUE(nail(side(), 1, 1));
    ASSERT_TRUE(setHammer(side(), 4));
    EXPECT_NE(p().hammer->getTag(), 33) << "place 4 holds no nail";
    EXPECT_FALSE(p().hammer->isVisible());
    EXPECT_TRUE(p().hammerIcon->isVisible()) << "back on the side panel";

    ASSERT_TRUE(setHammer(side(), 1));
    EXPECT_EQ(p().hammer->getTag(), 33);
    EXPECT_EQ(place(1)->getTag(), 20);
    // Moving to its spot and resting there: 1.5 s in which a tap does nothing.
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(p().hammer));
    harness->advance(1.0);
    EXPECT_EQ(timesPlayed("HammerTap.mp3"), 0u);
    EXPECT_TRUE(shows(1, 1));
    for (int frame = 2; frame <= 4; ++frame) {
        ASSERT_TRUE(tapHammer(side()));
        harness->advance(0.45);
        EXPECT_TRUE(shows(1, frame - 1)) << frame;
        harness->advance(0.1);
        EXPECT_TRUE(shows(1, frame)) << frame;
        EXPECT_EQ(timesPlayed("HammerTap.mp3"), static_cast<size_t>(frame - 1));
    }
    EXPECT_EQ(place(1)->getTag(), 333);
    harness->advance(1);
    EXPECT_FALSE(p().hammer->isVisible()) << "it hides after the third tap";
    EXPECT_GT(p().icons[1]->getScaleX(), 0) << "the next nail";
    EXPECT_EQ(p().icons[2]->getScaleX(), 0) << "one at a time";
}

TEST_P(BenchPopupTest, AHammerTakenAgainBeforeTheLastOneHidItStaysInTheChildsHand) {
    ASSERT_TRUE(bothPatches(side()));
    ASSERT_TRUE(driveNail(side(), 1, 1));
    // At once: the next nail and the hammer, well within the 1.5 s the last hammer waits to hide.
    ASSERT_TRUE(nail(side(), 2, 2));
    ASSERT_TRUE(setHammer(side(), 2));
    harness->advance(2);
    EXPECT_TRUE(p().hammer->isVisible());
    ASSERT_TRUE(tapHammer(side()));
    harness->advance(0.6);
    EXPECT_TRUE(shows(2, 2));
}

TEST_P(BenchPopupTest, ThePaintToolsComeOneSecondAfterTheFourthNailsSecondTap) {
    ASSERT_TRUE(bothPatches(side()));
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(driveNail(side(), n, n));
    ASSERT_TRUE(nail(side(), 4, 4));
    ASSERT_TRUE(setHammer(side(), 4));
    ASSERT_TRUE(tapHammer(side()));
    ASSERT_TRUE(tapHammer(side()));
    harness->advance(0.95);
    EXPECT_EQ(p().colourBox->getScaleX(), 0);
    harness->advance(0.1);
    EXPECT_GT(p().colourBox->getScaleX(), 0);
    EXPECT_GT(p().brush->getScaleX(), 0);
}

TEST_P(BenchPopupTest, APatchIsPaintedAtThe72ndMoveAndTheSpongeClipStartsOncePerWindow) {
    ASSERT_TRUE(bothPatches(side()));
    ASSERT_TRUE(fourNails(side()));
    harness->advance(2);
    ASSERT_TRUE(rubWith(p().brush, brushOn(side(), 0), gptest::kPaintMoves - 1, false));
    EXPECT_EQ(p().patches[0]->getOpacity(), 42);
    EXPECT_EQ(timesPlayed("sponge rub.mp3"), 1u) << "71 moves in 1.29 s";
    moreMoves(brushOn(side(), 0), 1);
    EXPECT_EQ(p().patches[0]->getOpacity(), 0);
    harness->advance(0);
    moreMoves(brushOn(side(), 1), 10);
    EXPECT_EQ(timesPlayed("sponge rub.mp3"), 2u) << "the window has closed";
    EXPECT_TRUE(lastPlaying("sponge rub.mp3"));
    harness->touchUp(0, brushOn(side(), 1));
    EXPECT_FALSE(lastPlaying("sponge rub.mp3")) << "cut at the lift";
    EXPECT_EQ(p().patches[1]->getOpacity(), 255 - 3 * 10);
    EXPECT_TRUE(p().brush->isVisible()) << "back on the side panel";
    EXPECT_TRUE(popupOpen(side()));
}

TEST_P(BenchPopupTest, ThePopupClosesOneAndAHalfSecondsAfterThePaintWithItsBurstASecondLater) {
    ASSERT_TRUE(bothPatches(side()));
    ASSERT_TRUE(fourNails(side()));
    ASSERT_TRUE(paint(side()));
    EXPECT_EQ(harness->findByPicture("UP_MGV_DoneBench.png"), gardenBench(side()));
    harness->advance(1.4);
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 0u);
    const size_t bursts = timesPlayed("tool_particle.mp3");
    harness->advance(0.2);
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 1u);
    harness->advance(0.85);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts);
    harness->advance(0.1);
    EXPECT_EQ(timesPlayed("tool_particle.mp3"), bursts + 1);
    EXPECT_FALSE(popupOpen(side()));
    EXPECT_TRUE(arrowAt(GetParam().otherHint, gardenBench(other())->getPosition())) << "the other bench";
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    // A done bench ignores taps; the other opens.
    ASSERT_TRUE(tapNode(gardenBench(side())));
    harness->advance(0.6);
    EXPECT_FALSE(popupOpen(side()));
    EXPECT_EQ(adCounter, 1);
    ASSERT_TRUE(repairBench(other()));
    EXPECT_TRUE(arrowAt(1, pot()->getPosition())) << "both done: the pot";
    EXPECT_EQ(adCounter, 2);
}

INSTANTIATE_TEST_SUITE_P(BothBenches, BenchPopupTest, testing::ValuesIn(kBenches),
                         [](const testing::TestParamInfo<BenchCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
