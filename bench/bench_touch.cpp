// Cost of handing one finger's move to the listeners of a busy scene: 1,500 sprites and 120
// buttons, as a decoration with long thumbnail lists has, and the scene's own layer holding the
// finger.
#include <benchmark/benchmark.h>

#include "eng/testing/Harness.h"
#include "eng/ui/Button.h"

namespace {

void BM_TouchMoveBusyScene(benchmark::State& state) {
    eng::testing::Harness h;
    auto scene = eng::Scene::create();
    auto layer = eng::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 1500; ++i) {
        auto s = eng::Sprite::create("engine_test/green_40x40.png");
        s->setPosition(static_cast<float>(i % 1024), static_cast<float>((i * 7) % 768));
        layer->addChild(s, i % 5);
    }
    for (int i = 0; i < 120; ++i) {
        auto b = eng::Button::create("engine_test/green_40x40.png");
        b->setPosition(static_cast<float>(40 + (i % 12) * 80), static_cast<float>(40 + (i / 12) * 70));
        layer->addChild(b, 3);
    }
    layer->setTouchHandlers({.began = [](eng::Vec2) { return true; }, .moved = [](eng::Vec2) {}});
    h.run(scene);
    h.touchDown(0, {5, 760});
    float x = 5;
    for (auto _ : state) {
        x = x > 1000 ? 5 : x + 1;
        h.touchMove(0, {x, 760});
    }
    h.touchUp(0, {x, 760});
}
BENCHMARK(BM_TouchMoveBusyScene);

}  // namespace
