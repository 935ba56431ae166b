// The panel swap on its own: two panels taking turns, the leaving one down first, and a swap asked
// while another is under way ending as that one alone.
#include "services/mechanics/PanelSwap.h"

#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

class PanelSwapTest : public gptest::SceneTest {
protected:
    void open(const PanelSwap::Numbers& numbers = {}) {
        stage = MechanicStage::open(*harness);
        auto a = eng::Layer::create();
        auto b = eng::Layer::create();
        stage->addChild(a, 0);
        stage->addChild(b, 0);
        first = a.get();
        second = b.get();
        swap = PanelSwap(first, second, numbers);
    }
    [[nodiscard]] size_t entrySounds() const {
        size_t n = 0;
        for (const std::string& s : harness->soundsPlayed()) n += s == "entry_Sound.mp3";
        return n;
    }

    MechanicStage* stage = nullptr;
    eng::Node* first = nullptr;
    eng::Node* second = nullptr;
    PanelSwap swap;
};

TEST_F(PanelSwapTest, TheLeavingPanelSinksAfterTheDelayAndTheOtherRisesOnceItIsDown) {
    open({.secondDown = {0, -500}});
    EXPECT_EQ(first->getPosition(), Vec2(0, -200));
    EXPECT_EQ(second->getPosition(), Vec2(0, -500));
    swap.showFirst(0);
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_EQ(entrySounds(), 0u);
    EXPECT_EQ(first->getPosition().y, -200);
    harness->advance(2.0 / 60);
    EXPECT_EQ(entrySounds(), 1u) << "as the rising panel sets off";
    harness->advance(0.3);
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));

    swap.showSecond(0.7);
    harness->advance(0.7 - 1.0 / 60);
    EXPECT_EQ(first->getPosition().y, 0) << "waits its delay";
    harness->advance(0.3 - 1.0 / 60);
    EXPECT_EQ(second->getPosition().y, -500) << "the second waits for the first to be down";
    harness->advance(0.35);
    EXPECT_EQ(first->getPosition().y, -200);
    EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    EXPECT_EQ(entrySounds(), 2u);
}

TEST_F(PanelSwapTest, ASwapAskedDuringAnotherEndsTheSameAsOneSwap) {
    for (double second_ask : {0.05, 0.75, 0.9, 1.1}) {
        SCOPED_TRACE(second_ask);
        open();
        swap.showFirst(0);
        harness->advance(1);
        swap.showSecond(0.7);
        harness->advance(second_ask);
        swap.showSecond(0.7);
        harness->advance(2);
        EXPECT_EQ(first->getPosition(), Vec2(0, -200));
        EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    }
}

}  // namespace

namespace {

// The castle designer's swap: 0.6 s moves, the rising panel setting off once the other is down, and
// its list's scroll 0.2 s after it is up.
TEST_F(PanelSwapTest, SlowMovesOneAfterTheOtherAndTheArrivalAfterItsWait) {
    open({.firstUp = {0, -200},
          .firstDown = {-500, -200},
          .secondUp = {0, -200},
          .secondDown = {-500, -200},
          .moveTime = 0.6f,
          .gap = 0.6f,
          .arrivedAfter = 0.2f});
    int arrived = 0;
    swap.showSecond(0.2f, [&] { ++arrived; });
    EXPECT_TRUE(swap.isMoving());
    harness->advance(0.8 - 1.0 / 60);
    EXPECT_EQ(entrySounds(), 0u);
    harness->advance(2.0 / 60);
    EXPECT_EQ(entrySounds(), 1u) << "0.2 s and 0.6 s";
    harness->advance(0.6 - 1.0 / 60);
    EXPECT_EQ(second->getPosition(), Vec2(0, -200));
    EXPECT_EQ(arrived, 0);
    harness->advance(0.2);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(swap.isMoving());
}

}  // namespace
