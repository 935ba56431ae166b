/*
 * Sets up the oven close-up and supplies the steps that KitchenCloseUp leaves to its scene. init
 * gives the base its numbers, then buildOven fills the inherited m_bin with the loaf and the bin,
 * and m_tools with the sponge and the spray. The door's tag carries the state: the tap that sets
 * it to kDoorOpen lets mayPick release the loaf and calls the bin in. When the tools are finished
 * the done button appears, and a tap on it replaces the scene.
 */
#include "scenes/kitchen/OvenCleanView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/kitchen/OvenBackView.h"
#include "scenes/kitchen/SpongeAndSpray.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_Oven = nullptr;
Hand_Indication* hand_Oven = nullptr;

namespace {

using eng::Vec2;

struct DecorRow {
    const char* picture;
    Vec2 place;
};
constexpr std::array<DecorRow, 5> kDecor = {{
    {"UP_Oven_SwichtOn.png", {891, 660}},
    {"UP_Oven_CableOff.png", {814, 595}},
    {"UP_Oven_MachineOff.png", {430, 435}},
    {"UP_Oven_BtnOff.png", {710, 506}},
    {"UP_Oven_SwitchOff.png", {710, 402}},
}};
static_assert(kDecor.size() == 5);
constexpr std::array<Vec2, 7> kSpongeStains = {
    {{720, 189}, {700, 627}, {898, 246}, {430, 167}, {531, 495}, {231, 465}, {204, 697}}};
static_assert(kSpongeStains.size() == 7);
constexpr std::array<Vec2, 4> kSprayStains = {{{133, 635}, {746, 694}, {129, 200}, {905, 390}}};
static_assert(kSprayStains.size() == 4);

constexpr Vec2 kDoorPlace{323, 423};
constexpr Vec2 kLoafHome{385, 528};
constexpr Vec2 kDonePlace{962, 712};
constexpr int kDoorOpen = 10;  // the door's tag once tapped

constexpr SpongeAndSpray::Places kToolPlaces = {
    .spongeHome = {960, 525}, .sprayHome = {960, 405}, .sprayProbe = {0, 40}, .probeScale = 1.3f};

constexpr KitchenCloseUp::Numbers kCloseUp = {
    .countsInFinger = true, .burstAtCentre = true, .burstDelay = 0.5f, .hintScale = 0.5f};
// binIn is also where tapBeforeTools ends its hint, so moving the bin's stand moves the hint with
// it. binOut is the same point as kBinWaiting, where the bin is built.
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 100},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToCarryPoint,
    .carriedZ = 20,
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {946, 94},
    .binOut = {1500, 94},
};
constexpr BinCountdown::JumpLanding kLanding = {.start = {947, 178}, .end = {946, 155}, .turn = 0};
constexpr Vec2 kBinWaiting{1500, 94};
constexpr float kBinScale = 1.5f;
constexpr float kBinInAfter = 1;
constexpr float kDoorBurstDelay = 0.5f;

}  // namespace

eng::Ptr<eng::Scene> OvenCleanView::createScene() {
    return sceneWith(new OvenCleanView());
}

bool OvenCleanView::init() {
    if (!SceneLayer::init()) return false;
    setUpCloseUp(kCloseUp, kBinNumbers, {&setting_Oven, &hand_Oven, {355, 719}, {500, 719}},
                 SpongeAndSpray::kNumbers, SpongeAndSpray::kScrub);
    buildOven();

    isLevelClean = true;
    m_hint->Blink(m_door->getPosition(), 0, 1.5f, 0.5f, -1);
    finishSetUp();
    return true;
}

void OvenCleanView::buildOven() {
    ViewScales s = ViewScales::current();
    createSprite(this, "UP_OvenBG.png", windowCentre(), s.sx, s.sy, 0);
    for (const DecorRow& row : kDecor) createSprite(this, row.picture, s.scaled(row.place), s.sx, s.sy, 0);
    m_door = createSprite(this, "UP_Oven_DoorBroken.png", s.scaled(kDoorPlace), s.sx, s.sy, 1);
    std::vector<eng::Sprite*> sponge =
        createNumberedSprites(this, "UP_Oven_SpongeDirt%d.png", kSpongeStains, s.sx, s.sy, 0);
    std::vector<eng::Sprite*> spray =
        createNumberedSprites(this, "UP_Oven_Dirt%d.png", kSprayStains, s.sx, s.sy, 0);

    // A local builder: handOver reads the sprite pointers that buildButtons and buildInHand store,
    // so it has to come last. The scene keeps no SpongeAndSpray afterwards.
    SpongeAndSpray tools(kToolPlaces);
    tools.buildButtons(this);
    // Added after the door yet drawn behind it, because the loaf is at z 0 and the door at z 1.
    m_bin.addObject(createSprite(this, "UP_Oven_BrokeBread.png", s.scaled(kLoafHome), s.sx, s.sy, 0));
    m_bin.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, kBinScale, 21, 1));
    tools.buildInHand(this, m_tools);
    tools.handOver(m_tools, sponge, spray);
    m_done.build(this, kDonePlace);
}

// True only for the tap that opens the door. A tap elsewhere, or on a door already tagged
// kDoorOpen, returns false and changes nothing, so the coins and the bin are called for once.
bool OvenCleanView::tapBeforeTools(Vec2 p) {
    if (!m_door->getBoundingBox().containsPoint(p) || m_door->getTag() == kDoorOpen) return false;
    m_door->setTag(kDoorOpen);
    Tap_Sound();
    m_hint->HideHand();
    m_door->setTexture("UP_Oven_DoorOpenB.png");
    m_panel->Particle1(m_door->getPosition(), kDoorBurstDelay, false, how_many_coin);
    // The bin still waits at x 1500 and slides in only after kBinInAfter, so the hint is aimed at
    // binIn, x 946, where it is going to stand, and not at its present position.
    m_hint->OneWayMove(m_bin.object(0)->getPosition(), ViewScales::current().scaled(kBinNumbers.binIn), 0,
                       0.3f, 0.3f, -1);
    m_bin.slideIn(kBinInAfter);
    return true;
}

bool OvenCleanView::tapAfterTools(Vec2 p) {
    if (!m_done.tap(p)) return false;
    Tap_Sound();
    eng::Director::getInstance()->replaceScene(OvenBackView::createScene());
    return true;
}

bool OvenCleanView::mayPick() const {
    return m_door->getTag() == kDoorOpen;  // the loaf is behind the closed door
}

void OvenCleanView::land(int piece) {
    m_bin.jumpIn(piece, kLanding);
}

// Nothing leaves by itself here: the scene stays until tapAfterTools gets a tap on the done
// button.
void OvenCleanView::allToolsFinished() {
    m_hint->HideHand();
    m_done.show();
}
