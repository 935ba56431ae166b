/*
 * Plays a washing sequence in which each finished step unlocks the next. The step is not kept in
 * one variable: the opacities of the door, buttons and panel items say what a touch may do, and
 * delayed zero-length fades set them when an animation is due to end. The order is door, seven
 * clothes in, powder, shine, door, water button, shine button, cloth button, door, seven clothes
 * out. Drags go through hold, onTouchMoved and onTouchEnded, and the drop takes effect during the
 * move, not at the lift. m_held and m_heldIndex tell the drop methods which object arrived.
 */
#include "scenes/dining/washing_machine_cloth.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_washing_machine = nullptr;
Hand_Indication* hand_obj[5] = {};

namespace {

using eng::Vec2;

// Cloth k: where it lies in the basket and where it shows in the drum. Clothes 2 and 3 share a
// place in the basket, so the lower index is taken first.
struct ClothRow {
    Vec2 basket;
    Vec2 machine;
};
constexpr std::array<ClothRow, washing_machine_cloth::kClothes> kClothRows = {{
    {{263, 185}, {721, 292}},
    {{125, 211}, {741, 270}},
    {{175, 185}, {785, 274}},
    {{175, 185}, {714, 298}},
    {{335, 202}, {765, 282}},
    {{282, 211}, {712, 291}},
    {{172, 201}, {742, 314}},
}};
static_assert(kClothRows.size() == 7);

// The buttons above the machine, in the order of washing_machine_cloth::Button.
struct ButtonRow {
    const char* picture;
    const char* on;
    float x;
};
// The buttons share kButtonY, so a row holds only x. The index must match the enum, because
// pressButton uses it to find the lit picture.
constexpr std::array<ButtonRow, 4> kButtonRows = {{
    {"btn_cloth.png", "btn_cloth_on.png", 628},
    {"btn_powder.png", "btn_powder_on.png", 733},
    {"btn_water.png", "btn_water_on.png", 826},
    {"btn_Shine.png", "btn_Shine_on.png", 886},
}};
static_assert(kButtonRows.size() == 4);
constexpr float kButtonY = 512;

// The powder box and the shine bottle: their homes on the side panel, which wait off screen.
struct PanelItemRow {
    const char* picture;
    Vec2 home;
};
constexpr std::array<PanelItemRow, 2> kPanelItemRows = {{
    {"panel_Washing_Powder.png", {102, 480}},
    {"panel_shine.png", {110, 243}},
}};
static_assert(kPanelItemRows.size() == 2);
constexpr float kOffPanel = 500;  // raw units left of a home while the panel is away
constexpr Vec2 kSidePanelOut{-500, 344};
constexpr Vec2 kSidePanelIn{111, 344};

constexpr Vec2 kMachinePlace{742, 292};
constexpr Vec2 kDoorPlace{749, 320};
constexpr Vec2 kBasketBack{223, 163};
constexpr Vec2 kBasketFront{222, 138};
constexpr Vec2 kPowderStream{718, 281};
constexpr Vec2 kShineStream{718, 295};
constexpr Vec2 kWaterDrip{753, 311};
constexpr Vec2 kPowderAndShineFill{740, 231};
constexpr Vec2 kWaterFill{734, 235};
constexpr Vec2 kDrum{749, 306};
constexpr Vec2 kClockOut{1500, 710};
constexpr Vec2 kClockIn{884, 710};
constexpr Vec2 kClockLabel{80, 43};
constexpr Vec2 kFirstOpeningBurst{768, 313};
constexpr Vec2 kPouringPlace{594, 333};

// Drop targets: squares by their lower-left corners (design units). A cloth's square starts at
// its box's centre, so only its middle counts.
constexpr Vec2 kDrumTarget{734, 318};
constexpr Vec2 kBasketTarget{215, 213};
constexpr float kClothSquare = 35;
constexpr Vec2 kPourTarget{670, 295};
constexpr float kPourSquare = 30;
constexpr float kCarryAbove = 5;  // design units above the finger

// Opacities are the machine's state.
constexpr uint8_t kDoorShut = 255;      // a tap opens it
// The door's values stay between 250 and 255, so its states look alike on screen. They are
// compared for equality, so a real fade or any other opacity change on the door would lose the
// current step.
constexpr uint8_t kDoorLoading = 254;   // open: the dirty clothes go in
constexpr uint8_t kDoorClosable = 253;  // the shine is in: a tap closes it
constexpr uint8_t kDoorIdle = 250;      // closed and washing, or open for unloading
// A new button stands at full opacity, 255, which is neither ready nor used, so taps on it do
// nothing until a step sets 254.
constexpr uint8_t kButtonReady = 254;   // a tap works
constexpr uint8_t kButtonUsed = 253;
constexpr uint8_t kItemReady = 255;  // can be dragged
constexpr uint8_t kItemUsed = 150;   // used, or (the shine) not yet available

constexpr int kHeldZ = 50;
constexpr int kPouringZ = 3, kPouredZ = 15;
constexpr int kClothZ = 3;

constexpr float kPanelSlide = 0.5f;
constexpr float kPowderEnters = 0.6f, kShineEnters = 1.2f;
constexpr float kPanelHintDelay = 3;
constexpr float kPanelEntersAfter = 1;
constexpr float kPickPulse = 0.2f, kPickScale = 0.9f;
// A whole pour takes 1 + 1 + 2.2 + 1 + 0.5 = 5.7 s: to the drum, tip, hold, tip back, home.
constexpr float kToPour = 1, kTurn = 1, kTilted = 70, kPouring = 2.2f, kBackHome = 0.5f;
// The stream appears at 1.9 s, just before the item is fully tipped at 2 s. It is full at 3.4 s
// and hides at 4.4 s, shortly after the item starts to turn back at 4.2 s. A change to the pour
// times needs a matching change here.
constexpr float kStreamAfter = 1.9f, kStreamFill = 1.5f, kStreamHold = 1;
constexpr float kFillFade = 1.2f;
constexpr float kPowderPour = 5.5f;
constexpr float kShinePour = 6;
constexpr float kShineSecondLook = 2.5f, kShineLooksUsed = 3;
constexpr float kPanelLeavesAfter = 7;
constexpr float kWaterReadyAfter = 2;
constexpr float kShineReadyAfter = 3;
// Five drum frames of 0.2 s shown nine times last 5 * 0.2 * 9 = 9 s, which equals kWash, so the
// cloth button becomes ready as the drum stops. Change these numbers together.
constexpr float kWash = 9, kDrumFrame = 0.2f;
constexpr unsigned int kDrumTurns = 9;
constexpr float kWashFillsFade = 2;
constexpr float kClockSlide = 0.5f;
constexpr int kClockSeconds = 180;
constexpr float kBurstDelay = 0.1f;
constexpr float kStarsDelay = 1;

constexpr int kHintRotation = 45;
constexpr float kHintScale = 1;
constexpr Vec2 kDoorHint{748, 306};
constexpr Vec2 kShineDoorHint{741, 324};
constexpr Vec2 kUnloadDoorHint{740, 324};

constexpr int kStepHints = 1, kDoorHints = 2, kStarHints = 3;

/// Cloth k's place in the basket and in the drum, scaled.
Vec2 basketPlace(size_t k) {
    return ViewScales::current().scaled(kClothRows[k].basket);
}
Vec2 machinePlace(size_t k) {
    return ViewScales::current().scaled(kClothRows[k].machine);
}

// The item tips over the drum and back while the stream runs; then it rests at its home, used.
eng::Ptr<eng::FiniteTimeAction> pourMoves(eng::Sprite* item, Vec2 home) {
    return eng::Sequence::create({
        eng::MoveTo::create(kToPour, ViewScales::current().scaled(kPouringPlace)),
        eng::RotateTo::create(kTurn, kTilted),
        eng::DelayTime::create(kPouring),
        eng::RotateTo::create(kTurn, 0),
        eng::CallFunc::create([item] {
            // A poured item does not go through onTouchEnded, which would restore its old z, so
            // its resting z is set here.
            item->setLocalZOrder(kPouredZ);
            // 150 is not kItemReady, so pickPanelItem refuses the item from now on and it is
            // poured only once.
            item->setOpacity(kItemUsed);
        }),
        eng::MoveTo::create(kBackHome, home),
    });
}

}  // namespace

