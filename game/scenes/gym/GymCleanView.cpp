/*
 * Runs a cleaning level from one table and one number: a touch sets m_mode and m_dragging, and
 * moves and releases are then routed to the popup (modes below 5), the bin (5) or a tool (6 and
 * up). Progress passes along by callbacks: the last piece binned schedules the tool column, the
 * dirt's handlers report vanished dirt and finished tools, and checkView() arms the machine
 * through its tag. Binning a piece or finishing a tool clears m_dragging itself, so the release
 * that follows does nothing. The derived area opens and closes its popup through the helpers here,
 * and closing it schedules ViewComplete().
 */
#include "scenes/gym/GymCleanView.h"

#include <algorithm>

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

namespace {

using eng::Vec2;

// Indexed by tool number, top row first, so a table may hold at most kMaxTools tools; a shorter
// one leaves the lower rows empty.
constexpr std::array<float, GymCleanView::kMaxTools> kButtonYs = {646, 525, 403, 282, 159};
constexpr float kButtonX = 960;
constexpr int kButtonZ = 10, kToolZ = 20;
constexpr ToolColumn::Numbers kColumn = {
    .waitingX = 1200, .outX = 1500, .slideTime = 0.2f, .dimmed = 150, .putBack = ToolColumn::PutBack::Vanish};

// The design space is 1024 wide (the background is centred on x 512), so x 1500 lies beyond its
// right edge. It equals binOut, so the bin waits and leaves out of sight.
constexpr Vec2 kBinWaiting{1500, 94};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f;
constexpr int kBinFrontZ = 21;
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 60},
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {946, 94},
    .binOut = {1500, 94},
    .slideInTime = 0.2f,
    .slideOutTime = 0.2f,
};
constexpr BinCountdown::JumpLanding kLanding = {.start = {946, 115},
                                                .end = {946, 95},
                                                .time = 0.8f,
                                                .height = 100,
                                                .jumps = 1,
                                                .turn = 720,
                                                .turnTime = 0.7f,
                                                .shrinkTime = 0.8f};
// Both count from the moment the last piece is binned: the bin starts out at 1 s and needs 0.2 s,
// so it has gone by 1.2 s, 0.3 s before the tool buttons come.
constexpr float kBinOutAfter = 1, kToolsComeAfter = 1.5f;
constexpr Vec2 kBinHint{946, 94};

constexpr int kRubThreshold = 60;
constexpr float kDirtBurstDelay = 0.5f;
constexpr float kDustGate = 1;

constexpr float kFirstHintDelay = 1.5f, kHintDelay = 0.3f, kHintScale = 0.3f;
constexpr float kArrowDelay = 0.5f, kArrowScale = 0.35f, kHandDelay = 0.5f;
constexpr float kBlinkDelay = 0.3f, kBlinkScale = 0.3f;
constexpr float kStarsDelay = 1;
constexpr int kPopupZ = 99;
constexpr float kPopupOpenTime = 0.5f, kPopupCloseTime = 0.5f;
constexpr float kEndBurstDelay = 1.5f, kEndAfter = 1.5f, kEndBurstDy = -60;

}  // namespace

// The building has to happen here and not in the constructor, because buildPopup() is virtual and
// a call from the base constructor would not reach the area's override. The hint layers come
// before the first hint, and the bin's pieces too: the hint starts from the home of piece 0, so
// the table needs at least one piece.
bool GymCleanView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_panel = addPanel(this, m_table.panelZ, m_table.coinAt, m_table.barAt);
    keepInGlobal(*m_table.panelGlobal, m_panel);
    // Entry 0 is skipped on both sides so that a hint layer's number is its index. The area's
    // global array therefore needs at least 10 entries, as subspan(1, 9) on a shorter span is
    // undefined.
    addHintLayers(std::span(m_hints).subspan(1), m_table.hintGlobals.subspan(1, kHintLayers), 100);
    buildRoom();
    buildRubbishAndBin();
    buildDirt();
    buildTools();
    buildPopup();
    const ViewScales s = ViewScales::current();
    m_column.makeProbe(this, m_table.probeScale * s.sx, m_table.probeScale * s.sy, 0);
    m_dust = createStoppedParticles(this, "dust_particles_big.plist", kParkedPosition, 1, 1, 0);
    m_hints[1]->OneWayMove(m_bin.home(0), s.scaled(kBinHint), 0, kFirstHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

void GymCleanView::buildRoom() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "UP_GRV_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    m_machine = createSprite(this, m_table.machine, s.scaled(m_table.machineAt), s.sx, s.sy, 0);
    // Tag 0 means the machine can't be tapped yet; checkView() raises it to kMachineReadyTag and
    // the tap moves it on to kMachineOpenedTag.
    m_machine->setTag(0);
}

