#pragma once
// The two-tool column the stove and oven close-ups share: button 1 holds the sponge (soap bubbles
// under it, "sponge.mp3" scrubbed at most once per 1.59 s of rubbing), button 2 the spray (a jet
// inside it, "Mouth Spray.mp3" looping while held). Both rub with a probe below the finger, 2
// off a stain per move down to 60, and dim to 150 when finished. The scene builds the buttons
// and the tools in hand where its draw order puts them, then hands both over with their stains.
#include <span>

#include "eng/base/Types.h"
#include "services/mechanics/CloseUpTools.h"

namespace eng {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

class SpongeAndSpray {
public:
    struct Places {
        eng::Vec2 spongeHome, sprayHome;  ///< the buttons' homes, design units
        eng::Vec2 sprayProbe;             ///< finger to the spray's probe, raw
        float probeScale = 1;             ///< times the design scale
    };
    /// The numbers of both close-ups' tool phase.
    static constexpr CloseUpTools::Numbers kNumbers = {.rubOut = {.step = 2, .threshold = 60},
                                                       .burstDelay = 0.5f};
    /// The sponge's clip window (the fridge's sponge sounds the same).
    static constexpr SoundWindow::Numbers kScrub = {"sponge.mp3", 1.59f, true};

    explicit SpongeAndSpray(const Places& places) : m_places(places) {}
    /// The two buttons (z 10) with their icons.
    void buildButtons(eng::Node* layer);
    /// The sponge and the spray in hand (z 20, hidden, parked), the probe, the soap bubbles (z 10,
    /// stopped) and the spray's jet (stopped).
    void buildInHand(eng::Node* layer, CloseUpTools& tools);
    /// Both tools, with the stains each rubs, into the close-up's tools.
    void handOver(CloseUpTools& tools, std::span<eng::Sprite* const> spongeStains,
                  std::span<eng::Sprite* const> sprayStains) const;

private:
    Places m_places;
    eng::Sprite* m_buttons[2] = {};
    eng::Sprite* m_icons[2] = {};
    eng::Sprite* m_sponge = nullptr;
    eng::Sprite* m_spray = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    eng::ParticleSystem* m_jet = nullptr;
};
