// Cost of one frame of update for a tree of 2,000 nodes, each running a repeating sequence.
#include <benchmark/benchmark.h>

#include "eng/testing/Harness.h"

namespace {

void BM_FrameUpdate2000Nodes(benchmark::State& state) {
    eng::testing::Harness h;
    auto scene = eng::Scene::create();
    for (int i = 0; i < 2000; ++i) {
        auto n = eng::Node::create();
        n->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        scene->addChild(n);
        n->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 0}), eng::FadeTo::create(0.25f, 128),
                                   eng::MoveBy::create(0.5f, {-10, 0}), eng::FadeTo::create(0.25f, 255)})));
    }
    h.run(scene);
    for (auto _ : state) h.step();
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameUpdate2000Nodes);

}  // namespace
