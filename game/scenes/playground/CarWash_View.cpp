/*
 * Builds one car-wash level for a bike, car or van and then turns touches into work with the tool
 * in hand. The builders run once from init, after the vehicle number is settled, because pictures
 * and table rows are picked by it. A touch first tries to take something, moves go to the step of
 * the tool held in m_whichTool, and the lift puts that tool back. Actions running on the
 * background sprite hold touches off meanwhile. The last step differs by vehicle: bike and car go
 * on to the end menu by timer, while the van still waits for its window.
 */
#include "scenes/playground/CarWash_View.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/playground/CarWashTables.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_CarWash = nullptr;
Hand_Indication* hand_CarWash = nullptr;

using namespace carwash;

namespace {

constexpr Vec2 kCoinCounterAt{830, 630}, kBarAt{965, 630};  // raw, in the panel
constexpr Vec2 kJetAt{1012, 35};                            // raw, in the spray gun
constexpr Vec2 kPuffAt{-50, 30}, kSparkAt{-25, 85};         // raw, in the blower and the welder
constexpr float kPuffTurn = 45;
constexpr Vec2 kGaugeAt{145, 155}, kCounterAt{145, 65};  // raw, in the pump
constexpr float kCounterFont = 35;
// One drip takes 0.2 + 0.5 + 0.2 = 0.9 seconds after its wait, so a drop's whole cycle lasts
// between 1.9 and 3.9 seconds. The fall of 10 is not scaled to the screen.
constexpr float kDripGrow = 0.2f, kDripFall = 0.5f, kDripShrink = 0.2f, kDripFallBy = -10;
constexpr float kDripWaitFrom = 1, kDripWaitTo = 3;
constexpr float kCarFrameTime = 0.3f;
constexpr int kCarFirstFrame = 2, kCarLastFrame = 8;
constexpr float kStarsDelay = 1.5f;
// The car starts turning at 1.5 seconds and shows seven frames of 0.3 seconds, done at 3.6, so the
// end at 4 leaves it standing for a moment. Slower or extra frames need a later kCarEndAfter.
constexpr float kBikeEndAfter = 2, kCarTurnsAfter = 1.5f, kCarEndAfter = 4;
constexpr float kHintDelay = 0.5f, kHintScale = 0.5f;

}  // namespace

eng::Ptr<eng::Scene> CarWash_View::createScene() {
    return sceneWith(new CarWash_View());
}

