/*
 * Runs the clean-up in three stages: litter into the bin, two tools over their dirt, then the done
 * button. The touch handlers route the finger to m_tools, m_done or m_litter, and the class
 * answers through callbacks and binCarried() with sounds, coins, hints and the step to the next
 * stage. m_mode remembers the last pick-up and decides where setIndication() points. init() must
 * keep its order: the panel before the tools that take it, the litter before its bin, and the dirt
 * sprites before CreateLayer() registers them.
 */
#include "scenes/sports/BasketBallCleanView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/sports/BasketBall_PlayView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_BasketBallClean = nullptr;
Hand_Indication* hand_BasketBallClean = nullptr;

namespace {

using eng::Vec2;

constexpr std::array<Vec2, BasketBallCleanView::kLitter> kLitterHomes = {
    {{564, 253}, {858, 380}, {237, 376}, {219, 310}, {911, 85}, {491, 373}, {815, 214}}};
static_assert(kLitterHomes.size() == 7);
constexpr std::array<Vec2, BasketBallCleanView::kPatches> kFloorDust = {{{570, 360}, {689, 191}, {455, 237}}};
constexpr std::array<Vec2, BasketBallCleanView::kPatches> kWebs = {{{186, 322}, {723, 297}, {498, 187}}};
static_assert(kFloorDust.size() == 3 && kWebs.size() == 3);

constexpr Vec2 kBinWaiting{-1500, 94};
constexpr Vec2 kBinIn{96, 94};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f, kBinOutAfter = 1, kPopupAfter = 1;
// One above the z of a carried piece, 20, so a piece held over the bin passes behind its front.
constexpr int kBinFrontZ = 21;
constexpr BinCountdown::Numbers kLitterNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = kBinIn,
    .binOut = kBinWaiting,
};
// The jump starts 23 above its end at the same x, so the piece drops straight down. Its 720
// degrees, two full turns, take 0.7 s of the 0.8 s and are over before it lands.
constexpr Vec2 kLandingStart{91, 123};
constexpr BinCountdown::JumpLanding kLanding = {
    .start = kLandingStart, .end = {91, 100}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
constexpr float kBurstDelay = 0.5f;

// These values index kToolRows and are the tool numbers the callbacks receive, so the enum and the
// rows must keep the same order.
enum Tool { kWebCleaner = 0, kFloorCleaner = 1 };
constexpr std::array<SidePanelTools::Tool, 2> kToolRows = {{
    {.button = {900, 549},
     .probeOffset = {-30, -110},
     .clip = {"Web_Clean.mp3", 0.43f, true},
     .picture = 2,
     .clipOverShowingOnly = true},
    {.button = {901, 261}, .probeOffset = {-30, -125}, .clip = {"WaterClean.mp3", 3.38f, true}, .picture = 4},
}};
constexpr SidePanelTools::Numbers kToolNumbers = {.side = SidePanelTools::Side::Right,
                                                  .panelPicture = "Tv_Panel.png",
                                                  .panelAt = {902, 404},
                                                  .buttonPicture = "Tv_PanelTool%d.png",
                                                  .toolPicture = "Tv_UseTool%d.png",
                                                  .panelZ = 99,
                                                  .panelStartsOut = true,
                                                  .toolZ = 20,
                                                  .rubStep = 2,
                                                  .snapAt = 50,
                                                  .probeScale = {1, 1},
                                                  .probeZ = 0,
                                                  .slideTime = 0.5f,
                                                  .hidesPanelButtons = false};
// Equal to the web cleaner's probeOffset in kToolRows, so the dust rises where the tool rubs;
// change the two together.
constexpr Vec2 kDustAtProbe{-30, -110};  // raw, from the finger
constexpr float kDustRestartGap = 1;

constexpr Vec2 kDoneAt{962, 712};
constexpr DoneButton::Numbers kDoneNumbers = {.pulseLow = 1.3f, .answersOnce = true};

constexpr float kHintDelay = 1, kFirstHintDelay = 2, kHintScale = 0.5f, kHintSwing = 30;
constexpr int kPatchHintRotation = -25;

}  // namespace

