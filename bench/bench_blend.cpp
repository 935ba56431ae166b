// Cost of blending one translucent 760 x 420 picture (the aquarium's glass and decorations) with
// ordinary transparency over the window's pixels: SDL's software renderer against the engine's own
// loop, for each layout SDL may hold the picture in. Both must give the same bytes: a difference
// fails the benchmark. The counter ns_per_pixel is what the scenes' full-window pictures pay.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "../engine/sdl/RowBlend.h"

namespace {

constexpr int kBlendW = 760, kBlendH = 420;

struct BlendFixture {
    std::vector<uint32_t> picture, target;
    BlendFixture() : picture(kBlendW * kBlendH), target(kBlendW * kBlendH) {
        std::mt19937 random(4);
        for (uint32_t& p : picture) p = random();
        for (uint32_t& p : target) p = random() | 0xFF000000u;
    }
};

void nsPerPixel(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_pixel"] = ns / (static_cast<double>(state.iterations()) * kBlendW * kBlendH);
}

/// The picture blended by SDL into a surface laid out as the window's (`held`: the layout the
/// texture is made in): once into `first`, then as often as `state` asks (if given), timed.
void sdlRounds(const BlendFixture& f, eng::sdl::HeldLayout held, benchmark::State* state,
               std::vector<uint32_t>& first) {
    std::vector<uint32_t> out = f.target;
    const Uint32 format =
        held == eng::sdl::HeldLayout::Argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    std::vector<uint32_t> pixels(f.picture.size());
    SDL_ConvertPixels(kBlendW, kBlendH, SDL_PIXELFORMAT_ARGB8888, f.picture.data(), kBlendW * 4, format,
                      pixels.data(), kBlendW * 4);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kBlendW, kBlendH, 32, kBlendW * 4,
                                                              SDL_PIXELFORMAT_RGB888);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kBlendW, kBlendH, 32, kBlendW * 4, format);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, from);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    first = out;
    if (state) {
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : *state) {
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_RenderFlush(r);
        }
        nsPerPixel(*state, start);
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(from);
    SDL_FreeSurface(surface);
}

void BM_BlendPicture(benchmark::State& state) {
    const bool ours = state.range(0) != 0;
    const auto held = state.range(1) != 0 ? eng::sdl::HeldLayout::Abgr : eng::sdl::HeldLayout::Argb;
    const BlendFixture f;
    std::vector<uint32_t> sdl;
    sdlRounds(f, held, ours ? nullptr : &state, sdl);
    std::vector<uint32_t> own = f.target;
    eng::sdl::blendRows(f.picture.data(), kBlendW, own.data(), kBlendW, kBlendW, kBlendH, held);
    if (own != sdl) {
        state.SkipWithError("the engine's blend differs from SDL's");
        return;
    }
    if (ours) {
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            eng::sdl::blendRows(f.picture.data(), kBlendW, own.data(), kBlendW, kBlendW, kBlendH, held);
            benchmark::DoNotOptimize(own.data());
        }
        nsPerPixel(state, start);
    }
    state.SetLabel(ours ? "engine's loop" : "SDL");
}
BENCHMARK(BM_BlendPicture)
    ->ArgNames({"ours", "abgr"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
