// The car wash's second page: the air pump fills the flat tyre through a hose held to its valve,
// the welder closes the three dents, and the polish shines the vehicle, after which each vehicle
// goes its own way to the end.
#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/playground/CarWashTables.h"
#include "scenes/playground/CarWash_View.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

using namespace carwash;

namespace {

constexpr eng::Size kValveSquare{20, 20};  // raw
// The hose follows the finger only right of x 300. It sits 400 to the right and its probe 100 to
// the left: a finger at 500 puts the hose at 900 and the probe at 400.
constexpr float kHoseSlide = 0.5f, kHoseFrom = 300, kHoseBy = 400, kHoseProbeBy = -100;
// The lock outlasts the tick, so each tick renews it before the last one has run out and there is
// no gap in which a touch could slip through.
constexpr float kTick = 0.2f, kTickLock = 0.3f;
// Counted in ticks of 0.2 s: the half-full picture comes after about 3 s of pumping and the full
// one after about 6 s.
constexpr int kTyreHalfFull = 15, kTyreFull = 30;
constexpr Vec2 kPumpBurstAt{341, 160};
constexpr const char* kAirCounterKey = "AirCounter";
constexpr RubOut::Numbers kDentRub = {.step = 5, .threshold = 40};
constexpr int kMended = 10;
constexpr Vec2 kWelderAt{0, 50}, kWelderProbe{-30, 80};
constexpr float kSparkFrame = 0.1f;
constexpr Vec2 kPolishAt{0, 50}, kPolishProbe{-30, 80};
constexpr int kPolishDone = 200;

// Stage is 0 for half full and 1 for full; any other value would read past the end of the arrays.
const char* tyrePicture(int vehicle, int stage) {
    static const char* const kBike[] = {"UP_Crv_Car1Tire2.png", "UP_Crv_Car1Tire3.png"};
    static const char* const kOthers[] = {"UP_Crv_CarTire2.png", "UP_Crv_CarTire3.png"};
    return vehicle == CarWash_View::kBike ? kBike[stage] : kOthers[stage];
}

}  // namespace

void CarWash_View::buildRepairs() {
    // Vehicles are numbered from 1 and the table rows from 0, hence the - 1.
    m_valve.add(kVehicles[static_cast<size_t>(m_vehicle - 1)].valve, kValveSquare);
    m_dentRub = RubOut(kDentRub);
    // The dents go in by their order in m_dents, because the handler below uses the index it is
    // given to look the dent up there.
    for (eng::Sprite* dent : m_dents) m_dentRub.add(dent);
    m_dentRub.setHandlers({.vanished =
                               [this](int i) {
                                   eng::Sprite* dent = m_dents[static_cast<size_t>(i)];
                                   dent->setTag(kMended);
                                   m_panel->Particle1(dent->getPosition(), 0.5f, false, how_many_coin);
                                   setIndication();
                               },
                           .finished = [this] { finishWelder(); }});
}

// --- tool 6, the air pump ----------------------------------------------------------------------

void CarWash_View::startPump() {
    // Hose and pump slide in together. takeHose refuses the hose until the pump's slide has ended.
    const ViewScales s = ViewScales::current();
    eng::Sprite* hose = heldTool(kPump);
    hose->setVisible(true);
    hose->runAction(eng::MoveTo::create(kHoseSlide, s.scaled(kHoseRest)));
    m_pump->runAction(eng::MoveTo::create(kHoseSlide, s.scaled(kPumpAt)));
    // Nothing follows the finger: the hose is taken from the pump once it is in.
    m_isDragging = false;
    m_panel->Show_Panal();
}

bool CarWash_View::takeHose(Vec2 p) {
    // Only the pump at work, slid in and not yet done, gives its hose.
    if (m_whichTool != kPump || m_tools.inHand() != kPump - 1) return false;
    if (m_pump->getNumberOfRunningActions() > 0 || !m_pump->getBoundingBox().containsPoint(p)) return false;
    m_isDragging = true;
    m_whichTool = kPump;
    eng::Sprite* hose = heldTool(kPump);
    // Any slide still running would go on pulling the hose away from the finger.
    hose->stopAllActions();
    hose->setPosition(p.x + kHoseBy, p.y);
    m_tools.probe()->setPosition(p.x + kHoseProbeBy, p.y);
    setIndication();
    return true;
}

// Each move places hose and probe, then tests the probe against the valve. A hit ends the drag,
// sets the hose at this vehicle's nozzle place and starts the count; a miss changes nothing more.
void CarWash_View::hoseStep(Vec2 p) {
    if (p.x > kHoseFrom) {
        heldTool(kPump)->setPosition(p.x + kHoseBy, p.y);
        m_tools.probe()->setPosition(p.x + kHoseProbeBy, p.y);
    }
    if (m_valve.apply(m_tools.probe()->getBoundingBox()) < 0) return;
    const ViewScales s = ViewScales::current();
    // The sound loops, so its id is kept for finishPump to stop it.
    m_pumpSoundId = eng::AudioEngine::getInstance()->playEffect("Airblow.mp3", true);
    m_isDragging = false;
    m_hand->HideHand();
    m_panel->Show_Panal();
    eng::AudioEngine::getInstance()->stopEffect(m_toolSoundId);
    heldTool(kPump)->setPosition(s.scaled(kVehicles[static_cast<size_t>(m_vehicle - 1)].nozzle));
    schedule([this](float) { AirCounter(); }, kTick, kAirCounterKey);
}

