// The two shell screens no scene opens: the more-apps corner banner and the maintenance bubble.
#include <gtest/gtest.h>

#include "app/MaintenanceScreen.h"
#include "app/MoreApp.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "services/ViewScales.h"

namespace {

using gptest::timesPlayed;

// Plays two scenes through the harness and reads the result straight from their nodes. A test runs
// createScene(), finds nodes by picture or class name, and then taps them, advances the clock or
// calls the screen directly before it checks position, tag, scale or animation. The advances
// within one test add up, so each check depends on the steps before it. The sliding banner is
// checked on an outer layer, which the fixture reaches by climbing from the banner's picture.
class CornerScreensTest : public gptest::SceneTest {
protected:
    [[nodiscard]] eng::Node* bannerLayer() const {
        eng::Sprite* banner = harness->findByPicture("More_Banner_1.png");
        // picture -> item -> menu -> banner layer
        return banner ? banner->getParent()->getParent()->getParent() : nullptr;
    }
};

TEST_F(CornerScreensTest, TheMoreAppsBannerSlidesInAfterTwoSecondsAndOutWhenClosed) {
    harness->run(MoreApp::createScene());
    eng::Node* banner = bannerLayer();
    ASSERT_NE(banner, nullptr);
    eng::Sprite* backdrop = harness->findByPicture("Transfer_Bg.png");
    EXPECT_EQ(banner->getPosition(), eng::Vec2(1024, 0));
    EXPECT_FALSE(eng::testing::Harness::isShown(backdrop));
    harness->advance(1.9);
    EXPECT_EQ(banner->getTag(), 0);
    // 1.9 + 0.7 = 2.6 s, which is the two-second wait plus at most 0.6 s for the slide.
    harness->advance(0.7);
    EXPECT_EQ(banner->getTag(), 1000);
    EXPECT_EQ(banner->getPosition(), eng::Vec2(0, 0));
    EXPECT_TRUE(eng::testing::Harness::isShown(backdrop));

    ASSERT_TRUE(tapNode(harness->findByPicture("More_Banner_Close.png")));
    harness->advance(0.3);
    EXPECT_EQ(banner->getTag(), 1001);
    harness->advance(0.5);
    EXPECT_EQ(banner->getTag(), 0);
    EXPECT_EQ(banner->getPosition(), eng::Vec2(1024, 0));
    EXPECT_FALSE(eng::testing::Harness::isShown(backdrop));
}

TEST_F(CornerScreensTest, TheCornerButtonAndTheBannerLeadNowhereAndTheBackKeyIsOff) {
    harness->run(MoreApp::createScene());
    ASSERT_TRUE(tapNode(harness->findByPicture("Btn_more_app.png")));
    EXPECT_EQ(timesPlayed(*harness, "tap button.mp3"), 1u);
    harness->advance(2.6);
    ASSERT_TRUE(tapNode(harness->findByPicture("More_Banner_1.png")));
    harness->back();
    harness->advance(1);
    EXPECT_TRUE(harness->urls().empty());
    EXPECT_TRUE(host.calls().empty());
    // The one change is the run at the top; a tap or back key that opened a scene would make it
    // two.
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
}

TEST_F(CornerScreensTest, TheCornerIconCyclesThroughFourPictures) {
    harness->run(MoreApp::createScene());
    auto* screen = static_cast<MoreApp*>(harness->findByClass("MoreApp").front());
    // The first call shows picture 2 and the fourth wraps round to picture 1, so the order of this
    // list matters.
    const char* expected[] = {"More_AppIcon_2.png", "More_AppIcon_3.png", "More_AppIcon_4.png",
                              "More_AppIcon_1.png"};
    for (const char* file : expected) {
        screen->Change_MoreAppIcon();
        EXPECT_NE(harness->findByPicture(file), nullptr) << file;
    }
}

TEST_F(CornerScreensTest, TheMaintenanceBubbleOpensItsFiguresPlayInTurnAndCloseLeavesNothing) {
    harness->run(MaintenanceScreen::createScene());
    eng::Sprite* bubble = harness->findByPicture("MaitenancePopup.png");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getScale(), 0);
    auto figures = harness->findByClass("SkeletonAnimation");
    ASSERT_EQ(figures.size(), 2u);
    auto* first = static_cast<eng::SkeletonAnimation*>(figures[0]);
    auto* second = static_cast<eng::SkeletonAnimation*>(figures[1]);

    // One frame beyond the half second, so the opening has ended when the scale is compared.
    harness->advance(0.5 + 1.0 / 60);
    EXPECT_NEAR(bubble->getScale(), 0.7f * ViewScales::current().mean, 1e-5);
    ASSERT_NE(first->getCurrent(0), nullptr);
    EXPECT_EQ(first->getCurrent(0)->getAnimationName(), "Animation_1");
    EXPECT_EQ(second->getCurrent(0), nullptr);
    // The wait is read from the figure itself, so a longer or shorter animation needs no change
    // here. The extra 0.05 s is three frames at 60 a second.
    harness->advance(first->getAnimationDuration(0) + 0.05);
    EXPECT_EQ(first->getCurrent(0)->getAnimationName(), "Animation_2");
    ASSERT_NE(second->getCurrent(0), nullptr);
    EXPECT_EQ(second->getCurrent(0)->getAnimationName(), "Animation_1");

    ASSERT_TRUE(tapNode(harness->findByPicture("ButtonClose.png")));
    harness->advance(0.6);
    EXPECT_EQ(bubble->getScale(), 0);
    EXPECT_FALSE(harness->reach(harness->findByPicture("ButtonClose.png")));
    harness->back();
    harness->advance(1);
    EXPECT_EQ(harness->sceneChanges().size(), 1u);
    EXPECT_EQ(sceneDisplayName(harness->runningScene()), "MaintenanceScreen");
}

}  // namespace
