// The glimmerpath command: headless runs driven by scripts, and refusals of bad input before start.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/GameState.h"
#include "app/SceneRegistry.h"
#include "app/Script.h"
#include "engine/TestSupport.h"

namespace {

struct Result {
    int code;
    std::string out, err;
    [[nodiscard]] bool printed(const std::string& line) const {
        return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
    }
    [[nodiscard]] size_t count(const std::string& prefix) const {
        size_t n = 0;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

class CommandLineTest : public ::testing::Test {
protected:
    ~CommandLineTest() override { resetGameStateForTests(); }

    Result run(std::vector<std::string> args) {
        resetGameStateForTests();
        std::ostringstream out, err;
        int code = runCommand(args, out, err);
        return {code, out.str(), err.str()};
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    }
    std::vector<std::string> headless(std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.file("data"), "--seconds", "1"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    gptest::TempDir dir;
};

TEST_F(CommandLineTest, HeadlessRunPlaysItsScriptAndPrintsSceneChangesAndLogLines) {
    std::string script = write("play.txt",
                               "# a short visit\n"
                               "wait 0.5\n"
                               "tap 512 384\n"
                               "drag 100 100 900 600 4\n"
                               "down 1 10 10\nmove 1 20 20\nup 1 20 20\n"
                               "back\npause\nwait 0.25\nresume\n"
                               "expect-scene TestCard\n");
    Result r = run(headless({"--script", script, "--scene", "TestCard"}));
    EXPECT_EQ(r.code, kExitDone) << r.err;
    EXPECT_TRUE(r.printed("scene loadingScreen at 0.00 s")) << r.out;
    EXPECT_TRUE(r.printed("scene TestCard at 0.00 s")) << r.out;
    EXPECT_EQ(r.count("scene "), 2u);  // the launch's first scene, then the one asked for
    EXPECT_TRUE(r.printed("log Vantrel(tempScreenSize Height 768.000000)"));
    EXPECT_TRUE(r.printed("log a1....Main Screen Init..."));
    EXPECT_EQ(r.count("ad "), 0u);  // traced only with --trace
}

TEST_F(CommandLineTest, AFreshRunShowsTheLoadingBarThenTheMainMenuWhosePlayButtonLeadsThroughTheHop) {
    // The play button sits at (500, 367) of a menu drawn at 0.8 of its width about the centre.
    std::string script = write(
        "play.txt",
        "wait 8\ntap 502 367\nwait 3\nexpect-scene " +
            std::string(findScene("Character_Selection") ? "Character_Selection" : "loadingScreen") + "\n");
    Result r = run(headless({"--script", script}));
    EXPECT_EQ(r.code, kExitDone) << r.err;
    EXPECT_TRUE(r.printed("scene loadingScreen at 0.00 s")) << r.out;
    EXPECT_TRUE(r.printed("scene Main_Screen at 7.00 s")) << r.out;
    EXPECT_EQ(r.count("scene loadingScreen at "), 2u) << r.out;
    EXPECT_TRUE(r.printed("log TEst Case 0")) << r.out;
    EXPECT_TRUE(r.printed("log Orvik setting0 0")) << r.out;
}

TEST_F(CommandLineTest, TraceShowsMusicAdsAndTheFirstRunKeysOnlyOnTheFirstRun) {
    std::string config = write("host.conf", "bannerHeight = 50\n");
    Result first = run(headless({"--trace", "--host-config", config, "--frame", "1136x640"}));
    EXPECT_EQ(first.code, kExitDone) << first.err;
    EXPECT_TRUE(first.printed("music LEVEL SCREEN.mp3"));
    EXPECT_TRUE(first.printed("ad Show_Banner_Bottom"));
    EXPECT_TRUE(first.printed("store Total_Coin_Value = 0"));
    EXPECT_TRUE(first.printed("log Vantrel(tempScreenSize Height 640.000000)"));
    EXPECT_EQ(first.count("store "), 260u);

    Result second = run(headless({"--trace"}));
    EXPECT_EQ(second.code, kExitDone);
    EXPECT_EQ(second.count("store "), 0u);  // the same data folder: nothing rewritten
}

TEST_F(CommandLineTest, AFailedExpectSceneEndsTheRunWithExitCodeThree) {
    std::string script = write("expect.txt", "wait 0.1\nexpect-scene Main_Screen\nwait 5\n");
    Result r = run(headless({"--script", script}));
    EXPECT_EQ(r.code, kExitExpectationFailed);
    EXPECT_NE(r.err.find("expect.txt:2: expected scene Main_Screen, but loadingScreen is running"),
              std::string::npos)
        << r.err;
}

TEST_F(CommandLineTest, BadOptionsAndUnreadableFilesAreRefusedBeforeTheGameStarts) {
    std::string badScript = write("bad.txt", "wait 1\ntap 10\n");
    std::string badConfig = write("bad.conf", "bannerHeight = tall\n");
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--seconds"}, "option --seconds needs a value"},
        {{"--headless", "--seconds", "soon"}, "--seconds needs a number of seconds"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--headless", "--seed", "-4"}, "--seed needs a whole number"},
        {{"--headless", "--frame", "1024*768"}, "--frame needs WIDTHxHEIGHT"},
        {{"--headless", "--frame", "0x768"}, "--frame needs WIDTHxHEIGHT"},
        {{"--headless", "--random-input", "many"}, "--random-input needs a count"},
        {{"--script", badScript}, "need --headless"},
        {{"--headless", "--script", dir.file("missing.txt")}, "cannot read script"},
        {{"--headless", "--script", badScript}, "bad.txt:2: expected \"tap X Y\""},
        {{"--headless", "--host-config", dir.file("missing.conf")}, "cannot read host config"},
        {{"--headless", "--host-config", badConfig},
         "bad.conf:1: setting \"bannerHeight\" needs a whole number"},
        {{"--headless", "--scene", "Nowhere"}, "unknown scene \"Nowhere\""},
        {{"--headless", "--resources", dir.file("no-such-folder")}, "resource folder"},
    };
    for (const auto& [args, message] : cases) {
        Result r = run(args);
        EXPECT_EQ(r.code, kExitBadInput) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << message;  // the game never started
    }
}

TEST_F(CommandLineTest, HelpAndListScenesPrintAndStop) {
    Result help = run({"--help"});
    EXPECT_EQ(help.code, kExitDone);
    EXPECT_NE(help.out.find("--random-input N"), std::string::npos);
    Result list = run({"--list-scenes"});
    EXPECT_EQ(list.code, kExitDone);
    EXPECT_TRUE(list.printed("loadingScreen"));
}

TEST(ScriptTest, ParsesEveryCommandAndNamesTheFirstBadLine) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        parseScript("wait 1.5 # comment\n\n  tap 1 2\ndrag 1 2 3 4\ndrag 1 2 3 4 7\ndown 2 5 6\n"
                    "move 2 7 8\nup 2 7 8\nback\npause\nresume\nscreenshot shot.png\nexpect-scene A\n",
                    "s", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].seconds, 1.5);
    EXPECT_EQ(commands[1].line, 3);
    EXPECT_EQ(commands[2].moves, 10);
    EXPECT_EQ(commands[3].moves, 7);
    EXPECT_EQ(commands[4].finger, 2);
    EXPECT_EQ(commands[10].text, "shot.png");

    const std::pair<const char*, const char*> bad[] = {
        {"jump 1 2\n", "s:1: unknown command \"jump\""},
        {"wait\n", "s:1: expected \"wait SECONDS\""},
        {"wait -1\n", "s:1: expected \"wait SECONDS\""},
        {"back\ntap 1 two\n", "s:2: expected \"tap X Y\""},
        {"drag 1 2 3 4 0\n", "s:1: expected \"drag X1 Y1 X2 Y2 [MOVES]\""},
        {"down x 1 2\n", "s:1: expected \"down ID X Y\""},
        {"back now\n", "s:1: expected \"back\""},
        {"screenshot\n", "s:1: expected \"screenshot FILE\""},
    };
    for (const auto& [text, message] : bad) {
        commands.clear();
        EXPECT_FALSE(parseScript(text, "s", commands, error));
        EXPECT_EQ(error, message);
    }
}

// The built binary itself, as a person would run it.
TEST(GlimmerpathBinaryTest, RunsAScriptWithRandomInputAndRefusesABadOption) {
    gptest::TempDir dir;
    std::ofstream(dir.file("s.txt")) << "wait 0.5\ntap 500 400\n";
    std::string binary = GP_TEST_BINARY_DIR "/glimmerpath";
    std::string cmd = "'" + binary + "' --headless --seconds 1 --random-input 200 --seed 7 --data-dir '" +
                      dir.file("data") + "' --script '" + dir.file("s.txt") + "' 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("scene loadingScreen at 0.00 s\n"), std::string::npos) << out;

    int bad = std::system(("'" + binary + "' --frame big >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(bad), kExitBadInput);
}

}  // namespace

namespace {

// Random taps, drags, gestures and back keys over every registered scene: no crash (the sanitizer
// build runs this too), no negative balance, and the same seed plays the same run twice.
TEST_F(CommandLineTest, RandomInputOverEverySceneIsSafeAndRepeatable) {
    for (const SceneEntry& entry : sceneRegistry()) {
        SCOPED_TRACE(entry.name);
        std::string dataA = dir.file(std::string("a_") + entry.name),
                    dataB = dir.file(std::string("b_") + entry.name);
        auto args = [&](const std::string& data) {
            return std::vector<std::string>{"--headless",     "--data-dir", data,     "--seconds", "2",
                                            "--scene",        entry.name,   "--seed", "4242",      "--trace",
                                            "--random-input", "2000"};
        };
        Result first = run(args(dataA));
        EXPECT_GE(Total_Coin, 0);
        Result second = run(args(dataB));
        ASSERT_EQ(first.code, 0) << first.err;
        EXPECT_EQ(first.out, second.out);
        EXPECT_EQ(first.count("store Total_Coin_Value = -"), 0u);
    }
}

}  // namespace
