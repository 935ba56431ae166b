/*
 * Runs a hunt in three phases over the same five places: the detector finds the hidden flags, the
 * shovel digs them up and leaves patches of sand, and the magnet draws metal parts out of the
 * patches. A touch takes a tool from m_station, and each move tests its tip against the phase's
 * own set of spots, leading to find(), dig() or hit(). Such a step releases the tool, pauses
 * touches and adds to Step_Count. When the phase's total is reached, phaseEnds() sends the tool
 * out, calls the next and clears the count; after the magnet the sorting scene replaces this one.
 */
#include "scenes/beach_games/flag_metal_detector.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/ParticleSystem.h"
#include "eng/render/Animation.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "scenes/beach_games/metal_detector.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

Hand_Indication* flag_hand = nullptr;
setting_panel* flag_setting = nullptr;

namespace {

using eng::Vec2;

// The probe lies far below the background, which is at 0, so it is never seen. The tools pass over
// flags and patches, and the tour hand over the tools.
constexpr int kHintZ = 100, kPanelZ = 101, kToolZ = 2, kFlagZ = 1, kBarZ = 3, kTourHandZ = 5, kProbeZ = -500;
constexpr int kPartZ = 2;
constexpr float kCounterX = 800, kBarX = 950, kCornerY = 719;  // raw, x gains i5Width
constexpr float kWideScale = 0.8f;
// An opacity that looks full but is not 255. Tests for exactly 255 thereby tell a flag, patch or
// detector still in play from one that is used up, with no extra flag to keep.
constexpr uint8_t kSpent = 254;
constexpr int kEndless = -1;

// --- the flags --------------------------------------------------------------------------------------
constexpr auto kFlagPlaces =
    std::to_array<Vec2>({{258, 335}, {370, 493}, {463, 363}, {670, 305}, {803, 434}});
// Flags, patches and the three sets of spots share one index, so the places must match kFlags in
// number.
static_assert(kFlagPlaces.size() == flag_metal_detector::kFlags);
constexpr eng::Size kStrip{54, 18};  // at a flag's or patch's lower-left corner

// --- the tools ---------------------------------------------------------------------------------------
// The three come in one after another: the detector first, each next one 0.5 s after the one before
// leaves to the right; let go over nothing a tool goes home at once, and each stays where a counted
// step left it. Offsets are raw.
struct ToolRow {
    const char* picture;
    Vec2 home;
    Vec2 anchor;
    Vec2 waitsBy;  // from its home
    Vec2 probe;    // from the finger
    float inTime;
};
// In the order of the phases; tool t, counted from 1, has row t - 1. The detector and the magnet
// wait off the left side, the shovel off the right.
constexpr auto kToolRows = std::to_array<ToolRow>({
    {"detector_big_use_1.png", {71, 515}, {0.4f, 0.8f}, {-500, 0}, {30, -160}, 0.7f},
    {"Sand_View_Shovel.png", {784, 623}, {1, 1}, {800, 0}, {-130, -140}, 0.5f},
    {"magnet_detectore_big.png", {130, 709}, {0.5f, 1}, {-500, 0}, {0, -160}, 0.5f},
});
static_assert(kToolRows.size() == 3);
constexpr float kDetectorIn = 0.2f, kNextIn = 0.5f, kToolOut = 0.5f, kToolAway = 1500;
// One probe serves all three tools and takes these scales at each pick, in the rows' order.
constexpr auto kProbeScales = std::to_array<Vec2>({{2.3f, 2.3f}, {4, 4}, {4, 2}});
constexpr Vec2 kProbeAt{774, 716};
constexpr float kPulse = 1.03f, kPulseHalf = 0.1f;
// Lets detect() stop the blink alone; stopping every action would also end the detector's pulse.
constexpr int kBlinkTag = 0x5e02;
constexpr float kBlinkFrame = 0.2f;
constexpr unsigned int kBlinks = 4;

// --- the steps -----------------------------------------------------------------------------------
constexpr float kStepPause = 2, kPhaseEndsAfter = 2;
constexpr Vec2 kDetectorBeside{10, 140};
constexpr float kFlagShowsAfter = 1, kFlagJump = 20, kFlagJumpTime = 0.1f, kFlagTilt = 10,
                kFlagTiltTime = 0.1f;
// Five flags at 20 percent fill the bar exactly, so this has to change if kFlags does.
constexpr float kBarStep = 20, kBarStepTime = 0.2f, kFindBurstAfter = 1;
constexpr Vec2 kDugFlagBy{300, 400};  // added to the flag's own place: it flies off screen
constexpr float kDugSpin = 1, kDugFade = 0.2f, kDigBurstAfter = 1.1f;
constexpr Vec2 kShovelBeside{170, 175};
constexpr float kShovelTo = 0.3f, kRock = 10, kRockHalf = 0.2f, kPatchAfter = 0.4f, kPatchFade = 1;
constexpr int kRocks = 3;
constexpr Vec2 kMagnetBeside{-20, 175};
constexpr float kMagnetTo = 0.2f, kHop = 20, kHopHeight = 30, kHopTime = 0.3f, kHitBurstAfter = 0.7f;
constexpr int kPartsAHit = 3;
constexpr float kPartFadeIn = 0.4f;
constexpr float kStarsAfter = 1, kSortingAfter = 1.5f;
constexpr Vec2 kBarAway{512, 1500};
constexpr float kBarLeaves = 0.5f;

// --- the magnet's parts: odd ones on its right, even ones on its left (drawn at set-up) -----------
constexpr int kOddXLo = 90, kOddXHi = 140, kEvenXLo = 5, kEvenXHi = 45, kPartYLo = 0, kPartYHi = 30;
constexpr float kPartScale = 0.5f;
constexpr int kPartShowingSeven = 15;

// --- hints ---------------------------------------------------------------------------------------
struct TapRow {
    Vec2 at;
    int angle;
    float delay;
};
// Timed to follow each tool's arrival: the detector is called after 0.2 s and takes 0.7 s, so its
// hint waits 1 s. The other two come in 0.5 s after the one before leaves and take 0.5 s, so
// theirs wait 1.1 s.
constexpr auto kToolHints =
    std::to_array<TapRow>({{{79, 429}, 45, 1}, {{717, 564}, 180, 1.1f}, {{129, 680}, 120, 1.1f}});
static_assert(kToolHints.size() == 3);
constexpr float kTapScale = 0.5f, kTapBy = 5;
constexpr Vec2 kShovelArrowBy{35, 0}, kMagnetArrowBy{-10, 10};
constexpr float kArrowDelay = 0.1f, kArrowScale = 0.4f;
constexpr float kTourStep = 0.5f, kTourHandScale = 0.5f;

eng::Ptr<eng::FiniteTimeAction> sound(const char* clip, float seconds) {
    return SoundAction::create(clip, seconds);
}

}  // namespace

