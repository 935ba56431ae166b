#pragma once
// The five rubbing tools of the paged tool panel, as the second bedroom and the study room hand
// them out (the fan close-up hands out the first three again): the sponge, the spray, the wiggling
// duster, the floor brush and the water mop, each with its probe, reach, clip and hint, and the
// particles of their thumbs in the same order. A room that swings its hand elsewhere gives a tool
// its own hint with withHint().
#include <array>

#include "services/mechanics/PanelTools.h"

struct PanelToolRows {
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
    static constexpr PanelTools::Tool kFloorBrush = {.picture = 4,
                                                     .probeOffset = {-15, -145},
                                                     .hitArea = {25, 50},
                                                     .clip = {"Web_Clean.mp3", 0.42f},
                                                     .sparks = Sparks::WhileRubbing,
                                                     .wiggles = true,
                                                     .hint = {{-20, 0}, {0, 0}, 180}};
    static constexpr PanelTools::Tool kWaterMop = {.picture = 5,
                                                   .probeOffset = {0, -100},
                                                   .clip = {"WaterClean.mp3", 3.37f},
                                                   .sparks = Sparks::WhileRubbing,
                                                   .wiggles = true,
                                                   .praises = false,  // water is wiped without a praise
                                                   .hint = {{-20, 0}, {0, 0}, 0}};
    static constexpr std::array<PanelTools::Tool, 5> kTools = {kSponge, kSpray, kDuster, kFloorBrush,
                                                               kWaterMop};
    /// The thumbs' particles, in the tools' order.
    static constexpr std::array<PanelTools::Particles, 5> kSparks = {{
        {"fountain.plist", 1, {75, 133}},
        {"cleaningSpray.plist", 1, {120, 155}},
        {"dust_particles_Mop.plist", 1, {30, 155}},
        {"DirtSearPart.plist", -1, {70, 50}},
        {"WaterParticle.plist", -1, {90, 25}, 200},
    }};

    /// The tool with another hint.
    static constexpr PanelTools::Tool withHint(PanelTools::Tool tool, PanelTools::Hint hint) {
        tool.hint = hint;
        return tool;
    }
};
