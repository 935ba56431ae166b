/*
 * Plays the repair of the drink machine's back in a fixed order: four screws out, cover aside,
 * three wires joined, three taps fitted, cover and screws back, done button. The screw, wire and
 * target helpers each do their own step, while this layer routes touches to them, keeps m_stage
 * for the hints and uses their callbacks to start the next step. Both tool buttons slide together,
 * so which tool is on offer is decided by their visibility. Pressing the done button sets
 * isJuiceRepairViewDone and pops the scene.
 */
#include "scenes/theatre/DrinkBackView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/KitchenScrews.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_DrinkBack = nullptr;
// Index 0 stays null: both this array and m_hints are filled from index 1, so hint numbers start
// at 1.
Hand_Indication* hand_DrinkBack[10] = {};

namespace {

using eng::Vec2;

struct ScrewRow {
    Vec2 place;
    Vec2 driverStop;  // where the screwdriver stands while this screw turns
};
constexpr std::array<ScrewRow, DrinkBackView::kScrews> kScrewRows = {{
    {{276, 507}, {352, 579}},
    {{778, 512}, {856, 583}},
    {{280, 268}, {356, 340}},
    {{781, 263}, {856, 332}},
}};
static_assert(kScrewRows.size() == 4);

// A wire's row also carries the slot of a tap, though the taps are fitted after the wires; row
// index, wire index and slot index are the same number.
struct WireRow {
    Vec2 leftHalf, rightHalf, joined, slot;  // the pictures
    Vec2 endA, endB;                         // the invisible ends the finger takes
    const char* spark;
};
constexpr std::array<WireRow, DrinkBackView::kWires> kWireRows = {{
    {{440, 312}, {720, 280}, {512, 312}, {651, 271}, {598, 255}, {693, 281}, "Blue_Wire.plist"},
    {{410, 410}, {694, 416}, {503, 412}, {586, 418}, {549, 428}, {632, 404}, "Yellow_Wire.plist"},
    {{394, 451}, {670, 334}, {527, 425}, {542, 354}, {497, 380}, {583, 329}, "Red_Wire.plist"},
}};
static_assert(kWireRows.size() == 3);

constexpr Vec2 kMachinePlace{521, 412};
constexpr Vec2 kFramePlace{523, 391};
constexpr Vec2 kCoverPlace{521, 389};
constexpr Vec2 kDriverButtonHome{960, 384};
constexpr Vec2 kTapButtonHome{960, 525};
constexpr float kButtonWaitingX = 1200;
constexpr Vec2 kIconInButton{55, 62};
constexpr float kIconScale = 0.7f;
constexpr Vec2 kTipScrewInDriver{2, 2};
constexpr Vec2 kDonePlace{962, 712};
constexpr float kToolComeAfter = 1.5f;

constexpr ScrewRepair::Numbers kRepair = {
    .pass = ScrewRepair::Pass::OneScrew,
    .driverOffset = {-30, -30},
    .probeOffset = {-100, -100},
    .probeScale = 0.8f,
    .out = {.stopShift = {0, 0}, .nudge = 10},
    .back = {.stopShift = {15, 0}, .nudge = -10},
    .buttonOutX = 1500,
    .coverAside = {1024, 389},
    .seatTarget = {366, 435},
    .seat = kCoverPlace,
    .seatBurst = kCoverPlace,
    .putBack = {.from = {990, 384}, .to = {446, 384}, .delay = 1.2f, .scale = 0.5f},
    .inputPause = 2,
    .keepsDriver = true,
    .coverDropped = Vec2{1024, 435},
    .dropHint = ScrewRepair::HandMove{.from = {990, 384}, .to = {250, 384}, .delay = 1.2f, .scale = 0.5f},
};

// The tap tool, raw units from the finger.
constexpr Vec2 kTapToolOffset{0, 30};
// The probe that hits the slots rides 10 units above the tool's picture. For the first slot at
// {598, 255}, with view scale 1, a finger at {598, 215} puts the probe on its centre.
constexpr Vec2 kTapProbeOffset{0, 40};
constexpr float kProbeScale = 0.8f;
constexpr const char* kTapPicture = "UP_DMV_Tap1.png";
constexpr float kTapFrameTime = 0.5f;
// These times belong together: three frames of 0.5 s take 1.5 s, when the burst comes; the slot's
// own picture appears at 1 s, under the last frame; input stays shut for 2 s, half a second past
// the animation.
constexpr float kTapBurstDelay = 1.5f, kSlotShownAfter = 1, kTapLock = 2;

constexpr float kWireHintDelay = 1, kWireHintScale = 0.4f;

}  // namespace

eng::Ptr<eng::Scene> DrinkBackView::createScene() {
    return sceneWith(new DrinkBackView());
}

