/*
 * Runs the oven's reassembly in two phases: dragging two spare parts in from a side panel, then a
 * fixed sequence of taps. A touch first tries the spare parts and otherwise goes to m_switches; a
 * move carries the part in hand and fits it as soon as it reaches the target square; lifting the
 * finger earlier sends it back. m_held and m_fitted are the state these handlers share. checkView
 * joins the phases: it brings the panel back while a part is missing and starts m_switches once
 * both are in. Each step of the sequence changes its picture and shows the hint for what follows,
 * and the last one leaves the scene.
 */
#include "scenes/kitchen/OvenFrontView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/kitchen/Kitchen_Complete.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_FrontOven = nullptr;
Hand_Indication* hand_FrontOven = nullptr;

namespace {

using eng::Vec2;

// The ring is only a hint and does not decide where a part fits: both parts are tested against the
// same square at kPartTarget, wherever their ring is drawn.
struct PartRow {
    Vec2 home;   // in the side panel
    Vec2 carry;  // raw, finger to the part in hand
    Vec2 ring;   // where the ring shows while it is carried
};
constexpr std::array<PartRow, OvenFrontView::kParts> kPartRows = {{
    {{920, 535}, {0, 0}, {385, 432}},
    {{923, 294}, {130, 0}, {143, 436}},
}};
// checkView names both parts by index and fitPart treats part 0 apart from the other, so another
// row here needs changes there as well.
static_assert(kPartRows.size() == 2);

constexpr Vec2 kWallSwitchPlace{891, 660};
constexpr Vec2 kCablePlace{814, 595};
constexpr Vec2 kCablePlugged{882, 527};
constexpr Vec2 kBodyPlace{430, 435};
constexpr Vec2 kDoorPlace{323, 423};
constexpr Vec2 kKnobPlace{710, 506};
constexpr Vec2 kOvenSwitchPlace{710, 402};
constexpr Vec2 kBoardPlace{920, 399};
constexpr Vec2 kPartTarget{357, 423};  // lower-left corner of the 20 x 20 (raw) square
constexpr eng::Size kPartSquare{20, 20};
constexpr Vec2 kPartOneFitted{385, 432};

// Shown by closeDoor once the door is shut, so it leads the child on to the cable, not to the
// door.
constexpr Vec2 kDoorHint{875, 456};
constexpr Vec2 kOvenSwitchHint{707, 369};
// Shown by checkView when both parts are in; the tap it asks for is the one that closes the door.
constexpr Vec2 kPartsDoneHint{125, 438};
constexpr float kPanelTime = 0.5f;
constexpr float kBurstDelay = 0.5f;
constexpr float kRunning = 4;  // seconds the oven runs, touches ignored
constexpr float kLeaveAfter = 1;
constexpr float kToolComeAfter = 1.5f;

}  // namespace

eng::Ptr<eng::Scene> OvenFrontView::createScene() {
    return sceneWith(new OvenFrontView());
}

