/*
 * Runs a cabin with two jobs: a plunger pumps the water away and rubbish goes into a bin. The
 * plunger's opacity tells whether it is loose or seated; seating it allows both presses and
 * rubbish, so the two jobs can end in either order. m_waterGone and m_allBinned record them, and
 * whichever ends second calls finish(), which starts the ending and the timed exit. Each press
 * runs toilet_cleaner_action(), which lowers the water's scale and, on the last press, sends for
 * the bin unless it is no longer needed.
 */
#include "scenes/pool/ladies_toilet_clean.h"

#include <span>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/Animation.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_ladies_toilet_clean = nullptr;
Hand_Indication* hand_ladies_toilet_clean[15] = {};

namespace {

using eng::Vec2;

struct RubbishRow {
    const char* picture;
    Vec2 home;
};
// The array's size comes from kRubbish, which also starts the bin's label and count, so rows and
// kRubbish must change together; a missing row would be left with a null picture.
constexpr std::array<RubbishRow, ladies_toilet_clean::kRubbish> kRubbishRows = {{
    {"Grc_DustbinObject3.png", {520, 428}},
    {"DH_DustbeenObj_8.png", {831, 460}},
    {"washroom_Dust_3.png", {742, 111}},
    {"washroom_Dust_4.png", {188, 267}},
}};
constexpr int kRubbishZ = 2, kBinZ = 3;

constexpr const char* kBinPicture = "toilet_Dustbin_Use.png";
// Below the window until slideIn() raises the bin to kBinNumbers.binIn, from y -300 to 111.
constexpr Vec2 kBinWaiting{453, -300};
constexpr Vec2 kBinLabelAt{81, 223};  // raw, in the bin
constexpr Vec2 kDropCorner{451, 132};
constexpr eng::Size kDropSize{50, 20};
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 50},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToCarryPoint,
    .carriedZ = 100,
    .homeZ = kRubbishZ,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {453, 111},
    .slideInTime = 1,
    .slideOutTime = 1.5f,
    .slideInPlain = true,
    .slideOutBy = Vec2{800, 0},
};
constexpr BinCountdown::JumpLanding kLanding = {.end = {451, 114},
                                                .time = 0.8f,
                                                .height = 80,
                                                .jumps = 1,
                                                .turn = 720,
                                                .turnTime = 0.7f,
                                                .shrinkTime = 0.7f,
                                                .fromWhereItIs = true};
constexpr int kBinnedZ = 4;
constexpr float kBinLeavesAfter = 1.5f;
constexpr const char* kBinnedSound = "seed put in aquarium.mp3";

constexpr const char* kPlungerPicture = "PlungerActive_Use_01.png";
constexpr Vec2 kPlungerHome{900, 216};
constexpr Vec2 kSeat{158, 646};
// The plunger keeps its stage in its opacity; 255 and 254 look alike, and the handlers compare for
// the exact value, so nothing may fade it.
constexpr uint8_t kOnTheFloor = 255, kSeated = 254;
constexpr float kSeatBurstDelay = 0.1f;
// Longer than kShrinkTime, so the water has settled at its new scale before another press reads
// it.
constexpr float kPressWait = 1.1f;
constexpr std::array<const char*, 2> kPumpFrames = {"PlungerActive_Use_02.png", "PlungerActive_Use_01.png"};
constexpr float kPumpFrameTime = 0.2f;
// Two frames of 0.2 s played three times last 1.2 s, slightly longer than kPressWait. As a press
// is refused while the plunger has a running action, the pumping and not the 1.1 s wait sets the
// pace.
constexpr unsigned kPumpLoops = 3;

constexpr Vec2 kWaterAt{83, 686};
constexpr float kWaterScale = 1.05f, kWaterTimeScale = 0.4f;
constexpr double kPressShrink = 0.09;
constexpr float kShrinkTime = 1;
constexpr int kShrinkTag = 0x7e04;
constexpr float kLastWater = 0.33f;
constexpr float kGoingScale = 0.25f, kGoingTime = 0.5f;
constexpr float kPlungerGoesAfter = 1, kBinComesAfter = 1;
constexpr Vec2 kClearBurst{153, 583};
constexpr float kClearBurstDelay = 2;

constexpr int kPlungerHint = 1, kPressHint = 2, kRubbishHint = 4, kStarsHint = 1;
constexpr Vec2 kPlungerHintFrom{909, 174}, kPlungerHintTo{160, 582};
constexpr Vec2 kPressHintAt{181, 666};
constexpr Vec2 kBinHintTo{452, 134};
constexpr int kHintRotation = 20;
constexpr float kHintDelay = 0.2f, kHintScale = 0.5f;
constexpr float kStarsDelay = 3, kPopAfter = 4;
constexpr int kCabin = 4;

}  // namespace

eng::Ptr<eng::Scene> ladies_toilet_clean::createScene() {
    return sceneWith(new ladies_toilet_clean());
}

