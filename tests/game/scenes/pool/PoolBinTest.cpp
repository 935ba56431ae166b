// The pool's and the hall's rubbish, one table: a piece counts the moment its box meets the strip
// by the bin, with the finger still down; one lifted short goes home at once at its own z and the
// hint starts again from the first piece left; a binned piece is never picked again.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "game/scenes/pool/PoolPlay.h"

namespace {

struct BinCase {
    const char* name;
    eng::Ptr<eng::Scene> (*create)();
    int pieces;
    Hand_Indication** hints;
};

class PoolBinTest : public gptest::PoolAreaTest, public ::testing::WithParamInterface<BinCase> {
protected:
    void SetUp() override {
        harness->run(GetParam().create());
        harness->step();
    }
    /// The pieces lying at z 1 on the scene layer, in number order.
    [[nodiscard]] std::vector<eng::Sprite*> pieces() const {
        std::vector<eng::Sprite*> v;
        for (eng::Node* child : harness->runningScene()->getChildren().front()->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->getLocalZOrder() == 1) v.push_back(sprite);
        }
        return v;
    }
    [[nodiscard]] Hand_Indication* rubbishHint() const { return GetParam().hints[4]; }
};

TEST_P(PoolBinTest, APieceCountsMidDragOnTheStrip) {
    const std::vector<eng::Sprite*> all = pieces();
    ASSERT_EQ(static_cast<int>(all.size()), GetParam().pieces);
    eng::Sprite* first = all.front();
    ASSERT_NE(harness->findByLabel(std::to_string(GetParam().pieces)), nullptr);
    const size_t mark = harness->soundMark();
    ASSERT_TRUE(dragNode(first, gptest::kOnTheDropStrip, 10));
    // The lift came after the count: the piece is on its way into the bin.
    EXPECT_EQ(first->getTag(), 10);
    EXPECT_EQ(first->getLocalZOrder(), 4);
    EXPECT_NE(harness->findByLabel(std::to_string(GetParam().pieces - 1)), nullptr);
    EXPECT_EQ(Total_Coin, 3) << "booked at once";
    const std::vector<std::string> sounds = harness->soundsSince(mark);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "seed put in aquarium.mp3"), sounds.end());
    harness->advance(0.8);
    EXPECT_EQ(first->getScaleX(), 0) << "shrunk into the bin";

    // The finger still down: counted before any lift.
    eng::Sprite* second = all[1];
    Harness::TouchResult r = harness->reach(second);
    ASSERT_TRUE(r);
    harness->touchDown(0, r.point);
    harness->step();
    for (int i = 1; i <= 10; ++i) {
        harness->touchMove(0, r.point + (gptest::kOnTheDropStrip - r.point) * (static_cast<float>(i) / 10));
        harness->step();
    }
    EXPECT_EQ(second->getTag(), 10);
    EXPECT_EQ(Total_Coin, 6);
    harness->touchUp(0, gptest::kOnTheDropStrip);
    harness->step();
    EXPECT_EQ(Total_Coin, 6);
}

TEST_P(PoolBinTest, APieceLiftedShortGoesHomeAtOnceAndTheHintStartsFromTheFirstLeft) {
    const std::vector<eng::Sprite*> all = pieces();
    ASSERT_TRUE(dragNode(all[0], gptest::kOnTheDropStrip, 10));
    eng::Sprite* third = all[2];
    const Vec2 home = third->getPosition();
    ASSERT_TRUE(dragNode(third, Vec2(700, 600), 10));
    EXPECT_EQ(third->getPosition(), home) << "at once";
    EXPECT_EQ(third->getLocalZOrder(), 1) << "its own z back";
    EXPECT_NE(third->getTag(), 10) << "not binned";
    EXPECT_EQ(Total_Coin, 3);
    // The hand shows after 0.2 s where the first piece left lies, piece 2, on its way to the bin.
    harness->advance(0.2 + 2.0 / 60);
    const Vec2 hand = rubbishHint()->hand()->getPosition();
    EXPECT_LT(hand.distance(all[1]->getPosition()), 40) << hand.x << ", " << hand.y;
    ASSERT_TRUE(dragNode(third, gptest::kOnTheDropStrip, 10));
    EXPECT_EQ(Total_Coin, 6);
}

TEST_P(PoolBinTest, ABinnedPieceIsNotPickedAgain) {
    const std::vector<eng::Sprite*> all = pieces();
    eng::Sprite* first = all.front();
    const Vec2 at = harness->centreOf(first);
    ASSERT_TRUE(dragNode(first, gptest::kOnTheDropStrip, 10));
    // Where it lay, and on it while it falls.
    harness->drag(at, gptest::kOnTheDropStrip, 10);
    harness->drag(harness->centreOf(first), gptest::kOnTheDropStrip, 10);
    harness->advance(1);
    EXPECT_EQ(Total_Coin, 3);
    EXPECT_NE(harness->findByLabel(std::to_string(GetParam().pieces - 1)), nullptr);
}

TEST_P(PoolBinTest, AfterTheLastPieceTheBinWaitsAndLeavesToTheRightAtAnEvenPace) {
    eng::Sprite* bin = picture("KC_bin.png");
    const float x = bin->getPositionX();
    EXPECT_EQ(bin->getLocalZOrder(), GetParam().pieces == 19 ? 2 : 3);
    for (eng::Sprite* piece : pieces()) ASSERT_TRUE(binPiece(piece));
    // The last piece counted somewhere along the drag's ten moves.
    const double dropped = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return bin->getPositionX() > x; }, 1.6));
    EXPECT_GE(harness->now() - dropped, 1.5 - 11.0 / 60) << "it waits 1.5 s";
    // The first frame of the move is behind: 0.75 s into it, half way, with no easing.
    harness->advance(0.75 - 1.0 / 60);
    EXPECT_NEAR(bin->getPositionX(), x + 400, 0.01f);
    harness->advance(1);
    EXPECT_FLOAT_EQ(bin->getPositionX(), x + 800);
}

INSTANTIATE_TEST_SUITE_P(
    PoolAndHall, PoolBinTest,
    ::testing::Values(BinCase{"pool", &swimmingpool_view::createScene, 19, hand_swimmingpool},
                      BinCase{"hall", &ladies_washroom::createScene, 6, hand_ladies_washroom}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
