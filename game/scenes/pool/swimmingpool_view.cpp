/*
 * Runs the pool as a chain of stages in which the end of one arms the next. The base class reports
 * through rubbishDone() and toolDone(), and the two valves share one popup, whose wheel leads to
 * layerClose(). The tags on the valves and the wheel hold the stage: layerClose() tells filling
 * from draining by the fill valve's tag. init() has to build the hints, the pool and the popup
 * before touches arrive, because the handlers use those sprites without null checks.
 */
#include "scenes/pool/swimmingpool_view.h"

#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/render/Animation.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/Waves.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_swimmingpool = nullptr;
Hand_Indication* hand_swimmingpool[15] = {};

namespace {

using eng::Vec2;

constexpr std::array<Vec2, swimmingpool_view::kRubbish> kRubbishHomes = {{{569, 357},
                                                                          {488, 300},
                                                                          {346, 279},
                                                                          {967, 327},
                                                                          {416, 357},
                                                                          {928, 432},
                                                                          {691, 289},
                                                                          {980, 495},
                                                                          {813, 279},
                                                                          {724, 577},
                                                                          {742, 360},
                                                                          {546, 567},
                                                                          {284, 358},
                                                                          {122, 106},
                                                                          {98, 347},
                                                                          {50, 471},
                                                                          {624, 108},
                                                                          {791, 104},
                                                                          {332, 593}}};
static_assert(kRubbishHomes.size() == 19);
constexpr std::array<Vec2, 4> kStains = {{{458, 102}, {710, 115}, {283, 115}, {528, 315}}};
constexpr std::array<Vec2, 6> kWebs = {
    {{883, 356}, {185, 354}, {321, 416}, {466, 414}, {591, 413}, {687, 411}}};
static_assert(kStains.size() == 4 && kWebs.size() == 6);

// Stains and webs sit at z 0, below the water's grid at z 1, so they are drawn under the dirty
// water until it has drained. The bin stands above both at 2.
const PoolCleaning::Numbers kNumbers = {
    .rubbish = {.pattern = "swimmingpool_dustbin_obj_%d.png", .places = kRubbishHomes, .z = 1},
    .stains = {.pattern = "swimmingpool_floor_obj_%d.png", .places = kStains, .z = 0},
    .webs = {.pattern = "swimmingpool_webdust_obj_%d.png", .places = kWebs, .z = 0},
    .rubbishHintRotation = 20,
    .binZ = 2,
};

constexpr Vec2 kDrainAt{197, 620}, kFillAt{817, 620};
constexpr Vec2 kWheelAt{476, 444};
constexpr int kPopupZ = 10;
constexpr const char* kDrainWheel = "UP_SwimWaterValve1.png";
constexpr const char* kFillWheel = "UP_SwimWaterValve.png";
// Degrees per counted finger move: 101 moves make 505 degrees, about 1.4 turns, before the last
// full turn runs by itself.
constexpr float kWheelStep = 5;
constexpr float kLastTurnTime = 3;
constexpr float kWheelBurstDelay = 0.5f;
constexpr float kPopupInTime = 0.5f, kPopupOutTime = 2, kRingTurnTime = 3;
constexpr float kWaterGoesAfter = 1, kWaterGoesTime = 1;
// Counted from the start of the close. The popup shrinks for 2 s, so the frames start half a
// second after it has gone; five of 0.25 s take 1.25 s, and the end comes at about 3.75 s.
constexpr float kFillAfter = 2.5f, kFillFrameTime = 0.25f;
constexpr int kFillFrames = 5;
constexpr int kValveHint = 1, kStarsHint = 8;
constexpr float kDrainBlinkDelay = 1.0f, kFillBlinkDelay = 1.5f, kBlinkScale = 0.5f;
constexpr float kBrushStarsDelay = 0.3f, kEndStarsDelay = 0.1f;

}  // namespace

eng::Ptr<eng::Scene> swimmingpool_view::createScene() {
    return sceneWith(new swimmingpool_view());
}

