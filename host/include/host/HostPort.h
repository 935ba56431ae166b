#pragma once
// What the game asks of the platform it runs on, in place of the Android host activity and its ad
// SDK: questions with answers (is an area open, the ads frequency, version codes, the banner's
// size as text) and requests without answers (the ads). The host calls back when a native
// advertisement has loaded, failed, or the engine resumed; those callbacks may come from any
// thread, so whoever receives them must hand the work to the engine thread itself.
#include <functional>
#include <mutex>
#include <string>

namespace host {

/// The requests the game makes of the ad SDK (and the one of the host activity, rating the app).
/// Each one is a call that the host either carries out or ignores; none reports back.
enum class AdCall {
    Show_Banner_Bottom,
    Show_Banner_Top,
    Hide_Banner,
    Show_InterstitialAD,
    Show_BoxAD_Landscape_Right,
    Hide_BoxAD,
    Show_MoreGames,
    Show_BoxAD_Landscape_Left,
    Show_BoxAD_portrait_Top,
    Show_BoxAD_portrait_Center,
    Show_BoxAD_portrait_Bottom,
    Coppa_Active,
    Show_native_ads,
    Rate_App_Method,
};

/// The host-side method name of a request ("Show_Banner_Bottom", "hide_Banner", ...).
[[nodiscard]] const char* hostMethodName(AdCall call);

/// The one-line forms in which hosts report their traffic: "ad Show_Banner_Bottom" and
/// "host isLevelOpen CityClubHouse -> 1" (an empty argument is left out).
[[nodiscard]] std::string requestLine(AdCall call);
[[nodiscard]] std::string questionLine(const std::string& call, const std::string& arg,
                                       const std::string& answer);

struct NativeAdCallbacks {
    std::function<void()> loaded;
    std::function<void()> error;
    std::function<void()> resume;
};

class HostPort {
public:
    virtual ~HostPort() = default;

    /// The host's raw answer for a named switch: a town area ("CityClubHouse"...) or "adsFrequency".
    [[nodiscard]] virtual int isLevelOpen(const std::string& name) = 0;
    [[nodiscard]] virtual int getServerSideVersionCode() = 0;
    [[nodiscard]] virtual int getCurrentVersionCode() = 0;
    /// The banner's size in frame pixels, as the SDK gives it: text that may hold anything.
    [[nodiscard]] virtual std::string getBannerHeight() = 0;
    [[nodiscard]] virtual std::string getBannerWidth() = 0;
    virtual void request(AdCall call) = 0;

    /// Where the host delivers its native-ad callbacks. Set it on the engine thread before the host
    /// can call back; the callbacks themselves may then run on any thread.
    void setNativeAdCallbacks(NativeAdCallbacks callbacks);

protected:
    /// For implementations: deliver a callback (from whatever thread the host is on).
    void deliverNativeAdLoaded();
    void deliverNativeAdError();
    void deliverNativeAdResume();

private:
    std::mutex m_callbackMutex;
    NativeAdCallbacks m_callbacks;
};

}  // namespace host
