// A whole headless run of a committed script as a player's machine runs the command: the process
// started, the script played from a fresh start on an empty data folder, the process ended.
// BM_ScriptRun/NAME reports the run's wall time (the benchmark's time), how many times faster
// than the game's own clock it plays (`x_real_time`: the script's game time over the wall time)
// and the process's peak resident memory (`peak_rss_mib`, the largest of the runs). The script
// must play to its end: a run that fails is an error, not a figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"

extern char** environ;

namespace {

/// The script's game time in frames of 1/60 s, as the headless run steps it.
long scriptFrames(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!in || !parseScript(text.str(), path, commands, error)) return -1;
    long frames = 0;
    for (const ScriptCommand& c : commands) {
        if (c.kind == ScriptCommand::Kind::Wait) frames += std::lround(c.seconds * 60);
        if (c.kind == ScriptCommand::Kind::Drag) frames += c.moves;
    }
    return frames;
}

void BM_ScriptRun(benchmark::State& state, const std::string& name) {
    const std::string script = std::string(GP_E2E_DIR) + "/" + name + ".script";
    const long frames = scriptFrames(script);
    if (frames <= 0) {
        state.SkipWithError(("cannot read " + script).c_str());
        return;
    }
    double peakMib = 0, wallSum = 0;
    for (auto _ : state) {
        char folder[] = "/tmp/gp-bench-script-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("cannot make a data folder");
            return;
        }
        std::vector<std::string> args = {GP_GAME_BINARY, "--headless", "--data-dir", folder, "--script", script};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        int status = 0;
        rusage usage{};
        const bool ended = spawned == 0 && wait4(pid, &status, 0, &usage) == pid;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        posix_spawn_file_actions_destroy(&quiet);
        std::filesystem::remove_all(folder);
        if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((name + ".script did not play to its end").c_str());
            return;
        }
        state.SetIterationTime(wall);
        wallSum += wall;
        peakMib = std::max(peakMib, static_cast<double>(usage.ru_maxrss) / 1024);
    }
    const double seconds = static_cast<double>(frames) / 60;
    state.counters["x_real_time"] = seconds / (wallSum / static_cast<double>(state.iterations()));
    state.counters["peak_rss_mib"] = peakMib;
    state.counters["game_seconds"] = seconds;
}

BENCHMARK_CAPTURE(BM_ScriptRun, card, std::string("card"))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
