/*
 * Replaces the four screws of a swing with three tools that take turns at one rest point. A touch
 * sets Held_Tool, and the first move lifts the tool from the ToolColumn station; each further move
 * looks for a screw to pull, to set or to turn in. Every tool counts its own screws, and the
 * fourth one makes the station send it away and bring the next. Screws and pliers keep their state
 * in opacity and tags, which the hints read as well. The turning itself is left to ScrewRepair,
 * whose passEnded callback returns the screwdriver to the station.
 */
#include "scenes/beach_games/SwingRepairView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* SwingReapir_Setting = nullptr;
Hand_Indication* SwingRepair_Indication = nullptr;

namespace {

using eng::Vec2;

// A binned screw at 3 lies between the bin at 1 and the bin's front at 4, so it sinks behind the
// front as it drops.
constexpr int kHintZ = 50, kPanelZ = 55, kScrewZ = 15, kToolZ = 15, kBinnedZ = 3, kBinZ = 1, kBinFrontZ = 4;
constexpr int kProbeZ = -1;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kWideScale = 0.8f, kBackgroundWide = 1.3f;
// An old screw's state is its opacity: 255 can be pulled, anything else can't. 254 looks the same
// to the eye, so the screw stays in view during the pull and yet can't be gripped twice.
constexpr uint8_t kInPlace = 255, kPulled = 254;
constexpr int kEmpty = -1, kHolding = 1;  // the pliers' tag

// --- the screws ------------------------------------------------------------------------------------
struct ScrewRow {
    Vec2 oldScrew;
    Vec2 newScrew;
    Vec2 grip;    // where the pliers hold the old screw
    Vec2 driver;  // where the screwdriver stands to turn the new one
};
// Screws 1 and 2 are the upper and lower one of the left hinge, 3 and 4 those of the right. The
// grip lies about 125 below the old screw, since the pliers stand on their lower edge; the
// driver's place lies nearly 160 above the new one.
constexpr auto kScrewRows = std::to_array<ScrewRow>({
    {{315, 441}, {305, 452}, {354, 314}, {338, 612}},
    {{310, 290}, {305, 319}, {342, 167}, {339, 477}},
    {{703, 449}, {706, 452}, {737, 321}, {738, 610}},
    {{708, 291}, {707, 317}, {743, 165}, {739, 474}},
});
static_assert(kScrewRows.size() == SwingRepairView::kScrews);
constexpr std::array<Vec2, 2> kHinges = {{{303, 371}, {704, 371}}};

// --- the bin ---------------------------------------------------------------------------------------
constexpr Vec2 kBinAt{901, 42}, kBinAway{1500, 42};
// Spans 889 to 969 across and 119 to 149 up. The pliers' tip has to meet it for the screw to drop,
// and kBinned, where the arrow points, falls inside it at a scale of 1.
constexpr eng::Rect kBinMouth{889, 119, 80, 30};  // raw
constexpr Vec2 kBinned{936, 123};
constexpr float kBinnedJump = 40, kBinnedJumpTime = 0.2f, kBinnedDropTime = 0.4f;
constexpr float kLeaveAfter = 1, kBinLeaves = 0.2f;

// --- the pull --------------------------------------------------------------------------------------
constexpr float kPullPause = 3, kScrewSoundAfter = 0.5f, kPulledFadeAfter = 3, kPulledFade = 0.2f;
// One shake is four turns of 0.2 s, so three shakes take 2.4 s and end within the 3 s for which
// touches are off.
constexpr float kShake = 2, kShakeStep = 0.2f;
constexpr unsigned int kShakes = 3;
constexpr float kArrowScale = 0.6f;

// --- the tools -------------------------------------------------------------------------------------
// All three take turns at one rest point; the pulse there is the scene's. In hand each shows a
// picture of its own while the station's picture hides. Offsets are raw.
constexpr Vec2 kRest{96, 113};
constexpr float kWaitingX = -800;
constexpr float kAbove = 50;
constexpr Vec2 kPliersProbe{-10, 130}, kDriverProbe{-30, -80};
constexpr Vec2 kProbeAt{487, 314};
constexpr ToolColumn::Slide kAtRest = {
    .waits = {kWaitingX, kRest.y}, .rest = kRest, .in = {.time = 0.2f}, .ownHeldPicture = true};
// Starts from kAtRest, so that the rest point, the way in and the held pictures are the same for
// all three tools. An empty nextAfter means that no tool follows.
constexpr ToolColumn::Slide toolSlide(Vec2 waits, Vec2 exit, ToolColumn::ExitFrom from, float outTime,
                                      float leavesAfter, std::optional<float> nextAfter) {
    ToolColumn::Slide slide = kAtRest;
    slide.waits = waits;
    slide.exit = exit;
    slide.exitFrom = from;
    slide.out = {.time = outTime};
    slide.leavesAfter = leavesAfter;
    slide.nextAfter = nextAfter;
    return slide;
}
// The pliers start at the rest point and leave 1 s after the fourth screw, the new-screw tool
// coming 1 s later; it leaves with its fourth screw and the screwdriver comes at once; the
// screwdriver leaves as its fourth pass ends.
constexpr auto kSlides = std::to_array<ToolColumn::Slide>({
    toolSlide(kRest, {1200, 0}, ToolColumn::ExitFrom::Tool, 0.2f, kLeaveAfter, 1.0f),
    toolSlide(kAtRest.waits, {-600, 113}, ToolColumn::ExitFrom::Place, 0.2f, 0, 0.0f),
    toolSlide(kAtRest.waits, {-700, 0}, ToolColumn::ExitFrom::Tool, 0.6f, 0, std::nullopt),
});
static_assert(kSlides.size() == SwingRepairView::kTools);
// The new-screw tool works with its whole picture, whose box moveNewScrews() tests. The other two
// work with the station's probe, which tip() returns, set off from the hold by these offsets.
constexpr auto kGrips = std::to_array<ToolColumn::Grip>({
    {.probeOffset = kPliersProbe},
    {.spriteOffset = {0, kAbove}, .rubsWithSprite = true},
    {.spriteOffset = {0, kAbove}, .probeOffset = kDriverProbe},
});
static_assert(kGrips.size() == SwingRepairView::kTools);
// On the lower edge, a little left of the middle: the pliers are placed by this point at a screw's
// grip, and their shake turns about it.
constexpr Vec2 kPliersAnchor{0.4f, 0};
constexpr int kPulseTag = 0x5e01;
constexpr float kPulseScale = 0.9f, kPulseHalf = 0.3f;

// --- the turn and the end --------------------------------------------------------------------------
constexpr ScrewRepair::Numbers kTurn = {.back = {.drop = {0, -30}, .dropTime = 1},
                                        .frameTime = 0.37f,
                                        .driverRounds = 1,
                                        .screwWait = 0,
                                        .toStop = 0,
                                        .backFramesReversed = false,
                                        .soundAfter = 0,
                                        .passTime = 1.2f,
                                        .screwsInOnly = true};
constexpr ScrewRepair::Files kTurnFiles = {
    .screw = {"SwingRepair_ScrewAnim1.png", "SwingRepair_ScrewAnim2.png", "SwingRepair_ScrewAnim3.png",
              "SwingRepair_ScrewAnim3.png"},
    .driver = {"SwingRepair_UseTool3.png", "SwingRepair_ScrewDriverAnim2.png",
               "SwingRepair_ScrewDriverAnim3.png"},
    .turnSound = "Screw.mp3"};
// Counted from the start of the last turn, not from its end, so it has to stay longer than the
// pass, whose passTime is 1.2 s.
constexpr float kPopAfter = 2;
constexpr Vec2 kDriverHintFrom{84, 88};
constexpr float kDriverHintDelay = 0.2f, kDriverHintScale = 0.7f;
constexpr int kEndless = -2;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

}  // namespace

