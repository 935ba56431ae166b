/*
 * Runs the clean-up as a chain of stages driven by touch. onTouchBegan decides what the finger
 * took and records it in m_mode; onTouchMoved passes the finger to the matching helper (bin, net
 * rub-out, grass rub-out or pump). The helpers' results come back through litterBinned,
 * patchCleared, netsDone and grassDone, which pay out, move the hint and open the next stage. The
 * later stages are gated by m_grassDone, m_pumpDone and the ball's tag. A delay running on the
 * background picture serves as the shared cool-down that idle() reads.
 */
#include "scenes/sports/FootBallCleanView.h"

#include <array>
#include <utility>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/sports/FootBall_PlayView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_FootBallClean = nullptr;
Hand_Indication* hand_FootBallClean = nullptr;

namespace {

using eng::Vec2;

// Design positions, scaled to the window when the sprites are made. Order matters: the first entry
// is where the opening hint starts. The array's length is tied to kLitter, the count handed to the
// bin.
constexpr std::array<Vec2, FootBallCleanView::kLitter> kLitterHomes = {
    {{885, 345}, {54, 284}, {195, 350}, {709, 300}, {589, 125}, {366, 209}, {802, 179}}};
constexpr std::array<Vec2, FootBallCleanView::kPatches> kGrassPatches = {{{950, 213}, {540, 196}, {63, 362}}};
constexpr std::array<Vec2, FootBallCleanView::kPatches> kNetPatches = {{{319, 464}, {676, 461}, {486, 410}}};
static_assert(kLitterHomes.size() == 7 && kGrassPatches.size() == 3 && kNetPatches.size() == 3);
constexpr Vec2 kNetsAt{564, 411};
constexpr int kRaisedNetPatches = 2;  // net patches 1 and 2 draw over the nets' own picture

// The same height, 94, is used for waiting, standing and leaving, so the bin travels along a level
// line: in from x -1500 to 96, out to -500.
constexpr Vec2 kBinWaiting{-1500, 94};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f, kBinOutAfter = 1;
constexpr int kBinFrontZ = 21;
constexpr BinCountdown::Numbers kLitterNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {96, 94},
    .binOut = {-500, 94},
};
// Used twice: a binned piece begins its jump here, and the coin burst for it starts at the same
// point.
constexpr Vec2 kLandingStart{91, 123};
constexpr BinCountdown::JumpLanding kLanding = {
    .start = kLandingStart, .end = {91, 100}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
constexpr float kBurstDelay = 0.1f;

// The net tool and then the cutter come to one rest point; each is carried 80 above the finger
// and, done, leaves for x 1500 at the finger's height. The cutter stays put until the first move.
enum Tool { kNetTool = 0, kCutter = 1 };
constexpr ToolColumn::Slide kNetSlide = {.waits = {1300, 250},
                                         .rest = {929, 250},
                                         .exit = {1500, 0},
                                         .exitFrom = ToolColumn::ExitFrom::FingerHeight,
                                         .wobble = ToolColumn::Wobble::rocking(5, 0.2f)};
// Rest and exit are taken from the net tool's slide, so moving the shared station means changing
// kNetSlide alone.
constexpr ToolColumn::Slide kCutterSlide = {.waits = {1500, 250},
                                            .rest = kNetSlide.rest,
                                            .exit = kNetSlide.exit,
                                            .exitFrom = kNetSlide.exitFrom,
                                            .taken = ToolColumn::Taken::Stays};
constexpr Vec2 kAboveFinger{0, 80};  // raw
constexpr ToolColumn::Grip kGrip = {.spriteOffset = kAboveFinger, .probeOffset = kAboveFinger};
constexpr float kCutterFrame = 0.4f, kParticleGap = 1;
constexpr RubOut::Numbers kPatchNumbers = {.step = 5, .threshold = 10};
constexpr SoundWindow::Numbers kNetClip = {"Web_Clean.mp3", 0.43f, true};
constexpr SoundWindow::Numbers kCutterClip = {"Cutting.mp3", 0.2f, true};
constexpr int kPatchDone = 10;

constexpr Vec2 kBallAt{506, 102};
constexpr float kBallScale = 0.6f;
// The ball's tag holds the progress of the last stages: kBallTapped once the pump popup is asked
// for, kDoneArmed when the done button shows, kDoneUsed once it is pressed. The values only have
// to differ from each other and from the tag of an untouched ball.
constexpr int kBallTapped = 10, kDoneArmed = 333, kDoneUsed = 334;
constexpr Vec2 kDoneAt{962, 712};
constexpr DoneButton::Numbers kDoneNumbers = {.pulseLow = 1.3f, .answersOnce = true};

// The pump popup: its own space, shifted 80 raw units right of the scene's.
constexpr float kPumpShift = 80;
constexpr int kPumpZ = 99;
constexpr Vec2 kPopupBackAt{432, 389}, kBallShadowAt{244, 116}, kHandleAt{632, 495}, kBodyAt{627, 218},
    kPumpPointAt{627, 185}, kPopupBallAt{378, 262}, kMeterAt{631, 272};
// With a start of -180 and 50 a stroke, the needle stops at -130, -80, -30 and finally 20 degrees.
constexpr float kMeterScale = 0.65f, kNeedleStart = -180, kNeedleStep = 50, kNeedleTurn = 1;
constexpr float kStrokeStep = 20;  // window units
constexpr Vec2 kHandleDown{0, -250};
// The cool-down has to outlast both the handle's trip (0.3 s down and 0.3 s up) and the needle's 1
// s turn. Both are relative to the current state, so an overlapping stroke would add up from a
// half-way position.
constexpr float kHandleMove = 0.3f, kStrokeCooldown = 1.5f, kPopupOpen = 0.5f, kPopupClose = 0.5f;
// The counter starts at 1 because it also numbers the ball pictures: four strokes take it to 5,
// the fullest ball.
constexpr int kFullCounter = 5;
constexpr Vec2 kPumpBurstAt{239, 199};
constexpr float kPumpBurstDelay = 0.5f, kCloseAfter = 1.5f;

constexpr float kHintDelay = 1, kFirstHintDelay = 2, kStrokeHintDelay = 2, kHintScale = 0.5f, kHintSwing = 30;
constexpr int kPatchHintRotation = -25;
constexpr Vec2 kStrokeHintFrom{700, 553}, kStrokeHintTo{700, 391};
constexpr float kBallHintBelow = 10, kBallHintDelay = 1;

}  // namespace