eng::Ptr<eng::Scene> washing_machine_cloth::createScene() {
    return sceneWith(new washing_machine_cloth());
}

bool washing_machine_cloth::init() {
    if (!SceneLayer::init()) return false;
    how_open = 0;
    isLevelClean = true;
    m_seconds = kClockSeconds;
    m_panel = addPanel(this, 110, {495, 719}, {640, 719});
    keepInGlobal(setting_washing_machine, m_panel);
    // Layers are counted from 1 to match the k...Hints constants; entry 0 is not filled.
    for (size_t i = 1; i < m_hints.size(); ++i) {
        m_hints[i] = addHintLayer(100);
        keepInGlobal(hand_obj[i], m_hints[i]);
    }

    buildMachine();
    buildClothes();
    m_hints[kStepHints]->Blink(ViewScales::current().scaled(kDoorHint), kHintRotation, 0.5f, kHintScale, -1);
    buildSidePanel();
    buildPours();
    buildClock();

    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void washing_machine_cloth::buildMachine() {
    ViewScales s = ViewScales::current();
    createSprite(this, "wasing_machine_bg.png", s.scaled(512, 384), s.sx, s.sy, 1);
    m_machine = createSprite(this, "Washing_Machine.png", s.scaled(kMachinePlace), s.sx, s.sy, 2);
    // The door keeps a new sprite's full opacity, which equals kDoorShut, so the first tap opens
    // it without any further set-up.
    m_door = createSprite(this, "machine_door_Close.png", s.scaled(kDoorPlace), s.sx, s.sy, 5);
    for (size_t b = 0; b < kButtonRows.size(); ++b)
        m_buttons[b] =
            createSprite(this, kButtonRows[b].picture, s.scaled(kButtonRows[b].x, kButtonY), s.sx, s.sy, 2);
    // The back goes at z 2, the clothes at 3 and the front at 4, so the clothes seem to lie inside
    // the basket.
    createSprite(this, "washing_back_Part.png", s.scaled(kBasketBack), s.sx, s.sy, 2);
    createSprite(this, "washing_Front_Part.png", s.scaled(kBasketFront), s.sx, s.sy, 4);
}

void washing_machine_cloth::buildClothes() {
    ViewScales s = ViewScales::current();
    // Each cloth is two sprites with one index, one in the basket and one in the drum. Loading and
    // unloading hide one and show the other; the sprite itself does not travel between the two
    // places.
    for (size_t k = 0; k < kClothRows.size(); ++k) {
        const int file = static_cast<int>(k) + 1;
        m_basketClothes[k] = createSprite(this, numberedName("basket_dirty_cloth_%d.png", file),
                                          basketPlace(k), s.sx, s.sy, kClothZ);
        m_machineClothes[k] = createSprite(this, numberedName("machine_dirty_cloth_%d.png", file),
                                           machinePlace(k), s.sx, s.sy, kClothZ);
        m_machineClothes[k]->setVisible(false);
    }
}

void washing_machine_cloth::buildSidePanel() {
    ViewScales s = ViewScales::current();
    m_sidePanel = createSprite(this, "Tile_Puzzle_side_Panel.png", s.scaled(kSidePanelOut), s.sx, s.sy, 5);
    for (size_t i = 0; i < kPanelItemRows.size(); ++i) {
        // The offset is subtracted after scaling. At scale 1 the powder waits at 102 - 500 = -398,
        // left of the window, and powder_panel_out uses the same sum to send it back.
        const Vec2 away = s.scaled(kPanelItemRows[i].home) - Vec2(kOffPanel, 0);
        // Both are made from the powder's picture; the shine takes its own at once.
        m_panelItems[i] = createSprite(this, kPanelItemRows[kPowder].picture, away, s.sx, s.sy, 5);
    }
    m_panelItems[kShine]->setTexture(kPanelItemRows[kShine].picture);
    // Holds the shine back until the powder has been poured; washing_powder_action makes it ready.
    m_panelItems[kShine]->setOpacity(kItemUsed);
}

void washing_machine_cloth::buildPours() {
    ViewScales s = ViewScales::current();
    // Makes a bar that changes only in height and is anchored at its top edge, so a rising
    // percentage makes it grow downwards like something falling.
    auto bar = [&](const char* picture, Vec2 at, int z, float percentage) {
        auto timer = eng::ProgressTimer::create(eng::Sprite::create(picture));
        timer->setType(eng::ProgressTimer::Type::BAR);
        timer->setMidpoint({0, 1});
        timer->setBarChangeRate({0, 1});
        timer->setPercentage(percentage);
        timer->setPosition(s.scaled(at));
        timer->setScale(s.sx, s.sy);
        addChild(timer, z);
        return timer.get();
    };
    m_powderStream = bar("washing_Powder.png", kPowderStream, 4, 0);
    m_powderStream->setVisible(false);
    m_shineStream = bar("pour_Shine.png", kShineStream, 4, 100);
    m_shineStream->setVisible(false);
    // At 0 percent the bar has nothing to draw, so unlike the two streams it is not hidden here.
    m_waterDrip = bar("Water_Droper_machine.png", kWaterDrip, 3, 0);

    m_powderFill =
        createSprite(this, "Washing_Powder_Machine.png", s.scaled(kPowderAndShineFill), s.sx, s.sy, 3);
    m_shineFill =
        createSprite(this, "washing_machine_Drop_time.png", s.scaled(kPowderAndShineFill), s.sx, s.sy, 3);
    m_waterFill = createSprite(this, "Washing_Water_machine.png", s.scaled(kWaterFill), s.sx, s.sy, 3);
    // The fills start transparent; pour fades each one in and btn_shine_Action fades the three out
    // during the wash.
    for (eng::Sprite* fill : {m_powderFill, m_shineFill, m_waterFill}) fill->setOpacity(0);
    m_drum = createSprite(this, "Tv_InWaterAnim1.png", s.scaled(kDrum), s.sx, s.sy, 3);
    m_drum->setVisible(false);
}

void washing_machine_cloth::buildClock() {
    ViewScales s = ViewScales::current();
    m_clockPlate = createSprite(this, "txttime.png", s.scaled(kClockOut), s.sx, s.sy, 2);
    // Before the wash the plate shows its own short form; the ticks write the spaced one.
    auto label = eng::Label::createWithTTF("03:00", "CarterOne.ttf", 30);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(s.scaled(kClockLabel));
    // As a child of the plate the label slides in with it, and its position counts from the
    // plate's corner.
    m_clockPlate->addChild(label, 3);
    m_clock = label.get();
}

// --- touches ---------------------------------------------------------------------------------

bool washing_machine_cloth::onTouchBegan(Vec2 p) {
    // The result is not used, so the same touch goes on to the clothes. The tap that opens the
    // door for unloading can therefore pick up a cloth under the finger at once.
    tapMachine(p);
    pickCloth(p);
    // Panel items are tried only when no cloth was taken, so one touch holds at most one object.
    if (m_held == Held::Nothing) pickPanelItem(p);
    return true;
}

bool washing_machine_cloth::tapMachine(Vec2 p) {
    const bool onDoor = m_door->getBoundingBox().containsPoint(p);
    // A button answers only at exactly kButtonReady. The powder indicator is not asked below, so
    // it lights up but cannot be pressed.
    auto ready = [&](Button b) {
        return m_buttons[b]->getBoundingBox().containsPoint(p) && m_buttons[b]->getOpacity() == kButtonReady;
    };
    if (onDoor && m_door->getOpacity() == kDoorShut) {
        openDoor();
    } else if (onDoor && m_door->getOpacity() == kDoorClosable) {
        closeDoor();
    } else if (ready(kWaterButton)) {
        pressButton(kWaterButton);
    } else if (ready(kShineButton)) {
        pressButton(kShineButton);
    } else if (ready(kClothButton)) {
        pressButton(kClothButton);
    } else {
        return false;
    }
    return true;
}

// Serves both openings of the door. The cloth button tells them apart: it is used only after the
// wash, so before that the door opens for loading.
void washing_machine_cloth::openDoor() {
    Tap_Sound();
    m_door->setTexture("machine_door_Open.png");
    m_door->setOpacity(kDoorLoading);
    if (m_buttons[kClothButton]->getOpacity() == kButtonUsed) {
        // After the wash: open for unloading.
        m_hints[kDoorHints]->HideHand();
        m_hints[kStepHints]->HideHand();
        hintFromTo(machinePlace(0), basketPlace(0));
        // Replaces the loading value set above. With it the clean clothes already in the basket
        // cannot be picked again and taps on the door do nothing, while m_takingOut lets the
        // clothes in the drum be taken.
        m_door->setOpacity(kDoorIdle);
        m_takingOut = true;
        return;
    }
    m_hints[kStepHints]->HideHand();
    hintFromTo(basketPlace(0), machinePlace(0));
    // Only the first opening gets here, so the unloading one pays no coins.
    m_panel->Particle1(ViewScales::current().scaled(kFirstOpeningBurst), kBurstDelay, false, how_many_coin);
}

void washing_machine_cloth::closeDoor() {
    Tap_Sound();
    m_door->setTexture("machine_door_Close.png");
    m_door->setOpacity(kDoorIdle);
    m_hints[kStepHints]->HideHand();
    m_hints[kDoorHints]->HideHand();
    eng::Sprite* water = m_buttons[kWaterButton];
    // Start and end are the same point, so the hand stays at the water button.
    hintFromTo(water->getPosition(), water->getPosition());
    // A fade of 0 s after a delay sets the opacity in one step. The button can thus be pressed 2 s
    // after the door closes, and the same pattern unlocks the later steps.
    water->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kWaterReadyAfter), eng::FadeTo::create(0, kButtonReady)}));
}

