// The tool column's panel form on its own: a layer of thumbs that are themselves the tools, sliding
// out while one is in hand and back in afterwards, on two pages.
#include <gtest/gtest.h>

#include <array>

#include "eng/Engine.h"
#include "game/SceneTest.h"
#include "game/services/mechanics/MechanicStage.h"
#include "services/ViewScales.h"
#include "services/mechanics/ToolColumn.h"

namespace {

using eng::Vec2;
using gptest::MechanicStage;

constexpr std::array<Vec2, 4> kHomes = {{{900, 600}, {900, 400}, {900, 600}, {900, 400}}};
constexpr ToolColumn::Panel kMoves = {.in = {0, 0}, .out = {500, 0}, .outTime = 1, .inTime = 1};
constexpr Vec2 kProbe{-20, 40};

class ToolColumnPanelTest : public gptest::SceneTest {
protected:
    /// Four thumbs on two pages in a layer that waits 500 to the right; a touch that begins on a ready
    /// thumb takes it, a lift puts it down.
    void open() {
        column = ToolColumn({.dimmed = 150, .offsetsScaled = false, .probePicture = "dummy_dot.png"});
        stage = MechanicStage::open(*harness);
        auto layer = eng::Layer::create();
        layer->setPosition(kMoves.out);
        stage->addChild(layer, 1);
        panel = layer.get();
        column.setPanel(panel, kMoves);
        for (size_t i = 0; i < kHomes.size(); ++i) {
            thumbs[i] = createSprite(panel, "BDV_Panel_Thumb_1.png", kHomes[i], 1, 1, 0);
            ToolColumn::Tool tool;
            tool.button = tool.sprite = thumbs[i];
            tool.grip.probeOffset = kProbe;
            column.add(tool);
        }
        for (int page = 0; page < 2; ++page)
            pageButtons[static_cast<size_t>(page)] = createSprite(
                panel, "BDV_Panel_Btn_Up.png", {900, 100.0f + 600 * static_cast<float>(page)}, 1, 1, 0);
        column.setPages(2);
        for (int page = 0; page < 2; ++page)
            column.addPageButton(pageButtons[static_cast<size_t>(page)], page);
        column.showPage(0);
        column.makeProbe(stage, 1, 1, 0);
        stage->began = [this](Vec2 p) {
            const int i = column.toolUnder(p);
            if (i >= 0 && column.isReady(i)) column.take(i, p);
            return true;
        };
        stage->moved = [this](Vec2 p) { column.follow(p); };
        stage->ended = [this](Vec2) { column.putDown(); };
    }
    [[nodiscard]] Vec2 onScreen(const eng::Node* thumb) const {
        return panel->convertToWorldSpace(thumb->getPosition());
    }

    ToolColumn column;
    MechanicStage* stage = nullptr;
    eng::Node* panel = nullptr;
    std::array<eng::Sprite*, 4> thumbs{};
    std::array<eng::Sprite*, 2> pageButtons{};
};

TEST_F(ToolColumnPanelTest, NothingIsTakenWhileTheLayerMovesAndATakenThumbStaysUnderTheFinger) {
    open();
    column.comeHome();
    harness->advance(0.5);
    EXPECT_EQ(column.toolUnder(kHomes[0]), -1) << "the layer is still moving";
    harness->advance(0.5);
    ASSERT_EQ(column.toolUnder(kHomes[0]), 0);
    EXPECT_EQ(column.toolUnder(kHomes[0] + Vec2(500, 0)), -1);

    const Vec2 finger = kHomes[0] + Vec2(10, -5);
    harness->touchDown(0, finger);
    EXPECT_EQ(column.inHand(), 0);
    // The layer goes out by as much as the thumb comes back: on screen the thumb moves straight
    // from its place to the finger, with the layer's ease.
    for (int frame = 0; frame < 60; ++frame) {
        harness->step();
        const Vec2 shown = onScreen(thumbs[0]);
        const float k = panel->getPositionX() / kMoves.out.x;
        ASSERT_NEAR(shown.x, kHomes[0].x + (finger.x - kHomes[0].x) * k, 0.01f) << "frame " << frame;
        ASSERT_NEAR(shown.y, kHomes[0].y + (finger.y - kHomes[0].y) * k, 0.01f) << "frame " << frame;
    }
    EXPECT_EQ(panel->getPosition(), kMoves.out);
    EXPECT_EQ(onScreen(thumbs[0]), finger);
    harness->touchMove(0, {300, 300});
    EXPECT_EQ(onScreen(thumbs[0]), Vec2(300, 300));
    EXPECT_EQ(column.probe()->getPosition(), Vec2(300, 300) + kProbe);
    EXPECT_EQ(column.tip(), column.probe()->getBoundingBox());

    harness->touchUp(0, {300, 300});
    EXPECT_EQ(column.probe()->getPosition(), kParkedPosition);
    harness->advance(0.2);
    EXPECT_EQ(thumbs[0]->getPosition(), kHomes[0]) << "home in 0.2 s, inside the moving layer";
    harness->advance(0.8);
    EXPECT_EQ(panel->getPosition(), kMoves.in);
}

TEST_F(ToolColumnPanelTest, AFinishedThumbIsStillFoundButNotReadyAndASetAsideOneGoesHomeLater) {
    open();
    column.comeHome();
    harness->advance(1);
    column.markFinished(1);
    EXPECT_EQ(thumbs[1]->getOpacity(), 150);
    EXPECT_EQ(column.toolUnder(kHomes[1]), 1);
    EXPECT_FALSE(column.isReady(1));
    harness->tap(kHomes[1]);
    EXPECT_EQ(column.inHand(), -1);

    harness->touchDown(0, kHomes[0]);
    column.setAside({-10, 620});
    EXPECT_EQ(column.inHand(), -1);
    EXPECT_EQ(thumbs[0]->getPosition(), Vec2(-10, 620));
    harness->touchUp(0, kHomes[0]);
    harness->advance(1);
    EXPECT_EQ(thumbs[0]->getPosition(), Vec2(-10, 620)) << "aside, a lift leaves it there";
    column.backInHand(0);
    column.putDown();
    harness->advance(1);
    EXPECT_EQ(thumbs[0]->getPosition(), kHomes[0]);
    EXPECT_EQ(panel->getPosition(), kMoves.in);
}

TEST_F(ToolColumnPanelTest, APageShowsItsThumbsAndDimsItsOwnButton) {
    open();
    column.comeHome();
    harness->advance(1);
    EXPECT_EQ(column.toolUnder(kHomes[2]), 0) << "page 0's thumb stands there";
    EXPECT_EQ(column.pageButtonAt({900, 100}), -1) << "its page is shown";
    EXPECT_EQ(column.pageButtonAt({900, 700}), 1);
    column.showPage(1);
    EXPECT_FALSE(thumbs[0]->isVisible());
    EXPECT_TRUE(thumbs[2]->isVisible());
    EXPECT_EQ(column.toolUnder(kHomes[2]), 2);
    EXPECT_EQ(pageButtons[0]->getOpacity(), 255);
    EXPECT_EQ(pageButtons[1]->getOpacity(), 150);
    EXPECT_EQ(column.page(), 1);
}

}  // namespace
