/*
 * Runs a repair behind a screwed-on cover: the screws and cover come off, the layout's own tool is
 * applied to a set of spots, then cover and screws go back and the done button appears.
 * startRepair, buildRepair and finishSetUp must run in that order, since the tools are built with
 * the panel and hints made first. m_repair handles the screws and cover and reports through
 * handlers, while this class carries the own tool and tests it against m_spots. m_mode says which
 * step the current touch or hint belongs to, and button opacity says which tool may be taken.
 */
#include "scenes/kitchen/FridgeBackRepair.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/KitchenScrews.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

constexpr Vec2 kDriverHome{90, 525};
constexpr Vec2 kToolHome{90, 384};
// Both buttons are created this far left and stay there until the first Tool_Come slides them in.
constexpr float kWaitingX = -1200;  // design units, before the buttons first come in
constexpr Vec2 kDriverIconPlace{55, 62};
constexpr float kDriverIconScale = 0.7f;
constexpr Vec2 kTipScrewInDriver{2, 2};
constexpr Vec2 kDonePlace{962, 712};
// Besides looking faded, any value other than 255 locks the own tool, because onTouchBegan asks
// for exactly 255.
constexpr uint8_t kDimmed = 150;
constexpr float kToolComeAfter = 1.5f;

// Both repairs' screws come out as one chain, the screwdriver 30 up and right of the finger and its
// tip 100 right of and 50 below it; the cover goes aside to the lower left and back from there.
constexpr ScrewRepair::Numbers kScrewNumbers = {
    .pass = ScrewRepair::Pass::AllScrews,
    .driverOffset = {30, 30},
    .probeOffset = {100, -50},
    .out = {.stopShift = {}, .nudge = -10},
    .back = {.stopShift = {-15, 0}, .nudge = 10},
    .buttonOutX = -1500,
    .coverAside = {216, 69},
    .seatTarget = {689, 375},
    .seatBurst = {707, 380},
    .putBack = {.from = {222, 110}, .to = {715, 372}, .delay = 2.2f, .scale = 0.5f},
};

}  // namespace

// --- set-up ----------------------------------------------------------------------------------

void FridgeBackRepair::startRepair(const Globals& globals) {
    isFullAdShouldShow = false;
    isLevelClean = true;
    m_panel = addPanel(this, 110, globals.coinHolder, globals.barBackground);
    // Both globals are optional: with a null pointer the panel and hint layers are still made,
    // just not published.
    if (globals.panel) keepInGlobal(*globals.panel, m_panel);
    // Slot 0 is skipped, so screw or spot i uses hint i + 1.
    for (size_t slot = 1; slot < m_hints.size(); ++slot) {
        m_hints[slot] = addHintLayer(100);
        if (globals.hints) keepInGlobal(globals.hints[slot], m_hints[slot]);
    }
}

void FridgeBackRepair::buildRepair(const Layout& layout) {
    m_layout = layout;
    // The shared numbers are copied first and the layout's values written over them. This must be
    // finished before buildTools, which passes m_numbers to m_repair.
    m_numbers = kScrewNumbers;
    m_numbers.seat = layout.seat;
    m_numbers.liftedZ = layout.liftedZ;
    m_numbers.seatedZ = layout.seatedZ;
    m_numbers.droppedZ = layout.droppedZ;
    m_numbers.screwsSeatedZ = layout.screwsSeatedZ;
    ViewScales s = ViewScales::current();
    m_cover = createSprite(this, layout.cover, s.scaled(layout.coverPlace), s.sx, s.sy, 0);
    // Screw i is later paired with driverStops[i], so the layout must list both in the same order.
    for (size_t i = 0; i < layout.screws.size(); ++i)
        m_screwSprites[i] =
            createSprite(this, kKitchenScrewFiles.screw[0], s.scaled(layout.screws[i]), -s.sx, s.sy, 0);
    buildTools();
}

