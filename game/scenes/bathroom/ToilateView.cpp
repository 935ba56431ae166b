#include "scenes/bathroom/ToilateView.h"

#include "app/GameState.h"
#include "app/PersistedKeys.h"
#include "app/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/bathroom/ToilateCleanView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Toilate = nullptr;
Hand_Indication* hand_Toilate[20] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, 12> kCobwebs = {{{623, 682},
                                            {335, 657},
                                            {131, 341},
                                            {88, 735},
                                            {76, 573},
                                            {579, 655},
                                            {152, 348},
                                            {578, 496},
                                            {551, 316},
                                            {113, 307},
                                            {482, 696},
                                            {216, 709}}};
constexpr std::array<Vec2, 10> kFloorDirt = {{{284, 102},
                                              {358, 46},
                                              {913, 56},
                                              {93, 55},
                                              {647, 69},
                                              {827, 205},
                                              {324, 291},
                                              {422, 270},
                                              {379, 277},
                                              {386, 427}}};
constexpr std::array<Vec2, 9> kStains = {{{797, 475},
                                          {429, 536},
                                          {322, 382},
                                          {284, 545},
                                          {189, 648},
                                          {44, 220},
                                          {977, 386},
                                          {985, 626},
                                          {29, 366}}};
constexpr std::array<Vec2, 9> kWaterMarks = {{{126, 193},
                                              {227, 294},
                                              {96, 140},
                                              {119, 129},
                                              {133, 150},
                                              {252, 197},
                                              {547, 164},
                                              {379, 220},
                                              {714, 267}}};
constexpr std::array<Vec2, ToilateView::kInsideDirt> kInsidePlaces = {
    {{530, 370}, {612, 369}, {569, 377}, {627, 362}, {496, 364}, {564, 308}, {522, 501}, {647, 503}}};
static_assert(kCobwebs.size() + kFloorDirt.size() + kStains.size() + kWaterMarks.size() == 40);
constexpr int kInsideAboveToilet = 3;  // inside dirt from number 4 on is drawn above the toilet

struct ToolRow {
    Vec2 button;  // design units, on the panel
    const char* dirt;
    std::span<const Vec2> places;
    ToolColumn::Grip grip;  // raw
    SoundWindow::Numbers sound;
};
constexpr std::array<ToolRow, ToilateView::kTools> kToolRows = {{
    {{920, 490}, "Tv_webDirt%d.png", kCobwebs, {{0, 50}, {0, 30}, false}, {"Web_Clean.mp3", 0.43f, false}},
    {{921, 208},
     "Tv_FloorDirt%d.png",
     kFloorDirt,
     {{0, 0}, {-30, -100}, false},
     {"Web_Clean.mp3", 0.43f, false}},
    {{930, 498},
     "Tv_StracerDirt%d.png",
     kStains,
     {{0, 0}, {-10, 50}, false},
     {"WaterClean.mp3", 3.38f, false}},
    {{927, 243},
     "Tv_WaterDirt%d.png",
     kWaterMarks,
     {{0, 0}, {-15, -160}, false},
     {"WaterClean.mp3", 3.38f, false}},
}};
static_assert(kToolRows.size() == 4);
constexpr int kFirstPair = 2;  // tools 1 and 2 come first, then 3 and 4

constexpr ToolColumn::Numbers kPanelNumbers = {
    .dimmed = 150, .putBack = ToolColumn::PutBack::Vanish, .offsetsScaled = false};
// The panel slides evenly, out by one window width at a pick and home again after, and stays out
// once all four tools are done.
constexpr ToolColumn::Panel kPanelMoves = {.outTime = 1,
                                           .inTime = 1,
                                           .eased = false,
                                           .buttonIsTool = false,
                                           .staysOutWhenDone = true,
                                           .doneTag = 10};
constexpr RubOut::Numbers kRub = {.step = 10, .threshold = 50};
constexpr float kProbeScale = 1.2f;
constexpr float kBurstDelay = 0.5f;
constexpr float kArrowDelay = 0.1f, kArrowScale = 0.3f;
constexpr int kRingLayer = 11, kStarsLayer = 5;
constexpr Vec2 kRingAt{562, 379};
constexpr float kRingDelay = 1;
constexpr int kTappedTag = 1111;
constexpr float kPanelInAfter = 1;
constexpr float kStarsDelay = 1;
constexpr const char* kCheckKey = "checkView";

}  // namespace

