#pragma once
// The window benchmarks: frames per second, CPU a frame and memory of the window on the heaviest
// scenes, the test card and a still scene, and the window's start-up to its first frame. They need a display ($DISPLAY); without one they
// report an error.

/// Registers them; each scene is measured for `seconds` after its own warm-up.
void registerWindowBenchmarks(double seconds);
