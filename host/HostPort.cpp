/*
 * Turns ad requests and questions into the text that hosts report, and passes native-ad events on
 * to the game's callbacks. Both line builders are free functions, so different hosts produce
 * identical wording. The three deliver methods and the setter share one mutex, which stays held
 * while a callback runs.
 */
#include "host/HostPort.h"

namespace host {

// The returned text is a literal, so the pointer stays valid for the whole run. Some spellings
// differ from the enumerators, such as "hide_Banner" for Hide_Banner, so the names can't be
// derived from them.
const char* hostMethodName(AdCall call) {
    switch (call) {
        case AdCall::Show_Banner_Bottom:
            return "Show_Banner_Bottom";
        case AdCall::Show_Banner_Top:
            return "Show_Banner_Top";
        case AdCall::Hide_Banner:
            return "hide_Banner";
        case AdCall::Show_InterstitialAD:
            return "Show_Interstitial_AD";
        case AdCall::Show_BoxAD_Landscape_Right:
            return "Show_Box_Landscape_Right";
        case AdCall::Hide_BoxAD:
            return "Hide_Box";
        case AdCall::Show_MoreGames:
            return "Show_More_Games";
        case AdCall::Show_BoxAD_Landscape_Left:
            return "Show_Box_Landscape_Left";
        case AdCall::Show_BoxAD_portrait_Top:
            return "Show_Box_portrait_Top";
        case AdCall::Show_BoxAD_portrait_Center:
            return "Show_Box_portrait_Center";
        case AdCall::Show_BoxAD_portrait_Bottom:
            return "Show_Box_portrait_Bottom";
        case AdCall::Coppa_Active:
            return "Coppa_Active";
        case AdCall::Show_native_ads:
            return "Show_Native_ads";
        case AdCall::Rate_App_Method:
            return "Rate_App_Method";
    }
    return "?";
}

std::string requestLine(AdCall call) {
    return std::string("ad ") + hostMethodName(call);
}

// With an empty argument its space goes too: "host getCurrentVersionCode -> 0".
std::string questionLine(const std::string& call, const std::string& arg, const std::string& answer) {
    std::string line = "host " + call;
    if (!arg.empty()) line += " " + arg;
    return line + " -> " + answer;
}

// Replaces all three callbacks together and waits for one that is running to return. A callback
// must not call this or a deliver method on its own thread, since the mutex is not recursive.
void HostPort::setNativeAdCallbacks(NativeAdCallbacks callbacks) {
    std::lock_guard lock(m_callbackMutex);
    m_callbacks = std::move(callbacks);
}

// The lock keeps a callback from being swapped out while another thread is inside it.
void HostPort::deliverNativeAdLoaded() {
    std::lock_guard lock(m_callbackMutex);
    // An empty std::function throws when called, so an event without a receiver is dropped here.
    if (m_callbacks.loaded) m_callbacks.loaded();
}

void HostPort::deliverNativeAdError() {
    std::lock_guard lock(m_callbackMutex);
    if (m_callbacks.error) m_callbacks.error();
}

void HostPort::deliverNativeAdResume() {
    std::lock_guard lock(m_callbackMutex);
    if (m_callbacks.resume) m_callbacks.resume();
}

}  // namespace host
