#pragma once
// The window benchmarks: frames per second, CPU a frame and memory of the window on the heaviest
// scenes (or every registered scene in turn), the test card and a still scene, and the window's
// start-up to its first frame. They need a display ($DISPLAY); without one they report an error.

struct WindowBenchOptions {
    double seconds = 10;       ///< measured per scene, after the scene's own warm-up
    bool everyScene = false;   ///< every registered scene in turn, each warmed up for 2 s
    bool wholeFrames = false;  ///< every frame drawn whole, as while a finger moves things everywhere
};

/// Registers them.
void registerWindowBenchmarks(const WindowBenchOptions& options);
