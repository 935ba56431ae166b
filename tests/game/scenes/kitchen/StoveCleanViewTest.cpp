// The stove close-up played as a child would: five pieces of garbage, then the sponge and the
// spray; it pops itself once both are finished.
#include "scenes/kitchen/StoveCleanView.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "game/scenes/kitchen/CloseUps.h"
#include "services/Hand_Indication.h"

namespace {

using eng::Vec2;
using Kind = eng::testing::Harness::SceneChange::Kind;

// The number in these patterns starts at 1: the sponge, button(1), has six stains to rub and the
// spray, button(2), has seven.
constexpr const char* kSponge = "UP_Stove_SpongeDirt%d.png";
constexpr const char* kSpray = "UP_Stove_Dirt%d.png";

class StoveCleanViewTest : public gptest::CloseUpTest {
protected:
    // The stove is pushed over a base scene, so that its own pop at the end has a scene to return
    // to.
    void openStove() { pushOverABase(StoveCleanView::createScene()); }
    [[nodiscard]] eng::Sprite* garbage(int n) const { return picture("UP_Stove_Garbage%d.png", n); }
    [[nodiscard]] eng::Sprite* bin() const { return picture("KC_bin.png"); }
    // Ends only when button(2) can be taken, so a caller may rub at once. A piece that can't be
    // dropped ends it early with false.
    bool binAllGarbage(Where where = Where::current()) {
        harness->advance(1.7);  // the bin is in
        for (int n = 1; n <= 5; ++n)
            if (!dropInto(garbage(n), bin(), where)) return false;
        return waitUntilReady(button(2), 3, where);
    }
};

TEST_F(StoveCleanViewTest, APieceCountsTheMomentItTouchesTheBinAndIsNeverCountedAgain) {
    openStove();
    // The bin starts off to the right and needs up to 1.7 s to slide in; a piece dropped earlier
    // would not find it at 946.
    EXPECT_EQ(bin()->getPosition(), Vec2(1500, 94));
    harness->advance(1.7);
    EXPECT_EQ(bin()->getPosition(), Vec2(946, 94));
    ASSERT_NE(harness->findByLabel("5"), nullptr);

    // Still in the finger: counted as soon as it meets the bin, the finger not yet lifted.
    harness->touchDown(0, harness->centreOf(garbage(1)));
    const Vec2 over = harness->centreOf(bin());
    // The piece's centre is read afresh at every move, so the finger goes i/20 of the way still
    // left and is on the bin by i = 20. The break leaves the finger down where the count changed,
    // which the checks below depend on.
    for (int i = 1; i <= 20; ++i) {
        harness->touchMove(
            0, harness->centreOf(garbage(1)) + (over - harness->centreOf(garbage(1))) * (i / 20.0f));
        harness->step();
        if (harness->findByLabel("4")) break;
    }
    EXPECT_NE(harness->findByLabel("4"), nullptr);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_EQ(timesPlayed("seed put in aquarium.mp3"), 1u);
    harness->touchUp(0, over);
    harness->advance(0.8);
    EXPECT_EQ(garbage(1)->getScale(), 0);  // shrunk to nothing in the bin

    // The shrunken piece still lies in the bin, so this drag starts on it; neither the label nor
    // the coins may change a second time.
    harness->drag(harness->centreOf(bin()) + Vec2(0, 1), {300, 300}, 5);
    EXPECT_NE(harness->findByLabel("4"), nullptr);
    EXPECT_EQ(Total_Coin, 3);
}

TEST_F(StoveCleanViewTest, APieceLetGoElsewhereGoesStraightHomeAndTheHintStartsAgainFromTheFirstLeft) {
    openStove();
    harness->advance(1.7);
    ASSERT_TRUE(dropInto(garbage(1), bin()));
    ASSERT_TRUE(dragNode(garbage(3), Vec2{600, 300}));
    // No time is advanced after the drag, so a slow glide home would fail here.
    EXPECT_EQ(garbage(3)->getPosition(), Vec2(404, 529));
    EXPECT_EQ(garbage(3)->getLocalZOrder(), 1);
    // Piece 1 is binned and piece 3 was the last one touched, yet the hand starts from piece 2.
    EXPECT_EQ(hand_Stove->hand()->getPosition(), garbage(2)->getPosition());  // the first piece left
    // The two waits bracket the delay: at 0.25 s the hand is still hidden, at 0.35 s it shows.
    harness->advance(0.25);
    EXPECT_EQ(hand_Stove->hand()->getOpacity(), 0);  // it sets off 0.3 s later
    harness->advance(0.1);
    EXPECT_GT(hand_Stove->hand()->getOpacity(), 0);
    EXPECT_NE(harness->findByLabel("4"), nullptr);
}

TEST_F(StoveCleanViewTest, TheToolsWaitForTheFifthPieceAndEachStainTakesNinetyEightMoves) {
    openStove();
    harness->advance(1.7);
    // Four pieces are not enough: the tool column must still be out of reach at x = 1200.
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(dropInto(garbage(n), bin()));
    EXPECT_FALSE(harness->reach(button(1)));
    EXPECT_EQ(button(1)->getPositionX(), 1200);
    ASSERT_TRUE(dropInto(garbage(5), bin()));
    EXPECT_NE(harness->findByLabel("0"), nullptr);
    const size_t praise = praiseCount();
    EXPECT_EQ(praise, 1u);  // the last piece
    // With the wait below this bounds the column's arrival: later than 1.4 s after the fifth
    // piece, and by about 1.9 s.
    harness->advance(1.4);
    EXPECT_FALSE(harness->reach(button(1)));
    ASSERT_TRUE(waitUntilReady(button(1), 0.5));
    EXPECT_EQ(bin()->getPosition(), Vec2(1500, 94));

    eng::Sprite* stain = picture(kSponge, 1);
    const int coins = Total_Coin;
    // A move takes 2 off the opacity, so 97 moves leave 255 - 194 = 61. The 98th, which would
    // leave 59, clears the stain outright and pays 3 coins. The finger stays down after the 97th
    // so that the last move belongs to the same rub.
    ASSERT_TRUE(rubWith(button(1), fingerUnder(stain), 97, false));
    EXPECT_EQ(stain->getOpacity(), 61);
    gptest::KitchenPlayTest::moreMoves(fingerUnder(stain), 1);
    EXPECT_EQ(stain->getOpacity(), 0);
    EXPECT_EQ(Total_Coin, coins + 3);
    harness->touchUp(0, fingerUnder(stain));
}

TEST_F(StoveCleanViewTest, AToolPutDownKeepsItsRubbingAndItsHintMovesToTheFirstStainLeft) {
    openStove();
    ASSERT_TRUE(binAllGarbage());
    ASSERT_TRUE(rubWith(button(1), fingerUnder(picture(kSponge, 1)), 98));  // stain 1 gone
    ASSERT_TRUE(waitUntilReady(button(1)));
    ASSERT_TRUE(rubWith(button(1), fingerUnder(picture(kSponge, 2)), 10));
    // Ten moves at 2 each: 255 - 20 = 235.
    EXPECT_EQ(picture(kSponge, 2)->getOpacity(), 235);
    ASSERT_TRUE(waitUntilReady(button(1)));
    // Held without moving, the tool rubs nothing; 0.6 s is enough for the hint to reach the height
    // of stain 2, as stain 1 is gone.
    harness->touchDown(0, harness->centreOf(button(1)));
    harness->advance(0.6);
    EXPECT_NEAR(hand_Stove->hand()->getPositionY(), picture(kSponge, 2)->getPositionY(), 1e-3);
    harness->touchUp(0, harness->centreOf(button(1)));
    EXPECT_EQ(picture(kSponge, 2)->getOpacity(), 235);
}

TEST_F(StoveCleanViewTest, TheSpongeScrubsAtMostOncePerWindowAndTheSprayLoopsWhileHeld) {
    openStove();
    ASSERT_TRUE(binAllGarbage());
    // 97 moves (1.6 s) of sponge over one stain: the clip at once and again after 1.59 s.
    ASSERT_TRUE(rubWith(button(1), fingerUnder(picture(kSponge, 1)), 97));
    EXPECT_EQ(timesPlayed("sponge.mp3"), 2u);
    EXPECT_FALSE(harness->isEffectPlaying("sponge.mp3"));
    ASSERT_TRUE(waitUntilReady(button(2)));
    // The finger is kept down here, because the loop can only be heard while the spray is held.
    ASSERT_TRUE(rubWith(button(2), fingerUnder(picture(kSpray, 1)), 5, false));
    EXPECT_TRUE(harness->isEffectPlaying("Mouth Spray.mp3"));
    harness->touchUp(0, {500, 500});
    EXPECT_FALSE(harness->isEffectPlaying("Mouth Spray.mp3"));
}

TEST_F(StoveCleanViewTest, BothToolsFinishedTheStoveIsDoneAndPopsItself) {
    openStove();
    ASSERT_TRUE(binAllGarbage());
    ASSERT_TRUE(rubAll(1, kSponge, 6, 98));
    harness->advance(0.3);
    // Opacity 150 marks a finished tool, both on its button and on the picture that is carried.
    EXPECT_EQ(button(1)->getOpacity(), 150);
    EXPECT_EQ(picture("UP_Crw_UseTool1.png")->getOpacity(), 150);
    ASSERT_TRUE(waitUntilReady(button(2)));  // the column came back for the spray
    const size_t taps = timesPlayed("tap button.mp3");
    // A finished button must ignore the finger, so the tap sound's count stays as it was.
    harness->tap(harness->centreOf(button(1)));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps);
    EXPECT_FALSE(isStoveViewDone);

    ASSERT_TRUE(rubAll(2, kSpray, 7, 98));
    EXPECT_TRUE(isStoveViewDone);
    // Every piece and every stain pays 3 coins: 3 * 18 = 54.
    EXPECT_EQ(Total_Coin, 3 * (5 + 6 + 7));
    const double done = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 2));
    // The clock is only looked at between frames, so the pop may be seen up to one frame (1/60 s)
    // away from 1.5 s.
    EXPECT_NEAR(harness->now() - done, 1.5, 1.0 / 60 + 1e-6);
    // Only the base scene is left.
    EXPECT_EQ(harness->sceneChanges().back().depth, 1u);
}

}  // namespace
