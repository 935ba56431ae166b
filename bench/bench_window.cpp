// The window as a player has it: `glimmerpath --scene NAME` in a real window (under Xvfb in CI,
// see bench/window-bench), run through the same command code the executable runs.
//
// BM_Window/NAME, one for each of the heaviest scenes and the test card (or, with every scene
// asked for, one for each registered scene in turn): frames per second the paced loop keeps, the
// process's CPU a frame (milliseconds: the mean, and the median, 90th percentile and dearest
// single frame) and its peak resident memory, measured after a warm-up so start-up and the
// scene's opening moves do not count. BM_WindowStill/Level_Screen: the house menu once its intro
// is over, where nothing moves, so a frame should cost next to nothing.
// Every run also counts its frames (warm-up included) by what the window did with them: drawn
// whole, drawn only in the box where something moved, or skipped as nothing visible changed. A
// scene left alone skips most of its frames; with every frame drawn whole (BM_WindowWhole/NAME)
// each frame costs what it costs while a child's finger moves things everywhere.
// A row whose scene moved on by itself while measured is labelled with the scenes it measured.
// BM_WindowStartupToFirstFrame: from the command's start to its first frame (window, launch,
// first scene).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WindowBench.h"
#include "app/CommandLine.h"
#include "app/SceneRegistry.h"
#include "eng/render/Window.h"
#include "eng/scene/Director.h"
#include "eng/scene/Node.h"
#include "eng/scene/Scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

/// CPU of the whole process (every thread), to the nanosecond.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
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
    double cpuLast = 0;
    std::vector<double> frameCpu;  // seconds of CPU from one measured frame to the next
    long framesMeasured = 0;
    double peakResidentMb = 0;
    bool sawFrame = false;
    eng::WindowFrames frames;
    std::vector<std::string> shown;  // the scenes on screen while measuring, in order
};

int g_probeTarget;  // the probe's scheduler key target

constexpr double kWarmUp = 1.0;

/// The scenes measured, with how long each takes to settle into its steady state (the town map
/// zooms out and its start clouds drift away; the house menu plays its intro).
struct MeasuredScene {
    const char* name;
    double warmUp;
    bool still;
};
constexpr MeasuredScene kScenes[] = {
    {"Bedroom_View", 3, false},       {"Map_Level", 8, false},
    {"MapBeach", 4, false},           {"Kitchen_Clean", 3, false},
    {"Bath_Clean", 3, false},         {"Aquarium_Clean", 3, false},
    {"AquariumDecoration", 3, false}, {"swimmingpool_view", 3, false},
    {"Fish_Minigame", 3, false},      {"Christmas_Card_Color_Draw", 3, false},
    {"dance_decoration", 3, false},   {"Chair_Clean", 3, false},
    {"TestCard", kWarmUp, false},     {"Level_Screen", 6, true},
};
/// With every scene asked for, each one is warmed up this long.
constexpr double kEverySceneWarmUp = 2;

/// Runs a scene in a window for `seconds`, timing every frame after `warmUp` from the engine's own
/// loop.
WindowRun runScene(const std::string& scene, double seconds, double warmUp) {
    WindowRun run;
    std::string dataDir = (std::filesystem::temp_directory_path() / "gp-window-bench-XXXXXX").string();
    if (!::mkdtemp(dataDir.data())) return run;
    eng::Director::reset();
    eng::Director::getInstance()->getScheduler()->schedule(
        [&run, warmUp](float) {
            Clock::time_point now = Clock::now();
            if (!run.sawFrame) {
                run.sawFrame = true;
                run.firstFrame = now;
                return;
            }
            double sinceFirst = std::chrono::duration<double>(now - run.firstFrame).count();
            if (sinceFirst < warmUp) return;
            double cpu = cpuSeconds();
            if (run.framesMeasured == 0) {
                run.measureFrom = now;
                run.cpuFrom = cpu;
            } else {
                run.frameCpu.push_back(cpu - run.cpuLast);
            }
            run.cpuLast = cpu;
            std::string name = sceneDisplayName(eng::Director::getInstance()->getRunningScene());
            if (run.shown.empty() || run.shown.back() != name) run.shown.push_back(std::move(name));
            ++run.framesMeasured;
            run.measureTo = now;
            run.cpuTo = cpu;
            if (run.framesMeasured % 30 == 1)
                run.peakResidentMb = std::max(run.peakResidentMb, residentMegabytes());
        },
        &g_probeTarget, 0, eng::kRepeatForever, 0, false, "window-bench-probe");
    std::ostringstream out, err;
    run.started = Clock::now();
    run.exitCode =
        runCommand({"--scene", scene, "--seconds", std::to_string(seconds), "--data-dir", dataDir}, out, err);
    run.frames = eng::windowFrames();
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

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_Window(benchmark::State& state, std::string scene, double warmUp, double seconds) {
    for (auto _ : state) {
        WindowRun run = runScene(scene, seconds + warmUp, warmUp);
        if (run.exitCode != 0 || run.framesMeasured < 2) {
            state.SkipWithError(noWindow());
            return;
        }
        double wall = std::chrono::duration<double>(run.measureTo - run.measureFrom).count();
        auto frames = static_cast<double>(run.framesMeasured - 1);
        state.SetIterationTime(wall);
        state.counters["fps"] = frames / wall;
        state.counters["cpu_pct"] = 100 * (run.cpuTo - run.cpuFrom) / wall;
        state.counters["cpu_ms"] = 1000 * (run.cpuTo - run.cpuFrom) / frames;
        state.counters["cpu_ms_med"] = 1000 * quantile(run.frameCpu, 0.5);
        state.counters["cpu_ms_p90"] = 1000 * quantile(run.frameCpu, 0.9);
        state.counters["cpu_ms_max"] = 1000 * quantile(run.frameCpu, 1);
        state.counters["rss_mb"] = run.peakResidentMb;
        state.counters["frames_whole"] = static_cast<double>(run.frames.whole);
        state.counters["frames_part"] = static_cast<double>(run.frames.partial);
        state.counters["frames_skip"] = static_cast<double>(run.frames.skipped);
        // A scene that moves on by itself (the loading screen) is not what was measured: say so.
        if (run.shown.size() != 1 || run.shown.front() != scene) {
            std::string label = "measured:";
            for (const std::string& name : run.shown) label += " " + name;
            state.SetLabel(label);
        }
    }
}

void BM_WindowStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        WindowRun run = runScene("TestCard", 0.1, kWarmUp);
        if (run.exitCode != 0 || !run.sawFrame) {
            state.SkipWithError(noWindow());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.firstFrame - run.started).count());
    }
}

}  // namespace

void registerWindowBenchmarks(const WindowBenchOptions& options) {
    eng::setDrawEveryFrameWhole(options.wholeFrames);
    const char* const moving = options.wholeFrames ? "BM_WindowWhole/" : "BM_Window/";
    auto add = [&](const std::string& name, const std::string& scene, double warmUp) {
        benchmark::RegisterBenchmark(name.c_str(), BM_Window, scene, warmUp, options.seconds)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    if (options.everyScene) {
        for (const SceneEntry& entry : sceneRegistry())
            add(moving + std::string(entry.name), entry.name, kEverySceneWarmUp);
    } else {
        for (const MeasuredScene& scene : kScenes)
            add(std::string(scene.still && !options.wholeFrames ? "BM_WindowStill/" : moving) + scene.name,
                scene.name, scene.warmUp);
    }
    benchmark::RegisterBenchmark("BM_WindowStartupToFirstFrame", BM_WindowStartupToFirstFrame)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
