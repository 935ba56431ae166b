#include "app/PlaceholderFirstScene.h"

eng::Ptr<eng::Scene> PlaceholderFirstScene::createScene() {
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<PlaceholderFirstScene> layer(new PlaceholderFirstScene());
    layer->init();
    scene->addChild(layer.get());
    scene->setName(layer->getClassName());
    return scene;
}
