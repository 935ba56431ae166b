// The cricket ground from the town map back to it, played as a child would on a fresh store:
// building 7, the ten pieces of litter, the roller over the pitch's five cracks, the stumps' popup
// (two pieces, two bails, three joints, three strips), the done button, then every ball hit inside
// its window (and the bat tapped on at the same beat to the thirtieth ball's time, so that the
// written script wins whatever the draws), and home through the end-of-level menu's exit popup. The
// play is written down as tests/e2e/cricket.script, which `glimmerpath --headless --script` plays
// the same way (CricketScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='CricketJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/SportsScripts.h"
#include "e2e/TownJourney.h"
#include "game/scenes/sports/CricketPlay.h"

namespace {

class CricketJourneyTest : public gptest::TownJourney<gptest::CricketTest> {};

TEST_F(CricketJourneyTest, TheGroundIsCleanedAndBattedFromTheTownMapAndBackThere) {
    ASSERT_TRUE(enterTheBuilding(7, "Map_Cricket.png", "CricketCleanView"));

    script.note("the ten pieces of litter into the bin");
    ASSERT_TRUE(binAllLitter());
    script.note("the roller onto the pitch and across its five cracks");
    ASSERT_TRUE(rollThePitch());
    script.note("the cracked stumps: the popup; two pieces, two bails, three joints, three strips");
    ASSERT_TRUE(openThePopup());
    ASSERT_TRUE(fitPiecesAndBails());
    ASSERT_TRUE(glueAllJoints());
    ASSERT_TRUE(brushAllStrips());
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 3));
    EXPECT_EQ(Total_Coin, 63) << "21 counted steps";
    script.note("the done button: the batting, through a 1 s fade");
    ASSERT_TRUE(tapNode(doneButton()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Cricket_View" && !isInTransition(); }, 2));
    script.expectScene("Cricket_View");

    script.note("every ball hit until the target is reached, then the bat tapped on at the same beat");
    const int hits = hitUntilTheWin();
    ASSERT_GE(hits, 14);
    ASSERT_LE(hits, 25);
    EXPECT_TRUE(setting_CricketP->isFanOpen());
    for (int ball = hits + 1; ball <= Cricket_View::kBalls; ++ball) {
        harness->advance(4 - 1.0 / 60);
        ASSERT_TRUE(tapTheBat());
    }
    EXPECT_EQ(Total_Coin, 63 + 3 * hits);

    ASSERT_TRUE(homeToTheTownMap());
    EXPECT_EQ(setting_CricketP, nullptr) << "the ground's globals went with it";
    EXPECT_EQ(setting_Cricket, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 63 + 3 * hits,
                              .coinsFor = std::to_string(21 + hits) + " counted steps",
                              .adsFor = "the map's, the set-up's, the stumps' and the done button's",
                              .interstitials = 4u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kCricketScriptName),
        std::string(gptest::kCricketScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

}  // namespace
