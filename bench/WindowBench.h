#pragma once
// The window benchmarks: frames per second, CPU and memory of the window on the test card, and
// the window's start-up to its first frame. They need a display ($DISPLAY); without one they
// report an error.

/// Registers them; the test card is measured for `seconds` after a second of warm-up.
void registerWindowBenchmarks(double seconds);