void FridgeBackRepair::buildTools() {
    ViewScales s = ViewScales::current();
    const OwnTool& own = m_layout.ownTool;
    m_driverButton =
        createSprite(this, "KC_Button.png", {kWaitingX * s.sx, kDriverHome.y * s.sy}, s.sx, s.sy, 10);
    m_toolButton =
        createSprite(this, "KC_Button.png", {kWaitingX * s.sx, kToolHome.y * s.sy}, s.sx, s.sy, 10);
    eng::Sprite* driverIcon =
        createSprite(m_driverButton, numberedName("Tv_PanelTool%d.png", 1), kDriverIconPlace,
                     kDriverIconScale * s.sx, kDriverIconScale * s.sy, 0);
    // The icon is created from a numbered panel picture and given its real texture straight away;
    // the own tool's icon and sprite are made the same way.
    driverIcon->setTexture(kScrewdriverIcon);
    m_toolIcon = createSprite(m_toolButton, numberedName("Tv_PanelTool%d.png", 2), own.iconPlace,
                              own.iconScale * s.sx, own.iconScale * s.sy, 0);
    m_toolIcon->setTexture(own.icon);
    lightOwnTool(false);

    eng::Sprite* driver = createSprite(this, kKitchenScrewFiles.driver[0], kParkedPosition, -s.sx, s.sy, 20);
    m_ownTool = createSprite(this, kKitchenScrewFiles.driver[0], kParkedPosition, s.sx, s.sy, 20);
    m_ownTool->setTexture(own.sprite);
    // The tip is never shown: its bounding box is the contact area tested against the spots.
    // m_repair receives the same sprite as its probe.
    m_tip = createSprite(this, "CloseNormal.png", kParkedPosition, s.sx, s.sy, 0);
    m_tip->setVisible(false);
    m_done.build(this, kDonePlace);
    // This screw is a child of the driver, so it moves and scales with it; z -1 puts it behind the
    // driver's picture.
    eng::Sprite* tipScrew = createSprite(driver, kKitchenScrewFiles.screw[3], kTipScrewInDriver, 1, 1, -1);
    tipScrew->setVisible(false);

    ScrewRepair::Handlers handlers;
    handlers.toolCome = [this] { Tool_Come(); };
    handlers.coverOff = [this] { coverOff(); };
    handlers.allBack = [this] { m_done.show(); };
    // The screws borrow hints 1 to 4, the same slots that setIndication uses for the own tool's
    // spots, so hideArrows clears either kind.
    const std::array<Hand_Indication*, kScrews> screwHints = {m_hints[1], m_hints[2], m_hints[3], m_hints[4]};
    m_repair.setUp(this, m_panel, screwHints, m_numbers, kKitchenScrewFiles,
                   {driver, tipScrew, m_tip, m_cover, m_driverButton}, std::move(handlers));
    for (size_t i = 0; i < m_screwSprites.size(); ++i)
        m_repair.addScrew(m_screwSprites[i], m_layout.driverStops[i]);
    m_repair.addButton(m_driverButton, kDriverHome);
    m_repair.addButton(m_toolButton, kToolHome);
}

void FridgeBackRepair::finishSetUp() {
    // The buttons wait out of view for 1.5 seconds before they first slide in.
    after(kToolComeAfter, [this] { Tool_Come(); });
    finishPlaySceneSetUp();
}

// --- touches ---------------------------------------------------------------------------------

bool FridgeBackRepair::onTouchBegan(Vec2 p) {
    // A touch during a lock or a running drag is accepted but does nothing, so a second finger
    // cannot start another action.
    if (isLocked() || isDragging()) return true;
    if (m_repair.takeForUnscrewing(p)) {
        m_mode = Mode::Unscrewing;
        return true;
    }
    // The hit area is the whole button in both cases; the layout chooses only whether the button's
    // or the icon's opacity shows that the tool is ready.
    const eng::Node* gate = m_layout.ownTool.gate == Gate::Button ? m_toolButton : m_toolIcon;
    if (m_toolButton->getBoundingBox().containsPoint(p) && gate->getOpacity() == 255) {
        takeOwnTool(p);
        return true;
    }
    if (m_repair.takeForScrewingBack(p)) {
        m_mode = Mode::ScrewingBack;
        return true;
    }
    if (m_repair.tapCover(p)) {
        // A tap on the cover can be handled without the cover being picked up, so the mode changes
        // only when it is really held.
        if (m_repair.held() == ScrewRepair::Held::Cover) m_mode = Mode::CoverBack;
        return true;
    }
    if (m_done.tap(p)) {
        Tap_Sound();
        leave();
    }
    return true;
}

