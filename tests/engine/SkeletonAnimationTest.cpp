// Skeleton figures: queued entries, slots and bones by name, shared data, and the authored files.
#include <gtest/gtest.h>

#include <fstream>

#include "eng/base/FileUtils.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/media/SkeletonDataCache.h"
#include "eng/scene/Scene.h"
#include "eng/testing/Harness.h"
#include "engine/TestSupport.h"

using namespace eng;
using eng::testing::Harness;

namespace {

constexpr const char* kHero = R"({
  "bounds": {"x": -50, "y": 0, "width": 100, "height": 200},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 100},
            {"name": "hand", "parent": "body", "x": 40, "y": 20}],
  "slots": [{"name": "hat", "bone": "body", "color": [1, 0.5, 0.5, 1]}, {"name": "cape", "bone": "body"}],
  "animations": [{"name": "Idle", "duration": 2}, {"name": "Tap_1", "duration": 1}, {"name": "Speech_1", "duration": 1.5}]
})";

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_dir.file("hero.json")) << kHero;
        std::ofstream(m_dir.file("hero.atlas")) << "page hero.png\n";
        SkeletonDataCache::getInstance()->clear();
        Harness::Options options;
        options.resourceRoot = m_dir.path();
        m_harness = std::make_unique<Harness>(options);
        m_scene = Scene::create();
        m_harness->run(m_scene);
    }
    void TearDown() override { SkeletonDataCache::getInstance()->clear(); }

    Ptr<SkeletonAnimation> hero() {
        auto figure = SkeletonAnimation::createWithFile("hero.json", "hero.atlas", 1.0f);
        m_scene->addChild(figure);
        return figure;
    }

    gptest::TempDir m_dir;
    std::unique_ptr<Harness> m_harness;
    Ptr<Scene> m_scene;
};

TEST_F(SkeletonAnimationTest, QueuedEntryEndsAtTheSumOfDurationsAndDelay) {
    auto figure = hero();
    figure->setAnimation(0, "Tap_1", false);
    auto* queued = figure->addAnimation(0, "Speech_1", false, 0.5f);
    EXPECT_FLOAT_EQ(queued->getEndTime(), 1.5f);

    m_harness->advance(1.0 + 0.5 - 1.0 / 60);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Tap_1");
    m_harness->advance(1.0 / 60);  // 1 s of Tap_1 and the 0.5 s delay
    ASSERT_EQ(figure->getCurrent(0), queued);
    m_harness->advance(1.5 - 1.0 / 60);
    EXPECT_FALSE(queued->isComplete());
    m_harness->advance(1.0 / 60);
    EXPECT_TRUE(queued->isComplete());
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Speech_1");  // the last pose holds
}

TEST_F(SkeletonAnimationTest, QueuedCountIsWhatWaitsBehindThePlayingEntry) {
    auto figure = hero();
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
    figure->setAnimation(0, "Tap_1", false);
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
    figure->addAnimation(0, "Speech_1", false);
    figure->addAnimation(0, "Idle", true);
    EXPECT_EQ(figure->getQueuedCount(0), 2u);
    EXPECT_EQ(figure->getQueuedCount(1), 0u);
    m_harness->advance(1.0);  // Tap_1 ends, Speech_1 plays
    EXPECT_EQ(figure->getQueuedCount(0), 1u);
    m_harness->advance(1.5);
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
}