eng::Ptr<eng::Scene> FootBallCleanView::createScene() {
    return sceneWith(new FootBallCleanView());
}

// The build order matters: the first hint needs the hand from buildPanelAndHint and the litter
// homes from buildGround.
bool FootBallCleanView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    m_strokeCounter = 1;
    isLevelClean = true;
    buildPanelAndHint();
    buildGround();
    buildTools();
    // The target is the bin's final place and not its present one, because the bin is still
    // waiting off to the left until its delayed slide. setIndication could not give this hint: it
    // aims at the bin's current position and does nothing while m_mode is None.
    m_hand->OneWayMove(m_litter.home(0), ViewScales::current().scaled(kLitterNumbers.binIn), 0,
                       kFirstHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void FootBallCleanView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {195, 719}, {320, 719});
    keepInGlobal(setting_FootBallClean, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_FootBallClean, m_hand);
}

void FootBallCleanView::buildGround() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "UP_Fv_Background.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_Fv_Nets.png", s.scaled(kNetsAt), s.sx, s.sy, 0);
    m_litter = BinCountdown(kLitterNumbers);
    for (eng::Sprite* litter :
         createNumberedSprites(this, "UP_Cr_DustbinItm%d.png", kLitterHomes, s.sx, s.sy, 0))
        m_litter.addObject(litter);
    m_litter.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, kLitter));
    m_litter.slideIn(kBinInAfter);
    m_nets = RubOut(kPatchNumbers);
    m_grass = RubOut(kPatchNumbers);
    // One loop serves both sets because each has kPatches entries. The index given to add() is the
    // one that comes back in the vanished handler.
    for (size_t k = 0; k < kGrassPatches.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_grass.add(createSprite(this, numberedName("UP_Fv_Grass%d.png", n), s.scaled(kGrassPatches[k]), s.sx,
                                 s.sy, 0));
        m_nets.add(createSprite(this, numberedName("UP_Fv_NetDirt%d.png", n), s.scaled(kNetPatches[k]), s.sx,
                                s.sy, static_cast<int>(k) < kRaisedNetPatches ? 1 : 0));
    }
    // The rubbed handler may fire many times in one drag; idle() holds the dust to one restart a
    // second. Each cleared net patch is praised on its own, so netsDone adds no praise.
    m_nets.setHandlers({.rubbed =
                            [this](int) {
                                m_sound.play();
                                if (idle()) restartParticles(m_dust, m_dust->getPosition());
                            },
                        .vanished = [this](int i) { patchCleared(m_nets.dirt(i), true); },
                        .finished = [this] { netsDone(); }});
    // The clippings burst at the cutter, 80 above the finger. m_touchPoint is already the new
    // position here, since onTouchMoved stores it before it rubs. Patches are cleared without
    // praise because grassDone praises once for all three.
    m_grass.setHandlers({.rubbed =
                             [this](int) {
                                 m_sound.play();
                                 if (idle()) restartParticles(m_grassParticles, m_touchPoint + kAboveFinger);
                             },
                         .vanished = [this](int i) { patchCleared(m_grass.dirt(i), false); },
                         .finished = [this] { grassDone(); }});
    m_sound = SoundWindow(this, kNetClip);
}

