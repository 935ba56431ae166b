// The popcorn stall as a child plays it.
#include <gtest/gtest.h>

#include "game/scenes/beach_food/PopcornPlay.h"

namespace {

class popcorn_viewTest : public gptest::PopcornStallTest {};

TEST_F(popcorn_viewTest, Smoke) {
    openStall();
    for (int turn = 1; turn <= 11; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(playTurn());
        EXPECT_EQ(Total_Coin, 3 * turn);
    }
    ASSERT_TRUE(advanceUntil([] { return Popcorn_setting->isFanOpen(); }, 20));
}

}  // namespace
