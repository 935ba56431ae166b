#pragma once
// The routes' table: the factory of every shared place's scene (see core/Routes.h for the routes
// themselves).
#include "core/Routes.h"

/// Hands the table to the routes. Whatever starts the game (or a test) calls it once before the
/// first route is taken; calling it again changes nothing.
void connectPlaces();
