/*
 * Runs a two-step cleaning job driven by touches and timed actions. Dragging the bottle ends in
 * pour, whose actions call poured; that brings the brush, and its drag feeds RubOut, whose
 * handlers fade the liquid, move the hint and finish in scrubbed. The fields m_tool, m_dragging
 * and m_done decide what a touch does. Both pour and scrubbed clear m_dragging themselves, so the
 * finger's later lift does not pull a tool out of its running actions. One hidden probe sprite is
 * the hit box for both steps.
 */
#include "scenes/bathroom/BathTubZoomView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_BathTub = nullptr;
Hand_Indication* hand_BathTub = nullptr;

namespace {

using eng::Vec2;

// The array size is fixed by kPatches, so a missing entry would still compile and leave the last
// patch at a default place.
constexpr std::array<Vec2, BathTubZoomView::kPatches> kPatchPlaces = {{
    {797, 148},
    {775, 406},
    {928, 164},
    {144, 513},
    {546, 380},
    {836, 362},
    {215, 388},
    {701, 492},
    {121, 177},
    {113, 297},
    {475, 497},
    {399, 195},
    {885, 445},
    {258, 231},
    {294, 396},
    {675, 250},
}};
static_assert(kPatchPlaces.size() == 16);

constexpr Vec2 kToolHome{870, 162};
constexpr int kToolZ = 2, kInFingerZ = 20;
constexpr float kBottleComesAfter = 1.5f, kBottleComesTime = 0.5f;
constexpr Vec2 kTarget{513, 536};  // the spot over the tub the bottle must reach
constexpr float kProbeScale = 1.2f;
// Marks the bottle as used up; onTouchBegan refuses it from then on.
constexpr int kPouredTag = 10;

// The pour: the bottle tips over the tub, then travels round the rim while the liquid spreads.
constexpr Vec2 kPourAt{622, 467};
constexpr float kTipTime = 0.5f;
struct RimLeg {
    Vec2 to;
    float time;
};
// The legs add up to 6.2 s and the last one returns to kPourAt, closing the loop.
constexpr std::array<RimLeg, 6> kRim = {{
    {{1022, 443}, 1},
    {{1022, 100}, 1},
    {{668, 51}, 1},
    {{214, 88}, 0.8f},
    {{208, 429}, 1.4f},
    {{622, 467}, 1},
}};
static_assert(kRim.size() == 6);
constexpr float kSpreadAfter = 0.5f, kSpreadTime = 6;
constexpr float kBottleLeavesTime = 0.5f, kBrushComesTime = 1, kBrushLeavesTime = 1;
constexpr Vec2 kArrowAt{485, 497};
constexpr float kCentreBurstDelay = 0.5f;

constexpr float kBrushAbove = 60;  // raw: the brush and its tip stand above the finger
constexpr RubOut::Numbers kScrub = {.step = 5, .threshold = 30};
constexpr float kPatchBurstDelay = 0.5f;
constexpr float kPopAfter = 2;

}  // namespace

eng::Ptr<eng::Scene> BathTubZoomView::createScene() {
    return sceneWith(new BathTubZoomView());
}

bool BathTubZoomView::init() {
    if (!SceneLayer::init()) return false;
    setUpCloseUp(setting_BathTub, hand_BathTub);
    // Must come before buildTub, which adds the patches and handlers to this object; assigning it
    // later would throw them away.
    m_patches = RubOut(kScrub);
    buildTub();
    ViewScales s = ViewScales::current();
    // The bottle starts moving at 1.5 s and stands at its place at 2 s.
    m_bottle->runAction(eng::Sequence::create({eng::DelayTime::create(kBottleComesAfter),
                                               eng::MoveTo::create(kBottleComesTime, s.scaled(kToolHome))}));
    finishSetUp();
    return true;
}

