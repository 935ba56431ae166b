/*
 * Connects the command's hook table to the engine's window, screenshot and strip calls. The table
 * is filled on first use and handed out by reference, so assigning a member changes that hook for
 * every later caller.
 */
#include "app/PlatformHooks.h"

#include "eng/Screenshot.h"
#include "eng/Window.h"

namespace {

PlatformHooks makeDefaultHooks() {
    PlatformHooks h;
    h.runWindow = [](eng::Application& app, const WindowRunOptions& o) {
        eng::WindowOptions wo;
        wo.width = o.frameWidth;
        wo.height = o.frameHeight;
        wo.seconds = o.seconds;
        return eng::runWindow(app, wo);
    };
    h.saveScreenshot = [](const std::string& path) { return eng::saveScreenshot(path); };
    h.setBottomStrip = [](int heightPixels, eng::Color4B colour) {
        eng::setBottomStrip(static_cast<float>(heightPixels), colour);
    };
    return h;
}

}  // namespace

PlatformHooks& platformHooks() {
    static PlatformHooks hooks = makeDefaultHooks();
    return hooks;
}
