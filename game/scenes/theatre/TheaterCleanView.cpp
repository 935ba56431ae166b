/*
 * Runs the theatre clean-up as a chain of stages, each opening the next: eight pieces of rubbish
 * go into a bin, three tools in turn rub out their own family of dirt, a tap on the seat opens a
 * popup for stitching it, and a tap on the projector leaves for TheatorFrontView. Touches are
 * routed by m_mode, which says what was last taken, while m_dragging says whether it is still
 * held. The helpers BinCountdown, ToolColumn, RubOut and NeedleStitch do the work of a stage and
 * report back, and the handlers here start the next one. The seat and the projector are unlocked
 * by tags, so a tap that comes too early does nothing.
 */
#include "scenes/theatre/TheaterCleanView.h"

#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/theatre/TheatorFrontView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Theater = nullptr;
Hand_Indication* hand_Theater = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kCoinCounterAt{385, 722}, kBarAt{640, 722};  // raw
constexpr Vec2 kProjectorAt{509, 736}, kSeatAt{899, 285};

struct PieceRow {
    Vec2 home, shadow;
};
// Row k belongs to pictures k + 1 of both the piece and its shadow, so reordering rows moves
// pictures. Row 0 is also where the first hint starts in init.
constexpr std::array<PieceRow, TheaterCleanView::kPieces> kPieceRows = {{
    {{559, 111}, {560, 113}},
    {{60, 122}, {62, 124}},
    {{787, 131}, {787, 131}},
    {{338, 153}, {339, 152}},
    {{211, 96}, {213, 95}},
    {{533, 429}, {532, 429}},
    {{749, 302}, {749, 302}},
    {{578, 247}, {575, 246}},
}};
static_assert(kPieceRows.size() == 8, "eight pieces");
constexpr Vec2 kBinWaiting{1500, 94}, kBinIn{946, 94};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f, kBinOutAfter = 1;
constexpr int kBinFrontZ = 21, kBinnedTag = 10;
// The carried piece is at z 20, one below the bin front at kBinFrontZ = 21, so it passes behind
// the front as it goes in. binOut is the waiting place, so the bin leaves to where it came from.
constexpr BinCountdown::Numbers kRubbishNumbers = {.carryOffset = {0, 60},
                                                   .carryScaled = false,
                                                   .onPick = BinCountdown::OnPick::ToFinger,
                                                   .carriedZ = 20,
                                                   .homeZ = 1,
                                                   .homeTime = 0,
                                                   .binnedTag = kBinnedTag,
                                                   .binIn = kBinIn,
                                                   .binOut = kBinWaiting,
                                                   .idleOnly = true};
