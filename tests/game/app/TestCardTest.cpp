// The test card opens with every picture it names, draws, and its button moves the bar on.
#include <gtest/gtest.h>

#include "app/SceneRegistry.h"
#include "app/TestCard.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Screenshot.h"
#include "eng/ui/Button.h"
#include "eng/ui/ProgressTimer.h"
#include "game/GameTestSupport.h"

namespace {

class TestCardTest : public gptest::GameTest {};

TEST_F(TestCardTest, ButtonTapPlaysASoundAndFillsTheBar) {
    auto& h = *harness;
    h.run(TestCard::createScene());
    h.step();
    auto buttons = h.findByClass("Button");
    auto bars = h.findByClass("ProgressTimer");
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(bars.size(), 1u);
    auto* bar = static_cast<eng::ProgressTimer*>(bars[0]);

    h.tap(eng::testing::Harness::centreOf(buttons[0]));
    h.advance(0.5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10);
    EXPECT_EQ(h.soundsPlayed(), std::vector<std::string>{"GOOD_JOB.mp3"});

    h.tap(100, 100);  // not on the button
    h.advance(0.5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10);
    EXPECT_FALSE(h.logged("missing")) << h.logLines().front();
}

TEST_F(TestCardTest, DrawsItsBackdropAndIsRegistered) {
    auto& h = *harness;
    ASSERT_NE(findScene("TestCard"), nullptr);
    h.run(findScene("TestCard")->create());
    h.advance(0.5);
    std::string file = h.dataDir() + "/card.png";
    ASSERT_TRUE(eng::saveScreenshot(file));
    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(eng::getGraphicsBackend()->offscreenRenderer(1024, 768)->readPixels(rgba, w, ht));
    ASSERT_EQ(w, 1024);
    // Design (512, 450) lies on the backdrop only (#2d5d7b); pixel rows count from the top.
    size_t i = (static_cast<size_t>(768 - 450) * 1024 + 512) * 4;
    EXPECT_NEAR(rgba[i], 0x2d, 3);
    EXPECT_NEAR(rgba[i + 1], 0x5d, 3);
    EXPECT_NEAR(rgba[i + 2], 0x7b, 3);
}

}  // namespace