eng::Ptr<eng::Scene> flag_metal_detector::createScene() {
    return sceneWith(new flag_metal_detector());
}

// The tools must be built before the station is called, which therefore comes last; the detector
// starts in 0.2 s later.
bool flag_metal_detector::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    Step_Count = 0;
    buildPanelAndHint();
    buildScenery();
    buildTools();
    buildProgressBar();
    tapHint(kDetector);
    finishPlaySceneSetUp();
    setScaleX(kWideScale);
    m_station.callToStation(kDetectorIn);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void flag_metal_detector::buildPanelAndHint() {
    m_hint = addHintLayer(kHintZ);
    keepInGlobal(flag_hand, m_hint);
    how_open = 1;
    const float inset = static_cast<float>(i5Width);
    m_panel = addPanel(this, kPanelZ, {kCounterX + inset, kCornerY}, {kBarX + inset, kCornerY});
    keepInGlobal(flag_setting, m_panel);
}

// Puts a flag and a patch on each place, both unseen at first but by different means: the flag is
// invisible, the patch has opacity 0. Later code relies on this, as detect() asks whether a flag
// is visible while pick() asks whether a patch is fully opaque.
void flag_metal_detector::buildScenery() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "flag_metal_Detector.png", windowCentre(), s.sx, s.sy, 0);
    for (int i = 0; i < kFlags; ++i) {
        const Vec2 at = s.scaled(kFlagPlaces[static_cast<size_t>(i)]);
        eng::Sprite* f = createSprite(this, "flag_red.png", at, s.sx, s.sy, kFlagZ);
        f->setVisible(false);
        m_flags[static_cast<size_t>(i)] = f;
        eng::Sprite* p = createSprite(this, "flag_sand.png", at, s.sx, s.sy, kFlagZ);
        p->setOpacity(0);
        m_patches[static_cast<size_t>(i)] = p;
        // Takes a fixed strip at the lower left corner of the sprite's box, which exists even
        // while the sprite is not shown. The strips are measured once here, so a flag's later jump
        // or flight does not move them.
        const auto strip = [](const eng::Sprite* sprite) {
            const eng::Rect box = sprite->getBoundingBox();
            return eng::Rect(box.getMinX(), box.getMinY(), kStrip.width, kStrip.height);
        };
        // Added in flag order, so the index that comes back from apply() also picks the flag and
        // its patch. A flag has the same strip for finding and for digging.
        m_finds.add(strip(f));
        m_digs.add(strip(f));
        m_hits.add(strip(p));
    }
    m_tourHand = createSprite(this, "Hand_Indication.png", s.scaled(kFlagPlaces[0]), kTourHandScale,
                              kTourHandScale, kTourHandZ);
    m_tourHand->setVisible(false);
    m_detectorHint = createStoppedParticles(this, "detectore_hint.plist", {}, s.sx, s.sy, 0);
    m_dust = createStoppedParticles(this, "dust_particle.plist", {}, 1, 1, 10);
    // Limits each puff to one second; dig() moves the system to the patch and restarts it.
    m_dust->setDuration(1);
    m_magnetSparks = createStoppedParticles(this, "magnetParticles.plist", {}, 1, 1, 10);
}