void washing_machine_cloth::pressButton(Button button) {
    Tap_Sound();
    // Marked used before the action runs, so a second tap no longer passes the ready test in
    // tapMachine.
    m_buttons[button]->setOpacity(kButtonUsed);
    m_buttons[button]->setTexture(kButtonRows[button].on);
    switch (button) {
        case kWaterButton:
            water_Action();
            return;
        case kShineButton:
            btn_shine_Action();
            return;
        case kClothButton:
            m_hints[kStepHints]->HideHand();
            m_hints[kDoorHints]->HideHand();
            m_hints[kDoorHints]->Blink(ViewScales::current().scaled(kUnloadDoorHint), kHintRotation, 1,
                                       kHintScale, -1);
            // The door becomes tappable again. The cloth button was marked used a few lines
            // earlier, and that makes openDoor take its unloading branch.
            m_door->setOpacity(kDoorShut);
            return;
        case kPowderIndicator:
        case kButtons:
            return;
    }
}

// Takes the first match in index order and stops, so where clothes overlap the lowest index wins,
// not the one drawn on top.
void washing_machine_cloth::pickCloth(Vec2 p) {
    for (int k = 0; k < kClothes; ++k) {
        eng::Sprite* basket = m_basketClothes[static_cast<size_t>(k)];
        // The visibility test matters because a loaded cloth's basket sprite stays where it was
        // dropped and would still catch the finger. The door must be in its loading state, which
        // openDoor sets.
        if (basket->getBoundingBox().containsPoint(p) && basket->isVisible() &&
            m_door->getOpacity() == kDoorLoading) {
            hold(Held::BasketCloth, k, basket);
            return;
        }
        eng::Sprite* inside = m_machineClothes[static_cast<size_t>(k)];
        // m_takingOut is false while loading, so a cloth that has just gone in cannot be pulled
        // out again before the wash.
        if (inside->getBoundingBox().containsPoint(p) && inside->isVisible() && m_takingOut) {
            hold(Held::MachineCloth, k, inside);
            return;
        }
    }
}

