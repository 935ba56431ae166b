/*
 * Runs a coffee stall where a customer orders a cup that may need a decoration, cream, both or
 * neither. The player drags a matching shelf cup to the machine, presses its button, moves the
 * filled cup to the table, adds what the order asks for and carries it to the customer.
 * CustomerLoop handles the turns, while this class draws the order and drives the steps through
 * touches and timed actions. Progress is read back from the nodes themselves: the tags of cup and
 * button, the cup's visibility, the decoration's opacity and the cream's percentage. After the
 * table, the decoration and the cream, Check_Indication picks the next step from these.
 */
#include "scenes/beach_food/coffe_counter.h"

#include <optional>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/ProgressTimer.h"
#include "services/AdBridge.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/StallSounds.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

// Both stay null until buildPanelAndHints hands them over through keepInGlobal; the methods here
// work with the members m_panel and m_hints instead.
setting_panel* coffe_counter_setting = nullptr;
Hand_Indication* Hand_Coffee_Make = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 25;
constexpr int kHintZ = 1000, kPanelZ = 2000;
constexpr Vec2 kCoinCounter{655, 719}, kProgressBar{800, 719};  // raw, moved right by the inset
constexpr float kWideScale = 0.8f;
constexpr float kHideAdsEvery = 1, kKeyBackAfter = 2, kEntryAfter = 1, kFirstTurnDelay = 2,
                kNextTurnDelay = 1;
constexpr int kForever = -1;

// --- the stall (design points unless marked raw) ---------------------------------------------
constexpr Vec2 kWaterAt{0, 556};  // raw
constexpr Vec2 kDoorAt{499.38f, 634.8f};
constexpr Vec2 kAwningAt{498.48f, 741.6f}, kTableAt{512, 157};  // raw
constexpr Vec2 kNapkinAt{473, 230};
constexpr Vec2 kShelfAt{138.82f, 316.8f}, kShelfBackAt{128.9f, 465.6f}, kShelfBackUpAt{129.8f, 450};  // raw
// The cups at 3 stand between the shelf's back part at 2 and its upper piece at 4, so that piece
// overlaps them.
constexpr int kShelfZ = 1, kShelfBackZ = 2, kShelfCupZ = 3, kShelfBackUpZ = 4;
constexpr Vec2 kMachineAt{844.62f, 348}, kHandleAt{825.69f, 368.4f}, kHandleAnchor{1.0f, 0.5f};
constexpr Vec2 kButtonAt{841.92f, 444};
constexpr std::array<Vec2, coffe_counter::kCups> kCupHomes = {{{198.31f, 361.2f},
                                                               {157.75f, 351.6f},
                                                               {110.87f, 344.4f},
                                                               {219.04f, 272.4f},
                                                               {170.37f, 256.8f},
                                                               {110.87f, 241.2f},
                                                               {96.45f, 472.8f},
                                                               {162.25f, 478.8f}}};
constexpr std::array<Vec2, coffe_counter::kDesigns> kThumbsAt = {
    {{321.8f, 52.8f}, {439.89f, 54}, {557.07f, 54}, {675.15f, 55.2f}, {793.24f, 54}, {911.32f, 54}}};

// Cups 7 and 8 stand for one order: shelf cup 8 shows cup 7's picture and both answer to the name
// "Cup_7", so either is right for an order of cup 7 or cup 8. The working cup still takes the
// pictures of the cup picked.
constexpr std::array<int, coffe_counter::kCups> kLooksLike = {1, 2, 3, 4, 5, 6, 7, 7};
// Where cup k stands under the machine, and where its coffee sits inside it (raw, the cup's space).
constexpr std::array<Vec2, coffe_counter::kCups> kMachineSpots = {
    {{848, 265}, {845, 276}, {845, 283}, {852, 284}, {855, 282}, {851, 283}, {837, 283}, {837, 283}}};
constexpr std::array<Vec2, coffe_counter::kCups> kFillSpots = {
    {{50, 50}, {53, 75}, {42, 94}, {56, 90}, {53, 94}, {47, 96}, {40, 99}, {40, 99}}};
static_assert(kCupHomes.size() == 8 && kLooksLike.size() == 8 && kMachineSpots.size() == 8 &&
              kFillSpots.size() == 8 && kThumbsAt.size() == 6);
constexpr float kDecorationAbove = 2, kCreamAbove = 20;  // raw, above the coffee

