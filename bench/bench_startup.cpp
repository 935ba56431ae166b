// Start-up to the first frame, headless: the game's first launch (application, a fresh store given
// its 260 default keys, first scene) and that first frame drawn into the off-screen target.
// The window's own start-up, with its window and display, is in bench_window.cpp.
#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "core/GameState.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"
#include "eng/testing/Harness.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        eng::testing::Harness h;
        resetGameStateForTests();
        GameApplication app;
        app.initGLContextAttrs();
        if (!app.applicationDidFinishLaunching()) {
            state.SkipWithError("the game did not launch");
            return;
        }
        h.step();
        eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
        r->beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
        h.director()->drawScene(*r);
        r->endFrame();
    }
    resetGameStateForTests();
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
