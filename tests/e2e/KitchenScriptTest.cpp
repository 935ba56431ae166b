// `glimmerpath --headless --script` plays the kitchen from the house menu: the room's rubbish, its
// five tools, the stove close-up and the oven's tap, from a script of plain touches. The script is written
// from where the scenes put their pieces, as a person would read them off a screenshot.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "engine/TestSupport.h"
#include "game/scenes/kitchen/KitchenRoom.h"
#include "scenes/kitchen/StoveCleanView.h"

namespace {

using eng::Vec2;

class KitchenScriptTest : public gptest::KitchenRoomTest {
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

    std::ostringstream script;
    Vec2 ovenAt;
};

TEST_F(KitchenScriptTest, AHeadlessScriptCleansTheRoomAndTheStoveAndOpensTheOvenChain) {
    writeTheHouseMenu();
    writeTheRoom();
    writeTheStove();
    harness.reset();  // the command makes its own

    gptest::TempDir dir;
    const std::string file = dir.file("kitchen.txt");
    std::ofstream(file) << script.str();
    std::ostringstream out, err;
    resetGameStateForTests();
    const int code = runCommand({"--headless", "--data-dir", dir.file("data"), "--seconds", "1", "--scene",
                                 "Level_Screen", "--script", file},
                                out, err);
    EXPECT_EQ(code, kExitDone) << err.str() << out.str();
    const std::string printed = out.str();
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

}  // namespace