eng::Ptr<eng::Scene> BasketBallCleanView::createScene() {
    return sceneWith(new BasketBallCleanView());
}

bool BasketBallCleanView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    buildPanelAndHint();
    buildGround();
    buildBin();
    buildDirt();
    CreateLayer();
    m_tools.makeProbeAndFountain();
    // The bin is still waiting off screen, so the hand is sent to where it will stand, not to its
    // present position. The delay of 2 s starts the hand half a second after the bin begins to
    // slide.
    m_hand->OneWayMove(m_litter.home(0), ViewScales::current().scaled(kBinIn), 0, kFirstHintDelay, kHintScale,
                       -1);
    m_dust = createStoppedParticles(this, "dust_particles_big.plist", {}, 1, 1, 0);
    m_done = DoneButton(kDoneNumbers);
    m_done.build(this, kDoneAt);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void BasketBallCleanView::buildPanelAndHint() {
    m_hand = addHintLayer(99);
    keepInGlobal(hand_BasketBallClean, m_hand);
    isLevelClean = true;
    m_panel = addPanel(this, 100, {210, 719}, {340, 719});
    keepInGlobal(setting_BasketBallClean, m_panel);
}

void BasketBallCleanView::buildGround() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "UP_BasketBall_BG.png", windowCentre(), s.sx, s.sy, 0);
    // The numbers are set by assigning a new countdown, which would wipe earlier additions, so
    // this has to come before addObject() and addBin().
    m_litter = BinCountdown(kLitterNumbers);
    for (eng::Sprite* litter :
         createNumberedSprites(this, "UP_Cr_DustbinItm%d.png", kLitterHomes, s.sx, s.sy, 0))
        m_litter.addObject(litter);
}

void BasketBallCleanView::buildBin() {
    m_litter.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, kLitter));
    m_litter.slideIn(kBinInAfter);
}

void BasketBallCleanView::buildDirt() {
    const ViewScales s = ViewScales::current();
    m_floorDust = createNumberedSprites(this, "UP_GymP_FlrDust%d.png", kFloorDust, s.sx, s.sy, 0);
    m_webs = createNumberedSprites(this, "Tv_webDirt%d.png", kWebs, s.sx, s.sy, 0);
}

void BasketBallCleanView::CreateLayer() {
    m_tools.build(this, m_panel, kToolNumbers, kToolRows,
                  {.taken =
                       [this](int tool) {
                           // Set before setIndication(), which reads m_mode to choose between webs
                           // and floor dust.
                           m_mode = tool == kWebCleaner ? Mode::WebCleaner : Mode::FloorCleaner;
                           eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
                           setIndication();
                       },
                   .vanished = [this](int tool, int patch) { patchCleared(tool, patch); },
                   .finished = [this](int tool) { toolFinished(tool); },
                   .putDown =
                       [this](int tool) {
                           if (tool == kWebCleaner) m_dust->stopSystem();
                           eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
                       },
                   .rubbed =
                       [this](int tool, int) {
                           // The background sprite doubles as a timer: its running delay marks the
                           // second since the last restart, so steady rubbing restarts the dust at
                           // most once a second. Another action put on the background would hold
                           // the dust back.
                           if (tool != kWebCleaner || m_background->getNumberOfRunningActions() > 0) return;
                           m_dust->resetSystem();
                           m_background->runAction(eng::DelayTime::create(kDustRestartGap));
                       }});
    m_tools.addFamily(kWebCleaner, m_webs);
    m_tools.addFamily(kFloorCleaner, m_floorDust);
}

// --- touches ---------------------------------------------------------------------------------

bool BasketBallCleanView::onTouchBegan(Vec2 p) {
    // A touch that comes while something is held is claimed and ignored, so a second finger can't
    // pick up anything else.
    if (m_tools.isHeld() || m_litter.carried() >= 0) return true;
    if (m_tools.take(p)) return true;
    if (m_done.tap(p)) {
        leaveForThePlay();
        return true;
    }
    if (m_litter.pick(p) < 0) return true;
    m_mode = Mode::Litter;
    m_hand->HideHand();
    Tap_Sound();
    return true;
}

