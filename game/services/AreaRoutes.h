#pragma once
// Taking a row of an area's routing table (core/Routes.h): the part of a route that talks to the
// host, so it stands above the floor the tables are declared on.
#include "core/Routes.h"

/// Takes a row: its note, WhichHouseCall, the interstitial request, then leaveFor.
bool takeRoute(const AreaRoute& route);
