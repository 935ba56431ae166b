/*
 * Passes ad requests to one replaceable host port and carries the news of a loaded native ad from
 * the host's thread to a listener on the engine thread. The callback sets a flag and queues
 * notifyListener on the scheduler; the flag also serves listeners that register later. Port, flag
 * and listener belong to the file, so all AdBridge objects share them.
 */
#include "services/AdBridge.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <climits>

#include "eng/base/FileUtils.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"
#include "host/HostPort.h"

namespace {

host::HostPort* g_port = nullptr;
// Set on the host's thread, read on the engine thread; never cleared.
std::atomic<bool> native_available{false};
// Engine thread only.
AdBridgeListener* listener = nullptr;

// The requests share this null check and return nothing, so a caller cannot tell that one was
// dropped.
void request(host::AdCall call) {
    if (g_port) g_port->request(call);
}

// Repeated slashes go too: "a/b//" gives "a/b/nativead_icon.png".
std::string iconPath() {
    // The writable path already ends in '/'; do not double it.
    std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/nativead_icon.png";
}

// The listener is read when the task runs, not when it is queued, so one removed in between is not
// called.
void notifyListener() {
    if (listener) listener->nativeAdLoaded(iconPath());
}

void queueNotification() {
    // Without a director there is no frame to run the task on; a later withAgentListener hands it over.
    if (!eng::Director::hasInstance()) return;
    eng::Director::getInstance()->getScheduler()->performFunctionInEngineThread(notifyListener);
}

}  // namespace

void AdBridge::setHostPort(host::HostPort* port) {
    if (g_port == port) return;
    // The old port's callbacks are emptied before the switch, so it no longer reports here.
    // Setting the same port again changes nothing.
    if (g_port) g_port->setNativeAdCallbacks({});
    g_port = port;
    if (g_port) {
        g_port->setNativeAdCallbacks({Java_com_quillabee_sdk_NativeAds_cppNativeAdLoaded,
                                      Java_com_quillabee_sdk_NativeAds_cppNativeAdError,
                                      Java_com_quillabee_sdk_NativeAds_cppNativeAdResume});
    }
}

host::HostPort* AdBridge::getHostPort() {
    return g_port;
}

void AdBridge::Show_Banner_Bottom() {
    request(host::AdCall::Show_Banner_Bottom);
}
void AdBridge::Show_Banner_Top() {
    request(host::AdCall::Show_Banner_Top);
}
void AdBridge::Hide_Banner() {
    request(host::AdCall::Hide_Banner);
}
void AdBridge::Show_InterstitialAD() {
    request(host::AdCall::Show_InterstitialAD);
}
void AdBridge::Show_BoxAD_Landscape_Right() {
    request(host::AdCall::Show_BoxAD_Landscape_Right);
}
void AdBridge::Hide_BoxAD() {
    request(host::AdCall::Hide_BoxAD);
}
void AdBridge::Show_MoreGames() {
    request(host::AdCall::Show_MoreGames);
}
void AdBridge::Show_BoxAD_Landscape_Left() {
    request(host::AdCall::Show_BoxAD_Landscape_Left);
}
void AdBridge::Show_BoxAD_portrait_Top() {
    request(host::AdCall::Show_BoxAD_portrait_Top);
}
void AdBridge::Show_BoxAD_portrait_Center() {
    request(host::AdCall::Show_BoxAD_portrait_Center);
}
void AdBridge::Show_BoxAD_portrait_Bottom() {
    request(host::AdCall::Show_BoxAD_portrait_Bottom);
}
void AdBridge::Coppa_Active() {
    request(host::AdCall::Coppa_Active);
}
void AdBridge::Show_native_ads() {
    request(host::AdCall::Show_native_ads);
}
void AdBridge::Rate_App_Method() {
    request(host::AdCall::Rate_App_Method);
}

int AdBridge::parseBannerSize(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    // from_chars accepts no plus sign, so the sign is read by hand; the digit test below then
    // rejects text such as "+-5".
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || !std::isdigit(static_cast<unsigned char>(*p))) return 0;
    long long value = 0;
    auto [stop, ec] = std::from_chars(p, end, value);
    (void)stop;
    // On overflow from_chars leaves value at 0, so the largest value is put in for the clamp to
    // work on. Negating it still fits: "-99999999999999999999" ends as INT_MIN.
    if (ec == std::errc::result_out_of_range) value = LLONG_MAX;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int AdBridge::Get_Banner_Height() {
    return g_port ? parseBannerSize(g_port->getBannerHeight()) : 0;
}

int AdBridge::Get_Banner_Width() {
    return g_port ? parseBannerSize(g_port->getBannerWidth()) : 0;
}

AdBridge& AdBridge::withAgentListener(AdBridgeListener* newListener) {
    listener = newListener;
    // Even on the engine thread the notice is queued, so the listener is not called during its own
    // registration.
    if (native_available) queueNotification();
    return *this;
}

void AdBridge::remove_Listener() {
    listener = nullptr;
}

void Java_com_quillabee_sdk_NativeAds_cppNativeAdLoaded() {
    // Set before queueing: without a director this flag is all that remains of the event.
    native_available = true;
    queueNotification();
}

// A failed load leaves the flag alone, so an ad loaded earlier still counts.
void Java_com_quillabee_sdk_NativeAds_cppNativeAdError() {}

void Java_com_quillabee_sdk_NativeAds_cppNativeAdResume() {}
