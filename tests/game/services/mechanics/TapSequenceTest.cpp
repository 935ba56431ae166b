// The tap sequence on its own: steps answer strictly in turn, nothing before the start, and a hold
// between two steps keeps the next one deaf until the sequence is started again.
#include "services/mechanics/TapSequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

class TapSequenceTest : public gptest::SceneTest {
protected:
    void SetUp() override {
        stage = MechanicStage::open(*harness);
        for (int i = 0; i < 3; ++i) {
            eng::Sprite* node = stage->sprite("AC_Green_1.png", {200.0f + 200 * i, 400});
            nodes.push_back(node);
            steps.add(node, [this, i] { ran.push_back(i); });
        }
        stage->began = [this](Vec2 p) {
            steps.tap(p);
            return true;
        };
    }
    void tapStep(int i) { ASSERT_TRUE(tapNode(nodes[static_cast<size_t>(i)])); }

    MechanicStage* stage = nullptr;
    TapSequence steps;
    std::vector<eng::Sprite*> nodes;
    std::vector<int> ran;
};

TEST_F(TapSequenceTest, StepsAnswerInTurnAndAHoldKeepsTheNextDeafUntilTheStartComesAgain) {
    tapStep(0);
    EXPECT_TRUE(ran.empty()) << "nothing before the start";
    steps.start();
    tapStep(1);
    tapStep(0);
    EXPECT_EQ(ran, std::vector<int>{0});
    steps.hold();
    tapStep(1);
    EXPECT_EQ(ran, std::vector<int>{0}) << "held";
    EXPECT_FALSE(steps.isStarted());
    steps.start();
    tapStep(1);
    tapStep(2);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(steps.isDone());
}

}  // namespace
