#pragma once
// The game's door to the host for everything but the ads themselves: which areas are open, the
// pacing of interstitials, the vertical scale that keeps the bottom banner's strip free, the
// bottom banner, and the shared praise clips. Host features the game does not use are kept as
// fixed points that do nothing (or write one log line). Engine thread only.
#include <string>

#include "eng/scene/Layer.h"

class BridgeClass : public eng::Layer {
public:
    ~BridgeClass() override = default;

    /// Set by every scaleMyView call; nothing reads it.
    static bool isAdShowing;

    /// The vertical scale of a scene anchored at its top centre: 1 - banner height / heightY whenever
    /// that lies in (0, 1], however small. No banner, a negative or unreadable banner answer, or an
    /// unknown frame height (heightY not positive) give 1; a banner as tall as the frame or taller
    /// gives kMinViewScale, so a scene never collapses to nothing.
    [[nodiscard]] static float scaleMyView();
    static constexpr float kMinViewScale = 0.1f;

    /// True when the host answers non-zero for the name (negative answers included).
    [[nodiscard]] static bool isLevelOpen(const std::string& name);
    /// One interstitial request; shown on every adFrequency-th request (never when it is 0 or less).
    static void admobFullAd();
    static void ShowBannerAd();
    static void HideBannerAd();
    /// The orders a praise draw reads the seven clips in: the shared one ("perfect.mp3" first),
    /// or the decorations' ("amzing.mp3" first).
    enum class PraiseOrder { Shared, Decoration };
    static constexpr int kPraiseClipCount = 7;
    /// One of the seven praise clips, drawn uniformly from the shared random engine.
    static void Appriciation();
    /// A draw uniform in 1 to `drawTo` from the shared random engine names the clip of that place
    /// in the order; a draw past the seventh plays nothing (a quiet praise).
    static void Appriciation(PraiseOrder order, int drawTo = kPraiseClipCount);
    /// One of the four error clips, likewise.
    static void Wrong_Appriciation();

    [[nodiscard]] static int getVersionNo();
    [[nodiscard]] static int getCurrentVersionNo();
    static void ShareMyImage();
    static void SaveMyImage();

    // Host features this game has no use for.
    static void showAd() {}
    static void hideAd() {}
    static void showNativeAds() {}
    static void hideNativeAds() {}
    static void MoreGame(int /*which*/) {}
    static void scaleAfterAd() {}
    static void RateGame() {}
    static void ViewScale() {}
    static void exitGame() {}
    static void CaptureScreen() {}
    static void afterCapture() {}
    static void moreApps(const std::string& /*text*/) {}

private:
    BridgeClass() = default;
};
