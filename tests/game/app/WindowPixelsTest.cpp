// The window draws each frame straight into its own surface, while screenshots and headless runs
// draw into a picture in memory: what the window shows must be, pixel for pixel, what the headless
// drawing of the same moment holds. SDL's dummy video driver stands in for a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/GameState.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/render/Window.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"
#include "engine/TestSupport.h"

namespace {

/// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        m_had = std::getenv(name) != nullptr;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_had) {
            ::setenv(m_name, m_old.c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

struct Comparison {
    bool compared = false;
    int width = 0, height = 0;
    long differing = 0;        // pixels whose colour differs
    std::string first;         // where the first one is, and how
    eng::WindowFrames frames;  // what the window did with its frames up to the comparison
};

/// Runs `scene` in a window for `settle` seconds, then holds the game still (the director paused)
/// and compares what the window shows with the headless drawing of the same moment.
Comparison windowAgainstHeadless(const std::string& scene, double settle) {
    Comparison c;
    gptest::TempDir dir;
    resetGameStateForTests();
    eng::Director::reset();
    eng::Director* d = eng::Director::getInstance();
    // Counted in frames: paused at `settle`; the next frame is drawn still; the one after compares.
    auto frames = std::make_shared<long>(0);
    const long pauseAt = std::lround(settle * 60);
    std::function<void()> probe;
    probe = [&c, &probe, d, frames, pauseAt] {
        ++*frames;
        if (*frames == pauseAt) d->pause();
        if (*frames < pauseAt + 2) {
            d->getScheduler()->performFunctionInEngineThread(probe);
            return;
        }
        std::vector<uint8_t> shown, drawn;
        int w = 0, h = 0, dw = 0, dh = 0;
        if (!eng::readWindowPixels(shown, w, h)) return;
        eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(w, h);
        r->beginFrame(d->getWinSize(), {0, 0, 0, 255});
        d->drawScene(*r);
        r->endFrame();
        if (!r->readPixels(drawn, dw, dh) || dw != w || dh != h) return;
        c.compared = true;
        c.frames = eng::windowFrames();
        c.width = w;
        c.height = h;
        for (size_t i = 0; i < shown.size(); i += 4) {
            if (shown[i] == drawn[i] && shown[i + 1] == drawn[i + 1] && shown[i + 2] == drawn[i + 2])
                continue;
            if (c.differing++ == 0) {
                std::ostringstream where;
                size_t px = i / 4;
                where << "(" << px % static_cast<size_t>(w) << ", " << px / static_cast<size_t>(w)
                      << ") window " << int(shown[i]) << "," << int(shown[i + 1]) << "," << int(shown[i + 2])
                      << " headless " << int(drawn[i]) << "," << int(drawn[i + 1]) << ","
                      << int(drawn[i + 2]);
                c.first = where.str();
            }
        }
        d->end();
    };
    d->getScheduler()->performFunctionInEngineThread(probe);
    std::ostringstream out, err;
    int code = runCommand(
        {"--scene", scene, "--seconds", std::to_string(settle + 2), "--data-dir", dir.file("data")}, out,
        err);
    EXPECT_EQ(code, 0) << err.str();
    eng::Director::reset();
    resetGameStateForTests();
    return c;
}

TEST(WindowPixelsTest, TheWindowShowsWhatTheHeadlessDrawingHolds) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // Scaled copies come from the second frame a picture is drawn at a scale, and a still window
    // draws no second frame: with them, the window and a later drawing could differ by a step.
    eng::installSdlBackend();
    eng::getGraphicsBackend()->setScaledCopies(false);
    // The test card draws every kind of node; the rooms add scaled layers, turned and translucent
    // pictures, labels and the panel; the town map its figures.
    for (const char* scene : {"TestCard", "Bedroom_View", "Map_Level", "MapBeach", "Level_Screen"}) {
        Comparison c = windowAgainstHeadless(scene, 1.5);
        ASSERT_TRUE(c.compared) << scene;
        EXPECT_EQ(c.width, 1024) << scene;
        EXPECT_EQ(c.differing, 0) << scene << ": first at " << c.first;
    }
    eng::getGraphicsBackend()->setScaledCopies(true);
}

// The house menu after its intro: only the home button hops (a wait of 1 s, then two hops in
// 1 s). Its frames draw only the box around the button, the waits draw nothing, and what the window
// shows in the middle of a hop is still, pixel for pixel, the whole frame of that moment.
TEST(WindowPixelsTest, AStillMenuDrawsOnlyTheBoxOfWhatMovesAndNothingWhileNothingMoves) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    eng::installSdlBackend();
    Comparison c = windowAgainstHeadless("Level_Screen", 7.3);  // in the fourth hop
    ASSERT_TRUE(c.compared);
    EXPECT_EQ(c.differing, 0) << "first at " << c.first;
    EXPECT_GT(c.frames.partial, 60) << "the hops after the intro draw the button's box alone";
    EXPECT_GT(c.frames.skipped, 100) << "the waits between them draw nothing";
    EXPECT_GT(c.frames.whole, 0);
}

}  // namespace
