// `glimmerpath --headless --script tests/e2e/bedroom.script` plays, from a fresh start, the first
// bedroom from the house menu to its end, its decoration with a choice in every category (one of
// them bought), and home through the exit popup. The script is recorded from a child's play of the
// same scenes in the harness, touch by touch and frame by frame; the committed one is checked
// against that record, and rewritten by
//     GP_WRITE_SCRIPTS=1 ./build/tests/gp_tests --gtest_filter='BedroomScriptTest.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptRecording.h"
#include "engine/TestSupport.h"
#include "game/scenes/bedrooms/FirstBedroomPlay.h"

namespace {

using eng::Vec2;

const std::string kScript = std::string(GP_SOURCE_DIR) + "/tests/e2e/bedroom.script";

class BedroomScriptTest : public gptest::ScriptRecording<gptest::FirstBedroomTest> {
protected:
    BedroomScriptTest() {
        isLevelClean = false;  // a fresh start, as in the run
        ScaleXY = 0.85f;       // as the launch sets it
    }

    bool tapWhenReady(const eng::Node* node, double seconds = 3) {
        if (!waitFor([&] { return bool(harness->reach(node)); }, seconds)) return false;
        tapAt(harness->reach(node).point);
        return true;
    }

    bool playTheRoom() {
        WhichSubLevelCall = kAreaFirstHouse;
        WhichHouseCall = 1;
        harness->run(Level_Screen::createScene());
        note("the house menu takes taps after 1.5 s; the first bedroom opens through a 1 s cross-fade");
        frames(120);
        tapAt(harness->reach(picture("LS_Icon_Dirt_1.png")).point);
        note("the room's speech intro comes first");
        if (!waitFor([&] { return waste(1) && harness->reach(waste(1)); }, 12)) return false;
        expectScene("Bedroom_Clean");
        note("seven pieces of waste into the bin, nine toys onto their places");
        for (int n = 1; n <= Bedroom_Clean::kWaste; ++n)
            if (!dragTo(waste(n), harness->centreOf(bin()))) return false;
        for (int n = 1; n <= Bedroom_Clean::kToys; ++n)
            if (!dragTo(dirtyToy(n), fingerForPlace(n))) return false;
        note("the picture frame and the lamp");
        if (!tapWhenReady(frame()) || !tapWhenReady(lamp())) return false;
        note("the five tools, each over its family's dirt");
        for (int t = 1; t <= 5; ++t)
            for (int n = 1; n <= tool(t).dirts; ++n)
                if (dirt(t, n)->getOpacity() > 0 && !rubFrom(button(t), fingerFor(t, n), 30)) return false;
        note("the room is done: a second later the decoration fades in");
        if (!waitFor([&] { return shownScene() == "BedroomDecoration" && !isInTransition(); }, 2))
            return false;
        expectScene("BedroomDecoration");
        return true;
    }

    /// A child's finger scrolls the open list until the item shows whole, then taps it.
    bool choose(int category, int item) {
        if (!tapWhenReady(categoryButton(category))) return false;
        if (!waitFor(
                [&] {
                    return harness->reach(itemFrame(category, 1)) && !listOf(category)->isAutoScrolling();
                },
                2))
            return false;
        eng::Node* frame = itemFrame(category, item);
        const Vec2 centre = harness->centreOf(listOf(category));
        for (int round = 0; round < 12 && !inView(frame); ++round) {
            dragBetween(centre - Vec2(0, 100), centre + Vec2(0, 100));
            frames(30);
        }
        if (!inView(frame) || !tapWhenReady(thumbnail(category, item))) return false;
        frames(10);
        return true;
    }

    bool playTheDecoration() {
        note("the panel slides in after 1 s; a choice in every category, item 5 of the second bought");
        const std::pair<int, int> choices[] = {{1, 2}, {2, 5}, {3, 1}, {4, 2}, {5, 1}};
        for (auto [category, item] : choices) {
            if (!choose(category, item)) return false;
            if (category < 5 && !tapWhenReady(doneButton())) return false;
        }
        note("the end-of-level menu: its home button, then yes in the exit popup");
        frames(40);
        eng::Sprite* home = picture("Btn_Menu.png");
        if (!tapWhenReady(home->getParent())) return false;
        if (!waitFor([] { return isExitPopupVisible; }, 1)) return false;
        frames(20);
        if (!tapWhenReady(picture("UP_ExitYes.png")->getParent())) return false;
        frames(60);
        expectScene("Level_Screen");
        return true;
    }

    [[nodiscard]] std::string wholeScript() const {
        return std::string(
                   "# The first bedroom and its decoration, from a fresh start to the house menu again.\n"
                   "# Run it with: glimmerpath --headless --script tests/e2e/bedroom.script\n") +
               gptest::kFreshStartToTheTownMap + gptest::kTownMapToTheFirstHouse + m_script.str();
    }
};

TEST_F(BedroomScriptTest, TheCommittedScriptIsWhatAChildsPlayOfTheScenesGives) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    ASSERT_TRUE(playTheRoom());
    ASSERT_TRUE(playTheDecoration());
    ASSERT_EQ(Total_Coin, 104);

    const std::string script = wholeScript();
    if (std::getenv("GP_WRITE_SCRIPTS")) std::ofstream(kScript) << script;
    std::ifstream committed(kScript);
    std::stringstream text;
    text << committed.rdbuf();
    EXPECT_TRUE(text.str() == script)
        << kScript << " is not what the scenes give now; rewrite it with GP_WRITE_SCRIPTS=1";
}

TEST(BedroomScript, PlaysTheRoomAndItsDecorationFromAFreshStartAndBackToTheHouseMenu) {
    gptest::TempDir dir;
    resetGameStateForTests();
    std::ostringstream out, err;
    const int code = runCommand(
        {"--headless", "--trace", "--data-dir", dir.file("data"), "--seconds", "1", "--script", kScript}, out,
        err);
    resetGameStateForTests();
    const gptest::JourneyRun run{code, out.str(), err.str()};
    ASSERT_EQ(run.code, kExitDone) << run.err << run.out;

    const std::vector<std::string> expected = {"loadingScreen",       "Main_Screen",    "loadingScreen",
                                               "Character_Selection", "LevelSelection", "Map_Level",
                                               "loadingScreen",       "Level_Screen",   "Bedroom_Clean",
                                               "BedroomDecoration",   "Level_Screen"};
    EXPECT_EQ(run.scenes(), expected) << run.out;
    const std::vector<std::string> coins = run.after("store Total_Coin_Value = ");
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.back(), "104") << "114 earned, 10 spent";
    EXPECT_FALSE(run.after("store isLevelDone0 = true").empty());
    EXPECT_FALSE(run.after("store Bedroom_Clean_Item_2_5 = true").empty());
    // One interstitial for the room, asked as it is made on the house menu (the loading hops ask
    // for theirs before).
    const size_t room = run.out.rfind("scene Level_Screen at", run.out.find("scene Bedroom_Clean at"));
    ASSERT_NE(room, std::string::npos);
    EXPECT_EQ(run.countFrom(room, "ad Show_Interstitial_AD"), 1u);
}

}  // namespace