void washing_machine_cloth::pickPanelItem(Vec2 p) {
    for (int i = 0; i < kPanelItems; ++i) {
        eng::Sprite* item = m_panelItems[static_cast<size_t>(i)];
        // An item that is still sliding in, pulsing or pouring has running actions and is refused,
        // so a drag does not compete with another movement.
        if (!item->getBoundingBox().containsPoint(p) || item->getNumberOfRunningActions() > 0 ||
            item->getOpacity() != kItemReady)
            continue;
        hold(Held::PanelItem, i, item);
        // The resting scale is read from the item itself. That works because no earlier pulse can
        // be running here; otherwise a half-shrunk scale would be kept as the normal one.
        const float sx = item->getScaleX(), sy = item->getScaleY();
        item->runAction(
            eng::Sequence::create({eng::ScaleTo::create(kPickPulse, kPickScale * sx, kPickScale * sy),
                                   eng::ScaleTo::create(kPickPulse, sx, sy)}));
        return;
    }
}

void washing_machine_cloth::hold(Held what, int index, eng::Node* node) {
    Tap_Sound();
    m_held = what;
    m_heldIndex = index;
    // The old z has to be read before the next line raises the object; onTouchEnded puts it back
    // when the drag ends without a drop.
    m_heldZ = node->getLocalZOrder();
    node->setLocalZOrder(kHeldZ);
    m_hints[kStepHints]->HideHand();
}