// buildMachine(), buildTools() and buildWires() come before setUpRepair(), which hands ScrewRepair
// the cover, the screwdriver and the probe made in them.
bool DrinkBackView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    isTherterOpen = true;
    isLevelClean = true;
    buildPanelAndHints();
    buildMachine();
    buildTools();
    buildWires();
    setUpRepair();
    after(kToolComeAfter, [this] { Tool_Come(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void DrinkBackView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {185, 719}, {320, 719});
    keepInGlobal(setting_DrinkBack, m_panel);
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_DrinkBack).subspan(1), 100);
}

// Built back to front at one z order: wires, then tap slots over them, then the frame, the cover
// and the screws, so the cover is drawn over the wires until it is taken aside.
void DrinkBackView::buildMachine() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "UP_DMV_Bg.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_DMV_Machine.png", s.scaled(kMachinePlace), s.sx, s.sy, 0);
    for (size_t i = 0; i < kWireRows.size(); ++i) {
        const WireRow& row = kWireRows[i];
        const int n = static_cast<int>(i) + 1;
        m_leftHalves[i] = createSprite(this, numberedName("UP_Drink_BWireL%d.png", n), s.scaled(row.leftHalf),
                                       s.sx, s.sy, 0);
        m_rightHalves[i] = createSprite(this, numberedName("UP_Drink_BWireR%d.png", n),
                                        s.scaled(row.rightHalf), s.sx, s.sy, 0);
        m_joined[i] =
            createSprite(this, numberedName("UP_Drink_BWire%d.png", n), s.scaled(row.joined), s.sx, s.sy, 0);
        m_joined[i]->setVisible(false);
    }
    for (size_t i = 0; i < kWireRows.size(); ++i) {
        m_slots[i] = createSprite(this, numberedName("UP_Drink_BTap%d.png", static_cast<int>(i) + 1),
                                  s.scaled(kWireRows[i].slot), s.sx, s.sy, 0);
        // Hidden, yet already a target: m_taps takes the slot's bounding box, which does not
        // depend on visibility. The picture is shown once a tap is fitted.
        m_slots[i]->setVisible(false);
        m_taps.add(m_slots[i]->getBoundingBox());
    }
    createSprite(this, "UP_DMV_MachineFrame.png", s.scaled(kFramePlace), s.sx, s.sy, 0);
    m_cover = createSprite(this, "UP_Drink_BUpPart.png", s.scaled(kCoverPlace), s.sx, s.sy, 0);
    for (size_t i = 0; i < kScrewRows.size(); ++i)
        m_screwSprites[i] =
            createSprite(this, kKitchenScrewFiles.screw[0], s.scaled(kScrewRows[i].place), s.sx, s.sy, 0);
}

// Both buttons start at x 1200, 240 units right of their home at 960. The driver button is visible
// from the start and the tap button waits hidden for isCableDone().
void DrinkBackView::buildTools() {
    const ViewScales s = ViewScales::current();
    m_driverButton = createSprite(this, "KC_Button.png", {kButtonWaitingX * s.sx, kDriverButtonHome.y * s.sy},
                                  s.sx, s.sy, 10);
    createSprite(m_driverButton, kScrewdriverIcon, kIconInButton, kIconScale * s.sx, kIconScale * s.sy, 0);
    m_tapButton = createSprite(this, "UP_DMV_Tool2.png", {kButtonWaitingX * s.sx, kTapButtonHome.y * s.sy},
                               s.sx, s.sy, 10);
    m_tapButton->setVisible(false);
    m_screwdriver = createSprite(this, kKitchenScrewFiles.driver[0], kParkedPosition, s.sx, s.sy, 20);
    m_screwdriver->setVisible(false);
    m_tipScrew = createSprite(m_screwdriver, kKitchenScrewFiles.screw[3], kTipScrewInDriver, 1, 1, -1);
    m_tipScrew->setVisible(false);
    m_tapTool = createSprite(this, kTapPicture, kParkedPosition, s.sx, s.sy, 20);
    m_tapTool->setVisible(false);
}

