// `glimmerpath --headless --script tests/e2e/snowman.script` (and christmas_tree.script,
// gifts.script) plays, from a fresh start, a level of the Christmas house from the Christmas menu
// to its end-of-level menu and back: the snowman dressed in its six categories, the tree in its
// five, five gifts opened. Each script is a child's play of the level in the harness written down
// touch by touch and frame by frame; the committed ones are checked against what that play gives
// now, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='ChristmasScriptTest.*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptWriter.h"
#include "game/scenes/christmas/ChristmasPlay.h"

namespace {

struct LevelScript {
    const char* file;
    const char* scene;
    const char* header;
    int coins;
};
constexpr LevelScript kSnowmanScript{
    "snowman.script", "Christmas_SnowManDecoreView",
    "# The snowman, from a fresh start through the town map and the Christmas menu to its end and\n"
    "# back on the Christmas menu, as a child plays it: a variant in each of the six categories.\n",
    18};
constexpr LevelScript kTreeScript{
    "christmas_tree.script", "Christmas_SnowTreeDecoreView",
    "# The Christmas tree, from a fresh start through the town map and the Christmas menu to its end\n"
    "# and back on the Christmas menu, as a child plays it: a variant in each of the five categories.\n",
    15};
constexpr LevelScript kGiftScript{
    "gifts.script", "Christmas_GiftView",
    "# The gifts, from a fresh start through the town map and the Christmas menu to their end and\n"
    "# back on the Christmas menu, as a child plays them: five gifts opened.\n",
    15};

/// The script's start: from a fresh start to the Christmas menu, which takes taps by its end.
std::string freshStartToTheChristmasMenu(const LevelScript& level) {
    return std::string(level.header) + "# Run it with: glimmerpath --headless --script tests/e2e/" +
           level.file + "\n# Coordinates are design units.\n" + gptest::kFreshStartToTheTownMap +
           "# the Christmas house, straight from the map\n"
           "tap 117 618\n"
           "wait 4.3\n"
           "expect-scene Christmas_Level_Screen\n"
           "wait 1.6\n";
}

class ChristmasScriptTest : public gptest::DressingTest {
protected:
    ChristmasScriptTest() { isLevelClean = false; }  // a fresh start, as in the run

    /// Home and yes, the Christmas menu; the script so far checked against the committed one.
    void finish(gptest::ScriptWriter& writer, std::string script, const LevelScript& level) {
        writer.note("the end-of-level menu: home, and yes");
        ASSERT_TRUE(backOnTheChristmasMenu());
        harness->advance(1);
        writer.expectScene("Christmas_Level_Screen");
        script += writer.stop();
        gptest::expectCommittedScript(gptest::scriptFile(level.file), script);
    }
    void dress(const Dressing& d, const LevelScript& level) {
        std::string script = freshStartToTheChristmasMenu(level);
        gptest::ScriptWriter writer;
        writer.start(*harness);
        writer.note("the level opens through a 1 s cross-fade");
        ASSERT_TRUE(openFromTheMenu(d));
        writer.expectScene(d.scene);
        writer.note("the first variant of every category, each column closed again but the last");
        ASSERT_TRUE(dressAll());
        harness->advance(1);
        finish(writer, script, level);
    }
};

TEST_F(ChristmasScriptTest, TheCommittedSnowmanScriptIsWhatAChildsPlayGives) {
    dress(kSnowman, kSnowmanScript);
}

TEST_F(ChristmasScriptTest, TheCommittedTreeScriptIsWhatAChildsPlayGives) {
    dress(kTree, kTreeScript);
}

class GiftScriptTest : public gptest::GiftTest {
protected:
    GiftScriptTest() { isLevelClean = false; }
};

TEST_F(GiftScriptTest, TheCommittedGiftScriptIsWhatAChildsPlayGives) {
    std::string script = freshStartToTheChristmasMenu(kGiftScript);
    gptest::ScriptWriter writer;
    writer.start(*harness);
    writer.note("the level opens through a 1 s cross-fade");
    ASSERT_TRUE(openFromTheMenu());
    writer.expectScene("Christmas_GiftView");
    writer.note("gifts 1 to 5, each dragged to the table, tapped there and its toy waited out");
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(openGift(k)) << k;
    harness->advance(0.6);
    writer.note("the end-of-level menu: home, and yes");
    ASSERT_TRUE(backOnTheChristmasMenu());
    harness->advance(1);
    writer.expectScene("Christmas_Level_Screen");
    script += writer.stop();
    gptest::expectCommittedScript(gptest::scriptFile(kGiftScript.file), script);
}

class ChristmasScriptReplay : public testing::TestWithParam<LevelScript> {};

TEST_P(ChristmasScriptReplay, PlaysTheLevelFromTheChristmasMenuToItsEndAndBack) {
    const LevelScript& level = GetParam();
    const gptest::JourneyRun run = gptest::playScriptFile(level.file);
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {
        "loadingScreen",          "Main_Screen",    "loadingScreen",
        "Character_Selection",    "LevelSelection", "Map_Level",
        "Christmas_Level_Screen", level.scene,      "Christmas_Level_Screen",
    };
    EXPECT_EQ(run.scenes(), expected) << run.out;
    EXPECT_EQ(gptest::lastStored(run, "Total_Coin_Value"), std::to_string(level.coins));
    // From the menu's first showing to its second: one interstitial, asked by the menu's tap.
    const size_t menu = run.out.find("scene Christmas_Level_Screen");
    const size_t home = run.out.rfind("scene Christmas_Level_Screen");
    ASSERT_LT(menu, home);
    EXPECT_EQ(run.countFrom(menu, "ad Show_Interstitial_AD") - run.countFrom(home, "ad Show_Interstitial_AD"),
              1u);
    EXPECT_EQ(run.countFrom(menu, "sound ending particle.mp3"), 1u) << "the level's end, once";
}

INSTANTIATE_TEST_SUITE_P(Christmas, ChristmasScriptReplay,
                         testing::Values(kSnowmanScript, kTreeScript, kGiftScript),
                         [](const testing::TestParamInfo<LevelScript>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

}  // namespace