void BathTubZoomView::buildTub() {
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    createSprite(this, "UP_BZV_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    createSprite(this, "UP_BZV_Tub.png", s.scaled(493, 308), s.sx, s.sy, 0);
    for (eng::Sprite* patch : createNumberedSprites(this, "UP_BZV_Dirt%d.png", kPatchPlaces, s.sx, s.sy, 0))
        m_patches.add(patch);
    // Both tools wait half a window to the right of their place. With scale 1 and a window 1024
    // wide that is 870 + 512 = 1382, beyond the right edge.
    const Vec2 waiting = s.scaled(kToolHome) + Vec2(win.width / 2, 0);
    m_bottle = createSprite(this, "UP_BZV_ToolUse1.png", waiting, s.sx, s.sy, kToolZ);
    m_brush = createSprite(this, "UP_BZV_ToolUse2.png", waiting, s.sx, s.sy, kToolZ);

    m_liquid = addLiquid("UP_BZV_HarpicDirt.png", {521, 327});

    // Never shown, it lends its bounding box. It first marks the spot the bottle must touch; once
    // the brush is dragged, onTouchMoved carries it along as the scrubbing area.
    m_probe =
        createSprite(this, "CloseNormal.png", s.scaled(kTarget), kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_probe->setVisible(false);

    RubOut::Handlers handlers;
    handlers.rubbed = [this](int) {
        scrubSound();
        // The check keeps the opacity from wrapping from 0 round to 255, which would make the
        // liquid appear again in full.
        if (m_liquid->getOpacity() > 0)
            m_liquid->setOpacity(static_cast<uint8_t>(m_liquid->getOpacity() - 1));
    };
    handlers.vanished = [this](int patch) {
        m_panel->Particle1(m_patches.dirt(patch)->getPosition(), kPatchBurstDelay, false, how_many_coin);
        m_hint->HideHand();
        // Runs after the old hand is hidden, so the hint moves on to the next patch still showing.
        setIndication();
    };
    handlers.finished = [this] { scrubbed(); };
    m_patches.setHandlers(std::move(handlers));
}

// --- touches ---------------------------------------------------------------------------------

bool BathTubZoomView::onTouchBegan(Vec2 p) {
    if (m_dragging) return true;
    // Bottle and brush share one resting place, so the tag decides: once poured, the bottle no
    // longer catches touches meant for the brush.
    if (m_bottle->getBoundingBox().containsPoint(p) && m_bottle->getTag() != kPouredTag)
        m_tool = Tool::Bottle;
    else if (!m_done && m_brush->getBoundingBox().containsPoint(p))  // not while it leaves for good
        m_tool = Tool::Brush;
    else
        return true;
    m_dragging = true;
    Tap_Sound();
    takeInFinger(toolSprite(), p, kInFingerZ);
    setIndication();
    return true;
}

eng::Sprite* BathTubZoomView::toolSprite() const {
    return m_tool == Tool::Bottle ? m_bottle : m_brush;
}

void BathTubZoomView::onTouchMoved(Vec2 p) {
    if (!m_dragging) return;
    m_panel->Hide_Panal();
    if (m_tool == Tool::Bottle) {
        m_bottle->setPosition(p);
        // Touching the spot is enough, no lift is needed. As pour clears m_dragging, further moves
        // of the same finger neither drag the bottle nor pour again.
        if (m_bottle->getBoundingBox().intersectsRect(m_probe->getBoundingBox())) pour();
        return;
    }
    const Vec2 at = p + Vec2(0, kBrushAbove);
    m_brush->setPosition(at);
    // The probe, not the brush picture, is what rubs, and it follows the brush above the finger.
    m_probe->setPosition(at);
    m_patches.rub(m_probe->getBoundingBox());
}

void BathTubZoomView::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    m_panel->Show_Panal();
    stopLastSound();
    if (m_tool == Tool::Bottle)
        m_hint->HideArrow();
    else
        m_hint->HideHand();
    eng::Sprite* tool = toolSprite();
    // Reached when the tool is let go without a pour or a finished scrub; it goes back to its
    // place, ready to be picked up again.
    tool->setPosition(ViewScales::current().scaled(kToolHome));
    tool->setLocalZOrder(kToolZ);
}

// --- the pour and the scrub ------------------------------------------------------------------

void BathTubZoomView::pour() {
    m_dragging = false;
    m_bottle->setTag(kPouredTag);
    m_panel->Show_Panal();
    m_hint->HideArrow();
    ViewScales s = ViewScales::current();
    // Two actions run on the bottle at once, so the rim sequence starts with a wait as long as
    // this move. The bottle ends its round at 0.5 + 6.2 = 6.7 s, while the liquid calls poured at
    // 0.5 + 6 = 6.5 s.
    m_bottle->runAction(eng::MoveTo::create(kTipTime, s.scaled(kPourAt)));
    std::vector<eng::Ptr<eng::FiniteTimeAction>> rim = {eng::DelayTime::create(kTipTime)};
    for (const RimLeg& leg : kRim) rim.push_back(eng::MoveTo::create(leg.time, s.scaled(leg.to)));
    m_bottle->runAction(eng::Sequence::create(rim));
    m_liquid->runAction(eng::Sequence::create({eng::DelayTime::create(kSpreadAfter),
                                               eng::ProgressTo::create(kSpreadTime, 100),
                                               eng::CallFunc::create([this] { poured(); })}));
}

void BathTubZoomView::poured() {
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    appriciation();
    // The bottle leaves while the rim's last leg still runs, and takes the bottle away with it.
    m_bottle->runAction(
        eng::MoveTo::create(kBottleLeavesTime, {win.width + kToolHome.x * s.sx, kToolHome.y * s.sy}));
    // Until now the brush stood outside the window, so scrubbing cannot begin before the liquid
    // has spread.
    m_brush->runAction(eng::MoveTo::create(kBrushComesTime, s.scaled(kToolHome)));
    m_panel->Particle1(windowCentre(), kCentreBurstDelay, false, how_many_coin);
}

void BathTubZoomView::scrubbed() {
    if (m_done) return;
    // Set at once, so the brush cannot be taken again while it slides out and this ending runs a
    // single time.
    m_done = true;
    m_dragging = false;
    // The strokes may not have been enough to fade the liquid fully, so the rest is removed here.
    m_liquid->setOpacity(0);
    m_hint->HideHand();
    appriciation();
    m_panel->Show_Panal();
    stopLastSound();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_brush->runAction(eng::MoveTo::create(
        kBrushLeavesTime, {win.width + kToolHome.x * ViewScales::current().sx, m_brush->getPositionY()}));
    // Set before the pop is scheduled, so it is already true when the close-up goes. The brush
    // needs 1 s to leave, within the 2 s wait.
    isBathTubZoomViewDone = true;
    popAfter(kPopAfter);
}

void BathTubZoomView::setIndication() {
    ViewScales s = ViewScales::current();
    if (m_tool == Tool::Bottle) {
        m_hint->HideArrow();
        m_hint->ArrowHint(s.scaled(kArrowAt), 0, 0.5f, 0.5f, -1);
        return;
    }
    if (m_tool != Tool::Brush) return;
    const int patch = m_patches.firstShowing();
    // A negative index means no patch is left, and then no hand is shown.
    if (patch >= 0) sweepHandOver(m_patches.dirt(patch));
}
