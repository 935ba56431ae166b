// The map puzzle played as a child would, pushed over a plain scene as the hub pushes it: its two
// tray pages, a piece onto its own slot, another's or none, and the end: the flag and the pop.
#include "scenes/study/SDT_Update_MapView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/study/StudyPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kMapSlots;

// Plays the map puzzle by dragging pieces from a tray of two pages onto their slots. A drop ends
// in one of three ways: placed on its own slot, refused with an error clip on another's, or
// silently sent home when it meets none. A slot's opacity tells whether it is filled, a piece's
// opacity whether it is placed, and a piece's scale whether its page is showing. Sounds are
// counted from the start of the test, so later checks expect the earlier ones to be included.
constexpr const char* kErrorClips[] = {"No.mp3", "girl-oops-try-again.mp3", "ohono.mp3", "wrong_ans123.mp3"};

class SDT_Update_MapViewTest : public gptest::StudyTest {
protected:
    // The map lies over a base scene, so the stack holds two scenes until the puzzle pops itself;
    // the last test counts on this.
    void openMap() {
        pushOverABase(SDT_Update_MapView::createScene());
        harness->step();
    }
    // Both page buttons share one picture, and the one that is not flipped leads back.
    [[nodiscard]] eng::Sprite* prev() const {
        for (eng::Sprite* b : harness->findAllByPicture("STD_Update_PuzzleView_PrevBtn.png"))
            if (!b->isFlippedX()) return b;
        return nullptr;
    }
    // Adds up all four clips, so the check holds whichever of them a wrong drop plays.
    [[nodiscard]] size_t errorClips() const {
        size_t n = 0;
        for (const char* clip : kErrorClips) n += timesPlayed(clip);
        return n;
    }
    [[nodiscard]] Vec2 slot(int k) const { return kMapSlots[static_cast<size_t>(k - 1)]; }
};

TEST_F(SDT_Update_MapViewTest, SetUpHidesTheSlotsAndTheSecondPageAndMovesTheCounter) {
    // Set to false first, so that true afterwards can only come from opening the scene.
    isLevelClean = false;
    openMap();
    EXPECT_TRUE(isLevelClean);
    ASSERT_NE(STD_UPDATE_MapviewSetting, nullptr);
    EXPECT_EQ(STD_UPDATE_MapviewSetting->coinHolder()->getPosition(), Vec2(815, 600));
    EXPECT_EQ(STD_UPDATE_MapviewSetting->barBackground()->getPosition(), Vec2(950, 600));
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 0.8f);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(mapSlot(k)->getOpacity(), 0) << k;
        // Pieces 1 to 4 make up the first page at full scale; 5 to 7 wait on the second at scale
        // 0.
        EXPECT_EQ(mapPiece(k)->getScale(), k <= 4 ? 1 : 0) << k;
    }
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 0u);
}

