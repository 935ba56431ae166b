#pragma once
// The game's side of the ad SDK: every advertising request goes to the current host port, the
// banner's height comes back as text and is read as a number, and the SDK's native-ad callbacks
// (which arrive on the host's thread) are handed to the engine thread before any game code sees them.
#include <string>

namespace host {
class HostPort;
}

/// Told, on the engine thread, where the native advertisement's icon is.
class AdBridgeListener {
public:
    virtual ~AdBridgeListener() = default;
    virtual void nativeAdLoaded(const std::string& iconPath) = 0;
};

class AdBridge {
public:
    /// The port the requests go to; not owned. With none, every request does nothing and the
    /// banner reads 0 x 0. Also routes the port's native-ad callbacks here.
    static void setHostPort(host::HostPort* port);
    [[nodiscard]] static host::HostPort* getHostPort();

    static void Show_Banner_Bottom();
    static void Show_Banner_Top();
    static void Hide_Banner();
    static void Show_InterstitialAD();
    static void Show_BoxAD_Landscape_Right();
    static void Hide_BoxAD();
    static void Show_MoreGames();
    static void Show_BoxAD_Landscape_Left();
    static void Show_BoxAD_portrait_Top();
    static void Show_BoxAD_portrait_Center();
    static void Show_BoxAD_portrait_Bottom();
    static void Coppa_Active();
    static void Show_native_ads();
    static void Rate_App_Method();

    /// The banner's size in frame pixels: the leading decimal number of the host's text answer
    /// (blanks before it skipped, anything after it ignored, out-of-range values clamped); 0 when
    /// the text does not start with a number.
    [[nodiscard]] static int Get_Banner_Height();
    [[nodiscard]] static int Get_Banner_Width();
    [[nodiscard]] static int parseBannerSize(const std::string& text);

    /// Engine thread. Registers the listener (not owned); when a native ad has already loaded, it
    /// hears of it once, on a later frame.
    AdBridge& withAgentListener(AdBridgeListener* listener);
    /// Engine thread.
    static void remove_Listener();
};

// The SDK's native callbacks; callable from any thread.
void Java_com_quillabee_sdk_NativeAds_cppNativeAdLoaded();
void Java_com_quillabee_sdk_NativeAds_cppNativeAdError();
void Java_com_quillabee_sdk_NativeAds_cppNativeAdResume();