// --- the bubble, the working cup and the tools -------------------------------------------------
constexpr Vec2 kBubbleAt{388.51f, 553.2f}, kBubbleAnchor{1.0f, 0.1f};
constexpr int kBubbleZ = 7, kSlotZ = 10;
constexpr float kSlotScale = 0.7f;
// One arrangement of the order inside the bubble. A slot without a position goes to
// kParkedPosition, so its picture is still set for the drawn order but isn't seen.
struct SlotLayout {
    Vec2 cup;
    std::optional<Vec2> design, cream;  // none: parked
};
constexpr std::array<SlotLayout, 4> kSlotLayouts = {{
    {{75.25f, 52}, Vec2{67.14f, 115}, Vec2{64.43f, 180}},
    {{75.25f, 71.5f}, Vec2{67.14f, 147.1f}, {}},
    {{75.25f, 111.1f}, {}, {}},
    {{75.25f, 71.5f}, {}, Vec2{64.43f, 180}},
}};
// One-based rows of kSlotLayouts, so the two must keep the same order. A draw of 2 takes the
// second row, which has a design spot and no cream spot, and Check_Indication then asks for the
// decoration alone. Moving a row without its constant would show one order and demand another.
constexpr int kDecorationAndCream = 1, kDecorationOnly = 2, kPlain = 3, kCreamOnly = 4;

// The cup and the coffee stream share 9 and the separate cup top stands at 10, so the stream falls
// in front of the cup's inside but behind its top part.
constexpr int kCupZ = 9, kMachineCupTopZ = 10, kStreamZ = 9, kProxyZ = 100, kPumpZ = 5, kPumpHeldZ = 1000;
constexpr Vec2 kStreamAt{843.72f, 328};
constexpr Vec2 kPumpHome{329, 336};

// What a finger carries is held this far above it (raw), and where it counts when let go.
constexpr float kCarriedAbove = 50;
struct Square {
    Vec2 origin;
    eng::Size size;
};
// A drop counts when the carried node's bounding box overlaps the square, so an edge reaching in
// is enough. The machine's runs from 800 to 880 across and 243 to 293 up, and the table's from 458
// to 518 and 237 to 267.
constexpr Square kMachineSquare{{800, 243}, {80, 50}};
constexpr Square kTableSquare{{458, 237}, {60, 30}};  // the filled cup's and the cream pump's
constexpr Vec2 kTableSpot{502, 257};

// Step marks.
constexpr int kUnset = -1;
// Progress kept as node tags. The button goes from -1 to 10 when a cup is set under it and back on
// the press. The working cup goes from -1 to 10 once filled, to 20 on the table and back to -1 in
// Reset_Item. The two tens belong to different nodes and never meet.
constexpr int kButtonReady = 10;
constexpr int kCupFilled = 10, kCupOnTable = 20;

// --- hints, bursts and times -------------------------------------------------------------------
constexpr float kArrowScale = 0.5f, kHintScale = 0.5f;
constexpr Vec2 kToMachineArrow{844, 252};
constexpr Vec2 kMachineBurst{840.11f, 288}, kButtonHintAt{843, 445}, kPourBurst{837, 316},
    kToTableHint{500, 256};
constexpr int kUpsideDown = 180;
constexpr float kBlinkDelay = 0.5f, kBurstAfter = 0.1f, kPourBurstAfter = 1.5f, kToTableHintAfter = 2;
constexpr float kPopIn = 0.2f, kCupStep = 0.2f, kSmallCups = 0.55f, kTallCups = 0.75f;
constexpr std::array<float, 2> kTallCupsAfter = {1.4f, 1.6f};
constexpr float kPumpAfter = 1.6f;
constexpr float kPulseHalf = 0.2f, kPulse = 1.1f, kFlyHome = 0.1f;
constexpr float kHandleTurn = 0.5f, kHandleAngle = -30, kHandleHold = 0.5f, kSoundsStopAfter = 1;
constexpr float kFillWait = 0.5f, kFillTime = 1, kTopHides = 2, kMovableAfter = 1;
constexpr float kCheckAfterTable = 0.5f, kCheckAfterDecoration = 0.5f, kCheckAfterCream = 2;
constexpr float kThumbLock = 0.5f, kShake = 0.05f, kShakeAngle = 10;
constexpr int kShakes = 2;
constexpr Vec2 kPumpAt{420, 207};
constexpr float kPumpTilt = 80, kPumpTiltTime = 0.5f, kPumpPress = 50, kPumpPressTime = 1, kPumpRest = 0.1f,
                kPumpBack = 0.25f, kPumpHomeTime = 0.2f, kCreamWait = 0.5f, kCreamTime = 1,
                kCreamBurstAfter = 1.3f;
constexpr float kServedFade = 1, kServedFadeWait = 0.1f;

// --- the loop's coffee column ------------------------------------------------------------------
// Eleven customers a visit, as at the popcorn stall (the loop's count): the twelfth turn brings the
// stars and the end-of-level menu instead of a customer.
constexpr CustomerLoop::Numbers kLoopNumbers = {
    .variant = CustomerLoop::Variant::InScene,
    .spots = {{{360, 31}, {369, -36}, {374, -36}}},
    .workSpot = {841.01f, 256.8f},
    .serveOn = CustomerLoop::ServeOn::Lift,
    .customerArea = eng::Rect(481, 364, 60, 120),
    .serveHintTo = {502.99f, 429.6f},
    .burstAt = {481, 364},
    .burstDelay = 3.2f,
    .frontOfCustomer = {515, 340},
    .busyFor = 8,
    .consume = "Drink",
    .consumeSound = "Girl_Drink.mp3",
    .drainTime = 1,
    .exitWait = CustomerLoop::ExitWait::PreviousActivity,
    .nextAfterExit = 3,
};

