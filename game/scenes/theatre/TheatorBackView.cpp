/*
 * Runs a two-stage touch game: cables are carried to their sockets one at a time, and once the
 * last is in, the wall switch comes alive. SnapFit holds which cable is carried and which are
 * placed, while this class moves the sprites itself and swaps a loose cable for its plugged
 * picture. Touches flow from onTouchBegan through follow to plugged, and the switch's tag decides
 * whether tapSwitch reacts. One index ties together a cable's table row, its SnapFit piece and its
 * plugged sprite, so their order has to match.
 */
#include "scenes/theatre/TheatorBackView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_BackView = nullptr;
Hand_Indication* hand_BackView = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kCoinCounterAt{205, 722}, kBarAt{360, 722};  // raw
// These are design positions, with the background centred on (512, 384), and pass through
// ViewScales::scaled where they are used.
constexpr Vec2 kScreenAt{513, 652}, kBeamAt{511, 486}, kProjectorAt{505, 385}, kSwitchAt{606, 278};

// plugged is where the finished picture sits, home is where the loose cable hangs, socket is a
// corner rather than a centre, and the last two are the ends of the hint hand's path.
struct CableRow {
    Vec2 plugged, home, socket, hintFrom, hintTo;
};
// The cables cross: the one hanging on the left plugs into the right socket, and the other way.
constexpr std::array<CableRow, TheatorBackView::kCables> kCableRows = {{
    {{668, 467}, {796, 628}, {696, 298}, {783, 402}, {693, 300}},
    {{713, 488}, {872, 638}, {746, 298}, {861, 417}, {745, 302}},
    {{856, 473}, {701, 652}, {798, 298}, {673, 414}, {796, 296}},
}};
static_assert(kCableRows.size() == 3, "three cables");
constexpr eng::Size kSocket{40, 50};  // raw
constexpr Vec2 kProbeAt{513, 536};
constexpr float kProbeScale = 1.2f;
constexpr float kFollowsAbove = 260, kHeightLimit = 250;  // raw
constexpr int kPluggedTag = 101, kSwitchReady = 22, kSwitchOn = 23, kCarriedZ = 10, kHomeZ = 1;
// With homeTime at 0 nothing glides back: onTouchEnded sets the position and the z-order itself.
constexpr SnapFit::Numbers kCableNumbers = {.fit = SnapFit::Fit::BoxMeetsOutline,
                                            .doneTag = kPluggedTag,
                                            .carriedZ = kCarriedZ,
                                            .homeZ = kHomeZ,
                                            .homeTime = 0};
// Seconds, paired by index with m_fades: beam 1, black screen 2, starting screen 3, picture 5. The
// longest equals kCompleteAfter, so the picture has just reached full opacity when the end menu is
// called; change the two together.
constexpr std::array<float, 4> kFadeTimes = {1, 2, 3, 5};
constexpr float kSwitchBurstDelay = 1, kCompleteAfter = 5, kStarsDelay = 0.5f;
constexpr float kHintDelay = 1, kSwitchHintDelay = 1.5f, kHintScale = 0.5f;

}  // namespace

eng::Ptr<eng::Scene> TheatorBackView::createScene() {
    return sceneWith(new TheatorBackView());
}

bool TheatorBackView::init() {
    if (!SceneLayer::init()) return false;
    isTherterOpen = true;
    isLevelClean = true;
    buildPanelAndHint();
    buildRoom();
    // The hint needs m_hand and the filled m_cables, so it comes after both build steps.
    setIndication();
    finishPlaySceneSetUp();
    return true;
}

void TheatorBackView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, kCoinCounterAt, kBarAt);
    keepInGlobal(setting_BackView, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_BackView, m_hand);
}

void TheatorBackView::buildRoom() {
    const ViewScales s = ViewScales::current();
    auto add = [&](const std::string& picture, Vec2 at) {
        return createSprite(this, picture, s.scaled(at), s.sx, s.sy, 0);
    };
    add("UP_PBV_Background.png", {512, 384});
    add("UP_PBV_LightWhite.png", kScreenAt);
    add("UP_PBV_LightFrame.png", kScreenAt);
    eng::Sprite* starting = add("UP_PBV_LightStart.png", kScreenAt);
    eng::Sprite* picture = add("UP_PBV_MainScreen.png", kScreenAt);
    eng::Sprite* beam = add("UP_PBV_Light.png", kBeamAt);
    add("UP_PBV_Projector.png", kProjectorAt);
    m_switch = add("UP_PBV_SwicthOff.png", kSwitchAt);
    // The settings go in before the loop, because assigning a new SnapFit later would drop the
    // cables already added.
    m_cables = SnapFit(kCableNumbers);
    for (size_t k = 0; k < kCableRows.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_pluggedCables[k] = add(numberedName("UP_PFV_CableSet%d.png", n), kCableRows[k].plugged);
        m_pluggedCables[k]->setVisible(false);
        eng::Sprite* cable = add(numberedName("UP_PFV_Cable%d.png", n), kCableRows[k].home);
        // Each cable's socket: an invisible node of its size at the scaled origin.
        auto socket = eng::Node::create();
        // Anchored at its corner, the first socket covers x 696 to 736 and y 298 to 348 at scale
        // 1. Its origin is scaled but its size is not.
        socket->setAnchorPoint({0, 0});
        socket->setContentSize(kSocket);
        socket->setPosition(s.scaled(kCableRows[k].socket));
        addChild(socket, 0);
        m_cables.add(cable, socket.get());
    }
    eng::Sprite* black = add("UP_PBV_BlackScreen.png", {512, 384});
    // The order here follows kFadeTimes, not the order in which the sprites were created.
    m_fades = {beam, black, starting, picture};
    for (eng::Sprite* f : m_fades) f->setOpacity(0);
    // The probe is the plug's tip and what must meet the socket: it stands in for the cable.
    m_probe = createSprite(this, "CloseNormal.png", s.scaled(kProbeAt), kProbeScale * s.sx,
                           kProbeScale * s.sy, 100);
    m_probe->setOpacity(0);
    m_cables.setStandIn(m_probe);
}

