// The town map's scenery as the child sees it: trees that sway in small random groups every 1.5 s,
// looping big trees and fountains, rain clouds and cars that keep going round (also while the map
// zooms into a building), and trees that share the loading scene's cached skeletons.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/SceneTest.h"
#include "world/Map_Level.h"

namespace {

using eng::SkeletonAnimation;
using Harness = eng::testing::Harness;

// Opens the map as a later showing, so no intro runs, and follows its moving scenery by the clock.
// Figures are found by skeleton file in the order the map added them, and that order gives the
// trees the numbers the sway tests use. A sway is recognised by a track entry that has just begun,
// so those checks must come right after the frame that starts it. Clouds and cars are checked by
// their position at chosen moments, with the waits of a test adding up from the opening. The
// skeleton caches are game-wide maps, compared by pointer to show that data is shared.
class TownSceneryTest : public gptest::SceneTest {
protected:
    TownSceneryTest() {
        allowLog("Level isOpen");
        allowLog("is not connected yet");
        isFirstTimeCallMap = true;
    }
    void open() { harness->run(Map_Level::createScene()); }

    /// The figures made from one skeleton file, in the order the map added them.
    [[nodiscard]] std::vector<SkeletonAnimation*> figures(const std::string& file) const {
        std::vector<SkeletonAnimation*> found;
        for (eng::Node* n : harness->findByClass("SkeletonAnimation")) {
            auto* f = static_cast<SkeletonAnimation*>(n);
            // Any source path that contains the text matches, so the name passed in must not be
            // part of another figure's file name.
            if (f->getSkeletonData()->getSource().find(file) != std::string::npos) found.push_back(f);
        }
        return found;
    }
    /// Which of the figures started an entry in the last frame.
    [[nodiscard]] static std::vector<int> justStarted(const std::vector<SkeletonAnimation*>& trees) {
        std::vector<int> numbers;
        for (size_t i = 0; i < trees.size(); ++i) {
            // Null while a tree stands still, so it has to be tested before its time is read.
            const SkeletonAnimation::TrackEntry* e = trees[i]->getCurrent(0);
            // An entry begun in the last frame has run for one frame step at most; the small
            // margin absorbs rounding.
            if (e && e->getTrackTime() <= Harness::kFrameStep + 1e-6)
                numbers.push_back(static_cast<int>(i) + 1);
        }
        return numbers;
    }
};

TEST_F(TownSceneryTest, SwayTreesShareTheCachedSkeletonsAndStandStillUntilTheFirstSway) {
    open();
    const auto treesA = figures("Tree_1");
    const auto treesB = figures("Tree_3");
    ASSERT_EQ(treesA.size(), 47u);
    ASSERT_EQ(treesB.size(), 41u);
    ASSERT_EQ(TreeSkeleRendererCache.count("Tree_1"), 1u);
    ASSERT_EQ(Tree1SkeleRendererCache.count("Tree_3"), 1u);
    for (SkeletonAnimation* t : treesA) {
        // Equal pointers mean that the tree uses the cached data itself and not a second load of
        // the same file.
        EXPECT_EQ(t->getSkeletonData(), TreeSkeleRendererCache["Tree_1"]->getSkeletonData());
        EXPECT_EQ(t->getCurrent(0), nullptr);
    }
    for (SkeletonAnimation* t : treesB)
        EXPECT_EQ(t->getSkeletonData(), Tree1SkeleRendererCache["Tree_3"]->getSkeletonData());
    EXPECT_EQ(harness->findAllByPicture("Map_CricketTreeS.png").size(), 41u);
}

TEST_F(TownSceneryTest, EverySwayMovesOneTreeAOfEachBandAndOneTreeBOfEachOfTheFirstFourBands) {
    open();
    const auto treesA = figures("Tree_1");
    const auto treesB = figures("Tree_3");
    // One frame before the first sway, when nothing may have started yet.
    harness->advance(1.5 - Harness::kFrameStep);
    EXPECT_TRUE(justStarted(treesA).empty());
    int swaysOfB41 = 0;
    for (int sway = 0; sway < 40; ++sway) {
        SCOPED_TRACE(sway);
        // The first round needs just the one missing frame to reach 1.5 s; each later round is a
        // full interval, so every check falls on the frame of a sway.
        harness->advance(sway == 0 ? Harness::kFrameStep : 1.5);
        const std::vector<int> a = justStarted(treesA);
        const std::vector<int> b = justStarted(treesB);
        ASSERT_EQ(a.size(), 5u);
        ASSERT_EQ(b.size(), 4u);
        // The last band is shorter, with 7 trees, and trees B have no draw from it, which is why 5
        // trees A start but only 4 trees B.
        const int bands[][2] = {{1, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 47}};
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_GE(a[i], bands[i][0]);
            EXPECT_LE(a[i], bands[i][1]);
        }
        // Trees B sway with the same draws, and twice.
        for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i], a[i]);
        for (int n : b)
            EXPECT_EQ(treesB[static_cast<size_t>(n - 1)]->getCurrent(0)->getAnimationName(), "animation");
        // Index 40 is tree B 41, the one left over after the four bands of ten.
        if (treesB[40]->getCurrent(0)) ++swaysOfB41;
    }
    EXPECT_EQ(swaysOfB41, 0) << "tree B 41 never sways";
}