bool CarWash_View::init() {
    if (!SceneLayer::init()) return false;
    // Must come before the builders: they form picture names from m_vehicle and index the tables
    // with m_vehicle - 1.
    chooseVehicle();
    how_open = 1;
    isLevelClean = true;
    buildPanelAndHint();
    buildVehicle();
    buildDirt();
    createToolLayer();
    createPopupGlass();
    createSticth();
    buildBubblesAndWater();
    buildToolParts();
    buildPumpTyreAndProbe();
    buildParticles();
    buildRubs();
    buildRepairs();
    finishPlaySceneSetUp();
    setIndication();
    // Runs after the builders because it changes what they made, such as textures, positions and
    // visibility, and would meet null sprites any earlier.
    startVehicle();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void CarWash_View::chooseVehicle() {
    // Only the car-park menu writes the choice; opened any other way the scene takes the nearest
    // vehicle rather than build picture names and positions from a number it has no table for.
    m_vehicle = std::clamp(WhichVehicalSelect, kBike, kVan);
    // A choice of 0 becomes 1 and a choice of 7 becomes 3, and both are logged; a choice from 1 to
    // 3 passes unchanged and silently.
    if (m_vehicle != WhichVehicalSelect)
        eng::logf("CarWash_View: vehicle %d is not a bike, car or van: washing vehicle %d",
                  WhichVehicalSelect, m_vehicle);
}

void CarWash_View::buildPanelAndHint() {
    m_panel = addPanel(this, kPanelZ, kCoinCounterAt, kBarAt);
    keepInGlobal(setting_CarWash, m_panel);
    m_hand = addHintLayer(kHintZ);
    keepInGlobal(hand_CarWash, m_hand);
}

void CarWash_View::buildVehicle() {
    const ViewScales s = ViewScales::current();
    // This sprite doubles as the touch lock: isLocked counts its running actions, so an action
    // added here for show would also stop the tools from answering.
    m_background = createSprite(this, "UP_Cwv_Background.png", s.scaled(512, 384), s.sx, s.sy, 0);
    // The picture follows the vehicle, but the place is the car's row for all three. The van keeps
    // it, and startVehicle moves the bike to its own.
    m_vehicleSprite = createSprite(this, numberedName("UP_Cwv_Car%dForWash1.png", m_vehicle),
                                   s.scaled(kVehicles[1].sprite), s.sx, s.sy, 0);
    // Not quite opaque: it cannot be tapped until the van's polish makes it so.
    m_brokenWindow =
        createSprite(this, "UP_CwvGlassBrokern.png", s.scaled(kBrokenWindowAt), s.sx, s.sy, kOverZ);
    m_brokenWindow->setVisible(false);
    m_brokenWindow->setOpacity(254);
    m_roofParts[0] =
        createSprite(this, "UP_Cwv_VanUpperPart.png", s.scaled(kRoofParts[0]), s.sx, s.sy, kOverZ);
    m_roofParts[1] = createSprite(this, "UP_Cwv_VanUpperPart1.png", s.scaled(kRoofParts[1]),
                                  kSecondRoofPartScale * s.sx, kSecondRoofPartScale * s.sy, kOverZ);
    for (eng::Sprite* part : m_roofParts) part->setVisible(false);
}

void CarWash_View::buildDirt() {
    const ViewScales s = ViewScales::current();
    // Vehicles count from 1 and rows from 0, so the van, 3, reads row 2. The clamp in
    // chooseVehicle keeps the index from 0 to 2.
    const VehicleRow& v = kVehicles[static_cast<size_t>(m_vehicle - 1)];
    m_bodyDirt = createSprite(this, numberedName("UP_Crw_CarDirt%d.png", m_vehicle), s.scaled(v.bodyDirt),
                              s.sx, s.sy, kOverZ);
    m_tyreDirts[0] = createSprite(this, "UP_Crw_Dirttire1.png", s.scaled(v.tyreDirt1), s.sx, s.sy, 0);
    m_tyreDirts[1] = createSprite(this, "UP_Crw_Dirttire2.png", s.scaled(v.tyreDirt2), s.sx, s.sy, 0);
    // The dents take the same places on each vehicle, unlike the other dirt. Picture numbers start
    // at 1, so k = 0 loads UP_Crw_DirtWedl1.png.
    for (size_t k = 0; k < kDentAt.size(); ++k)
        m_dents[k] = createSprite(this, numberedName("UP_Crw_DirtWedl%d.png", static_cast<int>(k) + 1),
                                  s.scaled(kDentAt[k]), s.sx, s.sy, kOverZ);
}

void CarWash_View::buildBubblesAndWater() {
    const ViewScales s = ViewScales::current();
    const auto v = static_cast<size_t>(m_vehicle - 1);
    // Bubbles start at scale 0 and so are there but unseen until something grows them. The table
    // is indexed by bubble first and vehicle second.
    for (size_t k = 0; k < kBubbleAt.size(); ++k)
        m_bubbles[k] = createSprite(this, "UP_Crw_Bubble.png", s.scaled(kBubbleAt[k][v]), 0, 0, kOverZ);
    m_waterSheet = createSprite(this, numberedName("UP_Crw_Water%dOncarAnim1.png", m_vehicle),
                                s.scaled(kVehicles[v].water), s.sx, s.sy, kOverZ);
    m_waterSheet->setVisible(false);
    // The drops drip unseen from the start; the water spray makes them show.
    for (size_t k = 0; k < kDropAt.size(); ++k) {
        const Vec2 at = s.scaled(kDropAt[k][v]);
        eng::Sprite* drop = createSprite(this, "UP_Crw_Waterdrop.png", at, s.sx, s.sy, kOverZ);
        drop->setOpacity(0);
        // Drawn once per drop, outside the action, so a drop repeats its own steady rhythm while
        // the sixteen drops stay out of step with one another.
        const float wait = eng::Random::uniformReal(kDripWaitFrom, kDripWaitTo);
        // The drop grows, falls, shrinks to nothing and is then put back at its start. Place comes
        // after the shrink so that the jump back up cannot be seen; without it the drop would sink
        // 10 lower on each round.
        drop->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::DelayTime::create(wait), eng::ScaleTo::create(kDripGrow, s.sx, s.sy),
                                   eng::MoveBy::create(kDripFall, {0, kDripFallBy}),
                                   eng::ScaleTo::create(kDripShrink, 0), eng::Place::create(at)})));
        m_drops[k] = drop;
    }
}

void CarWash_View::buildToolParts() {
    // These parts are children of the held tools, so they move with them and take raw positions
    // and scale 1. Depth -1 draws the jet behind the spray gun.
    m_waterJet = createSprite(heldTool(kSpray), "UP_Crw_WaterSprayAnim.png", kJetAt, 1, 1, -1);
    // Anchored at the middle of its left edge, the jet keeps that edge on kJetAt when it is
    // stretched or shrunk.
    m_waterJet->setAnchorPoint({0, 0.5f});
    m_blowerPuff = createSprite(heldTool(kBlower), "UP_Crw_AirBlow1.png", kPuffAt, 1, 1, 0);
    m_blowerPuff->setRotation(kPuffTurn);
    m_weldSpark = createSprite(heldTool(kWelder), "UP_Crw_WeldingAnim1.png", kSparkAt, 1, 1, 0);
}

