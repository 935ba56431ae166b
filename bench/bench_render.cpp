// Cost of drawing one 1024 x 768 frame headless: a full-screen backdrop and 60 sprites, a third of
// them turned and a third translucent. The same quads drawn straight through SDL give the
// baseline; the ratio of the two is the engine's overhead. Both frames must be the same picture,
// pixel for pixel, or the ratio would compare different work: a difference fails the benchmark.
// So the engine turns its pictures as SDL does here, not through its own sampler (whose cost and
// pixels BM_SampledPictures measures).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/base/FileUtils.h"
#include "eng/render/GraphicsBackend.h"
#include "eng/render/Renderer.h"
#include "eng/testing/Harness.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 60;
const char* const kBackdrop = "engine_test/backdrop_1024x768.png";
const char* const kBall = "engine_test/ball_64x64.png";

struct Placement {
    float x, y, rotation;
    uint8_t opacity;
};

Placement placement(int i) {
    return {static_cast<float>(40 + (i * 97) % 944), static_cast<float>(40 + (i * 61) % 688),
            i % 3 == 0 ? static_cast<float>(i * 7 % 360) : 0.0f,
            static_cast<uint8_t>(i % 3 == 1 ? 128 : 255)};
}

/// The scene drawn by the engine into its off-screen main target.
class EngineFrame {
public:
    EngineFrame() {
        eng::getGraphicsBackend()->setSampledPictures(false);
        auto scene = eng::Scene::create();
        auto back = eng::Sprite::create(kBackdrop);
        back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(back);
        for (int i = 0; i < kSprites; ++i) {
            Placement p = placement(i);
            auto s = eng::Sprite::create(kBall);
            s->setPosition(p.x, p.y);
            s->setRotation(p.rotation);
            s->setOpacity(p.opacity);
            scene->addChild(s);
        }
        m_harness.run(scene);
        m_renderer = eng::getGraphicsBackend()->offscreenRenderer(kWidth, kHeight);
    }
    ~EngineFrame() { eng::getGraphicsBackend()->setSampledPictures(true); }
    EngineFrame(const EngineFrame&) = delete;
    EngineFrame& operator=(const EngineFrame&) = delete;

    void draw() {
        m_renderer->beginFrame({kWidth, kHeight}, {0, 0, 0, 255});
        m_harness.director()->drawScene(*m_renderer);
        m_renderer->endFrame();
    }

    std::vector<uint8_t> pixels() {
        draw();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!m_renderer->readPixels(rgba, w, h) || w != kWidth || h != kHeight) rgba.clear();
        return rgba;
    }

private:
    eng::testing::Harness m_harness;
    eng::Renderer* m_renderer = nullptr;
};

/// The same quads through SDL's own calls, set up as a careful SDL program would for these
/// pictures (filtered scaling, ordinary alpha blending).
class RawSdlFrame {
public:
    RawSdlFrame() {
        auto path = [](const char* name) { return eng::FileUtils::getInstance()->fullPathForFilename(name); };
        m_dummy = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_dummy);
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                                     kHeight);
        m_back = load(path(kBackdrop));
        m_ball = load(path(kBall));
    }
    ~RawSdlFrame() {
        for (SDL_Texture* t : {m_ball, m_back, m_target})
            if (t) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_dummy);
    }
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;

    [[nodiscard]] bool ready() const { return m_target && m_back && m_ball; }

    void draw() {
        SDL_SetRenderTarget(m_renderer, m_target);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_back, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            Placement p = placement(i);
            SDL_FRect dst{p.x - 32, kHeight - p.y - 32, 64, 64};
            SDL_SetTextureAlphaMod(m_ball, p.opacity);
            SDL_RenderCopyExF(m_renderer, m_ball, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(m_renderer);
    }

    std::vector<uint8_t> pixels() {
        draw();
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4) != 0)
            rgba.clear();
        return rgba;
    }

private:
    SDL_Texture* load(const std::string& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s);
        SDL_FreeSurface(s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    }

    SDL_Surface* m_dummy = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_target = nullptr;
    SDL_Texture* m_back = nullptr;
    SDL_Texture* m_ball = nullptr;
};

/// Empty when both frames are the same picture, else what differs and where.
std::string compareFrames(EngineFrame& engine, RawSdlFrame& raw) {
    std::vector<uint8_t> a = engine.pixels(), b = raw.pixels();
    if (a.empty() || b.empty()) return "a frame could not be read back";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) {
            if (differing++ == 0) first = i / 4;
        }
    }
    if (differing == 0) return "";
    char text[200];
    size_t i = first * 4;
    std::snprintf(text, sizeof text,
                  "engine and raw SDL frames differ in %zu pixels; first at (%zu, %zu): engine %u,%u,%u,%u "
                  "raw %u,%u,%u,%u",
                  differing, first % kWidth, first / kWidth, a[i], a[i + 1], a[i + 2], a[i + 3], b[i],
                  b[i + 1], b[i + 2], b[i + 3]);
    return text;
}

/// False (and the benchmark fails) unless both frames can be drawn and are the same picture.
bool samePicture(benchmark::State& state, EngineFrame& engine, RawSdlFrame& raw) {
    if (!raw.ready()) {
        state.SkipWithError("the raw SDL frame cannot be set up");
        return false;
    }
    if (std::string diff = compareFrames(engine, raw); !diff.empty()) {
        state.SkipWithError(diff.c_str());
        return false;
    }
    return true;
}

void BM_DrawFrameEngine(benchmark::State& state) {
    EngineFrame engine;
    RawSdlFrame raw;
    if (!samePicture(state, engine, raw)) return;
    for (auto _ : state) engine.draw();
}
BENCHMARK(BM_DrawFrameEngine)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameRawSdl(benchmark::State& state) {
    eng::testing::Harness h;  // for the resource root
    RawSdlFrame raw;
    if (!raw.ready()) {
        state.SkipWithError("the raw SDL frame cannot be set up");
        return;
    }
    for (auto _ : state) raw.draw();
}
BENCHMARK(BM_DrawFrameRawSdl)->Unit(benchmark::kMicrosecond);

// Both frames in turn, so a busy machine slows both alike; the counters give each one's mean
// and their ratio (the goal is 1.00: the engine's drawing costs what the raw drawing costs).
void BM_DrawFrameEngineOverRawSdl(benchmark::State& state) {
    EngineFrame engine;
    RawSdlFrame raw;
    if (!samePicture(state, engine, raw)) return;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.draw();
        auto t1 = Clock::now();
        raw.draw();
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["engine_us"] = us(engineTime);
    state.counters["raw_us"] = us(rawTime);
    state.counters["ratio"] = rawTime.count() > 0 ? us(engineTime) / us(rawTime) : 0;
}
BENCHMARK(BM_DrawFrameEngineOverRawSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
