/*
 * Leads the child through cleaning a basin in fixed steps: tap the cover away, scrub the outer
 * dirt, drop liquid on four spots, scrub the inner dirt, then open the tap. m_step decides which
 * tool may be taken and what a move does. The two RubOut objects do the fading of dirt and report
 * back through handlers, and the last patch or spot of a step calls the method that starts the
 * next. When the water has drained, the done flag is set and the scene pops itself.
 */
#include "scenes/bathroom/GendiZoomView.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Gendi = nullptr;
Hand_Indication* hand_Gendi = nullptr;

namespace {

using eng::Vec2;

constexpr std::array<Vec2, GendiZoomView::kInnerDirt> kInner = {{{377, 519},
                                                                 {624, 521},
                                                                 {716, 427},
                                                                 {275, 425},
                                                                 {538, 276},
                                                                 {393, 429},
                                                                 {401, 326},
                                                                 {649, 485},
                                                                 {622, 325}}};
// The order counts: the first four patches are the ones that get a spot of liquid, and their
// indices are used for both arrays.
static_assert(kInner.size() == 9);
constexpr std::array<Vec2, GendiZoomView::kOuterDirt> kOuter = {{
    {231, 536},
    {777, 537},
    {280, 631},
    {724, 643},
    {353, 635},
    {629, 647},
    {532, 272},
    {264, 414},
    {740, 417},
    {355, 618},
    {628, 618},
    {460, 611},
    {549, 612},
    {501, 550},
}};
static_assert(kOuter.size() == 14);
// An index from zero, so it covers the last three patches, 11 to 13. They lie around the tap,
// which is at z 1 itself and would otherwise cover them.
constexpr int kOuterAboveTap = 11;  // outer patches from number 12 on are drawn at z 1
// Spot k lies over inner patch k; spots 3 and 4 are the others mirrored.
constexpr std::array<Vec2, GendiZoomView::kSpots> kSpotPlaces = {
    {{378, 541}, {628, 545}, {727, 440}, {277, 458}}};
static_assert(kSpotPlaces.size() == 4);

constexpr Vec2 kToolsWaiting{902, 110};  // then moved right by half the window
constexpr Vec2 kCoverPlace{497, 394};
// The place a tool slides to when its turn comes and returns to when the finger lifts.
constexpr Vec2 kToolsRest{902, 170};
constexpr float kToolComesAfter = 1, kToolComesTime = 0.5f;
constexpr float kToolLeavesTime = 1;
constexpr float kCoverLeavesTime = 0.5f;
constexpr int kInFingerZ = 20;
constexpr float kWiggle = 10, kWiggleTime = 0.2f;
// The probe's bounding box is what touches dirt and spots, so this scale sets how wide a tool
// reaches.
constexpr float kProbeScale = 1.2f;

// Where each tool and its tip go, from the finger (raw).
constexpr Vec2 kBrushGrip{0, 50};
constexpr Vec2 kBottleTip{-20, 90};
constexpr Vec2 kSecondBrushGrip{0, -90}, kSecondBrushTip{-40, -170};
constexpr int kSpotLead = 3;  // a spot fades this far ahead of its patch

constexpr RubOut::Numbers kScrub = {.step = 3, .threshold = 20};
constexpr float kPatchBurstDelay = 0.2f;
constexpr float kCentreBurstDelay = 0.5f;
// Shared by the cover, the spots and the inner patches: whatever carries it is skipped by touches,
// by the liquid or by the guiding hand.
constexpr int kDoneTag = 10;
// The tap ignores touches until innerDone gives it this tag.
constexpr int kTapReady = 33;

// Longer than the whole ending: 3 s filling and 1 s standing, then the pop 2 s after that, 6 s in
// all. The lock therefore still holds when the scene leaves.
constexpr float kWaterLock = 7;
constexpr float kFillTime = 3, kStandTime = 1, kDrainTime = 1.5f;
// As long as kDrainTime, so the burst comes as the basin runs empty.
constexpr float kDrainBurstDelay = 1.5f;
constexpr float kPopAfter = 2;

}  // namespace

eng::Ptr<eng::Scene> GendiZoomView::createScene() {
    return sceneWith(new GendiZoomView());
}

// The RubOut objects are assigned before buildBasin adds patches to them; assigned later, they
// would lose those patches. The panel and hint must exist before the hand is shown and before a
// handler can run.
bool GendiZoomView::init() {
    if (!SceneLayer::init()) return false;
    setUpCloseUp(setting_Gendi, hand_Gendi);
    m_outerDirt = RubOut(kScrub);
    m_innerDirt = RubOut(kScrub);
    buildBasin();
    buildDirt();
    m_hint->Blink(m_tools[0]->getPosition(), 0, 1.5f, 0.5f, -1);
    finishSetUp();
    return true;
}

