/*
 * Builds the sprites of a sponge and a spray and describes them to CloseUpTools, which works them
 * from then on. The calls have an order: buildButtons and buildInHand store the sprite pointers,
 * and handOver packs them with the stains, so it must come last. The two build calls are separate
 * so that a scene can add its own sprites between them.
 */
#include "scenes/kitchen/SpongeAndSpray.h"

#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

using eng::Vec2;

constexpr Vec2 kSpongeOffset{0, 60};
constexpr Vec2 kSpongeProbe{0, 80};
constexpr Vec2 kSprayOffset{0, 60};
constexpr Vec2 kJetPlace{100, 151};
constexpr int kButtonZ = 10;
constexpr int kInHandZ = 20;
constexpr int kBubblesZ = 10;

struct IconRow {
    const char* picture;
    Vec2 place;   // in the button, raw
    float scale;  // times the design scale
};
constexpr IconRow kIcons[2] = {{"UP_Crw_UseTool1.png", {55, 62}, 0.7f},
                               {"Grc_PanelTool2.png", {46, 62}, 0.4f}};

}  // namespace

void SpongeAndSpray::buildButtons(eng::Node* layer) {
    ViewScales s = ViewScales::current();
    // Index 0 is the sponge and 1 the spray, here, in kIcons and in handOver; the three must
    // agree.
    const Vec2 homes[2] = {m_places.spongeHome, m_places.sprayHome};
    for (int i = 0; i < 2; ++i) {
        m_buttons[i] = createSprite(layer, "KC_Button.png", s.scaled(homes[i]), s.sx, s.sy, kButtonZ);
        const IconRow& icon = kIcons[i];
        // The icon is a child of its button, so its place is in the button's space and doesn't go
        // through s.scaled as the homes do.
        m_icons[i] =
            createSprite(m_buttons[i], icon.picture, icon.place, icon.scale * s.sx, icon.scale * s.sy, 0);
    }
}

void SpongeAndSpray::buildInHand(eng::Node* layer, CloseUpTools& tools) {
    ViewScales s = ViewScales::current();
    m_sponge = createSprite(layer, "UP_SRC_PanelTool2.png", kParkedPosition, s.sx, s.sy, kInHandZ);
    m_spray = createSprite(layer, "Grc_UsedTool2.png", kParkedPosition, s.sx, s.sy, kInHandZ);
    for (eng::Sprite* tool : {m_sponge, m_spray}) tool->setVisible(false);
    tools.makeProbe(layer, m_places.probeScale * s.sx, m_places.probeScale * s.sy, 0);
    m_bubbles = createStoppedParticles(layer, "bubblesSoap.plist", kParkedPosition, 1, 1, kBubblesZ);
    // A child of the spray, so the jet moves with it, and the spray has to be created first. The
    // bubbles belong to the layer instead.
    m_jet = createStoppedParticles(m_spray, "fountain.plist", kJetPlace, s.sx, s.sy, 1);
}

void SpongeAndSpray::handOver(CloseUpTools& tools, std::span<eng::Sprite* const> spongeStains,
                              std::span<eng::Sprite* const> sprayStains) const {
    CloseUpTools::Tool sponge;
    sponge.column = {
        m_buttons[0], m_icons[0], m_places.spongeHome, m_sponge, {kSpongeOffset, kSpongeProbe, false},
        m_bubbles};
    sponge.hintRotation = 0;
    sponge.wiggles = true;
    sponge.scrubs = true;
    tools.add(sponge, spongeStains);

    CloseUpTools::Tool spray;
    // The probe's distance comes from the scene, 40 for the oven and 80 for the stove, while the
    // sponge's is fixed at 80.
    spray.column = {
        m_buttons[1], m_icons[1], m_places.sprayHome, m_spray, {kSprayOffset, m_places.sprayProbe, false},
        m_jet};
    spray.hintRotation = 180;
    spray.loop = "Mouth Spray.mp3";
    tools.add(spray, sprayStains);
}