// Each tool is its own button. The station counts tools from 0 and this class from 1, hence the t
// - 1 at each call between the two.
void flag_metal_detector::buildTools() {
    const ViewScales s = ViewScales::current();
    m_station = ToolColumn({.offsetsScaled = false, .probePicture = "dummy_dot.png"});
    m_station.makeProbe(this, kProbeScales[0].x, kProbeScales[0].y, kProbeZ);
    m_station.probe()->setPosition(s.scaled(kProbeAt));
    for (int t = 1; t <= 3; ++t) {
        const ToolRow& row = kToolRows[static_cast<size_t>(t - 1)];
        eng::Sprite* sprite = createSprite(this, row.picture, {}, s.sx, s.sy, kToolZ);
        sprite->setAnchorPoint(row.anchor);
        m_tools[static_cast<size_t>(t - 1)] = sprite;
        // Only the first two tools name a delay for the one after them; the magnet has none, so
        // nothing follows it.
        m_station.add({.button = sprite, .sprite = sprite, .grip = {.probeOffset = row.probe}},
                      {.waits = row.home + row.waitsBy,
                       .rest = row.home,
                       .exit = {kToolAway, 0},
                       .exitFrom = ToolColumn::ExitFrom::Tool,
                       .in = {.time = row.inTime},
                       .out = {.time = kToolOut},
                       .nextAfter = t < 3 ? std::optional<float>(kNextIn) : std::nullopt,
                       .taken = ToolColumn::Taken::Stays});
    }
    eng::Sprite* magnet = tool(kMagnet);
    // The parts are children of the magnet and so travel with it. They stay transparent until
    // hit() brings them out, in the order they are made here; a random place within each side
    // keeps the heap irregular.
    for (int k = 1; k <= kParts; ++k) {
        const bool odd = k % 2 == 1;
        const float x = static_cast<float>(odd ? eng::Random::uniformInt(kOddXLo, kOddXHi)
                                               : eng::Random::uniformInt(kEvenXLo, kEvenXHi));
        const float y = static_cast<float>(eng::Random::uniformInt(kPartYLo, kPartYHi));
        // The last part shows the seventh's picture, as it always has.
        const int picture = k == kPartShowingSeven ? 7 : k;
        eng::Sprite* part = createSprite(magnet, numberedName("megnet_part_%d.png", picture), {x, y},
                                         kPartScale, kPartScale, kPartZ);
        part->setOpacity(0);
        m_parts[static_cast<size_t>(k - 1)] = part;
    }
}