constexpr const char* kPump = "UP2_CC_cream_tunmb.png";
constexpr const char* kPumpInUse = "UP2_CC_cream_use.png";

eng::Ptr<eng::FiniteTimeAction> popIn(float wait, float to) {
    return stallPopIn(wait, to, kPopIn);
}

eng::Ptr<eng::FiniteTimeAction> pulse() {
    return eng::Sequence::create(
        {eng::ScaleTo::create(kPulseHalf, kPulse), eng::ScaleTo::create(kPulseHalf, 1)});
}

// Moving the node away matters as much as hiding it: the touch tests look at bounding boxes and
// not at visibility, so a node that was only hidden could still be hit where it stood.
void park(eng::Node* node) {
    node->setVisible(false);
    node->setPosition(kParkedPosition);
}

// Turns a design point into a scene position. Points marked raw skip this, and so do those inside
// a parent's own space, such as the coffee within a cup.
Vec2 scaled(Vec2 p) {
    return ViewScales::current().scaled(p);
}

eng::Rect square(const Square& sq) {
    return targetSquare(sq.origin, sq.size);
}

// Cups, designs and layouts count from 1 and the arrays from 0. The number must be at least 1,
// since 0 would wrap to the largest size_t and index far outside the array.
size_t at(int k) {
    return static_cast<size_t>(k - 1);
}

// The shelf picture and the name go through kLooksLike, while the three helpers for the working
// cup's pictures take the number as it is. Cup 8 therefore gives "Cup_7" here but keeps its own
// in-use, coffee and top pictures.
std::string shelfPicture(int k) {
    return numberedName("UP2_CC_Shalf_Cup_%d.png", kLooksLike[at(k)]);
}
std::string cupName(int k) {
    return numberedName("Cup_%d", kLooksLike[at(k)]);
}
std::string cupInUse(int k) {
    return numberedName("UP2_CC_Shalf_Cup_Use_%d.png", k);
}
std::string coffeeFill(int k) {
    return numberedName("UP2_CC_Shalf_Cup_Coffee_%d.png", k);
}
std::string cupTop(int k) {
    return numberedName("UP2_CC_Shalf_Cup_up_part_%d.png", k);
}
std::string thumbPicture(int d) {
    return numberedName("UP2_CC_Cup_Decoration_Thumb_%d.png", d);
}

Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

eng::Ptr<eng::Scene> coffe_counter::createScene() {
    return sceneWith(new coffe_counter());
}

bool coffe_counter::init() {
    if (!SceneLayer::init()) return false;
    // Goes with the layer, so it ends when the counter does. It also hides the banner again that
    // closing the exit popup shows: the counter keeps the banner away for as long as it is shown.
    schedule([this](float) { hideads(); }, kHideAdsEvery, "hideads");
    how_open = 2;
    buildPanelAndHints();
    buildScenery();
    buildBubble();
    // The table is the busy marker the loop holds, and it stands in front of the customers, which
    // the loop adds behind every later sprite of the counter.
    eng::Ptr<eng::Sprite> table = eng::Sprite::create("UP2_CC_Table.png");
    m_table = table.get();
    // The loop takes plain pointers to the panel, hints, background, awning, table and bubble, so
    // these have to be built before it. Its callback starts the next turn and then clears the
    // working cup, and the clearing happens even when Popup_Open finds no further turn to begin.
    m_loop = CustomerLoop(kLoopNumbers,
                          {.stall = this,
                           .panel = m_panel,
                           .hints = m_hints,
                           .idleCarrier = m_back,
                           .sadCarrier = m_awning,
                           .busyMarker = m_table,
                           .bubble = m_bubble},
                          [this] {
                              Popup_Open(kNextTurnDelay);
                              Reset_Item();
                          });
    // The figures are added before the table although both the table and the loop already exist:
    // nodes of equal z draw in the order they were added. The local pointer keeps the table alive
    // until addChild takes it.
    m_loop.addFigures();
    const ViewScales s = ViewScales::current();
    m_table->setPosition(kTableAt);
    m_table->setScale(s.sx, s.sy);
    addChild(table, 0);
    buildStall();
    buildShelf();
    buildMachine();
    buildWorkingCup();

    listenToSceneTouches();
    after(kKeyBackAfter, [this] { EnabledKeyBack(); });
    // The entry waits a second after set-up, and the first turn starts from inside it, so no order
    // exists before then.
    after(kEntryAfter, [this] { Entry_Effect(); });
    setAnchorPoint({0.5f, 1});
    setScaleX(kWideScale);
    return true;
}

void coffe_counter::hideads() {
    AdBridge::Hide_Banner();
}

// --- set-up ----------------------------------------------------------------------------------