void GymCleanView::buildRubbishAndBin() {
    const ViewScales s = ViewScales::current();
    const int count = static_cast<int>(m_table.rubbishHomes.size());
    m_bin = BinCountdown(kBinNumbers);
    for (int i = 0; i < count; ++i) {
        // m_shadows is either empty or parallel to the pieces, index for index; takeRubbish() and
        // onTouchEnded() rely on that. With a shadow picture set, shadowPlaces must be as long as
        // rubbishHomes.
        if (m_table.shadow)
            m_shadows.push_back(createSprite(this, numberedName(m_table.shadow, i + 1),
                                             s.scaled(m_table.shadowPlaces[static_cast<size_t>(i)]), s.sx,
                                             s.sy, 0));
        m_bin.addObject(createSprite(this, numberedName(m_table.rubbish, i + 1),
                                     s.scaled(m_table.rubbishHomes[static_cast<size_t>(i)]), s.sx, s.sy,
                                     i == 0 ? m_table.firstPieceZ : 0));
    }
    m_bin.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, count));
    m_bin.slideIn(kBinInAfter);
}

// Family f of the table goes to m_dirt[f] and is rubbed by tool f, so families and tools must
// match in number and order and neither may exceed kMaxTools.
void GymCleanView::buildDirt() {
    const ViewScales s = ViewScales::current();
    const std::span<const Dirt> families = m_table.dirt;
    for (int t = 0; t < tools(); ++t)
        m_dirt[static_cast<size_t>(t)] =
            RubOut({.step = m_table.tools[static_cast<size_t>(t)].step, .threshold = kRubThreshold});
    // Takes one run of neighbouring families with the same group at a time. Groups 0, 1, 1, 2 give
    // the runs [0, 1), [1, 3) and [3, 4); equal groups that are not next to each other would not
    // be interleaved.
    for (size_t first = 0; first < families.size();) {
        size_t end = first + 1;
        while (end < families.size() && families[end].group == families[first].group) ++end;
        size_t most = 0;
        for (size_t f = first; f < end; ++f) most = std::max(most, families[f].places.size());
        // Number first, family second: in a run of two families with two dirts each the order is
        // A1, B1, A2, B2. The order of creation matters because all the dirt shares local z 0.
        for (size_t n = 0; n < most; ++n)
            for (size_t f = first; f < end; ++f) {
                // Families in a run may differ in length; the shorter one simply drops out of the
                // later rounds.
                if (n >= families[f].places.size()) continue;
                m_dirt[f].add(createSprite(this, numberedName(families[f].picture, static_cast<int>(n) + 1),
                                           s.scaled(families[f].places[n]), s.sx, s.sy, 0));
            }
        first = end;
    }
    for (int t = 0; t < tools(); ++t) {
        // The tool number is captured by value, so each family reports under its own tool whatever
        // m_mode holds at the time.
        m_dirt[static_cast<size_t>(t)].setHandlers({.rubbed = [this, t](int) { dirtRubbed(t); },
                                                    .vanished = [this, t](int d) { dirtVanished(t, d); },
                                                    .finished = [this, t] { toolFinished(t); }});
        m_sounds[static_cast<size_t>(t)] = SoundWindow(this, m_table.tools[static_cast<size_t>(t)].sound);
    }
}