void FootBallCleanView::buildTools() {
    const ViewScales s = ViewScales::current();
    m_tools = ToolColumn({.offsetsScaled = false});
    eng::Sprite* netTool = createSprite(this, "Grc_UsedTool3.png", s.scaled(kNetSlide.waits), s.sx, s.sy, 20);
    // The order of the two add() calls gives the tools their indices, which must match the Tool
    // enum: net tool 0, cutter 1.
    m_tools.add({.button = netTool, .sprite = netTool, .grip = kGrip}, kNetSlide);
    CreateBallLayer();
    m_tools.makeProbe(this, s.sx, s.sy, 0);
    // Parks the probe with the waiting net tool, away from the patches.
    m_tools.probe()->setPosition(s.scaled(kNetSlide.waits));
    m_dust = createStoppedParticles(this, "dust_particles_big.plist", {}, 1, 1, 0);
    m_grassParticles = createStoppedParticles(this, "grasscutterprt.plist", {}, 1, 1, 0);
    eng::Sprite* cutter = createSprite(this, "UP_Fv_Cutter.png", s.scaled(kCutterSlide.waits), s.sx, s.sy, 0);
    m_tools.add({.button = cutter, .sprite = cutter, .grip = kGrip}, kCutterSlide);
    // The flat ball lies at 0.6 of full size; ClosePopup brings it to full size together with the
    // pumped picture.
    m_ball = createSprite(this, "Up_Fv_DefaulBall.png", s.scaled(kBallAt), kBallScale * s.sx,
                          kBallScale * s.sy, 0);
    m_done = DoneButton(kDoneNumbers);
    m_done.build(this, kDoneAt);
}

void FootBallCleanView::CreateBallLayer() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setPositionX(layer->getPositionX() + kPumpShift);
    // Scale 0 is the popup's closed state, and there is no separate flag for it: pickHandle reads
    // the scale to know whether the popup is open.
    layer->setScale(0);
    addChild(layer, kPumpZ);
    // A plain pointer is enough, as the scene holds the layer as its child.
    m_pumpLayer = layer.get();
    eng::Node* l = m_pumpLayer;
    createSprite(l, "UP_PGV_Popup.png", s.scaled(kPopupBackAt), s.sx, s.sy, 0);
    createSprite(l, "UP_BallShadow.png", s.scaled(kBallShadowAt), s.sx, s.sy, 0);
    m_handle = createSprite(l, "UP_Fv_UsePumpLowerup.png", s.scaled(kHandleAt), s.sx, s.sy, 0);
    createSprite(l, "UP_Fv_UsePumpLower.png", s.scaled(kBodyAt), s.sx, s.sy, 0);
    createSprite(l, "Up_PumpPoint.png", s.scaled(kPumpPointAt), s.sx, s.sy, 0);
    m_popupBall = createSprite(l, "Up_Fv_BallAir1.png", s.scaled(kPopupBallAt), s.sx, s.sy, 0);
    createSprite(l, "UP_Fv_MeterBack.png", s.scaled(kMeterAt), kMeterScale * s.sx, kMeterScale * s.sy, 0);
    m_needle = createSprite(l, "UP_Fv_MeterClock.png", s.scaled(kMeterAt), kMeterScale * s.sx,
                            kMeterScale * s.sy, 0);
    m_needle->setRotation(kNeedleStart);
}