void coffe_counter::buildPanelAndHints() {
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_Coffee_Make, m_hints);
    const Vec2 inset(static_cast<float>(i5Width), 0);
    m_panel = addPanel(this, kPanelZ, kCoinCounter + inset, kProgressBar + inset);
    keepInGlobal(coffe_counter_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
}

void coffe_counter::buildScenery() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "jewellary_view_bg.png", windowCentre(), s.sx, s.sy, 0);
    // The figure may come back null, in which case the stall simply goes without the moving water.
    if (eng::SkeletonAnimation* water = BeachScenery::addSeaFigure(
            this, "Castle_water.json", "Castle_water.atlas", kWaterAt, 0, "Animation_1", 1))
        water->setScale(s.sx, s.sy);
    m_back = createSprite(this, "UP2_CC_background_back.png", windowCentre(), s.sx, s.sy, 0);
    m_door = createSprite(this, "UP2_CC_door_close.png", s.scaled(kDoorAt), s.sx, s.sy, 0);
    m_awning = createSprite(this, "UP2_CC_Shop_Up_Part.png", kAwningAt, s.sx, s.sy, 0);
}

void coffe_counter::buildBubble() {
    // Starts at scale 0 and so unseen until the loop opens it. The anchor near its lower right
    // corner makes it grow out of that corner instead of its middle.
    m_bubble = createSprite(this, "food_Popup.png", scaled(kBubbleAt), 0, 0, kBubbleZ);
    m_bubble->setAnchorPoint(kBubbleAnchor);
    m_cupSlot = createSprite(m_bubble, shelfPicture(1), {}, kSlotScale, kSlotScale, kSlotZ);
    // The coffee and the cup's top are children of the slot, so they follow its position and its
    // 0.7 scale, and their spots are in the cup's own space.
    m_cupSlotFill = createSprite(m_cupSlot, coffeeFill(1), kFillSpots[0], 1, 1, 0);
    m_cupSlotTop = createSprite(m_cupSlot, cupTop(1), centreOf(m_cupSlot), 1, 1, 0);
    m_designSlot = createSprite(m_bubble, thumbPicture(1), kParkedPosition, kSlotScale, kSlotScale, kSlotZ);
    m_creamSlot =
        createSprite(m_bubble, "UP2_CC_Cup_Cream.png", kParkedPosition, kSlotScale, kSlotScale, kSlotZ);
}

void coffe_counter::buildStall() {
    createSprite(this, "panelCooking_nepkin.png", scaled(kNapkinAt), 1, 1, 0);
}

void coffe_counter::buildShelf() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP2_CC_shalf.png", kShelfAt, s.sx, s.sy, kShelfZ);
    createSprite(this, "UP2_CC_Shalf_back_part.png", kShelfBackAt, s.sx, s.sy, kShelfBackZ);
    createSprite(this, "UP2_CC_Shalf_back_up.png", kShelfBackUpAt, s.sx, s.sy, kShelfBackUpZ);
    for (int k = 1; k <= kCups; ++k) {
        // The cups start at scale 0 and Entry_Effect brings them in.
        eng::Sprite* cup = createSprite(this, shelfPicture(k), scaled(kCupHomes[at(k)]), 0, 0, kShelfCupZ);
        // The name is what a drop is checked against, not the index, which lets cups 7 and 8 stand
        // in for each other.
        cup->setName(cupName(k));
        m_shelfCups[at(k)] = cup;
    }
    const auto thumbs =
        createNumberedSprites(this, "UP2_CC_Cup_Decoration_Thumb_%d.png", kThumbsAt, s.sx, s.sy, 0);
    for (size_t i = 0; i < thumbs.size(); ++i) m_thumbs[i] = thumbs[i];
}

void coffe_counter::buildMachine() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP2_CC_coffee_machine.png", s.scaled(kMachineAt), s.sx, s.sy, 0);
    m_handle = createSprite(this, "UP2_CC_machine_handle.png", s.scaled(kHandleAt), s.sx, s.sy, 0);
    // The anchor at the middle of the right edge is the point the handle turns about in
    // Button_Action, and also the point its position refers to.
    m_handle->setAnchorPoint(kHandleAnchor);
    m_button = createSprite(this, "UP2_CC_offbtn.png", s.scaled(kButtonAt), s.sx, s.sy, 0);
    m_button->setTag(kUnset);
}