bool swimmingpool_view::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    isLevelClean = true;
    m_panel = addPanel(this, 110, {661, 719}, {261, 719});
    keepInGlobal(setting_swimmingpool, m_panel);
    // Both tables skip entry 0, so a hint's number is its index. This has to come before
    // setUpCleaning(), which is handed m_hints.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_swimmingpool).subspan(1, kHintLayers), 100);
    setUpCleaning(kNumbers, m_panel, m_hints);
    buildPool();
    buildTools();
    createWaterPopup();
    finishPlaySceneSetUp();
    checkIndication();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void swimmingpool_view::buildPool() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "swimming_poll_bg.png", s.scaled(512, 384), s.sx, s.sy, 0);
    createSprite(this, "Up_SwimNul.png", s.scaled(855, 331), s.sx, s.sy, 0);
    createSprite(this, "UP_Swim_Stair.png", s.scaled(818, 465), s.sx, s.sy, 0);
    auto grid = eng::NodeGrid::create();
    addChild(grid, 1);
    m_dirtyWater = createSprite(grid.get(), "UP_SwimInWater.png", s.scaled(516, 329), s.sx, s.sy, 1);
    m_cleanWater = createSprite(grid.get(), "UP_SwimWaterAnim1.png", s.scaled(521, 367), s.sx, s.sy, 1);
    // Scale 0 stands for hidden: layerClose() gives the clean water its size after the fill
    // valve's wheel, and shrinks the dirty water to 0.
    m_cleanWater->setScale(0);
    grid->runAction(eng::RepeatForever::create(eng::Waves::create(15, {50, 50}, 5, 4, true, false)));
    buildDirt();
    buildRubbishAndBin();
    m_drainValve = createSprite(this, "UP_Smim_PipeOf.png", s.scaled(kDrainAt), s.sx, s.sy, 0);
    m_fillValve = createSprite(this, "UP_Smim_PipeOn.png", s.scaled(kFillAt), s.sx, s.sy, 0);
    // 0 is neither kReadyTag nor kOpenedTag. The fill valve stays dead until check_done() makes it
    // ready; the drain valve needs no such tag, as tapValve() asks isRubbishDone() instead.
    m_drainValve->setTag(0);
    m_fillValve->setTag(0);
}

void swimmingpool_view::createWaterPopup() {
    const ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_backdrop = createSprite(this, "Tv_BlackBG.png", windowCentre(), 1, 1, kPopupZ);
    const eng::Size back = m_backdrop->getContentSize();
    m_backdrop->setScale(win.width / back.width, win.height / back.height);
    m_backdrop->setVisible(false);
    auto popup = eng::Layer::create();
    popup->setScale(0);
    addChild(popup, kPopupZ);
    m_popup = popup.get();
    createSprite(m_popup, "Up_SwimPopup.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(m_popup, "UP_SwimWaterPopupP.png", s.scaled(504, 274), s.sx, s.sy, 0);
    m_wheel = createSprite(m_popup, kFillWheel, s.scaled(kWheelAt), s.sx, s.sy, 0);
    m_ring = createSprite(m_popup, "UP_SwimRoundIndicaion.png", s.scaled(kWheelAt), s.sx, s.sy, 0);
}

// --- touches ---------------------------------------------------------------------------------

bool swimmingpool_view::onTouchBegan(Vec2 p) {
    // The touch is claimed but ignored for those 3 s, so no valve, tool or rubbish can be taken
    // before layerClose() has run.
    if (m_wheel->getNumberOfRunningActions() > 0) return true;  // its last turn
    // The touch is in this layer's space and the wheel's box in the popup's, so the point goes
    // through world space. A popup at scale 0 gives no usable result, hence the scale test before
    // the box test.
    const Vec2 inPopup = m_popup->convertToNodeSpace(convertToWorldSpace(p));
    if (m_popup->getScaleX() != 0 && m_wheel->getBoundingBox().containsPoint(inPopup) &&
        m_wheel->getTag() != kReadyTag) {
        m_wheelGrabbed = true;
        m_ring->stopAllActions();
        m_ring->setVisible(false);
    }
    tapValve(p);
    takeToolOrRubbish(p);
    return true;
}

// Each valve opens the popup once, since the tap itself moves its tag to kOpenedTag. The popup has
// a single wheel sprite, so each branch sets its picture before layerOpen().
bool swimmingpool_view::tapValve(Vec2 p) {
    if (m_drainValve->getBoundingBox().containsPoint(p) && isRubbishDone() &&
        m_drainValve->getTag() != kOpenedTag) {
        m_drainValve->setTag(kOpenedTag);
        hint(kValveHint)->HideHand();
        m_backdrop->setVisible(true);
        m_wheel->setTexture(kDrainWheel);
        layerOpen();
        return true;
    }
    if (m_fillValve->getBoundingBox().containsPoint(p) && m_fillValve->getTag() == kReadyTag) {
        m_fillValve->setTag(kOpenedTag);
        hint(kValveHint)->HideHand();
        m_backdrop->setVisible(true);
        m_wheel->setTexture(kFillWheel);
        // Grabbing the wheel for the drain hid the ring, so it has to be shown again for the
        // second popup.
        m_ring->setVisible(true);
        layerOpen();
        return true;
    }
    return false;
}

void swimmingpool_view::onTouchMoved(Vec2 p) {
    if (m_wheelGrabbed) {
        turnWheel(p);
        return;
    }
    moveInHand(p);
}

// Takes the wheel's box from the popup's space to this layer's, where the finger's probe is
// placed. Two opposite corners are enough because the popup is scaled but not rotated.
eng::Rect swimmingpool_view::wheelBox() const {
    const eng::Rect box = m_wheel->getBoundingBox();
    const Vec2 lo = convertToNodeSpace(m_popup->convertToWorldSpace({box.getMinX(), box.getMinY()}));
    const Vec2 hi = convertToNodeSpace(m_popup->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Counts finger moves, not their direction or length: each one whose probe box overlaps the wheel
// adds a step, and moves off the wheel add nothing. Lifting the finger keeps the count, so 101 can
// be reached in several strokes.
void swimmingpool_view::turnWheel(Vec2 p) {
    eng::Sprite* probe = tools().probe();
    probe->setPosition(p);
    if (!probe->getBoundingBox().intersectsRect(wheelBox())) return;
    // Keeps the angle from growing past 360. Starting at 0, move 72 reaches 360, move 73 drops
    // back and shows 5, and move 101 stops at 145.
    if (m_wheel->getRotation() >= 360) m_wheel->setRotation(0);
    ++m_wheelMoves;
    m_wheel->setRotation(m_wheel->getRotation() + kWheelStep);
    if (m_wheelMoves < kWheelMoves) return;
    m_wheelMoves = 0;
    m_wheelGrabbed = false;
    // It stays out of reach until the next popup opens, through the close too.
    m_wheel->setTag(kReadyTag);
    panel()->Particle1(windowCentre(), kWheelBurstDelay, false, how_many_coin);
    m_wheel->runAction(eng::Sequence::create(
        {eng::RotateBy::create(kLastTurnTime, 360), eng::CallFunc::create([this] { layerClose(); })}));
}

void swimmingpool_view::onTouchEnded(Vec2) {
    dropInHand();
    m_wheelGrabbed = false;
}

void swimmingpool_view::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the valves ------------------------------------------------------------------------------

void swimmingpool_view::layerOpen() {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect("pop_up_open.mp3");
    BridgeClass::admobFullAd();
    // Makes the wheel grabbable again after the previous popup left it at kReadyTag. On the wheel
    // that tag means finished; on the fill valve it means ready to be tapped.
    m_wheel->setTag(0);
    m_ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRingTurnTime, 360)));
    m_popup->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopupInTime, s.sx, s.sy)));
}