// --- touches ---------------------------------------------------------------------------------

bool FootBallCleanView::onTouchBegan(Vec2 p) {
    // The order of the tests is the order of priority: tools, flat ball, done button, pump handle
    // and last the litter. A touch is claimed even when it hits nothing.
    m_touchPoint = p;
    const int tool = m_tools.toolAt(p);
    if (tool >= 0) {
        m_dragging = true;
        m_mode = tool == kNetTool ? Mode::NetTool : Mode::Cutter;
        Tap_Sound();
        m_tools.take(tool, p);
        // Both tools share one sound window, so the clip is switched at the pick-up, before the
        // first rub can play it.
        m_sound.setNumbers(tool == kNetTool ? kNetClip : kCutterClip);
        if (tool == kNetTool) {
            m_dust->setPosition(p);
        } else {
            eng::Sprite* cutter = static_cast<eng::Sprite*>(m_tools.tool(kCutter).sprite);
            cutter->runAction(eng::RepeatForever::create(eng::Animate::create(
                eng::Animation::create({"UP_Fv_Cutter.png", "UP_Fv_Cutter1.png"}, kCutterFrame))));
        }
        // Must follow the change of m_mode, which decides whether net or grass patches are pointed
        // at.
        setIndication();
        return true;
    }
    // The tag is needed because the tapped ball is merely hidden: its box would still catch
    // touches and open the popup again.
    if (m_ball->getBoundingBox().containsPoint(p) && m_grassDone && !m_pumpDone &&
        m_ball->getTag() != kBallTapped) {
        tapBall();
        return true;
    }
    // m_pumpDone turns true at the fourth stroke, 1.5 s before the button shows. The tag covers
    // that gap, and as it is tested first, tap() is not reached until the button has been shown.
    if (m_pumpDone && m_ball->getTag() == kDoneArmed && m_done.tap(p)) {
        leaveForThePlay();
        return true;
    }
    if (pickHandle(p)) return true;
    // While a drag is running pick() is not called at all, so a second piece cannot replace the
    // one being carried.
    if (m_dragging || m_litter.pick(p) < 0) return true;
    m_dragging = true;
    m_mode = Mode::Litter;
    m_hand->HideHand();
    Tap_Sound();
    return true;
}

void FootBallCleanView::onTouchMoved(Vec2 p) {
    // The old point is kept for the pump, which measures the step between two moves; the new one
    // must be stored first because the grass handler reads it during rub().
    const Vec2 previous = std::exchange(m_touchPoint, p);
    if (!m_dragging) return;
    switch (m_mode) {
        case Mode::Litter:
            m_litter.carry(p);
            // A piece goes in as soon as it is over the bin, without waiting for the finger to
            // lift.
            if (m_litter.isOverBin()) litterBinned();
            return;
        case Mode::NetTool:
            // The tool moves before the rub, since tip() depends on where the tool is now.
            m_tools.follow(p);
            m_dust->setPosition(p + kAboveFinger);
            m_nets.rub(m_tools.tip());
            return;
        case Mode::Cutter:
            m_tools.follow(p);
            m_grass.rub(m_tools.tip());
            return;
        case Mode::PumpHandle:
            // Measures one move event and not the whole drag: a step of 25 window units pumps,
            // while a slow drag in steps of 10 does not. idle() refuses another stroke during the
            // 1.5 s cool-down.
            if (convertToWorldSpace(p).distance(convertToWorldSpace(previous)) > kStrokeStep && idle())
                stroke();
            return;
        default:
            return;
    }
}

