// The picture jigsaw played as a child would, pushed over a plain scene as the hub pushes it: the
// shuffled order, the tray that always shows the first four thumbs left, thumbs sent on while they
// still move, a drop on another piece's place, the hint button, and the end: the flag and the pop.
#include "scenes/study/STD_Update_PuzzleView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/GameState.h"
#include "eng/base/Random.h"
#include "game/scenes/study/StudyPlay.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::kFramePlaces;
using gptest::kJigsawSlots;

class STD_Update_PuzzleViewTest : public gptest::StudyTest {
protected:
    void openJigsaw() {
        pushOverABase(STD_Update_PuzzleView::createScene());
        harness->step();
    }
    /// The pieces of the thumbs in their order: thumb k shows order[k]'s picture and was made k-th.
    [[nodiscard]] std::vector<int> thumbOrder() const {
        std::vector<std::pair<size_t, int>> made;
        const auto& children = layer()->getChildren();
        for (int j = 0; j < 9; ++j) {
            const auto at = std::find_if(children.begin(), children.end(),
                                         [&](const auto& c) { return c.get() == jigsawThumb(j); });
            made.emplace_back(static_cast<size_t>(at - children.begin()), j);
        }
        std::sort(made.begin(), made.end());
        std::vector<int> order;
        for (const auto& [at, j] : made) order.push_back(j);
        return order;
    }
    /// The first four pieces of the order whose thumbs are not placed yet, -1 for empty slots.
    [[nodiscard]] static std::array<int, 4> firstFourLeft(const std::vector<int>& order,
                                                          const std::vector<int>& placed) {
        std::array<int, 4> left{-1, -1, -1, -1};
        size_t s = 0;
        for (int j : order)
            if (s < 4 && std::find(placed.begin(), placed.end(), j) == placed.end()) left[s++] = j;
        return left;
    }
    [[nodiscard]] bool trayIsStill() const {
        for (int j = 0; j < 9; ++j)
            if (jigsawThumb(j)->getNumberOfRunningActions() > 0) return false;
        return true;
    }
};

TEST_F(STD_Update_PuzzleViewTest, TheOrderIsTheSeedsShuffleAndTheFirstFillShowsItsFirstFour) {
    for (uint32_t seed : {1u, 7u, 1234u}) {
        SCOPED_TRACE(seed);
        // The shuffle as the platform's generator gives it in a run of this seed: from the last
        // place down, each place swaps with one drawn below it.
        gptest::drawAsFirstMade(seed, "STD_Update_PuzzleView");
        std::array<int, 9> expected{};
        for (int j = 0; j < 9; ++j) expected[static_cast<size_t>(j)] = j;
        for (uint32_t i = 9; i >= 1; --i) std::swap(expected[i - 1], expected[eng::arc4random() % i]);

        resetGameStateForTests();
        eng::Random::seedAll(seed);
        how_open = 1;
        openJigsaw();
        const double opened = harness->now();
        EXPECT_EQ(how_open, 0);
        EXPECT_TRUE(isLevelClean);
        EXPECT_EQ(STD_UPDATE_PUZZLESettig->coinHolder()->getPosition(), Vec2(815, 600));
        const std::vector<int> order = thumbOrder();
        EXPECT_EQ(order, std::vector<int>(expected.begin(), expected.end()));
        for (int j = 0; j < 9; ++j) EXPECT_EQ(jigsawPiece(j)->getOpacity(), 0) << j;
        ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
        EXPECT_NEAR(harness->now() - opened, 1.5 + 0.25 + 0.8, 0.05)
            << "four thumbs 0.5 s apart, then the rocking";
        EXPECT_EQ(tray(), firstFourLeft(order, {}));
        for (int s = 0; s < 4; ++s) {
            EXPECT_FLOAT_EQ(jigsawThumb(order[static_cast<size_t>(s)])->getScale(), 0.95f);
            EXPECT_EQ(jigsawThumb(order[static_cast<size_t>(s)])->getRotation(), 0);
        }
        for (size_t k = 4; k < 9; ++k) EXPECT_FALSE(jigsawThumb(order[k])->isVisible());
        harness->director()->popScene();
        harness->step();
    }
}