void BasketBallCleanView::onTouchMoved(Vec2 p) {
    if (m_tools.isHeld()) {
        if (m_mode == Mode::WebCleaner) m_dust->setPosition(p + kDustAtProbe);
        m_tools.move(p);
        return;
    }
    if (m_litter.carried() < 0) return;
    m_litter.carry(p);
    // A piece goes in as soon as it is over the bin, without waiting for the finger to lift. After
    // that nothing is carried, and the rest of the touch does nothing.
    if (m_litter.isOverBin()) binCarried();
}

void BasketBallCleanView::onTouchEnded(Vec2) {
    if (m_tools.isHeld()) {
        m_tools.release();
        m_hand->HideHand();
        return;
    }
    if (m_litter.carried() < 0) return;
    m_panel->Show_Panal();
    // With homeTime at 0, a piece let go outside the bin is back in its place at once.
    m_litter.sendHome();
    m_hand->HideHand();
}

void BasketBallCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the stages --------------------------------------------------------------------------------

void BasketBallCleanView::binCarried() {
    const int i = m_litter.bin();
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_litter.jumpIn(i, kLanding);
    m_panel->Show_Panal();
    setIndication();
    m_panel->Particle1(ViewScales::current().scaled(kLandingStart), kBurstDelay, false, how_many_coin);
    // Pieces one to six stop here. With the seventh, the bin's slide out and the tool popup are
    // both set for 1 s later, so one leaves as the other comes in.
    if (m_litter.counted() < kLitter) return;
    appriciation();
    m_litter.slideOut(kBinOutAfter);
    after(kPopupAfter, [this] { OpenPopup(); });
}

void BasketBallCleanView::patchCleared(int tool, int patch) {
    // Hidden here as well as in setIndication(), because that returns early when no patch is left
    // and the hand would go on rubbing over an empty spot.
    m_hand->HideHand();
    m_panel->Particle1(m_tools.family(tool).dirt(patch)->getPosition(), kBurstDelay, false, how_many_coin);
    setIndication();
}

void BasketBallCleanView::toolFinished(int tool) {
    appriciation();
    m_hand->HideHand();
    if (tool == kWebCleaner) m_dust->stopSystem();
    if (m_tools.allDone())
        m_done.show();
    else
        eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_panel->Show_Panal();
}

void BasketBallCleanView::leaveForThePlay() {
    Tap_Sound();
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->replaceScene(BasketBall_PlayView::createScene());
}

// --- named members ---------------------------------------------------------------------------

void BasketBallCleanView::OpenPopup() {
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_tools.panelIn();
}

void BasketBallCleanView::setIndication() {
    // m_mode isn't cleared when a piece or a tool is let go, so the hints keep to the last kind
    // taken until another is picked up. With no litter left this returns without touching the
    // hand, which the pick-up has already hidden.
    if (m_mode == Mode::Litter) {
        const int i = m_litter.firstLeft();
        if (i < 0) return;
        m_hand->HideHand();
        // Unlike the first hint in init(), this can read the bin's own position, since a piece has
        // just gone into it.
        m_hand->OneWayMove(m_litter.object(i)->getPosition(), m_litter.binBody()->getPosition(), 0,
                           kHintDelay, kHintScale, -1);
        return;
    }
    if (m_mode == Mode::None) return;
    eng::Node* patch = m_tools.firstDirtLeft(m_mode == Mode::WebCleaner ? kWebCleaner : kFloorCleaner);
    if (!patch) return;
    m_hand->HideHand();
    const Vec2 at = patch->getPosition();
    // A rubbing motion centred on the patch: for one at (186, 322) the hand goes from (156, 322)
    // to (216, 322). The swing of 30 isn't scaled with the window.
    m_hand->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kPatchHintRotation, kHintDelay,
                       kHintScale, -1);
}

void BasketBallCleanView::resetSFX() {
    m_tools.resetSFX();
}
