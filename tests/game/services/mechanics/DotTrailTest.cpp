// The dot trail on its own: a finger's small tip following five dots 20 units apart.
#include "services/mechanics/DotTrail.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Dots of "dummy_dot.png" at 0.5 are 20 x 20: neighbours touch, so a tip between two meets both.
constexpr std::array<Vec2, 5> kDots = {{{100, 100}, {120, 100}, {140, 100}, {160, 100}, {180, 100}}};
// Side of the square tip centred on the finger. On a dot's centre it reaches 2 units each way,
// well inside the dot's 10, so it meets that dot alone.
constexpr float kTip = 4;

// Each touch move becomes a tip rectangle handed to the trail, whose reached handler records dot
// numbers from 1, while kDots is indexed from 0.
class DotTrailTest : public gptest::SceneTest {
protected:
    // The finger goes down at x = 60, clear of dot 1, whose left edge is at 90, so nothing is
    // reached before a test's first move.
    void open() {
        stage = MechanicStage::open(*harness);
        trail = DotTrail({.scale = 0.5f});
        trail.build(stage, kDots);
        trail.setHandlers(
            {.busy = [this] { return busy; }, .reached = [this](int k) { reached.push_back(k); }});
        stage->moved = [this](Vec2 p) { trail.reach(eng::Rect(p.x - kTip / 2, p.y - kTip / 2, kTip, kTip)); };
        harness->touchDown(0, {60, 100});
    }
    void move(Vec2 p) {
        harness->touchMove(0, p);
        harness->step();
    }

    DotTrail trail;
    MechanicStage* stage = nullptr;
    bool busy = false;
    std::vector<int> reached;
};

TEST_F(DotTrailTest, OnlyTheNextDotCountsSoAFingerThatJumpsAheadReachesNothing) {
    open();
    move(kDots[2]);
    move(kDots[3]);
    EXPECT_TRUE(reached.empty());
    move(kDots[0]);
    move(kDots[2]);
    EXPECT_EQ(reached, std::vector<int>{1}) << "dot 3 waits for dot 2";
    move(kDots[1]);
    move(kDots[1]);
    EXPECT_EQ(reached, (std::vector<int>{1, 2})) << "a dot counts once";
    EXPECT_EQ(trail.reachedCount(), 2);
    EXPECT_FALSE(trail.isDone());
}

TEST_F(DotTrailTest, AMoveOverSeveralDotsReachesOneAndTheLastEndsTheTrail) {
    open();
    const Vec2 between = (kDots[0] + kDots[1]) / 2;  // meets dots 1 and 2
    move(between);
    EXPECT_EQ(reached, std::vector<int>{1});
    // The tip now spans 108.5 to 112.5 and still meets both dots. Dot 1 has been counted, so this
    // second move reaches dot 2.
    move(between + Vec2(0.5f, 0));
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    for (int k = 3; k <= 5; ++k) move(kDots[static_cast<size_t>(k - 1)]);
    EXPECT_TRUE(trail.isDone());
    move(kDots[4] + Vec2(0.5f, 0));
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(DotTrailTest, NoDotIsReachedWhileTheSceneIsBusy) {
    open();
    // Contact made while busy is not saved up: once the flag clears, the dot still needs a new
    // move over it.
    busy = true;
    move(kDots[0]);
    move(kDots[0] + Vec2(0.5f, 0));
    EXPECT_TRUE(reached.empty());
    busy = false;
    move(kDots[0]);
    EXPECT_EQ(reached, std::vector<int>{1});
}

}  // namespace