eng::Ptr<eng::Scene> SwingRepairView::createScene() {
    return sceneWith(new SwingRepairView());
}

// buildScrewRepair() has to come last of the five: it takes the panel, the hint layer, the new
// screws, the held screwdriver and the station's probe, which the earlier steps make.
bool SwingRepairView::init() {
    if (!SceneLayer::init()) return false;
    buildPanelAndHint();
    buildScenery();
    buildScrews();
    buildTools();
    buildScrewRepair();
    setScaleX(kWideScale);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void SwingRepairView::buildPanelAndHint() {
    isLevelClean = true;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(SwingReapir_Setting, m_panel);
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(SwingRepair_Indication, m_hint);
}

void SwingRepairView::buildScenery() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Sp_Background.png", windowCentre(), s.sx * kBackgroundWide, s.sy, 0);
    createSprite(this, "SwingRepair_Popup.png", windowCentre(), 1, 1, 0);
    for (Vec2 at : kHinges) createSprite(this, "SwingRepair_hinge.png", s.scaled(at), 1, 1, 0);
    m_bin = createSprite(this, "VollyBall_View_Trash.png", s.scaled(kBinAt), s.sx, s.sy, kBinZ);
    m_binFront =
        createSprite(this, "VollyBall_View_Trash_Front.png", s.scaled(kBinAt), s.sx, s.sy, kBinFrontZ);
}

void SwingRepairView::buildScrews() {
    const ViewScales s = ViewScales::current();
    for (int i = 1; i <= kScrews; ++i)
        m_oldScrews[static_cast<size_t>(i - 1)] =
            createSprite(this, numberedName("SwingRepair_ScrowHinge%d.png", i),
                         s.scaled(kScrewRows[static_cast<size_t>(i - 1)].oldScrew), 1, 1, kScrewZ);
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* fresh =
            createSprite(this, "SwingRepair_ScrewAnim1.png",
                         s.scaled(kScrewRows[static_cast<size_t>(i - 1)].newScrew), s.sx, s.sy, kScrewZ);
        // Hidden, but its box still marks the place where the new-screw tool has to come. Its tag
        // is left at the default of -1, which means not set yet; setScrew() changes it.
        fresh->setVisible(false);
        m_newScrews[static_cast<size_t>(i - 1)] = fresh;
    }
    // One for each old screw, all in the same spot. binScrew() shows the one that belongs to the
    // screw carried, so each is dropped once.
    for (eng::Sprite*& binned : m_binnedScrews) {
        binned = createSprite(this, "SwingRepair_ScrowHinge4.png", s.scaled(kBinned), s.sx, s.sy, kBinnedZ);
        binned->setVisible(false);
    }
}

void SwingRepairView::buildTools() {
    const ViewScales s = ViewScales::current();
    m_station = ToolColumn({.offsetsScaled = false, .probePicture = "SwingRepair_ScrewAnim3.png"});
    m_station.makeProbe(this, s.sx, s.sy, kProbeZ);
    m_station.probe()->setPosition(s.scaled(kProbeAt));
    for (int t = 1; t <= kTools; ++t) {
        // Every tool is two sprites: this one waits and pulses in the panel and is the one a touch
        // must hit, the other is shown in the hand. Its place is left empty here because the
        // station's slide table holds it.
        eng::Sprite* button =
            createSprite(this, numberedName("SwingRepair_PanelTool%d.png", t), {}, 1, 1, kToolZ);
        eng::Sprite* held =
            createSprite(this, numberedName("SwingRepair_UseTool%d.png", t), kParkedPosition, 1, 1, kToolZ);
        held->setVisible(false);
        if (t == kPliers) {
            held->setAnchorPoint(kPliersAnchor);
            held->setTag(kEmpty);
        }
        m_panelTools[static_cast<size_t>(t - 1)] = button;
        m_inHand[static_cast<size_t>(t - 1)] = held;
        m_station.add({.button = button, .sprite = held, .grip = kGrips[static_cast<size_t>(t - 1)]},
                      kSlides[static_cast<size_t>(t - 1)]);
    }
    // The station counts from 0, the tools from 1. The pliers already stand at the rest point, so
    // their pulse is started by hand below.
    m_station.setArrived([this](int i) { pulse(panelTool(i + 1)); });
    pulse(panelTool(kPliers));
}

void SwingRepairView::buildScrewRepair() {
    const std::array<Hand_Indication*, kScrews> hints = {m_hint, m_hint, m_hint, m_hint};
    ScrewRepair::Handlers handlers;
    // ScrewRepair counts screws from 0 in the order they are added, so the loop below must run
    // from 1 to 4 for i + 1 to be the right number.
    handlers.passEnded = [this](int i) { DriverAnimation(i + 1); };
    m_screws.setUp(this, m_panel, hints, kTurn, kTurnFiles,
                   {.screwdriver = inHand(kScrewdriver), .probe = m_station.probe()}, std::move(handlers));
    for (int i = 1; i <= kScrews; ++i) {
        const ScrewRow& row = kScrewRows[static_cast<size_t>(i - 1)];
        m_screws.addScrew(newScrew(i), row.driver, row.oldScrew);
    }
}

