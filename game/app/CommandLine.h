#pragma once
// The `glimmerpath` command: the game in a window by default, or headless (`--headless`) driven by
// the test harness with a script of inputs or random input, printing one event a line. Options
// are checked completely, and every file they name is read, before the game starts.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct CommandOptions {
    bool help = false;
    bool listScenes = false;
    bool headless = false;
    bool trace = false;
    double seconds = -1;  ///< negative: the mode's default (headless 10 s, window until closed)
    uint32_t seed = 1;
    std::string dataDir;  ///< empty: the user's data folder
    std::string resources;
    int frameWidth = 1024;
    int frameHeight = 768;
    std::string hostConfig;
    std::string script;
    int randomInput = 0;
    std::string scene;
    bool stay = false;  ///< random play reopens the scene whenever it is left
};

/// The largest values the options take; a larger one is refused with a message, like any bad
/// option, so a typing slip cannot start a run that never ends or a frame SDL cannot make.
inline constexpr int kMaxFrameSide = 8192;             ///< --frame, pixels a side
inline constexpr double kMaxRunSeconds = 86400;        ///< --seconds: a day of game time
inline constexpr int kMaxRandomInputEvents = 1000000;  ///< --random-input

/// Exit codes of the command.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitExpectationFailed = 3;
inline constexpr int kExitInvariantBroken = 4;  ///< random play broke an invariant (said on stderr)

/// False with a message naming the option when `args` (without the program name) are not valid.
bool parseCommandLine(const std::vector<std::string>& args, CommandOptions& options, std::string& error);
[[nodiscard]] std::string usageText();

/// Runs the command; events go to `out`, warnings and errors to `err`. Returns the exit code.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
