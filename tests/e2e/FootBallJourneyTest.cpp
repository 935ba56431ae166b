// The football ground from the town map back to it, played as a child would on a fresh store:
// building 8, the seven pieces of litter, the three net patches and the three grass patches, the
// ball pumped up with four strokes, the done button, seven goals, and home through the
// end-of-level menu's exit popup. The play is written down as tests/e2e/football.script, which
// `glimmerpath --headless --script` plays the same way (FootBallScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='FootBallJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "e2e/SportsScripts.h"
#include "game/scenes/sports/FootBallPlay.h"
#include "world/Map_Level.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

class FootBallJourneyTest : public gptest::FootBallTest {
protected:
    FootBallJourneyTest() { script.start(*harness); }
    ~FootBallJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(FootBallJourneyTest, TheGroundIsCleanedAndPlayedFromTheTownMapAndBackThereWith42Coins) {
    setFailOnUnexpectedLog(false);  // the map's own lines
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    host.setDefaultAnswer(1);       // every area open, as the desktop host answers
    WhichSubLevelCall = kAreaTown;  // as the world choice leaves it for the town map
    isLevelScreen = true;
    harness->run(Map_Level::createScene());
    script.note("the town map, its clouds parted: building 8");
    harness->advance(5.5);
    ASSERT_TRUE(tapNode(picture("Map_Football.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "FootBallCleanView" && !isInTransition(); }, 6));
    script.expectScene("FootBallCleanView");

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

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Map_Level" && !isInTransition(); }, 1));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    harness->advance(0.5);
    script.expectScene("Map_Level");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(setting_FootBallPlay, nullptr) << "the ground's globals went with it";
    EXPECT_EQ(setting_FootBallClean, nullptr);

    EXPECT_EQ(Total_Coin, 42) << "14 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 42);
    EXPECT_EQ(host.countRequests(host::AdCall::Show_InterstitialAD), 3u)
        << "the map's, the ball's, the done button's";

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kFootBallScriptName),
        std::string(gptest::kFootBallScriptHeader) + gptest::kFreshStartToTheTownMap + script.stop());
}

}  // namespace