// --- touches ---------------------------------------------------------------------------------

bool SwingRepairView::onTouchBegan(Vec2 p) {
    // A tool still held here lost its lift while input was off after a pull.
    if (Held_Tool != 0) endTouch();
    // The touch only marks the tool. It is lifted by the first move, in hold(), so a tap without a
    // move leaves it where it is. Tools whose turn hasn't come wait at -800, out of the finger's
    // reach, and finished ones are passed over.
    for (int t = 1; t <= kTools; ++t) {
        eng::Sprite* tool = panelTool(t);
        if (m_station.isFinished(t - 1) || tool->getOpacity() != 255 ||
            !tool->getBoundingBox().containsPoint(p))
            continue;
        Tap_Sound();
        Held_Tool = t;
        ShowHint(t);
        m_hint->HideHand();
        break;
    }
    return true;
}

void SwingRepairView::onTouchMoved(Vec2 p) {
    switch (Held_Tool) {
        case kPliers:
            movePliers(p);
            break;
        case kNewScrews:
            moveNewScrews(p);
            break;
        case kScrewdriver:
            moveScrewdriver(p);
            break;
        default:
            break;
    }
}

void SwingRepairView::onTouchEnded(Vec2) {
    endTouch();
}

void SwingRepairView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// Held_Tool is cleared before anything else is decided, so a second call does no more than show
// the panel. It is already 0 when a screw was just set or turned in, or the last one binned; those
// steps deal with the tool themselves.
void SwingRepairView::endTouch() {
    m_panel->Show_Panal();
    const int t = Held_Tool;
    Held_Tool = 0;
    if (t == 0) return;
    // The pliers and the new screws use the round hint, the screwdriver a moving hand, so there is
    // nothing to hide for it here.
    if (t != kScrewdriver) m_hint->HideRound1();
    giveBack(t);
    if (t != kPliers) return;
    // Pliers let go with a screw in them keep it: both pictures show it, the tag stays, and the
    // next drag can carry it on to the bin.
    const char* look =
        inHand(kPliers)->getTag() == kHolding ? "SwingRepair_UseTool1_1.png" : "SwingRepair_UseTool1.png";
    panelTool(kPliers)->setTexture(look);
    inHand(kPliers)->setTexture(look);
}

// The station is asked and not a flag of the scene, so the tool is taken once a drag, however many
// moves follow, and is taken again if the station got it back meanwhile.
void SwingRepairView::hold(int t, Vec2 p) {
    if (m_station.inHand() != t - 1) m_station.take(t - 1, p);
    m_station.follow(p);
    m_panel->Hide_Panal();
}

// A tool that was touched but never moved isn't in the station's hand, and putDown() must not be
// called for it. Its pulse is still running then, so there is nothing to restart.
void SwingRepairView::giveBack(int t) {
    if (m_station.inHand() != t - 1) return;
    m_station.putDown();
    pulse(panelTool(t));
}

// The old pulse is stopped and the scale set back first. Otherwise two pulses would pull at the
// same scale, or the new one would start from a half-shrunk picture. One beat takes 0.6 s.
void SwingRepairView::pulse(eng::Sprite* tool) {
    tool->stopActionByTag(kPulseTag);
    tool->setScale(1);
    auto beat = eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kPulseHalf, kPulseScale), eng::ScaleTo::create(kPulseHalf, 1)}));
    beat->setTag(kPulseTag);
    tool->runAction(beat);
}

// --- the pliers --------------------------------------------------------------------------------

void SwingRepairView::movePliers(Vec2 p) {
    hold(kPliers, p);
    const eng::Rect tip = m_station.tip();
    // No break is needed after a pull: it sets the tag to kHolding, and the check at the head of
    // the loop then skips the remaining screws. Where the tip meets two screws at once, the lower
    // number wins.
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = oldScrew(i);
        if (inHand(kPliers)->getTag() != kEmpty || screw->getOpacity() != kInPlace ||
            !screw->getBoundingBox().intersectsRect(tip))
            continue;
        pull(i);
    }
    if (Screw_In_Pliers && m_station.tip().intersectsRect(kBinMouth)) binScrew();
}