TEST_F(SDT_Update_MapViewTest, TheTwoPagesTakeTurnsAndAPieceOnTheHiddenPageIsOutOfReach) {
    openMap();
    EXPECT_EQ(prev()->getOpacity(), 150);
    ASSERT_TRUE(tapNode(prev()));
    harness->advance(0.5);
    EXPECT_EQ(mapPiece(5)->getScale(), 0) << "the inactive button does nothing";

    // Piece 6's place lies between pieces 2 and 3: a touch there takes nothing.
    harness->tap(screen({505, 713}));
    harness->advance(0.2);
    EXPECT_EQ(mapSlot(6)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);

    ASSERT_TRUE(tapNode(mapNext()));
    EXPECT_EQ(mapNext()->getOpacity(), 150);
    EXPECT_EQ(prev()->getOpacity(), 255);
    EXPECT_EQ(mapPiece(1)->getScale(), 0) << "at once";
    harness->advance(0.2);
    EXPECT_EQ(mapPiece(6)->getScale(), 1) << "in 0.2 s";
    harness->advance(0.5);
    ASSERT_TRUE(dropMapPiece(6, slot(6)));
    EXPECT_EQ(mapSlot(6)->getOpacity(), 255);

    // Paged while the dropped piece still squashes: it stays hidden.
    ASSERT_TRUE(waitUntilReady(prev()));
    // Makes sure that the squash is still running when the page turns. If it had ended, the check
    // that it does not bring the hidden piece back would prove nothing.
    ASSERT_GT(mapPiece(6)->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(tapNode(prev()));
    harness->advance(0.8);
    EXPECT_EQ(mapPiece(6)->getScale(), 0);
    EXPECT_FLOAT_EQ(mapPiece(1)->getScale(), 1);
    ASSERT_TRUE(waitUntilReady(mapNext()));
    ASSERT_TRUE(tapNode(mapNext()));
    harness->advance(0.2);
    EXPECT_FLOAT_EQ(mapPiece(6)->getScale(), 1);
    EXPECT_EQ(mapPiece(6)->getOpacity(), 150) << "a placed piece pages along, dimmed";
}

TEST_F(SDT_Update_MapViewTest, OnlyItsOwnSlotTakesAPieceAndEveryDropSendsItBackToTheTray) {
    openMap();
    const Vec2 tray2 = mapPiece(2)->getPosition();
    harness->touchDown(0, harness->reach(mapPiece(2)).point);
    harness->step();
    harness->advance(0.3);
    EXPECT_GT(mapSlot(2)->getOpacity(), 0) << "its slot blinks while it is held";
    // A held piece is carried 50 above the finger, so the finger goes 50 below slot 3 to put piece
    // 2 exactly on it.
    harness->touchMove(0, screen(slot(3) - Vec2(0, 50)));
    harness->step();
    EXPECT_EQ(mapPiece(2)->getLocalZOrder(), 10);
    EXPECT_NEAR(mapPiece(2)->getPositionX(), slot(3).x, 0.01f) << "50 above the finger";
    EXPECT_NEAR(mapPiece(2)->getPositionY(), slot(3).y, 0.01f);
    harness->touchUp(0, screen(slot(3) - Vec2(0, 50)));
    EXPECT_EQ(errorClips(), 1u) << "another slot";
    EXPECT_EQ(mapPiece(2)->getPosition(), tray2) << "back at once";
    EXPECT_EQ(mapPiece(2)->getLocalZOrder(), 2);
    EXPECT_EQ(mapSlot(2)->getOpacity(), 0);
    EXPECT_EQ(mapSlot(3)->getOpacity(), 0);

    harness->advance(0.7);
    // This place meets no slot, so the error count stays at the 1 from the drop before.
    ASSERT_TRUE(dropMapPiece(2, {100, 300}));
    EXPECT_EQ(errorClips(), 1u) << "beside every slot: silently home";
    EXPECT_EQ(mapPiece(2)->getPosition(), tray2);

    harness->advance(0.7);
    const int coins = Total_Coin;
    const size_t praise = praiseCount();
    ASSERT_TRUE(dropMapPiece(2, slot(2) + Vec2(25, -25)));  // its square still meets the slot's
    EXPECT_EQ(mapSlot(2)->getOpacity(), 255);
    EXPECT_EQ(mapPiece(2)->getOpacity(), 150);
    EXPECT_EQ(mapPiece(2)->getPosition(), tray2);
    EXPECT_EQ(timesPlayed("Puzzle Put.mp3"), 1u);
    EXPECT_EQ(praiseCount(), praise + 1);
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->advance(1);
    // A placed piece may be out of reach or merely dimmed; only one that is both reachable and at
    // full opacity would be wrong.
    EXPECT_FALSE(harness->reach(mapPiece(2)) && mapPiece(2)->getOpacity() == 255);
    // Tapped at its centre without asking whether it can be reached, since a placed piece may not
    // be.
    harness->tap(harness->centreOf(mapPiece(2)));
    harness->step();
    EXPECT_EQ(mapSlot(2)->getOpacity(), 255) << "placed for good: no blink starts";
    EXPECT_EQ(mapSlot(2)->getNumberOfRunningActions(), 0u);
}

TEST_F(SDT_Update_MapViewTest, APieceWithin30OfItsSlotOnBothAxesIsPlacedAndFartherGoesHomeSilently) {
    openMap();
    // The first page's pieces, each just beyond its slot's edge one way, then just within: a
    // piece's 30 x 30 square against its slot's.
    for (const gptest::SquareEdge& r : gptest::squareEdges(1, 30, 30)) {
        SCOPED_TRACE(r.k);
        const int coins = Total_Coin;
        // Gives the piece time to settle in the tray after the drop before it is taken again.
        harness->advance(0.7);
        ASSERT_TRUE(dropMapPiece(r.k, slot(r.k) + r.beyond));
        EXPECT_EQ(mapSlot(r.k)->getOpacity(), 0) << "beyond: not placed";
        EXPECT_EQ(mapPiece(r.k)->getOpacity(), 255);
        EXPECT_EQ(errorClips(), 0u) << "and near no other slot";
        harness->advance(0.7);
        ASSERT_TRUE(dropMapPiece(r.k, slot(r.k) + r.within));
        EXPECT_EQ(mapSlot(r.k)->getOpacity(), 255) << "within: placed";
        EXPECT_EQ(mapPiece(r.k)->getOpacity(), 150);
        // Compared with the coins from before both drops, so the one beyond the edge must have
        // paid nothing and the one within it 3.
        EXPECT_EQ(Total_Coin, coins + 3);
    }
}

TEST_F(SDT_Update_MapViewTest, TheSeventhPieceSetsTheFlagAndPopsTwoSecondsLater) {
    openMap();
    ASSERT_TRUE(solveTheMap());
    // The two seconds run from here, right after the last piece. All seven are placed by now, at 3
    // coins each: 21.
    const double last = harness->now();
    EXPECT_EQ(Total_Coin, 21);
    harness->advance(1.9);
    EXPECT_FALSE(StudyRoomCheckDone[1]);
    EXPECT_EQ(harness->director()->getSceneStackSize(), 2u);
    // The flag was still off at 1.9 s, so it has to come by 2.1 s; the time is then held to within
    // one frame of 2 s.
    ASSERT_TRUE(advanceUntil([] { return StudyRoomCheckDone[1]; }, 0.2));
    EXPECT_NEAR(harness->now() - last, 2, 1.0 / 60 + 1e-6);
    // The pop shows in the stack only after a further frame, which leaves just the base scene.
    harness->step();
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_GE(timesPlayed("ending particle.mp3"), 1u) << "the stars after 1 s";
}

}  // namespace
