// The house garden from the second house's menu back to it, played as a child would on a fresh
// store: the speech, the leaves and the pan, the dirt and the pan, the spray, the watering, and
// home through the end-of-level menu's exit popup. The play is written down as
// tests/e2e/garden.script, which `glimmerpath --headless --script` plays the same way
// (GardenScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='GardenJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/GardenScripts.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/garden/GardenPlay.h"
#include "world/Level_Screen.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

class GardenJourneyTest : public gptest::GardenTest {
protected:
    GardenJourneyTest() {
        isLevelClean = false;  // a fresh start: the level's intro plays
        ScaleXY = 0.85f;       // as the launch sets it
        script.start(*harness);
    }
    ~GardenJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(GardenJourneyTest, TheGardenIsCleanedAndWateredFromTheSecondHousesMenuAndBackThere) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    WhichSubLevelCall = kAreaSecondHouse;  // as the town map leaves it for the second house
    WhichHouseCall = 2;
    harness->run(Level_Screen::createScene());
    script.note("the second house's menu: the garden");
    harness->advance(1.6);
    ASSERT_TRUE(tapNode(picture("LS_Icon_Dirt_8.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "GardenView" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    openedGarden();
    // The speech comes first; the broom can be taken after it.
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(toolButton(1)).ok; }, 12));
    script.expectScene("GardenView");
    EXPECT_EQ(timesPlayed("StartingText8.mp3"), 1u);

    script.note("the leaves onto the pile, the pan, the full pan into the bin");
    ASSERT_TRUE(sweepTheLeaves());
    ASSERT_TRUE(scoopAndEmpty());
    script.note("the dirt onto the pile, the pan, the full pan into the bin");
    ASSERT_TRUE(sweepThePatches());
    ASSERT_TRUE(scoopAndEmpty());
    script.note("the spray over the five stains");
    ASSERT_TRUE(sprayTheStains());
    EXPECT_TRUE(isLevel_Done[kRoomGardenView]);
    script.note("the can over the four plants");
    ASSERT_TRUE(waterThePlants());
    ASSERT_TRUE(advanceUntil([&] { return harness->store().getBoolForKey("isLevelDone7"); }, 2));

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(picture("LS_Icon_Clean_8.png")).ok; }, 2));
    script.expectScene("Level_Screen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(WhichHouseCall, 2);
    EXPECT_EQ(picture("LS_Icon_Dirt_8.png"), nullptr);
    EXPECT_EQ(setting_Garden, nullptr) << "the level's globals went with it";

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 42,
                              .coinsFor = "14 counted steps",
                              .keys = {"isLevelDone7"},
                              .clipsOnce = {"StartingText8.mp3"},
                              .interstitials = 1u});

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kGardenScriptName),
        std::string(gptest::kGardenScriptHeader) + gptest::freshStartToTheHouseMenu(2) + script.stop());
}

}  // namespace