TEST_F(STD_Update_PuzzleViewTest, AfterEachRefillTheTrayShowsTheFirstFourThumbsLeftInOrder) {
    openJigsaw();
    const std::vector<int> order = thumbOrder();
    std::vector<int> placed;
    // Out of order: the second, the fourth, then always the leftmost.
    const std::array<size_t, 9> slots = {1, 3, 0, 0, 2, 0, 0, 0, 0};
    for (size_t slot : slots) {
        ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
        const int j = tray()[slot];
        ASSERT_GE(j, 0);
        ASSERT_TRUE(dropThumb(j, kFramePlaces[static_cast<size_t>(j)]));
        placed.push_back(j);
        ASSERT_TRUE(advanceUntil(
            [&] { return trayIsStill() && jigsawPiece(j)->getNumberOfRunningActions() == 0; }, 3));
        EXPECT_EQ(jigsawPiece(j)->getOpacity(), 255);
        EXPECT_EQ(tray(), firstFourLeft(order, placed)) << "after piece " << j;
    }
    EXPECT_EQ(Total_Coin, 27);
}

TEST_F(STD_Update_PuzzleViewTest, ThumbsSentOnWhileTheyStillMoveEndExactlyOnTheirSlots) {
    openJigsaw();
    const std::vector<int> order = thumbOrder();
    // Thumb 0 is placed at 1.3 s (the drag's ten moves end there), while the first fill has yet to
    // bring in the fourth thumb, which the refill sends on to the third slot meanwhile.
    harness->advance(1.3 - 10.0 / 60);
    ASSERT_EQ(jigsawThumb(order[0])->getNumberOfRunningActions(), 0u);
    ASSERT_FALSE(jigsawThumb(order[3])->isVisible());
    ASSERT_TRUE(dropThumb(order[0], kFramePlaces[static_cast<size_t>(order[0])]));
    ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
    EXPECT_EQ(tray(), firstFourLeft(order, {order[0]}));
    // Two right drops 0.5 s apart, the second while the first's refill runs.
    ASSERT_TRUE(dropThumb(order[1], kFramePlaces[static_cast<size_t>(order[1])]));
    const double first = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return jigsawThumb(order[2])->getNumberOfRunningActions() > 0; }, 0.5));
    harness->advance(first + 0.5 - 10.0 / 60 - harness->now());
    ASSERT_GT(jigsawThumb(order[4])->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(waitUntilReady(jigsawThumb(order[2]), 1));
    ASSERT_TRUE(dropThumb(order[2], kFramePlaces[static_cast<size_t>(order[2])]));
    ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
    EXPECT_EQ(tray(), firstFourLeft(order, {order[0], order[1], order[2]}));
    for (size_t k = 3; k < 7; ++k) {
        EXPECT_FLOAT_EQ(jigsawThumb(order[k])->getScale(), 1) << k;
        EXPECT_EQ(jigsawThumb(order[k])->getRotation(), 0) << k;
    }
    // Every thumb left can still be taken from where it stands.
    for (size_t k = 3; k < 9; ++k) {
        ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
        ASSERT_TRUE(dropThumb(order[k], kFramePlaces[static_cast<size_t>(order[k])]));
    }
    EXPECT_EQ(Total_Coin, 27);
}