void CarWash_View::buildPumpTyreAndProbe() {
    const ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The x is added to the window's full width, which makes kPumpAt.x an offset from the right
    // edge, while y is measured from the bottom as usual.
    m_pump = createSprite(this, "UP_Crv_AirPump.png", {win.width + kPumpAt.x * s.sx, kPumpAt.y * s.sy}, s.sx,
                          s.sy, 0);
    createSprite(m_pump, "UP_Crv_AirPumpGlass.png", kGaugeAt, 1, 1, 0);
    auto label = eng::Label::createWithTTF("0", "CarterOne.ttf", kCounterFont);
    label->setPosition(kCounterAt);
    m_pump->addChild(label, 1);
    // The pump holds the label as its child; this member is a plain pointer that is good for as
    // long as the pump keeps it.
    m_pumpLabel = label.get();
    m_tyre = createSprite(this, "UP_Crv_CarTire1.png",
                          s.scaled(kVehicles[static_cast<size_t>(m_vehicle - 1)].tyre), s.sx, s.sy, 0);
    m_tools.makeProbe(this, s.sx, s.sy, 0);
    m_seatTear = createSprite(this, "UP_Crw_SticthAnim0.png", s.scaled(kSeatTearAt), kSeatTearScale * s.sx,
                              kSeatTearScale * s.sy, 0);
    m_seatTear->setVisible(false);
}

void CarWash_View::buildParticles() {
    // All four are created stopped, so nothing is emitted during set-up, and at no particular
    // place.
    m_soap = createStoppedParticles(this, "bubblesSoap.plist", {}, 1, 1, kSoapZ);
    m_shower = createStoppedParticles(this, "shower_view1_particle1.plist", {}, 1, 1, kSoapZ);
    m_rubDust = createStoppedParticles(this, "DirtSearPart.plist", {}, 1, 1, kRubZ);
    m_polishSparks = createStoppedParticles(this, "Flower.plist", {}, 1, 1, kRubZ);
}

void CarWash_View::startVehicle() {
    const ViewScales s = ViewScales::current();
    // The builders make the same set of sprites for all three vehicles; here the van's extras are
    // shown, the bike's pictures swapped in, and the car left as built. After the clamp, the
    // default case can be the bike alone.
    switch (m_vehicle) {
        case kVan:
            m_brokenWindow->setVisible(true);
            for (eng::Sprite* part : m_roofParts) part->setVisible(true);
            after(kPanelInAfter, [this] { PanelIn(); });
            break;
        case kCar:
            after(kPanelInAfter, [this] { PanelIn(); });
            break;
        default:
            // The panel waits until the seat is stitched.
            m_tyreDirts[0]->setTexture("UP_Crw_1DirttireLeft1.png");
            m_tyreDirts[1]->setTexture("UP_Crw_1DirttireLeft2.png");
            m_vehicleSprite->setPosition(s.scaled(kVehicles[0].sprite));
            m_seatTear->setVisible(true);
            m_tyre->setTexture("UP_Crv_Car1Tire1.png");
            break;
    }
}

// --- touches ---------------------------------------------------------------------------------

bool CarWash_View::isLocked() const {
    // The air pump keeps a short delay running on the background at every tick.
    return m_background->getNumberOfRunningActions() > 0;
}

// Goes through world space, so the point comes out right in a popup that has been moved or scaled.
eng::Vec2 CarWash_View::inLayer(const eng::Node* layer, Vec2 p) const {
    return layer->convertToNodeSpace(convertToWorldSpace(p));
}

bool CarWash_View::onTouchBegan(Vec2 p) {
    // Stored ahead of the lock test, so m_touchPoint is kept up to date even while touches are
    // otherwise ignored.
    m_touchPoint = p;
    if (isLocked()) return true;
    // A lift lost while input was off after a stitch: the needle goes back first.
    if (m_isDragging && m_whichTool == kNeedle && m_stitch.isHeld()) putNeedleBack();
    if (m_isStitchOpen) takeNeedle(inLayer(m_stitchPopup, p));
    if (m_isGlassOpen) takeGlass(inLayer(m_glassPopup, p));
    // An open popup keeps the touch from the vehicle, the panel and the hose beneath it. The flags
    // are read again here, after the needle and glass have had their turn.
    if (!m_isGlassOpen && !m_isStitchOpen) {
        if (m_vehicle == kVan) openGlass(p);
        if (m_vehicle == kBike) openSeat(p);
        pickTool(p);
        takeHose(p);
    }
    return true;
}

