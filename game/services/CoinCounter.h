#pragma once
// The coin holder with its balance label, the pool of coin sprites and the progress bar, as both
// the in-scene panel and the menus' coin counter build them. The label starts at `Total_Coin` and
// the bar at `percentage_value`. The nodes belong to the parent they are built into.
#include <array>

#include "eng/Engine.h"

struct CoinCounter {
    static constexpr int kPoolSize = 20;

    /// Holder and bar background at z 0 (the label and the bar are their children), the pool at z
    /// 100, parked and hidden.
    [[nodiscard]] static CoinCounter build(eng::Node* parent, eng::Vec2 holderPlace, eng::Vec2 barPlace);

    eng::Sprite* holder = nullptr;
    eng::Label* label = nullptr;
    std::array<eng::Sprite*, kPoolSize> coins{};
    eng::Sprite* barBackground = nullptr;
    eng::ProgressTimer* bar = nullptr;
};
