#pragma once
// The second bedroom's first three tools, which its fan close-up hands out again with the same
// probes, clips and particles: the sponge, the spray and the wiggling duster.
#include <array>

#include "services/mechanics/PanelTools.h"

struct BedroomTools {
    using Sparks = PanelTools::Sparks;
    static constexpr PanelTools::Tool kSponge = {.picture = 1,
                                                 .probeOffset = {-35, 20},
                                                 .clip = {"sponge.mp3", 1.59f},
                                                 .sparks = Sparks::WhileHeld,
                                                 .hint = {{20, 100}, {0, 100}, 0}};
    static constexpr PanelTools::Tool kSpray = {.picture = 2,
                                                .probeOffset = {-35, 20},
                                                .clip = {"cleaningSpray.mp3", 0.84f},
                                                .sparks = Sparks::WhileHeld,
                                                .hint = {{-20, 0}, {0, 0}, 0}};
    static constexpr PanelTools::Tool kDuster = {.picture = 3,
                                                 .probeOffset = {0, 50},
                                                 .clip = {"Web_Clean.mp3", 0.42f},
                                                 .sparks = Sparks::WhileRubbing,
                                                 .wiggles = true,
                                                 .hint = {{-20, 0}, {0, 0}, 0}};
    /// Their particles, in the same order.
    static constexpr std::array<PanelTools::Particles, 3> kSparks = {{
        {"fountain.plist", 1, {75, 133}},
        {"cleaningSpray.plist", 1, {120, 155}},
        {"dust_particles_Mop.plist", 1, {30, 155}},
    }};
    /// The thumb that is carried onto the fan shows the sixth picture, in the room and in the close-up.
    static constexpr int kFanToolPicture = 6;
    static constexpr eng::Vec2 kFanToolProbe{-20, 40};
};
