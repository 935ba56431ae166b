/*
 * Runs a drag puzzle in which WireJoin does the matching and this layer supplies the pictures, the
 * sounds and the ending. Touches go straight to m_wires, which answers through two handlers:
 * wireTaken when an end is picked up and wireJoined when the drag reaches the other end. One row
 * index ties the parts together, since the two ends, the cut picture and the joined picture all
 * follow the same place in kWireRows. Completion is tested on the lift, not in the join handler.
 */
#include "scenes/bedrooms/Wire_Popup.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* WP_Setting = nullptr;
Hand_Indication* WP_Hand = nullptr;

namespace {

using eng::Vec2;

// Places are in design units and are scaled at use. Row i is shown by picture i + 1, so row 0 runs
// from (334, 472) to (647, 439) and starts as WP_Cut_Part_1.png.
struct WireRow {
    Vec2 wire;  // "WP_Cut_Part_%d.png", joined "WP_Full_Part_%d.png"
    Vec2 endA, endB;
};
constexpr std::array<WireRow, Wire_Popup::kWires> kWireRows = {{
    {{511, 470}, {334, 472}, {647, 439}},
    {{513, 356}, {360, 410}, {662, 372}},
    {{507, 447}, {350, 497}, {707, 363}},
    {{533, 335}, {374, 323}, {685, 454}},
}};
static_assert(kWireRows.size() == 4);
constexpr float kEndScale = 1.05f;
constexpr int kBehind = -1;  // the ends and the probe are hit areas behind the background
constexpr eng::Color3B kDarkened{100, 100, 100};
constexpr uint8_t kJoined = 254;

constexpr std::array<Vec2, 2> kBursts = {{{210, 384}, {823, 391}}};
constexpr float kPopAfter = 1;

eng::AudioEngine* audio() {
    return eng::AudioEngine::getInstance();
}

}  // namespace

eng::Ptr<eng::Scene> Wire_Popup::createScene() {
    return sceneWith(new Wire_Popup());
}

bool Wire_Popup::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    buildPanelAndHints();
    buildWires();
    const WireRow& first = kWireRows[0];
    ViewScales s = ViewScales::current();
    // The hint needs m_hints, so the panel and hints are built first. It uses the two ends of row
    // 0, the same points that buildWires gives the hit areas.
    m_hints->TowWayMove(s.scaled(first.endA), s.scaled(first.endB), 0, 0, 0.5f, -1);

    finishPlaySceneSetUp();
    setScaleX(0.8f);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Wire_Popup::buildPanelAndHints() {
    m_hints = addHintLayer(100);
    keepInGlobal(WP_Hand, m_hints);
    // The panel keeps the places its own layout gives the coins and the bar.
    auto panel = setting_panel::create();
    addChild(panel, 100);
    // m_panel is a plain pointer: the layer must hold the panel as a child before the local Ptr
    // lets go of it.
    m_panel = panel.get();
    keepInGlobal(WP_Setting, m_panel);
}

void Wire_Popup::buildWires() {
    ViewScales s = ViewScales::current();
    const Vec2 centre(windowCentre());
    // Pictures at z 0 are drawn in the order they are added, so the wires sit over the popup's
    // back and under the support and the upper part.
    eng::Sprite* background = createSprite(this, "FN_Bg.png", centre, 1, 1, 0);
    background->setColor(kDarkened);
    createSprite(this, "WP_Popup_Back.png", centre, 1, 1, 0);
    for (size_t i = 0; i < kWireRows.size(); ++i)
        m_wireSprites[i] = createSprite(this, numberedName("WP_Cut_Part_%d.png", static_cast<int>(i + 1)),
                                        s.scaled(kWireRows[i].wire), 1, 1, 0);
    createSprite(this, "WP_Wire_Support.png", centre, 1, 1, 0);
    createSprite(this, "WP_Popup_Up.png", centre, 1, 1, 0);
    std::array<eng::Sprite*, kWires> endsA{}, endsB{};
    for (size_t i = 0; i < kWireRows.size(); ++i)
        endsA[i] =
            createSprite(this, "dummy_dot.png", s.scaled(kWireRows[i].endA), kEndScale, kEndScale, kBehind);
    for (size_t i = 0; i < kWireRows.size(); ++i)
        endsB[i] =
            createSprite(this, "dummy_dot.png", s.scaled(kWireRows[i].endB), kEndScale, kEndScale, kBehind);
    eng::Sprite* probe = createSprite(this, "dummy_dot.png", kParkedPosition, 1, 1, kBehind);
    m_wires.setSparks({createStoppedParticles(this, "Wire_Particle.plist", kParkedPosition, 1, 1, 0)});

    // wireJoined uses the number it gets back as an index into m_wireSprites, so the pairs have to
    // be added in the order of kWireRows.
    for (size_t i = 0; i < kWireRows.size(); ++i) m_wires.add(endsA[i], endsB[i]);
    m_wires.setProbe(probe);
    WireJoin::Handlers handlers;
    handlers.taken = [this](int wire, int) { wireTaken(wire); };
    handlers.joined = [this](int wire) { wireJoined(wire); };
    m_wires.setHandlers(std::move(handlers));
}

// --- touches ---------------------------------------------------------------------------------

bool Wire_Popup::onTouchBegan(Vec2 p) {
    m_wires.take(p);
    return true;
}

void Wire_Popup::wireTaken(int) {
    audio()->playEffect("tap.mp3");
    m_hints->HideHand();
    m_panel->Hide_Panal();
    // The clip loops until a join or a lift stops it, so its id has to be kept.
    m_soundId = audio()->playEffect("wire.mp3", true);
}

void Wire_Popup::onTouchMoved(Vec2 p) {
    m_wires.drag(p);
}

void Wire_Popup::wireJoined(int wire) {
    eng::Sprite* joined = m_wireSprites[static_cast<size_t>(wire)];
    joined->setOpacity(kJoined);
    joined->setTexture(numberedName("WP_Full_Part_%d.png", wire + 1));
    m_panel->Particle1(joined->getPosition(), 0, false, how_many_coin);
    // The loop is stopped before the join clip's id overwrites its own; afterwards nothing here
    // could stop it.
    audio()->stopEffect(m_soundId);
    m_soundId = audio()->playEffect("Join_wire.mp3");
    m_panel->Show_Panal();
    appriciation();
}

void Wire_Popup::onTouchEnded(Vec2) {
    m_wires.release();
    // The join's clip is cut here too: it shares the drag's one sound id.
    audio()->stopEffect(m_soundId);
    // A drag dropped short also ends here, and for it wireJoined has not brought the panel back.
    m_panel->Show_Panal();
    if (!m_wires.allJoined()) return;
    // Input stays off until the fan close-up's wait for this one runs out after the pop.
    Touch_Disable();
    ViewScales s = ViewScales::current();
    for (Vec2 at : kBursts) Particle_Use(this, "toolComplete.plist", 0, s.scaled(at), 1, 1);
    after(kPopAfter, [this] { popOwnScene(); });
}

void Wire_Popup::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
