// The glimmerpath command: headless runs driven by scripts, and refusals of bad input before start.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/Script.h"
#include "core/GameState.h"
#include "eng/base/SettingsStore.h"
#include "eng/render/TextureCache.h"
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

TEST_F(CommandLineTest, ScriptedTapsAndDragsActOnTheScene) {
    // The test card's button (240 x 90 at 512, 300) plays its sound when a finger lifts on it.
    struct Case {
        const char* script;
        size_t sounds;
    };
    const Case cases[] = {
        {"tap 512 300\n", 1},
        {"tap 100 100\n", 0},
        {"tap 512 300\nwait 0.5\ntap 600 320\n", 2},
        {"drag 450 300 560 310 5\n", 1},  // along the button, lifted on it
        {"drag 512 300 512 700 5\n", 0},  // dragged off before the lift
        {"down 3 512 300\nup 3 512 300\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string script = write("card.txt", c.script);
        Result r = run(headless({"--scene", "TestCard", "--trace", "--script", script}));
        EXPECT_EQ(r.code, kExitDone) << r.err;
        EXPECT_EQ(r.count("sound GOOD_JOB.mp3"), c.sounds) << r.out;
    }
}

TEST_F(CommandLineTest, TwoSeedsGiveTwoRandomRunsAndEachDeliversItsEvents) {
    auto randomRun = [&](const char* seed) {
        return run({"--headless", "--data-dir", dir.file(std::string("seed") + seed), "--seconds", "1",
                    "--scene", "TestCard", "--trace", "--seed", seed, "--random-input", "1500"});
    };
    Result one = randomRun("1"), two = randomRun("2"),
           none = run(headless({"--scene", "TestCard", "--trace"}));
    ASSERT_EQ(one.code, kExitDone) << one.err;
    ASSERT_EQ(two.code, kExitDone) << two.err;
    EXPECT_GT(one.count("sound GOOD_JOB.mp3"), 0u) << "random taps reach the button";
    EXPECT_GT(two.count("sound GOOD_JOB.mp3"), 0u);
    EXPECT_EQ(none.count("sound GOOD_JOB.mp3"), 0u);
    EXPECT_NE(one.out, two.out);
}

TEST_F(CommandLineTest, StayingPlayOpensTheSceneAfreshWheneverPlayLeavesIt) {
    // The loading bar leads on to the main menu by itself after 7 s.
    Result r = run(headless({"--scene", "loadingScreen", "--stay", "--seed", "7", "--random-input", "400"}));
    ASSERT_EQ(r.code, kExitDone) << r.err;
    const size_t openings = r.count("scene loadingScreen at ");
    ASSERT_GT(openings, 2u) << r.out;
    // The launch's own loading bar, then each opening.
    EXPECT_TRUE(
        r.printed("random: loadingScreen opened " + std::to_string(openings - 1) + " times, 0 coins earned"))
        << r.out;
}

TEST_F(CommandLineTest, AimedRandomPlayBinsTheKitchensRubbishAndEarnsCoins) {
    // Over a few seeds, as one run's luck varies: blind events alone earn about half as often,
    // since they seldom pick a piece up.
    size_t earned = 0;
    const std::vector<std::string> seeds = {"7", "8", "9", "10"};
    for (const std::string& seed : seeds) {
        Result r = run({"--headless", "--data-dir", dir.file("data" + seed), "--seconds", "1", "--scene",
                        "Kitchen_Clean", "--stay", "--trace", "--seed", seed, "--random-input", "1500"});
        ASSERT_EQ(r.code, kExitDone) << r.err;
        earned += r.count("store Total_Coin_Value = ");
        // Nothing is bought in the kitchen: all a run earned is the balance it ends with.
        const std::string said = r.out.substr(r.out.rfind("\nrandom: Kitchen_Clean opened ") + 1);
        EXPECT_NE(said.find(" times, " + std::to_string(Total_Coin) + " coins earned\n"), std::string::npos)
            << said;
    }
    EXPECT_GE(earned, 8u * seeds.size()) << "coins for pieces binned and dirt rubbed";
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
    std::string hugeDrag = write("huge.txt", "wait 1\ndrag 0 0 1000 700 2000000000\n");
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
        {{"--headless", "--stay", "--random-input", "5"}, "--stay needs --scene and --random-input"},
        {{"--headless", "--stay", "--scene", "TestCard"}, "--stay needs --scene and --random-input"},
        {{"--headless", "--resources", dir.file("no-such-folder")}, "resource folder"},
        // Beyond the stated maxima: a frame SDL cannot make, a run that never ends.
        {{"--headless", "--frame", "40000x40000"},
         "--frame needs WIDTHxHEIGHT in pixels, each from 1 to 8192"},
        {{"--headless", "--frame", "99999x99999"},
         "--frame needs WIDTHxHEIGHT in pixels, each from 1 to 8192"},
        {{"--headless", "--frame", "8193x600"}, "not \"8193x600\""},
        {{"--headless", "--seconds", "1e308"}, "--seconds needs a number of seconds from 0 to 86400"},
        {{"--headless", "--seconds", "86401"}, "not \"86401\""},
        {{"--headless", "--random-input", "1000001"},
         "--random-input needs a count of events from 0 to 1000000"},
        {{"--headless", "--random-input", "99999999999"}, "--random-input needs a count of events"},
        // Empty would be the user's own saved game.
        {{"--headless", "--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--headless", "--script", hugeDrag}, "huge.txt:2: MOVES \"2000000000\" is out of range"},
    };
    for (const auto& [args, message] : cases) {
        Result r = run(args);
        EXPECT_EQ(r.code, kExitBadInput) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << message;  // the game never started
    }
}

