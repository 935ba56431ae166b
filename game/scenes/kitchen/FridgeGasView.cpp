/*
 * Supplies the gas step to the shared back repair, with a single target spot, the valve, that
 * starts a timed refill. spotApplied sets cylinder, gauge and needle moving side by side, and the
 * needle acts as the clock: isLocked watches it to hold off touches, and the callback at its end,
 * refilled, stops the sound, clears gauge and cylinder away and lets the cover go back. leave
 * records the fridge as done and returns to the hub.
 */
#include "scenes/kitchen/FridgeGasView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "scenes/kitchen/Kitchen_Complete.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

setting_panel* setting_FridgeGas = nullptr;
Hand_Indication* hand_FridgeGas[FridgeBackRepair::kHintLayers + 1] = {};

namespace {

using eng::Vec2;

constexpr Vec2 kGaugePlace{908, 480};
constexpr float kGaugeScale = 1.2f;
constexpr Vec2 kNeedleInGauge{57, 59};
// The needle turns from -180 to -180 + 250 = 70 degrees, at 25 degrees a second over kRefillTime.
constexpr float kNeedleStart = -180, kNeedleTurn = 250;
constexpr float kRefillTime = 10;
// kGaugeIn must stay below kRefillTime: the looping sound starts when the gauge has arrived, and
// refilled has to find it already playing in order to stop it. As set, the sound runs for about
// 9.5 s.
constexpr float kGaugeIn = 0.5f, kGaugeOut = 0.6f;
constexpr Vec2 kCylinderAtValve{537, 298};
constexpr float kCylinderMoves = 0.5f;
constexpr Vec2 kValve{621, 485};  // lower-left corner of its 30 x 30 (raw) square
constexpr eng::Size kValveSquare{30, 30};
constexpr const char* kRefillSound = "AirBlow.mp3";

constexpr FridgeBackRepair::Layout kLayout = {
    .cover = "UP_FBV_UpPart.png",
    .coverPlace = {688, 364},
    .screws = {{{526, 585}, {857, 583}, {524, 143}, {857, 142}}},
    .driverStops = {{{452, 654}, {785, 653}, {451, 211}, {782, 211}}},
    .seat = {688, 364},
    .driverLight = FridgeBackRepair::DriverLight::WhenCoverMayGoBack,
    .ownTool =
        {
            .icon = "UP_FBV_GasThumb.png",
            .iconPlace = {55, 64},
            .iconScale = 1,
            .sprite = "UP_FBV_GasUse.png",
            .gate = FridgeBackRepair::Gate::Icon,
            .tipOffset = {100, 200},
            .spriteOffset = {30, 30},
            .arrowDelay = 0.5f,
            .arrowScale = 0.5f,
        },
};

}  // namespace

eng::Ptr<eng::Scene> FridgeGasView::createScene() {
    return sceneWith(new FridgeGasView());
}

bool FridgeGasView::init() {
    if (!SceneLayer::init()) return false;
    startRepair({&setting_FridgeGas, hand_FridgeGas, {205, 710}, {340, 710}});
    // Creates m_needle, which isLocked reads directly, so this has to come before finishSetUp
    // turns the touches on.
    buildFridge();
    buildRepair(kLayout);
    m_spots.add(kValve, kValveSquare);
    finishSetUp();
    return true;
}

void FridgeGasView::buildFridge() {
    ViewScales s = ViewScales::current();
    eng::Size win = eng::Director::getInstance()->getWinSize();
    createSprite(this, "UP_FBV_BG.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_FBV_door.png", s.scaled(272, 472), s.sx, s.sy, 0);
    createSprite(this, "UP_FBV_FridgeNEw.png", s.scaled(503, 403), s.sx, s.sy, 0);
    // One window width to the right of the gauge's working place, hence out of view; kept in a
    // member because refilled sends the gauge back there.
    m_gaugeAway = {kGaugePlace.x * s.sx + win.width, kGaugePlace.y * s.sy};
    m_gauge =
        createSprite(this, "UP_Fv_MeterBack.png", m_gaugeAway, kGaugeScale * s.sx, kGaugeScale * s.sy, 0);
    // A child of the gauge, so it slides along with it and takes its scale, which is why its own
    // is 1.
    m_needle = createSprite(m_gauge, "UP_Fv_MeterClock.png", kNeedleInGauge, 1, 1, 0);
    m_needle->setRotation(kNeedleStart);
    createSprite(this, "UP_FBV_GasMotor.png", s.scaled(760, 333), s.sx, s.sy, 0);
}

bool FridgeGasView::isLocked() const {
    // Counts whatever action the needle has, so giving it another one, such as an idle wobble,
    // would block touches for that time too.
    return m_needle->getNumberOfRunningActions() > 0;
}

void FridgeGasView::spotApplied(int) {
    ViewScales s = ViewScales::current();
    // Dims the icon, which is this scene's gate for picking, so the cylinder cannot be taken again
    // after the one refill.
    lightOwnTool(false);
    m_ownTool->runAction(eng::MoveTo::create(kCylinderMoves, s.scaled(kCylinderAtValve)));
    m_gauge->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kGaugeIn, s.scaled(kGaugePlace)), eng::CallFunc::create([this] {
             m_refillSound = eng::AudioEngine::getInstance()->playEffect(kRefillSound, true);
         })}));
    m_needle->runAction(eng::Sequence::create(
        {eng::RotateBy::create(kRefillTime, kNeedleTurn), eng::CallFunc::create([this] { refilled(); })}));
}

void FridgeGasView::refilled() {
    eng::AudioEngine::getInstance()->stopEffect(m_refillSound);
    m_refillSound = 0;
    m_gauge->runAction(eng::MoveTo::create(kGaugeOut, m_gaugeAway));
    parkOwnTool();
    isCableDone();
}

void FridgeGasView::leave() {
    // Set before the hub scene is created, so that anything read during the hub's set-up already
    // finds the fridge done.
    isFridgeViewDone = true;
    eng::Director::getInstance()->replaceScene(Kitchen_Complete::createScene());
}