void flag_metal_detector::buildProgressBar() {
    const ViewScales s = ViewScales::current();
    // The bar and the coin are its children, placed in its own coordinates, so moving this one
    // sprite takes the whole display away.
    m_progressBack = createSprite(this, "Pogress_back.png", s.scaled(512, 709), s.sx, s.sy, kBarZ);
    const eng::Size size = m_progressBack->getContentSize();
    auto bar = eng::ProgressTimer::create(eng::Sprite::create("progressbar_use.png"));
    bar->setType(eng::ProgressTimer::Type::BAR);
    // With the midpoint at the left edge and only the width changing, the bar fills from left to
    // right.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(size.width / 2, size.height / 2);
    bar->setPercentage(0);
    m_progressBack->addChild(bar, 1);
    m_progress = bar.get();
    m_progressCoin = createSprite(m_progressBack, "progress_coin.png", {508, 36}, 1, 1, 2);
}

// --- touches ---------------------------------------------------------------------------------

bool flag_metal_detector::onTouchBegan(Vec2 p) {
    const int i = m_station.toolAt(p);
    // hide_progressbar() sets the detector to 254, so it cannot be taken again on its way out.
    if (i == 0 && tool(kDetector)->getOpacity() != 255) return true;
    if (i >= 0) pick(i + 1, p);
    return true;
}

// Takes tool t, fits the shared probe to it and shows where it is to be used. The detector gets
// the touring hand, the other two an arrow at a target not yet used.
void flag_metal_detector::pick(int t, Vec2 p) {
    const ViewScales s = ViewScales::current();
    m_panel->Hide_Panal();
    m_station.take(t - 1, p);
    // The probe keeps the scale of the last tool, so it must be set anew at each pick or the reach
    // would be wrong.
    m_station.probe()->setScale(kProbeScales[static_cast<size_t>(t - 1)].x * s.sx,
                                kProbeScales[static_cast<size_t>(t - 1)].y * s.sy);
    Held_Tool = t;
    m_hint->HideHand();
    Tap_Sound();
    if (t == kDetector) {
        // The tour only helps until the first flag is found; after that Step_Count is above 0.
        if (Step_Count <= 0) hint_first_tool();
        // ScaleTo sets a final scale, not a factor, so the view's scale is multiplied in. Without
        // it the detector would change size on a scaled view.
        tool(kDetector)->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(kPulseHalf, kPulse * s.sx, kPulse * s.sy),
                                   eng::ScaleTo::create(kPulseHalf, s.sx, s.sy)})));
        return;
    }
    m_hint->HideArrow();
    for (int i = 0; i < kFlags; ++i) {
        // A dug flag is at 254, so the arrow goes to the first one still standing.
        if (t == kShovel && flag(i)->getOpacity() == 255) {
            m_hint->ArrowHint(flag(i)->getPosition() + kShovelArrowBy, 90, kArrowDelay, kArrowScale,
                              kEndless);
            return;
        }
        // The magnet's arrow goes to each patch left in turn, and so rests on the last.
        if (t == kMagnet && patch(i)->getOpacity() == 255)
            m_hint->ArrowHint(patch(i)->getPosition() + kMagnetArrowBy, 0, kArrowDelay, kArrowScale,
                              kEndless);
    }
}

