/*
 * Runs a two-way sorting game: eight dirty dishes are dragged from a basket into a machine,
 * washed, and dragged back clean. The same pick and drop code serves both directions, with
 * m_washed choosing the source, the target and the pictures. Between the two phases the door's
 * opacity acts as a small state machine that decides whether a tap closes it, opens it or does
 * nothing. A drag moves a temporary copy while the real dish is hidden, and m_moves counts the
 * successful drops across both phases to tell when each one is over.
 */
#include "scenes/dining/Machine_Dishwash.h"

#include <utility>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_MachineDish = nullptr;
Hand_Indication* hnd_MachineDish = nullptr;

namespace {

using eng::Vec2;

// Dish k: its place in the basket (design units) and inside the machine (the machine's own units).
struct DishRow {
    Vec2 basket;
    Vec2 machine;
};
// Row k serves dish k in both places, and its pictures are numbered k + 1. The order also decides
// which dish is picked where boxes overlap, as pickDish takes the first match.
constexpr std::array<DishRow, Machine_Dishwash::kDishes> kDishRows = {{
    {{292, 122}, {373, 263}},
    {{248, 118}, {471, 255}},
    {{200, 78}, {377, 125}},
    {{97, 135}, {432, 119}},
    {{156, 134}, {327, 217}},
    {{191, 121}, {454, 86}},
    {{193, 147}, {365, 89}},
    {{267, 94}, {498, 213}},
}};
static_assert(kDishRows.size() == 8);

constexpr Vec2 kMachinePlace{650, 308};
constexpr Vec2 kMachineUpInMachine{299, 192};
constexpr Vec2 kDoorInMachine{297, 191};
// In design units of the scene, unlike the two places above, which are relative to the machine
// sprite.
constexpr Vec2 kDoorTargetPlace{730, 282};
constexpr Vec2 kBasketPlace{193, 138};

// The door's opacity is the machine's state.
constexpr uint8_t kDoorIdle = 250;    // loading, washing, or open for unloading: taps do nothing
constexpr uint8_t kDoorReady = 255;   // all dishes inside: a tap closes it
constexpr uint8_t kDoorWashed = 245;  // a tap opens it
// Visible but not 255, the one value pickDish accepts.
constexpr uint8_t kCleanInBasket = 254;

constexpr Vec2 kHintDoor{771, 258};
constexpr Vec2 kHintReady{426, 260};
constexpr Vec2 kHintWashed{804, 258};
constexpr int kHintRotation = -30;
constexpr float kHintScale = 0.5f;

// From the tap that closes the door, 0.5 s pass before the shaking, which takes 5 x 0.4 + 0.2 =
// 2.2 s, so the door can be opened after about 2.7 s.
constexpr float kWashAfter = 0.5f;
constexpr int kShakes = 5;
constexpr float kShake = 0.2f;
constexpr float kMissSlide = 0.2f, kMissFade = 0.1f;
constexpr int kCopyZ = 10;

}  // namespace

eng::Ptr<eng::Scene> Machine_Dishwash::createScene() {
    return sceneWith(new Machine_Dishwash());
}

bool Machine_Dishwash::init() {
    if (!SceneLayer::init()) return false;
    m_panel = addPanel(this, 110, {485, 719}, {630, 719});
    keepInGlobal(stn_MachineDish, m_panel);
    m_panel->PopUpCome(5);
    m_hints = addHintLayer(100);
    keepInGlobal(hnd_MachineDish, m_hints);

    ViewScales s = ViewScales::current();
    createSprite(this, "MD_Backgrounds.png", s.scaled(512, 384), s.sx, s.sy, 0);
    buildMachine();
    buildBasket();
    m_hints->OneWayMove(m_basketDishes[0]->getPosition(), s.scaled(kHintDoor), kHintRotation, 0.2f,
                        kHintScale, -1);

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Machine_Dishwash::buildMachine() {
    ViewScales s = ViewScales::current();
    m_machine = createSprite(this, "MD_Machine.png", s.scaled(kMachinePlace), s.sx, s.sy, 0);
    for (int k = 0; k < kDishes; ++k) {
        eng::Sprite* dish = createSprite(m_machine, numberedName("MD_MachineDirt_Items_%d.png", k + 1),
                                         kDishRows[static_cast<size_t>(k)].machine, 1, 1, 0);
        // Hidden until its basket twin has been dropped in; dropDish then shows it.
        dish->setOpacity(0);
        m_machineDishes[static_cast<size_t>(k)] = dish;
    }
    // Added after the dishes, as is the door, so that both are drawn over them.
    createSprite(m_machine, "MD_Machineup.png", kMachineUpInMachine, 1, 1, 0);
    m_door = createSprite(m_machine, "MD_Door_Opan.png", kDoorInMachine, 1, 1, 0);
    m_door->setOpacity(kDoorIdle);
    // An invisible sprite whose box is the drop area for dirty dishes. It belongs to the scene, so
    // its box can be compared with the dragged copy's without conversion.
    m_doorTarget = createSprite(this, "MD_Door_Dummy.png", s.scaled(kDoorTargetPlace), s.sx, s.sy, 0);
    m_doorTarget->setVisible(false);
}

void Machine_Dishwash::buildBasket() {
    ViewScales s = ViewScales::current();
    m_basket = createSprite(this, "MD_Basket.png", s.scaled(kBasketPlace), s.sx, s.sy, 0);
    for (int k = 0; k < kDishes; ++k)
        m_basketDishes[static_cast<size_t>(k)] =
            createSprite(this, numberedName("MD_BasketDirt_Items_%d.png", k + 1),
                         s.scaled(kDishRows[static_cast<size_t>(k)].basket), s.sx, s.sy, 0);
    // Depth 2 puts the basket's front over the dishes at 0, so they seem to stand inside it, while
    // a dragged copy at 10 passes over both.
    createSprite(this, "MD_Basket_Up.png", s.scaled(kBasketPlace), s.sx, s.sy, 2);
}

// --- touches ---------------------------------------------------------------------------------

bool Machine_Dishwash::onTouchBegan(Vec2 p) {
    // The door and the dishes inside are children of the machine, so their boxes are in its units
    // and the touch has to be converted before it is tested against them.
    const Vec2 inMachine = m_machine->convertToNodeSpace(convertToWorldSpace(p));
    if (!m_dragging) pickDish(p, inMachine);
    tapDoor(inMachine);
    return true;
}

void Machine_Dishwash::pickDish(Vec2 p, Vec2 inMachine) {
    for (int k = 0; k < kDishes; ++k) {
        eng::Sprite* dish =
            m_washed ? m_machineDishes[static_cast<size_t>(k)] : m_basketDishes[static_cast<size_t>(k)];
        const Vec2 at = m_washed ? inMachine : p;
        // A dish that has left its place is at 0 and so is skipped. While the machine is washing,
        // all basket dishes are hidden and m_washed is still false, so nothing can be picked.
        if (dish->getOpacity() != 255 || !dish->getBoundingBox().containsPoint(at)) continue;
        Tap_Sound();
        m_hints->HideHand();
        m_pickedDish = k;
        m_dragging = true;
        dish->setOpacity(0);
        const char* copy = m_washed ? "MD_BasketClean_Items_%d.png" : "MD_BasketDirt_Items_%d.png";
        const float mean = ViewScales::current().mean;
        m_dragged = createSprite(this, numberedName(copy, k + 1), p, mean, mean, kCopyZ);
        m_dragged->setTag(k);
        return;
    }
}

void Machine_Dishwash::tapDoor(Vec2 inMachine) {
    if (!m_door->getBoundingBox().containsPoint(inMachine)) return;
    const uint8_t state = m_door->getOpacity();
    if (state == kDoorReady) {
        Tap_Sound();
        m_hints->HideHand();
        // Set before the delayed call, so further taps during the wash find the door idle and
        // cannot start a second one.
        m_door->setOpacity(kDoorIdle);
        m_door->setTexture("MD_Door_Close.png");
        after(kWashAfter, [this] { Machine_Effect(); });
    } else if (state == kDoorWashed) {
        Tap_Sound();
        m_hints->HideHand();
        m_door->setOpacity(kDoorIdle);
        m_door->setTexture("MD_Door_Opan.png");
        // Set when the door is opened, not when the wash ends, so the dishes cannot be taken out
        // through a closed door.
        m_washed = true;
        ViewScales s = ViewScales::current();
        m_hints->OneWayMove(s.scaled(kHintDoor), m_basketDishes[0]->getPosition(), kHintRotation, 0.2f,
                            kHintScale, -1);
    }
}

void Machine_Dishwash::onTouchMoved(Vec2 p) {
    if (m_dragging && m_dragged) m_dragged->setPosition(p);
}

void Machine_Dishwash::onTouchEnded(Vec2) {
    if (!m_dragging) return;
    m_dragging = false;
    pauseTouchesFor(0.2f);
    dropDish();
}

void Machine_Dishwash::dropDish() {
    // Clears the member first, because the copy is removed below or removes itself after sliding
    // back, and m_dragged must not keep pointing at it.
    eng::Sprite* copy = std::exchange(m_dragged, nullptr);
    if (!copy) return;
    const size_t k = static_cast<size_t>(m_pickedDish);
    const eng::Rect target = m_washed ? m_basket->getBoundingBox() : m_doorTarget->getBoundingBox();
    if (!copy->getBoundingBox().intersectsRect(target)) {
        // The copy is a child of the scene, so it flies to the door area rather than to the dish's
        // own position, which is in the machine's units.
        if (m_washed)
            sendBack(copy, m_doorTarget->getPosition(), m_machineDishes[k]);
        else
            sendBack(copy, m_basketDishes[k]->getPosition(), m_basketDishes[k]);
        return;
    }
    copy->removeFromParent();
    if (m_washed) {
        m_basketDishes[k]->setTexture(numberedName("MD_BasketClean_Items_%d.png", m_pickedDish + 1));
        m_basketDishes[k]->setOpacity(kCleanInBasket);
        m_panel->Particle1(m_basketDishes[k]->getPosition(), 0, false, how_many_coin);
    } else {
        m_machineDishes[k]->setOpacity(255);
        m_panel->Particle1(m_doorTarget->getPosition(), 0.1f, false, how_many_coin);
    }
    // The count is not reset between the phases: the eighth drop ends the loading and the first
    // clean dish makes it 9. Misses return earlier and do not count.
    ++m_moves;
    if (eng::arc4random() % 2 == 0) BridgeClass::Appriciation();
    if (!m_washed && m_moves >= kDishes) {
        m_door->setOpacity(kDoorReady);
        m_hints->Blink(ViewScales::current().scaled(kHintReady), kHintRotation, 0.1f, kHintScale, -1);
    }
    if (m_washed && m_moves >= kMoves) levelDone();
}

void Machine_Dishwash::sendBack(eng::Sprite* copy, Vec2 to, eng::Sprite* waitingDish) {
    // The copy slides for 0.2 s, fades for 0.1 s and then removes itself. The real dish fades in
    // during that same 0.1 s and reaches 255, and with it can be picked again, only at the end.
    copy->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kMissSlide, to), eng::FadeTo::create(kMissFade, 0), eng::RemoveSelf::create()}));
    waitingDish->runAction(
        eng::Sequence::create({eng::DelayTime::create(kMissSlide), eng::FadeTo::create(kMissFade, 255)}));
}