TEST_F(SkeletonAnimationTest, TimeScaleAndLoopsDecideWhenTheQueueMovesOn) {
    auto figure = hero();
    figure->setTimeScale(0.5f);
    figure->setAnimation(0, "Tap_1", true);
    figure->addAnimation(0, "Idle", true);
    m_harness->advance(1.9);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Tap_1");
    m_harness->advance(0.1);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Idle");
    m_harness->advance(10);  // a looping last entry stays
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Idle");
    figure->clearTracks();
    EXPECT_EQ(figure->getCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, SlotAlphaByNameAndSetupPose) {
    auto figure = hero();
    figure->setSlotAlpha("hat", 0);
    EXPECT_FLOAT_EQ(figure->getSlotAlpha("hat"), 0);
    EXPECT_FLOAT_EQ(figure->findSlot("hat")->color.r, 1);
    EXPECT_FLOAT_EQ(figure->findSlot("cape")->color.a, 1);
    figure->findSlot("cape")->color.a += 0.1f;  // may pass 1; scenes count on it
    figure->setToSetupPose();
    EXPECT_FLOAT_EQ(figure->getSlotAlpha("hat"), 1);
    EXPECT_FLOAT_EQ(figure->getSlotAlpha("cape"), 1);
    EXPECT_TRUE(m_harness->logLines().empty());
}

TEST_F(SkeletonAnimationTest, BonesDurationsAndBoxComeFromTheFile) {
    auto figure = SkeletonAnimation::createWithFile("hero.json", "hero.atlas", 0.5f);
    EXPECT_EQ(figure->getBonePosition("hand"), Vec2(20, 60));
    EXPECT_FLOAT_EQ(figure->getAnimationDuration(1), 1);
    EXPECT_FLOAT_EQ(figure->getAnimationDuration("Speech_1"), 1.5f);
    figure->setPosition(300, 100);
    EXPECT_EQ(figure->getBoundingBox(), Rect(275, 100, 50, 100));
    EXPECT_EQ(figure->convertToWorldSpaceAR(figure->getBonePosition("body")), Vec2(300, 150));
    ASSERT_EQ(figure->getSkeletonData()->getAtlasPages().size(), 1u);
    EXPECT_EQ(figure->getSkeletonData()->getAtlasPages()[0], "hero.png");
}

TEST_F(SkeletonAnimationTest, MissingThingsLogOneLineAndChangeNothing) {
    auto figure = hero();
    figure->setAnimation(0, "Idle", true);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"set", [&] { EXPECT_EQ(figure->setAnimation(0, "Dance", false)->getEndTime(), 0); }},
        {"add", [&] { EXPECT_EQ(figure->addAnimation(0, "Dance", false, 1)->getEndTime(), 0); }},
        {"duration by name", [&] { EXPECT_EQ(figure->getAnimationDuration("Dance"), 0); }},
        {"duration by index", [&] { EXPECT_EQ(figure->getAnimationDuration(3), 0); }},
        {"negative index", [&] { EXPECT_EQ(figure->getAnimationDuration(-1), 0); }},
        {"slot", [&] { figure->setSlotAlpha("crown", 1); }},
        {"find slot", [&] { EXPECT_EQ(figure->findSlot("crown"), nullptr); }},
        {"bone", [&] { EXPECT_EQ(figure->getBonePosition("tail"), Vec2()); }},
    };
    for (const Case& c : cases) {
        m_harness->clearLog();
        c.call();
        EXPECT_EQ(m_harness->logLines().size(), 1u) << c.what;
    }
    m_harness->advance(3);
    EXPECT_EQ(figure->getCurrent(0)->getAnimationName(), "Idle");
}

TEST_F(SkeletonAnimationTest, MissingFileGivesAnEmptyFigure) {
    auto figure = SkeletonAnimation::createWithFile("ghost.json", "ghost.atlas", 1.0f);
    EXPECT_EQ(m_harness->logLines().size(), 1u);
    m_scene->addChild(figure);
    figure->setAnimation(0, "Idle", true);
    m_harness->advance(0.5);
    EXPECT_EQ(figure->getCurrent(0), nullptr);
    EXPECT_EQ(figure->getSkeletonData()->getAnimations().size(), 0u);
}

TEST_F(SkeletonAnimationTest, FiguresShareDataButNotState) {
    auto first = hero();
    auto second = hero();
    auto third = SkeletonAnimation::createWithData(first->getSkeletonData());
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    EXPECT_EQ(first->getSkeletonData(), third->getSkeletonData());
    EXPECT_EQ(SkeletonDataCache::getInstance()->size(), 1u);
    first->setSlotAlpha("hat", 0);
    first->setAnimation(0, "Idle", true);
    EXPECT_FLOAT_EQ(third->getSlotAlpha("hat"), 1);
    EXPECT_EQ(third->getCurrent(0), nullptr);
}

TEST(AuthoredSkeletons, HoldTheAnimationsTheScenesPlay) {
    gptest::LogCapture log;
    FileUtils* files = FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(std::string(GP_SOURCE_DIR) + "/assets/skeletons");
    struct Case {
        const char* file;
        std::vector<std::string> animations;
    };
    const Case cases[] = {
        {"Tree_1", {"animation"}},
        {"Tree_3", {"animation"}},
        {"fish_1", {"Idle_EB"}},
        {"fish_2", {"Idle_EB"}},
        {"fish_3", {"Idle_EB"}},
        {"Foorball_Girl",
         {"Idle_Land",
          "Idle",
          "Idle_EB",
          "Down",
          "Left",
          "Tap_5_Dance",
          "Happy",
          "Left_Cross_Down",
          "Left_Cross_Up",
          "Right_Cross_Up",
          "Full_Happy",
          "Tap_2_Hi",
          "Tap_12_Foot_Ball_Left2",
          "Tap_13_Foot_Ball_Right2",
          "Tap_1_jump",
          "Tap_11_Clap",
          "Tap_15_Foot_Ball_Left",
          "Tap_15_Foot_Ball_Right",
          "Tap_3_No",
          "Sad"}},
    };
    for (const Case& c : cases) {
        auto data = SkeletonData::load(std::string(c.file) + ".json", std::string(c.file) + ".atlas", 1.0f);
        ASSERT_TRUE(data) << c.file;
        EXPECT_EQ(data->getAtlasPages().size(), 1u) << c.file;
        for (const auto& name : c.animations) {
            const SkeletonAnimationData* anim = data->findAnimation(name);
            ASSERT_NE(anim, nullptr) << c.file << " " << name;
            EXPECT_GT(anim->duration, 0) << c.file << " " << name;
        }
    }
    files->setResourceRoot(oldRoot);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
