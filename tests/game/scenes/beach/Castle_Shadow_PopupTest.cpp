// The castle shadow puzzle as a child plays it: the pieces onto their shadows by their drop box,
// the twins, the ticks, the pages, the touch locks and the hand-over to the designer.
#include <gtest/gtest.h>

#include <string>

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "game/scenes/beach/CastlePlay.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;

// Drives the shadow puzzle with simulated drags and taps and checks the coins, sounds, ticks and
// pages that result. The puzzle tests start with openPuzzle, which also records the ticks in their
// order, then run the clock until the side panel is open. After that the waits are exact: a fill
// locks touches for 2 s, then its tick locks them for another 1.6 s, so changing one wait can move
// a later tap to the other side of a lock.
class Castle_Shadow_PopupTest : public gptest::CastleTest {
protected:
    [[nodiscard]] size_t interstitials() const {
        return host.countRequests(host::AdCall::Show_InterstitialAD);
    }
    // Counts the burst nodes still in the scene, not those ever started, so a burst removed early
    // would lower the total.
    [[nodiscard]] size_t bursts() const {
        size_t n = 0;
        for (eng::Node* node : harness->findByClass("ParticleSystem"))
            n += static_cast<eng::ParticleSystem*>(node)->getFileName() == "toolComplete.plist";
        return n;
    }
};

// The two waits add up to 3.6 s, just past the opening, which is why the other puzzle tests
// advance by 3.6 before their first touch.
TEST_F(Castle_Shadow_PopupTest, NothingCanBePickedBeforeThePanelOpensAtThreeAndAHalfSeconds) {
    openPuzzle();
    harness->advance(3.3);
    EXPECT_FALSE(harness->reach(piece(1))) << "parked until the panel opens";
    harness->advance(0.3);
    EXPECT_TRUE(harness->reach(piece(1)));
    EXPECT_FALSE(piece(5)->isVisible()) << "page 2 waits";
}

struct DropCase {
    const char* name;
    int piece;
    int shadowOf;  // whose shadow the box goes to
    Vec2 aside;    // how far from that shadow's centre the box lands
    // Fills the twin shadow first and then aims the tested drop at that same twin, so it needs a
    // piece from 4 to 8.
    bool filledFirst;
    bool fills;
};

class CastleDrops : public Castle_Shadow_PopupTest, public testing::WithParamInterface<DropCase> {};

TEST_P(CastleDrops, OnlyTheBoxOnTheOwnEmptyShadowFillsIt) {
    const DropCase& c = GetParam();
    openPuzzle();
    harness->advance(3.6);
    if (c.filledFirst) {
        ASSERT_TRUE(dropOnShadow(c.piece, true));
    }
    // The counts below are taken only once the locks of an earlier fill are over, so its coins and
    // sound are not credited to the tested drop.
    ASSERT_TRUE(advanceUntil([&] { return isIdle(); }, 4));
    const int coins = Total_Coin;
    const size_t rubs = timesPlayed("Hand Rub.mp3");
    ASSERT_TRUE(dropAt(c.piece, shadow(c.shadowOf, c.filledFirst)->getPosition() + c.aside));
    EXPECT_EQ(timesPlayed("Hand Rub.mp3"), rubs + (c.fills ? 1 : 0));
    EXPECT_EQ(Total_Coin, coins + (c.fills ? 3 : 0)) << "booked at the drop";
    EXPECT_EQ(piece(c.piece)->getPosition().x, 119) << "back in its slot at once";
    if (c.fills) {
        EXPECT_EQ(shadow(c.piece)->getOpacity(), 254);
    }
}