TEST_F(TownSceneryTest, ATreeBSwaysTwiceInARow) {
    open();
    const auto treesB = figures("Tree_3");
    harness->advance(1.5);
    const std::vector<int> b = justStarted(treesB);
    ASSERT_EQ(b.size(), 4u);
    // The numbers count from 1, the list from 0.
    SkeletonAnimation* tree = treesB[static_cast<size_t>(b[0] - 1)];
    const float once = tree->getAnimationDuration("animation");
    ASSERT_GT(once, 0);
    ASSERT_LT(once, 1.5f) << "the next sway must not come between";
    // One play later the tree is still swaying: the second play has begun.
    harness->advance(once + Harness::kFrameStep);
    ASSERT_NE(tree->getCurrent(0), nullptr);
    EXPECT_FALSE(tree->getCurrent(0)->isComplete());
}

TEST_F(TownSceneryTest, BigTreesAndFountainsLoopAndTheSecondBigTreeIsMirrored) {
    open();
    const auto bigTrees = figures("Tree_2");
    const auto fountains = figures("Fountane");
    ASSERT_EQ(bigTrees.size(), 2u);
    ASSERT_EQ(fountains.size(), 2u);
    for (SkeletonAnimation* f : {bigTrees[0], bigTrees[1], fountains[0], fountains[1]}) {
        ASSERT_NE(f->getCurrent(0), nullptr);
        EXPECT_EQ(f->getCurrent(0)->getAnimationName(), "animation");
        EXPECT_TRUE(f->getCurrent(0)->getLoop());
    }
    EXPECT_FLOAT_EQ(bigTrees[0]->getScaleX(), 0.5f);
    // A negative x scale mirrors the tree while its size stays that of the first.
    EXPECT_FLOAT_EQ(bigTrees[1]->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(bigTrees[1]->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(fountains[0]->getScaleX(), 0.6f);
}

TEST_F(TownSceneryTest, CloudsRainAndDriftAcrossForEver) {
    open();
    const auto clouds = harness->findAllByPicture("Map_CloudMove.png");
    ASSERT_EQ(clouds.size(), 2u);
    for (eng::Sprite* cloud : clouds) {
        ASSERT_EQ(cloud->getChildrenCount(), 1u);
        auto* rain = dynamic_cast<eng::ParticleSystem*>(cloud->getChildren()[0].get());
        // The cast gives null if the child is something other than a particle system, and the test
        // then stops before using it.
        ASSERT_NE(rain, nullptr);
        EXPECT_TRUE(rain->isActive());
        EXPECT_EQ(rain->getPositionType(), eng::ParticleSystem::PositionType::RELATIVE);
    }
    // The clouds end their drifts at different times: the first is checked at 28 s, the second at
    // 28 + 4 = 32 s.
    harness->advance(28);
    EXPECT_EQ(clouds[0]->getPosition(), eng::Vec2(-300, 716));
    harness->advance(4);
    EXPECT_EQ(clouds[1]->getPosition(), eng::Vec2(-400, 462));
}

TEST_F(TownSceneryTest, CarsWaitThenDriveAndComeRound) {
    open();
    eng::Sprite* first = harness->findByPicture("Map_MoveCar1.png");
    eng::Sprite* second = harness->findByPicture("Map_MoveCar2.png");
    eng::Sprite* third = harness->findByPicture("Map_MoveCar5.png");
    EXPECT_EQ(first->getLocalZOrder(), 4);
    EXPECT_EQ(third->getPosition(), eng::Vec2(1324, 415));
    // The first two cars are still at their starting places after 3 s.
    harness->advance(3);
    EXPECT_EQ(first->getPosition(), eng::Vec2(825, 18));
    EXPECT_EQ(second->getPosition(), eng::Vec2(429, 47));
    // Now at 16 s, with the first car at the right end of its way; it must still be there at 19 s
    // and have left by 19.5 s.
    harness->advance(13);
    EXPECT_EQ(first->getPosition(), eng::Vec2(1224, 18));
    harness->advance(3);  // waits again, then drives from the right
    EXPECT_EQ(first->getPosition(), eng::Vec2(1224, 18));
    harness->advance(0.5);
    EXPECT_LT(first->getPositionX(), 1224);
    // A round takes 18 s, so at 19.5 s the third car is 1.5 s into its second round and still in
    // the opening wait of 4 s.
    EXPECT_EQ(third->getPosition(), eng::Vec2(1324, 415));  // 4 + 10 + 4 s a round
}

TEST_F(TownSceneryTest, CarsAndCloudsKeepMovingWhileTheMapZoomsIntoABuilding) {
    // The building must be open, or the tap would show a bubble and no zoom would run.
    host.setDefaultAnswer(1);
    open();
    harness->advance(3);
    std::vector<eng::Sprite*> moving = harness->findAllByPicture("Map_CloudMove.png");
    for (const char* car : {"Map_MoveCar1.png", "Map_MoveCar2.png", "Map_MoveCar5.png"})
        moving.push_back(harness->findByPicture(car));
    std::vector<eng::Vec2> before;
    // Copies the positions before the tap, because the sprites themselves go on moving.
    for (eng::Sprite* s : moving) before.push_back(s->getPosition());
    ASSERT_TRUE(tapNode(harness->findByPicture("Map_Cricket.png")));
    // Falls inside the 3 s zoom, which the scale check below confirms, and is long enough to take
    // the third car past its 4 s wait.
    harness->advance(2);  // still zooming
    ASSERT_GT(harness->findByPicture("Map_Cricket.png")->getParent()->getScale(), 1);
    for (size_t i = 0; i < moving.size(); ++i) EXPECT_NE(moving[i]->getPosition(), before[i]) << i;
}

}  // namespace
