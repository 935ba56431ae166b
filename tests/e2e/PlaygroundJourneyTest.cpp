// The city playground from the town map back to it, played as a child would on a fresh store:
// building 4, the fifteen pieces of litter, the five floor dirts and the four wiper dirts, the
// swing (frame, ropes, done zone, five pieces), the bench (plank, four nails, twelve blows, the
// paint), the shadow and the nine jigsaw pieces, and home through the end-of-level menu's exit
// popup. The play is written down as tests/e2e/playground.script, which
// `glimmerpath --headless --script` plays the same way (PlaygroundScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='PlaygroundJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/PlaygroundScripts.h"
#include "e2e/TownJourney.h"
#include "game/scenes/playground/PlaygroundPlay.h"

namespace {

class PlaygroundJourneyTest : public gptest::TownJourney<gptest::PlaygroundTest> {};

TEST_F(PlaygroundJourneyTest, ThePlaygroundIsCleanedAndMendedFromTheTownMapAndBackThereWith138Coins) {
    ASSERT_TRUE(enterTheBuilding(4, "Map_playground.png", "PlaygroundCleanView"));
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 1u) << "the map's";

    script.note("the fifteen pieces of litter into the bin");
    ASSERT_TRUE(binAllLitter());
    script.note("the floor tool over the five floor dirts, the wiper over the four others");
    ASSERT_TRUE(cleanFloor());
    ASSERT_TRUE(cleanWiperDirt());
    script.note("the swing: its frame, the two ropes, the done zone, five pieces");
    ASSERT_TRUE(mendTheSwing());
    script.note("the bench: the plank, four nails, twelve blows, the paint");
    ASSERT_TRUE(mendTheBench());
    script.note("the shadow and the jigsaw's nine pieces");
    ASSERT_TRUE(solveTheJigsaw());
    ASSERT_TRUE(advanceUntil([&] { return setting_Playground->isFanOpen(); }, 1));

    ASSERT_TRUE(homeToTheTownMap());
    EXPECT_EQ(setting_Playground, nullptr) << "the playground's globals went with it";
    EXPECT_EQ(hand_Playground, nullptr);

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 138,
                              .coinsFor = "46 counted steps",
                              .adsFor = "the map's, the swing's, the bench's",
                              .interstitials = 3u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kPlaygroundScriptName),
        std::string(gptest::kPlaygroundScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

}  // namespace