void flag_metal_detector::onTouchMoved(Vec2 p) {
    if (Held_Tool == 0) return;
    // The station moves the tool and its probe first, so the tip tested below belongs to this
    // touch point and not to the last one.
    m_station.follow(p);
    if (m_station.inHand() < 0) return;
    const eng::Rect tip = m_station.tip();
    switch (Held_Tool) {
        case kDetector: {
            // The blink is wider in reach than the find: it compares the probe with a hidden
            // flag's whole box, while m_finds holds only the strips.
            detect();
            const int i = m_finds.apply(tip);
            if (i >= 0) find(i);
            break;
        }
        case kShovel: {
            const int i = m_digs.apply(tip);
            if (i >= 0) dig(i);
            break;
        }
        case kMagnet: {
            const int i = m_hits.apply(tip);
            if (i >= 0) hit(i);
            break;
        }
        default:
            break;
    }
}

// Sends a tool home that was let go over nothing. After a counted step Held_Tool is already 0, so
// the tool stays where that step put it; this is why find(), dig() and hit() clear their own hints
// and show the panel themselves.
void flag_metal_detector::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    if (Held_Tool == 0) return;
    if (Held_Tool == kDetector) {
        m_tourHand->stopAllActions();
        m_tourHand->setVisible(false);
    } else {
        m_hint->HideArrow();
    }
    m_hint->HideHand();
    m_station.putDown();
    Held_Tool = 0;
}

void flag_metal_detector::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the three phases ------------------------------------------------------------------------

void flag_metal_detector::detect() {
    eng::Sprite* detector = tool(kDetector);
    const eng::Rect probe = m_station.probe()->getBoundingBox();
    for (eng::Sprite* f : m_flags) {
        // Found flags are visible and no longer make the detector blink.
        if (f->isVisible() || !f->getBoundingBox().intersectsRect(probe)) continue;
        // One blink at a time, started anew on every move over a hidden flag.
        detector->stopActionByTag(kBlinkTag);
        // Two frames of 0.2 s, played four times, last 1.6 s unless another move starts them over.
        auto blink = eng::Animate::create(eng::Animation::create(
            {"detector_big_use_1.png", "detector_big_use_2.png"}, kBlinkFrame, kBlinks));
        blink->setTag(kBlinkTag);
        detector->runAction(blink);
    }
}

// Parks the detector beside the flag, reveals the flag a second later and moves the bar on. The
// finger may still be down, so the tool is let go before it is given its own move.
void flag_metal_detector::find(int i) {
    const Vec2 at = flag(i)->getPosition();
    m_tourHand->stopAllActions();
    m_tourHand->setVisible(false);
    runAction(sound("Metal Detector.mp3", 1.15f));
    m_panel->Show_Panal();
    m_station.letGo();
    tool(kDetector)->runAction(eng::MoveTo::create(0.2f, at + kDetectorBeside));
    m_detectorHint->setPosition(at);
    m_detectorHint->resetSystem();
    // Showing, jumping and tilting end after 1.3 s, well within the 2 s for which stepCounted()
    // holds touches back.
    flag(i)->runAction(eng::Sequence::create({eng::DelayTime::create(kFlagShowsAfter), eng::Show::create(),
                                              eng::JumpBy::create(kFlagJumpTime, {0, 0}, kFlagJump, 1),
                                              eng::RotateTo::create(kFlagTiltTime, kFlagTilt),
                                              eng::RotateTo::create(kFlagTiltTime, 0)}));
    // Starts from the bar's present value, so the finds lead from 0 to 20 and so on up to 100. The
    // touch pause lets one run of 0.2 s end before the next reads the value.
    const float bar = m_progress->getPercentage();
    m_progress->runAction(eng::ProgressFromTo::create(kBarStepTime, bar, bar + kBarStep));
    m_progressCoin->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1)}), 3));
    appriciation();
    m_panel->Particle1(at, kFindBurstAfter, false, how_many_coin);
    stepCounted();
    ++Step_Count;
    eng::logf("Metal %d", Step_Count);
    // The wait equals the touch pause, so the last flag has appeared before the detector leaves.
    if (Step_Count == kFlags) after(kPhaseEndsAfter, [this] { hide_progressbar(); });
}

