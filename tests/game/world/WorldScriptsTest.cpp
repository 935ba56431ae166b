// The maps and menus played from the command line, as a person would from a shell: headless runs
// driven by scripts of taps and fingers, checked by the scenes they print.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "engine/TestSupport.h"

namespace {

class WorldScriptsTest : public ::testing::Test {
protected:
    ~WorldScriptsTest() override { resetGameStateForTests(); }

    /// Runs the game headless on `scene` with the script; the exit code, and stdout in `out`.
    int play(const std::string& scene, const std::string& script, std::string& out) {
        resetGameStateForTests();
        std::ofstream(dir.file("play.txt")) << script;
        std::ostringstream o, e;
        const int code = runCommand({"--headless", "--data-dir", dir.file("data"), "--seconds", "1",
                                     "--scene", scene, "--script", dir.file("play.txt")},
                                    o, e);
        out = o.str();
        return code;
    }
    static bool printed(const std::string& out, const std::string& start) {
        return ("\n" + out).find("\n" + start) != std::string::npos;
    }

    gptest::TempDir dir;
};

TEST_F(WorldScriptsTest, TwoFingersZoomTheBeachMap) {
    std::string out;
    const int code = play("MapBeach",
                          "wait 2.5\n"
                          "down 1 400 300\n"
                          "down 2 600 300\n"
                          "move 1 380 300\nmove 2 620 300\nwait 0.1\n"
                          "move 1 340 300\nmove 2 660 300\nwait 0.1\n"
                          "move 1 300 300\nmove 2 700 300\nwait 0.1\n"
                          "up 1 300 300\n"
                          "up 2 700 300\n"
                          "wait 2\n"
                          "expect-scene MapBeach\n",
                          out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(printed(out, "log setScale")) << "the pan layer zoomed";
    EXPECT_FALSE(printed(out, "log route to")) << "the fingers took no level";
}

TEST_F(WorldScriptsTest, TheClubhouseOpensTheGymAndTheGymComesBack) {
    std::string out;
    const int code = play("clubhouse_levelscreen",
                          "wait 1\n"
                          "tap 512 271\n"  // the gym's icon
                          "wait 0.5\n"
                          "expect-scene GymLevelScreen\n"
                          "wait 2\n"
                          "back\n"
                          "wait 1.2\n"
                          "expect-scene clubhouse_levelscreen\n",
                          out);
    EXPECT_EQ(code, 0) << out;
}

TEST_F(WorldScriptsTest, TheTheatreMenuTakesNoTapBeforeItsEntriesArrive) {
    std::string out;
    const int code = play("Theator_Level_Popup",
                          "wait 0.5\n"
                          "tap 265 501\n"  // where the theatre hall will be
                          "wait 1\n"
                          "tap 954 700\n"  // home, now that it has arrived
                          "wait 1.5\n"
                          "expect-scene clubhouse_levelscreen\n",
                          out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_FALSE(printed(out, "log route to TheaterCleanView"));
    EXPECT_FALSE(printed(out, "scene TheaterCleanView"));
}

}  // namespace
