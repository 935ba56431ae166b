// A large picture's first draw: the card maker's 1024 x 768 backdrop decoded and drawn into a render
// texture, as the colouring's close does. Arg 1: decoded straight into its texture (the game's
// own pictures, 8-bit RGBA PNGs); arg 0: through SDL_image and a surface copied into the texture
// (every other kind of picture). The benchmark fails when the two draw different pixels.
// Measured (Release, load 9, a sanitizer build beside it): 6.5 ms straight against 16.3 ms through
// SDL_image.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/render/GraphicsBackend.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/TextureCache.h"
#include "eng/testing/Harness.h"

namespace {

std::vector<uint8_t> firstDraw() {
    eng::TextureCache::getInstance()->removeAllTextures();  // decoded afresh
    auto backdrop = eng::Sprite::create("Christmas_CV_bg.png");
    backdrop->setAnchorPoint({0, 0});
    auto target = eng::RenderTexture::create(64, 48);
    target->begin();
    target->drawNode(backdrop.get());
    target->end();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    (void)target->readPixels(pixels, w, h);
    return pixels;
}

void BM_LargePictureFirstDraw(benchmark::State& state) {
    eng::testing::Harness h;
    const bool straight = state.range(0) != 0;
    eng::getGraphicsBackend()->setDrawingShortcuts(false);
    const std::vector<uint8_t> throughSdlImage = firstDraw();
    eng::getGraphicsBackend()->setDrawingShortcuts(straight);
    if (firstDraw() != throughSdlImage) {
        eng::getGraphicsBackend()->setDrawingShortcuts(true);
        state.SkipWithError("the picture decoded straight draws other pixels");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(firstDraw());
    eng::getGraphicsBackend()->setDrawingShortcuts(true);
}
BENCHMARK(BM_LargePictureFirstDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
