// The window as a player has it: `glimmerpath --scene TestCard` in a real window (under Xvfb in
// CI, see bench/window-bench), run through the same command code the executable runs.
//
// BM_WindowTestCard: frames per second the paced loop keeps, the process's CPU (one core = 100 %)
// and its resident memory, measured after a second of warm-up so start-up does not count.
// BM_WindowStartupToFirstFrame: from the command's start to its first frame (window, launch,
// first scene).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WindowBench.h"
#include "app/CommandLine.h"
#include "eng/scene/Director.h"
#include "eng/scene/Node.h"
#include "eng/scene/Scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kb = 0;
            fields >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

/// What one window run saw, frame by frame.
struct WindowRun {
    int exitCode = -1;
    Clock::time_point started;
    Clock::time_point firstFrame;
    Clock::time_point measureFrom, measureTo;
    double cpuFrom = 0, cpuTo = 0;
    long framesMeasured = 0;
    double peakResidentMb = 0;
    bool sawFrame = false;
};

int g_probeTarget;  // the probe's scheduler key target

constexpr double kWarmUp = 1.0;

/// Runs the test card in a window for `seconds`, timing every frame from the engine's own loop.
WindowRun runTestCard(double seconds) {
    WindowRun run;
    std::string dataDir = (std::filesystem::temp_directory_path() / "gp-window-bench-XXXXXX").string();
    if (!::mkdtemp(dataDir.data())) return run;
    eng::Director::reset();
    eng::Director::getInstance()->getScheduler()->schedule(
        [&run](float) {
            Clock::time_point now = Clock::now();
            if (!run.sawFrame) {
                run.sawFrame = true;
                run.firstFrame = now;
                return;
            }
            double sinceFirst = std::chrono::duration<double>(now - run.firstFrame).count();
            if (sinceFirst < kWarmUp) return;
            if (run.framesMeasured == 0) {
                run.measureFrom = now;
                run.cpuFrom = cpuSeconds();
            }
            ++run.framesMeasured;
            run.measureTo = now;
            run.cpuTo = cpuSeconds();
            if (run.framesMeasured % 30 == 1)
                run.peakResidentMb = std::max(run.peakResidentMb, residentMegabytes());
        },
        &g_probeTarget, 0, eng::kRepeatForever, 0, false, "window-bench-probe");
    std::ostringstream out, err;
    run.started = Clock::now();
    run.exitCode = runCommand(
        {"--scene", "TestCard", "--seconds", std::to_string(seconds), "--data-dir", dataDir}, out, err);
    eng::Director::reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return run;
}

const char* noWindow() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "the window did not run (see the log above)"
                               : "the window did not run: no display ($DISPLAY is not set)";
}

void BM_WindowTestCard(benchmark::State& state, double seconds) {
    for (auto _ : state) {
        WindowRun run = runTestCard(seconds + kWarmUp);
        if (run.exitCode != 0 || run.framesMeasured < 2) {
            state.SkipWithError(noWindow());
            return;
        }
        double wall = std::chrono::duration<double>(run.measureTo - run.measureFrom).count();
        state.SetIterationTime(wall);
        state.counters["fps"] = static_cast<double>(run.framesMeasured - 1) / wall;
        state.counters["cpu_pct"] = 100 * (run.cpuTo - run.cpuFrom) / wall;
        state.counters["rss_mb"] = run.peakResidentMb;
    }
}

void BM_WindowStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        WindowRun run = runTestCard(0.1);
        if (run.exitCode != 0 || !run.sawFrame) {
            state.SkipWithError(noWindow());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.firstFrame - run.started).count());
    }
}

}  // namespace

void registerWindowBenchmarks(double seconds) {
    benchmark::RegisterBenchmark("BM_WindowTestCard", BM_WindowTestCard, seconds)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WindowStartupToFirstFrame", BM_WindowStartupToFirstFrame)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
