// Random play's checks: the invariants it watches, each broken one a line on the error stream.
// (Its depth and its staying in a scene are played through the command line in CommandLineTest.)
#include "app/RandomPlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "core/PersistedKeys.h"
#include "game/GameTestSupport.h"

namespace {

struct WatchCase {
    const char* what;
    int balance;  // in the store at the start
    std::function<void(InvariantWatch&)> heard;
    int failures;
    const char* says;  // in the error lines, or null
};

class InvariantWatchTest : public gptest::GameTest {};

TEST_F(InvariantWatchTest, EachBrokenInvariantIsOneLineAndAKeptOneIsNone) {
    const std::string removal =
        "Sprite tagged 3 showing \"KC_Button.png\" was used after its removal: 1 action(s) and 0 schedule(s) "
        "given to it then never ran";
    const WatchCase cases[] = {
        {"a step pays", 20, [](InvariantWatch& w) { w.stored(kKeyTotalCoin, "23"); }, 0, nullptr},
        {"a purchase of its price", 20,
         [](InvariantWatch& w) {
             w.traceLine("buy Toilet_Clean_Item_3_7 for 10");
             w.stored("Toilet_Clean_Item_3_7", "1");
             w.stored(kKeyTotalCoin, "10");
         },
         0, nullptr},
        {"coins lost without a purchase", 20, [](InvariantWatch& w) { w.stored(kKeyTotalCoin, "17"); }, 1,
         "the coin balance went down from 20 to 17 without a purchase"},
        {"a purchase charged more than its price", 30,
         [](InvariantWatch& w) {
             w.traceLine("buy Bedroom_Clean_Item_2_5 for 10");
             w.stored(kKeyTotalCoin, "10");
         },
         1,
         "the coin balance went down from 30 to 10 for 1 purchase(s), the first Bedroom_Clean_Item_2_5 for "
         "10"},
        {"a purchase that charged nothing", 30,
         [](InvariantWatch& w) { w.traceLine("buy Bedroom_Clean_Item_2_5 for 10"); }, 1,
         "Bedroom_Clean_Item_2_5 was bought for 10 but the balance did not go down by it"},
        {"a negative balance, said once", 5,
         [](InvariantWatch& w) {
             w.traceLine("buy Toilet_Clean_Item_1_3 for 10");
             w.stored(kKeyTotalCoin, "-5");
             w.stored(kKeyTotalCoin, "-2");
         },
         1, "the coin balance went negative: -5"},
        {"a node used after its removal", 0, [&](InvariantWatch& w) { w.logLine(removal); }, 1,
         "the engine warned: Sprite tagged 3 showing \"KC_Button.png\" was used after its removal"},
        {"other log lines", 0, [](InvariantWatch& w) { w.logLine("picture \"x.png\" is missing"); }, 0,
         nullptr},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        harness->store().setIntegerForKey(kKeyTotalCoin, c.balance);
        std::ostringstream err;
        InvariantWatch watch(*harness, err);
        c.heard(watch);
        watch.check();
        EXPECT_EQ(watch.failures(), c.failures) << err.str();
        if (c.says) {
            EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        }
        if (c.failures > 0) {
            EXPECT_EQ(err.str().rfind("glimmerpath: invariant broken at ", 0), 0u) << err.str();
        }
    }
}

}  // namespace
