#pragma once
// Whole journeys played as a child plays them, in a headless run of the game from a fresh start:
// the script's taps and waits, and the scenes the run printed.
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

// From the town map into the first house's menu, through the loading hop, and two seconds there.
inline constexpr const char* kTownMapToTheFirstHouse =
    R"(# the first house, through the loading hop
tap 279 648
wait 4.5
expect-scene loadingScreen
wait 3
expect-scene Level_Screen
wait 2
)";

struct JourneyRun {
    int code = 0;
    std::string out, err;
    /// The scenes shown, in order, by the names the run printed.
    [[nodiscard]] std::vector<std::string> scenes() const { return after("scene "); }
    /// How often `text` stands in the output from `from` on.
    [[nodiscard]] size_t countFrom(size_t from, const std::string& text) const {
        size_t n = 0;
        for (size_t at = out.find(text, from); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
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

}  // namespace gptest
