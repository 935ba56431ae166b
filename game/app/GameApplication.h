#pragma once
// The game's application object: the engine asks it for its surface bits, launches it once (view,
// frame rate, layout flags, first-run keys, balance and room flags, music, bottom banner, preloads,
// first scene) and tells it when the app goes to the background and comes back.
#include "eng/scene/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

private:
    bool m_inBackground = false;
    // The director was paused before the app went away (a scene's own pause screen): coming back
    // leaves it paused, for the screen's own button to resume.
    bool m_pausedBeforeBackground = false;
};

/// The start-up entry the host calls: makes a new GameApplication and holds it. A second call
/// destroys the previous object after the new one has become the current application.
void nativeStartupEntry();
/// The application the entry holds, or null.
[[nodiscard]] GameApplication* heldGameApplication();
/// Destroys the held application (the end of a run; the process exit does it otherwise).
void releaseGameApplication();
