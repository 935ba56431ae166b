// The pipe and the wall-tile cabins, one table: nothing is picked before the crack opens the board,
// a piece let go short or over another's place goes back to its slot, one within 25 units of its
// own place goes in at once (at the finger for the pipes, 50 above it for the tiles), the second
// set of tiles grows in after the fourth, and the last piece sets the flag and pops the cabin 3 s
// later. The back key does nothing; leaving through the exit popup leads to the swimming menu.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/pool/PoolPlay.h"
#include "services/setting_panel.h"

namespace {

class CabinTest : public gptest::JigsawCabinPlay,
                  public ::testing::WithParamInterface<gptest::CabinUnderTest> {
protected:
    void SetUp() override { pushCabin(c()); }
    [[nodiscard]] const gptest::CabinUnderTest& c() const { return GetParam(); }
    [[nodiscard]] eng::Sprite* thumb(int n) const { return picture(c().thumbnail, n); }
    [[nodiscard]] eng::Sprite* piece(int n) const { return picture(c().piece, n); }
    /// The panel's gear fans its buttons out; then its home button opens the exit popup.
    bool openTheExitPopup() {
        if (!tapNode(picture("Btn_setting.png")->getParent())) return false;
        harness->advance(0.6);
        if (!tapNode(picture("Btn_Menu.png")->getParent())) return false;
        return advanceUntil([] { return isExitPopupVisible; }, 0.5);
    }
    /// The last piece carried until it goes in, the finger still down; the time it went in.
    double placeTheLastPieceAndHold() {
        const int n = c().pieces;
        const Vec2 from = harness->centreOf(thumb(n)), to = fingerOnTarget(c(), n);
        harness->touchDown(0, from);
        harness->step();
        for (int i = 1; i <= 20 && !piece(n)->isVisible(); ++i) {
            harness->touchMove(0, from + (to - from) * (static_cast<float>(i) / 20));
            if (piece(n)->isVisible()) break;
            harness->step();
        }
        return harness->now();
    }
    [[nodiscard]] int shownPieces() const {
        int shown = 0;
        for (int n = 1; n <= c().pieces; ++n) shown += piece(n)->isVisible() ? 1 : 0;
        return shown;
    }
};

TEST_P(CabinTest, NothingIsPickedBeforeTheBoardOpens) {
    // Where the first thumbnail waits and where its piece goes, with the board still at scale 0.
    const ViewScales s = ViewScales::current();
    harness->touchDown(0, s.scaled(930, 611));
    harness->step();
    moreMoves(fingerOnTarget(c(), 1), 10);
    harness->touchUp(0, fingerOnTarget(c(), 1));
    harness->step();
    EXPECT_EQ(shownPieces(), 0);
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(timesPlayed("tap button.mp3"), 0u);
}

TEST_P(CabinTest, APieceLetGoShortOrOverAnotherPlaceGoesBackToItsSlot) {
    ASSERT_TRUE(openBoard(c()));
    const Vec2 slot = thumb(1)->getPosition();
    ASSERT_TRUE(carry(c(), 1, {500, 300}, false));
    EXPECT_FALSE(thumb(1)->isVisible()) << "the drag sprite stands in for it";
    EXPECT_EQ(harness->findAllByPicture(numbered(c().piece, 1)).size(), 2u) << "showing the whole piece";
    harness->touchUp(0, {500, 300});
    harness->step();
    EXPECT_TRUE(thumb(1)->isVisible());
    EXPECT_EQ(thumb(1)->getPosition(), slot);
    ASSERT_TRUE(carry(c(), 1, fingerOnTarget(c(), 2)));
    EXPECT_EQ(shownPieces(), 0) << "not over another's place";
    EXPECT_TRUE(thumb(1)->isVisible());
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), 0u);
}

