// Cost of drawing one 1024 x 768 frame headless: a full-screen backdrop and 60 sprites, a third of
// them turned and a third translucent. The same quads drawn straight through SDL in the same run
// give the baseline; the ratio of the two is the engine's overhead.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "eng/Engine.h"
#include "eng/base/FileUtils.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/testing/Harness.h"

namespace {

constexpr int kSprites = 60;
const char* const kBackdrop = "engine_test/backdrop_1024x768.png";
const char* const kBall = "engine_test/ball_64x64.png";

struct Placement {
    float x, y, rotation;
    uint8_t opacity;
};

Placement placement(int i) {
    return {static_cast<float>(40 + (i * 97) % 944), static_cast<float>(40 + (i * 61) % 688),
            i % 3 == 0 ? static_cast<float>(i * 7) : 0.0f, static_cast<uint8_t>(i % 3 == 1 ? 128 : 255)};
}

void BM_DrawFrameEngine(benchmark::State& state) {
    eng::testing::Harness h;
    auto scene = eng::Scene::create();
    auto back = eng::Sprite::create(kBackdrop);
    back->setPosition(512, 384);
    scene->addChild(back);
    for (int i = 0; i < kSprites; ++i) {
        Placement p = placement(i);
        auto s = eng::Sprite::create(kBall);
        s->setPosition(p.x, p.y);
        s->setRotation(p.rotation);
        s->setOpacity(p.opacity);
        scene->addChild(s);
    }
    h.run(scene);
    eng::Renderer* r = eng::getGraphicsBackend()->offscreenRenderer(1024, 768);
    for (auto _ : state) {
        r->beginFrame({1024, 768}, {0, 0, 0, 255});
        h.director()->drawScene(*r);
        r->endFrame();
    }
}
BENCHMARK(BM_DrawFrameEngine)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameRawSdl(benchmark::State& state) {
    eng::testing::Harness h;  // for the resource root
    auto path = [](const char* name) { return eng::FileUtils::getInstance()->fullPathForFilename(name); };
    SDL_Surface* dummy = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(dummy);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
    SDL_Surface* bs = IMG_Load(path(kBackdrop).c_str());
    SDL_Surface* ss = IMG_Load(path(kBall).c_str());
    SDL_Texture* back = SDL_CreateTextureFromSurface(r, bs);
    SDL_Texture* ball = SDL_CreateTextureFromSurface(r, ss);
    SDL_SetTextureBlendMode(ball, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, back, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            Placement p = placement(i);
            SDL_FRect dst{p.x - 32, 768 - p.y - 32, 64, 64};
            SDL_SetTextureAlphaMod(ball, p.opacity);
            SDL_RenderCopyExF(r, ball, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(bs);
    SDL_FreeSurface(ss);
    SDL_FreeSurface(dummy);
}
BENCHMARK(BM_DrawFrameRawSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