void coffe_counter::buildWorkingCup() {
    m_cup = createSprite(this, cupInUse(1), kParkedPosition, 1, 1, kCupZ);
    m_cup->setVisible(false);
    m_cup->setTag(kUnset);
    // The order of creation is the order of drawing here, as the four children share z 0: coffee,
    // decoration, cream, then the cup's top part over them.
    m_coffee = createRisingFill(m_cup, coffeeFill(1), kFillSpots[0], 0);
    m_decoration = createSprite(m_cup, "UP2_CC_Cup_Decoration_1.png", kFillSpots[0], 1, 1, 0);
    m_decoration->setOpacity(0);
    m_cream = createRisingFill(m_cup, "UP2_CC_Cup_Cream.png", kFillSpots[0] + Vec2(0, kCreamAbove), 0);
    m_cupTop = createSprite(m_cup, cupTop(1), centreOf(m_cup), 1, 1, 0);

    // A second copy of the top part, outside the cup, because a child of the cup can't be drawn
    // over the stream, which is a sibling of the cup.
    m_machineCupTop = createSprite(this, cupTop(1), kParkedPosition, 1, 1, kMachineCupTopZ);
    m_machineCupTop->setVisible(false);
    m_stream = createStoppedParticles(this, "UP2_CC_Coffee.plist", scaled(kStreamAt), 1, 1, kStreamZ);
    // An empty sprite that serves as the picture under the finger while a shelf cup is carried;
    // pickShelfCup gives it the texture and name of the cup taken.
    auto proxy = eng::Sprite::create();
    addChild(proxy, kProxyZ);
    m_proxy = proxy.get();
    park(m_proxy);
    m_pump = createSprite(this, kPump, scaled(kPumpHome), 0, 0, kPumpZ);
}

// --- touches ---------------------------------------------------------------------------------

bool coffe_counter::onTouchBegan(Vec2 p) {
    auto hit = [p](const eng::Node* node) { return node->getBoundingBox().containsPoint(p); };
    if (pickShelfCup(p)) return true;
    if (hit(m_button) && m_button->getTag() == kButtonReady) {
        Button_Action();
        return true;
    }
    if (!dragging && m_cup->getTag() == kCupFilled && hit(m_cup)) {
        m_panel->Hide_Panal();
        m_hints->Arrow1Indi(scaled(kTableSpot), 0, kArrowScale, kForever);
        m_hints->HideHand();
        playStallSound(kStallTapSound);
        dragging = true;
        drag_mode = 1;
        return true;
    }
    if (!dragging && m_cup->getName() == "Serve_Ready" && hit(m_cup)) {
        m_panel->Hide_Panal();
        m_hints->HideHand();
        playStallSound(kStallTapSound);
        dragging = true;
        drag_mode = 10;
        return true;
    }
    // While a decoration is awaited the pump isn't tested at all, so an order for both takes the
    // decoration first.
    if (decoration_tap_armed) {
        tapThumb(p);
    } else if (cream_tap_armed && !dragging && hit(m_pump)) {
        m_panel->Hide_Panal();
        playStallSound(kStallTapSound);
        drag_mode = 2;
        m_pump->setTexture(kPumpInUse);
        m_hints->HideHand();
        m_pump->setLocalZOrder(kPumpHeldZ);
        dragging = true;
    }
    return true;
}

// Starts a shelf drag, recorded in picked_cup and not in drag_mode. A false return lets
// onTouchBegan go on with its other tests, as happens when a cup is already in work or the loop
// doesn't accept a new product.
bool coffe_counter::pickShelfCup(Vec2 p) {
    if (dragging) return false;
    for (int k = 1; k <= kCups; ++k) {
        eng::Sprite* cup = m_shelfCups[at(k)];
        if (!cup->getBoundingBox().containsPoint(p)) continue;
        // One cup at a time, and only for an order that is open and not being served.
        if (m_cup->isVisible() || !m_loop.canStartProduct()) return false;
        m_panel->Hide_Panal();
        m_hints->HideHand();
        playStallSound(kStallTapSound);
        dragging = true;
        picked_cup = k;
        // Both stops are needed after a missed drop. The shelf cup may still have a Show waiting,
        // which would bring it back while it is carried, and the old flight would park the
        // finger's picture in the middle of the new drag.
        cup->stopAllActions();      // a cup still flying home is taken up again
        m_proxy->stopAllActions();  // so is the finger's picture
        cup->setVisible(false);
        m_proxy->setTexture(cupInUse(k));
        m_proxy->setName(cupName(k));
        m_proxy->setPosition(p);
        m_proxy->setVisible(true);
        m_hints->Arrow1Indi(scaled(kToMachineArrow), 0, kArrowScale, kForever);
        return true;
    }
    return false;
}

// Takes a tap on a design tile. A wrong one only shakes and the step stays armed; the right one
// puts the decoration on the cup, disarms the step and has Check_Indication choose what comes
// next.
void coffe_counter::tapThumb(Vec2 p) {
    for (int d = 1; d <= kDesigns; ++d) {
        eng::Sprite* thumb = m_thumbs[at(d)];
        if (!thumb->getBoundingBox().containsPoint(p)) continue;
        if (m_door->getNumberOfRunningActions() > 0) return;  // a tap just before: ignored
        // An idle delay on the door acts as a 0.5 s lock. A shake takes 2 x (0.05 + 0.05) = 0.2 s,
        // so it has ended before another tap can start one. Running any other action on the door
        // would block the tiles too.
        m_door->runAction(eng::DelayTime::create(kThumbLock));
        drag_mode = d;
        if (d != order_design) {
            thumb->runAction(eng::Repeat::create(
                eng::Sequence::create({eng::RotateTo::create(kShake, kShakeAngle),
                                       eng::RotateTo::create(kShake, -kShakeAngle),
                                       eng::CallFunc::create([thumb] { thumb->setRotation(0); })}),
                kShakes));
            return;
        }
        decoration_tap_armed = false;
        m_hints->HideHand();
        m_decoration->setOpacity(255);
        m_decoration->setTexture(numberedName("UP2_CC_Cup_Decoration_use_%d.png", d));
        // The spot comes from the cup ordered, though cup 8 may have been used for an order of cup
        // 7 or the reverse. This works because both have the same fill spot, {40, 99}.
        m_decoration->setPosition(kFillSpots[at(order_cup)] + Vec2(0, kDecorationAbove));
        m_hints->Particle(m_cup->getPosition(), kBurstAfter, false);
        drag_mode = 0;
        after(kCheckAfterDecoration, [this] { Check_Indication(); });
        return;
    }
}

