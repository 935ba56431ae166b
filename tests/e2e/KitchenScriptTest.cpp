// `glimmerpath --headless --script` plays the kitchen from the house menu: the room's rubbish, its
// five tools, the stove close-up and the oven's tap; and the whole level, from a fresh start through
// the town map, the house menu, the oven chain, the hub, the fridge chain and the hub's end-of-level
// menu back to the house menu, from a script of plain touches. The script is written from where the
// scenes put their pieces, as a person would read them off a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "e2e/Journey.h"
#include "engine/TestSupport.h"
#include "game/scenes/kitchen/Repairs.h"
#include "scenes/kitchen/FridgeCleanView.h"
#include "scenes/kitchen/FridgeFanRepairView.h"
#include "scenes/kitchen/FridgeGasView.h"
#include "scenes/kitchen/Kitchen_Complete.h"
#include "scenes/kitchen/OvenBackView.h"
#include "scenes/kitchen/OvenCleanView.h"
#include "scenes/kitchen/OvenFrontView.h"
#include "scenes/kitchen/StoveCleanView.h"

namespace {

using eng::Vec2;

class KitchenScriptTest : public gptest::RepairTest {
protected:
    void line(const std::string& text) { script << text << "\n"; }
    void point(const char* command, Vec2 p) { script << command << " 0 " << p.x << " " << p.y << "\n"; }
    void tap(Vec2 p) { script << "tap " << p.x << " " << p.y << "\n"; }
    void drag(Vec2 from, Vec2 to) {
        script << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " 10\n";
    }
    /// Press the tool's button, then `moves` moves a frame apart with the finger about `finger`.
    void rub(Vec2 button, Vec2 finger, int moves) {
        point("down", button);
        for (int i = 0; i < moves; ++i) {
            point("move", finger + Vec2(i % 2 == 0 ? 0.5f : -0.5f, 0));
            line("wait 0.017");
        }
        point("up", finger);
        line("wait 0.6");  // the column comes back
    }

    void writeTheHouseMenu() {
        WhichHouseCall = 1;
        harness->run(Level_Screen::createScene());
        line("wait 1.6");
        tap(harness->centreOf(harness->findByPicture("LS_Icon_Dirt_6.png")));
        line("wait 1.5");
        line("expect-scene Kitchen_Clean");
    }
    void writeTheRoom() {
        openRoom();
        const Vec2 binAt = harness->centreOf(bin());
        for (int n = 1; n <= 21; ++n) {
            drag(harness->centreOf(waste(n)), binAt);
            line("wait 0.25");
        }
        line("wait 2.5");
        for (int tool = 1; tool <= 5; ++tool) {
            const Vec2 at{960, button(tool)->getPositionY()};
            for (int n = 1; n <= gptest::kKitchenTools[static_cast<size_t>(tool - 1)].dirts; ++n)
                rub(at, fingerFor(tool, n), 49);
        }
        line("wait 0.6");
        tap(harness->centreOf(stove()));
        line("expect-scene StoveCleanView");
        ovenAt = harness->centreOf(oven());
    }
    void writeTheStove() {
        harness->run(StoveCleanView::createScene());
        line("wait 1.8");
        for (int n = 1; n <= 5; ++n) {
            drag(harness->centreOf(picture("UP_Stove_Garbage%d.png", n)), {946, 94});
            line("wait 0.1");
        }
        line("wait 2");
        for (int n = 1; n <= 6; ++n)
            rub({960, 646}, fingerUnder(picture("UP_Stove_SpongeDirt%d.png", n)), 98);
        for (int n = 1; n <= 7; ++n) rub({960, 525}, fingerUnder(picture("UP_Stove_Dirt%d.png", n)), 98);
        line("wait 2");
        line("expect-scene Kitchen_Clean");
        line("wait 1");
        tap(ovenAt);
        line("wait 0.1");
        line("expect-scene OvenCleanView");
    }

    /// Takes the tool on the button and moves it once so that its tip lands on `at`; lets go there.
    void holdTip(Vec2 button, Vec2 at, Vec2 tip) {
        point("down", button);
        line("wait 0.017");
        point("move", at - tip);
        line("wait 0.017");
        point("up", at - tip);
    }
    /// Rubs every stain of the pattern with the tool on the button, the finger `below` under it.
    void rubStains(Vec2 button, const char* pattern, int stains, int moves, float below) {
        for (int n = 1; n <= stains; ++n) rub(button, fingerUnder(picture(pattern, n), below), moves);
    }