// A screenshot makes the folders it needs; one that cannot be written whole (a full disk, a folder
// that cannot be made) warns once and leaves no empty picture behind, and the run goes on.
TEST_F(CommandLineTest, AScreenshotIsSavedWholeOrWarnedAbout) {
    std::ofstream(dir.file("blocker")) << "x";  // a file where a folder should be
    struct Case {
        std::string file;
        bool saved;
        bool diskFull = false;  // no file may grow, as on a full disk
    };
    const Case cases[] = {
        {dir.file("shots/new/card.png"), true},
        {"/dev/full", false},
        {dir.file("blocker/card.png"), false},
        {dir.file("full/card.png"), false, true},
    };
    // What is wrong with a run of `c`'s script; empty when nothing is.
    auto problems = [&](const Case& c, const std::string& script) {
        Result r = run(headless({"--scene", "TestCard", "--trace", "--script", script}));
        std::string seen;
        if (r.code != kExitDone) seen += "exit code " + std::to_string(r.code) + "; ";
        if (r.count("sound GOOD_JOB.mp3") != 1) seen += "the script did not go on; ";
        const std::string warning = "glimmerpath: warning: could not save screenshot " + c.file + "\n";
        if (c.saved) {
            int w = 0, h = 0;
            if (!r.err.empty()) seen += "stderr: " + r.err;
            if (!eng::readImageSize(c.file, w, h) || w != 1024 || h != 768) seen += "no whole picture; ";
        } else {
            if (r.err != warning) seen += "stderr: " + r.err;
            if (r.count("log screenshot \"" + c.file + "\" cannot be written (") != 1)
                seen += "no log line; ";
            if (c.file.rfind("/dev/", 0) != 0 && std::filesystem::exists(c.file)) seen += "a file was left; ";
        }
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string script = write("shot.txt", "screenshot " + c.file + "\ntap 512 300\n");
        if (!c.diskFull) {
            EXPECT_EQ(problems(c, script), "");
            continue;
        }
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            std::filesystem::create_directories(dir.file("full"));
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{0, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::string seen = problems(c, script);
            _exit(::write(report[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1);
        }
        close(report[1]);
        std::string seen;
        char buf[256];
        for (ssize_t got; (got = read(report[0], buf, sizeof buf)) > 0;)
            seen.append(buf, static_cast<size_t>(got));
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(seen, "");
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
        {"back\ntap 1 two\n", "s:2: expected \"tap X Y\""},
        {"drag 1 2 3 4 two\n", "s:1: expected \"drag X1 Y1 X2 Y2 [MOVES]\""},
        {"drag 1 2 3 4 1.5\n", "s:1: expected \"drag X1 Y1 X2 Y2 [MOVES]\""},
        // Numbers beyond their bounds: a run that never ends, or gigabytes of drag points.
        {"wait -1\n", "s:1: SECONDS \"-1\" is out of range (0 to 86400)"},
        {"wait 40000000\n", "s:1: SECONDS \"40000000\" is out of range (0 to 86400)"},
        {"wait 1e308\n", "s:1: SECONDS \"1e308\" is out of range (0 to 86400)"},
        {"wait inf\n", "s:1: SECONDS \"inf\" is out of range (0 to 86400)"},
        {"drag 1 2 3 4 0\n", "s:1: MOVES \"0\" is out of range (1 to 100000)"},
        {"drag 1 2 3 4 2000000000\n", "s:1: MOVES \"2000000000\" is out of range (1 to 100000)"},
        {"drag 1 2 3 4 99999999999999999999\n",
         "s:1: MOVES \"99999999999999999999\" is out of range (1 to 100000)"},
        {"tap 1e30 5\n", "s:1: X \"1e30\" is out of range (-100000 to 100000)"},
        {"tap nan 5\n", "s:1: X \"nan\" is out of range (-100000 to 100000)"},
        {"drag 0 0 inf 0\n", "s:1: X2 \"inf\" is out of range (-100000 to 100000)"},
        {"move 1 5 -1e6\n", "s:1: Y \"-1e6\" is out of range (-100000 to 100000)"},
        {"back\nwait 1\ntap 1 1e9\n", "s:3: Y \"1e9\" is out of range (-100000 to 100000)"},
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

// The built binary itself, as a person would run it: its exit code and what it printed.
Result shell(const std::string& command) {
    Result r{-1, "", ""};
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
    r.code = WEXITSTATUS(pclose(pipe));
    return r;
}

TEST(GlimmerpathBinaryTest, RunsAScriptWithRandomInputAndRefusesABadOption) {
    gptest::TempDir dir;
    std::ofstream(dir.file("s.txt")) << "wait 0.5\ntap 500 400\n";
    std::string binary = GP_TEST_BINARY_DIR "/glimmerpath";
    Result r = shell("'" + binary + "' --headless --seconds 1 --random-input 200 --seed 7 --data-dir '" +
                     dir.file("data") + "' --script '" + dir.file("s.txt") + "'");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.printed("scene loadingScreen at 0.00 s")) << r.out;

    int bad = std::system(("'" + binary + "' --frame big >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(bad), kExitBadInput);
}

// Starts the game on the test card for a day in `data`, its stdout in `out`, and returns once it
// is under way (its script's first screenshot is taken); -1 when it could not be started.
pid_t startLongRun(const gptest::TempDir& dir, const std::string& data, const std::string& out) {
    const std::string binary = GP_TEST_BINARY_DIR "/glimmerpath", script = dir.file("long.txt"),
                      started = dir.file("started.png");
    std::filesystem::remove(started);
    std::ofstream(script) << "screenshot " << started << "\nwait 86400\n";
    pid_t child = fork();
    if (child == 0) {
        int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), null = open("/dev/null", O_WRONLY);
        if (file < 0 || null < 0) _exit(126);
        dup2(file, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(binary.c_str(), binary.c_str(), "--headless", "--scene", "TestCard", "--script", script.c_str(),
              "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int waited = 0; child > 0 && !std::filesystem::exists(started) && waited < 1200; ++waited)
        usleep(50 * 1000);
    return child;
}

// Kills a run and says whether it was still running.
bool killedWhileRunning(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

// A run stopped by a timeout or a kill has already printed what it did: each event line is flushed.
TEST(GlimmerpathBinaryTest, AKilledRunHasAlreadyPrintedItsSceneLine) {
    gptest::TempDir dir;
    const std::string out = dir.file("out.txt");
    pid_t child = startLongRun(dir, dir.file("data"), out);
    ASSERT_GE(child, 0);
    ASSERT_TRUE(killedWhileRunning(child)) << "the run ended by itself before it was killed";
    std::ifstream in(out);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("scene loadingScreen at 0.00 s\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("scene TestCard at 0.00 s\n"), std::string::npos) << printed;
}

// Two copies on one data folder: the second says so once on stderr and keeps its settings in
// memory; a killed copy leaves no lock behind, so the next one saves as usual.
TEST(GlimmerpathBinaryTest, ASecondCopyOnOneDataDirSaysSoAndAKilledCopyLeavesNoLock) {
    gptest::TempDir dir;
    const std::string binary = GP_TEST_BINARY_DIR "/glimmerpath", data = dir.file("data");
    pid_t first = startLongRun(dir, data, "/dev/null");
    ASSERT_GE(first, 0);
    // Another copy while the first runs, then one after the first was killed.
    auto another = [&](const std::string& err) {
        return std::system(("'" + binary + "' --headless --seconds 0.5 --scene TestCard --data-dir '" + data +
                            "' >/dev/null 2>'" + err + "'")
                               .c_str());
    };
    const int second = another(dir.file("second.err"));
    ASSERT_TRUE(killedWhileRunning(first)) << "the first copy ended by itself before it was killed";
    const int third = another(dir.file("third.err"));

    auto text = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(WEXITSTATUS(second), kExitDone);
    EXPECT_EQ(text(dir.file("second.err")),
              "glimmerpath: warning: another copy of the game is using the data dir " + data +
                  "; this copy keeps its settings in memory only\n");
    EXPECT_EQ(WEXITSTATUS(third), kExitDone);
    EXPECT_EQ(text(dir.file("third.err")), "");
    eng::SettingsStore store(data + "/settings.sqlite");
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.hasKey("Total_Coin_Value"));
}

// In the window, --trace prints the same event lines as a headless run (SDL's dummy drivers stand
// in for a display and a sound card).
TEST(GlimmerpathBinaryTest, TheWindowWithTracePrintsSceneAndLogLines) {
    gptest::TempDir dir;
    Result r = shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GP_TEST_BINARY_DIR
                     "/glimmerpath' --seconds 0.2 --trace --scene TestCard --data-dir '" +
                     dir.file("data") + "'");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.printed("log a1....Main Screen Init...")) << r.out;
    EXPECT_EQ(r.count("scene TestCard at "), 1u) << r.out;
    EXPECT_TRUE(r.printed("store Total_Coin_Value = 0"));
    EXPECT_TRUE(r.printed("ad Show_Banner_Bottom"));
}

}  // namespace

namespace {

// Random play over every registered scene, aimed at what a child could touch and staying in the
// scene (it is opened afresh whenever play leaves it): no crash (the sanitizer build runs this
// too), no broken invariant (the balance never negative, never down but by a purchase's price, no
// node used after its removal), and the same seed plays the same run twice. One test per scene,
// so that they run side by side and a failure names its scene.
class RandomInputOverScene : public CommandLineTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RandomInputOverScene, IsSafeKeepsItsInvariantsAndIsRepeatable) {
    const std::string name = GetParam();
    auto args = [&](const std::string& data) {
        return std::vector<std::string>{
            "--headless", "--data-dir", data,     "--seconds",      "2",   "--scene", name, "--seed",
            "4242",       "--trace",    "--stay", "--random-input", "2000"};
    };
    Result first = run(args(dir.file("a")));
    EXPECT_GE(Total_Coin, 0);
    Result second = run(args(dir.file("b")));
    ASSERT_EQ(first.code, kExitDone) << first.err;
    EXPECT_EQ(first.err.find("invariant broken"), std::string::npos) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.count("store Total_Coin_Value = -"), 0u);
    EXPECT_EQ(first.count("random: " + name + " opened "), 1u) << "the last line counts the openings";
}

std::vector<std::string> registeredSceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& entry : sceneRegistry()) names.emplace_back(entry.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomInputOverScene, ::testing::ValuesIn(registeredSceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