// Both ends share the x of kBinIn, 946, so the piece drops straight in from 115 to 95. The turn
// takes 0.7 s and is over before the 0.8 s jump ends.
constexpr BinCountdown::JumpLanding kLanding = {
    .start = {946, 115}, .end = {946, 95}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
constexpr float kLastPieceBurstDelay = 0.5f;

constexpr std::array<Vec2, 8> kChairDirt = {
    {{660, 500}, {200, 514}, {511, 531}, {808, 222}, {454, 358}, {773, 339}, {162, 557}, {862, 497}}};
constexpr std::array<Vec2, 6> kSpongeDirt = {
    {{318, 540}, {971, 636}, {269, 339}, {901, 377}, {692, 509}, {103, 346}}};
constexpr std::array<Vec2, 3> kFloorDirt = {{{410, 236}, {186, 145}, {687, 155}}};

// These values index kToolRows, kSlides, m_dirts and m_families, and value + 1 is the number in
// the tool's picture name. The tables must keep this order.
enum Tool { kChair = 0, kSponge = 1, kFloor = 2 };
struct ToolRow {
    Vec2 sprite, probe;  // raw, from the finger
    SoundWindow::Numbers clip;
};
// The probe is what rubs, not the middle of the picture: the chair tool's picture hangs 50 below
// the finger but its probe 160 below, so dirt goes under the far end of the tool.
constexpr std::array<ToolRow, TheaterCleanView::kTools> kToolRows = {{
    {{0, -50}, {0, -160}, {"Web_Clean.mp3", 0.43f}},
    {{0, 30}, {0, 20}, {"sponge.mp3", 2}},
    {{0, -80}, {0, -170}, {"sponge.mp3", 2}},
}};
// The tools take turns at one station; the chair tool rocks while held and keeps its tilt when let go.
constexpr ToolColumn::Slide kAtStation = {
    .waits = {1024 + 918, 311}, .rest = {918, 311}, .exit = {1500, 311}};
constexpr ToolColumn::Slide kRocking = {.waits = kAtStation.waits,
                                        .rest = kAtStation.rest,
                                        .exit = kAtStation.exit,
                                        .wobble = ToolColumn::Wobble::rocking(5, 0.2f, false)};
constexpr std::array<ToolColumn::Slide, TheaterCleanView::kTools> kSlides = {
    {kRocking, kAtStation, kAtStation}};
constexpr int kToolZ = 10;
constexpr Vec2 kProbeAt{513, 536};
constexpr float kProbeScale = 1.2f;
constexpr RubOut::Numbers kRub = {.step = 5, .threshold = 29};
constexpr float kLongerThan = 20;  // window units: a shorter move does not rub
constexpr float kDirtBurstDelay = 0.5f, kCleanCompleteAfter = 1;

constexpr Vec2 kFrameAt{507, 372}, kCloseUpAt{511, 225}, kNeedleButtonAt{898, 195};
constexpr std::array<Vec2, 6> kStitchPoints = {
    {{699, 217}, {699, 210}, {699, 203}, {699, 196}, {699, 182}, {699, 180}}};
constexpr NeedleStitch::Numbers kStitchNumbers = {.pauseAt = NeedleStitch::PauseAt::PullEnd,
                                                  .picture = "UP_TCV_StictchAnim%d.png"};
// At z 80 the popup covers the tools at 10 and the bin front at 21, but stays under the hint layer
// at 100 and the panel at 110.
constexpr int kPopupZ = 80, kSeatDone = 10;
constexpr float kPopupTime = 0.5f;
constexpr Vec2 kSeatBurstAt{946, 210};
constexpr float kSeatBurstDelay = 1;

constexpr int kProjectorReady = 10, kProjectorTapped = 11;
constexpr float kHintDelay = 1, kFirstHintDelay = 1.5f, kSeatHintDelay = 1.5f, kProjectorHintDelay = 2,
                kHintScale = 0.5f, kHintSwing = 30;
constexpr int kDirtHintRotation = -25;

}  // namespace

eng::Ptr<eng::Scene> TheaterCleanView::createScene() {
    return sceneWith(new TheaterCleanView());
}

// The panel and the hint come first because later steps and the handlers they install use m_panel
// and m_hand. The sprites of the hall are made before rubbish and dirt, which share z 0 with them
// and must lie on top. The first hint is given here directly, from piece 1 to the bin's resting
// place.
bool TheaterCleanView::init() {
    if (!SceneLayer::init()) return false;
    isTherterOpen = true;
    isLevelClean = true;
    buildPanelAndHint();
    buildHall();
    buildRubbish();
    buildTools();
    buildDirt();
    createLayer();
    m_rubbish.slideIn(kBinInAfter);
    const ViewScales s = ViewScales::current();
    m_hand->OneWayMove(s.scaled(kPieceRows[0].home), s.scaled(kBinIn), 0, kFirstHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void TheaterCleanView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, kCoinCounterAt, kBarAt);
    keepInGlobal(setting_Theater, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_Theater, m_hand);
}

void TheaterCleanView::buildHall() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP_TCV_Background.png", windowCentre(), s.sx, s.sy, 0);
    m_projector = createSprite(this, "UP_TCV_Projector.png", s.scaled(kProjectorAt), s.sx, s.sy, 0);
    m_seat = createSprite(this, "UP_TCV_ChairStich.png", s.scaled(kSeatAt), s.sx, s.sy, 0);
}

// Each shadow is made just before its piece at the same z, so it lies beneath. Pieces are added in
// the order of m_shadows, which lets an index from pick or carried find the shadow as well.
void TheaterCleanView::buildRubbish() {
    const ViewScales s = ViewScales::current();
    m_rubbish = BinCountdown(kRubbishNumbers);
    m_rubbish.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, kPieces));
    for (size_t k = 0; k < kPieceRows.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        m_shadows[k] = createSprite(this, numberedName("UP_TCV_GarbageS%d.png", n),
                                    s.scaled(kPieceRows[k].shadow), s.sx, s.sy, 0);
        m_rubbish.addObject(createSprite(this, numberedName("UP_TCV_Garbage%d.png", n),
                                         s.scaled(kPieceRows[k].home), s.sx, s.sy, 0));
    }
}

void TheaterCleanView::buildTools() {
    const ViewScales s = ViewScales::current();
    m_tools = ToolColumn({.offsetsScaled = false});
    // All three tools wait at the same spot off to the right, raw x 1942, and come to the station
    // one at a time.
    for (size_t i = 0; i < kToolRows.size(); ++i)
        m_toolSprites[i] = createSprite(this, numberedName("UP_SRC_PanelTool%d.png", static_cast<int>(i) + 1),
                                        s.scaled(kSlides[i].waits), s.sx, s.sy, kToolZ);
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_tools.probe()->setPosition(s.scaled(kProbeAt));
    m_dust = createStoppedParticles(this, "dust_particles_big.plist", {}, 1, 1, 0);
    m_bubbles = createStoppedParticles(this, "bubblesSoap.plist", {}, 1, 1, 9);
    // Button and sprite are the same node, so the tool at the station is itself what the finger
    // carries, with no separate copy to show or hide. The floor tool has no particles.
    for (size_t i = 0; i < kToolRows.size(); ++i)
        m_tools.add({.button = m_toolSprites[i],
                     .sprite = m_toolSprites[i],
                     .grip = {.spriteOffset = kToolRows[i].sprite, .probeOffset = kToolRows[i].probe},
                     // The dust puff follows the chair tool's tip and starts with its clip; the
                     // bubbles come with the sponge.
                     .particle = i == kChair    ? m_dust
                                 : i == kSponge ? m_bubbles
                                                : nullptr,
                     .particleStartsAtTake = i != kChair},
                    kSlides[i]);
    // The chair tool's clip is just the starting value; takeTool sets the numbers again for
    // whichever tool is picked up.
    m_sound = SoundWindow(this, kToolRows[0].clip);
}

void TheaterCleanView::buildDirt() {
    const ViewScales s = ViewScales::current();
    // One loop fills two families: for k = 0 to 2 it adds a chair and a floor dirt, for k = 3 to 7
    // a chair dirt alone.
    for (size_t k = 0; k < kChairDirt.size(); ++k) {
        m_dirts[kChair].push_back(
            createSprite(this, numberedName("UP_TCV_ChairDirt%d.png", static_cast<int>(k) + 1),
                         s.scaled(kChairDirt[k]), s.sx, s.sy, 0));
        if (k < kFloorDirt.size())
            m_dirts[kFloor].push_back(
                createSprite(this, numberedName("UP_TCV_FlorDirt%d.png", static_cast<int>(k) + 1),
                             s.scaled(kFloorDirt[k]), s.sx, s.sy, 0));
    }
    m_dirts[kSponge] = createNumberedSprites(this, "UP_TCV_SpongeDirt%d.png", kSpongeDirt, s.sx, s.sy, 0);
    // The handlers capture the tool number by value, since one set of methods serves the three
    // families and must know which one called. The dirt number passed to vanished is an index
    // within that family.
    for (size_t i = 0; i < m_families.size(); ++i) {
        const int tool = static_cast<int>(i);
        m_families[i] = RubOut(kRub);
        for (eng::Sprite* dirt : m_dirts[i]) m_families[i].add(dirt);
        m_families[i].setHandlers({.rubbed = [this, tool](int) { rubbed(tool); },
                                   .vanished = [this, tool](int dirt) { dirtCleaned(tool, dirt); },
                                   .finished = [this, tool] { familyCleaned(tool); }});
    }
}

// The popup is built once during set-up and kept at scale 0, which hides it until OpenLayer grows
// it. Its parts are children of the layer, so they scale with it and their positions are in its
// space.
void TheaterCleanView::createLayer() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    layer->setScale(0);
    addChild(layer, kPopupZ);
    m_popup = layer.get();
    createSprite(m_popup, "UP_PGV_Popup.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(m_popup, "UP_TCV_PopupBG.png", s.scaled(kFrameAt), s.sx, s.sy, 0);
    m_closeUp = createSprite(m_popup, "UP_TCV_StictchAnim1.png", s.scaled(kCloseUpAt), s.sx, s.sy, 0);
    NeedleStitch::Parts parts = NeedleStitch::makeParts(m_popup, kNeedleButtonAt, m_closeUp);
    for (Vec2 p : kStitchPoints) parts.points.push_back(s.scaled(p));
    m_stitch = NeedleStitch(kStitchNumbers, std::move(parts),
                            {.hits =
                                 [this](const eng::Node* n) {
                                     // The close-up is a child of m_popup, so its box is in the
                                     // popup's space; a node tested here must have its box in that
                                     // same space.
                                     return n->getBoundingBox().intersectsRect(m_closeUp->getBoundingBox());
                                 },
                             .pauseInput = [this](float seconds) { pauseTouchesFor(seconds); },
                             .stitched = [this](int) { m_panel->Show_Panal(); },
                             .done =
                                 [this] {
                                     // Cleared before closing, so that the lift of the finger that
                                     // made the last stitch ends at the first check of
                                     // onTouchEnded and does not put the needle back.
                                     m_dragging = false;
                                     CloseLayer();
                                 }});
}

// --- touches ---------------------------------------------------------------------------------

eng::Vec2 TheaterCleanView::inPopup(Vec2 p) const {
    // The popup has its own scale, so a scene point goes through world space before it can be
    // compared with the needle or the stitch points.
    return m_popup->convertToNodeSpace(convertToWorldSpace(p));
}

bool TheaterCleanView::onTouchBegan(Vec2 p) {
    // Stored at touch-down so that the first move is measured from here and not from where the
    // previous touch ended.
    m_lastTouch = convertToWorldSpace(p);
    // A lift lost in a stitch's input pause: the needle goes back to its button first.
    if (m_mode == Mode::Needle && m_stitch.isHeld()) {
        m_stitch.putBack();
        m_dragging = false;
    }
    if (m_popupOpen && m_stitch.take(inPopup(p))) {
        m_dragging = true;
        m_mode = Mode::Needle;
    }
    // At most one of these three takes the touch, in this order: tool, seat, piece. takePiece
    // refuses while something is held, so a touch that took the needle does not also lift rubbish
    // lying behind the popup.
    if (!takeTool(p) && !tapSeat(p)) takePiece(p);
    tapProjector(p);
    return true;
}

// m_mode and m_tool must be set before setIndication, which reads them to find the dirt the hint
// should point at.
bool TheaterCleanView::takeTool(Vec2 p) {
    const int tool = m_tools.toolAt(p);
    if (tool < 0) return false;
    m_dragging = true;
    m_mode = tool == kChair ? Mode::Chair : tool == kSponge ? Mode::Sponge : Mode::Floor;
    m_tool = tool;
    Tap_Sound();
    m_tools.take(tool, p);
    m_sound.setNumbers(kToolRows[static_cast<size_t>(tool)].clip);
    setIndication();
    return true;
}

// The tag stays at kSeatDone after the tap. What stops a second opening is that the seat is moved
// away, so its box no longer lies under the finger.
bool TheaterCleanView::tapSeat(Vec2 p) {
    if (m_seat->getTag() != kSeatDone || !m_seat->getBoundingBox().containsPoint(p)) return false;
    Tap_Sound();
    m_hand->HideHand();
    m_seat->setVisible(false);
    m_seat->setPosition(kParkedPosition);
    BridgeClass::admobFullAd();
    OpenLayer();
    return true;
}

// The shadow is hidden while its piece is carried. onTouchEnded shows it again if the piece is
// dropped; once the piece is binned it stays hidden.
bool TheaterCleanView::takePiece(Vec2 p) {
    if (m_dragging) return false;
    const int i = m_rubbish.pick(p);
    if (i < 0) return false;
    m_dragging = true;
    m_mode = Mode::Piece;
    m_shadows[static_cast<size_t>(i)]->setVisible(false);
    m_hand->HideHand();
    Tap_Sound();
    return true;
}

// The tag changes before anything else happens, so another tap cannot replace the scene a second
// time.
void TheaterCleanView::tapProjector(Vec2 p) {
    if (m_projector->getTag() != kProjectorReady || !m_projector->getBoundingBox().containsPoint(p)) return;
    m_projector->setTag(kProjectorTapped);
    m_hand->HideHand();
    Tap_Sound();
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->replaceScene(TheatorFrontView::createScene());
}

// The length is taken in world space and m_lastTouch is updated even when nothing is held, so it
// never spans several moves. A move of 15 carries the tool without rubbing, one of 25 does both,
// and exactly 20 does not rub.
void TheaterCleanView::onTouchMoved(Vec2 p) {
    const Vec2 now = convertToWorldSpace(p);
    const float length = now.distance(m_lastTouch);
    m_lastTouch = now;
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    switch (m_mode) {
        case Mode::Piece:
            m_rubbish.carry(p);
            // The piece is binned as soon as it is over the bin, without waiting for the lift.
            // pieceBinned clears m_dragging, so the rest of this touch has no effect.
            if (m_rubbish.isOverBin()) pieceBinned();
            break;
        case Mode::Needle:
            m_stitch.follow(inPopup(p));
            break;
        case Mode::Chair:
        case Mode::Sponge:
        case Mode::Floor:
            m_tools.follow(p);
            // Only a move longer than 20 rubs.
            if (length > kLongerThan) m_families[static_cast<size_t>(m_tool)].rub(m_tools.tip());
            break;
        case Mode::None:
            break;
    }
}

// Returns early when the action finished during the move: pieceBinned and familyCleaned have then
// already ended the drag and shown the panel. m_mode is left as it was, so it names the last thing
// taken and must not be read as "held" without m_dragging.
void TheaterCleanView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    m_sound.cutKeepingWindow();
    switch (m_mode) {
        case Mode::Piece: {
            // Read before sendHome, while the piece still counts as carried; the index is needed
            // afterwards to bring back its shadow.
            const int i = m_rubbish.carried();
            m_rubbish.sendHome();
            m_hand->HideHand();
            setIndication();
            if (i >= 0) m_shadows[static_cast<size_t>(i)]->setVisible(true);
            break;
        }
        case Mode::Chair:
        case Mode::Sponge:
        case Mode::Floor:
            m_hand->HideHand();
            m_tools.putDown();  // back to the station, its rocking stopped
            break;
        case Mode::Needle:
            m_stitch.putBack();
            break;
        case Mode::None:
            break;
    }
}

void TheaterCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the steps ---------------------------------------------------------------------------------

void TheaterCleanView::pieceBinned() {
    // The first seven pieces end at the count check with the hint moved to the next piece left.
    // With the eighth, setIndication finds none and returns, and the scene goes on: the bin slides
    // out and the first tool is called in.
    m_dragging = false;
    const int i = m_rubbish.bin();
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_rubbish.jumpIn(i, kLanding);
    m_panel->Show_Panal();
    setIndication();
    if (m_rubbish.counted() < kPieces) return;
    appriciation();
    m_panel->Particle1(ViewScales::current().scaled(512, 384), kLastPieceBurstDelay, false, how_many_coin);
    m_rubbish.slideOut(kBinOutAfter);
    m_tools.callToStation();
}

