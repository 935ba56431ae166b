/*
 * Makes a window-sized root node that scales and turns about its centre while its position names
 * the corner.
 */
#include "eng/scene/Scene.h"

#include "eng/scene/Director.h"

namespace eng {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Scene> Scene::create() {
    Ptr<Scene> s(new Scene());
    s->init();
    return s;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