    void writeTheOvenCleaning() {
        harness->run(OvenCleanView::createScene());
        line("wait 0.5");
        tap(harness->centreOf(picture("UP_Oven_DoorBroken.png")));
        line("wait 1.3");
        drag(harness->centreOf(picture("UP_Oven_BrokeBread.png")), {946, 94});
        line("wait 2.5");
        rubStains({960, 405}, "UP_Oven_Dirt%d.png", 4, 98, 40);
        rubStains({960, 525}, "UP_Oven_SpongeDirt%d.png", 7, 98, 80);
        line("wait 1");
        tap(harness->centreOf(doneButton()));
        line("wait 0.1");
        line("expect-scene OvenBackView");
    }
    void writeTheOvenBack() {
        harness->run(OvenBackView::createScene());
        const std::vector<eng::Sprite*> screws = screwsNow();
        auto passes = [&] {
            for (eng::Sprite* screw : screws) {
                line("wait 0.3");
                holdTip({960, 384}, harness->centreOf(screw), gptest::kOvenDriverTip);
                line("wait 1.9");
            }
        };
        line("wait 1.8");
        passes();
        line("wait 0.5");
        tap(harness->centreOf(ovenCover()));
        for (size_t w = 0; w < gptest::kLeftEnds.size(); ++w) {
            drag(gptest::kLeftEnds[w], gptest::kRightEnds[w]);
            line("wait 0.1");
        }
        drag({884, 435}, gptest::kOvenSeat);  // the cover, aside and half off the screen
        passes();
        line("wait 1");
        tap(harness->centreOf(doneButton()));
        line("wait 0.1");
        line("expect-scene OvenFrontView");
    }
    void writeTheOvenFront() {
        harness->run(OvenFrontView::createScene());
        line("wait 2.1");
        drag({920, 535}, gptest::kPartTarget + Vec2(10, 10));
        line("wait 0.6");
        drag({923, 294}, gptest::kPartTarget + Vec2(10, 10) - gptest::kPartTwoCarry);
        line("wait 0.6");
        for (const char* next : {"UP_Oven_DoorOpenB.png", "UP_Oven_CableOff.png", "UP_Oven_SwichtOn.png",
                                 "UP_Oven_SwitchOff.png"}) {
            tap(harness->centreOf(picture(next)));
            line("wait 0.1");
        }
        line("wait 4.1");
        tap(harness->centreOf(picture("UP_Oven_SwitchOff.png")));
        line("wait 1.2");
        line("expect-scene Kitchen_Complete");
    }
    void writeTheHubsFridge() {
        line("wait 1.1");
        tap({896, 405});
        line("wait 0.1");
        line("expect-scene FridgeCleanView");
    }
    void writeTheFridgeCleaning() {
        harness->run(FridgeCleanView::createScene());
        line("wait 1.6");
        for (int n = 1; n <= 8; ++n) {
            drag(harness->centreOf(picture("UP_FCV_Garbage%d.png", n)), {800, 120});
            line("wait 0.1");
        }
        line("wait 2.5");
        rubStains({960, 405}, "UP_FCV_SpongeDirt%d.png", 14, 25, 80);
        line("wait 1");
        tap(harness->centreOf(doneButton()));
        line("wait 0.1");
        line("expect-scene FridgeFanRepairView");
    }
    /// A fridge back: the screws out, the cover aside, the inner repair, the cover back, the screws in.
    template <class Inner>
    void writeAFridgeBack(eng::Sprite* cover, Inner inner, const char* next) {
        const Vec2 firstScrew = harness->centreOf(screwsNow().front());
        line("wait 1.8");
        holdTip({90, 525}, firstScrew, gptest::kFridgeDriverTip);
        line("wait 7.8");
        tap(harness->centreOf(cover));
        line("wait 0.4");
        inner();
        drag({238, 134}, gptest::kFridgeSeat + Vec2(15, 15));  // the cover's part on screen, aside
        line("wait 0.4");
        holdTip({90, 525}, firstScrew, gptest::kFridgeDriverTip);
        line("wait 7.8");
        tap(harness->centreOf(doneButton()));
        line("wait 0.7");
        line(std::string("expect-scene ") + next);
    }
    void writeTheFan() {
        harness->run(FridgeFanRepairView::createScene());
        writeAFridgeBack(
            picture("UP_FCV_FridgePart.png"),
            [&] {
                for (Vec2 spot : gptest::kGlueSpots) {
                    holdTip({90, 384}, spot + Vec2(10, 10), gptest::kGlueTip);
                    line("wait 1.8");
                }
            },
            "FridgeGasView");
    }
    void writeTheGas() {
        harness->run(FridgeGasView::createScene());
        writeAFridgeBack(
            picture("UP_FBV_UpPart.png"),
            [&] {
                holdTip({90, 384}, gptest::kValve + Vec2(15, 15), gptest::kGasTip);
                line("wait 10.2");
            },
            "Kitchen_Complete");
    }
    void writeTheEnd() {
        isFridgeViewDone = true;
        harness->run(Kitchen_Complete::createScene());
        harness->advance(3);
        line("wait 3");
        const Vec2 home = harness->centreOf(picture("Btn_Menu.png"));
        tap(home);
        harness->tap(home);
        harness->advance(1);
        line("wait 1");
        tap(harness->centreOf(picture("UP_ExitYes.png")));
        line("wait 2");
        line("expect-scene Level_Screen");
    }

