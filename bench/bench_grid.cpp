// Where the game draws a picture near, not exactly, as it should look, and how near. Turns under
// way are drawn in whole steps (the stage's swinging beams and lamps), and turned and skewed
// pictures laid out by our own sampler rather than SDL, measured the same way.
// The waving grids of the scenes that have them: the tank and pool water (strips moved along one
// axis) and the fish game's curtains (waving along both). Each frame is drawn twice, with the
// strips and bands as copies (what the game draws) and as the exact quads through the grid's
// displaced corners, and the benchmark reports both costs and how far the two pictures are
// apart: the pixels that differ by more than SDL's rounding (two steps of a colour channel), the
// largest step there, and how many of them no shift of under a pixel explains: neither picture has
// the other's pixel there (within eight steps) one pixel away. 0 when the copies move nothing
// by a pixel or more. A grid's picture kept while its subtree is still, and neighbouring strips
// or bands of one shift drawn as one copy, leave every pixel as drawing them one by one each
// frame does (a test compares kept and redrawn pictures byte for byte), so these figures are
// those of the strips and bands themselves.
// The town map's first opening: the map zooms out from twice its size over 2 s, drawn unscaled
// into a picture of its own that is drawn scaled (what the game draws) against each of its
// pictures and figures drawn scaled. Measured over the 120 frames of the zoom: 15.8k of 786k
// pixels a frame more than two steps apart, 290 of them not explained by a shift of under a pixel
// (edges of the figures' outlines and lettering, resampled once from the unscaled picture rather
// than each from its own), largest step 255 at such edges. At scale 1 the map draws each picture
// itself, byte for byte as before (a test compares).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "core/GameState.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"
#include "eng/testing/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    [[nodiscard]] const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

// SDL rounds a blend of a copy and of a picture's triangles apart by a step or two now and then;
// where a see-through picture lies over lettering, the blends of slightly different smoothed
// pixels may end a few more apart.
constexpr int kRounding = 2;
constexpr int kBlendsApart = 8;

int apart(const uint8_t* a, const uint8_t* b) {
    int step = 0;
    for (int c = 0; c < 3; ++c) step = std::max(step, std::abs(int(a[c]) - int(b[c])));
    return step;
}

/// Draws the frame the game's way, or with `exactly` turned on for it (the exact pictures).
double drawFrame(eng::testing::Harness& h, eng::Renderer& r, void (*exactly)(bool), bool exact, Frame* keep) {
    exactly(exact);
    const Clock::time_point t0 = Clock::now();
    r.beginFrame(h.director()->getWinSize(), {0, 0, 0, 255});
    h.director()->drawScene(r);
    r.endFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    exactly(false);
    if (keep) (void)r.readPixels(keep->rgba, keep->width, keep->height);
    return ms;
}

/// The scene's frames drawn the game's way and exactly, `state.iterations()` frames after it
/// settled: their costs and how far they are apart.
void drawnBothWays(benchmark::State& state, const char* scene, void (*exactly)(bool), const char* fastName,
                   const char* exactName, double settle = 3) {
    resetGameStateForTests();
    eng::testing::Harness h;
    const SceneEntry* entry = findScene(scene);
    if (!entry) {
        state.SkipWithError("no such scene");
        return;
    }
    h.run(entry->create());
    h.advance(settle);
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    double copies = 0, quads = 0;
    long differing = 0, beyond = 0;
    int largest = 0;
    for (auto _ : state) {
        h.step();
        Frame fast, exact;
        copies += drawFrame(h, *r, exactly, false, &fast);
        quads += drawFrame(h, *r, exactly, true, &exact);
        for (int y = 0; y < fast.height; ++y)
            for (int x = 0; x < fast.width; ++x) {
                const int step = apart(fast.at(x, y), exact.at(x, y));
                if (step <= kRounding) continue;
                ++differing;
                largest = std::max(largest, step);
                // A shift of under a pixel: either picture has this pixel of the other next to it.
                int nearest = step;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < fast.width && ny < fast.height)
                            nearest = std::min({nearest, apart(fast.at(x, y), exact.at(nx, ny)),
                                                apart(exact.at(x, y), fast.at(nx, ny))});
                    }
                if (nearest > kBlendsApart) ++beyond;
            }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters[fastName] = copies / frames;
    state.counters[exactName] = quads / frames;
    state.counters["px_differing"] = static_cast<double>(differing) / frames;
    state.counters["largest_step"] = largest;
    state.counters["px_beyond_1px"] = static_cast<double>(beyond) / frames;
    resetGameStateForTests();
}

void BM_WavingGrid(benchmark::State& state, const char* scene) {
    drawnBothWays(state, scene, &eng::NodeGrid::setExactWaves, "copies_ms", "quads_ms");
}

/// Turns under way drawn in whole steps (from turned copies) against exact turns (each turned
/// afresh): the stage beams and lamps swinging. Drawn the two ways in turn, no copy lives on to a
/// next frame, so both costs here are of pictures turned afresh; the window bench gives the game's.
void BM_TurnSteps(benchmark::State& state, const char* scene) {
    drawnBothWays(state, scene, &eng::Node::setExactTurns, "steps_ms", "exact_ms");
}

/// Turned and skewed pictures laid out by our own sampler against SDL's turns and triangles: the
/// chair's and the fish game's trees swaying under their scenes' narrower width, the loading
/// screen's rays turning (seen at 1 s, before it moves on), the stage's beams. Drawn the two ways
/// in turn, the sampler keeps no layout from one frame to the next, so both costs are of pictures
/// laid out afresh.
void sdlPicturesOnly(bool on) {
    eng::getGraphicsBackend()->setSampledPictures(!on);
}
void BM_SampledPictures(benchmark::State& state, const char* scene, double settle) {
    drawnBothWays(state, scene, &sdlPicturesOnly, "sampled_ms", "sdl_ms", settle);
}

BENCHMARK_CAPTURE(BM_SampledPictures, Chair_Clean, "Chair_Clean", 3)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SampledPictures, Fish_Minigame, "Fish_Minigame", 3)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SampledPictures, loadingScreen, "loadingScreen", 1)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SampledPictures, dance_decoration, "dance_decoration", 3)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
/// The zoom frames are headless here, drawn whole: the window also puts back their still start.
void BM_MapZoomThroughPicture(benchmark::State& state) {
    drawnBothWays(state, "Map_Level", &eng::Node::setScaledPicturesOff, "picture_ms", "each_ms", 0.3);
}
BENCHMARK(BM_MapZoomThroughPicture)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TurnSteps, dance_decoration, "dance_decoration")
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WavingGrid, swimmingpool_view, "swimmingpool_view")
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WavingGrid, Aquarium_Clean, "Aquarium_Clean")
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WavingGrid, AquariumDecoration, "AquariumDecoration")
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WavingGrid, Fish_Minigame, "Fish_Minigame")
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
