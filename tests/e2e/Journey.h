#pragma once
// Whole journeys played as a child plays them, in a headless run of the game from a fresh start:
// the script's taps and waits, and the scenes the run printed.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameState.h"
#include "engine/TestSupport.h"

namespace gptest {

// Design units, as the script gives them. The choices are drawn at 0.8 of their width about the
// centre, so their first-page icons at x = 254 stand at 512 + (254 - 512) * 0.8 on screen.
inline constexpr const char* kFreshStartToTheTownMap =
    R"(# fresh start: loading bar, then the main menu at 7 s
wait 8
tap 502 367
wait 3
expect-scene Character_Selection
tap 306 372
wait 3
expect-scene LevelSelection
tap 306 372
wait 2.5
expect-scene Map_Level
# the first showing of the map waits 5 s for the clouds to part
wait 5.5
)";

/// From the town map to the second house's menu through the loading hop, ready for taps a second on.
inline constexpr const char* kTheSecondHouseMenuFromTheTownMap =
    R"(# the second house, through the loading hop
tap 726 650
wait 6.5
expect-scene Level_Screen
wait 1
)";

struct JourneyRun {
    int code = 0;
    std::string out, err;
    /// The scenes shown, in order, by the names the run printed.
    [[nodiscard]] std::vector<std::string> scenes() const { return after("scene "); }
    /// The lines that start with `prefix`, without it (a scene line without its time).
    [[nodiscard]] std::vector<std::string> after(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(prefix, 0) != 0) continue;
            line = line.substr(prefix.size());
            if (prefix == "scene ") line = line.substr(0, line.find(" at "));
            found.push_back(line);
        }
        return found;
    }
};

/// Plays the script headless from a fresh start, with a data folder of its own.
inline JourneyRun playJourney(const std::string& script) {
    TempDir dir;
    const std::string file = dir.file("journey.txt");
    std::ofstream(file) << script;
    resetGameStateForTests();
    std::ostringstream out, err;
    JourneyRun run;
    run.code = runCommand({"--headless", "--data-dir", dir.file("data"), "--script", file}, out, err);
    resetGameStateForTests();
    run.out = out.str();
    run.err = err.str();
    return run;
}

/// The committed script tests/e2e/NAME played headless from a fresh start, with its trace; the
/// extra options come before the script (`--scene NAME` opens a scene no menu leads to).
inline JourneyRun playScriptFile(const std::string& name, const std::vector<std::string>& options = {}) {
    TempDir dir;
    resetGameStateForTests();
    std::ostringstream out, err;
    JourneyRun run;
    std::vector<std::string> args = {"--headless", "--trace", "--data-dir", dir.file("data")};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--script", std::string(GP_SOURCE_DIR) + "/tests/e2e/" + name});
    run.code = runCommand(args, out, err);
    resetGameStateForTests();
    run.out = out.str();
    run.err = err.str();
    return run;
}

/// Whether the committed script tests/e2e/NAME is the text a test's play gives now; with
/// GP_WRITE_SCRIPTS set in the environment the file is rewritten first.
inline bool isCommittedScript(const std::string& name, const std::string& script) {
    const std::string file = std::string(GP_SOURCE_DIR) + "/tests/e2e/" + name;
    if (std::getenv("GP_WRITE_SCRIPTS")) std::ofstream(file) << script;
    std::ifstream committed(file);
    std::stringstream text;
    text << committed.rdbuf();
    return text.str() == script;
}

/// The last value the traced run stored under the key, or "" when it stored none.
inline std::string lastStored(const JourneyRun& run, const std::string& key) {
    std::string value;
    for (const std::string& line : run.after("store "))
        if (line.rfind(key + " = ", 0) == 0) value = line.substr(key.size() + 3);
    return value;
}

}  // namespace gptest