TEST_F(STD_Update_PuzzleViewTest, AnotherPiecesPlaceIsAMissAndTheThumbFliesBack) {
    openJigsaw();
    const std::vector<int> order = thumbOrder();
    ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
    const int j = order[2];
    const int other = order[5];
    ASSERT_TRUE(dropThumb(j, kFramePlaces[static_cast<size_t>(other)]));
    EXPECT_EQ(jigsawPiece(other)->getOpacity(), 0);
    EXPECT_EQ(jigsawPiece(j)->getOpacity(), 0);
    EXPECT_EQ(jigsawThumb(j)->getLocalZOrder(), 10);
    harness->advance(0.2);
    EXPECT_EQ(jigsawThumb(j)->getPosition(), kJigsawSlots[2]) << "back in 0.2 s";
    EXPECT_EQ(jigsawThumb(j)->getScale(), 1) << "held, it grew to its own size";
    EXPECT_EQ(Total_Coin, 0);
    EXPECT_EQ(timesPlayed("Puzzle Put.mp3"), 0u);
}

TEST_F(STD_Update_PuzzleViewTest, ACentreWithin60OfItsPlaceOnBothAxesFitsAndFartherFliesBack) {
    openJigsaw();
    // The tray's first thumb, each time just beyond its place's edge one way, then just within: a
    // piece's 60 x 60 square against its place's.
    for (const gptest::SquareEdge& r : gptest::squareEdges(0, 60, 60)) {
        const Vec2 beyond = r.beyond, within = r.within;
        SCOPED_TRACE(::testing::Message() << beyond.x << ", " << beyond.y);
        ASSERT_TRUE(advanceUntil([&] { return trayIsStill(); }, 3));
        const int j = tray()[0];
        ASSERT_GE(j, 0);
        const int coins = Total_Coin;
        ASSERT_TRUE(dropThumb(j, kFramePlaces[static_cast<size_t>(j)] + beyond));
        harness->advance(0.2);
        EXPECT_EQ(jigsawThumb(j)->getPosition(), kJigsawSlots[0]) << "beyond: back in its slot";
        EXPECT_EQ(jigsawPiece(j)->getOpacity(), 0);
        ASSERT_TRUE(dropThumb(j, kFramePlaces[static_cast<size_t>(j)] + within));
        ASSERT_TRUE(advanceUntil([&] { return jigsawPiece(j)->getNumberOfRunningActions() == 0; }, 2));
        EXPECT_EQ(jigsawPiece(j)->getOpacity(), 255) << "within: in the frame";
        EXPECT_EQ(Total_Coin, coins + 3);
    }
}

TEST_F(STD_Update_PuzzleViewTest, TheHintButtonShowsThePictureForASecondAndIgnoresTapsMeanwhile) {
    openJigsaw();
    eng::Sprite* button = picture("STD_Update_PuzzleView_Hint.png");
    eng::Sprite* finished = picture("STD_Update_PuzzleView_HintBG.png");
    ASSERT_TRUE(tapNode(button));
    harness->advance(0.3);
    EXPECT_EQ(finished->getOpacity(), 255);
    const size_t taps = timesPlayed("tap button.mp3");
    harness->advance(0.5);
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps) << "ignored while the picture shows";
    ASSERT_TRUE(advanceUntil([&] { return finished->getNumberOfRunningActions() == 0; }, 1));
    EXPECT_NEAR(harness->now(), 1.6, 0.05);
    EXPECT_EQ(finished->getOpacity(), 0);
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(timesPlayed("tap button.mp3"), taps + 1) << "and answers again afterwards";
}

TEST_F(STD_Update_PuzzleViewTest, TheNinthPieceSetsTheFlagAndPopsTwoSecondsLater) {
    openJigsaw();
    ASSERT_TRUE(solveTheJigsaw());
    const double last = harness->now();
    harness->advance(1.9);
    EXPECT_FALSE(StudyRoomCheckDone[2]);
    EXPECT_GE(timesPlayed("ending particle.mp3"), 1u) << "the stars after 1 s";
    ASSERT_TRUE(advanceUntil([] { return StudyRoomCheckDone[2]; }, 0.2));
    EXPECT_NEAR(harness->now() - last, 2, 1.0 / 60 + 1e-6);
    harness->step();
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
}

}  // namespace
