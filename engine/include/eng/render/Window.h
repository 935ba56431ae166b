#pragma once
// The game in a desktop window: a resizable window with the 1024 x 768 design space fitted
// exactly to it, 60 frames a second, each handing the director exactly 1/60 s.
//
// Input: the mouse is finger 0 and SDL touch events are further fingers. Holding Ctrl while
// dragging adds a second finger (id 1) mirrored about the window centre, so pinch and spread
// gestures can be made with a mouse. Escape and Backspace are the back key. Closing the window
// ends the game; minimising and restoring it sends the application to the background and back.
// While the window runs, message boxes are real dialogs.
#include <cstdint>
#include <string>
#include <vector>

#include "eng/base/Types.h"
#include "eng/scene/Application.h"

namespace eng {

struct WindowOptions {
    int width = 1024, height = 768;
    std::string title = "Glimmerpath";
    double seconds = 0;  ///< 0: until the window is closed or the director ends
};

/// Opens the window, launches the application and runs it. Returns 0 when the game ended normally,
/// 1 when no window could be opened or the application failed to launch.
int runWindow(Application& app, const WindowOptions& options);

/// What the open window shows (the last frame presented) as RGBA bytes, top row first, alpha 255;
/// false when no window runs.
bool readWindowPixels(std::vector<uint8_t>& rgba, int& width, int& height);

/// What the frames of the window that runs (or ran last) did since it opened: drawn whole, drawn
/// only in the box where something changed, or not drawn at all as nothing visible changed.
struct WindowFrames {
    long whole = 0, partial = 0, skipped = 0;
};
[[nodiscard]] WindowFrames windowFrames();

/// Every frame drawn whole and handed over, even where nothing or only a little changed: what a
/// frame costs while everything moves (a child's finger on the screen). Off unless turned on; the
/// window benchmarks turn it on to measure that.
void setDrawEveryFrameWhole(bool on);

/// A strip over the bottom of the window where an ad banner would be; 0 pixels hides it.
void setBottomStrip(float heightPixels, Color4B colour);

}  // namespace eng