// Gives the sprite that m_held and m_heldIndex stand for, or null when nothing is held. The touch
// handlers use that null to ignore moves and lifts after a drop.
eng::Node* washing_machine_cloth::heldNode() const {
    const size_t i = static_cast<size_t>(m_heldIndex);
    switch (m_held) {
        case Held::BasketCloth:
            return m_basketClothes[i];
        case Held::MachineCloth:
            return m_machineClothes[i];
        case Held::PanelItem:
            return m_panelItems[i];
        case Held::Nothing:
            break;
    }
    return nullptr;
}

void washing_machine_cloth::onTouchMoved(Vec2 p) {
    eng::Node* node = heldNode();
    if (!node) return;
    ViewScales s = ViewScales::current();
    // The object's position is set from the finger, not shifted by its movement, so it jumps to
    // the finger on the first move.
    node->setPosition(p + Vec2(0, kCarryAbove * s.sy));
    switch (m_held) {
        case Held::BasketCloth:
            // Checked on each move, so the cloth drops in as soon as it is close enough, with the
            // finger still down.
            if (clothOver(node, kDrumTarget)) cloth_action();
            return;
        case Held::MachineCloth:
            if (clothOver(node, kBasketTarget)) machine_cloth_action();
            return;
        case Held::PanelItem: {
            // Panel items are tested with their whole bounding box against this square, unlike
            // clothes, where only the middle counts.
            const eng::Rect target(kPourTarget.x * s.sx, kPourTarget.y * s.sy, kPourSquare * s.sx,
                                   kPourSquare * s.sy);
            // The powder is asked first whichever is held; once poured it rests at its home.
            if (m_panelItems[kPowder]->getBoundingBox().intersectsRect(target))
                washing_powder_action();
            else if (m_panelItems[kShine]->getBoundingBox().intersectsRect(target))
                shine_action();
            return;
        }
        case Held::Nothing:
            return;
    }
}

// Both squares have sides of 35 and start at their lower-left corners, so they overlap when the
// cloth's middle is less than 35 design units from the target point on both axes. At scale 1 a
// middle at x 700 spans 700 to 735 and meets the drum's 734, while one at 690 ends at 725 and
// misses.
bool washing_machine_cloth::clothOver(const eng::Node* cloth, Vec2 target) const {
    ViewScales s = ViewScales::current();
    const eng::Rect box = cloth->getBoundingBox();
    const eng::Rect own(box.getMidX(), box.getMidY(), kClothSquare * s.sx, kClothSquare * s.sy);
    return own.intersectsRect({target.x * s.sx, target.y * s.sy, kClothSquare * s.sx, kClothSquare * s.sy});
}

void washing_machine_cloth::onTouchEnded(Vec2) {
    // Null after a successful drop, because the drop methods clear m_held; only an object that did
    // not arrive is sent back here.
    eng::Node* node = heldNode();
    if (!node) return;
    ViewScales s = ViewScales::current();
    const size_t i = static_cast<size_t>(m_heldIndex);
    node->setLocalZOrder(m_heldZ);
    switch (m_held) {
        case Held::BasketCloth:
            node->setPosition(basketPlace(i));
            // hold took the hint away when the cloth was picked up, so it is started again for the
            // next try.
            if (m_clothesIn < kClothes) hintFromTo(basketPlace(0), machinePlace(0));
            break;
        case Held::MachineCloth:
            node->setPosition(machinePlace(i));
            if (m_clothesOut < kClothes) hintFromTo(machinePlace(0), basketPlace(0));
            break;
        case Held::PanelItem:
            node->setPosition(s.scaled(kPanelItemRows[i].home));
            break;
        case Held::Nothing:
            break;
    }
    m_held = Held::Nothing;
}

void washing_machine_cloth::hintFromTo(Vec2 from, Vec2 to, float delay) {
    m_hints[kStepHints]->TowWayMove(from, to, kHintRotation, delay, kHintScale, -1);
}

void washing_machine_cloth::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void washing_machine_cloth::cloth_action() {
    const size_t k = static_cast<size_t>(m_heldIndex);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    m_basketClothes[k]->setVisible(false);  // it stays where it was dropped, out of sight
    eng::Sprite* inside = m_machineClothes[k];
    inside->setPosition(machinePlace(k));
    inside->setVisible(true);
    m_panel->Particle1(inside->getPosition(), kBurstDelay, false, how_many_coin);
    m_hints[kStepHints]->HideHand();
    // Counts arrivals, so the clothes may go in in any order. The seventh brings the powder panel
    // in after 1 s instead of repeating the hint.
    ++m_clothesIn;
    if (m_clothesIn < kClothes)
        hintFromTo(basketPlace(0), machinePlace(0));
    else
        after(kPanelEntersAfter, [this] { powder_panel_entry(); });
    // Ends the hold while the finger is still down. Without this the next move would find the same
    // cloth over the drum and count it again.
    m_held = Held::Nothing;
}

void washing_machine_cloth::powder_panel_entry() {
    ViewScales s = ViewScales::current();
    m_sidePanel->runAction(eng::MoveTo::create(kPanelSlide, s.scaled(kSidePanelIn)));
    // The panel needs 0.5 s to slide in, so the powder follows at 0.6 s, arrives at 1.1 s, and the
    // shine starts at 1.2 s.
    const float enters[] = {kPowderEnters, kShineEnters};
    for (size_t i = 0; i < m_panelItems.size(); ++i)
        m_panelItems[i]->runAction(
            eng::Sequence::create({eng::DelayTime::create(enters[i]),
                                   eng::MoveTo::create(kPanelSlide, s.scaled(kPanelItemRows[i].home))}));
    m_hints[kStepHints]->TowWayMove(s.scaled(kPanelItemRows[kPowder].home), s.scaled(690, 308), kHintRotation,
                                    kPanelHintDelay, kHintScale, -1);
    m_buttons[kPowderIndicator]->setTexture(kButtonRows[kPowderIndicator].on);
}

void washing_machine_cloth::powder_panel_out() {
    ViewScales s = ViewScales::current();
    m_sidePanel->runAction(eng::MoveTo::create(kPanelSlide, s.scaled(kSidePanelOut)));
    for (size_t i = 0; i < m_panelItems.size(); ++i)
        m_panelItems[i]->runAction(
            eng::MoveTo::create(kPanelSlide, s.scaled(kPanelItemRows[i].home) - Vec2(kOffPanel, 0)));
}

// Shared by the powder, the shine and the water. After the delay the stream shows, runs for 1.5 s,
// holds for 1 s and hides, so it is over 2.5 s after its start. The stop at its end cuts off every
// sound effect then playing, not just the pouring.
void washing_machine_cloth::pour(eng::ProgressTimer* stream, eng::Sprite* fill, float after) {
    stream->runAction(eng::Sequence::create({
        eng::DelayTime::create(after),
        eng::Show::create(),
        eng::CallFunc::create([] { eng::AudioEngine::getInstance()->playEffect("pour_water.mp3"); }),
        eng::ProgressTo::create(kStreamFill, 100),
        eng::DelayTime::create(kStreamHold),
        eng::CallFunc::create([] { eng::AudioEngine::getInstance()->stopAllEffects(); }),
        eng::Hide::create(),
    }));
    // The fill starts together with the stream and is fully visible after 1.2 s, before the stream
    // has finished. It stays until the wash fades it.
    fill->runAction(
        eng::Sequence::create({eng::DelayTime::create(after), eng::FadeTo::create(kFillFade, 255)}));
}

void washing_machine_cloth::washing_powder_action() {
    ViewScales s = ViewScales::current();
    eng::Sprite* powder = m_panelItems[kPowder];
    // At z 3 the box passes behind the stream at 4 and the door at 5; the held z of 50 would cover
    // both.
    powder->setLocalZOrder(kPouringZ);
    powder->setTexture("Washing_Powder_use.png");
    powder->runAction(pourMoves(powder, s.scaled(kPanelItemRows[kPowder].home)));
    pour(m_powderStream, m_powderFill, kStreamAfter);
    // The shine becomes draggable at 5.5 s, the moment touches come back.
    m_panelItems[kShine]->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPowderPour), eng::FadeTo::create(0, kItemReady)}));
    m_panel->Particle1(machinePlace(0), kPowderPour, false, how_many_coin);
    m_hints[kStepHints]->HideHand();
    m_hints[kStepHints]->TowWayMove(s.scaled(kPanelItemRows[kShine].home), machinePlace(0), kHintRotation,
                                    kPowderPour, kHintScale, -1);
    // The finger may still be down: nothing reaches the scene, its lift included, until the pour is over.
    pauseTouchesFor(kPowderPour);
    // The lift may fall into the pause and not arrive, so the hold has to end here. Otherwise a
    // later move would drag the powder along.
    m_held = Held::Nothing;
}

void washing_machine_cloth::shine_action() {
    ViewScales s = ViewScales::current();
    eng::Sprite* shine = m_panelItems[kShine];
    shine->setLocalZOrder(kPouringZ);
    shine->setTexture("USe_Shine_1.png");
    // The shine gets its panel picture back at 5.7 + 3 = 8.7 s. By then the panel, which leaves at
    // 7 s and needs 0.5 s, is out of view, so the change is not seen.
    shine->runAction(eng::Sequence::create({
        pourMoves(shine, s.scaled(kPanelItemRows[kShine].home)),
        eng::DelayTime::create(kShineLooksUsed),
        eng::CallFunc::create([shine] { shine->setTexture(kPanelItemRows[kShine].picture); }),
    }));
    // Runs beside the sequence above and changes the picture at 2.5 s, while the bottle is tipped.
    shine->runAction(eng::Sequence::create({
        eng::DelayTime::create(kShineSecondLook),
        eng::CallFunc::create([shine] { shine->setTexture("USe_Shine_2.png"); }),
    }));
    pour(m_shineStream, m_shineFill, kStreamAfter);
    pauseTouchesFor(kShinePour);
    // The door stays in its loading state until the pour is over and can be closed from 6 s on,
    // when touches return.
    m_door->runAction(
        eng::Sequence::create({eng::DelayTime::create(kShinePour), eng::FadeTo::create(0, kDoorClosable)}));
    // The bottle is home at 5.7 s, so at 7 s its way out does not clash with the last move of the
    // pour.
    after(kPanelLeavesAfter, [this] { powder_panel_out(); });
    m_hints[kStepHints]->HideHand();
    m_hints[kStepHints]->Blink(s.scaled(kShineDoorHint), kHintRotation, kPanelLeavesAfter, kHintScale, -1);
    m_held = Held::Nothing;
}