bool OvenFrontView::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHint();
    buildOven();
    buildSidePanel();
    // Has to follow buildOven: the sequence stores the sprite pointers as they are now, and before
    // buildOven they are still null.
    buildSwitchSequence();

    isLevelClean = true;
    after(kToolComeAfter, [this] { Tool_Come(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void OvenFrontView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {355, 719}, {500, 719});
    keepInGlobal(setting_FrontOven, m_panel);
    m_hint = addHintLayer(100);
    keepInGlobal(hand_FrontOven, m_hint);
}

void OvenFrontView::buildOven() {
    ViewScales s = ViewScales::current();
    // Kept in a member because its running actions serve as the lock that isBusy reads.
    m_background = createSprite(this, "UP_OvenBG.png", windowCentre(), s.sx, s.sy, 0);
    m_wallSwitch = createSprite(this, "UP_Oven_SwichtOn.png", s.scaled(kWallSwitchPlace), s.sx, s.sy, 0);
    m_cable = createSprite(this, "UP_Oven_CableOff.png", s.scaled(kCablePlace), s.sx, s.sy, 0);
    m_body = createSprite(this, "UP_Oven_MachineOff.png", s.scaled(kBodyPlace), s.sx, s.sy, 0);
    m_door = createSprite(this, "UP_Oven_DoorOpenB.png", s.scaled(kDoorPlace), s.sx, s.sy, 1);
    m_knob = createSprite(this, "UP_Oven_BtnOff.png", s.scaled(kKnobPlace), s.sx, s.sy, 0);
    m_ovenSwitch = createSprite(this, "UP_Oven_SwitchOff.png", s.scaled(kOvenSwitchPlace), s.sx, s.sy, 0);
}

void OvenFrontView::buildSidePanel() {
    ViewScales s = ViewScales::current();
    eng::Size win = eng::Director::getInstance()->getWinSize();
    auto side = eng::Layer::create();
    // The children keep their home places and the layer carries the offset. In a window 1024 wide
    // at scale 1, the part at x 920 stands at 1944, out of view, until Tool_Come moves the layer
    // to x 0.
    side->setPosition(win.width, 0);
    addChild(side, 20);
    m_sidePanel = side.get();
    createSprite(m_sidePanel, "UP_PGV_PopPanel.png", s.scaled(kBoardPlace), s.sx, s.sy, 0);
    for (int n = 1; n <= kParts; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        m_inPanel[i] = createSprite(m_sidePanel, numberedName("UP_Oven_Tool%d.png", n),
                                    s.scaled(kPartRows[i].home), s.sx, s.sy, 10);
    }
    // The parts in hand are children of the scene, not of the side panel, so they take the
    // finger's coordinates as they are and do not slide away when Tool_Out moves the panel.
    for (int n = 1; n <= kParts; ++n)
        m_inHand[static_cast<size_t>(n - 1)] =
            createSprite(this, numberedName("UP_OvenUseItem%d.png", n), kParkedPosition, s.sx, s.sy, 20);
}

// The order of the add calls is the order of the taps. The oven switch is entered twice, since its
// first tap switches the oven on and its second switches it off.
void OvenFrontView::buildSwitchSequence() {
    m_switches.add(m_door, [this] { closeDoor(); });
    m_switches.add(m_cable, [this] { plugCable(); });
    m_switches.add(m_wallSwitch, [this] { turnWallSwitch(); });
    m_switches.add(m_ovenSwitch, [this] { switchOvenOn(); });
    m_switches.add(m_ovenSwitch, [this] { switchOvenOff(); });
}

// --- touches ---------------------------------------------------------------------------------

bool OvenFrontView::isBusy() const {
    // switchOvenOn puts a bare delay of kRunning seconds on the background, and touches are
    // ignored while it lasts. Any other action run on the background would block touches too.
    return m_background->getNumberOfRunningActions() > 0;
}

bool OvenFrontView::onTouchBegan(Vec2 p) {
    // A part already in hand also blocks a new touch, so a second finger can't take the other part
    // and overwrite m_held.
    if (isBusy() || m_held >= 0) return true;
    // The spares' boxes are in the panel's own space, so the point is converted to it. With the
    // panel out at x 1024, a touch at x 920 becomes -104 and misses the part whose home is x 920.
    const Vec2 inPanel = m_sidePanel->convertToNodeSpace(convertToWorldSpace(p));
    for (int part = 0; part < kParts; ++part) {
        eng::Sprite* spare = m_inPanel[static_cast<size_t>(part)];
        // A fitted part is invisible in the panel but its box is still there, so m_fitted is what
        // keeps it from being taken again.
        if (spare->getBoundingBox().containsPoint(inPanel) && spare->getOpacity() == 255 &&
            !m_fitted[static_cast<size_t>(part)]) {
            takePart(part, p);
            return true;
        }
    }
    m_switches.tap(p);
    return true;
}

void OvenFrontView::takePart(int part, Vec2 p) {
    const size_t i = static_cast<size_t>(part);
    // Set before setIndication, which returns at once when nothing is held and reads the ring's
    // place by this index.
    m_held = part;
    Tool_Out();
    Tap_Sound();
    setIndication();
    m_inHand[i]->stopAllActions();
    m_inHand[i]->setVisible(true);
    m_inHand[i]->setPosition(carried(part, p));
    m_inPanel[i]->setVisible(false);
}

// The second part is carried 130 to the right of the finger: a finger at 200, 300 puts it at 330,
// 300. The first part sits right under the finger.
Vec2 OvenFrontView::carried(int part, Vec2 p) const {
    return p + kPartRows[static_cast<size_t>(part)].carry;
}

void OvenFrontView::onTouchMoved(Vec2 p) {
    if (m_held < 0) return;
    m_panel->Hide_Panal();
    eng::Sprite* part = m_inHand[static_cast<size_t>(m_held)];
    part->setPosition(carried(m_held, p));
    // The part fits during the drag, without waiting for the finger to lift, once its box touches
    // the small square. fitPart clears m_held, so later moves of the same finger do nothing.
    if (part->getBoundingBox().intersectsRect(targetSquare(kPartTarget, kPartSquare))) fitPart(m_held);
}

void OvenFrontView::fitPart(int part) {
    const size_t i = static_cast<size_t>(part);
    // Cleared first, so that the lift which ends this drag finds nothing in hand and doesn't send
    // the fitted part back to the panel.
    m_held = -1;
    m_fitted[i] = true;
    m_hint->HideRound1();
    // The first part's own sprite stays in the oven at its fitted place. The other is hidden, and
    // the door's new picture shows it in place.
    if (part == 0) {
        m_inHand[i]->setPosition(ViewScales::current().scaled(kPartOneFitted));
    } else {
        m_inHand[i]->setVisible(false);
        m_door->setTexture("UP_Oven_DoorOpen.png");
    }
    checkView();
    m_panel->Show_Panal();
    burstAt(ViewScales::current().scaled(kPartTarget));
}

// Reached with a part in hand only if it never touched the square. The part doesn't fly back: its
// sprite in hand is hidden and its spare shows again while the panel slides in.
void OvenFrontView::onTouchEnded(Vec2) {
    if (m_held < 0) return;
    const size_t i = static_cast<size_t>(m_held);
    m_held = -1;
    m_panel->Show_Panal();
    Tool_Come();
    m_hint->HideRound1();
    m_inHand[i]->setVisible(false);
    m_inPanel[i]->setVisible(true);
}

void OvenFrontView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void OvenFrontView::Tool_Come() {
    // Ends a slide still under way, so that taking a part and dropping it quickly doesn't leave
    // two moves pulling the panel opposite ways. Tool_Out does the same.
    m_sidePanel->stopAllActions();
    m_sidePanel->runAction(eng::MoveTo::create(kPanelTime, {0, 0}));
}

void OvenFrontView::Tool_Out() {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    m_sidePanel->stopAllActions();
    m_sidePanel->runAction(eng::MoveTo::create(kPanelTime, {win.width, 0}));
}

void OvenFrontView::setIndication() {
    if (m_held < 0) return;
    m_hint->HideRound1();
    m_hint->Round1Indi1(ViewScales::current().scaled(kPartRows[static_cast<size_t>(m_held)].ring), 0.5f, -1);
}

void OvenFrontView::checkView() {
    if (!m_fitted[0] || !m_fitted[1]) {
        Tool_Come();
        return;
    }
    m_hint->HideHand();
    m_hint->Blink(ViewScales::current().scaled(kPartsDoneHint), 0, 0.5f, 0.5f, -1);
    // Reached once: a fitted part can't be taken again, so only the second fit finds both flags
    // set.
    m_switches.start();
}

void OvenFrontView::ViewComplete() {
    // Set before createScene runs, so the flag already holds while the hub is being built.
    isOvenViewDone = true;
    eng::Director::getInstance()->replaceScene(Kitchen_Complete::createScene());
}

// --- the switch sequence ---------------------------------------------------------------------

void OvenFrontView::burstAt(Vec2 p) {
    m_panel->Particle1(p, kBurstDelay, false, how_many_coin);
}

void OvenFrontView::closeDoor() {
    Tap_Sound();
    m_hint->HideHand();
    m_door->setTexture("UP_Oven_Door.png");
    burstAt(m_door->getPosition());
    m_hint->Blink(ViewScales::current().scaled(kDoorHint), 0, 1, 0.45f, -1);
}

void OvenFrontView::plugCable() {
    Tap_Sound();
    // The plugged cable has its own place, and the burst below reads the position after this move,
    // so it appears at 882, 527 in design units.
    m_cable->setPosition(ViewScales::current().scaled(kCablePlugged));
    m_cable->setTexture("UP_Oven_CableOn.png");
    m_hint->HideHand();
    burstAt(m_cable->getPosition());
    m_hint->Blink(m_wallSwitch->getPosition(), 0, 1, 0.4f, -1);
}

void OvenFrontView::turnWallSwitch() {
    Tap_Sound();
    m_wallSwitch->setTexture("UP_Oven_SwichtOff.png");
    m_hint->HideHand();
    m_hint->Blink(ViewScales::current().scaled(kOvenSwitchHint), 0, 1, 0.4f, -1);
    burstAt(m_cable->getPosition());
}

void OvenFrontView::switchOvenOn() {
    showMachine(true);
    m_hint->HideHand();
    // This is the lock behind isBusy. The hint below takes the same kRunning, so a change of the
    // running time reaches both.
    m_background->runAction(eng::DelayTime::create(kRunning));
    m_hint->Blink(ViewScales::current().scaled(kOvenSwitchHint), 0, kRunning, 0.4f, -1);
}

void OvenFrontView::switchOvenOff() {
    showMachine(false);
    m_hint->HideHand();
    after(kLeaveAfter, [this] { ViewComplete(); });
}

void OvenFrontView::showMachine(bool on) {
    m_ovenSwitch->setTexture(on ? "UP_Oven_SwitchOn.png" : "UP_Oven_SwitchOff.png");
    m_knob->setTexture(on ? "UP_Oven_BtnOn.png" : "UP_Oven_BtnOff.png");
    m_body->setTexture(on ? "UP_Oven_MachineOn.png" : "UP_Oven_MachineOff.png");
}
