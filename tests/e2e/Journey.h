#pragma once
// Whole journeys played as a child plays them, in a headless run of the game from a fresh start:
// the script's taps and waits, and the scenes the run printed.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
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

/// From a fresh start through the world choice's beach side to the beach map, which takes taps by
/// the script's end.
/// The character the fresh starts' tap on the character choice picks (the boy). A journey that
/// plays on from a fresh start in the harness sets it, since a scene's speech intro draws the boy's
/// gestures and not the girl's.
inline constexpr int kFreshStartCharacter = 1;

inline constexpr const char* kFreshStartToTheBeachMap =
    R"(# fresh start: loading bar, then the main menu at 7 s
wait 8
tap 502 367
wait 3
expect-scene Character_Selection
tap 306 372
wait 3
expect-scene LevelSelection
# the beach side of the world choice
tap 714 374
wait 2.5
expect-scene MapBeach
wait 2.1
)";

/// From a fresh start through the town map's first or second house and the loading hop to that
/// house's menu, which takes taps by the script's end.
inline std::string freshStartToTheHouseMenu(int house) {
    return std::string(kFreshStartToTheTownMap) + (house == 1 ? "tap 279 648\n" : "tap 726 650\n") +
           "wait 4.5\n"
           "expect-scene loadingScreen\n"
           "wait 3\n"
           "expect-scene Level_Screen\n"
           "wait 2\n";
}

// The committed scripts of the bathroom's two journeys, written from their plays in the harness.
inline constexpr const char* kBathroomScriptName = "bathroom.script";
inline constexpr const char* kBathroomScriptHeader =
    "# The bathroom level, from a fresh start to its end and back on the first house's menu, as a\n"
    "# child plays it: glimmerpath --headless --script tests/e2e/bathroom.script\n"
    "# Written from BathroomJourneyTest's play, touch by touch and frame by frame.\n";
inline constexpr const char* kBedroomScriptName = "bedroom.script";
inline constexpr const char* kBedroomScriptHeader =
    "# The first bedroom and its decoration, from a fresh start to the room's end, a choice in every\n"
    "# category and back on the first house's menu, as a child plays it:\n"
    "# glimmerpath --headless --script tests/e2e/bedroom.script\n"
    "# Written from BedroomJourneyTest's play, touch by touch and frame by frame.\n";
inline constexpr const char* kToiletScriptName = "toilet.script";
inline constexpr const char* kToiletScriptHeader =
    "# The toilet level, from a fresh start to its end and back on the second house's menu, as a\n"
    "# child plays it: glimmerpath --headless --script tests/e2e/toilet.script\n"
    "# Written from ToiletJourneyTest's play, touch by touch and frame by frame.\n";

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

/// The committed script tests/e2e/NAME, where it stands.
inline std::string scriptFile(const std::string& name) {
    return std::string(GP_SOURCE_DIR) + "/tests/e2e/" + name;
}

/// The script file at `path` played headless from a fresh start, with its trace; the extra options
/// come before the script (`--scene NAME` opens a scene no menu leads to).
inline JourneyRun playTracedScript(const std::string& path, const std::vector<std::string>& options = {}) {
    TempDir dir;
    resetGameStateForTests();
    std::ostringstream out, err;
    JourneyRun run;
    std::vector<std::string> args = {"--headless", "--trace", "--data-dir", dir.file("data")};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--script", path});
    run.code = runCommand(args, out, err);
    resetGameStateForTests();
    run.out = out.str();
    run.err = err.str();
    return run;
}

/// The last value the traced run stored under the key, or "" when it stored none.
inline std::string lastStored(const JourneyRun& run, const std::string& key) {
    std::string value;
    for (const std::string& line : run.after("store "))
        if (line.rfind(key + " = ", 0) == 0) value = line.substr(key.size() + 3);
    return value;
}

/// The options a script file names in its first line, "# options: --scene Chair_Clean", for a
/// script that opens a scene no menu leads to; none when its first line says nothing of them.
/// scripts/write-transcripts reads the same line.
inline std::vector<std::string> scriptOptions(const std::string& path) {
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    const std::string prefix = "# options:";
    std::vector<std::string> options;
    if (first.rfind(prefix, 0) != 0) return options;
    std::istringstream words(first.substr(prefix.size()));
    for (std::string w; words >> w;) options.push_back(w);
    return options;
}

/// The committed script tests/e2e/NAME played headless from a fresh start, with its trace and the
/// options its first line names.
inline JourneyRun playScriptFile(const std::string& name) {
    const std::string path = scriptFile(name);
    return playTracedScript(path, scriptOptions(path));
}

/// The transcript beside a committed script: what the game prints for it with --trace on an empty
/// data folder (tests/e2e/NAME.transcript for NAME.script).
inline std::string transcriptFile(const std::string& scriptName) {
    std::string base = scriptName;
    if (base.size() > 7 && base.compare(base.size() - 7, 7, ".script") == 0) base.resize(base.size() - 7);
    return scriptFile(base + ".transcript");
}

/// Where `run` parts from `expected`: the first differing line and the next few of each, with
/// their line numbers; "" when the two agree line for line.
inline std::string firstDifference(const std::string& expected, const std::string& run) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> v;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) v.push_back(line);
        return v;
    };
    const std::vector<std::string> a = lines(expected), b = lines(run);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    std::ostringstream says;
    auto show = [&](const char* who, const std::vector<std::string>& v) {
        says << who << ":\n";
        for (size_t k = i; k < std::min(v.size(), i + 4); ++k) says << "  " << k + 1 << ": " << v[k] << "\n";
        if (i >= v.size()) says << "  " << i + 1 << ": (the end)\n";
    };
    says << "first difference at line " << i + 1 << "\n";
    show("transcript", a);
    show("this run", b);
    return says.str();
}

/// The committed transcript of the script (see transcriptFile), or "" when there is none.
inline std::string committedTranscript(const std::string& scriptName) {
    std::ifstream in(transcriptFile(scriptName));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace gptest
