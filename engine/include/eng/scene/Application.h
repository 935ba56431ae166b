#pragma once
// The game's application object: the engine asks it for its surface bits, launches it once, and
// tells it when the app goes to the background and comes back. There is one at a time.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The current application, or null when none exists.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    /// Set up and run the first scene; returns success.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace eng