bool ladies_toilet_clean::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    isLevelClean = true;
    m_panel = addPanel(this, 110, {785, 719}, {930, 719});
    keepInGlobal(setting_ladies_toilet_clean, m_panel);
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_ladies_toilet_clean).subspan(1, kHintLayers),
                  100);
    // Assigned before buildCabin(), which adds the pieces and the bin to it; a later assignment
    // would throw them away.
    m_rubbish = BinCountdown(kBinNumbers);
    buildCabin();
    // The cabin never hears the back key, and keeps its full height above the banner strip.
    setKeypadEnabled(false);
    setAnchorPoint({0.5f, 1});
    checkIndication();
    listenToSceneTouches();
    return true;
}

// The z values put the water, the bin and the plunger (3) over the rubbish (2), and the second
// full-size picture (4) over them all. The water and the plunger are kept as members because later
// steps animate them.
void ladies_toilet_clean::buildCabin() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "WashRoom_water_BG.png", s.scaled(512, 384), s.sx, s.sy, 1);
    auto water = eng::SkeletonAnimation::createWithFile("Dust_Water.json", "Dust_Water.atlas", 1);
    water->setPosition(s.scaled(kWaterAt));
    water->setScale(kWaterScale);
    water->setAnimation(0, "Animation_1", true);
    water->setTimeScale(kWaterTimeScale);
    addChild(water, 3);
    m_water = water.get();
    createSprite(this, "WashRoom_BG_Objects.png", s.scaled(512, 384), s.sx, s.sy, 4);
    for (const RubbishRow& row : kRubbishRows)
        m_rubbish.addObject(createSprite(this, row.picture, s.scaled(row.home), s.sx, s.sy, kRubbishZ));

    eng::Sprite* bin = createSprite(this, kBinPicture, s.scaled(kBinWaiting), s.sx, s.sy, kBinZ);
    auto label = eng::Label::createWithTTF(std::to_string(kRubbish), "CarterOne.ttf", 40);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(kBinLabelAt);
    bin->addChild(label, 30);
    // The drop area stands where the bin will be, and counts before it has come.
    m_rubbish.addBin({.body = bin,
                      .label = label.get(),
                      .count = kRubbish,
                      .dropArea = targetSquare(kDropCorner, kDropSize)});

    m_plunger = createSprite(this, kPlungerPicture, s.scaled(kPlungerHome), s.sx, s.sy, 3);
    m_plunger->setOpacity(kOnTheFloor);
}

// --- touches ---------------------------------------------------------------------------------

bool ladies_toilet_clean::onTouchBegan(Vec2 p) {
    if (!takeRubbish(p)) plungerTouched(p);
    return true;
}

bool ladies_toilet_clean::takeRubbish(Vec2 p) {
    // The opacity is tested first because pick() starts a carry: called before the plunger is
    // seated, it would leave a piece in hand. The water need not be gone, so pieces can be binned
    // before the bin arrives.
    if (m_plunger->getOpacity() != kSeated || m_rubbish.pick(p) < 0) return false;
    Tap_Sound();
    m_hints[kRubbishHint]->HideHand();
    return true;
}

void ladies_toilet_clean::plungerTouched(Vec2 p) {
    if (!m_plunger->getBoundingBox().containsPoint(p)) return;
    if (m_plunger->getOpacity() == kOnTheFloor) {
        m_plungerDragging = true;
        m_hints[kPlungerHint]->HideHand();
        return;
    }
    // Pressed while it still pumps, it does nothing.
    if (m_plunger->getNumberOfRunningActions() > 0) return;
    // Serves as a lock: as long as it runs, the running-action test above turns presses away.
    m_plunger->runAction(eng::DelayTime::create(kPressWait));
    toilet_cleaner_action();
    m_hints[kPressHint]->HideHand();
}

void ladies_toilet_clean::onTouchMoved(Vec2 p) {
    if (m_plungerDragging) {
        dragPlunger(p);
        return;
    }
    if (m_rubbish.carried() < 0) return;
    m_rubbish.carry(p);
    if (m_rubbish.isOverBin()) binCarried();
}

void ladies_toilet_clean::dragPlunger(Vec2 p) {
    m_plunger->setPosition(p);
    const Vec2 seat = ViewScales::current().scaled(kSeat);
    // The plunger's picture has to cover the seat's point; it then snaps in during the move,
    // without waiting for the finger to lift.
    if (!m_plunger->getBoundingBox().containsPoint(seat)) return;
    m_plunger->setPosition(seat);
    m_plunger->setOpacity(kSeated);
    m_panel->Particle1(seat, kSeatBurstDelay, false, how_many_coin);
    const Vec2 press = ViewScales::current().scaled(kPressHintAt);
    m_hints[kPressHint]->OneWayMove(press, press, kHintRotation, kHintDelay, kHintScale, -1);
    // Ended here, so the coming lift does not send the seated plunger home.
    m_plungerDragging = false;
}

