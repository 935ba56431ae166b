#pragma once
// Leaving a scene for one of the shared places (Routes.h) through a fade. The tap that starts a
// change usually switches input off and the fade switches it back on when it ends; a place that is
// not connected yet changes no scene, so input is switched back on at once and the child can go
// on playing where they are. Engine thread only.
#include "app/Routes.h"

/// Replaces the running scene with `next` through a fade of `seconds` (0: no transition). A null
/// `next` replaces nothing and switches input on. True when the change was asked for.
bool fadeToScene(const eng::Ptr<eng::Scene>& next, float seconds);

/// fadeToScene with a new scene of the place (createPlace, which logs a place not connected yet).
bool fadeToPlace(Place place, float seconds);
