/*
 * Runs one repair in a fixed order: four screws out, cover aside, three wires joined, cover back,
 * screws back, then a done button that opens the oven front. ScrewRepair handles the screws,
 * driver and cover, WireJoin handles the wires, and this class links them through handlers.
 * coverOff() starts the wire hints, the last join lets the cover return through isCableDone(), and
 * the last screw back shows the done button. m_stage is read just to choose a hint; what a touch
 * may take is settled by the two helpers and the cover's tag.
 */
#include "scenes/kitchen/OvenBackView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/kitchen/OvenFrontView.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/KitchenScrews.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_StoveBack = nullptr;
Hand_Indication* hand_StoveBack[10] = {};

namespace {

using eng::Vec2;

struct ScrewRow {
    Vec2 place;
    Vec2 driverStop;  // before the shift every stop takes
};
constexpr std::array<ScrewRow, OvenBackView::kScrews> kScrewRows = {{
    {{123, 558}, {228, 657}},
    {{625, 559}, {729, 658}},
    {{124, 328}, {230, 429}},
    {{625, 328}, {731, 428}},
}};
static_assert(kScrewRows.size() == 4);

struct WireRow {
    Vec2 leftEnd, rightEnd, joined;  // the pictures
    Vec2 leftHandle, rightHandle;    // the invisible handles the finger takes
    const char* spark;
};
// The row index ties a wire's pictures, handles and spark together, so reorder whole rows along
// with the numbered picture files. The outer wires cross: the first runs from y 564 on the left to
// 293 on the right, the third from 317 to 566, while the middle one is almost level.
constexpr std::array<WireRow, OvenBackView::kWires> kWireRows = {{
    {{206, 564}, {543, 293}, {371, 438}, {251, 541}, {509, 293}, "Blue_Wire.plist"},
    {{190, 439}, {544, 422}, {367, 419}, {222, 421}, {510, 412}, "Red_Wire.plist"},
    {{218, 317}, {539, 566}, {367, 439}, {270, 345}, {510, 539}, "Yellow_Wire.plist"},
}};
static_assert(kWireRows.size() == 3);

constexpr Vec2 kBackPlace{432, 459};
constexpr Vec2 kPlugPlace{807, 369};
constexpr Vec2 kFramePlace{370, 440};
constexpr Vec2 kCoverPlace{366, 435};
constexpr Vec2 kButtonHome{960, 384};
// The button waits 240 design units to the right of its home at x 960 until Tool_Come() slides it
// in.
constexpr float kButtonWaitingX = 1200;
constexpr Vec2 kIconInButton{55, 62};
constexpr float kIconScale = 0.7f;
constexpr Vec2 kTipScrewInDriver{2, 2};
constexpr Vec2 kDonePlace{962, 712};
constexpr Vec2 kWireBurst{358, 433};
constexpr float kWireBurstDelay = 0.5f;
constexpr float kToolComeAfter = 1.5f;

// The stop shifts are added to each screw's driverStop. For the first screw, {228, 657} becomes
// {198, 627} on the way out and {213, 627} on the way back, 15 units further right. The nudges are
// opposite, 10 and -10. The cover moves aside at its own height, y 435, and returns to exactly
// where it started, since target, seat and burst all use kCoverPlace.
constexpr ScrewRepair::Numbers kRepair = {
    .pass = ScrewRepair::Pass::OneScrew,
    .driverOffset = {-30, -30},
    .probeOffset = {-100, -100},
    .out = {.stopShift = {-30, -30}, .nudge = 10},
    .back = {.stopShift = {-30 + 15, -30}, .nudge = -10},
    .buttonOutX = 1500,
    .coverAside = {1024, 435},
    .seatTarget = kCoverPlace,
    .seat = kCoverPlace,
    .seatBurst = kCoverPlace,
    .putBack = {.from = {990, 384}, .to = {250, 384}, .delay = 1.2f, .scale = 0.5f},
};
constexpr float kWireHintDelay = 1, kWireHintScale = 0.4f;

}  // namespace

eng::Ptr<eng::Scene> OvenBackView::createScene() {
    return sceneWith(new OvenBackView());
}