void GendiZoomView::buildBasin() {
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_background = createSprite(this, "UP_Gv_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    m_tap = createSprite(this, "UP_Gv_WaterNul.png", s.scaled(502, 586), s.sx, s.sy, 1);
    std::vector<eng::Sprite*> inner =
        createNumberedSprites(this, "UP_Gv_InsideDirt%d.png", kInner, s.sx, s.sy, 0);
    // Keeps the creation order, so patch n of m_innerDirt is m_inner[n]; the handlers rely on
    // this.
    std::copy(inner.begin(), inner.end(), m_inner.begin());
    std::vector<eng::Sprite*> outer =
        createNumberedSprites(this, "UP_Gv_ScrubDirt%d.png", kOuter, s.sx, s.sy, 0);
    for (size_t i = kOuterAboveTap; i < outer.size(); ++i) outer[i]->setLocalZOrder(1);
    for (eng::Sprite* patch : outer) m_outerDirt.add(patch);
    for (eng::Sprite* patch : m_inner) m_innerDirt.add(patch);

    for (int n = 1; n <= 4; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        // Half a window to the right of the waiting place. In a window 1024 wide at scale 1 that
        // is x 902 + 512 = 1414, out of sight.
        m_tools[i] = createSprite(this, numberedName("UP_Gv_Tool%d.png", n),
                                  s.scaled(kToolsWaiting) + Vec2(win.width / 2, 0), s.sx, s.sy, 0);
        m_spots[i] = createSprite(this, numberedName("UP_Gv_Harpic%d.png", n), s.scaled(kSpotPlaces[i]), s.sx,
                                  s.sy, 0);
        // Hidden but already in place: placeLiquid tests the bounding box, which needs no visible
        // sprite.
        m_spots[i]->setVisible(false);
        m_spots[i]->setFlippedX(n >= 3);
    }
    // The first tool picture serves as the cover, so it lies on the basin from the start instead
    // of waiting outside.
    m_tools[0]->setPosition(s.scaled(kCoverPlace));

    // Scale 0 means no water yet; runWater grows it and drain shrinks it again.
    m_water = createSprite(this, "UP_Gv_WaterInGendi.png", s.scaled(500, 411), 0, 0, 0);
    m_stream = createSprite(this, "UP_Gv_WaterDrop.png", s.scaled(495, 389), s.sx, s.sy, 0);
    m_stream->setVisible(false);
    // A sprite that is never shown. It follows the working tip of the tool, and its bounding box
    // does the scrubbing and the placing.
    m_probe =
        createSprite(this, "CloseNormal.png", kParkedPosition, kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_probe->setVisible(false);
}

// Connects the dirt to the steps: rubbed gives the sound, vanished the reward and the next hint,
// finished the change of step. The inner dirt also fades the liquid lying on it.
void GendiZoomView::buildDirt() {
    RubOut::Handlers outer;
    outer.rubbed = [this](int) { scrubSound(); };
    outer.vanished = [this](int patch) {
        m_hint->HideHand();
        appriciation();
        m_panel->Particle1(m_outerDirt.dirt(patch)->getPosition(), kPatchBurstDelay, false, how_many_coin);
        setIndication();
    };
    outer.finished = [this] { outerDone(); };
    m_outerDirt.setHandlers(std::move(outer));

    RubOut::Handlers inner;
    inner.rubbed = [this](int patch) {
        if (patch < kSpots) {
            // A patch at opacity 120 gives its spot 117. At 2 the difference would be -1, which as
            // uint8_t is 255 and would show the spot in full again; max holds it at 0.
            const int lead = std::max(0, m_inner[static_cast<size_t>(patch)]->getOpacity() - kSpotLead);
            m_spots[static_cast<size_t>(patch)]->setOpacity(static_cast<uint8_t>(lead));
        }
        scrubSound();
    };
    inner.vanished = [this](int patch) {
        // Tagged before setIndication runs, so the hand moves on to a patch that is still dirty.
        m_inner[static_cast<size_t>(patch)]->setTag(kDoneTag);
        if (patch < kSpots) m_spots[static_cast<size_t>(patch)]->setOpacity(0);
        m_hint->HideHand();
        m_panel->Particle1(m_inner[static_cast<size_t>(patch)]->getPosition(), kPatchBurstDelay, false,
                           how_many_coin);
        setIndication();
    };
    inner.finished = [this] { innerDone(); };
    m_innerDirt.setHandlers(std::move(inner));
}

// --- touches ---------------------------------------------------------------------------------

bool GendiZoomView::onTouchBegan(Vec2 p) {
    // The running water locks every touch until the scene pops.
    if (m_background->getNumberOfRunningActions() > 0) return true;
    // One touch does one thing: the cover is tried first, then the tool of the step, and the tap
    // last.
    if (!tapCover(p) && !takeTool(p)) runWater(p);
    return true;
}

// The tag is set as the cover starts to slide, so a second tap on the moving cover neither pays
// again nor restarts the step.
bool GendiZoomView::tapCover(Vec2 p) {
    eng::Sprite* cover = m_tools[0];
    if (!cover->getBoundingBox().containsPoint(p) || cover->getTag() == kDoneTag) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    Tap_Sound();
    cover->setTag(kDoneTag);
    cover->runAction(eng::MoveTo::create(kCoverLeavesTime, cover->getPosition() + Vec2(win.width, 0)));
    m_hint->HideHand();
    m_panel->Particle1(windowCentre(), kCentreBurstDelay, false, how_many_coin);
    // No tool leaves here, as the cover slides away by itself; the first brush starts to come in
    // after 1 s.
    nextTool(nullptr, m_tools[1]);
    m_step = Step::Outer;
    return true;
}

// Steps without a tool give nullptr, and callers must check for it. This is what keeps tools out
// of reach before the cover is gone and once the tap is ready.
eng::Sprite* GendiZoomView::stepTool() const {
    switch (m_step) {
        case Step::Outer:
            return m_tools[1];
        case Step::Liquid:
            return m_tools[2];
        case Step::Inner:
            return m_tools[3];
        default:
            return nullptr;
    }
}

bool GendiZoomView::takeTool(Vec2 p) {
    // Only the tool of this step: one that has done its work and slides away stays out of reach.
    eng::Sprite* tool = stepTool();
    if (!tool || !tool->getBoundingBox().containsPoint(p)) return false;
    m_dragging = true;
    Tap_Sound();
    // Stops earlier actions first, so taking the brush again does not pile a second wiggle on the
    // first.
    takeInFinger(tool, p, kInFingerZ);
    // The first brush shakes 10 to the left and back while held, 0.4 s a round. onTouchEnded or
    // nextTool stops it.
    if (m_step == Step::Outer)
        tool->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(kWiggleTime, {-kWiggle, 0}),
                                   eng::MoveBy::create(kWiggleTime, {kWiggle, 0})})));
    m_probe->setPosition(p);
    setIndication();
    return true;
}

