#include "app/PlatformHooks.h"

PlatformHooks& platformHooks() {
    static PlatformHooks hooks;
    return hooks;
}
