// The town map's opening: thirteen large clouds drifting off and fading together over the map.
// Each frame is drawn twice, with the faded clouds blended from one faded copy (what the game
// draws) and faded as they are blended (SDL's own way, three times dearer), and the benchmark
// reports both costs and how far the two pictures are apart: the pixels that differ at all, the
// largest step of a colour channel there (SDL's two ways of fading round apart by a step or two
// a cloud, so up to four where clouds overlap) and the pixels more than two steps apart. Nothing
// moves: only the rounding differs. Measured: 580k of 786k pixels a frame differ, by 4 steps at
// most, 14k of them by more than 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "../engine/sdl/SdlRenderer.h"
#include "core/GameState.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/scene/Director.h"
#include "eng/testing/Harness.h"
#include "world/Map_Level.h"

namespace {

using Clock = std::chrono::steady_clock;

double drawMapFrame(eng::testing::Harness& h, eng::sdl::SdlRenderer& r, bool fadedCopies,
                    std::vector<uint8_t>& rgba) {
    r.setFadedCopies(fadedCopies);
    const Clock::time_point t0 = Clock::now();
    r.beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
    h.director()->drawScene(r);
    r.endFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    int w = 0, hgt = 0;
    (void)r.readPixels(rgba, w, hgt);
    return ms;
}

void BM_MapOpeningClouds(benchmark::State& state) {
    resetGameStateForTests();
    isFirstTimeCallMap = false;
    eng::testing::Harness h;
    h.run(Map_Level::createScene());
    h.advance(1);  // the clouds begin to fade
    auto* r = dynamic_cast<eng::sdl::SdlRenderer*>(eng::getGraphicsBackend()->offscreenRenderer(1024, 768));
    if (!r) {
        state.SkipWithError("not drawn by SDL");
        return;
    }
    double copies = 0, faded = 0;
    long differing = 0, beyond = 0;
    int largest = 0;
    std::vector<uint8_t> withCopies, without;
    for (auto _ : state) {
        h.advance(1.0 / 30);
        // Twice each way, so that the copy is kept as it is in the game (and not only made).
        (void)drawMapFrame(h, *r, true, withCopies);
        copies += drawMapFrame(h, *r, true, withCopies);
        (void)drawMapFrame(h, *r, false, without);
        faded += drawMapFrame(h, *r, false, without);
        for (size_t i = 0; i + 3 < withCopies.size() && i + 3 < without.size(); i += 4) {
            int step = 0;
            for (size_t c = 0; c < 3; ++c)
                step = std::max(step, std::abs(int(withCopies[i + c]) - int(without[i + c])));
            if (step == 0) continue;
            ++differing;
            largest = std::max(largest, step);
            if (step > 2) ++beyond;
        }
    }
    r->setFadedCopies(true);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["copies_ms"] = copies / frames;
    state.counters["fading_ms"] = faded / frames;
    state.counters["px_differing"] = static_cast<double>(differing) / frames;
    state.counters["largest_step"] = largest;
    state.counters["px_beyond_2"] = static_cast<double>(beyond) / frames;
    resetGameStateForTests();
}
BENCHMARK(BM_MapOpeningClouds)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