// Marks the screw and the pliers at once, then lets the show play while touches are off. The
// pliers are set on the screw's grip for the shake; as no move arrives during the pause they stay
// there, and the first move after it brings them back to the finger.
void SwingRepairView::pull(int i) {
    const ViewScales s = ViewScales::current();
    eng::Sprite* pliers = inHand(kPliers);
    eng::Sprite* screw = oldScrew(i);
    Screw_In_Pliers = true;
    m_panel->Show_Panal();
    screw->setOpacity(kPulled);
    m_hint->HideRound1();
    pliers->setTag(kHolding);
    pliers->setTexture("SwingRepair_UseTool1_1.png");
    play("Pluck.mp3");
    after(kScrewSoundAfter, [] { play("Screw.mp3"); });
    pliers->setPosition(s.scaled(kScrewRows[static_cast<size_t>(i - 1)].grip));
    pliers->runAction(eng::Repeat::create(
        eng::Sequence::create(
            {eng::RotateTo::create(kShakeStep, -kShake), eng::RotateTo::create(kShakeStep, 0),
             eng::RotateTo::create(kShakeStep, kShake), eng::RotateTo::create(kShakeStep, 0)}),
        kShakes));
    // The screw stays visible through the shake and fades as touches come back after 3 s, when the
    // pliers' own picture, which already shows a screw, takes over. Its opacity ends at 0, so it
    // never counts as in place again.
    screw->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPulledFadeAfter), eng::FadeTo::create(kPulledFade, 0)}));
    appriciation();
    // The finger may stay down through the pause and carry the screw on to the bin; a lift in it
    // is lost, and the next touch gives the pliers back first.
    pauseTouchesFor(kPullPause);
    Carried_Screw = i;
    m_hint->ArrowHint(s.scaled(kBinned), 0, kPullPause, kArrowScale, kEndless);
}

// Held_Tool is left alone unless this was the last screw, so the same drag can go straight on to
// the next one. Screw_In_Pliers has to be false before ShowHint(), which shows nothing while a
// screw is being carried.
void SwingRepairView::binScrew() {
    const ViewScales s = ViewScales::current();
    Screw_In_Pliers = false;
    m_hint->HideArrow();
    eng::Sprite* binned = m_binnedScrews[static_cast<size_t>(Carried_Screw - 1)];
    binned->setOpacity(kPulled);
    binned->setVisible(true);
    // Up 40 and back in 0.2 s, then down by 40 in 0.4 s: from 123 the screw comes to rest at 83 at
    // a scale of 1, behind the bin's front.
    binned->runAction(eng::Sequence::create({eng::JumpBy::create(kBinnedJumpTime, {0, 0}, kBinnedJump, 1),
                                             eng::MoveBy::create(kBinnedDropTime, {0, -kBinnedJump})}));
    eng::Sprite* pliers = inHand(kPliers);
    pliers->setTexture("SwingRepair_UseTool1.png");
    pliers->setTag(kEmpty);
    m_panel->Show_Panal();
    ++Removed_Count;
    m_panel->Particle1(s.scaled(kBinned), 0, false, how_many_coin);
    play("entry_Sound.mp3");
    appriciation();
    ShowHint(kPliers);
    // With the fourth screw the bin's work is done. After 1 s the binned screws shrink to nothing
    // at once, while the two halves of the bin slide off together in 0.2 s; the screws aren't
    // children of the bin and would otherwise hang in the air.
    if (Removed_Count < kScrews) return;
    for (eng::Sprite* b : m_binnedScrews)
        b->runAction(
            eng::Sequence::create({eng::DelayTime::create(kLeaveAfter), eng::ScaleTo::create(0, 0)}));
    for (eng::Sprite* part : {m_bin, m_binFront})
        part->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kLeaveAfter), eng::MoveTo::create(kBinLeaves, s.scaled(kBinAway))}));
    // The finger is still down. With Held_Tool at 0 further moves do nothing, and the lift won't
    // try to give back a tool that the station is sending away.
    Held_Tool = 0;
    m_station.finish();
    // It was out of the panel while in use, and leaves unseen.
    panelTool(kPliers)->setVisible(false);
}

// --- the new screws ----------------------------------------------------------------------------