void CarWash_View::hoseLetGo() {
    m_hand->HideHand();
    eng::Sprite* hose = heldTool(kPump);
    hose->stopAllActions();
    hose->setPosition(ViewScales::current().scaled(kHoseRest));
}

// The count itself is kept: stopped at 12, it goes on with 13 once the hose is back at the valve.
void CarWash_View::stopPumping() {
    unschedule(kAirCounterKey);
    // The hose has to be held to the valve again for the count to go on.
    m_valve.reopen(0);
}

void CarWash_View::AirCounter() {
    // One tick of the pump. The half-full picture is tested with == so it is set once, at 15; the
    // end is tested with >=.
    ++m_airCount;
    m_pumpLabel->setString(std::to_string(m_airCount));
    m_background->runAction(eng::DelayTime::create(kTickLock));  // no touch counts while it pumps
    if (m_airCount == kTyreHalfFull) m_tyre->setTexture(tyrePicture(m_vehicle, 0));
    if (m_airCount >= kTyreFull) finishPump();
}

void CarWash_View::finishPump() {
    const ViewScales s = ViewScales::current();
    const float w = eng::Director::getInstance()->getWinSize().width;
    // The timer goes first, or further ticks would call finishPump again, as the count stays at 30
    // or more.
    unschedule(kAirCounterKey);
    m_tyre->setTexture(tyrePicture(m_vehicle, 1));
    m_tools.finish();  // dimmed, and the panel slides back in
    button(kWelder)->setOpacity(255);
    eng::AudioEngine::getInstance()->stopEffect(m_pumpSoundId);
    quietTool();
    m_panel->Particle1(s.scaled(kPumpBurstAt), 0.5f, false, how_many_coin);
    eng::Sprite* hose = heldTool(kPump);
    hose->setVisible(true);
    // The window's width is added to the resting x, so both slide out past the right edge: the
    // hose ends at w + 1211 * sx.
    hose->runAction(eng::MoveTo::create(kHoseSlide, {w + kHoseRest.x * s.sx, kHoseRest.y * s.sy}));
    m_pump->runAction(eng::MoveTo::create(kHoseSlide, {w + kPumpAt.x * s.sx, kPumpAt.y * s.sy}));
}

// --- tool 7, the welder ------------------------------------------------------------------------

void CarWash_View::startWelder(Vec2 p) {
    heldTool(kWelder)->setPosition(p);
    // Without this a second pick-up would stack another endless animation on the one still
    // running.
    m_weldSpark->stopAllActions();
    m_weldSpark->runAction(eng::RepeatForever::create(eng::Animate::create(
        eng::Animation::create({"UP_Crw_WeldingAnim2.png", "UP_Crw_WeldingAnim1.png"}, kSparkFrame))));
    m_toolSoundId = eng::AudioEngine::getInstance()->playEffect("steam machine.mp3", true);
}

void CarWash_View::welderStep(Vec2 p) {
    heldTool(kWelder)->setPosition(p + kWelderAt);
    // The probe must be moved before the rub, which reads its box. With the finger at (400, 200)
    // the welder is at (400, 250) and the probe at (370, 280).
    m_tools.probe()->setPosition(p + kWelderProbe);
    m_dentRub.rub(m_tools.probe()->getBoundingBox());
}

void CarWash_View::finishWelder() {
    m_weldSpark->stopAllActions();
    finishTool(kWelder, false);  // each dent paid its own burst
}

// --- tool 8, the polish ------------------------------------------------------------------------

void CarWash_View::startPolish(Vec2 p) {
    m_polishSparks->resetSystem();
    heldTool(kPolish)->setPosition(p);
    m_polishSparks->setPosition(p + kPolishProbe);
    m_toolSoundId = eng::AudioEngine::getInstance()->playEffect("Sparkle-sound-effect.mp3", true);
}

// Only moves with the probe on the vehicle count, and the count survives letting go, so the shine
// can be done in several strokes.
void CarWash_View::polishStep(Vec2 p) {
    heldTool(kPolish)->setPosition(p + kPolishAt);
    m_tools.probe()->setPosition(p + kPolishProbe);
    m_polishSparks->setPosition(p + kPolishProbe);
    if (!probeHits(m_vehicleSprite)) return;
    // The old value is compared, then raised: hits 1 to 200 see 0 to 199, and the 201st sees 200
    // and finishes.
    if (m_polishCount++ >= kPolishDone) finishPolish();
}

void CarWash_View::finishPolish() {
    m_polishCount = 0;
    m_polishSparks->stopSystem();
    finishTool(kPolish, true);  // the last tool: the panel stays raised
    button(kPolish)->setVisible(false);
    levelEndsAfterPolish();
}