void DrinkBackView::buildWires() {
    const ViewScales s = ViewScales::current();
    auto end = [&](Vec2 home) {
        eng::Sprite* e = createSprite(this, "CloseNormal.png", s.scaled(home), s.sx, s.sy, 20);
        e->setVisible(false);
        return e;
    };
    for (size_t i = 0; i < kWireRows.size(); ++i) m_endsA[i] = end(kWireRows[i].endA);
    for (size_t i = 0; i < kWireRows.size(); ++i) m_endsB[i] = end(kWireRows[i].endB);
    // One probe serves two users: ScrewRepair gets it in setUpRepair(), and the tap tool resizes
    // it to 0.8 of the view scale whenever it is taken.
    m_probe = createSprite(this, "CloseNormal.png", kParkedPosition, s.sx, s.sy, 0);
    m_probe->setVisible(false);
    m_done = DoneButton({.pulseLow = 1.3f, .answersOnce = true});
    m_done.build(this, kDonePlace);
    std::vector<eng::ParticleSystem*> sparks;
    for (const auto& row : kWireRows)
        sparks.push_back(createStoppedParticles(this, row.spark, kParkedPosition, 1, 1, 100));
    m_wires.setSparks(std::move(sparks));

    for (size_t i = 0; i < kWireRows.size(); ++i) m_wires.add(m_endsA[i], m_endsB[i]);
    WireJoin::Handlers handlers;
    handlers.taken = [this](int, int) { Tap_Sound(); };
    handlers.joined = [this](int wire) { wireJoined(wire); };
    m_wires.setHandlers(std::move(handlers));
}

// The callbacks carry the repair forward: the cover coming off opens the wire stage, and the last
// screw going back shows the done button, which is how this layer reaches done().
void DrinkBackView::setUpRepair() {
    ScrewRepair::Handlers handlers;
    handlers.toolCome = [this] { Tool_Come(); };
    handlers.coverOff = [this] {
        m_stage = Stage::Wires;
        setIndication();
    };
    handlers.allBack = [this] { m_done.show(); };
    const std::array<Hand_Indication*, kScrews> screwHints = {m_hints[1], m_hints[2], m_hints[3], m_hints[4]};
    m_screws.setUp(this, m_panel, screwHints, kRepair, kKitchenScrewFiles,
                   {m_screwdriver, m_tipScrew, m_probe, m_cover, m_driverButton}, std::move(handlers));
    for (size_t i = 0; i < kScrewRows.size(); ++i)
        m_screws.addScrew(m_screwSprites[i], kScrewRows[i].driverStop);
    // Both buttons are registered, so slideButtonsHome() and slideButtonsOut() move the pair,
    // hidden or not.
    m_screws.addButton(m_driverButton, kDriverButtonHome);
    m_screws.addButton(m_tapButton, kTapButtonHome);
}

// --- touches ---------------------------------------------------------------------------------

bool DrinkBackView::isDragging() const {
    return m_screws.isHolding() || m_wires.heldWire() >= 0 || m_tapHeld;
}

bool DrinkBackView::onTouchBegan(Vec2 p) {
    // A finger lifted while input was off was never heard: this new touch ends that drag first.
    if (m_screws.dropStaleHold()) m_panel->Show_Panal();
    // An action on the background serves as the input lock; fitTap() runs a 2 s delay there.
    // Refusing the touch here also means its moves and its end do not arrive.
    if (m_background->getNumberOfRunningActions() > 0) return false;
    if (isDragging()) return true;  // one thing in hand at a time, whatever other fingers do
    // isCableDone() hides the driver button and Tool_Come() shows it again once screwing back is
    // allowed, so in between a touch there cannot start a screw.
    if (m_driverButton->isVisible() && (m_screws.takeForUnscrewing(p) || m_screws.takeForScrewingBack(p))) {
        m_stage = m_screws.held() == ScrewRepair::Held::DriverOut ? Stage::Unscrewing : Stage::ScrewingBack;
        return true;
    }
    if (takeTapTool(p)) return true;
    if (m_screws.tapCover(p)) {
        if (m_screws.held() == ScrewRepair::Held::Cover) m_stage = Stage::CoverBack;
        return true;
    }
    if (m_done.tap(p)) {
        done();
        return true;
    }
    // Wires can be taken only while the cover lies aside; under the closed cover a touch on them
    // does nothing.
    if (m_cover->getTag() == ScrewRepair::kCoverAside) m_wires.take(p);
    return true;
}

void DrinkBackView::onTouchMoved(Vec2 p) {
    if (!isDragging()) return;
    m_panel->Hide_Panal();
    if (m_wires.heldWire() >= 0)
        m_wires.drag(p);
    else if (m_tapHeld)
        moveTapTool(p);
    else
        m_screws.move(p);
}

void DrinkBackView::onTouchEnded(Vec2) {
    if (!isDragging()) return;
    m_panel->Show_Panal();
    if (m_tapHeld) {
        putTapToolDown();
        return;
    }
    m_wires.release();
    m_screws.release();
}

void DrinkBackView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void DrinkBackView::Tool_Come() {
    if (m_screws.screwBackAllowed()) m_driverButton->setVisible(true);
    m_screws.slideButtonsHome();
}

void DrinkBackView::Tool_Out() {
    m_screws.slideButtonsOut();
}

