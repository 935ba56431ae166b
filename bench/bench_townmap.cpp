// Cost of one frame of the town map, its busiest menu: about ninety skeleton figures, two rain
// clouds, three cars and the buildings. Updating a frame (what every frame pays, drawn or not) and
// drawing one into the off-screen target are measured apart.
#include <benchmark/benchmark.h>

#include "core/GameState.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"
#include "eng/testing/Harness.h"
#include "world/Map_Level.h"

namespace {

void openTownMap(eng::testing::Harness& h) {
    resetGameStateForTests();
    isFirstTimeCallMap = true;
    h.run(Map_Level::createScene());
    h.advance(3);  // past the touch gate, trees swaying
}

void BM_TownMapFrameUpdate(benchmark::State& state) {
    eng::testing::Harness h;
    openTownMap(h);
    for (auto _ : state) h.step();
    resetGameStateForTests();
}
BENCHMARK(BM_TownMapFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_TownMapFrameDraw(benchmark::State& state) {
    eng::testing::Harness h;
    openTownMap(h);
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    for (auto _ : state) {
        h.step();
        r->beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
        h.director()->drawScene(*r);
        r->endFrame();
    }
    resetGameStateForTests();
}
BENCHMARK(BM_TownMapFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace
