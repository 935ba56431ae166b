/*
 * Leads the player through cleaning a ground in a fixed order: ten pieces of litter, cracks under
 * a roller, a stump repair in a popup, then a button that fades to the batting. Finishing one
 * stage unlocks the next by sliding in a tool, changing a tag or raising an opacity. The start of
 * a touch sets m_mode and m_dragging, and moves are routed by them, in popup space for the repair.
 * A step completed during a move must clear m_dragging and show the panel itself, because
 * onTouchEnded() then does nothing.
 */
#include "scenes/sports/CricketCleanView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "scenes/sports/Cricket_View.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Cricket = nullptr;
// Slot 0 stays empty: hints are numbered from 1, as in m_hints.
Hand_Indication* hand_Cricket[10] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, CricketCleanView::kLitter> kLitterHomes = {{{238, 95},
                                                                       {562, 102},
                                                                       {541, 349},
                                                                       {135, 290},
                                                                       {680, 203},
                                                                       {353, 281},
                                                                       {847, 100},
                                                                       {703, 307},
                                                                       {390, 139},
                                                                       {846, 367}}};
static_assert(kLitterHomes.size() == 10);
// One crack in the pitch; row k goes with picture k + 1.
struct CrackRow {
    Vec2 at;
    float scale;  // raw, not design-scaled
};
constexpr std::array<CrackRow, CricketCleanView::kCracks> kCrackRows = {
    {{{379, 184}, 0.5f}, {{234, 213}, 0.4f}, {{524, 165}, 0.5f}, {{641, 214}, 0.4f}, {{768, 174}, 0.5f}}};
static_assert(kCrackRows.size() == 5);

constexpr Vec2 kLeftStumpsAt{90, 267}, kCrackedStumpsAt{993, 248};
// Tags on the cracked stumps. pitchRolled() sets the first to allow the tap, and the tap sets the
// second so the popup cannot be opened again.
constexpr int kStumpsTappable = 10, kStumpsTapped = 30;

constexpr Vec2 kBinWaiting{-1500, 98};
constexpr float kBinScale = 0.7f, kBinInAfter = 1.5f, kBinOutAfter = 1;
constexpr int kBinFrontZ = 21;
// Carried litter is drawn at z 20, just under the bin front's 21, so it passes behind the bin's
// front edge.
constexpr BinCountdown::Numbers kLitterNumbers = {
    .carryOffset = {0, 60},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToFinger,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {94, 98},
    .binOut = {-1500, 94},
};
constexpr Vec2 kLandingStart{102, 115};
// A binned piece starts 20 above its end point, leaps 100 high and makes two full turns, which
// finish 0.1 s before it lands.
constexpr BinCountdown::JumpLanding kLanding = {
    .start = kLandingStart, .end = {102, 95}, .time = 0.8f, .height = 100, .turn = 720, .turnTime = 0.7f};
constexpr float kLitterBurstDelay = 0.5f;

// The roller and its pitch.
constexpr int kRollerOff = 30, kRollerOn = 33;
// The probe is stretched in height to 1.8, which widens the band of pitch that one pass of the
// roller reaches.
constexpr float kRollerScale = 0.6f, kRollerTurn = -20, kProbeScaleY = 1.8f;
constexpr Vec2 kProbeStart{513, 536};
// On the pitch the roller runs across it, and done it leaves 1500 (raw) right of the finger.
constexpr ToolColumn::Slide kRollerSlide = {.waits = {1511, 406},
                                            .rest = {911, 406},
                                            .exit = {1500, 0},
                                            .exitFrom = ToolColumn::ExitFrom::Finger,
                                            .track = Vec2{905, 242}};
// At scale 1, a finger at (600, 250) puts the probe at (500, 200), inside the pitch.
constexpr Vec2 kRollerProbeOffset{-100, -50};  // raw, from the finger
constexpr Vec2 kPitchOrigin{171, 130};
// Only the origin is scaled. At scale 1 the pitch spans x 171 to 771 and y 130 to 230.
constexpr eng::Size kPitchSize{600, 100};  // raw
constexpr RubOut::Numbers kCrackNumbers = {.step = 5, .threshold = 10};
constexpr float kPitchBurstDelay = 0.1f;

constexpr Vec2 kDoneAt{965, 718};
constexpr DoneButton::Numbers kDoneNumbers = {.pulseLow = 1.4f, .answersOnce = true};
constexpr float kFadeToBatting = 1;

constexpr Vec2 kHintBin{106, 94};
constexpr Vec2 kRollHintFrom{199, 200}, kRollHintTo{846, 200};
constexpr float kFirstHintDelay = 1.5f, kHintDelay = 1, kRollHintDelay = 0.3f, kBlinkDelay = 0.5f,
                kArrowDelay = 0.5f, kHintScale = 0.5f;

// The stump repair popup, in its own space.
constexpr Vec2 kPopupBackAt{432, 389}, kToolPanelAt{930, 392};
constexpr std::array<Vec2, 3> kWholeStumps = {{{350, 325}, {455, 325}, {557, 325}}};
// Entries 2 and 3 are the missing upper parts, hidden until the player brings pieces 1 and 2.
constexpr std::array<Vec2, 5> kBrokenStumps = {{{348, 202}, {453, 203}, {350, 451}, {454, 427}, {557, 324}}};
constexpr std::array<Vec2, 2> kBails = {{{400, 576}, {504, 576}}};
// The first three are parts to fit and the last three are tools. They share the same panel space,
// so the tools stay at scale zero until the parts are used up.
constexpr std::array<Vec2, 6> kPanelObjects = {
    {{927, 552}, {929, 332}, {929, 167}, {934, 511}, {948, 267}, {910, 281}}};
constexpr std::array<Vec2, CricketCleanView::kJoints> kStrips = {{{349, 334}, {454, 336}, {556, 419}}};
static_assert(kWholeStumps.size() == 3 && kBrokenStumps.size() == 5 && kPanelObjects.size() == 6);
// The first three values are also the piece numbers in m_pieces and the rows of kPieceRows, so
// their order is tied to the add() calls in buildPopupPieces().
enum PanelObject { kPiece1 = 0, kPiece2 = 1, kBail = 2, kTube = 3, kBrushArea = 4, kBrushResting = 5 };
// More than a look: isLive() accepts only full opacity, so a dimmed tool cannot be picked up.
constexpr uint8_t kDimmed = 150;
constexpr int kBailsZ = 3, kHeldZ = 30, kStripZ = 2, kWholeZ = 1;

struct PieceRow {
    const char* name;     // the held item's name while it carries the piece
    const char* carried;  // its picture then
};
constexpr std::array<PieceRow, 3> kPieceRows = {
    {{"d1", "UP_Crv_BrokenStmp3.png"}, {"d2", "UP_Crv_BrokenStmp4.png"}, {"d3", "UP_Crv_BrokenStmp6.png"}}};
constexpr SnapFit::Numbers kPieceNumbers = {.carryScaled = false,
                                            .fit = SnapFit::Fit::BoxMeetsOutline,
                                            .putAtFinger = true,
                                            .placed = SnapFit::Placed::OutlineStandsIn,
                                            .shownOnly = true,
                                            .homeTime = 0,
                                            .pieceHidesWhileCarried = true};
constexpr float kPieceBurstDelay = 0.1f, kToolsGrow = 0.5f;

// What gluing one stump needs; row k belongs to strip k and whole stump k.
struct JointRow {
    Vec2 origin;  // the joint's 25 x 25 square, lower-left corner
    Vec2 drop;    // where the tube goes to lay the strip
    // Negative values run to the left: at scale 1 the first tube goes from x 428 to x 398.
    float along;  // and how far it then runs (raw)
};
constexpr std::array<JointRow, CricketCleanView::kJoints> kJointRows = {{
    {{332, 324}, {428, 381}, -30},
    {{439, 301}, {533, 366}, -60},
    {{543, 300}, {633, 425}, -100},
}};
constexpr eng::Size kJointSize{25, 25};
constexpr int kGlued = 20;
// At scale 1, a finger at (420, 350) puts the tube's probe at (340, 330), inside the first joint's
// square of x 332 to 357 and y 324 to 349.
constexpr Vec2 kTubeProbe{-80, -20}, kBrushProbe{0, 80};  // raw, from the finger
// Everything about one joint ends together: the tube moves for 0.5 + 1 s, the strip waits 0.5 s
// and grows for 1 s, and the panel's tube and the burst both come at 1.5 s. After the last joint
// the whole stumps are also opaque at 1 + 0.5 s.
constexpr float kTubeToDrop = 0.5f, kTubeAlong = 1, kStripWaits = 0.5f, kStripGrows = 1, kTubeBack = 1.5f,
                kJointBurstDelay = 1.5f, kStampResetAfter = 1, kStampFade = 0.5f;
constexpr RubOut::Numbers kGlueNumbers = {.step = 10, .threshold = 10};
constexpr SoundWindow::Numbers kScrubNumbers = {.file = "sponge rub.mp3", .window = 1.29f};
constexpr float kStripBurstDelay = 0.5f, kCloseAfter = 1.5f, kPopupMoves = 0.5f;

// Tells whether a tool can be taken: it must not be hidden because it is in use, dimmed because it
// is not its turn, or still at scale zero before the tools appear.
bool isLive(const eng::Node* node) {
    return node->isVisible() && node->getOpacity() == 255 && node->getScaleX() != 0;
}

}  // namespace

eng::Ptr<eng::Scene> CricketCleanView::createScene() {
    return sceneWith(new CricketCleanView());
}

// The order matters: the opening hint reads the first litter's home, so the hint layers and the
// litter must exist by then.
bool CricketCleanView::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    how_open = 1;
    isLevelClean = true;
    buildPanelAndHints();
    buildGround();
    buildBin();
    CreateLayer();
    buildRollerAndDone();
    const ViewScales s = ViewScales::current();
    m_hints[1]->OneWayMove(m_litter.home(0), s.scaled(kHintBin), 0, kFirstHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void CricketCleanView::buildPanelAndHints() {
    // Both arrays skip element 0, so hint 1 is the main hand and hints 1 and up also point at the
    // strips.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_Cricket).subspan(1), 100);
    m_panel = addPanel(this, 110, {185, 719}, {310, 719});
    keepInGlobal(setting_Cricket, m_panel);
}

void CricketCleanView::buildGround() {
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, "UP_Cr_Background.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_Cr_LeftStamp.png", s.scaled(kLeftStumpsAt), s.sx, s.sy, 0);
    m_crackedStumps = createSprite(this, "UP_CRV_CrackStamp.png", s.scaled(kCrackedStumpsAt), s.sx, s.sy, 0);
    m_cracks = RubOut(kCrackNumbers);
    for (int k = 0; k < kCracks; ++k) {
        const CrackRow& row = kCrackRows[static_cast<size_t>(k)];
        m_cracks.add(createSprite(this, numberedName("UP_Cr_CrackItm%d.png", k + 1), s.scaled(row.at),
                                  row.scale, row.scale, 0));
    }
    // A crack that has been rubbed out is parked, so the roller cannot meet it again; the last one
    // ends the stage.
    m_cracks.setHandlers(
        {.vanished = [this](int crack) { m_cracks.dirt(crack)->setPosition(kParkedPosition); },
         .finished = [this] { pitchRolled(); }});
    m_litter = BinCountdown(kLitterNumbers);
    for (eng::Sprite* litter :
         createNumberedSprites(this, "UP_Cr_DustbinItm%d.png", kLitterHomes, s.sx, s.sy, 0))
        m_litter.addObject(litter);
}

// Must follow buildGround(), which assigns a fresh BinCountdown to m_litter; a bin added before
// that would be lost.
void CricketCleanView::buildBin() {
    m_litter.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, kBinFrontZ, kLitter));
    m_litter.slideIn(kBinInAfter);
}

// The roller waits beyond the right edge until litterBinned() calls it in.
void CricketCleanView::buildRollerAndDone() {
    const ViewScales s = ViewScales::current();
    m_roller = createSprite(this, "Up_Cr_Roller.png", s.scaled(kRollerSlide.waits), kRollerScale * s.sx,
                            kRollerScale * s.sy, 0);
    m_roller->setRotation(kRollerTurn);
    m_roller->setTag(kRollerOff);
    m_rollerStation = ToolColumn({.offsetsScaled = false, .probePicture = "UP_DummyCricker.png"});
    m_rollerStation.makeProbe(this, s.sx, kProbeScaleY * s.sy, 100);
    m_rollerStation.probe()->setPosition(s.scaled(kProbeStart));
    // The roller is its own button: the sprite that is tapped is the one that is carried.
    m_rollerStation.add({.button = m_roller, .sprite = m_roller, .grip = {.probeOffset = kRollerProbeOffset}},
                        kRollerSlide);
    m_done = DoneButton(kDoneNumbers);
    m_done.build(this, kDoneAt);
}

// --- touches ---------------------------------------------------------------------------------

bool CricketCleanView::onTouchBegan(Vec2 p) {
    // The popup takes every touch while it is open, so nothing on the ground can be started behind
    // it.
    if (m_popupOpen)
        beganInPopup(inPopup(p));
    else
        beganOnGround(p);
    return true;
}

// Tests the roller, the stumps, the done button and then the litter, and the first match takes the
// touch. The return value tells whether something was hit, but onTouchBegan() claims the touch
// either way.
bool CricketCleanView::beganOnGround(Vec2 p) {
    if (const int roller = m_rollerStation.toolAt(p); roller >= 0) {
        takeRoller(p);
        return true;
    }
    // The tag keeps the stumps dead until the pitch has been rolled.
    if (m_crackedStumps->getTag() == kStumpsTappable && m_crackedStumps->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_crackedStumps->setTag(kStumpsTapped);
        m_hints[1]->HideHand();
        BridgeClass::admobFullAd();
        OpenLayer();
        return true;
    }
    if (m_done.tap(p)) {
        leaveForTheBatting();
        return true;
    }
    if (m_litter.pick(p) < 0) return false;
    m_dragging = true;
    m_mode = Mode::Litter;
    m_hints[1]->HideHand();
    Tap_Sound();
    return true;
}

// m_mode keeps its last value between touches, so m_dragging alone tells whether a drag is live.
void CricketCleanView::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    // Must come before the switch. A handler that completes its step shows the panel again, and
    // hiding it afterwards would leave it hidden.
    m_panel->Hide_Panal();
    switch (m_mode) {
        case Mode::Litter:
            m_litter.carry(p);
            if (m_litter.isOverBin()) litterBinned();
            return;
        case Mode::Roller:
            moveRoller(p);
            return;
        case Mode::StumpPiece:
            movePiece(inPopup(p));
            return;
        case Mode::GlueTube:
            moveTube(inPopup(p));
            return;
        case Mode::Brush:
            moveBrush(inPopup(p));
            return;
        case Mode::None:
            return;
    }
}

// Reached with m_dragging set only when the step was left unfinished, so this is the path that
// puts things back.
void CricketCleanView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    // Harmless in the other modes, and it stops the scrubbing sound when the brush is lifted.
    m_scrub.cutKeepingWindow();
    switch (m_mode) {
        case Mode::Litter:
            m_litter.sendHome();
            m_hints[1]->HideHand();
            setIndication();
            return;
        case Mode::Roller:
            m_hints[1]->HideHand();
            m_rollerStation.putDown();  // on the pitch it stays where it is
            return;
        case Mode::StumpPiece:
        case Mode::GlueTube:
        case Mode::Brush:
            endedInPopup();
            return;
        case Mode::None:
            return;
    }
}

void CricketCleanView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the litter and the pitch ----------------------------------------------------------------

void CricketCleanView::litterBinned() {
    // The rest of this finger's movement must be ignored, or the piece in the bin would still be
    // carried.
    m_dragging = false;
    const int i = m_litter.bin();
    m_panel->Show_Panal();
    eng::AudioEngine::getInstance()->playEffect("seed put in aquarium.mp3");
    m_litter.jumpIn(i, kLanding);
    // m_mode is still Litter here, so the hand moves on to the next piece that is left.
    setIndication();
    m_panel->Particle1(ViewScales::current().scaled(kLandingStart), kLitterBurstDelay, false, how_many_coin);
    // Only the tenth piece passes this line; it sends the bin away and brings in the roller.
    if (m_litter.counted() < kLitter) return;
    appriciation();
    m_litter.slideOut(kBinOutAfter);
    m_rollerStation.callToStation();
}

// Works for the first lift and for taking it up again from the pitch. The tag is left alone, so a
// roller already on the pitch starts rubbing with its first move.
void CricketCleanView::takeRoller(Vec2 p) {
    const ViewScales s = ViewScales::current();
    m_dragging = true;
    m_mode = Mode::Roller;
    Tap_Sound();
    m_hints[1]->HideHand();
    m_hints[1]->TowWayMove(s.scaled(kRollHintFrom), s.scaled(kRollHintTo), 0, kRollHintDelay, kHintScale, -1);
    m_rollerStation.take(0, p);
}

// Has two phases, told apart by the roller's tag. Before landing it follows the finger and only
// looks for the pitch; once on it, each move rubs the cracks with the probe's box.
void CricketCleanView::moveRoller(Vec2 p) {
    m_rollerStation.follow(p);
    if (m_roller->getTag() == kRollerOn) {
        m_cracks.rub(m_rollerStation.tip());
        return;
    }
    const Vec2 origin = ViewScales::current().scaled(kPitchOrigin);
    const eng::Rect pitch(origin.x, origin.y, kPitchSize.width, kPitchSize.height);
    if (!m_rollerStation.tip().intersectsRect(pitch)) return;
    // The move that lands it rubs nothing.
    m_roller->setTag(kRollerOn);
    m_rollerStation.toTrack();
    m_panel->Show_Panal();
}

// Called from inside rub() when the last crack goes, so the finger is usually still down; clearing
// m_dragging makes its remaining moves and release do nothing. The blinking hand then points to
// the stumps, which the tag has just made tappable.
void CricketCleanView::pitchRolled() {
    appriciation();
    m_crackedStumps->setTag(kStumpsTappable);
    m_hints[1]->HideHand();
    m_panel->Show_Panal();
    m_dragging = false;
    m_panel->Particle1(windowCentre(), kPitchBurstDelay, false, how_many_coin);
    m_hints[1]->Blink(m_crackedStumps->getPosition(), 0, kBlinkDelay, kHintScale, -1);
    m_rollerStation.finish();
}

void CricketCleanView::leaveForTheBatting() {
    Tap_Sound();
    BridgeClass::admobFullAd();
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(kFadeToBatting, Cricket_View::createScene()));
}

// Points from the first piece still on the ground to the bin. Once nothing is left it returns
// early, and the hand stays hidden as the pick left it.
void CricketCleanView::setIndication() {
    if (m_mode != Mode::Litter) return;
    const int i = m_litter.firstLeft();
    if (i < 0) return;
    m_hints[1]->HideHand();
    m_hints[1]->OneWayMove(m_litter.object(i)->getPosition(), ViewScales::current().scaled(kHintBin), 0,
                           kHintDelay, kHintScale, -1);
}

// --- the stump repair popup ------------------------------------------------------------------

void CricketCleanView::CreateLayer() {
    // The popup is built at scale zero, so it is present but unseen until OpenLayer() grows it.
    const ViewScales s = ViewScales::current();
    auto popup = eng::Layer::create();
    popup->setScale(0);
    addChild(popup, 99);
    m_popup = popup.get();
    createSprite(m_popup, "UP_Cr_CricketPopup.png", s.scaled(kPopupBackAt), s.sx, s.sy, 0);
    createSprite(m_popup, "UP_PGV_PopPanel.png", s.scaled(kToolPanelAt), s.sx, s.sy, 0);
    for (size_t k = 0; k < kWholeStumps.size(); ++k) {
        m_wholeStumps[k] =
            createSprite(m_popup, "UP_Cr_StampDone.png", s.scaled(kWholeStumps[k]), s.sx, s.sy, kWholeZ);
        // The whole stumps lie transparent over the broken ones and are faded in by StampReset()
        // after gluing.
        m_wholeStumps[k]->setOpacity(0);
    }
    buildPopupPieces();
    buildPopupTools();
}

void CricketCleanView::buildPopupPieces() {
    const ViewScales s = ViewScales::current();
    const std::vector<eng::Sprite*> broken =
        createNumberedSprites(m_popup, "UP_Crv_BrokenStmp%d.png", kBrokenStumps, s.sx, s.sy, 0);
    // The member array must have room for all five broken parts, as nothing checks the size here;
    // the same holds for the panel objects copied below.
    std::copy(broken.begin(), broken.end(), m_brokenStumps.begin());
    m_brokenStumps[2]->setVisible(false);
    m_brokenStumps[3]->setVisible(false);
    for (size_t k = 0; k < kBails.size(); ++k) {
        m_bails[k] =
            createSprite(m_popup, "UP_Crv_BrokenStmp6.png", s.scaled(kBails[k]), s.sx, s.sy, kBailsZ);
        m_bails[k]->setVisible(false);
    }
    const std::vector<eng::Sprite*> objects =
        createNumberedSprites(m_popup, "UP_Crv_PanelObject%d.png", kPanelObjects, s.sx, s.sy, 0);
    std::copy(objects.begin(), objects.end(), m_panelObjects.begin());
    for (int k : {kBail, kBrushArea, kBrushResting})
        m_panelObjects[static_cast<size_t>(k)]->setOpacity(kDimmed);
    for (int k : {kTube, kBrushArea, kBrushResting}) m_panelObjects[static_cast<size_t>(k)]->setScale(0);
    m_heldItem = createSprite(m_popup, "UP_Crv_BrokenStmp1.png", kParkedPosition, s.sx, s.sy, kHeldZ);
    m_heldItem->setVisible(false);
    m_pieces = SnapFit(kPieceNumbers);
    // The order of these calls gives the pieces their numbers, and other code compares those with
    // kPiece1, kPiece2 and kBail.
    m_pieces.add(m_panelObjects[kPiece1], m_brokenStumps[2]);
    m_pieces.add(m_panelObjects[kPiece2], m_brokenStumps[3]);
    const int bail = m_pieces.add(m_panelObjects[kBail], m_bails[0]);
    // One bail in the panel serves both places on the stumps, so it counts as placed only when
    // both are filled.
    m_pieces.addOutline(bail, m_bails[1]);
    m_pieces.setStandIn(m_heldItem);
}

void CricketCleanView::buildPopupTools() {
    const ViewScales s = ViewScales::current();
    // The strips have full width but no height. A zero y scale is also how takeTube() recognises a
    // joint that is not yet glued.
    const std::vector<eng::Sprite*> strips =
        createNumberedSprites(m_popup, "UP_Crv_TubeOnStamp%d.png", kStrips, s.sx, 0, kStripZ);
    std::copy(strips.begin(), strips.end(), m_strips.begin());
    m_glue = RubOut(kGlueNumbers);
    for (eng::Sprite* strip : m_strips) {
        // Anchored at the top edge, a strip grows downwards when it is laid.
        strip->setAnchorPoint({0.5f, 1});
        m_glue.add(strip);
    }
    // Scrubbing plays the sound with each rub, each strip that goes is handled by its index, and
    // the last one ends the brush's work.
    m_glue.setHandlers({.rubbed = [this](int) { m_scrub.play(); },
                        .vanished = [this](int strip) { stripScrubbed(strip); },
                        .finished = [this] { brushFinished(); }});
    m_popupProbe = createSprite(m_popup, "CloseNormal.png", kParkedPosition, s.sx, s.sy, 0);
    m_popupProbe->setVisible(false);
    for (const JointRow& joint : kJointRows) m_joints.add(joint.origin, kJointSize);
    m_scrub = SoundWindow(this, kScrubNumbers);
}

// Popup sprites live in the popup's own space, so a touch has to be converted before it is
// compared with their boxes.
eng::Vec2 CricketCleanView::inPopup(Vec2 p) const {
    return m_popup->convertToNodeSpace(convertToWorldSpace(p));
}

// The flag is set before the growth starts, so touches belong to the popup from the first frame.
void CricketCleanView::OpenLayer() {
    const ViewScales s = ViewScales::current();
    m_popupOpen = true;
    eng::AudioEngine::getInstance()->playEffect("Panel Entry.mp3");
    m_popup->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopupMoves, s.sx, s.sy)));
}

// Pieces come before tools. The brush is tested by its larger area object, which stays in place
// while the resting brush is hidden.
void CricketCleanView::beganInPopup(Vec2 q) {
    if (const int piece = m_pieces.pick(q); piece >= 0) {
        pickPiece(piece, q);
        return;
    }
    const eng::Sprite* tube = m_panelObjects[kTube];
    if (isLive(tube) && tube->getBoundingBox().containsPoint(q)) {
        takeTube(q);
        return;
    }
    const eng::Sprite* brush = m_panelObjects[kBrushArea];
    if (isLive(brush) && brush->getBoundingBox().containsPoint(q)) takeBrush(q);
}

// The held item poses as the piece, and an arrow shows where it goes. For the bail that is the
// first of its two places still empty, so the second trip points to the other one.
void CricketCleanView::pickPiece(int piece, Vec2 q) {
    Tap_Sound();
    m_dragging = true;
    m_mode = Mode::StumpPiece;
    const PieceRow& row = kPieceRows[static_cast<size_t>(piece)];
    m_heldItem->stopAllActions();
    m_heldItem->setName(row.name);
    m_heldItem->setTexture(row.carried);
    m_heldItem->setPosition(q);
    m_hints[1]->HideArrow();
    if (piece == kPiece1) arrowAt(1, m_brokenStumps[2]);
    if (piece == kPiece2) arrowAt(1, m_brokenStumps[3]);
    if (piece != kBail) return;
    for (eng::Sprite* bail : m_bails) {
        if (bail->isVisible()) continue;
        arrowAt(1, bail);
        return;
    }
}

// The piece snaps in as soon as it touches its place, without a release.
void CricketCleanView::movePiece(Vec2 q) {
    m_pieces.carry(q);
    if (m_pieces.fits()) pieceLanded(m_pieces.place());
}

// Unlocks what comes next. Pieces 1 and 2 may be fitted in either order, and the bail brightens
// when both are in; the tools grow only after the bail has filled both places.
void CricketCleanView::pieceLanded(int piece) {
    const ViewScales s = ViewScales::current();
    m_dragging = false;
    eng::AudioEngine::getInstance()->playEffect("cooking drop.mp3");
    appriciation();
    m_panel->Show_Panal();
    m_hints[1]->HideArrow();
    // For the bail only lastFilled() tells which of the two places was just used.
    m_panel->Particle1(m_pieces.lastFilled()->getPosition(), kPieceBurstDelay, false, how_many_coin);
    if (piece != kBail) {
        if (m_pieces.isPlaced(kPiece1) && m_pieces.isPlaced(kPiece2)) m_panelObjects[kBail]->setOpacity(255);
        return;
    }
    if (!m_pieces.isPlaced(kBail)) return;  // shown again in the panel for the other place
    for (int k : {kTube, kBrushArea, kBrushResting})
        m_panelObjects[static_cast<size_t>(k)]->runAction(eng::ScaleTo::create(kToolsGrow, s.sx, s.sy));
}

// The panel's tube is hidden while the held item stands for it, which also stops a second one from
// being taken. The arrow points to the first strip that still has no height.
void CricketCleanView::takeTube(Vec2 q) {
    Tap_Sound();
    m_dragging = true;
    m_mode = Mode::GlueTube;
    m_panelObjects[kTube]->setVisible(false);
    m_popupProbe->setPosition(q);
    m_heldItem->stopAllActions();
    m_heldItem->setTexture("UP_Crv_TubeUse.png");
    m_heldItem->setPosition(q);
    m_heldItem->setVisible(true);
    for (int k = 0; k < kJoints; ++k) {
        if (m_strips[static_cast<size_t>(k)]->getScaleY() != 0) continue;
        arrowAt(k + 1, m_strips[static_cast<size_t>(k)]);
        return;
    }
}

// The probe, not the finger, must meet a joint, because the nozzle of the drawn tube lies to the
// lower left of it.
void CricketCleanView::moveTube(Vec2 q) {
    m_popupProbe->setPosition(q + kTubeProbe);
    m_heldItem->setPosition(q);
    const int joint = m_joints.apply(m_popupProbe->getBoundingBox());
    if (joint >= 0) jointGlued(joint);
}

// Takes the tube away from the finger and plays the gluing by itself. The panel's tube stays
// hidden for those 1.5 s, so the next joint cannot be started before this one is done.
void CricketCleanView::jointGlued(int joint) {
    const ViewScales s = ViewScales::current();
    const JointRow& row = kJointRows[static_cast<size_t>(joint)];
    eng::Sprite* strip = m_strips[static_cast<size_t>(joint)];
    m_dragging = false;
    hideArrows();
    m_panel->Show_Panal();
    m_heldItem->runAction(
        eng::Sequence::create({eng::MoveTo::create(kTubeToDrop, s.scaled(row.drop)),
                               eng::MoveBy::create(kTubeAlong, {row.along, 0}), eng::Hide::create()}));
    strip->setTag(kGlued);
    strip->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStripWaits), eng::ScaleTo::create(kStripGrows, s.sx, s.sy)}));
    // With m_dragging cleared, endedInPopup() will not run, so the tube has to be brought back
    // from here.
    m_panelObjects[kTube]->runAction(
        eng::Sequence::create({eng::DelayTime::create(kTubeBack), eng::Show::create()}));
    m_panel->Particle1(strip->getPosition(), kJointBurstDelay, false, how_many_coin);
    if (!m_joints.allApplied()) return;
    appriciation();
    // Dimming the tube and brightening the brush hands the turn over, since isLive() goes by
    // opacity.
    m_panelObjects[kTube]->setOpacity(kDimmed);
    m_panelObjects[kBrushArea]->setOpacity(255);
    m_panelObjects[kBrushResting]->setOpacity(255);
    m_panel->Show_Panal();
    after(kStampResetAfter, [this] { StampReset(); });
}