void SwingRepairView::moveNewScrews(Vec2 p) {
    hold(kNewScrews, p);
    const eng::Rect tool = inHand(kNewScrews)->getBoundingBox();
    // A place is free while its screw's tag is -1. The first free one that the tool's picture
    // meets is filled, in any order the child likes.
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = newScrew(i);
        if (screw->getOpacity() != 255 || screw->getTag() != -1 ||
            !screw->getBoundingBox().intersectsRect(tool))
            continue;
        setScrew(i);
        return;  // one screw a drag
    }
}

void SwingRepairView::setScrew(int i) {
    const ViewScales s = ViewScales::current();
    m_panel->Particle1(s.scaled(kScrewRows[static_cast<size_t>(i - 1)].oldScrew), 0, false, how_many_coin);
    m_hint->HideRound1();
    newScrew(i)->setTag(ScrewRepair::kScrewSet);
    ++Placed_Count;
    play("Pluck.mp3");
    m_panel->Show_Panal();
    appriciation();
    newScrew(i)->setVisible(true);
    // Ends the drag here, so the lift that follows won't give the tool back a second time. Below
    // the fourth screw the tool returns to rest at once; with the fourth the station sends it off
    // and brings the screwdriver.
    Held_Tool = 0;
    if (Placed_Count < kScrews) {
        giveBack(kNewScrews);
        return;
    }
    m_station.finish();
    ShowHint(kScrewdriver);
}

// --- the screwdriver ---------------------------------------------------------------------------

void SwingRepairView::moveScrewdriver(Vec2 p) {
    hold(kScrewdriver, p);
    // turnIn() is asked on each move and answers true when a turn has begun; current() then gives
    // that screw's index from 0.
    if (m_screws.turnIn(m_station.tip())) screwAnimation(m_screws.current() + 1);
}

// Runs at the start of a turn, so Tightened_Count is ahead of the passes that have ended. The last
// screw's number is therefore kept in m_lastTurn, for DriverAnimation() to tell the final pass
// from the others. Screws may be turned in any order, so it needn't be 4.
void SwingRepairView::screwAnimation(int i) {
    m_hint->HideHand();
    Held_Tool = 0;
    ++Tightened_Count;
    if (Tightened_Count != kScrews) return;
    m_lastTurn = i;
    after(kPopAfter, [this] { ChangeScene(); });
}

void SwingRepairView::DriverAnimation(int i) {
    // The screwdriver may have been picked again during the turn, or let go: either way it is the
    // station's again now.
    if (m_station.inHand() < 0) m_station.backInHand(kScrewdriver - 1);
    // After the final pass the screwdriver leaves for good. After an earlier one it goes back to
    // rest and pulses again, and the hint below moves on to the next screw that is set but not
    // turned.
    if (i == m_lastTurn) {
        m_station.finish();
    } else {
        m_station.putDown();
        pulse(panelTool(kScrewdriver));
    }
    ShowHint(kScrewdriver);
    appriciation();
}

void SwingRepairView::ChangeScene() {
    popOwnScene();
}

// --- hints ---------------------------------------------------------------------------------------

void SwingRepairView::ShowHint(int t) {
    const ViewScales s = ViewScales::current();
    // Nothing is shown while a screw is carried, as the arrow to the bin does the guiding then.
    // Otherwise the first old screw still at full opacity is ringed, and with none left the hints
    // stay as they are.
    if (t == kPliers) {
        if (Screw_In_Pliers) return;
        for (int i = 1; i <= kScrews; ++i) {
            if (oldScrew(i)->getOpacity() != kInPlace) continue;
            m_hint->HideRound1();
            m_hint->Round1Indi1(s.scaled(kScrewRows[static_cast<size_t>(i - 1)].newScrew), 0, kEndless);
            return;
        }
        return;
    }
    // The tag tells how far a new screw has come: -1 is an empty place for the new-screw tool,
    // kScrewSet a screw waiting for the screwdriver. The lowest number that fits gets the hint,
    // and if none fits no hint is started.
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = newScrew(i);
        if (t == kNewScrews && screw->getTag() == -1) {
            m_hint->Round1Indi1(screw->getPosition(), 0, kEndless);
            return;
        }
        if (t == kScrewdriver && screw->getTag() == ScrewRepair::kScrewSet) {
            m_hint->OneWayMove(s.scaled(kDriverHintFrom), screw->getPosition(), 0, kDriverHintDelay,
                               kDriverHintScale, kEndless);
            return;
        }
    }
}