// A picked cable jumps to the finger at once, without waiting for the first move. The switch is
// tried on each touch as well, which has no effect until its tag says it is ready.
bool TheatorBackView::onTouchBegan(Vec2 p) {
    if (m_cables.pick(p) >= 0) {
        Tap_Sound();
        m_hand->HideHand();
        m_cables.piece(m_cables.carried())->setLocalZOrder(kCarriedZ);
        follow(p);
    }
    tapSwitch(p);
    return true;
}

void TheatorBackView::follow(Vec2 p) {
    eng::Node* cable = m_cables.piece(m_cables.carried());
    if (!cable) return;
    // The cable hangs 260 above the finger so that its plug, the probe, is at the fingertip: a
    // finger at (700, 300) puts the cable at (700, 560) and the probe at (700, 300). At y 250 or
    // lower both keep their last height.
    if (p.y > kHeightLimit) {
        cable->setPosition(p.x, p.y + kFollowsAbove);
        m_probe->setPosition(p);
    } else {
        // Below the limit the plug only slides sideways.
        cable->setPositionX(p.x);
        m_probe->setPositionX(p.x);
    }
}

void TheatorBackView::onTouchMoved(Vec2 p) {
    if (m_cables.carried() < 0) return;
    follow(p);
    // The fit is tested during the drag, so a cable plugs in as soon as it meets its socket,
    // without the finger lifting. A release is therefore a miss and leads home.
    if (m_cables.fits()) plugged();
}

void TheatorBackView::onTouchEnded(Vec2) {
    // The index is kept first, because the lines after sendHome still need it.
    const int i = m_cables.carried();
    if (i < 0) return;
    m_cables.sendHome();
    eng::Node* cable = m_cables.piece(i);
    cable->setLocalZOrder(kHomeZ);
    cable->setPosition(m_cables.home(i));
    setIndication();
}

void TheatorBackView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void TheatorBackView::plugged() {
    // place() gives the index of the cable just fitted, which also selects its plugged picture.
    const int i = m_cables.place();
    m_cables.piece(i)->setVisible(false);
    m_pluggedCables[static_cast<size_t>(i)]->setVisible(true);
    m_hand->HideHand();
    setIndication();
    // While a cable is still loose, the hint just set points to it and the work ends here.
    if (!m_cables.allPlaced()) return;
    appriciation();
    m_hand->HideHand();
    m_hand->Blink(m_switch->getPosition(), 0, kSwitchHintDelay, kHintScale, -1);
    // This tag is the switch's lock: tapSwitch ignores touches until it is 22.
    m_switch->setTag(kSwitchReady);
}

void TheatorBackView::tapSwitch(Vec2 p) {
    if (m_switch->getTag() != kSwitchReady || !m_switch->getBoundingBox().containsPoint(p)) return;
    m_hand->HideHand();
    m_switch->setTexture("UP_PBV_SwicthOn.png");
    // Moving the tag on to 23 makes later taps fail the first test, so the coins, the fades and
    // the delayed ViewComplete are started once.
    m_switch->setTag(kSwitchOn);
    Tap_Sound();
    m_panel->Particle1(ViewScales::current().scaled(512, 384), kSwitchBurstDelay, false, how_many_coin);
    for (size_t k = 0; k < m_fades.size(); ++k) m_fades[k]->runAction(eng::FadeIn::create(kFadeTimes[k]));
    after(kCompleteAfter, [this] { ViewComplete(); });
}

void TheatorBackView::setIndication() {
    const int i = m_cables.firstOpen();
    // With no cable open the current hint is left alone, so hiding it is up to the caller.
    if (i < 0) return;
    const ViewScales s = ViewScales::current();
    const CableRow& row = kCableRows[static_cast<size_t>(i)];
    m_hand->HideHand();
    m_hand->OneWayMove(s.scaled(row.hintFrom), s.scaled(row.hintTo), 0, kHintDelay, kHintScale, -1);
}

void TheatorBackView::ViewComplete() {
    m_hand->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}