// In the second case the box lands at (-22.5, 60) from the shadow. Adding kCastleDropFromCentre
// (22.5, -30) puts the piece's centre at (0, 30), over the shadow while its box is beside it, so a
// check on the picture's centre would wrongly fill it.
INSTANTIATE_TEST_SUITE_P(
    Puzzle, CastleDrops,
    testing::Values(DropCase{"TheBoxOnTheOwnShadow", 1, 1, {0, 0}, false, true},
                    DropCase{"TheCentreOverTheShadowButTheBoxBeside", 1, 1, {-22.5f, 60}, false, false},
                    DropCase{"AnotherPiecesShadow", 2, 1, {0, 0}, false, false},
                    DropCase{"AFilledShadow", 4, 4, {0, 0}, true, false}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(Castle_Shadow_PopupTest, PieceFourEarnsOneTickTwoSecondsAfterItsSecondFillInEitherOrder) {
    for (bool twinFirst : {false, true}) {
        SCOPED_TRACE(twinFirst ? "twin first" : "shadow first");
        openPuzzle();
        harness->advance(3.6);
        ASSERT_TRUE(dropOnShadow(4, twinFirst));
        harness->advance(2.5);
        EXPECT_FALSE(tick(4)->isVisible()) << "one fill of two";
        // Carried again, its empty shadow blinks.
        ASSERT_TRUE(advanceUntil([&] { return isIdle(); }, 3));
        // Held down without a drag, because the blinking exists only while the piece is carried;
        // lifting it here must fill nothing, or the coin total below would differ.
        harness->touchDown(0, harness->reach(piece(4)).point);
        harness->advance(0.3);
        EXPECT_GT(shadow(4, !twinFirst)->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shadow(4, twinFirst)->getNumberOfRunningActions(), 0u) << "the filled one does not";
        harness->touchUp(0, harness->reach(piece(4)).point);
        ASSERT_TRUE(dropOnShadow(4, !twinFirst));
        harness->advance(1.95);
        EXPECT_FALSE(tick(4)->isVisible());
        harness->advance(0.1);
        EXPECT_TRUE(tick(4)->isVisible());
        EXPECT_EQ(Total_Coin, 6);
        // Waits out the tick's 1.6 s lock, so the silent tap below is due to the finished piece
        // and not to the lock.
        harness->advance(1.7);
        const size_t taps = timesPlayed("tap.mp3");
        ASSERT_TRUE(tapNode(piece(4)));
        EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "a finished piece is not picked";
        // The coins are global and outlive the scene, so the second pass needs them back at 0 to
        // reach 6 again.
        Total_Coin = 0;
    }
}

TEST_F(Castle_Shadow_PopupTest, TapsDuringTheLocksDoNothingAndTheDimArrowNeither) {
    openPuzzle();
    harness->advance(3.6);
    ASSERT_TRUE(tapNode(arrow(false)));
    EXPECT_FALSE(piece(5)->isVisible()) << "the dim arrow";
    ASSERT_TRUE(dropOnShadow(1));
    harness->advance(0.5);
    const size_t taps = timesPlayed("tap.mp3");
    harness->tap(harness->centreOf(piece(2)));
    harness->tap(harness->centreOf(arrow(true)));
    EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "inside the hand's 2 s";
    // This is 2.1 s after the drop: the hand's lock is over and the tick has just appeared, so the
    // next tap falls in the second lock.
    harness->advance(1.6);
    EXPECT_TRUE(tick(1)->isVisible());
    harness->tap(harness->centreOf(piece(2)));
    EXPECT_EQ(timesPlayed("tap.mp3"), taps) << "inside the tick's 1.6 s";
    harness->advance(1.7);
    ASSERT_TRUE(tapNode(arrow(true)));
    EXPECT_TRUE(piece(5)->isVisible());
    EXPECT_EQ(tick(1)->getOpacity(), 0);
    ASSERT_TRUE(switchPage());
    EXPECT_EQ(tick(1)->getOpacity(), 255) << "its tick shows again beside it";
    EXPECT_TRUE(tick(1)->isVisible());
}

TEST_F(Castle_Shadow_PopupTest, TheEighthTickEndsThePuzzleWithThirteenBurstsAndTheDesignerFadesIn) {
    openPuzzle();
    harness->advance(3.6);
    ASSERT_TRUE(solvePuzzle());
    ASSERT_TRUE(advanceUntil([&] { return Shadow_popup_setting && Shadow_popup_setting->isFanOpen(); }, 5));
    EXPECT_EQ(bursts(), 13u);
    // Pieces 1 to 3 have one shadow and 4 to 8 have two, so 3 + 5 x 2 = 13 fills, each worth 3
    // coins.
    EXPECT_EQ(Total_Coin, 39);
    EXPECT_FALSE(harness->director()->getEventDispatcher()->isEnabled()) << "no touch, no key";
    EXPECT_EQ(interstitials(), 0u);
    harness->advance(1.05);
    EXPECT_EQ(interstitials(), 1u);
    EXPECT_TRUE(isInTransition());
    harness->advance(1.1);
    EXPECT_EQ(shownScene(), "Castle_View");
    EXPECT_TRUE(harness->director()->getEventDispatcher()->isEnabled()) << "on again after the fade";
}

TEST_F(Castle_Shadow_PopupTest, TheBackKeyWaitsTwoSecondsThenOpensAndClosesTheExitPopup) {
    expectTheBackKeyToOpenAndCloseTheExitPopup(Castle_Shadow_Popup::createScene());
}

}  // namespace