eng::Ptr<eng::Scene> ToilateView::createScene() {
    return sceneWith(new ToilateView());
}

bool ToilateView::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    // A flag left from a visit that ended in the same frame as the inside's pop must not end this one.
    isToilateClean = false;
    m_tools = ToolColumn(kPanelNumbers);
    buildPanelAndHints();
    buildRoom();
    buildTools();
    after(kPanelInAfter, [this] { panelIn(); });
    schedule([this](float) { checkView(); }, kCheckKey);
    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    listenToSceneTouches();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void ToilateView::buildPanelAndHints() {
    m_panel = addPanel(110, {485, 719}, {630, 719});
    keepInGlobal(setting_Toilate, m_panel);
    m_panel->PopUpCome(9);
    for (int i = 1; i <= kHintLayers; ++i) {
        m_hints[static_cast<size_t>(i)] = addHintLayer(100);
        keepInGlobal(hand_Toilate[i], m_hints[static_cast<size_t>(i)]);
    }
}

void ToilateView::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "Tv_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    for (int t = 0; t < kTools; ++t) m_dirt[static_cast<size_t>(t)] = RubOut(kRub);
    std::array<std::vector<eng::Sprite*>, kTools> dirt{};
    // Drawn interleaved by number, as the room lays them out.
    for (size_t k = 0; k < kFloorDirt.size(); ++k) {
        auto add = [&](size_t tool) {
            const ToolRow& row = kToolRows[tool];
            if (k >= row.places.size()) return;
            dirt[tool].push_back(createSprite(this, numberedName(row.dirt, static_cast<int>(k) + 1),
                                              s.scaled(row.places[k]), s.sx, s.sy, 0));
        };
        add(1);
        add(3);
        add(2);
        if (k < kInsidePlaces.size())
            m_insideDirt[k] =
                createSprite(this, numberedName("Tv_insideDirt%d.png", static_cast<int>(k) + 1),
                             s.scaled(kInsidePlaces[k]), s.sx, s.sy, k < kInsideAboveToilet ? 0 : 1);
    }
    dirt[0] = createNumberedSprites(this, kToolRows[0].dirt, kCobwebs, s.sx, s.sy, 0);
    for (size_t t = 0; t < dirt.size(); ++t)
        for (eng::Sprite* d : dirt[t]) m_dirt[t].add(d);
    m_toilet = createSprite(this, "Tv_ToilatePart.png", s.scaled(566, 292), s.sx, s.sy, 0);
}

void ToilateView::buildTools() {
    ViewScales s = ViewScales::current();
    std::array<eng::Sprite*, kTools> held{};
    for (int t = 1; t <= kTools; ++t) {
        held[static_cast<size_t>(t - 1)] =
            createSprite(this, numberedName("Tv_UseTool%d.png", t), kParkedPosition, s.sx, s.sy, 20);
        held[static_cast<size_t>(t - 1)]->setVisible(false);
    }
    createPanel();
    for (size_t t = 0; t < kToolRows.size(); ++t) {
        m_tools.add({m_buttons[t], nullptr, kToolRows[t].button, held[t], kToolRows[t].grip, nullptr});
        m_sounds[t] = SoundWindow(this, kToolRows[t].sound);
        RubOut::Handlers handlers;
        // The tool sounds over any dirt its tip meets, cleared or not.
        handlers.met = [this, t](int) { m_sounds[t].play(); };
        handlers.vanished = [this, t](int i) {
            m_hints[static_cast<size_t>(i + 1)]->HideArrow();
            m_panel->Particle1(m_dirt[t].dirt(i)->getPosition(), kBurstDelay, false, how_many_coin);
        };
        m_dirt[t].setHandlers(std::move(handlers));
    }
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy, -10);
}

