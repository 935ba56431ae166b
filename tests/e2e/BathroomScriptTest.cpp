// `glimmerpath --headless --script` plays the bathroom from a fresh start: a play written down as it
// happens (the town map's first house, the room's rubbish and five tools, the washbasin close-up and
// back to the hub, then home through the exit popup); and the two committed scripts of the
// bathroom's journeys, the whole bathroom level from the first house's menu and the toilet level
// from the second's, each from a fresh start to its end and back on its house's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "engine/TestSupport.h"
#include "game/scenes/bathroom/BathroomPlay.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

class BathroomScriptTest : public gptest::BathroomTest {
protected:
    BathroomScriptTest() { isLevelClean = false; }  // a fresh start, as in the run
    ~BathroomScriptTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(BathroomScriptTest, AHeadlessScriptCleansTheRoomAndTheWashbasinAndGoesBackToTheHouseMenu) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    script.start(*harness);
    ASSERT_TRUE(openRoomFromTheHouseMenu());
    script.expectScene("Bath_Clean");
    ASSERT_TRUE(cleanTheRoom());
    // It pulses for good once unlocked.
    ASSERT_TRUE(advanceUntil([&] { return washbasin()->getTag() == 22 && harness->reach(washbasin()); }, 3));
    ASSERT_TRUE(tapNode(washbasin()));
    script.expectScene("GendiZoomView");
    ASSERT_TRUE(cleanTheWashbasin());
    ASSERT_TRUE(advanceUntil([&] { return harness->sceneChanges().back().kind == Kind::Pop; }, 7));
    harness->step();
    script.expectScene("Bath_Clean");
    ASSERT_TRUE(advanceUntil([&] { return toilet()->getTag() == 33; }, 1));
    harness->back();
    eng::Node* yes = picture("UP_ExitYes.png")->getParent();
    ASSERT_TRUE(advanceUntil([&] { return yes->getParent()->getScale() == 1; }, 1));
    ASSERT_TRUE(tapNode(yes));
    harness->advance(1);
    script.expectScene("Level_Screen");
    ASSERT_EQ(Total_Coin, 3 * (11 + 23 + 26));
    const std::string played = script.stop();
    harness.reset();  // the command makes its own

    gptest::TempDir dir;
    const std::string file = dir.file("bathroom.txt");
    std::ofstream(file) << gptest::freshStartToTheHouseMenu(1) + played;
    const gptest::JourneyRun run = gptest::playTracedScript(file);
    ASSERT_EQ(run.code, kExitDone) << run.err;
    const std::vector<std::string> scenes = run.scenes();
    const std::vector<std::string> tail(scenes.end() - std::min<long>(5, static_cast<long>(scenes.size())),
                                        scenes.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Level_Screen", "Bath_Clean", "GendiZoomView", "Bath_Clean",
                                              "Level_Screen"}));
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "180");
    EXPECT_EQ(gptest::lastStored(run, "isLevelDone2"), "false") << "the bathroom is not done yet";
}

TEST(BathroomScript, PlaysTheWholeBathroomFromAFreshStartToItsEndAndBackOnTheFirstHousesMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kBathroomScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {
        "loadingScreen",  "Main_Screen",     "loadingScreen", "Character_Selection",
        "LevelSelection", "Map_Level",       "loadingScreen", "Level_Screen",
        "Bath_Clean",     "GendiZoomView",   "Bath_Clean",    "ToilateView_New",
        "Bath_Clean",     "BathTubZoomView", "Bath_Clean",    "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "isLevelDone2"), "true");
    EXPECT_EQ(gptest::lastStored(run, "Toilet_Clean_Item_3_3"), "true") << "the paper roll bought";
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "272") << "94 steps paid, 10 coins spent";
}

TEST(BathroomScript, PlaysTheToiletLevelFromAFreshStartToItsEndAndBackOnTheSecondHousesMenu) {
    const gptest::JourneyRun run = gptest::playScriptFile(gptest::kToiletScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "loadingScreen",       "Level_Screen",   "ToilateView",
                                               "ToilateCleanView",    "ToilateView",    "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "isLevelDone8"), "true");
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "171") << "57 steps paid";
}

}  // namespace
