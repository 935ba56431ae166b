// The basketball ground from the town map back to it, played as a child would on a fresh store:
// building 10, the seven pieces of litter, the three webs and the three dust patches, the done
// button, the net's seven pieces, the demonstration and six baskets, and home through the
// end-of-level menu's exit popup. The play is written down as tests/e2e/basketball.script, which
// `glimmerpath --headless --script` plays the same way (BasketBallScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BasketBallJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/SportsScripts.h"
#include "e2e/TownJourney.h"
#include "game/scenes/sports/BasketBallPlay.h"

namespace {

class BasketBallJourneyTest : public gptest::TownJourney<gptest::BasketBallTest> {};

TEST_F(BasketBallJourneyTest, TheGroundIsCleanedAndPlayedFromTheTownMapAndBackThereWith81Coins) {
    ASSERT_TRUE(enterTheBuilding(10, "Map_VollyBall.png", "BasketBallCleanView"));

    script.note("the seven pieces of litter into the bin");
    ASSERT_TRUE(binAllLitter());
    script.note("the web cleaner over the three webs, the floor cleaner over the three dust patches");
    ASSERT_TRUE(cleanWebs());
    ASSERT_TRUE(cleanDust());
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 1));
    script.note("the done button: the play, without a transition");
    const size_t changes = harness->sceneChanges().size();
    ASSERT_TRUE(tapNode(doneButton()));
    harness->step();
    ASSERT_EQ(harness->sceneChanges().size(), changes + 1);
    EXPECT_EQ(shownScene(), "BasketBall_PlayView");
    EXPECT_FALSE(isInTransition());
    script.expectScene("BasketBall_PlayView");

    script.note("the net, its seven pieces");
    ASSERT_TRUE(openTheNet());
    ASSERT_TRUE(placeAllPieces());
    script.note("the countdown and the demonstration, then six baskets");
    ASSERT_TRUE(basketsUntilTheWin());
    ASSERT_TRUE(advanceUntil([&] { return setting_BasketBallPlay->isFanOpen(); }, 4));

    ASSERT_TRUE(homeToTheTownMap());
    EXPECT_EQ(setting_BasketBallPlay, nullptr) << "the ground's globals went with it";
    EXPECT_EQ(setting_BasketBallClean, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 81,
                              .coinsFor = "27 counted steps",
                              .adsFor = "the map's and the done button's",
                              .interstitials = 2u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kBasketBallScriptName),
        std::string(gptest::kBasketBallScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

}  // namespace