// The water starts without delay and its stream is gone after 2.5 s; the shine button becomes
// ready at 3 s, so the wash cannot begin while water is still running.
void washing_machine_cloth::water_Action() {
    pour(m_waterDrip, m_waterFill, 0);
    eng::Sprite* shine = m_buttons[kShineButton];
    shine->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kShineReadyAfter), eng::FadeTo::create(0, kButtonReady)}));
    m_panel->Particle1(machinePlace(0), kShineReadyAfter, false, how_many_coin);
    m_hints[kStepHints]->HideHand();
    m_hints[kStepHints]->Blink(shine->getPosition(), kHintRotation, kShineReadyAfter, kHintScale, -1);
}

void washing_machine_cloth::btn_shine_Action() {
    m_clockPlate->runAction(eng::MoveTo::create(kClockSlide, ViewScales::current().scaled(kClockIn)));
    // Once a frame, not once a second: the clock runs down long before the drum stops, and gates nothing.
    schedule([this](float) { timerCounter(); }, 0, kClockSeconds - 1, 1, "timerCounter");

    std::vector<std::string> frames;
    for (int f = 1; f <= 5; ++f) frames.push_back(numberedName("Tv_InWaterAnim%d.png", f));
    m_drum->runAction(eng::Sequence::create({
        eng::Show::create(),
        eng::Animate::create(eng::Animation::create(frames, kDrumFrame, kDrumTurns)),
        eng::Hide::create(),
    }));
    m_panel->Particle1(machinePlace(0), kWash, false, how_many_coin);
    eng::Sprite* cloth = m_buttons[kClothButton];
    m_hints[kStepHints]->HideHand();
    m_hints[kStepHints]->Blink(cloth->getPosition(), kHintRotation, kWash, kHintScale, -1);
    // Until the 9 s are over the cloth button is not ready, and the door, idle since closeDoor,
    // ignores taps. The wash therefore cannot be cut short.
    cloth->runAction(
        eng::Sequence::create({eng::DelayTime::create(kWash), eng::FadeTo::create(0, kButtonReady)}));
    for (eng::Sprite* fill : {m_powderFill, m_shineFill, m_waterFill})
        fill->runAction(eng::FadeTo::create(kWashFillsFade, 0));
    // Under the closed door the clothes are clean at once.
    for (int k = 0; k < kClothes; ++k) {
        m_machineClothes[static_cast<size_t>(k)]->setTexture(numberedName("machine_clean_%d.png", k + 1));
        // The basket sprites are still hidden, so they already have their clean pictures when
        // machine_cloth_action shows them.
        m_basketClothes[static_cast<size_t>(k)]->setTexture(numberedName("basket_clean_%d.png", k + 1));
    }
}

// One tick of the display. The count stops at 0, so an extra call does no harm; 179 is written as
// 02 : 59, from 179 / 60 = 2 and 179 % 60 = 59.
void washing_machine_cloth::timerCounter() {
    if (m_seconds > 0) --m_seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%.2d : %.2d", m_seconds / 60, m_seconds % 60);
    m_clock->setString(text);
}

// The mirror image of cloth_action: the drum sprite disappears and the clean basket sprite takes
// over at its own place.
void washing_machine_cloth::machine_cloth_action() {
    const size_t k = static_cast<size_t>(m_heldIndex);
    eng::AudioEngine::getInstance()->playEffect("Put Sound.mp3");
    eng::Sprite* basket = m_basketClothes[k];
    // hold raised this sprite to 50 during loading, and cloth_action hid it without lowering it.
    // Left there, the clean cloth would be drawn over the basket's front at z 4.
    basket->setLocalZOrder(kClothZ);
    m_machineClothes[k]->setVisible(false);
    basket->setPosition(basketPlace(k));
    basket->setVisible(true);
    m_panel->Particle1(basket->getPosition(), kBurstDelay, false, how_many_coin);
    m_hints[kStepHints]->HideHand();
    ++m_clothesOut;
    if (m_clothesOut < kClothes) {
        hintFromTo(machinePlace(0), basketPlace(0));
    } else {
        m_machine->setTexture("Washing_Machine_thumb.png");
        // Only the picture closes. The opacity stays idle, so tapping the door after the end does
        // nothing.
        m_door->setTexture("machine_door_Close.png");
        m_hints[kStarHints]->Particle(windowCentre(), kStarsDelay, true);
        m_panel->OpenSetting_Pannal();
    }
    // As with loading, this stops the rest of the drag from counting the same cloth twice.
    m_held = Held::Nothing;
}