void coffe_counter::onTouchMoved(Vec2 p) {
    if (!dragging) return;
    // What is carried sits 50 above the finger, so a finger at height 200 holds it at 250. The
    // drop tests use this raised position and not the finger's.
    const Vec2 to = p + Vec2(0, kCarriedAbove);
    if (picked_cup >= 1)
        m_proxy->setPosition(to);
    else if (drag_mode == 1 || drag_mode == 10)
        m_cup->setPosition(to);
    else if (drag_mode == 2)
        m_pump->setPosition(to);
}

void coffe_counter::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    if (!dragging) return;
    // picked_cup is cleared only after the drop, since dropShelfCup and Set_Coffee_Cup_Machine
    // still read it. It is also tested before drag_mode, which may hold a tile number left by a
    // wrong decoration tap.
    if (picked_cup >= 1) {
        dropShelfCup();
        picked_cup = 0;
        dragging = false;
        return;
    }
    if (drag_mode != 1 && drag_mode != 2 && drag_mode != 10) return;
    dragEnded();
    dragging = false;
    drag_mode = 0;
}

// Accepts the cup when it overlaps the machine's square and its name matches the one in the
// bubble. Cup 8 dropped for an order of cup 7 passes, as both are named "Cup_7".
void coffe_counter::dropShelfCup() {
    const bool onMachine = m_proxy->getBoundingBox().intersectsRect(square(kMachineSquare));
    if (onMachine && !m_cup->isVisible() && m_proxy->getName() == m_cupSlot->getName()) {
        Set_Coffee_Cup_Machine();
        return;
    }
    // On a miss the picture flies home in 0.1 s, and the real shelf cup waits the same 0.1 s
    // before it shows, so the one replaces the other without a gap.
    eng::Sprite* proxy = m_proxy;
    m_proxy->runAction(
        eng::Sequence::create({eng::MoveTo::create(kFlyHome, scaled(kCupHomes[at(picked_cup)])),
                               eng::CallFunc::create([proxy] { park(proxy); })}));
    m_shelfCups[at(picked_cup)]->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFlyHome), eng::Show::create()}));
    m_hints->HideArrow1();
}

void coffe_counter::dragEnded() {
    switch (drag_mode) {
        case 10:
            // The loop decides whether the customer takes the cup. If not, the cup goes back to
            // its table spot and keeps its state, so it can be offered again.
            if (m_loop.offer(m_cup, m_cup->getBoundingBox(), CustomerLoop::ServeOn::Lift))
                Character_Drink_Coffee();
            else
                m_cup->setPosition(scaled(kTableSpot));
            break;
        case 1:
            m_hints->HideArrow1();
            // A miss puts the cup back under the machine with its tag still at filled, so it can
            // be picked up again. On the table the tag moves on, which ends this kind of drag, and
            // the next step is looked up half a second later.
            if (!m_cup->getBoundingBox().intersectsRect(square(kTableSquare))) {
                m_cup->setPosition(scaled(kMachineSpots[at(order_cup)]));
                break;
            }
            playStallSound(kStallPutSound);
            m_cup->setPosition(scaled(kTableSpot));
            m_cup->setTag(kCupOnTable);
            m_hints->Particle(scaled(kTableSpot), kBurstAfter, false);
            after(kCheckAfterTable, [this] { Check_Indication(); });
            break;
        case 2:
            if (m_pump->getBoundingBox().intersectsRect(square(kTableSquare))) {
                Apply_Cream_In_Coffee();
                break;
            }
            m_pump->setTexture(kPump);
            m_pump->setPosition(scaled(kPumpHome));
            m_pump->setLocalZOrder(kPumpZ);
            break;
        default:
            break;
    }
}

void coffe_counter::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void coffe_counter::EnabledKeyBack() {
    KeyBackOn();
}