void FootBallCleanView::onTouchEnded(Vec2 p) {
    m_touchPoint = p;
    // A stage that ends in mid-drag clears m_dragging itself. The later release then stops here
    // and does not send a binned piece home or put down a tool that is leaving.
    if (!m_dragging) return;
    m_dragging = false;
    m_sound.stop();
    switch (m_mode) {
        case Mode::Cutter:
            m_tools.putDown();
            // The cutting loop swaps two pictures, so the finger may lift on either; the resting
            // one is put back.
            static_cast<eng::Sprite*>(m_tools.tool(kCutter).sprite)->setTexture("UP_Fv_Cutter.png");
            return;
        case Mode::NetTool:
            m_tools.putDown();
            m_dust->stopSystem();
            return;
        case Mode::Litter:
            m_litter.sendHome();
            m_hand->HideHand();
            return;
        default:
            return;
    }
}

void FootBallCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the stages --------------------------------------------------------------------------------

bool FootBallCleanView::idle() const {
    // The background picture has no actions of its own, so a running one means a cool-down set by
    // restartParticles or stroke. Animating the background for another purpose would block
    // particles and pumping meanwhile.
    return m_background->getNumberOfRunningActions() == 0;
}

void FootBallCleanView::restartParticles(eng::ParticleSystem* particles, Vec2 at) {
    // Starts the 1 s gap. The gap is not checked here: callers ask idle() first.
    m_background->runAction(eng::DelayTime::create(kParticleGap));
    particles->setPosition(at);
    particles->resetSystem();
}

void FootBallCleanView::litterBinned() {
    const int i = m_litter.bin();
    m_dragging = false;
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_litter.jumpIn(i, kLanding);
    // Comes after bin(), so that the hint is chosen from the pieces still left.
    setIndication();
    m_panel->Particle1(ViewScales::current().scaled(kLandingStart), kBurstDelay, false, how_many_coin);
    // Up to the sixth piece nothing more happens; the seventh sends the bin away and calls the
    // first tool.
    if (m_litter.counted() < kLitter) return;
    appriciation();
    m_litter.slideOut(kBinOutAfter);
    m_tools.callToStation();
}

void FootBallCleanView::patchCleared(eng::Node* patch, bool praised) {
    if (praised) appriciation();
    // Set before setIndication, whose search for the next net patch skips those with this tag.
    patch->setTag(kPatchDone);
    m_hand->HideHand();
    m_panel->Particle1(patch->getPosition(), kBurstDelay, false, how_many_coin);
    setIndication();
}

void FootBallCleanView::netsDone() {
    // Ends the drag although the finger is still down, so that further moves do not pull the
    // leaving tool along.
    m_dragging = false;
    m_dust->stopSystem();
    m_sound.stop();
    m_tools.finish();  // the cutter comes in meanwhile
    m_tools.tool(kNetTool).button->setTag(kPatchDone);
    setIndication();
}

void FootBallCleanView::grassDone() {
    appriciation();
    // From here on the flat ball answers taps; the blinking hand just below it shows the way.
    m_grassDone = true;
    m_dragging = false;
    m_sound.stop();
    m_tools.finish();
    m_hand->Blink(m_ball->getPosition() - Vec2(0, kBallHintBelow), 0, kBallHintDelay, kHintScale, -1);
}

void FootBallCleanView::tapBall() {
    // Ball mode makes the setIndication call at the end show the pump stroke, from y 553 down to
    // 391.
    m_mode = Mode::Ball;
    m_ball->setTag(kBallTapped);
    m_hand->HideHand();
    m_ball->setVisible(false);
    Tap_Sound();
    BridgeClass::admobFullAd();
    OpenPopup();
    setIndication();
}

void FootBallCleanView::leaveForThePlay() {
    // Retagged first, so that a second tap cannot ask for another scene change.
    m_ball->setTag(kDoneUsed);
    Tap_Sound();
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->replaceScene(FootBall_PlayView::createScene());
}

// --- the pump popup ----------------------------------------------------------------------------

void FootBallCleanView::OpenPopup() {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_pumpLayer->runAction(eng::ScaleTo::create(kPopupOpen, s.sx, s.sy));
}

