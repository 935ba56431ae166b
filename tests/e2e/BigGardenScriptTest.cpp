// `glimmerpath --headless --script tests/e2e/big_garden.script` plays, from a fresh start, the big
// garden from the town map to its end-of-level menu and back: the litter, both benches, the pot and
// the planting, the watering, and home to the town map. The script is a child's play of the garden
// in the harness written down touch by touch and frame by frame; the committed one is checked
// against what that play gives now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BigGardenScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/garden/BigGardenPlay.h"

namespace {

constexpr const char* kScriptName = "big_garden.script";

class BigGardenScriptTest : public gptest::BigGardenTest {};

TEST_F(BigGardenScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheGardenGives) {
    using gptest::Side;
    std::string script =
        std::string(
            "# The big garden, from a fresh start through the town map to its end and back on the\n"
            "# town map, as a child plays it.\n"
            "# Run it with: glimmerpath --headless --script tests/e2e/big_garden.script\n"
            "# Coordinates are design units.\n") +
        gptest::kFreshStartToTheTownMap;
    showTheMap();
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the garden building, after the map's zoom and a 1 s fade");
    ASSERT_TRUE(enterTheGarden());
    writer.expectScene("Main_GardenView");
    writer.note("the 19 pieces of litter, each into the bin");
    ASSERT_TRUE(allLitter());
    writer.note("the left bench: two patches, four nails hammered in, the paint");
    ASSERT_TRUE(repairBench(Side::Left));
    writer.note("the right bench, the same");
    ASSERT_TRUE(repairBench(Side::Right));
    writer.note("the flower pot pushes the planting");
    ASSERT_TRUE(tapThePot());
    writer.expectScene("GardenView_New");
    writer.note("three holes dug, three seeds sown, the holes covered, three flowers watered");
    ASSERT_TRUE(plantAll());
    writer.expectScene("Main_GardenView");
    writer.note("the can from the side panel over plants 1, 2 and 3");
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(waterPlant(k)) << k;
    harness->advance(2);
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(homeAndYes());
    harness->advance(2);
    writer.expectScene("Map_Level");
    script += writer.stop();

    gptest::expectCommittedScript(gptest::scriptFile(kScriptName), script);
}

TEST(BigGardenScript, PlaysTheGardenFromTheTownMapToItsEndAndBack) {
    const gptest::JourneyRun run = gptest::playScriptFile(kScriptName);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen", "Main_Screen",     "loadingScreen",  "Character_Selection", "LevelSelection",
        "Map_Level",     "Main_GardenView", "GardenView_New", "Main_GardenView",     "Map_Level",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), "120");
    const size_t garden = run.out.find("scene Main_GardenView");
    ASSERT_NE(garden, std::string::npos);
    EXPECT_EQ(run.countFrom(garden, "store isLevelDone"), 0u) << "the garden records nothing";
    EXPECT_EQ(run.countFrom(garden, "sound ending particle.mp3"), 2u)
        << "the planting's stars and the garden's";
}

}  // namespace