// The first six cups start at 0.2 to 1.2 s, cups 7 and 8 at 1.4 and 1.6 s and the pump at 1.6 s.
// With a pop of 0.2 s the last are in place at 1.8 s, just before the 2 s delay given to the first
// turn runs out.
void coffe_counter::Entry_Effect() {
    for (int k = 1; k <= 6; ++k)
        m_shelfCups[at(k)]->runAction(popIn(kCupStep * static_cast<float>(k), kSmallCups));
    m_shelfCups[at(7)]->runAction(popIn(kTallCupsAfter[0], kTallCups));
    m_shelfCups[at(8)]->runAction(popIn(kTallCupsAfter[1], kTallCups));
    m_pump->runAction(popIn(kPumpAfter, 1));
    Popup_Open(kFirstTurnDelay);
}

// --- the customer loop -------------------------------------------------------------------------

void coffe_counter::Popup_Open(float delay) {
    if (!m_loop.beginTurn()) return;
    Character_Enter();
    m_loop.openBubble(delay);
    Generate_PopupItem();
    m_loop.hintFirstStep(scaled(kCupHomes[at(order_cup)]), delay);
}

void coffe_counter::Character_Enter() {
    m_loop.enter();
}

void coffe_counter::Character_Exit() {
    m_loop.exit();
}

// Draws the layout, the cup and the design separately. A design is drawn even for an order that
// doesn't want one; its slot is then parked and Check_Indication never asks for it.
void coffe_counter::Generate_PopupItem() {
    order_layout = eng::Random::uniformInt(1, static_cast<int>(kSlotLayouts.size()));
    const SlotLayout& slots = kSlotLayouts[at(order_layout)];
    m_cupSlot->setPosition(slots.cup);
    m_designSlot->setPosition(slots.design.value_or(kParkedPosition));
    m_creamSlot->setPosition(slots.cream.value_or(kParkedPosition));
    order_cup = eng::Random::uniformInt(1, kCups);
    order_design = eng::Random::uniformInt(1, kDesigns);
    m_cupSlot->setTexture(shelfPicture(order_cup));
    m_cupSlot->setName(cupName(order_cup));
    m_designSlot->setTexture(thumbPicture(order_design));
    m_cupSlotFill->setTexture(coffeeFill(order_cup));
    m_cupSlotFill->setPosition(kFillSpots[at(order_cup)]);
    m_cupSlotTop->setTexture(cupTop(order_cup));
    m_cupSlotTop->setPosition(centreOf(m_cupSlot));
}

void coffe_counter::Idle_Animation(eng::SkeletonAnimation* figure) {
    m_loop.idleStep(figure);
}

void coffe_counter::Sad_Animation(eng::SkeletonAnimation* figure) {
    m_loop.sadStep(figure);
}

void coffe_counter::Activity_Animation(eng::SkeletonAnimation* figure) {
    m_loop.activityStep(figure);
}

void coffe_counter::appriciation() {
    m_loop.praise();
}

void coffe_counter::Show_Character_Serve_Indication() {
    m_loop.showServeIndication(m_cup);
}

// The loop gets the cup and its coffee, and the toppings are emptied here alongside. On an order
// without one of them the action runs from 0 to 0 and changes nothing.
void coffe_counter::Character_Drink_Coffee() {
    m_loop.serve(m_cup, m_coffee);
    m_decoration->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kServedFadeWait), eng::FadeTo::create(kServedFade, 0)}));
    m_cream->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kServedFadeWait), eng::ProgressTo::create(kServedFade, 0)}));
}

// Brings the working cup back to its starting state. Hiding it is what lets pickShelfCup accept a
// new cup, and zero opacity and percentage are what Check_Indication reads as not yet decorated
// and not yet creamed.
void coffe_counter::Reset_Item() {
    park(m_cup);
    m_coffee->setPercentage(0);
    m_cup->setTag(kUnset);
    m_decoration->setOpacity(0);
    m_cream->setPercentage(0);
}

// --- the steps ---------------------------------------------------------------------------------

void coffe_counter::Set_Coffee_Cup_Machine() {
    const int k = picked_cup;
    const Vec2 spot = scaled(kMachineSpots[at(k)]);
    m_hints->HideArrow1();
    park(m_proxy);
    m_cup->setTexture(cupInUse(k));
    m_cup->setPosition(spot);
    m_cup->setVisible(true);
    m_cup->runAction(pulse());
    m_cupTop->setTexture(cupTop(k));
    m_cupTop->setPosition(centreOf(m_cup));
    m_shelfCups[at(k)]->setVisible(true);
    m_hints->Particle(scaled(kMachineBurst), kBurstAfter, false);
    m_hints->Blink(scaled(kButtonHintAt), kUpsideDown, kBlinkDelay, kHintScale, kForever);
    m_coffee->setSprite(eng::Sprite::create(coffeeFill(k)));
    m_coffee->setPosition(kFillSpots[at(k)]);
    m_button->setTag(kButtonReady);
    m_machineCupTop->setTexture(cupTop(k));
    m_machineCupTop->setPosition(spot);
    m_machineCupTop->setVisible(true);
    // The loose top stands on the same spot and gets the same pulse as the cup, so the two swell
    // together and look like one piece.
    m_machineCupTop->runAction(pulse());
    m_cream->setPosition(kFillSpots[at(k)] + Vec2(0, kCreamAbove));
}

