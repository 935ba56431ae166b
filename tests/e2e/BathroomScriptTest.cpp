// `glimmerpath --headless --script` plays the bathroom from a fresh start: the town map's first
// house, the bathroom's rubbish and five tools, the washbasin close-up and back to the hub, whose
// toilet is unlocked but leads nowhere yet, then home through the exit popup. The script is
// recorded from a child's play of the same scenes in the harness, touch by touch and frame by
// frame, with the places read off those scenes as a person would read them off a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "e2e/ScriptRecording.h"
#include "engine/TestSupport.h"
#include "game/scenes/bathroom/BathroomPlay.h"

namespace {

using eng::Vec2;

class BathroomScriptTest : public gptest::ScriptRecording<gptest::BathroomTest> {
protected:
    BathroomScriptTest() {
        isLevelClean = false;  // a fresh start, as in the run
        ScaleXY = 0.85f;       // as the launch sets it
    }

    // --- the journey ---------------------------------------------------------------------------
    bool playTheRoom() {
        WhichSubLevelCall = kAreaFirstHouse;
        WhichHouseCall = 1;
        harness->run(Level_Screen::createScene());
        frames(120);  // the menu takes taps after 1.6 s
        tapAt(harness->reach(picture("LS_Icon_Dirt_3.png")).point);
        if (!waitFor([&] { return rubbish(1) && harness->reach(rubbish(1)); }, 12)) {
            ADD_FAILURE() << "room";
            return false;
        }
        expectScene("Bath_Clean");
        for (int n = 1; n <= 11; ++n)
            if (!dragTo(rubbish(n), harness->centreOf(bin()))) {
                ADD_FAILURE() << "rubbish " << n;
                return false;
            }
        for (int t = 1; t <= 5; ++t)
            for (int n = 1; n <= tool(t).dirts; ++n)
                if (dirt(t, n)->getOpacity() > 0 && !rubFrom(button(t), fingerFor(t, n), 49)) {
                    ADD_FAILURE() << "tool " << t << " dirt " << n;
                    return false;
                }
        // It pulses for good once unlocked.
        if (!waitFor([&] { return washbasin()->getTag() == 22 && harness->reach(washbasin()); }, 3))
            return false;
        tapAt(harness->reach(washbasin()).point);
        frames(1);
        expectScene("GendiZoomView");
        return true;
    }
    bool playTheWashbasin() {
        if (!waitToTake(basinTool(1))) {
            ADD_FAILURE() << "cover";
            return false;
        }
        tapAt(harness->reach(basinTool(1)).point);
        struct Pass {
            int tool;
            eng::Sprite* (BathroomScriptTest::*target)(int) const;
            int targets;
            Vec2 tip;
            int strokes;
        };
        const Pass passes[] = {
            {2, &BathroomScriptTest::outerDirt, GendiZoomView::kOuterDirt, gptest::kOuterBrushTip, 79},
            {3, &BathroomScriptTest::spot, GendiZoomView::kSpots, gptest::kBottleTip, 1},
            {4, &BathroomScriptTest::innerDirt, GendiZoomView::kInnerDirt, gptest::kInnerBrushTip, 79},
        };
        for (const Pass& pass : passes) {
            for (int n = 1; n <= pass.targets; ++n) {
                eng::Sprite* target = (this->*pass.target)(n);
                const bool left = pass.tool == 3 ? target->getTag() != 10 : target->getOpacity() > 0;
                if (left && !rubFrom(basinTool(pass.tool), aimAt(target) - pass.tip, pass.strokes)) {
                    ADD_FAILURE() << "pass " << pass.tool << " target " << n;
                    return false;
                }
            }
        }
        if (!waitFor([&] { return tap()->getTag() == 33; }, 2)) return false;
        tapAt(harness->reach(tap()).point);
        return waitFor([&] { return harness->sceneChanges().back().name == "Bath_Clean"; }, 7);
    }
    bool goHomeFromTheHub() {
        frames(1);
        expectScene("Bath_Clean");
        if (!waitFor([&] { return toilet()->getTag() == 33; }, 1)) return false;
        back();
        eng::Node* yes = picture("UP_ExitYes.png")->getParent();
        if (!waitFor([&] { return yes->getParent()->getScale() == 1; }, 1)) return false;
        tapAt(harness->reach(yes).point);
        frames(60);
        expectScene("Level_Screen");
        return true;
    }
};

TEST_F(BathroomScriptTest, AHeadlessScriptCleansTheRoomAndTheWashbasinAndGoesBackToTheHouseMenu) {
    setFailOnUnexpectedLog(false);  // the house menu's own lines
    ASSERT_TRUE(playTheRoom());
    ASSERT_TRUE(playTheWashbasin());
    ASSERT_TRUE(goHomeFromTheHub());
    ASSERT_EQ(Total_Coin, 3 * (11 + 23 + 26));
    harness.reset();  // the command makes its own

    const std::string script =
        std::string(gptest::kFreshStartToTheTownMap) + gptest::kTownMapToTheFirstHouse + m_script.str();
    gptest::TempDir dir;
    const std::string file = dir.file("bathroom.txt");
    std::ofstream(file) << script;
    std::ostringstream out, err;
    resetGameStateForTests();
    const int code = runCommand(
        {"--headless", "--trace", "--data-dir", dir.file("data"), "--seconds", "1", "--script", file}, out,
        err);
    resetGameStateForTests();
    ASSERT_EQ(code, kExitDone) << err.str();

    gptest::JourneyRun run{code, out.str(), err.str()};
    const std::vector<std::string> scenes = run.scenes();
    const std::vector<std::string> tail(scenes.end() - std::min<long>(5, static_cast<long>(scenes.size())),
                                        scenes.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Level_Screen", "Bath_Clean", "GendiZoomView", "Bath_Clean",
                                              "Level_Screen"}));
    const std::vector<std::string> stores = run.after("store Total_Coin_Value = ");
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores.back(), "180");
    EXPECT_TRUE(run.after("store isLevelDone2 = true").empty()) << "the bathroom is not done yet";
}

}  // namespace