void TheaterCleanView::rubbed(int tool) {
    // Rubs come far more often than the clip starts, so the dust restarts only when play() reports
    // true; resetting it on each rub would keep cutting the puff short.
    if (m_sound.play() && tool == kChair) m_dust->resetSystem();
}

// The burst appears where the dirt was, then the hint moves to the next one showing. After the
// last dirt of a family there is none, and the hand stays hidden.
void TheaterCleanView::dirtCleaned(int tool, int dirt) {
    m_panel->Particle1(m_families[static_cast<size_t>(tool)].dirt(dirt)->getPosition(), kDirtBurstDelay,
                       false, how_many_coin);
    m_hand->HideHand();
    setIndication();
}

// Ends the drag itself, because the finger is usually still down: without that the later lift
// would call putDown on a tool that is already leaving. The floor family closes the cleaning
// stage, so it alone leads on to the seat.
void TheaterCleanView::familyCleaned(int tool) {
    appriciation();
    m_dragging = false;
    m_panel->Show_Panal();
    m_sound.cutKeepingWindow();
    m_hand->HideHand();
    m_tools.finish();  // it leaves while the next one comes to the station
    if (tool == kFloor) after(kCleanCompleteAfter, [this] { CleanComplete(); });
}

// Chooses the hint from what was last taken. For rubbish, or before anything was taken, it runs
// from the first piece left to the bin. For a tool it swings 30 to each side of the first dirt
// showing: a dirt at x 660 gives a path from 630 to 690. With the needle it does nothing.
void TheaterCleanView::setIndication() {
    const ViewScales s = ViewScales::current();
    switch (m_mode) {
        case Mode::None:
        case Mode::Piece: {
            const int i = m_rubbish.firstLeft();
            if (i < 0) return;
            m_hand->HideHand();
            m_hand->OneWayMove(m_rubbish.object(i)->getPosition(), s.scaled(kBinIn), 0, kHintDelay,
                               kHintScale, -1);
            return;
        }
        case Mode::Chair:
        case Mode::Sponge:
        case Mode::Floor: {
            const RubOut& family = m_families[static_cast<size_t>(m_tool)];
            eng::Node* dirt = family.dirt(family.firstShowing());
            if (!dirt) return;
            const Vec2 at = dirt->getPosition();
            m_hand->HideHand();
            m_hand->OneWayMove(at - Vec2(kHintSwing, 0), at + Vec2(kHintSwing, 0), kDirtHintRotation,
                               kHintDelay, kHintScale, -1);
            return;
        }
        case Mode::Needle:
            return;
    }
}

// The tag is what makes tapSeat accept a touch. It is set at once, so the seat can be tapped
// before the hint appears 1.5 s later.
void TheaterCleanView::CleanComplete() {
    m_hand->HideHand();
    m_hand->Blink(m_seat->getPosition(), 0, kSeatHintDelay, kHintScale, -1);
    m_seat->setTag(kSeatDone);
}

// The flag goes up as the growth starts, so onTouchBegan offers touches to the needle from then
// on, not just after the 0.5 s are over.
void TheaterCleanView::OpenLayer() {
    const ViewScales s = ViewScales::current();
    m_popupOpen = true;
    m_popup->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopupTime, s.sx, s.sy)));
}

// The flag drops first, so the needle cannot be taken while the popup shrinks. Tagging the
// projector opens the last stage; it can be tapped at once, though its hint waits 2 s.
void TheaterCleanView::CloseLayer() {
    m_popupOpen = false;
    m_popup->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kPopupTime, 0)));
    m_panel->Particle1(ViewScales::current().scaled(kSeatBurstAt), kSeatBurstDelay, false, how_many_coin);
    m_hand->Blink(m_projector->getPosition(), 0, kProjectorHintDelay, kHintScale, -1);
    m_projector->setTag(kProjectorReady);
}

void TheaterCleanView::resetSFX() {
    m_sound.rearm();
}