void CarWash_View::onTouchMoved(Vec2 p) {
    m_touchPoint = p;
    if (isLocked()) return;
    // A held tool comes before a carried glass piece, so one move never drives both.
    if (m_isDragging) {
        m_panel->Hide_Panal();
        dragStep(p);
    } else if (m_glass.carried() >= 0) {
        glassStep(inLayer(m_glassPopup, p));
    }
}

void CarWash_View::dragStep(Vec2 p) {
    switch (m_whichTool) {
        case kSponge:
            spongeStep(p);
            break;
        case kShower:
            showerStep(p);
            break;
        case kCloth:
            clothStep(p);
            break;
        case kSpray:
            sprayStep(p);
            break;
        case kBlower:
            blowerStep(p);
            break;
        case kPump:
            hoseStep(p);
            break;
        case kWelder:
            welderStep(p);
            break;
        case kPolish:
            polishStep(p);
            break;
        case kNeedle:
            // The needle lives in the stitch popup and needs the point in that layer's space; the
            // other tools take the scene's point as it is.
            m_stitch.follow(inLayer(m_stitchPopup, p));
            break;
        default:
            break;
    }
}

void CarWash_View::onTouchEnded(Vec2 p) {
    m_touchPoint = p;
    // Done before the lock test, so lifting the finger silences the tool even while the rest of
    // the release is held back.
    quietTool();
    // A lift during a lock leaves m_isDragging set and the tool out; for the needle, onTouchBegan
    // clears this up at the next unlocked touch.
    if (isLocked()) return;
    if (m_isDragging) {
        m_isDragging = false;
        m_panel->Show_Panal();
        quietTool();
        putBackTool();
    }
    if (m_glass.carried() >= 0) dropGlass();
}

void CarWash_View::putBackTool() {
    switch (m_whichTool) {
        case kSponge:
            m_soap->stopSystem();
            returnTool();
            break;
        case kShower:
            m_shower->stopSystem();
            returnTool();
            break;
        case kCloth:
        case kSpray:
        case kBlower:
            returnTool();
            break;
        case kPump:
            hoseLetGo();
            break;
        case kWelder:
            returnTool();
            // The spark is a sprite rather than a particle system, so it is stilled by ending its
            // actions, not by stopSystem.
            m_weldSpark->stopAllActions();
            break;
        case kPolish:
            m_polishSparks->stopSystem();
            returnTool();
            break;
        case kNeedle:
            putNeedleBack();
            break;
        default:
            break;
    }
}

void CarWash_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    // The panel pointer is null until set-up has made it, and a back key before then is ignored.
    if (code != eng::KeyCode::KEY_BACK || !m_panel) return;
    // With the exit popup up, the key just closes it and leaves sounds and pump alone; otherwise
    // the panel acts and the tool and pump sounds are stopped.
    if (isExitPopupVisible) {
        m_panel->HideExitPopup();
        return;
    }
    m_panel->levelAction();
    eng::AudioEngine::getInstance()->stopEffect(m_toolSoundId);
    eng::AudioEngine::getInstance()->stopEffect(m_pumpSoundId);
    m_blowerSound.rearm();
    stopPumping();
}

// --- the end ---------------------------------------------------------------------------------

void CarWash_View::levelEndsAfterPolish() {
    switch (m_vehicle) {
        case kVan:
            // Full opacity is what lets the window be tapped. The van's level does not complete
            // here: the blinking hand points at the window, and its glass comes next.
            m_brokenWindow->setOpacity(255);
            m_hand->HideHand();
            m_hand->Blink(m_brokenWindow->getPosition(), 0, kHintDelay, kHintScale, -1);
            break;
        case kCar:
            after(kCarTurnsAfter, [this] { CarRotation(); });
            after(kCarEndAfter, [this] { levelComplete(); });
            break;
        default:
            after(kBikeEndAfter, [this] { levelComplete(); });
            break;
    }
}

void CarWash_View::CarRotation() {
    std::vector<std::string> frames;
    for (int n = kCarFirstFrame; n <= kCarLastFrame; ++n)
        frames.push_back(numberedName("UP_Cwv_CarForWash%d.png", n));
    m_vehicleSprite->runAction(eng::Animate::create(eng::Animation::create(frames, kCarFrameTime)));
}

void CarWash_View::levelComplete() {
    // The stars are given a delay of 1.5 seconds, while the menu is asked for at once on the next
    // line.
    m_hand->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}