void Machine_Dishwash::levelDone() {
    m_panel->OpenSetting_Pannal();
    m_hints->Particle({512, 384}, 0.2f, true);
    markRoomDone(kRoomDish_Wash_Popup);
}

void Machine_Dishwash::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Machine_Dishwash::Machine_Effect() {
    // The scale is read first and restored as the last step, since each shake leaves the machine
    // at 0.9 by 1.1 of it. Dishes and door are its children and shake along.
    const float sx = m_machine->getScaleX(), sy = m_machine->getScaleY();
    auto shake = eng::Sequence::create({eng::ScaleTo::create(kShake, 1.1f * sx, 0.9f * sy),
                                        eng::ScaleTo::create(kShake, 0.9f * sx, 1.1f * sy)});
    m_machine->runAction(
        eng::Sequence::create({eng::Repeat::create(shake, kShakes), eng::ScaleTo::create(kShake, sx, sy),
                               eng::CallFunc::create([this] { MachineDurt_Clean(); })}));
}

void Machine_Dishwash::MachineDurt_Clean() {
    // The door still looks closed here; this value just allows the tap that opens it. The dishes
    // change to their clean pictures now, before they can be taken out.
    m_door->setOpacity(kDoorWashed);
    m_hints->Blink(ViewScales::current().scaled(kHintWashed), kHintRotation, 0.1f, kHintScale, -1);
    for (int k = 0; k < kDishes; ++k)
        m_machineDishes[static_cast<size_t>(k)]->setTexture(
            numberedName("MD_MachineClean_Items_%d.png", k + 1));
}
