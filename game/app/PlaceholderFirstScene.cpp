/*
 * Wraps a layer without content of its own in a scene.
 */
#include "app/PlaceholderFirstScene.h"

#include "app/SceneFactory.h"

eng::Ptr<eng::Scene> PlaceholderFirstScene::createScene() {
    return sceneWith(new PlaceholderFirstScene());
}
