// A small play scene built the way the game's scenes build theirs (panel, hint layer, speech intro,
// a dirt spot that rewards a step and a shop item bought with coins), played as a child would.
#include <gtest/gtest.h>

#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SceneLayer.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;
using gptest::timesPlayed;

constexpr Vec2 kDirt{400, 300};
constexpr Vec2 kShopItem{800, 300};

class ShopStage : public SceneLayer {
public:
    static ShopStage* open(eng::testing::Harness& h) {
        auto* stage = new ShopStage();
        h.run(sceneWith(stage));
        return stage;
    }
    bool init() override {
        if (!SceneLayer::init()) return false;
        dirt = createSprite(this, "GO_Coin.png", kDirt, 1, 1, 1);
        item = createSprite(this, "Btn_Menu.png", kShopItem, 1, 1, 1);

        how_open = 1;
        auto newPanel = setting_panel::create();
        addChild(newPanel, 110);
        panel = newPanel.get();
        panel->PopUpCome(7);
        auto newHints = Hand_Indication::create();
        addChild(newHints, 100);
        hints = newHints.get();
        hints->OneWayMove(kDirt + Vec2(0, 80), kDirt, 0, 10, 1, -1);

        TouchHandlers handlers;
        handlers.began = [this](Vec2 p) { return onTap(p); };
        setTouchHandlers(std::move(handlers));
        scheduleKeyBackOn();
        return true;
    }
    [[nodiscard]] const char* getClassName() const override { return "ShopStage"; }

    setting_panel* panel = nullptr;
    Hand_Indication* hints = nullptr;
    eng::Sprite* dirt = nullptr;
    eng::Sprite* item = nullptr;
    int bought = 0;

private:
    bool onTap(Vec2 p) {
        if (dirt->getBoundingBox().containsPoint(p) && dirt->isVisible()) {
            dirt->setVisible(false);
            hints->HideHand();
            panel->Particle1(kDirt, 0.5f, false, how_many_coin);
            return true;
        }
        if (item->getBoundingBox().containsPoint(p)) {
            if (Total_Coin < Reduce_Coin_Value) {
                wrong_appriciation();
                return true;
            }
            panel->Coin_Reduce(kShopItem, Reduce_Coin_Value);
            ++bought;
            appriciation();
            return true;
        }
        return false;
    }
    ShopStage() = default;
};

class PanelPlayTest : public gptest::SceneTest {};

TEST_F(PanelPlayTest, TheIntroPlaysThenAStepEarnsCoinsThatBuyOneItemButNotTwo) {
    Total_Coin = 8;
    select_character = 2;
    ShopStage* stage = ShopStage::open(*harness);

    // The intro's blocker keeps every tap away from the scene for about nine seconds.
    harness->advance(4);
    EXPECT_FALSE(harness->reach(stage->dirt));
    harness->tap(kDirt);
    EXPECT_TRUE(stage->dirt->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(stage->dirt)); }, 5.5));
    EXPECT_NEAR(harness->now(), 9.0, 0.05);
    EXPECT_EQ(timesPlayed(*harness, "StartingText7.mp3"), 1u);

    // One counted step: coins booked at once, shown as they land.
    ASSERT_TRUE(tapNode(stage->dirt));
    EXPECT_FALSE(stage->dirt->isVisible());
    EXPECT_EQ(Total_Coin, 11);
    EXPECT_EQ(harness->store().getIntegerForKey(kKeyTotalCoin), 11);
    EXPECT_EQ(stage->hints->hand()->getPosition(), kParkedPosition);
    EXPECT_NE(harness->findByLabel("8"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return timesPlayed(*harness, "tool_particle.mp3") == 1; }, 0.5));
    double burst = harness->now();
    ASSERT_TRUE(advanceUntil([&] { return harness->findByLabel("11") != nullptr; }, 0.6));
    EXPECT_NEAR(harness->now() - burst, 0.6, 1e-6);  // the third coin lands 3 x 0.15 + 0.15 s after the burst

    // Two quick taps on the shop item: the second finds too few coins.
    ASSERT_TRUE(tapNode(stage->item));
    ASSERT_TRUE(tapNode(stage->item));
    EXPECT_EQ(stage->bought, 1);
    EXPECT_EQ(Total_Coin, 1);
    EXPECT_EQ(harness->store().getIntegerForKey(kKeyTotalCoin), 1);
    EXPECT_TRUE(advanceUntil([&] { return harness->findByLabel("1") != nullptr; }, 10 * 0.15 + 0.2));
    EXPECT_EQ(timesPlayed(*harness, "Coin collect.mp3"), 3u + 10u);
}

}  // namespace
