// Random fingers and back keys over a scene with its panel and hint layer, mixed with rewards and
// purchases as scenes make them: nothing breaks, the balance never goes below 0 and the label ends
// on the balance.
#include <gtest/gtest.h>

#include <random>

#include "core/PersistedKeys.h"
#include "game/SceneTest.h"
#include "game/services/PlayStage.h"

namespace {

using eng::Vec2;

class PanelRandomInputTest : public gptest::SceneTest {};

TEST_F(PanelRandomInputTest, ThousandsOfEventsKeepTheBalanceWhole) {
    for (int layout : {0, 1, 2, 3}) {
        resetGameStateForTests();
        how_open = layout;
        select_character = layout % 3;
        Total_Coin = 12;
        // A random tap may say yes on the exit popup; the way back then leaves the stage (or logs that
        // its place is not connected yet), and the taps go on over a fresh stage.
        allowLog("is not connected yet");
        eng::Ptr<eng::Scene> shown;
        setting_panel* panel = nullptr;
        Hand_Indication* hints = nullptr;
        auto openStage = [&] {
            gptest::PlayStage* stage = gptest::PlayStage::open(*harness);
            shown = harness->runningScene();
            stage->KeyBackOn();
            panel = stage->addPanel();
            hints = stage->addHints();
            panel->PopUpCome(7);
        };
        openStage();

        std::mt19937 rng(static_cast<uint32_t>(layout) + 7);
        std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
        std::uniform_int_distribution<int> pick(0, 9);
        for (int i = 0; i < 1500; ++i) {
            Vec2 p(x(rng), y(rng));
            switch (pick(rng)) {
                case 0:
                    harness->drag(p, {x(rng), y(rng)}, 3);
                    break;
                case 1:
                    harness->back();
                    break;
                case 2:
                    panel->Particle1(p, 0.3f, false, how_many_coin);
                    break;
                case 3:
                    if (Total_Coin >= Reduce_Coin_Value) panel->Coin_Reduce(p, Reduce_Coin_Value);
                    break;
                case 4:
                    hints->OneWayMove(p, {x(rng), y(rng)}, 0, 0, 1, -1);
                    break;
                case 5:
                    hints->HideHand();
                    break;
                default:
                    harness->tap(p);
                    break;
            }
            harness->steps(pick(rng));
            ASSERT_GE(Total_Coin, 0);
            if (harness->runningScene() != shown.get()) openStage();
        }
        harness->advance(4);
        EXPECT_NE(harness->findByLabel(std::to_string(Total_Coin)), nullptr) << "layout " << layout;
        EXPECT_EQ(harness->store().getIntegerForKey(kKeyTotalCoin), Total_Coin) << "layout " << layout;
        EXPECT_GE(percentage_value, 0);
        EXPECT_LT(percentage_value, 100);
    }
}

}  // namespace
