/*
 * Turns a link into a scene and hands that scene to the director, with null carrying the case of a
 * link that has no factory.
 */
#include "world/SceneLink.h"

#include "eng/base/Log.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/TransitionScene.h"

eng::Ptr<eng::Scene> createLinked(const SceneLink& link) {
    if (link.factory) return link.factory();
    eng::logf("route to %s is not connected yet: staying on this scene", link.name);
    return nullptr;
}

void replaceRunningScene(const eng::Ptr<eng::Scene>& scene, SceneChange change, float seconds) {
    // The result of createLinked can be passed in unchecked: on null the running scene stays and
    // no transition is built around a missing scene.
    if (!scene) return;
    eng::Director* director = eng::Director::getInstance();
    switch (change) {
        case SceneChange::Cut:
            director->replaceScene(scene);
            break;
        case SceneChange::Fade:
            director->replaceScene(eng::TransitionFade::create(seconds, scene));
            break;
        case SceneChange::CrossFade:
            director->replaceScene(eng::TransitionCrossFade::create(seconds, scene));
            break;
    }
}