void GymCleanView::buildTools() {
    const ViewScales s = ViewScales::current();
    m_column = ToolColumn(kColumn);
    for (int t = 0; t < tools(); ++t) {
        const Tool& row = m_table.tools[static_cast<size_t>(t)];
        const Vec2 home{kButtonX, kButtonYs[static_cast<size_t>(t)]};
        eng::Sprite* button = createSprite(this, "KC_Button.png", s.scaled(home), s.sx, s.sy, kButtonZ);
        // The icon is a child of the button, so its place is in the button's own space and its
        // scale multiplies with the button's; scaling it with the window again would count the
        // window twice.
        eng::Sprite* icon =
            createSprite(button, numberedName(m_table.icon, t + 1),
                         m_table.iconPlaces[static_cast<size_t>(t)], m_table.iconScale, m_table.iconScale, 0);
        eng::Sprite* inHand = createSprite(this, row.inHand, kParkedPosition, s.sx, s.sy, kToolZ);
        inHand->setVisible(false);
        eng::ParticleSystem* mist =
            row.mist ? createStoppedParticles(inHand, row.mist, row.mistAt, 1, 1, 1) : nullptr;
        m_column.add({.button = button,
                      .icon = icon,
                      .home = home,
                      .sprite = inHand,
                      .grip = {.spriteOffset = row.toolOffset, .probeOffset = row.probeOffset},
                      .particle = mist});
    }
}

// The returned pointer does not own the layer: the scene holds it as a child, and it stays valid
// as long as it remains one.
eng::Node* GymCleanView::makePopupLayer() {
    auto popup = eng::Layer::create();
    popup->setScale(0);
    addChild(popup, kPopupZ);
    addToPopup(popup.get(), "UP_PGV_Popup.png", {432, 389});
    addToPopup(popup.get(), "UP_PGV_PopPanel.png", {930, 392});
    return popup.get();
}

eng::Sprite* GymCleanView::addToPopup(eng::Node* popup, const std::string& picture, Vec2 at, int z) {
    const ViewScales s = ViewScales::current();
    return createSprite(popup, picture, s.scaled(at), s.sx, s.sy, z);
}

eng::Sprite* GymCleanView::makePopupProbe(eng::Node* popup) {
    auto probe = eng::Sprite::create("CloseNormal.png");
    probe->setVisible(false);
    probe->setPosition(kParkedPosition);
    popup->addChild(probe, 0);
    return probe.get();
}

// m_popupOpen is set before the layer has grown, so touches already go to the popup's own picks
// during the 0.5 s of opening.
void GymCleanView::openPopup(eng::Node* popup) {
    m_popupOpen = true;
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    popup->runAction(eng::ScaleTo::create(kPopupOpenTime, 1));
    m_hints[1]->HideHand();
}

// Touches leave the popup at once, while the layer is still shrinking. The machine keeps
// kMachineOpenedTag, so it can't be tapped open again in the 1.5 s before the end menu.
void GymCleanView::closePopup(eng::Node* popup, const char* repaired) {
    m_popupOpen = false;
    m_panel->Show_Panal();
    m_machine->setTexture(repaired);
    eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
    popup->runAction(eng::ScaleTo::create(kPopupCloseTime, 0));
    const Vec2 burst = m_machine->getPosition() + ViewScales::current().scaled(0, kEndBurstDy);
    m_panel->Particle1(burst, kEndBurstDelay, false, how_many_coin);
    after(kEndAfter, [this] { ViewComplete(); });
}

// Goes through world space because the popup has its own scale and position; the scene's
// coordinates match the layer's only by coincidence.
eng::Vec2 GymCleanView::inPopup(eng::Node* popup, Vec2 p) const {
    return popup->convertToNodeSpace(convertToWorldSpace(p));
}

// --- touches ---------------------------------------------------------------------------------

bool GymCleanView::onTouchBegan(Vec2 p) {
    // The popup flag is read before tapMachine() can set it, so the tap that opens the popup isn't
    // also taken as a pick inside it.
    if (m_popupOpen) {
        pickInPopup(p);
    } else {
        takeTool(p);
    }
    // Tried after a tool pick as well: a tool in hand sets m_dragging, which makes takeRubbish()
    // refuse, and the machine isn't ready until all tools are finished.
    if (!tapMachine(p)) takeRubbish(p);
    return true;
}

bool GymCleanView::takeTool(Vec2 p) {
    if (m_dragging) return false;
    const int t = m_column.toolAt(p);
    if (t < 0) return false;
    // The tool number is folded into the mode: the third tool has t = 2 and mode 8, and rub() gets
    // 2 back as 8 - 6. It must be set before setIndication(), which reads it.
    m_mode = kFirstToolMode + t;
    m_dragging = true;
    m_column.take(t, p);
    Tap_Sound();
    setIndication();
    return true;
}