TEST_P(CabinTest, APieceGoesInWithin25UnitsOfItsPlaceOnBothAxes) {
    ASSERT_TRUE(openBoard(c()));
    ASSERT_TRUE(carry(c(), 1, fingerOnTarget(c(), 1, {26, 0})));
    EXPECT_FALSE(piece(1)->isVisible()) << "26 aside";
    ASSERT_TRUE(carry(c(), 1, fingerOnTarget(c(), 1, {0, -26})));
    EXPECT_FALSE(piece(1)->isVisible()) << "26 below";
    // The finger still down: it goes in on the move.
    ASSERT_TRUE(carry(c(), 1, fingerOnTarget(c(), 1, {24, 24}), false));
    EXPECT_TRUE(piece(1)->isVisible());
    EXPECT_FALSE(thumb(1)->isVisible());
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("Put Sound.mp3"), 1u);
    harness->touchUp(0, {500, 300});
    harness->step();
    EXPECT_FALSE(thumb(1)->isVisible()) << "the lift changes nothing";
}

TEST_P(CabinTest, TheLastPieceSetsTheFlagAndThePopFollows3sLater) {
    ASSERT_TRUE(openBoard(c()));
    for (int n = 1; n <= 4 && n < c().pieces; ++n) ASSERT_TRUE(carry(c(), n, fingerOnTarget(c(), n)));
    if (c().pieces > 4) {
        // Tiles 5 to 7 grow into the first three slots in 0.2 s; the fourth slot stays empty.
        EXPECT_EQ(thumb(5)->getPosition(), ViewScales::current().scaled(930, 611));
        EXPECT_LT(thumb(5)->getScaleX(), 0.5f) << "growing";
        harness->advance(0.2);
        for (int n = 5; n <= 7; ++n) EXPECT_GT(thumb(n)->getScaleX(), 0.99f) << n;
        for (int n = 5; n < 7; ++n) ASSERT_TRUE(carry(c(), n, fingerOnTarget(c(), n)));
    }
    EXPECT_FALSE(is_toilet_clean[c().cabin]);
    const double in = placeTheLastPieceAndHold();
    ASSERT_TRUE(piece(c().pieces)->isVisible());
    EXPECT_TRUE(is_toilet_clean[c().cabin]) << "at the last placement";
    EXPECT_EQ(Total_Coin, 3 * (c().pieces + 1)) << "each piece's and the end's, booked at once";
    EXPECT_TRUE(touch_manage);
    harness->touchUp(0, {500, 300});
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1u; }, 3.1));
    EXPECT_NEAR(harness->now() - in, 3, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(touch_manage);
}

TEST_P(CabinTest, TheCabinKeepsItsFullHeightOverABanner) {
    heightY = 768;
    host.setBannerHeight("96");
    harness->advance(0.5);
    eng::Node* layer = harness->runningScene()->getChildren().front().get();
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1);
}

TEST_P(CabinTest, TheBackKeyDoesNothing) {
    harness->advance(2.5);
    harness->back();
    harness->step();
    EXPECT_FALSE(isExitPopupVisible);
    harness->advance(1);
    EXPECT_FALSE(isExitPopupVisible);
}

TEST_P(CabinTest, LeftThroughTheExitPopupTheSwimmingMenuShowsAlone) {
    WhichSubLevelCall = kAreaSwimming;
    isLevelScreen = false;
    harness->advance(1);
    ASSERT_TRUE(openTheExitPopup());
    harness->advance(0.3);
    ASSERT_TRUE(tapNode(picture("UP_ExitYes.png")->getParent()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Swiming_Level_Popup"; }, 2));
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_FALSE(touch_manage);
}

TEST_P(CabinTest, OnePoppingWithItsExitPopupOpenTakesThePopupAlong) {
    ASSERT_TRUE(openBoard(c()));
    for (int n = 1; n <= c().pieces; ++n) {
        ASSERT_TRUE(carry(c(), n, fingerOnTarget(c(), n)));
        if (n == 4) harness->advance(0.3);
    }
    harness->advance(1.5);
    ASSERT_TRUE(openTheExitPopup());
    ASSERT_EQ(harness->director()->getSceneStackSize(), 2u);
    ASSERT_TRUE(advanceUntil([&] { return harness->director()->getSceneStackSize() == 1u; }, 1.5));
    EXPECT_FALSE(isExitPopupVisible);
    EXPECT_FALSE(touch_manage);
}

INSTANTIATE_TEST_SUITE_P(PipeAndTile, CabinTest, ::testing::ValuesIn(gptest::kCabins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
