// The football ground from the town map back to it, played as a child would on a fresh store:
// building 8, the seven pieces of litter, the three net patches and the three grass patches, the
// ball pumped up with four strokes, the done button, seven goals, and home through the
// end-of-level menu's exit popup. The play is written down as tests/e2e/football.script, which
// `glimmerpath --headless --script` plays the same way (FootBallScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='FootBallJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/SportsScripts.h"
#include "e2e/TownJourney.h"
#include "game/scenes/sports/FootBallPlay.h"

namespace {

class FootBallJourneyTest : public gptest::TownJourney<gptest::FootBallTest> {};

TEST_F(FootBallJourneyTest, TheGroundIsCleanedAndPlayedFromTheTownMapAndBackThereWith42Coins) {
    ASSERT_TRUE(enterTheBuilding(8, "Map_Football.png", "FootBallCleanView"));

    script.note("the seven pieces of litter into the bin");
    ASSERT_TRUE(binAllLitter());
    script.note("the net tool over the three net patches, the cutter over the three grass patches");
    ASSERT_TRUE(cleanNets());
    ASSERT_TRUE(cutGrass());
    script.note("the ball, four strokes of the pump, the done button: the penalties, without a transition");
    ASSERT_TRUE(openThePump());
    ASSERT_TRUE(pumpTheBall());
    ASSERT_TRUE(advanceUntil([&] { return bool(harness->reach(doneButton())); }, 2.5));
    const size_t changes = harness->sceneChanges().size();
    ASSERT_TRUE(tapNode(doneButton()));
    harness->step();
    ASSERT_EQ(harness->sceneChanges().size(), changes + 1);
    EXPECT_EQ(shownScene(), "FootBall_PlayView");
    EXPECT_FALSE(isInTransition());
    script.expectScene("FootBall_PlayView");

    script.note("seven goals, each aimed away from the keeper");
    ASSERT_TRUE(winThePenalties());
    ASSERT_TRUE(advanceUntil([&] { return setting_FootBallPlay->isFanOpen(); }, 3));

    ASSERT_TRUE(homeToTheTownMap());
    EXPECT_EQ(setting_FootBallPlay, nullptr) << "the ground's globals went with it";
    EXPECT_EQ(setting_FootBallClean, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 42,
                              .coinsFor = "14 counted steps",
                              .adsFor = "the map's, the ball's, the done button's",
                              .interstitials = 3u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kFootBallScriptName),
        std::string(gptest::kFootBallScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

}  // namespace