bool GymCleanView::tapMachine(Vec2 p) {
    if (m_machine->getTag() != kMachineReadyTag || !m_machine->getBoundingBox().containsPoint(p))
        return false;
    // Changing the tag first makes this a single event: a second tap fails the test above.
    m_machine->setTag(kMachineOpenedTag);
    BridgeClass::admobFullAd();
    OpenLayerRepair();
    Tap_Sound();
    return true;
}

bool GymCleanView::takeRubbish(Vec2 p) {
    if (m_dragging) return false;
    const int i = m_bin.pick(p);
    if (i < 0) return false;
    m_mode = kRubbishMode;
    m_dragging = true;
    if (!m_shadows.empty()) m_shadows[static_cast<size_t>(i)]->setVisible(false);
    m_hints[1]->HideHand();
    Tap_Sound();
    return true;
}

void GymCleanView::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    // Modes 1 to 4 belong to the popup, so its pick must call setMode(); until then m_mode still
    // holds the last tool's number and the move would go to rub().
    if (m_mode < kRubbishMode)
        moveInPopup(p);
    else if (m_mode == kRubbishMode)
        carryRubbish(p);
    else
        rub(p);
}

void GymCleanView::carryRubbish(Vec2 p) {
    m_bin.carry(p);
    if (m_bin.isOverBin()) binned();
}

void GymCleanView::binned() {
    // Ends the drag while the finger may still be down. Without this the release would send the
    // binned piece home and show its shadow again.
    m_dragging = false;
    const int i = m_bin.bin();
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_panel->Show_Panal();
    m_bin.jumpIn(i, kLanding);
    m_panel->Particle1(m_bin.object(i)->getPosition(), m_table.binBurstDelay, false, how_many_coin);
    setIndication();
    // With pieces left the next one has just been hinted; with none left setIndication() returned
    // without a hint and the tool phase is scheduled.
    if (m_bin.firstLeft() >= 0) return;
    appriciation();
    m_bin.slideOut(kBinOutAfter);
    after(kToolsComeAfter, [this] { Tool_Come(); });
}

void GymCleanView::rub(Vec2 p) {
    const int t = m_mode - kFirstToolMode;
    const Tool& tool = m_table.tools[static_cast<size_t>(t)];
    // The column moves first, because the dust may take its place from the probe and the rubbing
    // uses the tip, both of which would otherwise lag one move behind.
    m_column.follow(p);
    dustFollows(tool, p);
    m_dirt[static_cast<size_t>(t)].rub(m_column.tip());
}

void GymCleanView::dustFollows(const Tool& tool, Vec2 p) {
    if (tool.dust == Dust::AtProbe) m_dust->setPosition(m_column.probe()->getPosition());
    if (tool.dust == Dust::AtFinger) m_dust->setPosition(p + ViewScales::current().scaled(tool.dustOffset));
}

void GymCleanView::dirtRubbed(int t) {
    m_sounds[static_cast<size_t>(t)].play();
    if (m_table.tools[static_cast<size_t>(t)].dust == Dust::None) return;
    // The background's plain delay is the gate: the cloud restarts at most once a second.
    if (m_background->getNumberOfRunningActions() > 0) return;
    // Any other action run on the background would hold the dust back as well, because the gate
    // counts all its running actions.
    m_background->runAction(eng::DelayTime::create(kDustGate));
    m_dust->resetSystem();
}

void GymCleanView::dirtVanished(int t, int d) {
    const Tool& tool = m_table.tools[static_cast<size_t>(t)];
    eng::Node* dirt = m_dirt[static_cast<size_t>(t)].dirt(d);
    if (tool.hint == Hint::Arrows) {
        // Dirt counts from 0 and hint layers from 1: dirt 0 has its arrow on layer 1 and dirt 8 on
        // layer 9. A tenth dirt has no arrow to hide.
        if (d + 1 <= kHintLayers) m_hints[static_cast<size_t>(d + 1)]->HideArrow();
    } else {
        m_hints[1]->HideHand();
        setIndication();
    }
    m_panel->Particle1(dirt->getPosition(), kDirtBurstDelay, false, how_many_coin);
}

