// The beach aquariums from their hub (`--scene UP2_Aquarium_Selection`) on a fresh store: house 1
// tapped, and, since its cleaning scene is not built yet, its decoration opened as that scene
// will open it; the lid off, one item of each category, Done, the lid on, the wheel, the fish
// back, one fish set, Done; the end-of-level menu, the hub again with house 1 clean, and home to the
// beach map. The decoration's play on is written down as tests/e2e/beach_aquariums.script, which
// `glimmerpath --headless --scene UP2_Aquarium_F_Decoration --script` plays the same way; rewrite
// it with
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BeachAquariumsJourneyTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/aquarium/BeachAquariumPlay.h"

namespace {

constexpr const char* kBeachAquariumsScriptName = "beach_aquariums.script";

class BeachAquariumsJourneyTest : public gptest::BeachAquariumTest {
protected:
    BeachAquariumsJourneyTest() { allowLog("route to UP2_Aquarium_CleanView is not connected yet"); }
};

TEST_F(BeachAquariumsJourneyTest, TheFirstHouseIsDecoratedAndShownCleanOnTheHubFor15Coins) {
    ASSERT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 0);
    openHub();
    EXPECT_EQ(WhichSubLevelCall, kAreaBeachAquariums);
    ASSERT_TRUE(tapHouse(1));
    harness->advance(1.05);
    EXPECT_EQ(adCounter, 1) << "the house's interstitial request";
    EXPECT_EQ(Aquarium_Selection, 0);

    gptest::ScriptWriter writer;
    writer.start(*harness);
    openDecoration(0);  // as the first aquarium's cleaning scene will leave it
    writer.expectScene("UP2_Aquarium_F_Decoration");
    writer.note("the tool lifts the lid; one castle, one stone, one object and one panel picture");
    ASSERT_TRUE(useTool());
    ASSERT_TRUE(decorateTheTank());
    EXPECT_EQ(Total_Coin, 12);
    writer.note("Done, the tool closes the lid, the wheel refills the tank and the fish comes back");
    ASSERT_TRUE(tapDone());
    ASSERT_TRUE(useTool());
    ASSERT_TRUE(turnTheWheel());
    writer.note("the fish button, one fish set, the list's Done, and Done");
    ASSERT_TRUE(tapFishButton());
    ASSERT_TRUE(choose(5, 1));
    ASSERT_TRUE(closeList());
    ASSERT_TRUE(tapDone());
    EXPECT_EQ(isDecorateDone[0], 1);
    ASSERT_TRUE(advanceUntil([] { return UP2_Aq_Decoration->isFanOpen(); }, 1)) << "the end-of-level menu";

    writer.note("2 s later the hub again, through a 0.5 s fade");
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "UP2_Aquarium_Selection"; }, 2.1));
    harness->advance(0.55);
    EXPECT_FALSE(isInTransition());
    writer.expectScene("UP2_Aquarium_Selection");
    EXPECT_EQ(strip()->getPosition(), eng::Vec2(0, 0)) << "page 0";
    EXPECT_FALSE(picture("UP2_Aquarium_Clean_House_GlassD.png")->isVisible()) << "house 1 clean";
    EXPECT_EQ(playing(hubFish(1)), "Happy");

    writer.note("home, to the beach map");
    ASSERT_TRUE(tapNode(home()));
    ASSERT_TRUE(advanceUntil([&] { return shownScene() == "MapBeach" && !isInTransition(); }, 0.6));
    harness->advance(0.1);
    writer.expectScene("MapBeach");
    EXPECT_EQ(harness->director()->getSceneStackSize(), 1u);

    EXPECT_EQ(Total_Coin, 15) << "5 counted steps";
    EXPECT_EQ(harness->store().getIntegerForKey("Total_Coin_Value"), 15);

    std::string script =
        "# options: --scene UP2_Aquarium_F_Decoration\n"
        "# The beach aquariums' decoration of the first aquarium, from a fresh start to the hub and out\n"
        "# to the beach map, as a child plays it.\n"
        "# Run it with: glimmerpath --headless --scene UP2_Aquarium_F_Decoration --script "
        "tests/e2e/beach_aquariums.script\n"
        "# Written from BeachAquariumsJourneyTest's play, touch by touch and frame by frame; both scenes\n"
        "# draw at 0.8 of their width.\n";
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kBeachAquariumsScriptName), script);
}

TEST(BeachAquariumsScript, PlaysTheFirstDecorationFromTheSceneTableToTheHubAndOutToTheBeachMap) {
    const gptest::JourneyRun run = gptest::playScriptFile(kBeachAquariumsScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::vector<std::string> expected = {"loadingScreen", "UP2_Aquarium_F_Decoration",
                                               "UP2_Aquarium_Selection", "MapBeach"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "15") << "5 steps paid";
    EXPECT_EQ(run.countFrom(0, "sound aquarium fill with water.mp3"), 1u);
}

}  // namespace