    /// Plays the script written so far in a headless run of its own (the harness goes first: the
    /// command makes its own), with a fresh data folder.
    gptest::JourneyRun play(std::vector<std::string> args) {
        harness.reset();
        gptest::TempDir dir;
        const std::string file = dir.file("kitchen.txt");
        std::ofstream(file) << script.str();
        args.insert(args.begin(), {"--headless", "--data-dir", dir.file("data")});
        args.insert(args.end(), {"--script", file});
        std::ostringstream out, err;
        resetGameStateForTests();
        const int code = runCommand(args, out, err);
        return {code, out.str(), err.str()};
    }

    std::ostringstream script;
    Vec2 ovenAt;
};

TEST_F(KitchenScriptTest, AHeadlessScriptCleansTheRoomAndTheStoveAndOpensTheOvenChain) {
    writeTheHouseMenu();
    writeTheRoom();
    writeTheStove();
    const gptest::JourneyRun run = play({"--seconds", "1", "--scene", "Level_Screen"});
    EXPECT_EQ(run.code, kExitDone) << run.err << run.out;
    const std::string printed = run.out;
    const size_t menu = printed.find("scene Level_Screen at");
    const size_t room = printed.find("scene Kitchen_Clean at");
    const size_t stove = printed.find("scene StoveCleanView at");
    const size_t back = printed.find("scene Kitchen_Clean at", stove);
    const size_t oven = printed.find("scene OvenCleanView at");
    ASSERT_NE(menu, std::string::npos) << printed;
    ASSERT_NE(room, std::string::npos) << printed;
    EXPECT_LT(menu, room);
    ASSERT_NE(stove, std::string::npos) << printed;
    ASSERT_NE(back, std::string::npos) << printed;
    ASSERT_NE(oven, std::string::npos) << printed;
    EXPECT_LT(room, stove);
    EXPECT_LT(back, oven);
    EXPECT_EQ(Total_Coin, 3 * 62);
}

TEST_F(KitchenScriptTest, AHeadlessScriptPlaysTheWholeLevelFromAFreshStartToTheHouseMenuAgain) {
    line(gptest::kFreshStartToTheTownMap);
    line("tap 279 648");  // the first house
    line("wait 4.5");
    line("expect-scene loadingScreen");
    line("wait 4");
    line("expect-scene Level_Screen");
    writeTheHouseMenu();
    writeTheRoom();
    writeTheStove();
    writeTheOvenCleaning();
    writeTheOvenBack();
    writeTheOvenFront();
    writeTheHubsFridge();
    writeTheFridgeCleaning();
    writeTheFan();
    writeTheGas();
    writeTheEnd();
    const gptest::JourneyRun run = play({"--trace"});
    EXPECT_EQ(run.code, kExitDone) << run.err;
    const std::vector<std::string> expected = {
        "Level_Screen",  "Kitchen_Clean",    "StoveCleanView",   "Kitchen_Clean",   "OvenCleanView",
        "OvenBackView",  "OvenFrontView",    "Kitchen_Complete", "FridgeCleanView", "FridgeFanRepairView",
        "FridgeGasView", "Kitchen_Complete", "Level_Screen"};
    std::vector<std::string> scenes = run.scenes();
    const auto house = std::find(scenes.begin(), scenes.end(), "Level_Screen");
    ASSERT_NE(house, scenes.end()) << run.out;
    EXPECT_EQ(std::vector<std::string>(house, scenes.end()), expected);
    EXPECT_EQ(Total_Coin, 369);
    const std::vector<std::string> stored = run.after("store ");
    EXPECT_NE(std::find(stored.begin(), stored.end(), "Total_Coin_Value = 369"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "isLevelDone5 = true"), stored.end());
    resetGameStateForTests();
}

}  // namespace
