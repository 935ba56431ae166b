#pragma once
// The two overlays of the in-scene panel that lead out of a play scene: the exit popup (yes, no,
// a hidden more-games button and the question) and the more-app layer (three banners of the
// maker's other titles and a close button). Both start at scale 0, so they are neither seen nor
// touched until the panel opens them; every button reports to the one click handler given.
#include <array>
#include <functional>

#include "eng/Engine.h"

/// Tags of the overlay buttons, as the panel's click handler tells them apart.
inline constexpr int kExitBackgroundTag = 500;
inline constexpr int kExitYesTag = 501;
inline constexpr int kExitNoTag = 502;
inline constexpr int kExitMoreGamesTag = 503;
inline constexpr int kMoreAppCloseTag = 100;
inline constexpr int kMoreAppBannerTags = 1000;  ///< banner k has this + k

struct PanelExits {
    using ClickHandler = std::function<void(eng::Ref* sender, eng::Widget::TouchEventType type)>;
    static constexpr int kBannerCount = 3;

    /// The exit popup at z 1000 and the more-app layer at z 1001, as children of the panel.
    [[nodiscard]] static PanelExits build(eng::Node* panel, const ClickHandler& onClick);
    /// The store page of banner k (1 to 3), or null for any other k.
    [[nodiscard]] static const char* storePage(int k);

    eng::Layer* exitPopup = nullptr;
    eng::Button* yes = nullptr;
    eng::Button* no = nullptr;
    eng::Layer* moreApps = nullptr;
    eng::Button* moreAppsClose = nullptr;
    std::array<eng::Button*, kBannerCount> banners{};
};