// Throws the flag off, rocks the shovel and lets the patch appear in the flag's place, ready for
// the magnet's phase.
void flag_metal_detector::dig(int i) {
    eng::Sprite* f = flag(i);
    eng::Sprite* p = patch(i);
    runAction(eng::Repeat::create(sound("Shovel.mp3", 0.73f), 2));
    m_panel->Show_Panal();
    m_hint->HideArrow();
    // MoveBy takes a distance, and the flag's own position is part of it. At a view scale of 1 the
    // flag at (258, 335) moves by (558, 735) and ends at (816, 1070). It fades only after this
    // one-second flight.
    f->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::RotateBy::create(kDugSpin, 360),
                             eng::MoveBy::create(kDugSpin, f->getPosition() + kDugFlagBy)}),
         eng::FadeTo::create(kDugFade, 0)}));
    // Marks the flag as dug at once, since the fade begins a second later and pick() looks for
    // 255.
    f->setOpacity(kSpent);
    m_dust->setPosition(p->getPosition());
    m_dust->resetSystem();
    m_station.letGo();
    // The two turns cancel out, so three rocks leave the shovel straight.
    const auto rock = eng::Sequence::create(
        {eng::RotateBy::create(kRockHalf, kRock), eng::RotateBy::create(kRockHalf, -kRock)});
    // Moving for 0.3 s and rocking three times for 0.4 s takes 1.5 s, inside the touch pause.
    tool(kShovel)->runAction(
        eng::Sequence::create({eng::MoveTo::create(kShovelTo, p->getPosition() + kShovelBeside),
                               eng::Repeat::create(rock, kRocks)}));
    // Full opacity is reached after 1.4 s. It must be exactly 255, as pick() offers the magnet's
    // arrow only to such patches.
    p->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPatchAfter), eng::FadeTo::create(kPatchFade, 255)}));
    appriciation();
    m_panel->Particle1(p->getPosition(), kDigBurstAfter, false, how_many_coin);
    stepCounted();
    ++Step_Count;
    if (Step_Count == kFlags) after(kPhaseEndsAfter, [this] { shovel_out(); });
}

// Uses up a patch, hops the magnet beside it and brings out three more parts. Unlike the other two
// phases, Step_Count here counts parts and not places.
void flag_metal_detector::hit(int i) {
    eng::Sprite* p = patch(i);
    runAction(sound("Metal Hit.mp3", 0.5f));
    m_panel->Show_Panal();
    m_magnetSparks->setPosition(p->getPosition());
    m_magnetSparks->resetSystem();
    m_hint->HideArrow();
    // Looks the same as before, but pick() will no longer point the arrow at this patch.
    p->setOpacity(kSpent);
    m_station.letGo();
    tool(kMagnet)->runAction(
        eng::Sequence::create({eng::MoveTo::create(kMagnetTo, p->getPosition() + kMagnetBeside),
                               eng::JumpBy::create(kHopTime, {0, kHop}, kHopHeight, 2)}));
    appriciation();
    m_panel->Particle1(p->getPosition(), kHitBurstAfter, false, how_many_coin);
    // Five patches at 3 a hit can bring the count to 15. The end is tested with an exact match, so
    // kParts has to be a total that steps of 3 can reach.
    Step_Count += kPartsAHit;
    eng::logf("counter value %d", Step_Count);
    // Goes through all parts up to the count and starts only those still transparent: the first
    // hit shows parts 1 to 3, the second skips these and shows 4 to 6. The second bound keeps the
    // index inside the array.
    for (int k = 0; k < Step_Count && k < kParts; ++k)
        if (m_parts[static_cast<size_t>(k)]->getOpacity() == 0)
            m_parts[static_cast<size_t>(k)]->runAction(eng::FadeTo::create(kPartFadeIn, 255));
    stepCounted();
    if (Step_Count == kParts) after(kPhaseEndsAfter, [this] { megnet_out(); });
}