// Ends both popups. The backdrop goes at once while the popup takes 2 s to shrink. The dirty water
// waits 1 s and shrinks for 1 s, and the tool panel is called in when that is over.
void swimmingpool_view::layerClose() {
    m_backdrop->setVisible(false);
    m_popup->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kPopupOutTime, 0)));
    m_dirtyWater->runAction(
        eng::Sequence::create({eng::DelayTime::create(kWaterGoesAfter),
                               eng::ScaleTo::create(kWaterGoesTime, 0), eng::CallFunc::create([this] {
                                   checkIndication();
                                   tools().panelIn();
                               })}));
    // Past here it is the second close, as the tag was set by the tap on the fill valve. The clean
    // water gets its size at once and shows its first picture until the frames start.
    if (m_fillValve->getTag() != kOpenedTag) return;
    const ViewScales s = ViewScales::current();
    m_cleanWater->setScale(s.sx, s.sy);
    after(kFillAfter, [this] { WaterFillAnimation(); });
}

// Runs after each tool and returns until both are done, so it doesn't matter whether the sponge or
// the brush finishes last.
void swimmingpool_view::check_done() {
    if (!bothToolsDone()) return;
    hint(kValveHint)->HideHand();
    hint(kValveHint)->Blink(m_fillValve->getPosition(), 0, kFillBlinkDelay, kBlinkScale, -1);
    m_fillValve->setTag(kReadyTag);
    hint(kBrushHint)->HideHand();
    hint(kRubbishHint)->HideHand();
}

void swimmingpool_view::WaterFillAnimation() {
    std::vector<std::string> frames;
    for (int n = 1; n <= kFillFrames; ++n) frames.push_back(numberedName("UP_SwimWaterAnim%d.png", n));
    // The end hangs on the animation's last frame, so a change to the frame count or time moves
    // the end-of-level menu with it.
    m_cleanWater->runAction(
        eng::Sequence::create({eng::Animate::create(eng::Animation::create(frames, kFillFrameTime)),
                               eng::CallFunc::create([this] { ViewComplete(); })}));
}

void swimmingpool_view::ViewComplete() {
    hint(kValveHint)->HideHand();
    hint(kBrushHint)->HideHand();
    hint(kRubbishHint)->HideHand();
    hint(kStarsHint)->Particle(windowCentre(), kEndStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}

// --- the stages ------------------------------------------------------------------------------

void swimmingpool_view::rubbishDone() {
    hint(kValveHint)->HideHand();
    hint(kValveHint)->Blink(m_drainValve->getPosition(), 0, kDrainBlinkDelay, kBlinkScale, -1);
}

void swimmingpool_view::toolDone(int tool) {
    check_done();
    if (tool == kBrush) {
        checkIndication();
        m_panel->Show_Panal();
        hint(kValveHint)->Particle(windowCentre(), kBrushStarsDelay, true);
        return;
    }
    m_panel->Show_Panal();
}