bool GendiZoomView::runWater(Vec2 p) {
    if (!m_tap->getBoundingBox().containsPoint(p) || m_tap->getTag() != kTapReady) return false;
    m_step = Step::Water;
    m_hint->HideHand();
    m_stream->setVisible(true);
    // The delay moves nothing. It just keeps an action running on the background, which
    // onTouchBegan reads as the lock.
    m_background->runAction(eng::DelayTime::create(kWaterLock));
    ViewScales s = ViewScales::current();
    // Full size after 3 s, then 1 s of standing water, so drain runs 4 s after the tap was
    // touched.
    m_water->runAction(eng::Sequence::create({eng::ScaleTo::create(kFillTime, s.sx, s.sy),
                                              eng::DelayTime::create(kStandTime),
                                              eng::CallFunc::create([this] { drain(); })}));
    return true;
}

void GendiZoomView::drain() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_stream->setVisible(false);
    m_water->runAction(eng::ScaleTo::create(kDrainTime, 0));
    m_panel->Particle1({win.width / 2, win.height}, kDrainBurstDelay, false, how_many_coin);
    m_panel->OpenSetting_Pannal();
    // Set before the pop, so the hub finds it on its first frame back and can unlock the next
    // object.
    isGendiZoomViewDone = true;
    popAfter(kPopAfter);
}

// Tool and probe are set apart from the finger so that the hand does not hide the work. In the
// inner step a finger at (500, 400) puts the brush at (500, 310) and the probe at (460, 230). If
// the step ends during a move, m_dragging is cleared and the rest of the drag does nothing.
void GendiZoomView::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    switch (m_step) {
        case Step::Outer:
            m_tools[1]->setPosition(p + kBrushGrip);
            m_probe->setPosition(p + kBrushGrip);
            m_outerDirt.rub(m_probe->getBoundingBox());
            break;
        case Step::Liquid:
            m_tools[2]->setPosition(p);
            m_probe->setPosition(p + kBottleTip);
            placeLiquid();
            break;
        case Step::Inner:
            m_tools[3]->setPosition(p + kSecondBrushGrip);
            m_probe->setPosition(p + kSecondBrushTip);
            m_innerDirt.rub(m_probe->getBoundingBox());
            break;
        default:
            break;
    }
}