// Runs the pour on parallel timers. The handle is down at 0.5 s and the stream starts; the coffee
// rises from 0.5 to 1.5 s, when the burst comes; the loose top hides at 2 s and the cup becomes
// movable at 3 s.
void coffe_counter::Button_Action() {
    // Cleared first, so a second press during the pour does nothing; the next cup set under the
    // machine makes it ready again.
    m_button->setTag(kUnset);
    m_hints->HideHand();
    playStallSound("beep_01.mp3");
    eng::ParticleSystem* stream = m_stream;
    m_handle->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kHandleTurn, kHandleAngle), eng::CallFunc::create([stream] {
             stream->resetSystem();
             playStallSound("Pour water.mp3");
         }),
         eng::DelayTime::create(kHandleHold), eng::RotateTo::create(kHandleTurn, 0)}));
    m_hints->Particle(scaled(kPourBurst), kPourBurstAfter, false);
    // The pouring sound starts at 0.5 s and is cut here at 1 s. The call ends whatever other
    // effects are playing at that moment as well.
    after(kSoundsStopAfter, [] { eng::AudioEngine::getInstance()->stopAllEffects(); });
    m_coffee->setVisible(true);
    m_coffee->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFillWait), eng::ProgressTo::create(kFillTime, 100)}));
    eng::Sprite* cup = m_cup;
    // The loose top doesn't follow the cup, so it must be hidden before the cup's tag allows a
    // drag; otherwise it would stay behind at the machine. The cup's own top part has been under
    // it since the cup was set.
    m_machineCupTop->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kTopHides), eng::Hide::create(), eng::DelayTime::create(kMovableAfter),
         eng::CallFunc::create([cup] { cup->setTag(kCupFilled); })}));
    m_hints->OneWayMove(m_cup->getPosition(), scaled(kToTableHint), 0, kToTableHintAfter, kHintScale,
                        kForever);
}

// Finds the next step from the order's layout and from what is already on the cup, then shows its
// hint and arms its touch. An order for both passes three times: undecorated gives the tile hint,
// decorated the pump hint, and creamed the serve hint. A plain order goes straight to serving.
void coffe_counter::Check_Indication() {
    const bool decorated = m_decoration->getOpacity() != 0;
    const bool creamed = m_cream->getPercentage() != 0;
    auto decorationHint = [this] {
        m_hints->Blink(m_thumbs[at(order_design)]->getPosition(), kUpsideDown, kBlinkDelay, kHintScale,
                       kForever);
        decoration_tap_armed = true;
    };
    auto creamHint = [this] {
        m_hints->OneWayMove(m_pump->getPosition(), m_cup->getPosition(), 0, 0, kHintScale, kForever);
        cream_tap_armed = true;
    };
    switch (order_layout) {
        case kDecorationAndCream:
            if (!decorated)
                decorationHint();
            else if (creamed)
                Show_Character_Serve_Indication();
            else
                creamHint();
            break;
        case kDecorationOnly:
            if (decorated)
                Show_Character_Serve_Indication();
            else
                decorationHint();
            break;
        case kCreamOnly:
            if (creamed)
                Show_Character_Serve_Indication();
            else
                creamHint();
            break;
        case kPlain:
        default:
            Show_Character_Serve_Indication();
            break;
    }
}

// Plays the pump over the cup and fills the cream. The step is disarmed first, so the pump can't
// be grabbed while it moves by itself: 0.5 + 1 + 0.1 + 0.25 + 0.2 = 2.05 s until it is home with
// its resting picture and z.
void coffe_counter::Apply_Cream_In_Coffee() {
    cream_tap_armed = false;
    const float cupHeight = m_cup->getContentSize().height;
    m_pump->setPosition(scaled(kPumpAt) + Vec2(0, cupHeight));
    eng::Sprite* pump = m_pump;
    m_pump->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kPumpTiltTime, kPumpTilt),
         eng::MoveBy::create(kPumpPressTime, {0, kPumpPress}), eng::DelayTime::create(kPumpRest),
         eng::RotateTo::create(kPumpBack, 0), eng::MoveTo::create(kPumpHomeTime, scaled(kPumpHome)),
         eng::CallFunc::create([pump] {
             pump->setTexture(kPump);
             pump->setLocalZOrder(kPumpZ);
         })}));
    m_cream->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kCreamWait),
         eng::Spawn::create({eng::ProgressTo::create(kCreamTime, 100),
                             SoundAction::create("Cream_Put_Sound.mp3", kCreamTime)})}));
    m_hints->Particle(m_cup->getPosition(), kCreamBurstAfter, false);
    dragging = false;
    drag_mode = 0;
    // The check must come after the cream has begun to rise at 0.5 s, or it would read 0 percent
    // and ask for cream again. At 2 s the fill, done at 1.5 s, stands at 100.
    after(kCheckAfterCream, [this] { Check_Indication(); });
}
