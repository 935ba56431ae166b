// The beach's moving scenery on its own: a cloud's wait, drift and jump back (to its own start or to
// a second one), a sway there and back for ever, a rock through its four steps, and a looping sea
// figure at its time scale.
#include "services/BeachScenery.h"

#include <gtest/gtest.h>

#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

// Puts sprites on a bare stage, hands them to BeachScenery and samples position or rotation at
// chosen times. Nothing is played by touch: the clock alone drives the motions, and the advances
// within a test add up, so each check depends on the ones before it. Samples taken at a jump sit
// slightly to one side of it.
class BeachSceneryTest : public gptest::SceneTest {
protected:
    // Places the sprite at the origin, so a cloud found at its start right afterwards was put
    // there by driftCloud.
    eng::Sprite* cloud() {
        MechanicStage* stage = MechanicStage::open(*harness);
        return stage->sprite("Castle_View_cloud.png", {0, 0});
    }
};

TEST_F(BeachSceneryTest, ACloudWaitsDriftsToTheFarSideAndJumpsBackToItsStartForEver) {
    eng::Sprite* c = cloud();
    BeachScenery::driftCloud(c, {.start = {-200, 600}, .wait = 5, .drift = 20, .back = {-200, 600}});
    EXPECT_EQ(c->getPosition(), Vec2(-200, 600));
    harness->advance(4.9);
    EXPECT_EQ(c->getPosition(), Vec2(-200, 600)) << "still waiting";
    // This makes 15 s in all: 5 of waiting and 10 of the 20 s drift. Halfway from -200 to 1500 is
    // 650.
    harness->advance(10.1);
    EXPECT_NEAR(c->getPositionX(), -200 + (1500 + 200) / 2.0f, 1);
    EXPECT_FLOAT_EQ(c->getPositionY(), 600) << "at its own height";
    // At 25.05 s the cycle of 5 + 20 s is just over, so the cloud is back and waiting. The second
    // wait lasts until 30 s.
    harness->advance(10.05);
    EXPECT_EQ(c->getPosition(), Vec2(-200, 600)) << "jumped back";
    harness->advance(4.8);
    EXPECT_EQ(c->getPosition(), Vec2(-200, 600)) << "and waits again";
    harness->advance(1);
    EXPECT_GT(c->getPositionX(), -200);
}

TEST_F(BeachSceneryTest, ACloudWithASecondStartStartsThereAfterItsFirstCrossing) {
    eng::Sprite* c = cloud();
    BeachScenery::driftCloud(c, {.start = {-200, 600}, .wait = 1, .drift = 2, .back = {-50, 650}});
    // The first crossing ends at 1 + 2 = 3 s. The second start differs in height too, so both
    // coordinates show the switch.
    harness->advance(3.05);
    EXPECT_EQ(c->getPosition(), Vec2(-50, 650));
}

TEST_F(BeachSceneryTest, ASwayTurnsThereAndBackForEverAndARockGoesThroughItsFourSteps) {
    MechanicStage* stage = MechanicStage::open(*harness);
    eng::Sprite* leaf = stage->sprite("Castle_View_cloud.png", {300, 300});
    leaf->setRotation(-30);
    // Turns from -30 to -35 in 2 s and back in 3 s, a round of 5 s.
    BeachScenery::sway(leaf, -35, 2, 3);
    eng::Sprite* prop = stage->sprite("Castle_View_cloud.png", {600, 300});
    // The steps end at 1, 2, 4 and 6 s with rotations of -2, 0, 2 and 0. At 7 s the prop is one
    // second into its second round, and the leaf two seconds into its own.
    BeachScenery::rock(prop, 2, {1, 1, 2, 2});
    harness->advance(1);
    EXPECT_FLOAT_EQ(prop->getRotation(), -2);
    harness->advance(1);
    EXPECT_FLOAT_EQ(leaf->getRotation(), -35);
    // Float steps may leave a tiny remainder at zero, where a relative comparison would be too
    // strict.
    EXPECT_NEAR(prop->getRotation(), 0, 1e-4);
    harness->advance(2);
    EXPECT_FLOAT_EQ(prop->getRotation(), 2);
    harness->advance(1);
    EXPECT_FLOAT_EQ(leaf->getRotation(), -30);
    harness->advance(1);
    EXPECT_NEAR(prop->getRotation(), 0, 1e-4);
    harness->advance(1);
    EXPECT_FLOAT_EQ(prop->getRotation(), -2) << "round again";
    EXPECT_FLOAT_EQ(leaf->getRotation(), -35) << "round again";
}

TEST_F(BeachSceneryTest, ASeaFigureLoopsItsTrackAtItsTimeScale) {
    MechanicStage* stage = MechanicStage::open(*harness);
    eng::SkeletonAnimation* sea =
        BeachScenery::addSeaFigure(stage, "BG_2.json", "BG_2.atlas", {-120, 267}, 0, "Animation_1", 0.6f);
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->getPosition(), Vec2(-120, 267));
    EXPECT_FLOAT_EQ(sea->getTimeScale(), 0.6f);
    ASSERT_NE(sea->getCurrent(0), nullptr);
    EXPECT_EQ(sea->getCurrent(0)->getAnimationName(), "Animation_1");
    EXPECT_TRUE(sea->getCurrent(0)->getLoop());
    // A track that ended without looping would no longer be current.
    harness->advance(10);
    ASSERT_NE(sea->getCurrent(0), nullptr) << "still playing";
}

}  // namespace