// Returns early when the step ended under the finger. The tool is then already sliding away and
// must not be set back to its rest, and the step's end has shown the panel and stopped the sound
// itself.
void GendiZoomView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    stopLastSound();
    m_hint->HideHand();
    if (eng::Sprite* tool = stepTool()) {
        tool->stopAllActions();
        tool->setLocalZOrder(0);
        tool->setPosition(ViewScales::current().scaled(kToolsRest));
    }
}

// --- steps -----------------------------------------------------------------------------------

void GendiZoomView::placeLiquid() {
    ViewScales s = ViewScales::current();
    for (eng::Sprite* spot : m_spots) {
        // The tag keeps a spot from being placed and counted twice while the probe stays over it.
        // One move may still place several spots.
        if (spot->getTag() == kDoneTag || !spot->getBoundingBox().intersectsRect(m_probe->getBoundingBox()))
            continue;
        playOnce("Drop.mp3");
        spot->setVisible(true);
        // Starts from nothing so that the drop spreads to full size in 1 s.
        spot->setScale(0);
        spot->setTag(kDoneTag);
        spot->runAction(eng::ScaleTo::create(1, s.sx, s.sy));
        ++m_spotsPlaced;
        m_hint->HideHand();
        setIndication();
    }
    if (m_spotsPlaced == kSpots) liquidDone();
}

// Either tool may be null: the cover step has none leaving, the last scrubbing none coming. The
// old tool needs 1 s to leave and the new one waits that long before its slide of 0.5 s, so it
// arrives after 1.5 s.
void GendiZoomView::nextTool(eng::Sprite* leaving, eng::Sprite* coming) {
    if (leaving) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        leaving->stopAllActions();
        leaving->runAction(
            eng::MoveTo::create(kToolLeavesTime, m_tools[1]->getPosition() + Vec2(win.width, 0)));
    }
    if (!coming) return;
    coming->stopAllActions();
    coming->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kToolComesAfter),
         eng::MoveTo::create(kToolComesTime, ViewScales::current().scaled(kToolsRest))}));
}

void GendiZoomView::outerDone() {
    // Ends the drag though the finger is still down; the child must touch again to take the next
    // tool.
    m_dragging = false;
    m_panel->Show_Panal();
    stopLastSound();
    nextTool(m_tools[1], m_tools[2]);
    m_step = Step::Liquid;
}

void GendiZoomView::liquidDone() {
    // Back to zero, so the test against kSpots in placeLiquid does not hold again for a finished
    // step.
    m_spotsPlaced = 0;
    m_dragging = false;
    appriciation();
    m_panel->Show_Panal();
    m_panel->Particle1(windowCentre(), kCentreBurstDelay, false, how_many_coin);
    stopLastSound();
    nextTool(m_tools[2], m_tools[3]);
    m_step = Step::Inner;
}

void GendiZoomView::innerDone() {
    m_dragging = false;
    appriciation();
    // Clears whatever faint rest of the patches is left when the scrubbing counts as finished.
    for (eng::Sprite* patch : m_inner) patch->setOpacity(0);
    m_panel->Show_Panal();
    stopLastSound();
    nextTool(m_tools[3], nullptr);
    // From here runWater accepts a touch on the tap, and the hand blinks there to show it.
    m_tap->setTag(kTapReady);
    m_hint->Blink(m_tap->getPosition(), 0, 1, 0.5f, -1);
    m_step = Step::Tap;
}

// Picks the first unfinished target of the step in array order. Outer patches are asked from
// RubOut, which gives a negative index when none shows; spots and inner patches are judged by
// their tag. With no target the hand is left as it is.
void GendiZoomView::setIndication() {
    const eng::Node* target = nullptr;
    if (m_step == Step::Outer) {
        const int patch = m_outerDirt.firstShowing();
        if (patch >= 0) target = m_outerDirt.dirt(patch);
    } else if (m_step == Step::Liquid) {
        auto spot =
            std::find_if(m_spots.begin(), m_spots.end(), [](auto* s) { return s->getTag() != kDoneTag; });
        if (spot != m_spots.end()) target = *spot;
    } else if (m_step == Step::Inner) {
        auto patch =
            std::find_if(m_inner.begin(), m_inner.end(), [](auto* d) { return d->getTag() != kDoneTag; });
        if (patch != m_inner.end()) target = *patch;
    }
    if (target) sweepHandOver(target);
}
