#pragma once
// The second bedroom's first three tools, which its fan close-up hands out again with the same
// probes, clips and particles: the sponge, the spray and the wiggling duster (the panel's shared
// rows), and the thumb that is carried onto the fan.
#include <array>

#include "services/mechanics/PanelToolRows.h"

struct BedroomTools {
    static constexpr PanelTools::Tool kSponge = PanelToolRows::kSponge;
    static constexpr PanelTools::Tool kSpray = PanelToolRows::kSpray;
    static constexpr PanelTools::Tool kDuster = PanelToolRows::kDuster;
    /// Their particles, in the same order.
    static constexpr std::array<PanelTools::Particles, 3> kSparks = {
        {PanelToolRows::kSparks[0], PanelToolRows::kSparks[1], PanelToolRows::kSparks[2]}};
    /// The thumb that is carried onto the fan shows the sixth picture, in the room and in the close-up.
    static constexpr int kFanToolPicture = 6;
    static constexpr eng::Vec2 kFanToolProbe{-20, 40};
};
