// The menus' coin counter: the balance and the shared bar as they are when the menu is built.
#include "services/coin_panal.h"

#include <gtest/gtest.h>

#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

// Covers two moments: a menu built from given globals, and one built after an award has filled the
// bar.
class CoinPanalTest : public gptest::SceneTest {
protected:
    // Set Total_Coin and percentage_value before calling this, because the counter keeps what it
    // read when built.
    void openMenu() {
        gptest::PlayStage* stage = gptest::PlayStage::open(*harness);
        stage->addChild(coin_panal::create(), 100);
    }
    // front() needs a bar in the scene, so call this only after openMenu.
    [[nodiscard]] float bar() const {
        return static_cast<eng::ProgressTimer*>(harness->findByClass("ProgressTimer").front())
            ->getPercentage();
    }
};

TEST_F(CoinPanalTest, ShowsTheBalanceAndBarOfTheMomentItIsBuilt) {
    Total_Coin = 37;
    percentage_value = 60;
    openMenu();
    EXPECT_NE(harness->findByLabel("37"), nullptr);
    EXPECT_FLOAT_EQ(bar(), 60);
    EXPECT_EQ(harness->findByPicture("GO_Coin.png")->getPosition(), eng::Vec2(380, 719));
    EXPECT_EQ(harness->findByPicture("GUI_Progressbar_Back.png")->getPosition(), eng::Vec2(630, 719));

    Total_Coin = 50;
    percentage_value = 10;
    // A second of frames gives a counter that followed the globals time to change.
    harness->advance(1);
    EXPECT_NE(harness->findByLabel("37"), nullptr);
    EXPECT_FLOAT_EQ(bar(), 60);
}

TEST_F(CoinPanalTest, AMenuOpenedAfterTheBarFilledShowsItEmpty) {
    // Two short of 100, so the award below is enough to fill the bar.
    percentage_value = 98;
    gptest::PlayStage* stage = gptest::PlayStage::open(*harness);
    setting_panel* panel = stage->addPanel();
    panel->Particle1({500, 400}, 0, false, 3);
    harness->advance(1);
    openMenu();
    EXPECT_FLOAT_EQ(bar(), 0);
    EXPECT_NE(harness->findByLabel("3"), nullptr);
}

}  // namespace