bool OvenBackView::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHints();
    buildOven();
    buildTools();
    buildWires();
    // Comes after the build steps because it passes on the screws, cover, button, driver and probe
    // they create.
    setUpRepair();

    isLevelClean = true;
    after(kToolComeAfter, [this] { Tool_Come(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void OvenBackView::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {355, 719}, {500, 719});
    keepInGlobal(setting_StoveBack, m_panel);
    // Both spans skip index 0, so hint layers are numbered from 1. The screws use 1 to 4, and the
    // wire hints share 1.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_StoveBack).subspan(1), 100);
}

// The pieces are created from back to front, all with z 0: background, oven, wires, frame, cover,
// screws. Keep this order when adding a picture, because no z value separates them.
void OvenBackView::buildOven() {
    ViewScales s = ViewScales::current();
    createSprite(this, "UP_OvenBG.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_Oven_Back.png", s.scaled(kBackPlace), s.sx, s.sy, 0);
    createSprite(this, "UP_Oven_BPlug.png", s.scaled(kPlugPlace), s.sx, s.sy, 0);
    for (int w = 0; w < kWires; ++w) {
        const WireRow& row = kWireRows[static_cast<size_t>(w)];
        const size_t i = static_cast<size_t>(w);
        m_leftEnds[i] = createSprite(this, numberedName("UP_Oven_BWireL%d.png", w + 1), s.scaled(row.leftEnd),
                                     s.sx, s.sy, 0);
        m_rightEnds[i] = createSprite(this, numberedName("UP_Oven_BWireR%d.png", w + 1),
                                      s.scaled(row.rightEnd), s.sx, s.sy, 0);
        m_joined[i] = createSprite(this, numberedName("UP_Oven_BWire%d.png", w + 1), s.scaled(row.joined),
                                   s.sx, s.sy, 0);
        // The joined picture is there from the start but hidden, so wireJoined() just has to swap
        // visibility.
        m_joined[i]->setVisible(false);
    }
    createSprite(this, "UP_Oven_BFrame.png", s.scaled(kFramePlace), s.sx, s.sy, 0);
    m_cover = createSprite(this, "UP_Oven_BUpPart.png", s.scaled(kCoverPlace), s.sx, s.sy, 0);
    for (size_t i = 0; i < kScrewRows.size(); ++i)
        m_screwSprites[i] =
            createSprite(this, kKitchenScrewFiles.screw[0], s.scaled(kScrewRows[i].place), s.sx, s.sy, 0);
}

void OvenBackView::buildTools() {
    ViewScales s = ViewScales::current();
    m_button =
        createSprite(this, "KC_Button.png", {kButtonWaitingX * s.sx, kButtonHome.y * s.sy}, s.sx, s.sy, 10);
    createSprite(m_button, kScrewdriverIcon, kIconInButton, kIconScale * s.sx, kIconScale * s.sy, 0);
    m_screwdriver = createSprite(this, kKitchenScrewFiles.driver[0], kParkedPosition, s.sx, s.sy, 20);
    // A child of the screwdriver, so it travels with the driver and takes its scale, which is why
    // its own is 1. Its z of -1 puts it behind the driver.
    m_tipScrew = createSprite(m_screwdriver, kKitchenScrewFiles.screw[3], kTipScrewInDriver, 1, 1, -1);
    m_tipScrew->setVisible(false);
}

void OvenBackView::buildWires() {
    ViewScales s = ViewScales::current();
    auto handle = [&](Vec2 home) {
        eng::Sprite* h = createSprite(this, "CloseNormal.png", s.scaled(home), s.sx, s.sy, 20);
        h->setVisible(false);
        return h;
    };
    for (size_t i = 0; i < kWireRows.size(); ++i) m_leftHandles[i] = handle(kWireRows[i].leftHandle);
    for (size_t i = 0; i < kWireRows.size(); ++i) m_rightHandles[i] = handle(kWireRows[i].rightHandle);
    m_probe = createSprite(this, "CloseNormal.png", kParkedPosition, s.sx, s.sy, 0);
    m_probe->setVisible(false);
    m_done.build(this, kDonePlace);
    // Filled in row order, the same order as the add() calls below, so a spark and its wire share
    // an index.
    std::vector<eng::ParticleSystem*> sparks;
    for (const auto& row : kWireRows)
        sparks.push_back(createStoppedParticles(this, row.spark, kParkedPosition, 1, 1, 100));
    m_wires.setSparks(std::move(sparks));

    // The order of these calls gives each wire its number, and wireJoined() uses that number to
    // index the picture and handle arrays.
    for (size_t i = 0; i < kWireRows.size(); ++i) m_wires.add(m_leftHandles[i], m_rightHandles[i]);
    WireJoin::Handlers handlers;
    handlers.taken = [this](int, int end) { wireTaken(end); };
    handlers.joined = [this](int wire) { wireJoined(wire); };
    m_wires.setHandlers(std::move(handlers));
}

void OvenBackView::setUpRepair() {
    ScrewRepair::Handlers handlers;
    handlers.toolCome = [this] { Tool_Come(); };
    handlers.coverOff = [this] { coverOff(); };
    handlers.allBack = [this] { m_done.show(); };
    const std::array<Hand_Indication*, kScrews> screwHints = {m_hints[1], m_hints[2], m_hints[3], m_hints[4]};
    m_screws.setUp(this, m_panel, screwHints, kRepair, kKitchenScrewFiles,
                   {m_screwdriver, m_tipScrew, m_probe, m_cover, m_button}, std::move(handlers));
    // Screws are added in table order, matching the hint layers 1 to 4 handed over above.
    for (size_t i = 0; i < kScrewRows.size(); ++i)
        m_screws.addScrew(m_screwSprites[i], kScrewRows[i].driverStop);
    m_screws.addButton(m_button, kButtonHome);
}

// --- touches ---------------------------------------------------------------------------------

bool OvenBackView::isDragging() const {
    return m_screws.isHolding() || m_wires.heldWire() >= 0;
}

bool OvenBackView::onTouchBegan(Vec2 p) {
    if (isDragging()) return true;  // one thing in hand at a time, whatever other fingers do
    // The second call runs just when the first takes nothing, so held() afterwards tells which
    // direction the driver is working in.
    if (m_screws.takeForUnscrewing(p) || m_screws.takeForScrewingBack(p)) {
        m_stage = m_screws.held() == ScrewRepair::Held::DriverOut ? Stage::Unscrewing : Stage::ScrewingBack;
        return true;
    }
    if (m_screws.tapCover(p)) {
        // A handled tap need not leave the cover in hand, so the stage changes only when held()
        // says it did.
        if (m_screws.held() == ScrewRepair::Held::Cover) m_stage = Stage::CoverBack;
        return true;
    }
    if (m_done.tap(p)) {
        Tap_Sound();
        eng::Director::getInstance()->replaceScene(OvenFrontView::createScene());
        return true;
    }
    // The wires can be taken only while the cover lies aside; at any other time the touch is
    // swallowed.
    if (m_cover->getTag() == ScrewRepair::kCoverAside) m_wires.take(p);
    return true;
}

void OvenBackView::onTouchMoved(Vec2 p) {
    if (!isDragging()) return;
    m_panel->Hide_Panal();
    if (m_wires.heldWire() >= 0)
        m_wires.drag(p);
    else
        m_screws.move(p);
}

void OvenBackView::onTouchEnded(Vec2) {
    if (!isDragging()) return;
    m_panel->Show_Panal();
    // Both helpers are released without asking which one was holding; onTouchBegan() lets just one
    // thing be held at a time.
    m_wires.release();
    m_screws.release();
}

void OvenBackView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void OvenBackView::Tool_Come() {
    m_screws.slideButtonsHome();
}

void OvenBackView::Tool_Out() {
    m_screws.slideButtonsOut();
}

void OvenBackView::setIndication() {
    if (m_stage == Stage::Unscrewing || m_stage == Stage::ScrewingBack) {
        m_screws.indicate();
        return;
    }
    // Of the remaining stages only LeftEnd has a hint, so a touch on a right end or on the
    // returning cover shows nothing new.
    if (m_stage != Stage::LeftEnd) return;
    const int wire = m_wires.firstOpen();
    // Negative means every wire is joined. The test has to come before the cast, since -1 as
    // size_t would be a huge index.
    if (wire < 0) return;
    const size_t i = static_cast<size_t>(wire);
    m_hints[1]->HideHand();
    m_hints[1]->OneWayMove(m_leftEnds[i]->getPosition(), m_rightEnds[i]->getPosition(), 0, kWireHintDelay,
                           kWireHintScale, -1);
}

void OvenBackView::isCableDone() {
    m_screws.coverMayGoBack();
}

// --- the wires -------------------------------------------------------------------------------

void OvenBackView::coverOff() {
    // Set before setIndication(), which picks its hint by stage and would otherwise still follow
    // the unscrewing.
    m_stage = Stage::LeftEnd;
    setIndication();
}

void OvenBackView::wireTaken(int end) {
    Tap_Sound();
    m_stage = end == 0 ? Stage::LeftEnd : Stage::RightEnd;
}

void OvenBackView::wireJoined(int wire) {
    const size_t i = static_cast<size_t>(wire);
    m_hints[1]->HideHand();
    m_panel->Show_Panal();
    m_joined[i]->setVisible(true);
    m_leftEnds[i]->setVisible(false);
    m_rightEnds[i]->setVisible(false);
    // Parking both handles takes them away from the finger, so a joined wire is not picked up
    // again.
    m_leftHandles[i]->setPosition(kParkedPosition);
    m_rightHandles[i]->setPosition(kParkedPosition);
    appriciation();
    // Each of the three joins pays its own coins, all at one spot near the middle of the wires.
    m_panel->Particle1(ViewScales::current().scaled(kWireBurst), kWireBurstDelay, false, how_many_coin);
    setIndication();
    // Reached after every join but acts on the last one alone, so the cover stays aside until all
    // wires are joined.
    if (m_wires.allJoined()) isCableDone();
}
