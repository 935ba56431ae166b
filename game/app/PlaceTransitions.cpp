/*
 * Hands the director its next scene, faded for a positive duration and swapped directly otherwise.
 * Places take the same path, so a null from createPlace meets the null check before any transition
 * is made.
 */
#include "app/PlaceTransitions.h"

#include "eng/input/EventDispatcher.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/TransitionScene.h"

bool fadeToScene(const eng::Ptr<eng::Scene>& next, float seconds) {
    eng::Director* director = eng::Director::getInstance();
    if (!next) {
        director->getEventDispatcher()->setEnabled(true);
        return false;
    }
    if (seconds > 0)
        director->replaceScene(eng::TransitionFade::create(seconds, next));
    else
        director->replaceScene(next);
    return true;
}

bool fadeToPlace(Place place, float seconds) {
    return fadeToScene(createPlace(place), seconds);
}
