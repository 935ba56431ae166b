// The desktop host's configuration from outside: the input is a config file. It is loaded or
// refused whole, and the host's answers stay within their bounds.
#include <charconv>
#include <string>

#include "FuzzSupport.h"
#include "host/DesktopHost.h"

namespace {

bool inBannerRange(const std::string& answer) {
    int v = -1;
    auto [p, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), v);
    return ec == std::errc() && v >= 0 && v <= host::DesktopHost::kMaxBannerSide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::World::get();
    world.write("host.conf", fuzz::text(data, size));
    host::DesktopHost desktop;
    std::string error;
    bool loaded = desktop.loadConfig(world.root() + "host.conf", error);
    if (!loaded && error.empty()) fuzz::broken("a refusal without a message");
    if (!loaded && desktop.isLevelOpen("GardenView") != 1) fuzz::broken("a refused config changed an answer");
    if (!inBannerRange(desktop.getBannerHeight()) || !inBannerRange(desktop.getBannerWidth()))
        fuzz::broken("a banner side beyond its bound");
    (void)desktop.getServerSideVersionCode();
    (void)desktop.getCurrentVersionCode();
    return 0;
}