// Ends the hold without sending the tool home. With Held_Tool at 0 further moves of the same
// finger do nothing, and the pause of 2 s lets the step's movements finish before a tool can be
// taken again.
void flag_metal_detector::stepCounted() {
    Held_Tool = 0;
    pauseTouchesFor(kStepPause);
}

// --- the phases' ends ------------------------------------------------------------------------

void flag_metal_detector::hint_first_tool() {
    // Places the hand on the first flag and moves it through the others; i % kFlags turns the
    // fifth move back to flag 0. The round thus takes five moves of 0.5 s, 2.5 s in all, and
    // repeats without a jump.
    const ViewScales s = ViewScales::current();
    std::vector<eng::Ptr<eng::FiniteTimeAction>> tour = {eng::Place::create(s.scaled(kFlagPlaces[0]))};
    for (int i = 1; i <= kFlags; ++i)
        tour.push_back(
            eng::MoveTo::create(kTourStep, s.scaled(kFlagPlaces[static_cast<size_t>(i % kFlags)])));
    // The hand may still be on a tour from an earlier pick, and two at once would pull it both
    // ways.
    m_tourHand->stopAllActions();
    m_tourHand->setVisible(true);
    m_tourHand->runAction(eng::RepeatForever::create(eng::Sequence::create(tour)));
}

void flag_metal_detector::hide_progressbar() {
    // Comes before the phase ends, because touches are about to return and the detector must
    // refuse them while it leaves.
    tool(kDetector)->setOpacity(kSpent);
    m_progressBack->runAction(eng::MoveTo::create(kBarLeaves, ViewScales::current().scaled(kBarAway)));
    phaseEnds(kDetector);
}

void flag_metal_detector::shovel_out() {
    phaseEnds(kShovel);
}

// The sorting follows in two waits: 2 s here and 1.5 s in change_scene(), so 3.5 s after the
// magnet starts to leave.
void flag_metal_detector::megnet_out() {
    phaseEnds(kMagnet);
    m_hint->Particle(windowCentre(), kStarsAfter, true);
    after(kPhaseEndsAfter, [this] { change_scene(); });
}

// Closes the phase of tool t in the same way whether the tool lies at its last target or has just
// been picked up again, which can happen because the touch pause and the wait for the phase's end
// are equally long.
void flag_metal_detector::phaseEnds(int t) {
    // The tool leaves to the right (it may be in the finger still), the next one comes in after it.
    if (m_station.inHand() < 0) m_station.backInHand(t - 1);
    // Works on the tool in hand, which is why a tool that was let go is first put back there. It
    // also sets off the next tool's entry by the delay given in buildTools().
    m_station.finish();
    // The magnet is the last tool, and kToolHints has no row after it.
    if (t < kMagnet) tapHint(t + 1);
    // Each phase counts from 0. Left at 5, the count would go to 6 at the first dig and never
    // match kFlags.
    Step_Count = 0;
}

// Tool t, counted from 1, reads row t - 1, so t must be from 1 to 3.
void flag_metal_detector::tapHint(int t) {
    const TapRow& h = kToolHints[static_cast<size_t>(t - 1)];
    m_hint->Tap_Effect(ViewScales::current().scaled(h.at), h.angle, h.delay, kTapScale, kEndless, kTapBy,
                       kTapBy);
}

void flag_metal_detector::change_scene() {
    // A plain replace keeps the hub beneath, which the sorting pops back to.
    after(kSortingAfter, [] { eng::Director::getInstance()->replaceScene(metal_detector::createScene()); });
}
