#pragma once
// The pieces of the command that need a window or pictures. They are set by whoever links the
// window and screenshot code in, so the rest of the command (and every headless run) works without
// them: until then the window run reports that it is unavailable and screenshots are skipped with a
// warning.
#include <functional>
#include <string>

#include "eng/Types.h"

namespace eng {
class Application;
}

struct WindowRunOptions {
    int frameWidth = 1024;  ///< pixels
    int frameHeight = 768;
    double seconds = 0;  ///< 0: until the window is closed
};

/// Opens the window, launches the application in it and runs until closed; returns the exit code.
using WindowRunner = std::function<int(eng::Application& app, const WindowRunOptions& options)>;
/// Saves the current frame as a PNG; false when it cannot.
using ScreenshotSaver = std::function<bool(const std::string& path)>;
/// Shows (height > 0) or hides (0) a strip of the given colour along the window's bottom edge.
using BottomStrip = std::function<void(int heightPixels, eng::Color4B colour)>;

struct PlatformHooks {
    WindowRunner runWindow;
    ScreenshotSaver saveScreenshot;
    BottomStrip setBottomStrip;
};

/// The hooks in use; empty members mean "not available in this build".
[[nodiscard]] PlatformHooks& platformHooks();