void ladies_toilet_clean::onTouchEnded(Vec2) {
    if (m_plungerDragging) {
        m_plungerDragging = false;
        // Its opacity is still 255, so it can be picked up and dragged again.
        m_plunger->setPosition(ViewScales::current().scaled(kPlungerHome));
        return;
    }
    if (m_rubbish.carried() < 0) return;
    m_rubbish.sendHome();
    checkIndication();
}

// --- the stages ------------------------------------------------------------------------------

void ladies_toilet_clean::checkIndication() {
    const ViewScales s = ViewScales::current();
    if (!m_waterGone) {
        m_hints[kPlungerHint]->OneWayMove(s.scaled(kPlungerHintFrom), s.scaled(kPlungerHintTo), kHintRotation,
                                          kHintDelay, kHintScale, -1);
        return;
    }
    if (m_allBinned) return;
    const int piece = m_rubbish.firstLeft();
    if (piece < 0) return;
    m_hints[kRubbishHint]->OneWayMove(m_rubbish.home(piece), s.scaled(kBinHintTo), kHintRotation, kHintDelay,
                                      kHintScale, -1);
}

void ladies_toilet_clean::toilet_cleaner_action() {
    const std::vector<std::string> frames(kPumpFrames.begin(), kPumpFrames.end());
    m_plunger->runAction(eng::Animate::create(eng::Animation::create(frames, kPumpFrameTime, kPumpLoops)));
    // The scale is read as a float and lowered in double precision: from 1.05 the ninth press
    // reads 0.3300001, so the water goes on the tenth.
    const float before = m_water->getScaleX();
    // Each press aims from the present scale, so the first goes from 1.05 to 0.96 and the second
    // to 0.87. Were the previous shrink still running, the press would read a half-way value and
    // the number of presses needed would change.
    auto shrink = eng::ScaleTo::create(kShrinkTime, static_cast<float>(before - kPressShrink));
    shrink->setTag(kShrinkTag);
    m_water->runAction(shrink);
    if (before > kLastWater) return;
    eng::SkeletonAnimation* water = m_water;
    // Two scalings now run together: the tagged one from 0.24 towards 0.15 over 1 s and this one
    // towards 0.25 over 0.5 s. The callback at 0.5 s must stop the tagged one, or it would go on
    // writing its own scale over the 0.
    m_water->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kGoingTime, kGoingScale), eng::CallFunc::create([water] {
                                   water->stopAllActionsByTag(kShrinkTag);
                                   water->setScale(0);
                                   water->setVisible(false);
                               })}));
    eng::Sprite* plunger = m_plunger;
    // Hidden after 1 s, before the 1.1 s lock ends, so no further press falls in between.
    plunger->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPlungerGoesAfter), eng::CallFunc::create([plunger] {
                                   plunger->setScale(0);
                                   plunger->setVisible(false);
                               })}));
    m_panel->Particle1(ViewScales::current().scaled(kClearBurst), kClearBurstDelay, false, how_many_coin);
    // Set before finish() and dustbin_entry(), whose checkIndication() call would otherwise show
    // the plunger's hint again.
    m_waterGone = true;
    // All four already in: the cabin is done now, and the bin need not come.
    if (m_allBinned) {
        finish();
        return;
    }
    after(kBinComesAfter, [this] { dustbin_entry(); });
}

void ladies_toilet_clean::dustbin_entry() {
    checkIndication();
    m_rubbish.slideIn(0);
}

void ladies_toilet_clean::binCarried() {
    const int piece = m_rubbish.bin();
    eng::Node* node = m_rubbish.object(piece);
    eng::AudioEngine::getInstance()->playEffect(kBinnedSound);
    node->setLocalZOrder(kBinnedZ);
    m_rubbish.jumpIn(piece, kLanding);
    m_panel->Particle1(node->getPosition(), 0, false, how_many_coin);
    m_hints[kRubbishHint]->HideHand();
    checkIndication();
    if (eng::arc4random() & 1u) appriciation();
    if (m_rubbish.firstLeft() >= 0) return;
    m_allBinned = true;
    m_hints[kRubbishHint]->HideHand();
    // With water still standing, the last press calls finish() instead; m_allBinned, set above,
    // tells it to.
    if (m_waterGone) finish();
}

void ladies_toilet_clean::finish() {
    // The delays count from here: the bin starts out at 1.5 s and is gone at 3 s, when the stars
    // fall, and the pop comes at 4 s.
    m_rubbish.slideOut(kBinLeavesAfter);
    checkIndication();
    m_hints[kStarsHint]->Particle(windowCentre(), kStarsDelay, true);
    is_toilet_clean[kCabin] = true;
    after(kPopAfter, [this] { back_to_mainview(); });
    m_hints[kStarsHint]->HideHand();
}

void ladies_toilet_clean::back_to_mainview() {
    touch_manage = false;
    popOwnScene();
}
