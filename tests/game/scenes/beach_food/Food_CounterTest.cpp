// The food counter as a child plays it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "game/scenes/beach_food/FoodCounterPlay.h"

namespace {

using eng::Vec2;

class Food_CounterTest : public gptest::FoodCounterTest {};

TEST_F(Food_CounterTest, EachOrderIsServed) {
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        openCounter({type});
        ASSERT_TRUE(playOrder());
        harness->advance(8);
        EXPECT_TRUE(food_setting->isFanOpen());
    }
}

}  // namespace