void FridgeBackRepair::takeOwnTool(Vec2 p) {
    m_mode = Mode::OwnTool;
    m_ownToolHeld = true;
    Tool_Out();
    Tap_Sound();
    // Needs m_mode to be OwnTool already, or no arrows would appear over the open spots.
    setIndication();
    ViewScales s = ViewScales::current();
    // m_repair shares this tip, so its scale is set again at each take instead of trusting what
    // the screwdriver left.
    m_tip->setScale(m_numbers.probeScale * s.sx, m_numbers.probeScale * s.sy);
    m_tip->setPosition(p);
    m_ownTool->setVisible(true);
    // The tool starts right at the finger; the layout's offsets and the contact test begin with
    // the first move.
    m_ownTool->setPosition(p);
}

void FridgeBackRepair::onTouchMoved(Vec2 p) {
    if (isLocked() || !isDragging()) return;
    m_panel->Hide_Panal();
    if (m_ownToolHeld)
        moveOwnTool(p);
    else
        m_repair.move(p);
}

void FridgeBackRepair::moveOwnTool(Vec2 p) {
    m_tip->setPosition(p + m_layout.ownTool.tipOffset);
    m_ownTool->setPosition(p + m_layout.ownTool.spriteOffset);
    // A negative result means nothing was touched and the drag goes on. On a hit the tool stops
    // following the finger and spotApplied takes over; parking the sprite and recalling the
    // buttons are not done here.
    const int spot = m_spots.apply(m_tip->getBoundingBox());
    if (spot < 0) return;
    m_ownToolHeld = false;
    m_panel->Show_Panal();
    m_hints[static_cast<size_t>(spot + 1)]->HideArrow();
    spotApplied(spot);
}

void FridgeBackRepair::onTouchEnded(Vec2) {
    if (isLocked() || !isDragging()) return;
    m_panel->Show_Panal();
    hideArrows();
    if (!m_ownToolHeld) {
        m_repair.release();
        return;
    }
    // Let go without reaching a spot, the tool is parked and the buttons return, so it can be
    // taken again.
    m_ownToolHeld = false;
    Tool_Come();
    parkOwnTool();
}

void FridgeBackRepair::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void FridgeBackRepair::Tool_Come() {
    m_repair.slideButtonsHome();
    // With this layout choice the screwdriver, dimmed in coverOff, lights up again when the
    // buttons return, provided screwing back is allowed.
    if (m_layout.driverLight == DriverLight::OnToolComeOnceSeated && m_repair.screwBackAllowed())
        m_driverButton->setOpacity(255);
}

void FridgeBackRepair::Tool_Out() {
    m_repair.slideButtonsOut();
}

void FridgeBackRepair::setIndication() {
    if (m_mode == Mode::Unscrewing || m_mode == Mode::ScrewingBack) {
        m_repair.indicate();
        return;
    }
    if (m_mode != Mode::OwnTool) return;
    const OwnTool& own = m_layout.ownTool;
    for (int spot = 0; spot < m_spots.size(); ++spot) {
        // Spots already applied get no arrow, so a second take of the tool points just at what is
        // left.
        if (m_spots.isApplied(spot)) continue;
        Hand_Indication* hint = m_hints[static_cast<size_t>(spot + 1)];
        hint->HideArrow();
        hint->ArrowHint(m_spots.square(spot).origin, 0, own.arrowDelay, own.arrowScale, -1);
    }
}

void FridgeBackRepair::isCableDone() {
    // The other layout choice lights the screwdriver here, as soon as the cover may go back,
    // rather than waiting for Tool_Come.
    if (m_layout.driverLight == DriverLight::WhenCoverMayGoBack) m_driverButton->setOpacity(255);
    m_repair.coverMayGoBack();
}

// --- helpers ---------------------------------------------------------------------------------

void FridgeBackRepair::coverOff() {
    // In this mode setIndication shows nothing; the spot arrows wait until the own tool is taken.
    m_mode = Mode::CoverOff;
    m_driverButton->setOpacity(kDimmed);
    lightOwnTool(true);
    Tool_Come();
    setIndication();
}

void FridgeBackRepair::lightOwnTool(bool lit) {
    // Dims or lights the same node that onTouchBegan tests, so look and lock stay in step.
    eng::Node* gate = m_layout.ownTool.gate == Gate::Button ? m_toolButton : m_toolIcon;
    gate->setOpacity(lit ? 255 : kDimmed);
}

void FridgeBackRepair::parkOwnTool() {
    m_ownTool->setVisible(false);
    m_ownTool->setPosition(kParkedPosition);
}

void FridgeBackRepair::hideArrows() {
    for (int slot = 1; slot <= kScrews; ++slot) m_hints[static_cast<size_t>(slot)]->HideArrow();
}