void DrinkBackView::setIndication() {
    if (m_stage == Stage::Unscrewing || m_stage == Stage::ScrewingBack) {
        m_screws.indicate();
        return;
    }
    if (m_stage != Stage::Wires) return;
    const int wire = m_wires.firstOpen();
    if (wire < 0) return;
    m_hints[1]->HideHand();
    m_hints[1]->OneWayMove(m_wires.home(wire, 0), m_wires.home(wire, 1), 0, kWireHintDelay, kWireHintScale,
                           -1);
}

// Swaps the tool on offer: the driver button is hidden and the tap button shown before Tool_Come()
// slides both home, so only the tap tool arrives in view.
void DrinkBackView::isCableDone() {
    m_stage = Stage::Taps;
    m_driverButton->setVisible(false);
    m_tapButton->setVisible(true);
    Tool_Come();
    m_hints[1]->HideHand();
}

// --- the taps --------------------------------------------------------------------------------

bool DrinkBackView::takeTapTool(Vec2 p) {
    if (!m_tapButton->isVisible() || !m_tapButton->getBoundingBox().containsPoint(p)) return false;
    m_tapHeld = true;
    Tool_Out();
    Tap_Sound();
    const ViewScales s = ViewScales::current();
    m_probe->setScale(kProbeScale * s.sx, kProbeScale * s.sy);
    m_probe->setPosition(p);
    // Clears an animation left from the last fitting, which could otherwise change the picture or
    // hide the tool in the child's hand.
    m_tapTool->stopAllActions();
    m_tapTool->setTexture(kTapPicture);
    m_tapTool->setPosition(p);
    m_tapTool->setVisible(true);
    return true;
}

void DrinkBackView::moveTapTool(Vec2 p) {
    m_probe->setPosition(p + kTapProbeOffset);
    m_tapTool->setPosition(p + kTapToolOffset);
    const int slot = m_taps.apply(m_probe->getBoundingBox());
    if (slot >= 0) fitTap(slot);
}

void DrinkBackView::fitTap(int slot) {
    eng::Sprite* place = m_slots[static_cast<size_t>(slot)];
    // The finger is still down, so the drag ends here: the later lift finds nothing held and
    // returns early, which is why the panel is also shown again in this method.
    m_tapHeld = false;
    m_probe->setPosition(kParkedPosition);
    m_tapTool->setPosition(place->getPosition());
    m_panel->Show_Panal();
    m_panel->Particle1(place->getPosition(), kTapBurstDelay, false, how_many_coin);
    place->runAction(eng::Sequence::create({eng::DelayTime::create(kSlotShownAfter), eng::Show::create()}));
    m_background->runAction(eng::DelayTime::create(kTapLock));
    // Read now and copied into the callback, because the outcome belongs to this tap. After the
    // first and second tap the buttons come home for the next; after the third the cover may go
    // back.
    const bool last = m_taps.allApplied();
    m_tapTool->runAction(
        eng::Sequence::create({eng::Animate::create(eng::Animation::create(
                                   {"UP_DMV_Tap2.png", "UP_DMV_Tap3.png", "UP_DMV_Tap4.png"}, kTapFrameTime)),
                               eng::Hide::create(), eng::CallFunc::create([this, last] {
                                   if (!last) {
                                       Tool_Come();
                                       return;
                                   }
                                   m_tapButton->setVisible(false);
                                   m_stage = Stage::CoverBack;
                                   m_screws.coverMayGoBack();
                               })}));
}

// A tap tool let go away from a slot is not used up: the button slides home and both tool and
// probe return to their parked place.
void DrinkBackView::putTapToolDown() {
    m_tapHeld = false;
    Tool_Come();
    m_tapTool->stopAllActions();
    m_tapTool->setVisible(false);
    m_tapTool->setPosition(kParkedPosition);
    m_probe->setPosition(kParkedPosition);
}

// --- the wires -------------------------------------------------------------------------------

void DrinkBackView::wireJoined(int wire) {
    const size_t i = static_cast<size_t>(wire);
    m_hints[1]->HideHand();
    m_panel->Show_Panal();
    m_joined[i]->setVisible(true);
    m_leftHalves[i]->setVisible(false);
    m_rightHalves[i]->setVisible(false);
    appriciation();
    m_endsA[i]->setPosition(kParkedPosition);
    m_endsB[i]->setPosition(kParkedPosition);
    // Aims at the next open wire; after the last one firstOpen() is negative and isCableDone()
    // takes over below.
    setIndication();
    m_panel->Particle1(m_slots[i]->getPosition(), 0, false, how_many_coin);
    if (m_wires.allJoined()) isCableDone();
}

void DrinkBackView::done() {
    Tap_Sound();
    // Set before the pop: the cafe's checkView() looks for this flag together with the
    // kRepairPushed tag when it runs again.
    isJuiceRepairViewDone = true;
    popOwnScene();
}