// Cross-fades the repaired stumps over the broken parts; the strips lie above both and stay to be
// scrubbed off.
void CricketCleanView::StampReset() {
    for (eng::Sprite* whole : m_wholeStumps) whole->runAction(eng::FadeIn::create(kStampFade));
    for (eng::Sprite* broken : m_brokenStumps) broken->runAction(eng::FadeOut::create(kStampFade));
}

void CricketCleanView::takeBrush(Vec2 q) {
    Tap_Sound();
    m_dragging = true;
    m_mode = Mode::Brush;
    m_panelObjects[kBrushResting]->setVisible(false);
    m_popupProbe->setPosition(q);
    // The tube's last sequence may still be running on this sprite and ends by hiding it, which
    // would make the brush vanish from the hand.
    m_heldItem->stopAllActions();
    m_heldItem->setTexture("UP_Crv_BrushUse.png");
    m_heldItem->setPosition(q);
    m_heldItem->setVisible(true);
    // Points at the first strip still showing; with none left there is no arrow.
    const int strip = m_glue.firstShowing();
    if (strip >= 0) arrowAt(strip + 1, m_strips[static_cast<size_t>(strip)]);
}

// The probe sits 80 above the finger, so the strips are rubbed where the bristles are drawn and
// not under the finger.
void CricketCleanView::moveBrush(Vec2 q) {
    m_heldItem->setPosition(q);
    m_popupProbe->setPosition(q + kBrushProbe);
    m_glue.rub(m_popupProbe->getBoundingBox());
}

// Strip k, hint k + 1 and whole stump k belong together.
void CricketCleanView::stripScrubbed(int k) {
    eng::Sprite* strip = m_strips[static_cast<size_t>(k)];
    appriciation();
    m_hints[static_cast<size_t>(k + 1)]->HideArrow();
    m_wholeStumps[static_cast<size_t>(k)]->setOpacity(255);
    strip->setScale(0);
    // The burst needs the strip's real position, so it must be placed before the strip is parked.
    m_panel->Particle1(strip->getPosition(), kStripBurstDelay, false, how_many_coin);
    strip->setPosition(kParkedPosition);
}

// Does the release's work, because the finger is still down when the last strip goes. Dimming both
// brush objects keeps the brush from being taken again during the 1.5 s before the popup closes.
void CricketCleanView::brushFinished() {
    m_panel->Show_Panal();
    m_scrub.cutKeepingWindow();
    m_dragging = false;
    m_heldItem->setVisible(false);
    m_panelObjects[kBrushArea]->setOpacity(kDimmed);
    m_panelObjects[kBrushResting]->setOpacity(kDimmed);
    m_panelObjects[kBrushResting]->setVisible(true);
    after(kCloseAfter, [this] { CloseLayer(); });
}

void CricketCleanView::resetSFX() {
    m_scrub.rearm();
}

// Puts back what an unfinished drag took. A piece uses only hint 1 and SnapFit returns it; a tool
// may have an arrow on another hint, so all of them are hidden and its panel sprite is shown
// again.
void CricketCleanView::endedInPopup() {
    if (m_mode == Mode::StumpPiece) {
        m_hints[1]->HideArrow();
        m_pieces.sendHome();
        return;
    }
    hideArrows();
    m_heldItem->setVisible(false);
    if (m_mode == Mode::GlueTube) m_panelObjects[kTube]->setVisible(true);
    if (m_mode == Mode::Brush) m_panelObjects[kBrushResting]->setVisible(true);
}

// Gives touches back to the ground at once, while the popup is still shrinking, and swaps the
// cracked stumps for the mended picture. The done button appears only here, so the batting cannot
// be reached before the repair.
void CricketCleanView::CloseLayer() {
    m_popupOpen = false;
    m_crackedStumps->setTexture("UP_Cr_RightStamp.png");
    eng::AudioEngine::getInstance()->playEffect("Panel Exit.mp3");
    m_popup->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kPopupMoves, 0)));
    m_done.show();
}

void CricketCleanView::hideArrows() {
    for (int k = 1; k <= kJoints; ++k) m_hints[static_cast<size_t>(k)]->HideArrow();
}

// Hides the hint's old arrow first, so one hint does not show two targets.
void CricketCleanView::arrowAt(int hint, const eng::Node* at) {
    m_hints[static_cast<size_t>(hint)]->HideArrow();
    m_hints[static_cast<size_t>(hint)]->ArrowHint(at->getPosition(), 0, kArrowDelay, kHintScale, -1);
}
