#pragma once
// Every scene class is a layer inside a scene of its own, named after the class (the name the
// command line and the traces print). createScene() of each class is one call to this; layers a
// scene adds (its panel, hint layers) are made with setUpLayer.
#include "eng/base/Log.h"
#include "eng/scene/Scene.h"

/// Takes a freshly made layer and runs its set-up; a failed set-up is logged and leaves it empty.
template <class LayerT>
eng::Ptr<LayerT> setUpLayer(LayerT* freshLayer) {
    eng::Ptr<LayerT> layer(freshLayer);
    if (!layer->init()) eng::logf("%s: set-up failed; it stays empty", layer->getClassName());
    return layer;
}

/// Takes a freshly made layer, runs its set-up, and returns a scene holding it.
template <class LayerT>
eng::Ptr<eng::Scene> sceneWith(LayerT* freshLayer) {
    eng::Ptr<LayerT> layer = setUpLayer(freshLayer);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer.get());
    scene->setName(layer->getClassName());
    return scene;
}
