// The helpers every scene class shares: the input switch, the delayed back key, the banner-aware
// vertical scale and the tap and praise sounds.
#include "services/SceneLayer.h"

#include <gtest/gtest.h>

#include <set>

#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

using gptest::PlayStage;

class SceneLayerTest : public gptest::SceneTest {
protected:
    void SetUp() override { stage = PlayStage::open(*harness); }
    PlayStage* stage = nullptr;
};

TEST_F(SceneLayerTest, WhileTouchesAreOffNoTouchAndNoKeyArrives) {
    stage->KeyBackOn();
    stage->Touch_Disable();
    harness->tap(300, 300);
    harness->back();
    EXPECT_EQ(stage->touchesSeen, 0);
    EXPECT_TRUE(stage->keysSeen.empty());
    stage->Touch_Enable();
    harness->tap(300, 300);
    harness->back();
    EXPECT_EQ(stage->touchesSeen, 1);
    EXPECT_EQ(stage->keysSeen.size(), 1u);
}

TEST_F(SceneLayerTest, PausingTouchesGivesThemBackAfterTheDelay) {
    stage->pauseTouchesFor(1.0f);
    harness->advance(1.0 - 1.0 / 60);
    harness->tap(300, 300);
    EXPECT_EQ(stage->touchesSeen, 0);
    harness->step();
    harness->tap(300, 300);
    EXPECT_EQ(stage->touchesSeen, 1);
}

TEST_F(SceneLayerTest, TheBackKeyArrivesOnlyAfterKeyBackOn) {
    stage->scheduleKeyBackOn(2.0f);
    harness->advance(1.9);
    harness->back();
    EXPECT_TRUE(stage->keysSeen.empty());
    harness->advance(0.1);
    harness->back();
    ASSERT_EQ(stage->keysSeen.size(), 1u);
    EXPECT_EQ(stage->keysSeen[0], eng::KeyCode::KEY_BACK);
}

TEST_F(SceneLayerTest, TheSceneShrinksTowardsItsTopToLeaveTheBannerStripEveryFrame) {
    heightY = 768;
    host.setBannerHeight("96");
    stage->shrinkAboveBanner();
    EXPECT_EQ(stage->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(stage->getScaleY(), 0.875f);
    EXPECT_FLOAT_EQ(stage->getScaleX(), 1);
    host.setBannerHeight("0");  // the banner went away
    harness->step();
    EXPECT_FLOAT_EQ(stage->getScaleY(), 1);
}

TEST_F(SceneLayerTest, TapAndPraiseSoundsComeFromTheirSets) {
    stage->Tap_Sound();
    EXPECT_EQ(harness->soundsPlayed(), std::vector<std::string>{"tap button.mp3"});
    const std::set<std::string> praise = {"perfect.mp3",   "Vary_Good.mp3", "Well_Done.mp3", "amzing.mp3",
                                          "Excellent.mp3", "GOOD_JOB.mp3",  "owsome.mp3"};
    const std::set<std::string> errors = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3",
                                          "girl-oops-try-again.mp3"};
    harness->audio().clearRecords();
    for (int i = 0; i < 50; ++i) stage->appriciation();
    auto heardSounds = [&] {
        std::vector<std::string> played = harness->soundsPlayed();
        return std::set<std::string>(played.begin(), played.end());
    };
    EXPECT_EQ(heardSounds(), praise);
    harness->audio().clearRecords();
    for (int i = 0; i < 50; ++i) stage->wrong_appriciation();
    EXPECT_EQ(heardSounds(), errors);
}

// A scene's globals point at its own children while it lives and are cleared when it goes, so
// nothing reaches a panel or hint layer that has gone; a later scene that took a global over keeps it.
setting_panel* g_panel = nullptr;
Hand_Indication* g_hints[2] = {};

TEST_F(SceneLayerTest, TheGlobalsAScenePointsAtItsChildrenAreClearedWhenItGoes) {
    setting_panel* panel = stage->addPanel();
    Hand_Indication* hints = stage->addHints();
    stage->keepInGlobal(g_panel, panel);
    stage->keepInGlobal(g_hints[1], hints);
    EXPECT_EQ(g_panel, panel);
    EXPECT_EQ(g_hints[1], hints);

    PlayStage* next = PlayStage::open(*harness);  // the first stage goes at the end of this frame
    Hand_Indication* nextHints = next->addHints();
    next->keepInGlobal(g_hints[1], nextHints);
    harness->step();
    EXPECT_EQ(g_panel, nullptr);
    EXPECT_EQ(g_hints[1], nextHints) << "taken over by the scene shown now";

    PlayStage::open(*harness);
    harness->step();
    EXPECT_EQ(g_hints[1], nullptr);
    EXPECT_EQ(g_hints[0], nullptr);
}

}  // namespace
