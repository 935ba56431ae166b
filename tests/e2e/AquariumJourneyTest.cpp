// The house aquarium from the first house's menu back to it, played as a child would on a fresh
// store: the speech, the lid, the fish into the bowl, the drain, the lump, the spray and the
// sponge, the refill, the fish back; then the decoration with item 3 of the second category bought
// and a free item in each other one, and home through the end-of-level menu's exit popup. The play
// is written down as tests/e2e/aquarium.script (AquariumScriptTest); rewrite it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='AquariumJourneyTest.*'
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "e2e/GardenScripts.h"
#include "e2e/Journey.h"
#include "e2e/JourneyEnd.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/garden/AquariumPlay.h"
#include "world/Level_Screen.h"

namespace {

using Kind = eng::testing::Harness::SceneChange::Kind;

class AquariumJourneyTest : public gptest::AquariumTest {
protected:
    AquariumJourneyTest() {
        isLevelClean = false;  // a fresh start: the level's intro plays
        ScaleXY = 0.85f;       // as the launch sets it, so the net's probe is the run's
        script.start(*harness);
    }
    ~AquariumJourneyTest() override { script.stop(); }

    gptest::ScriptWriter script;
};

TEST_F(AquariumJourneyTest, TheAquariumIsCleanedAndDecoratedFromTheFirstHousesMenuAndStaysDirtyThere) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    WhichSubLevelCall = kAreaFirstHouse;
    WhichHouseCall = 1;
    harness->run(Level_Screen::createScene());
    script.note("the first house's menu: the aquarium");
    harness->advance(1.6);
    ASSERT_TRUE(tapNode(picture("LS_Icon_Dirt_2.png")));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Aquarium_Clean" && !isInTransition(); }, 2));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    findPieces();
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(lid).ok; }, 12));
    script.expectScene("Aquarium_Clean");
    EXPECT_EQ(timesPlayed("StartingText2.mp3"), 1u);

    script.note("the lid, the four fish into the net and into the bowl");
    ASSERT_TRUE(tapStep(lid));
    ASSERT_TRUE(netTheFish());
    deliverToTheBowl();
    script.note("the drain, the lump into the bin, the spray and the sponge");
    ASSERT_TRUE(drain());
    ASSERT_TRUE(binTheLump());
    ASSERT_TRUE(sprayTheSpots());
    ASSERT_TRUE(spongeTheAlgae());
    script.note("the refill, and the fish back from the bowl");
    ASSERT_TRUE(refill());
    ASSERT_TRUE(fishBack());
    EXPECT_EQ(Total_Coin, 21) << "7 counted steps";

    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "AquariumDecoration" && !isInTransition(); }, 4));
    EXPECT_EQ(harness->sceneChanges().back().kind, Kind::Replace);
    script.expectScene("AquariumDecoration");
    script.note("a choice in every category, item 3 of the second bought");
    const int items[] = {1, 3, 2, 1, 2};
    for (int c = 1; c <= AquariumDecoration::kCategories; ++c) {
        ASSERT_TRUE(openCategory(c));
        ASSERT_TRUE(chooseItem(c, items[c - 1]));
    }
    EXPECT_EQ(Total_Coin, 11);

    script.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(leaveThroughTheExitPopup());
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "Level_Screen" && !isInTransition(); }, 1));
    ASSERT_TRUE(advanceUntil([&] { return harness->reach(picture("LS_Icon_Dirt_2.png")).ok; }, 2));
    script.expectScene("Level_Screen");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(WhichHouseCall, 1);
    EXPECT_EQ(picture("LS_Icon_Clean_2.png"), nullptr) << "the aquarium stays dirty";

    gptest::expectJourneyEnd(*harness, host,
                             {.coins = 11,
                              .coinsFor = "21 earned, 10 spent",
                              .keys = {"Aquarium_Decoration_2_3"},
                              .clipsOnce = {"StartingText2.mp3"},
                              .interstitials = 1u});
    EXPECT_FALSE(harness->store().getBoolForKey("isLevelDone1"));

    gptest::expectCommittedScript(
        gptest::scriptFile(gptest::kAquariumScriptName),
        std::string(gptest::kAquariumScriptHeader) + gptest::freshStartToTheHouseMenu(1) + script.stop());
}

}  // namespace
