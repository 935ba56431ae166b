/*
 * Ties one PanelTools object to a fan picture, six dust layers and a sliding column of four
 * thumbs, and hands it every touch. The hint layer and the panel are built first, because the
 * tools are set up with pointers to both. A touch runs through take, move and release, and
 * endTouch is the common end, reached from the lifted finger as well as from the tools' own
 * callback. When it finds all tools finished, it turns input off and starts the timed pop.
 */
#include "scenes/bedrooms/Fan_Popup.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/bedrooms/BedroomTools.h"
#include "scenes/bedrooms/Wire_Popup.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* FP_Setting = nullptr;
Hand_Indication* FP_Hand = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kFanPlace{463, 563};
constexpr Vec2 kPanelBack{924, 418};  // x positions in the panel gain i5Width after scaling
constexpr std::array<Vec2, Fan_Popup::kTools> kThumbHomes = {
    {{927, 644}, {922, 497}, {931, 355}, {930, 205}}};
static_assert(kThumbHomes.size() == 4);
// The thumbs are placed where they belong once the column is in, so "in" is no offset at all and
// "out" is 500 to the right of that.
constexpr ToolColumn::Panel kPanelMoves = {.in = {0, 0}, .out = {500, 0}, .outTime = 0.2f, .inTime = 1};

struct LayerRow {
    const char* picture;
    std::array<Vec2, Fan_Popup::kLayersPerTool> places;
};
// Row i is the dust that kRubbingTools[i] rubs away, so both tables must keep the same order.
constexpr std::array<LayerRow, Fan_Popup::kTools - 1> kDust = {{
    {"FN_First_Tool_%d.png", {{{318, 456}, {464, 506}}}},
    {"FN_Second_Tool_%d.png", {{{229, 633}, {669, 629}}}},
    {"FN_Third_Tool_%d.png", {{{447, 683}, {513, 547}}}},
}};
static_assert(kDust.size() == 3);

// The bedroom's first three tools; the sponge's hand swings at the layer's own height here.
constexpr std::array<PanelTools::Tool, Fan_Popup::kTools - 1> kRubbingTools = {
    {PanelToolRows::withHint(BedroomTools::kSponge, {{20, 0}, {0, 0}, 0}), BedroomTools::kSpray,
     BedroomTools::kDuster}};
static_assert(kRubbingTools.size() == kDust.size());
// Made as the fourth thumb, it shows the sixth picture: the bedroom's fan tool.
constexpr PanelTools::Carry kWireTool = {.picture = BedroomTools::kFanToolPicture,
                                         .probeOffset = BedroomTools::kFanToolProbe,
                                         .setAside = {0, 550},
                                         .hintAt = {453, 608},
                                         .hintScale = 0.7f,
                                         .closeUp = &Wire_Popup::createScene,
                                         .fade = 0.5f,
                                         .doneAfter = 1};
constexpr const auto& kSparks = BedroomTools::kSparks;
// buildFanAndTools reads kSparks with the rubbing tool's index, so a shorter table would be read
// past its end.
static_assert(kSparks.size() == kRubbingTools.size());

constexpr Vec2 kStars{512, 384};
constexpr float kPopAfter = 2;

}  // namespace

eng::Ptr<eng::Scene> Fan_Popup::createScene() {
    return sceneWith(new Fan_Popup());
}

bool Fan_Popup::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHints();
    buildFanAndTools();
    m_tools.comeHome();  // the column slides in at once

    finishPlaySceneSetUp();
    setScaleX(0.8f);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Fan_Popup::buildPanelAndHints() {
    m_hints = addHintLayer(100);
    keepInGlobal(FP_Hand, m_hints);
    isLevelClean = true;
    m_panel = addPanel(this, 100, {205, 719}, {335, 719});  // with the layout the bedroom chose
    keepInGlobal(FP_Setting, m_panel);
}

void Fan_Popup::buildFanAndTools() {
    ViewScales s = ViewScales::current();
    eng::Sprite* background = createSprite(this, "FN_Bg.png", windowCentre(), 1, 1, 0);
    eng::Sprite* fan = createSprite(this, "FN_Fan.png", s.scaled(kFanPlace), 1, 1, 0);

    auto layer = eng::Layer::create();
    // The column has to start at its out place, or the slide that init asks for with comeHome
    // would have no way to travel.
    layer->setPosition(kPanelMoves.out);
    addChild(layer, 1);
    // The shift is added after scaling because i5Width is not in design units; added before, it
    // would be multiplied by the scale as well.
    auto inColumn = [&](Vec2 p) { return s.scaled(p) + Vec2(static_cast<float>(i5Width), 0); };
    createSprite(layer.get(), "Vollyball_Panel.png", inColumn(kPanelBack), 1, 1, 0);
    std::array<eng::Sprite*, kTools> thumbs{};
    for (size_t i = 0; i < thumbs.size(); ++i) {
        // Thumbs 0 to 2 take their picture number from the rubbing rows and thumb 3 from the
        // carried tool, so the picture need not equal the thumb's place in the column.
        const int picture = i < kRubbingTools.size() ? kRubbingTools[i].picture : kWireTool.picture;
        thumbs[i] = createSprite(layer.get(), numberedName("BDV_Panel_Thumb_%d.png", picture),
                                 inColumn(kThumbHomes[i]), 1, 1, 0);
    }

    std::array<std::vector<eng::Sprite*>, kDust.size()> dust;
    for (size_t i = 0; i < kDust.size(); ++i)
        dust[i] = createNumberedSprites(this, kDust[i].picture, kDust[i].places, 1, 1, 0);

    m_tools.setUp(this, m_panel, m_hints, {.panel = kPanelMoves}, {.ended = [this] { endTouch(); }});
    m_tools.setPanelLayer(layer.get());
    m_tools.makeProbe(this, 0);
    for (size_t i = 0; i < kRubbingTools.size(); ++i)
        m_tools.addRubbing(kRubbingTools[i], thumbs[i], PanelTools::addParticles(thumbs[i], kSparks[i]),
                           background, dust[i]);
    // The carried tool takes the last thumb, index 3, and gets the fan itself as its target
    // instead of a list of dust layers.
    m_tools.addCarry(kWireTool, thumbs[kTools - 1], fan);
}

// --- touches ---------------------------------------------------------------------------------

bool Fan_Popup::onTouchBegan(Vec2 p) {
    // The number passed here rises by one at each endTouch, so a tool taken later is given a
    // higher one than those before it.
    m_tools.take(p, m_nextZ);
    return true;
}

void Fan_Popup::onTouchMoved(Vec2 p) {
    m_tools.move(p);
}

void Fan_Popup::onTouchEnded(Vec2) {
    endTouch();
}

// May run while the finger is still down, so it must not rely on a lifted finger. The panel is
// shown again on each run, and everything after the allFinished check is for the end of the
// close-up.
void Fan_Popup::endTouch() {
    ++m_nextZ;
    m_tools.release();
    m_panel->Show_Panal();
    if (!m_tools.allFinished()) return;
    // Input stays off until the bedroom's wait for this close-up runs out after the pop.
    Touch_Disable();
    Particle_Use(this, "fallingstar.plist", 0, ViewScales::current().scaled(kStars), 1, 2);
    after(kPopAfter, [this] { popOwnScene(); });
}

void Fan_Popup::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Fan_Popup::Panel_Tool_Hint_Func() {
    m_tools.indicate();
}

// The number is ignored: the picture changes on the thumb of whichever tool is in hand.
void Fan_Popup::Tool_Image_Change(int /*number*/, int inUse) {
    m_tools.showPicture(m_tools.inHand(), inUse != 0);
}
