#pragma once
// Every scene class is a layer inside a scene of its own, named after the class (the name the
// command line and the traces print). createScene() of each class is one call to this; layers a
// scene adds (its panel, hint layers) are made with setUpLayer.
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/scene/Scene.h"

/// Takes a freshly made layer and runs its set-up; a failed set-up is logged and leaves it empty.
template <class LayerT>
eng::Ptr<LayerT> setUpLayer(LayerT* freshLayer) {
    eng::Ptr<LayerT> layer(freshLayer);
    if (!layer->init()) eng::logf("%s: set-up failed; it stays empty", layer->getClassName());
    return layer;
}

/// Takes a freshly made layer, runs its set-up, and returns a scene holding it. The random sources
/// are seeded afresh first, from the run's seed, the scene's name and how often it was made
/// before, so a scene draws the same for the same seed and the same play however it was reached.
template <class LayerT>
eng::Ptr<eng::Scene> sceneWith(LayerT* freshLayer) {
    eng::Random::reseedAllFor(freshLayer->getClassName());
    eng::Ptr<LayerT> layer;
    {
        // Made from a step of a scene that is on its way out, it still draws as itself.
        eng::Random::AsideScope draws(false);
        layer = setUpLayer(freshLayer);
    }
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer.get());
    scene->setName(layer->getClassName());
    return scene;
}