bool FootBallCleanView::pickHandle(Vec2 p) {
    // The scale is tested first, so a touch is not converted into the space of a layer shrunk to
    // nothing. After the last stroke the handle stays dead while the popup waits to close.
    if (m_pumpLayer->getScaleX() == 0 || m_pumpDone) return false;
    // The handle's box is in the popup's own space, which is shifted and scaled, so the touch goes
    // through world space into it.
    if (!m_handle->getBoundingBox().containsPoint(m_pumpLayer->convertToNodeSpace(convertToWorldSpace(p))))
        return false;
    m_dragging = true;
    m_mode = Mode::PumpHandle;
    Tap_Sound();
    m_hand->HideHand();
    return true;
}

void FootBallCleanView::stroke() {
    const ViewScales s = ViewScales::current();
    m_handle->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kHandleMove, kHandleDown), eng::MoveBy::create(kHandleMove, -kHandleDown)}));
    m_dragging = false;  // one stroke a touch
    m_background->runAction(eng::DelayTime::create(kStrokeCooldown));
    // Counted before use: the first stroke gives 2, which picks the second ball picture while the
    // needle goes from -180 to -130.
    if (++m_strokeCounter > kFullCounter) return;
    m_needle->runAction(eng::RotateTo::create(kNeedleTurn, m_needle->getRotation() + kNeedleStep));
    m_popupBall->setTexture(numberedName("Up_Fv_BallAir%d.png", m_strokeCounter));
    // Hints at the next stroke after 2 s; after the fourth stroke the HideHand below withdraws it.
    m_hand->OneWayMove(s.scaled(kStrokeHintFrom), s.scaled(kStrokeHintTo), 0, kStrokeHintDelay, kHintScale,
                       -1);
    if (m_strokeCounter != kFullCounter) return;
    appriciation();
    m_pumpDone = true;
    m_hand->HideHand();
    m_panel->Particle1(s.scaled(kPumpBurstAt), kPumpBurstDelay, false, how_many_coin);
    // The 1.5 s wait lets the needle finish its 1 s turn before the popup shrinks.
    scheduleOnce([this](float) { ClosePopup(); }, kCloseAfter, "ClosePopup");
}

void FootBallCleanView::ClosePopup() {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
    m_hand->HideHand();
    m_ball->setScale(s.sx, s.sy);
    m_ball->setTexture("Up_FootBall.png");
    m_ball->setVisible(true);
    m_pumpLayer->runAction(eng::ScaleTo::create(kPopupClose, 0));
    // Replaces kBallTapped, but the popup does not open again: m_pumpDone keeps the ball's branch
    // in onTouchBegan shut.
    m_ball->setTag(kDoneArmed);
    m_done.show();
}

// --- named members ---------------------------------------------------------------------------

void FootBallCleanView::setIndication() {
    const ViewScales s = ViewScales::current();
    // Finds the first patch not yet cleared and swings the hand 30 units to either side of it; a
    // patch at x 540 gets a swing from 510 to 570. With none left it changes nothing, so the hand
    // stays as the caller left it.
    const auto rubHint = [this](const RubOut& patches, bool byTag) {
        for (int i = 0; i < patches.size(); ++i) {
            const eng::Node* patch = patches.dirt(i);
            if (byTag ? patch->getTag() == kPatchDone : patch->getOpacity() == 0) continue;
            m_hand->HideHand();
            const Vec2 at = patch->getPosition();
            m_hand->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kPatchHintRotation,
                               kHintDelay, kHintScale, -1);
            return;
        }
    };
    switch (m_mode) {
        case Mode::Litter: {
            // A negative index means that all the litter is binned; the hand was already hidden at
            // the pick-up.
            const int i = m_litter.firstLeft();
            if (i < 0) return;
            m_hand->HideHand();
            m_hand->OneWayMove(m_litter.object(i)->getPosition(), m_litter.binBody()->getPosition(), 0,
                               kHintDelay, kHintScale, -1);
            return;
        }
        case Mode::NetTool:
            rubHint(m_nets, true);
            return;
        case Mode::Cutter:
            rubHint(m_grass, false);
            return;
        case Mode::Ball:
            m_hand->HideHand();
            m_hand->OneWayMove(s.scaled(kStrokeHintFrom), s.scaled(kStrokeHintTo), 0, kHintDelay, kHintScale,
                               -1);
            return;
        default:
            return;
    }
}

void FootBallCleanView::resetSFX() {
    m_sound.stop();
}
