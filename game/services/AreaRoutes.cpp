/*
 * Applies a row's optional side effects before handing over to leaveFor, whose answer is returned;
 * a houseCall of 0 leaves WhichHouseCall as it was.
 */
#include "services/AreaRoutes.h"

#include "core/GameState.h"
#include "eng/base/Log.h"
#include "services/BridgeClass.h"

bool takeRoute(const AreaRoute& route) {
    if (route.note) eng::log(route.note);
    if (route.houseCall != 0) WhichHouseCall = route.houseCall;
    if (route.interstitial) BridgeClass::admobFullAd();
    return leaveFor(route.place, route.handover);
}
