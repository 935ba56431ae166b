#pragma once
// Every scene class is a layer inside a scene of its own, named after the class (the name the
// command line and the traces print). createScene() of each class is one call to this.
#include "eng/base/Log.h"
#include "eng/scene/Scene.h"

/// Takes a freshly made layer, runs its set-up, and returns a scene holding it.
template <class LayerT>
eng::Ptr<eng::Scene> sceneWith(LayerT* freshLayer) {
    eng::Ptr<LayerT> layer(freshLayer);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    if (!layer->init()) eng::logf("%s: set-up failed; the scene stays empty", layer->getClassName());
    scene->addChild(layer.get());
    scene->setName(layer->getClassName());
    return scene;
}