void GymCleanView::toolFinished(int t) {
    m_sounds[static_cast<size_t>(t)].rearm();
    m_panel->Show_Panal();
    // Clearing the drag here keeps the coming release from putting down a tool that is already
    // finished. The column must record the finish before checkView() asks whether all are done.
    m_dragging = false;
    appriciation();
    m_column.finish();
    m_hints[1]->HideHand();
    if (m_dust) m_dust->stopSystem();
    checkView();
}

void GymCleanView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    for (SoundWindow& sound : m_sounds) sound.stop();
    if (m_mode < kRubbishMode) {
        dropInPopup();
    } else if (m_mode == kRubbishMode) {
        // The carried index is read before sendHome() ends the carry, since the shadow to show
        // again is found by it.
        const int i = m_bin.carried();
        m_bin.sendHome();
        m_hints[1]->HideHand();
        setIndication();
        if (i >= 0 && !m_shadows.empty()) m_shadows[static_cast<size_t>(i)]->setVisible(true);
    } else {
        putToolDown();
    }
}

void GymCleanView::putToolDown() {
    const int t = m_mode - kFirstToolMode;
    m_column.putDown();
    if (m_dust) m_dust->stopSystem();
    if (m_table.tools[static_cast<size_t>(t)].hint == Hint::Arrows) {
        // Stops at the shorter of the family's size and the nine hint layers, which are the layers
        // setIndication() may have used.
        for (int d = 1; d <= m_dirt[static_cast<size_t>(t)].size() && d <= kHintLayers; ++d)
            m_hints[static_cast<size_t>(d)]->HideArrow();
    } else {
        m_hints[1]->HideHand();
    }
}

void GymCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void GymCleanView::Tool_Out() {
    m_column.out();
}

void GymCleanView::Tool_Come() {
    m_column.comeHome();
}

void GymCleanView::checkView() {
    if (!m_column.allFinished()) {
        Tool_Come();
        return;
    }
    // From here on the next tap on the machine opens the popup; the hand blinks over it until
    // openPopup() hides it.
    m_machine->setTag(kMachineReadyTag);
    m_hints[1]->HideHand();
    const Vec2 at = m_machine->getPosition() + ViewScales::current().scaled(0, m_table.machineBlinkDy);
    m_hints[1]->Blink(at, 0, kBlinkDelay, kBlinkScale, -1);
}

void GymCleanView::setIndication() {
    if (m_mode < kRubbishMode) {
        popupIndication();
        return;
    }
    const ViewScales s = ViewScales::current();
    if (m_mode == kRubbishMode) {
        const int i = m_bin.firstLeft();
        if (i < 0) return;
        m_hints[1]->HideHand();
        m_hints[1]->OneWayMove(m_bin.home(i), s.scaled(kBinHint), 0, kHintDelay, kHintScale, -1);
        return;
    }
    const int t = m_mode - kFirstToolMode;
    const Tool& tool = m_table.tools[static_cast<size_t>(t)];
    const RubOut& family = m_dirt[static_cast<size_t>(t)];
    if (tool.hint == Hint::Arrows) {
        // Arrows go up on all dirt still showing at once, each on its own layer; dirt beyond the
        // ninth can still be rubbed but gets no arrow.
        for (int d = 0; d < family.size() && d < kHintLayers; ++d) {
            if (!family.isShowing(d)) continue;
            Hand_Indication* arrow = m_hints[static_cast<size_t>(d + 1)];
            arrow->HideArrow();
            arrow->ArrowHint(family.dirt(d)->getPosition(), 0, kArrowDelay, kArrowScale, -1);
        }
        return;
    }
    const int d = family.firstShowing();
    if (d < 0) return;
    const Vec2 at = family.dirt(d)->getPosition();
    // The swing is sideways and applies to both sides: the default of 10 moves the hand across 20
    // design units, centred on the dirt.
    const Vec2 swing = s.scaled(tool.hintSwing, 0);
    m_hints[1]->HideHand();
    m_hints[1]->TowWayMove(at - swing, at + swing, 0, kHandDelay, tool.hintScale, -1);
}

void GymCleanView::resetSFX() {
    for (SoundWindow& sound : m_sounds) sound.stop();
}

void GymCleanView::ViewComplete() {
    m_hints[1]->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}