void ToilateView::createPanel() {
    ViewScales s = ViewScales::current();
    auto panel = eng::Layer::create();
    addChild(panel, 0);
    createSprite(panel.get(), "Tv_Panel.png", s.scaled(923, 366), s.sx, s.sy, 0);
    for (int t = 1; t <= kTools; ++t) {
        eng::Sprite* button =
            createSprite(panel.get(), numberedName("Tv_PanelTool%d.png", t),
                         s.scaled(kToolRows[static_cast<size_t>(t - 1)].button), s.sx, s.sy, 0);
        button->setVisible(t <= kFirstPair);
        m_buttons[static_cast<size_t>(t - 1)] = button;
    }
    ToolColumn::Panel moves = kPanelMoves;
    moves.in = panel->getPosition();
    moves.out = moves.in + Vec2(eng::Director::getInstance()->getWinSize().width, 0);
    m_tools.setPanel(panel.get(), moves);
    panel->setPosition(moves.out);
}

// --- the panel -------------------------------------------------------------------------------

void ToilateView::panelIn() {
    m_tools.comeHome();
    if (!m_tools.isFinished(0) || !m_tools.isFinished(1)) return;
    for (int t = 0; t < kTools; ++t) m_buttons[static_cast<size_t>(t)]->setVisible(t >= kFirstPair);
}

// --- touches ---------------------------------------------------------------------------------

bool ToilateView::onTouchBegan(Vec2 p) {
    if (m_tools.inHand() >= 0) return true;
    const int t = m_tools.toolAt(p);
    if (t < 0) {
        tapToilet(p);
        return true;
    }
    Tap_Sound();
    m_tools.take(t, p);
    const RubOut& family = m_dirt[static_cast<size_t>(t)];
    for (int i = 0; i < family.size(); ++i)
        if (family.isShowing(i))
            m_hints[static_cast<size_t>(i + 1)]->ArrowHint(family.dirt(i)->getPosition(), 0, kArrowDelay,
                                                           kArrowScale, -1);
    return true;
}

bool ToilateView::tapToilet(Vec2 p) {
    if (!m_hints[kRingLayer]->ringOne()->getBoundingBox().containsPoint(p) || !m_tools.isFinished(2) ||
        !m_tools.isFinished(3) || m_toilet->getTag() == kTappedTag)
        return false;
    Tap_Sound();
    m_toilet->setTag(kTappedTag);
    for (eng::Sprite* dirt : m_insideDirt) dirt->setVisible(false);
    m_hints[kRingLayer]->HideRound1();
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->pushScene(ToilateCleanView::createScene());
    return true;
}

void ToilateView::onTouchMoved(Vec2 p) {
    const int t = m_tools.inHand();
    if (t < 0) return;
    m_panel->Hide_Panal();
    m_tools.follow(p);
    RubOut& family = m_dirt[static_cast<size_t>(t)];
    family.rub(m_tools.tip());
    if (family.isFinished()) toolDone(t);
}

void ToilateView::toolDone(int t) {
    m_sounds[static_cast<size_t>(t)].stop();
    m_tools.finish();
    panelIn();
    m_panel->Show_Panal();
    if (t >= kFirstPair && m_tools.isFinished(2) && m_tools.isFinished(3))
        m_hints[kRingLayer]->Round1Indi1(ViewScales::current().scaled(kRingAt), kRingDelay, -1);
}

void ToilateView::onTouchEnded(Vec2) {
    const int t = m_tools.inHand();
    if (t < 0) return;
    m_panel->Show_Panal();
    m_sounds[static_cast<size_t>(t)].stop();
    m_tools.putDown();
    panelIn();
    hideArrows(t);
}

void ToilateView::hideArrows(int t) {
    for (int i = 1; i <= m_dirt[static_cast<size_t>(t)].size(); ++i)
        m_hints[static_cast<size_t>(i)]->HideArrow();
}

void ToilateView::resetSFX() {
    for (SoundWindow& sound : m_sounds) sound.rearm();
}

void ToilateView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the end ---------------------------------------------------------------------------------

void ToilateView::checkView() {
    if (!isToilateClean) return;
    markRoomDone(kRoomToilateView);
    isToilateClean = false;
    m_panel->OpenSetting_Pannal();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_hints[kStarsLayer]->Particle({win.width / 2, win.height / 2}, kStarsDelay, true);
    unschedule(kCheckKey);
}
