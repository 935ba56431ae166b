/*
 * Runs a popcorn stall in which customers order a box with or without cheese and masala, and the
 * child makes it step by step. init builds the scenery, stall, machine, counter box and tools,
 * then hands the customer loop the nodes it works with. A turn starts in Popup_Open, which draws
 * the order; pick, the move handlers and dragEnded turn touches into steps, and each step sets up
 * the next through node tags. After the filling and after each topping, Check_Indication compares
 * the order with the toppings' opacity and leads on to the next topping or to serving. When the
 * turn is over, the loop's callback opens the next one and Reset_Item puts the nodes back to their
 * starting state.
 */
#include "scenes/beach_food/popcorn_view.h"

#include <optional>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/StallSounds.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

// Set through keepInGlobal in buildPanelAndHints; the code below works with the members m_panel
// and m_hints instead.
setting_panel* Popcorn_setting = nullptr;
Hand_Indication* Hand_popcorn_view = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 32;
constexpr int kHintZ = 1000, kPanelZ = 1001;
constexpr Vec2 kCoinCounter{755, 719}, kProgressBar{900, 719};  // raw, moved right by the inset
constexpr float kWideScale = 0.8f;
// Entry_Effect runs five seconds after init and passes 2 as the first bubble's delay; later turns
// pass 1.
constexpr float kKeyBackAfter = 2, kEntryAfter = 5, kFirstTurnDelay = 2, kNextTurnDelay = 1;
constexpr int kForever = -1;

// --- the stall ---------------------------------------------------------------------------------
constexpr Vec2 kSkyAt{410, 707}, kAwningAt{512, 768};
// The anchor lies on the bubble's right edge near the bottom, so when its scale leaves 0 it grows
// up and to the left from that corner.
constexpr Vec2 kBubbleAt{388.51f, 553.2f}, kBubbleAnchor{1.0f, 0.1f}, kBubbleInsideAt{77, 156};
constexpr int kBubbleZ = 1, kSlotZ = 10;
constexpr Vec2 kTableAt{512, 188}, kTableSignAt{51, 404}, kNapkinAt{504, 132};
constexpr Vec2 kStandAt{118, 178}, kStandUpAt{107, 252}, kBowlAt{144.23f, 118.8f}, kStandFrontAt{117, 162};
// Position i belongs to box type i + 1, the same number that order_box, picked_box and the texture
// names use.
constexpr std::array<Vec2, popcorn_view::kBoxTypes> kBoxHomes = {{{44, 285}, {110, 289}, {165, 292}}};
// The boxes lie between the stand's back (2) and the two parts drawn over them (4 and 5), so they
// look as if they stand inside it.
constexpr int kTableZ = 1, kStandZ = 2, kBoxZ = 3, kStandUpZ = 4, kStandFrontZ = 5;

// The awning's drop: its fitted height, then a little under, over and back.
constexpr float kAwningDrop = 0.5f, kAwningBounce = 0.2f;
// Factors of the fitted height: with a fitted scale of 0.5 the awning goes to 0.4, then 0.6, then
// 0.5. The last factor must stay 1, or the awning would rest at the wrong height.
constexpr std::array<float, 3> kAwningBounces = {0.8f, 1.2f, 1};
constexpr float kPopIn = 0.5f, kSignWait = 0.1f, kNapkinWait = 0.7f;

// --- the machine -------------------------------------------------------------------------------
constexpr Vec2 kMachineBaseAt{936, 233}, kMachineTopAt{867, 424}, kKettleAt{871, 350}, kGlassAt{867, 262};
constexpr Vec2 kButtonAt{955, 385}, kPoppingAt{868, 291};
constexpr Vec2 kBowlDownAt{26, 0}, kBowlUpAt{26, -1};  // in the kettle
constexpr Vec2 kKettlePoint{17.85f, 181.4f};           // where the kernels wait, in the kettle
// Popcorn and the popping particles (4) come between the machine's body (3) and its glass (5), so
// they are seen through the glass.
constexpr int kMachineBaseZ = 2, kMachineZ = 3, kGlassZ = 5, kButtonZ = 5, kPoppingZ = 4, kPopcornZ = 4;
// The negative values put the lower bowl and the kernels behind the kettle sprite that carries
// them, while the upper bowl is drawn in front.
constexpr int kBowlDownZ = -1, kBowlUpZ = 4, kKernelZ = -1;
// Landing places in the kettle's own coordinates. They are used without view scaling because the
// kettle that carries the kernels is scaled already.
constexpr std::array<Vec2, popcorn_view::kKernels> kKernelTargets = {{{50.3f, 13.4f},
                                                                      {37.68f, 12.2f},
                                                                      {25.96f, 12.2f},
                                                                      {13.35f, 11.0f},
                                                                      {0.73f, 11.0f},
                                                                      {52.11f, 1.4f},
                                                                      {38.58f, -2.2f},
                                                                      {25.96f, -5.8f},
                                                                      {13.35f, -5.8f},
                                                                      {4.33f, -8.2f},
                                                                      {46.7f, -9.0f},
                                                                      {27.77f, -9.0f}}};
constexpr Vec2 kPopcornStart{872, 290};
// Landing places in scene coordinates, unlike the kernels', so they go through the view scales
// before use.
constexpr std::array<Vec2, popcorn_view::kPopcorn> kPopcornTargets = {{{792, 205},
                                                                       {829, 187},
                                                                       {806, 227},
                                                                       {841, 214},
                                                                       {878, 196},
                                                                       {929, 194},
                                                                       {944, 212},
                                                                       {886, 218},
                                                                       {951, 238},
                                                                       {914, 233},
                                                                       {778, 243},
                                                                       {827, 241},
                                                                       {866, 242},
                                                                       {792, 267},
                                                                       {934, 267}}};
// The bob's two halves make a one-second cycle. The machine's four seconds must outlast the
// popcorn: the fifteenth piece shows at 15 x 0.2 = 3 s and lands at 3.2 s.
constexpr float kBob = 15, kBobHalf = 0.5f, kBowlFrame = 0.2f, kMachineRuns = 4;
constexpr float kKernelStep = 0.1f, kKernelFly = 0.2f, kKernelGone = 0.4f, kPopcornStep = 0.2f, kTurn = 90;

// --- the counter box and the tools -------------------------------------------------------------
constexpr Vec2 kCounterSpot{535, 192};
constexpr eng::Size kCounterSquare{30, 30};
constexpr Vec2 kFillAt{77, 182}, kCheeseToppingAt{79, 182}, kMasalaToppingAt{73, 184}, kBoxFrontAt{92, 114};
constexpr int kCounterBoxZ = 5, kProxyZ = 100, kPouringZ = 1000, kGratingZ = 40;
// The point below the screen has the same x as the scoop's home, so the scoop comes back in a
// straight rise when the machine stops.
constexpr Vec2 kScoopHome{338.93f, 202.8f}, kScoopFullHome{863, 134}, kScoopAway{338.93f, -500};
constexpr Vec2 kScoopLoadAt{62.09f, 95.9f}, kScoopLoadAnchor{0.6f, 1};
constexpr int kScoopZ = 5, kScoopBackZ = 6, kScoopMachineZ = 2;
constexpr Vec2 kPouringAt{560.68f, 360};  // raw
constexpr float kPouringScale = 0.9f;
constexpr Vec2 kCheeseHome{374, 169}, kGraterHome{298, 171}, kMasalaHome{698, 219}, kGratingAt{457, 197};
// A held cheese block is drawn above the grater (11 over 10), and both above the box on the
// counter (5), since the block is brought to a grater that hovers over the box.
constexpr int kToolZ = 3, kMasalaZ = 2, kGraterHeldZ = 10, kHeldZ = 11;

// Step marks.
constexpr int kUnset = -1;
// The scoop's tag is its progress through the turn: unset, kernels loaded, poured into the
// machine, popcorn loaded, emptied. moveScoop accepts just one target for a given tag, so the
// order can't be skipped. Building sets no tags, and the first turn runs without Reset_Item, so a
// new node's tag has to equal kUnset.
constexpr int kScoopKernels = 1, kScoopPoured = 2, kScoopPopcorn = 3, kScoopEmptied = 4;
// The button answers at Ready alone. It stays at Running after the machine has stopped, until
// Reset_Item, which limits the machine to one run a turn.
constexpr int kButtonReady = 10, kButtonRunning = 20;
constexpr int kGraterPlaced = 10;
// The block starts a turn unset and can't be taken up until the grater is in place and Set_khamni
// has made it ready.
constexpr int kCheeseReady = 10, kCheeseUsed = 20;
constexpr int kMasalaUsed = 10;

// What a finger carries: how far above it, and the squares the carried thing's probe must meet.
constexpr float kScoopAbove = 90, kCarriedAbove = 50;
// Small probes stand in for the full pictures, so a step starts when the working part of the tool
// arrives and not when its outer edge brushes the target.
constexpr eng::Size kScoopProbe{70, 70}, kGraterProbe{30, 30}, kCheeseProbe{30, 30}, kMasalaProbe{50, 50};
struct Square {
    Vec2 origin;
    eng::Size size;
};
// This square and the next three are the scoop's stops in order: kernel bowl, top of the machine,
// bottom of the machine, top of the box.
constexpr Square kBowlSquare{{89, 169}, {50, 50}};
constexpr Square kMachineTopSquare{{823, 418}, {20, 20}};
constexpr Square kMachineBottomSquare{{811.27f, 234}, {50, 20}};
constexpr Square kBoxTopSquare{{453.41f, 244.8f}, {50, 10}};
constexpr Square kGratingSquare{{459.72f, 248.4f}, {60, 60}};
constexpr Square kSprinkleSquare{{469.63f, 141.6f}, {80, 150}};

// --- the order ---------------------------------------------------------------------------------
struct SlotLayout {
    Vec2 box;
    std::optional<Vec2> cheese, masala;  // none: parked
    float boxScale, cheeseScale, masalaScale;
};
constexpr float kBoxSlotScale = 0.5f, kCheeseSlotScale = 1.0f, kMasalaSlotScale = 0.7f;
// Row n - 1 serves layout n. Drawing 4 gives the last row, which has a masala place but no cheese.
// The first row shows all three pictures, so it uses the smaller scales 0.4, 0.8 and 0.6.
constexpr std::array<SlotLayout, 4> kSlotLayouts = {{
    {{75.25f, 47.5f}, Vec2{70.74f, 120.7f}, Vec2{77.95f, 179.5f}, 0.4f, 0.8f, 0.6f},
    {{69.84f, 59.5f}, Vec2{64.43f, 167.5f}, {}, kBoxSlotScale, kCheeseSlotScale, kMasalaSlotScale},
    {{68.94f, 101.5f}, {}, {}, kBoxSlotScale, kCheeseSlotScale, kMasalaSlotScale},
    {{73.45f, 63.1f}, {}, Vec2{76.15f, 169.9f}, kBoxSlotScale, kCheeseSlotScale, kMasalaSlotScale},
}};
// These numbers are the rows above plus one. The row decides what the bubble shows and
// Check_Indication's switch decides what is asked for, so a reordered or added row needs both
// changed together.
constexpr int kCheeseAndMasala = 1, kCheeseOnly = 2, kPlain = 3, kMasalaOnly = 4;

// --- the hints of the steps --------------------------------------------------------------------
struct Hint {
    // Design coordinates; hint() applies the view scales, so a point that is already scaled must
    // not be stored here.
    Vec2 from, to;
    int rotation;
    float delay, scale;
};
constexpr Vec2 kScoopHintTo{126.2f, 188.4f};
constexpr float kScoopHintDelay = 1.6f, kToolHintScale = 0.5f, kStepHintScale = 0.7f;
// The delay outlasts the scoop's own movement in Scoope_Fill_1, five parts of 0.2 s, so the hand
// points at a scoop that is back home and can be taken up.
constexpr Hint kToMachineHint{{324, 185}, {865, 432}, 45, 1.95f, kStepHintScale};
constexpr Hint kToPopcornHint{{327, 180}, {862, 264}, 45, 1.3f, kStepHintScale};
constexpr Hint kToBoxHint{{859.94f, 116.4f}, {517.41f, 250.8f}, 45, 1, kStepHintScale};
constexpr Hint kToGratingHint{{370.48f, 170.4f}, {528.23f, 301.2f}, 45, 0.4f, kStepHintScale};
constexpr Vec2 kOverTheBox{541, 305};
constexpr int kToolHintRotation = 45;
constexpr float kToolHintDelay = 1.1f;
constexpr Vec2 kButtonHintAt{957, 383};
constexpr float kButtonHintScale = 0.6f, kArrowScale = 0.5f;

// --- the steps' times and bursts ---------------------------------------------------------------
constexpr float kPopHalf = 0.2f, kPopScale = 1.1f, kCounterBurstAfter = 0.5f, kScoopWait = 1,
                kScoopGrow = 0.5f;
constexpr Vec2 kFirstScoopAt{240, 240}, kFirstScoopBurst{240, 306};
constexpr float kStepMove = 0.2f, kTilt = 15, kBowlShrink = 0.55f, kLoadGrow = 0.4f,
                kFirstScoopBurstAfter = 1;
constexpr Vec2 kMachineDropAt{897.8f, 504}, kScoopLeavesTo{1500, 570};
// The load sinks from 0.1 to 1.6 s while the scoop waits over the machine until 2.1 s. The button
// follows at 0.1 + 1.5 + 1.5 = 3.1 s, after the scoop has left at 2.6 s.
constexpr float kToMachine = 0.1f, kOverMachine = 2, kScoopLeaves = 0.5f, kLoadSinks = 1.5f, kLoadSink = 80,
                kButtonReadyAfter = 1.5f;
constexpr float kScoopRiseWait = 0.5f, kScoopRise = 0.5f;
constexpr Vec2 kMachineBurst{864, 289};
constexpr Vec2 kPopcornScoopAt{863, 230};
constexpr Vec2 kPourAt{569.69f, 380}, kScoopGoneTo{1500, 350};
// kCheckAfter must stay longer than the steps it follows: the scoop's pouring takes about 2.3 s,
// the grating 2.5 s and the masala 2.2 s.
constexpr float kFillWait = 0.2f, kFillTime = 1, kPourShown = 0.9f, kPourLeaveWait = 1, kCheckAfter = 3;
constexpr float kCheeseWait = 0.5f, kCheeseReadyAfter = 1, kGratingBurstAfter = 0.3f;
constexpr Vec2 kGratingBurst{509, 326};
constexpr float kCheeseFade = 1.6f, kGratingScale = 2, kGratingShown = 2.5f, kScrapeGap = 0.01f;
constexpr Vec2 kSprinkleAt{503, 354}, kSprinkleBurst{517, 261};
constexpr float kSprinkleTurn = 1, kHopsTime = 0.5f, kHopHeight = 20, kSprinkleRest = 0.5f, kTurnBack = 0.1f,
                kMasalaFade = 1.3f, kScrapeAfter = 1, kSprinkleBurstAfter = 1.5f, kInputOff = 3;
constexpr int kHops = 3;
constexpr float kProxyBack = 0.3f, kToppingsFadeWait = 0.1f, kToppingsFade = 1, kServedBurstAfter = 3;

// --- the loop's popcorn column -----------------------------------------------------------------
constexpr CustomerLoop::Numbers kLoopNumbers = {
    .variant = CustomerLoop::Variant::InScene,
    .spots = {{{360, 31}, {369, -36}, {374, -36}}},
    .workSpot = kCounterSpot,
    .serveOn = CustomerLoop::ServeOn::Lift,
    .customerArea = eng::Rect(481, 364, 60, 120),
    .serveHintTo = {502.99f, 429.6f},
    .burstAt = {515, 320},
    .burstDelay = 2.3f,
    .frontOfCustomer = {515, 320},
    .busyFor = 7,
    .consume = "Eating",
    .consumeSound = "Eat.mp3",
    .drainTime = 2,
    .exitWait = CustomerLoop::ExitWait::PreviousActivity,
    .nextAfterExit = 3,
};

constexpr const char* kCreamSound = "Cream_Put_Sound.mp3";
constexpr const char* kScrapeSound = "scrape_ice.mp3";
// Name the counter box carries once it may go to the customer; pick refuses to lift the box
// without it.
constexpr const char* kReady = "Serve_Ready";

// Ends at scale 1 whatever the view scales are, so things shown this way keep their picture's own
// size.
eng::Ptr<eng::FiniteTimeAction> popIn(float wait) {
    return stallPopIn(wait, 1, kPopIn);
}

// Hiding alone would not do: the hit tests here look at bounding boxes, which a hidden node still
// has, so the node is also moved away.
void park(eng::Node* node) {
    node->setVisible(false);
    node->setPosition(kParkedPosition);
}

eng::Rect square(const Square& sq) {
    return targetSquare(sq.origin, sq.size);
}

// The lower-left corner of a box and a square of the given size there: the scoop's probe.
eng::Rect cornerProbe(const eng::Node* node, eng::Size size) {
    // With the scoop's box starting at (300, 200) and a 70 x 70 probe, the area tested reaches to
    // (370, 270), however large the scoop's picture is.
    const eng::Rect box = node->getBoundingBox();
    return {box.getMinX(), box.getMinY(), size.width, size.height};
}

// Turns a design position into one for the current view; constants marked raw must not go through
// it.
Vec2 scaled(Vec2 p) {
    return ViewScales::current().scaled(p);
}

// Shows the hand moving between two design points, repeated without end, so a later touch or hint
// has to replace it.
void hint(Hand_Indication* hints, const Hint& h) {
    hints->OneWayMove(scaled(h.from), scaled(h.to), h.rotation, h.delay, h.scale, kForever);
}

}  // namespace

eng::Ptr<eng::Scene> popcorn_view::createScene() {
    return sceneWith(new popcorn_view());
}

// The order of the builders matters: the loop takes plain pointers to the panel, hints, backdrop,
// table, stand and bubble, so these must exist before it is made.
bool popcorn_view::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    buildPanelAndHints();
    buildScenery();
    buildBubble();
    buildCounter();
    buildMachine();
    buildCounterBox();
    buildTools();
    // The customers stand at z 0 behind everything of the counter, after every other z-0 sprite.
    m_loop = CustomerLoop(kLoopNumbers,
                          {.stall = this,
                           .panel = m_panel,
                           .hints = m_hints,
                           .idleCarrier = m_back,
                           .sadCarrier = m_table,
                           .busyMarker = m_stand,
                           .bubble = m_bubble},
                          [this] {
                              // Opening the next turn draws a new order before the old product is
                              // cleared. That works because Reset_Item touches nodes and tags but
                              // none of the order fields; it must stay that way.
                              Popup_Open(kNextTurnDelay);
                              Reset_Item();
                          });
    m_loop.addFigures();
    dropAwning();

    listenToSceneTouches();
    // Both delayed calls are set here once; the awning's drop, about 1.1 s long, is over well
    // before the entry effect.
    after(kKeyBackAfter, [this] { EnabledKeyBack(); });
    after(kEntryAfter, [this] { Entry_Effect(); });
    // The layer is narrowed about its top middle; the vertical scale is left as it was.
    setAnchorPoint({0.5f, 1});
    setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void popcorn_view::buildPanelAndHints() {
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_popcorn_view, m_hints);
    // The inset moves just the two counters sideways; it is added to raw positions, with no view
    // scaling.
    const Vec2 inset(static_cast<float>(i5Width), 0);
    m_panel = addPanel(this, kPanelZ, kCoinCounter + inset, kProgressBar + inset);
    keepInGlobal(Popcorn_setting, m_panel);
    m_panel->PopUpCome(kSpeech);
}

void popcorn_view::buildScenery() {
    const ViewScales s = ViewScales::current();
    m_back = createSprite(this, "DV_Back_Bg.png", windowCentre(), s.sx, s.sy, 0);
    m_sky = createSprite(this, "DV_Sky_Bg.png", s.scaled(kSkyAt), s.sx, s.sy, 0);
    BeachScenery::addChairCorner(this, static_cast<float>(i5Width));
    // Starts with no height and hangs from its top edge, so dropAwning unrolls it downwards.
    m_awning = createSprite(this, "popcorn_Shop_Up_Part.png", s.scaled(kAwningAt), s.sx, 0, 0);
    m_awning->setAnchorPoint({0.5f, 1});
}

void popcorn_view::buildBubble() {
    // Scale 0 keeps the bubble out of sight until the loop opens it. The slots are its children,
    // so they appear and vanish with it.
    m_bubble = createSprite(this, "food_Popup.png", scaled(kBubbleAt), 0, 0, kBubbleZ);
    m_bubble->setAnchorPoint(kBubbleAnchor);
    m_boxSlot = createSprite(m_bubble, "popcorn_use_1.png", {}, 1, 1, kSlotZ);
    createSprite(m_boxSlot, "popcorn_inside_1.png", kBubbleInsideAt, 1, 1, 0);
    // The topping slots start parked; Generate_PopupItem brings in those the order needs.
    m_cheeseSlot = createSprite(m_bubble, "popup_chess.png", kParkedPosition, 1, 1, kSlotZ);
    m_masalaSlot = createSprite(m_bubble, "popup_chat_masala.png", kParkedPosition, 1, 1, kSlotZ);
}

void popcorn_view::buildCounter() {
    const ViewScales s = ViewScales::current();
    m_table = createSprite(this, "popcorn_table.png", s.scaled(kTableAt), 1, 1, kTableZ);
    m_tableSign = createSprite(this, "table_pop.png", s.scaled(kTableSignAt), 0, 0, kTableZ);
    m_napkin = createSprite(this, "panelCooking_nepkin.png", s.scaled(kNapkinAt), 0, 0, kTableZ);
    m_stand = createSprite(this, "popcorn_stand.png", s.scaled(kStandAt), s.sx, s.sy, kStandZ);
    // The helper numbers the pictures, and the result is kept in the same order, so m_boxes[k - 1]
    // is box type k when pick tests it.
    const auto boxes = createNumberedSprites(this, "popcorn_box_type_%d.png", kBoxHomes, s.sx, s.sy, kBoxZ);
    for (size_t i = 0; i < boxes.size(); ++i) m_boxes[i] = boxes[i];
    createSprite(this, "popcorn_stand_up.png", s.scaled(kStandUpAt), s.sx, s.sy, kStandUpZ);
    m_kernelBowl = createSprite(this, "bowl_corn.png", s.scaled(kBowlAt), s.sx, s.sy, kStandUpZ);
    // Anchored at its foot, so the bowl stays on the stand when Scoope_Fill_1 shrinks it to show
    // that kernels were taken.
    m_kernelBowl->setAnchorPoint({0.5f, 0});
    createSprite(this, "stand_up_part.png", s.scaled(kStandFrontAt), s.sx, s.sy, kStandFrontZ);
}

void popcorn_view::buildMachine() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "popcornmachine_Down_part.png", s.scaled(kMachineBaseAt), s.sx, s.sy, kMachineBaseZ);
    createSprite(this, "popcornmachine_top_part.png", s.scaled(kMachineTopAt), s.sx, s.sy, kMachineZ);
    m_kettle = createSprite(this, "popcorn_machine_stand.png", s.scaled(kKettleAt), s.sx, s.sy, kMachineZ);
    // Hung from its top middle. Its children are placed in its own space with scale 1, as they
    // inherit the kettle's scale.
    m_kettle->setAnchorPoint({0.5f, 1});
    m_bowlDown = createSprite(m_kettle, "popcorn_bowl_down_1.png", kBowlDownAt, 1, 1, kBowlDownZ);
    m_bowlUp = createSprite(m_kettle, "popcorn_bowl_up_1.png", kBowlUpAt, 1, 1, kBowlUpZ);
    createSprite(this, "popcornmachine_Up_part.png", s.scaled(kGlassAt), s.sx, s.sy, kGlassZ);
    m_machineButton =
        createSprite(this, "popcorn_machine_onbtn.png", s.scaled(kButtonAt), s.sx, s.sy, kButtonZ);
    m_popping =
        createStoppedParticles(this, "popcornsAllScrean.plist", s.scaled(kPoppingAt), 1, 1, kPoppingZ);
    // The kernels are the kettle's children, so they bob with it while the machine runs. They wait
    // hidden at one common point.
    for (eng::Sprite*& kernel : m_kernels) {
        kernel = createSprite(m_kettle, "popcorn_use_img.png", kKettlePoint, 1, 1, kKernelZ);
        kernel->setVisible(false);
    }
}

void popcorn_view::buildCounterBox() {
    // The box exists from the start but is parked and hidden; pick takes its being hidden as the
    // sign that no product has been begun.
    m_counterBox = createSprite(this, "popcorn_box_use_down_1.png", kParkedPosition, 1, 1, kCounterBoxZ);
    m_counterBox->setVisible(false);
    // The fill, cheese, masala and front share one z, so creation order decides what covers what:
    // the front has to come last to hide the lower part of the contents.
    m_fill = createRisingFill(m_counterBox, "popcorn_inside_1.png", kFillAt, 0);
    m_cheeseTopping = createSprite(m_counterBox, "popcorn_use_chesse.png", kCheeseToppingAt, 1, 1, 0);
    // Opacity is also the record of the step: Check_Indication takes 0 to mean that the topping is
    // still to be added.
    m_cheeseTopping->setOpacity(0);
    m_masalaTopping = createSprite(m_counterBox, "chat_masala_popcorn.png", kMasalaToppingAt, 1, 1, 0);
    m_masalaTopping->setOpacity(0);
    m_boxFront = createSprite(m_counterBox, "popcorn_box_use_up_1.png", kBoxFrontAt, 1, 1, 0);

    const ViewScales s = ViewScales::current();
    for (size_t i = 0; i < m_popcorn.size(); ++i) {
        m_popcorn[i] = createSprite(this, "popcorn_img_done.png", s.scaled(kPopcornStart), 1, 1, kPopcornZ);
        m_popcorn[i]->setVisible(false);
    }
    // The picture a finger carries from the stand. It has no texture until pick gives it the
    // chosen box's, and its high z keeps it above the stall.
    auto proxy = eng::Sprite::create();
    addChild(proxy, kProxyZ);
    m_proxy = proxy.get();
    park(m_proxy);
}

void popcorn_view::buildTools() {
    const ViewScales s = ViewScales::current();
    // At scale 0 the scoop has no area to touch, so it can't be taken before it pops in. The
    // cheese block, grater and masala bottle below rely on the same thing.
    m_scoop = createSprite(this, "popcorn_scoop.png", s.scaled(kScoopHome), 0, 0, kScoopZ);
    // A child of the scoop, so the load travels and tilts with it and needs moving only when it
    // sinks into the machine.
    m_scoopLoad = createSprite(m_scoop, "scoop_item.png", kScoopLoadAt, 0, 0, 0);
    m_scoopLoad->setAnchorPoint(kScoopLoadAnchor);
    m_pouring =
        createStoppedParticles(this, "pour_corn.plist", kPouringAt, kPouringScale, kPouringScale, kPouringZ);
    m_cheeseBlock = createSprite(this, "popup_chess.png", s.scaled(kCheeseHome), 0, 0, kToolZ);
    m_cheeseBlock->setFlippedX(true);
    m_grater = createSprite(this, "cheeseGrater.png", s.scaled(kGraterHome), 0, 0, kToolZ);
    m_masala = createSprite(this, "popup_chat_masala.png", s.scaled(kMasalaHome), 0, 0, kMasalaZ);
    auto grating = eng::SkeletonAnimation::createWithFile("Chess_Machin.json", "Chess_Machin.atlas", 1.0f);
    grating->setPosition(s.scaled(kGratingAt));
    // The figure already plays its loop at scale 0; Set_Cheese makes it visible by scaling it up.
    grating->setScale(0);
    grating->setAnimation(0, "Animation_1", true);
    addChild(grating, kGratingZ);
    m_grating = grating.get();
}

void popcorn_view::dropAwning() {
    const ViewScales s = ViewScales::current();
    // The sideways scale holds still while the height drops in 0.5 s and settles in three steps of
    // 0.2 s.
    m_awning->runAction(
        eng::Sequence::create({eng::EaseBackOut::create(eng::ScaleTo::create(kAwningDrop, s.sx, s.sy)),
                               eng::ScaleTo::create(kAwningBounce, s.sx, kAwningBounces[0] * s.sy),
                               eng::ScaleTo::create(kAwningBounce, s.sx, kAwningBounces[1] * s.sy),
                               eng::ScaleTo::create(kAwningBounce, s.sx, kAwningBounces[2] * s.sy)}));
}

// --- touches ---------------------------------------------------------------------------------

bool popcorn_view::onTouchBegan(Vec2 p) {
    // The panel's buttons go away and the hint stops when something was really taken or pressed; a
    // touch on empty space leaves both alone.
    if (pick(p)) {
        m_panel->Hide_Panal();
        playStallSound(kStallTapSound);
        m_hints->HideHand();
    }
    // The touch is claimed even when nothing was picked, so its lift still arrives and
    // onTouchEnded can bring the panel back.
    return true;
}

// Tries the things a finger can take in a fixed order and stops at the first hit, so where
// pictures overlap the earlier test wins. Returns true when a drag began or the button was
// pressed.
bool popcorn_view::pick(Vec2 p) {
    // The nodes tested are direct children of this layer, so their bounding boxes and the touch
    // point share one coordinate space.
    auto hit = [p](const eng::Node* node) { return node->getBoundingBox().containsPoint(p); };
    // A box can be taken from the stand only while none is on the counter and the loop allows a
    // product to be started.
    if (!dragging && !m_counterBox->isVisible() && m_loop.canStartProduct()) {
        for (int k = 1; k <= kBoxTypes; ++k) {
            if (!hit(m_boxes[static_cast<size_t>(k - 1)])) continue;
            dragging = true;
            // A box drag is marked by picked_box and leaves drag_mode alone, which is why the move
            // and lift handlers look at picked_box first.
            picked_box = k;
            m_proxy->stopAllActions();  // a box still flying home is taken up again
            m_proxy->setTexture(numberedName("popcorn_use_%d.png", k));
            m_proxy->setPosition(p);
            m_proxy->setVisible(true);
            m_hints->Arrow1Indi(scaled(kCounterSpot), 0, kArrowScale, kForever);
            return true;
        }
    }
    // A scoop that is still carrying out a step can't be taken, as its running actions and the
    // finger would both set its position.
    if (hit(m_scoop) && !dragging && m_scoop->getNumberOfRunningActions() == 0) {
        dragging = true;
        drag_mode = 1;
        return true;
    }
    if (hit(m_machineButton) && m_machineButton->getTag() == kButtonReady) {
        Machine_Btn_Click();
        return true;
    }
    // The finished box can be lifted once it carries the ready name; before that a touch on it
    // does nothing.
    if (hit(m_counterBox) && m_counterBox->getName() == kReady && !dragging) {
        dragging = true;
        drag_mode = 2;
        return true;
    }
    // Once the grater is placed its tag changes, so it can't be pulled off the box again during
    // this turn.
    if (hit(m_grater) && !dragging && m_grater->getTag() == kUnset) {
        drag_mode = 3;
        m_grater->setLocalZOrder(kGraterHeldZ);
        dragging = true;
        return true;
    }
    if (hit(m_cheeseBlock) && !dragging && m_cheeseBlock->getTag() == kCheeseReady) {
        drag_mode = 4;
        m_cheeseBlock->setLocalZOrder(kHeldZ);
        dragging = true;
        return true;
    }
    // Like the grater, the bottle can be used once a turn. It changes to its in-use picture as
    // soon as it is taken.
    if (hit(m_masala) && !dragging && m_masala->getTag() == kUnset) {
        drag_mode = 5;
        m_masala->setLocalZOrder(kHeldZ);
        m_masala->setTexture("chat_masala_use.png");
        dragging = true;
        return true;
    }
    return false;
}

// Moves the carried thing and starts its step the moment it reaches the target, without waiting
// for the lift. The finished box is the exception: it just follows the finger, and dragEnded
// offers it.
void popcorn_view::onTouchMoved(Vec2 p) {
    if (!dragging) return;
    const Vec2 above(0, kCarriedAbove);
    if (picked_box) {
        // Carried a little above the finger, so the finger doesn't cover it.
        m_proxy->setPosition(p + above);
        return;
    }
    // A step started here takes the item over: the drag ends with it.
    auto step = [this](void (popcorn_view::*run)()) {
        // Clearing the drag keeps later moves of the same finger from pulling at the item, and
        // keeps the lift from sending it home in the middle of the step's animation.
        dragging = false;
        drag_mode = 0;
        (this->*run)();
    };
    switch (drag_mode) {
        case 1:
            moveScoop(p);
            break;
        case 2:
            m_counterBox->setPosition(p + above);
            break;
        case 3:
            m_grater->setPosition(p + above);
            // The grater's small centre probe is tested against the whole counter box, so touching
            // the box at any place is enough.
            if (areaFromCentre(m_grater, kGraterProbe).intersectsRect(m_counterBox->getBoundingBox()) &&
                m_grater->getTag() == kUnset)
                step(&popcorn_view::Set_khamni);
            break;
        case 4:
            m_cheeseBlock->setPosition(p + above);
            if (areaFromCentre(m_cheeseBlock, kCheeseProbe).intersectsRect(square(kGratingSquare)) &&
                m_cheeseBlock->getTag() == kCheeseReady)
                step(&popcorn_view::Set_Cheese);
            break;
        case 5:
            m_masala->setPosition(p + above);
            if (areaFromCentre(m_masala, kMasalaProbe).intersectsRect(square(kSprinkleSquare)) &&
                m_masala->getTag() == kUnset)
                step(&popcorn_view::Chat_bottle_Action);
            break;
        default:
            break;
    }
}

// Carries the scoop and picks the step from two things together: its tag and the target its probe
// meets. A scoop with kernels held over the bowl does nothing, while at the machine's top it
// pours. The drag ends with a step, so the child must take the scoop up again for the next one.
void popcorn_view::moveScoop(Vec2 p) {
    m_scoop->setPosition(p + Vec2(0, kScoopAbove));
    const eng::Rect probe = cornerProbe(m_scoop, kScoopProbe);
    const int tag = m_scoop->getTag();
    void (popcorn_view::*run)() = nullptr;
    if (tag == kUnset && probe.intersectsRect(square(kBowlSquare)))
        run = &popcorn_view::Scoope_Fill_1;
    else if (tag == kScoopKernels && probe.intersectsRect(square(kMachineTopSquare)))
        run = &popcorn_view::Scoope_Fill_2;
    else if (tag == kScoopPoured && probe.intersectsRect(square(kMachineBottomSquare)))
        run = &popcorn_view::Scoope_Fill_3;
    else if (tag == kScoopPopcorn && probe.intersectsRect(square(kBoxTopSquare)))
        run = &popcorn_view::Use_Cup_Fill_Popcorn;
    // No match means the scoop simply keeps following the finger.
    if (!run) return;
    dragging = false;
    drag_mode = 0;
    (this->*run)();
}

// The panel comes back on any lift. If a step has already taken the item over, dragging is false
// and the item is left to its animation.
void popcorn_view::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    if (!dragging) return;
    dragEnded();
    dragging = false;
    drag_mode = 0;
}

// Decides what a lift means: a box from the stand is placed or sent back, the finished box is
// offered, and a tool that reached no target returns to its place at once.
void popcorn_view::dragEnded() {
    const ViewScales s = ViewScales::current();
    if (picked_box) {
        // Both conditions count: the box must touch the counter's square and be the type ordered.
        // If type 2 was ordered, type 1 flies home even when dropped exactly on the spot.
        const bool onCounter =
            m_proxy->getBoundingBox().intersectsRect(targetSquare(kCounterSpot, kCounterSquare));
        if (onCounter && picked_box == order_box) {
            Set_PopCron_Cup();
        } else {
            eng::Sprite* proxy = m_proxy;
            // The proxy parks itself after the 0.3 s flight. pick stops this sequence if a box is
            // taken sooner, or the parking would hide the new one.
            m_proxy->runAction(eng::Sequence::create(
                {eng::MoveTo::create(kProxyBack, s.scaled(kBoxHomes[static_cast<size_t>(picked_box - 1)])),
                 eng::CallFunc::create([proxy] { park(proxy); })}));
            m_hints->HideArrow1();
        }
        picked_box = 0;
        return;
    }
    switch (drag_mode) {
        case 1:
            // A scoop full of popcorn rests by the machine; in the other states it returns to the
            // stand's side.
            m_scoop->setPosition(s.scaled(m_scoop->getTag() == kScoopPopcorn ? kScoopFullHome : kScoopHome));
            break;
        case 2:
            // The loop decides whether the customer takes the box. If not, it goes back to the
            // counter and can be tried again.
            if (m_loop.offer(m_counterBox, m_counterBox->getBoundingBox(), CustomerLoop::ServeOn::Lift))
                Character_Eat_PopCorn();
            else
                m_counterBox->setPosition(s.scaled(kCounterSpot));
            break;
        case 3:
            m_grater->setPosition(s.scaled(kGraterHome));
            break;
        case 4:
            m_cheeseBlock->setPosition(s.scaled(kCheeseHome));
            break;
        case 5:
            m_masala->setPosition(s.scaled(kMasalaHome));
            break;
        default:
            break;
    }
}

void popcorn_view::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void popcorn_view::EnabledKeyBack() {
    KeyBackOn();
}

// Shows the last table pieces one after the other and then starts the first turn.
void popcorn_view::Entry_Effect() {
    m_tableSign->runAction(popIn(kSignWait));
    m_napkin->runAction(popIn(kNapkinWait));
    Popup_Open(kFirstTurnDelay);
}

// --- the customer loop -------------------------------------------------------------------------

void popcorn_view::Popup_Open(float delay) {
    if (!m_loop.beginTurn()) return;
    Character_Enter();
    m_loop.openBubble(delay);
    Generate_PopupItem();
    m_loop.hintFirstStep(scaled(kBoxHomes[static_cast<size_t>(order_box - 1)]), delay);
}

void popcorn_view::Character_Enter() {
    m_loop.enter();
}

void popcorn_view::Character_Exit() {
    m_loop.exit();
}

// Draws the layout and the box type independently and sets the bubble to match. Layout 2, for
// example, takes row 1: the box and cheese get their places, and the masala slot, having none, is
// parked.
void popcorn_view::Generate_PopupItem() {
    order_layout = eng::Random::uniformInt(1, static_cast<int>(kSlotLayouts.size()));
    const SlotLayout& slots = kSlotLayouts[static_cast<size_t>(order_layout - 1)];
    m_boxSlot->setPosition(slots.box);
    m_boxSlot->setScale(slots.boxScale);
    m_cheeseSlot->setPosition(slots.cheese.value_or(kParkedPosition));
    m_cheeseSlot->setScale(slots.cheeseScale);
    m_masalaSlot->setPosition(slots.masala.value_or(kParkedPosition));
    m_masalaSlot->setScale(slots.masalaScale);
    order_box = eng::Random::uniformInt(1, kBoxTypes);
    m_boxSlot->setTexture(numberedName("popcorn_use_%d.png", order_box));
}

void popcorn_view::Idle_Animation(eng::SkeletonAnimation* figure) {
    m_loop.idleStep(figure);
}

void popcorn_view::Sad_Animation(eng::SkeletonAnimation* figure) {
    m_loop.sadStep(figure);
}

void popcorn_view::Activity_Animation(eng::SkeletonAnimation* figure) {
    m_loop.activityStep(figure);
}

void popcorn_view::appriciation() {
    m_loop.praise();
}

void popcorn_view::Show_Character_Serve_Indication() {
    m_loop.showServeIndication(m_counterBox);
}

// The loop is given the box and its fill; the toppings are separate sprites, so they are faded
// here, done after 1.1 s, to vanish along with the popcorn.
void popcorn_view::Character_Eat_PopCorn() {
    m_loop.serve(m_counterBox, m_fill);
    for (eng::Sprite* topping : {m_cheeseTopping, m_masalaTopping})
        topping->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kToppingsFadeWait), eng::FadeTo::create(kToppingsFade, 0)}));
    m_hints->Particle(scaled(kCounterSpot), kServedBurstAfter, false);
}

// Brings the nodes back to the state the first turn found them in, tags above all, since a
// leftover tag would block or skip a step. The grater, block and bottle get no new scale here
// because their own steps have already shrunk them to 0.
void popcorn_view::Reset_Item() {
    const ViewScales s = ViewScales::current();
    park(m_counterBox);
    m_counterBox->setTag(kUnset);
    m_counterBox->setLocalZOrder(kCounterBoxZ);
    m_cheeseTopping->setOpacity(0);
    m_masalaTopping->setOpacity(0);
    m_scoop->setScale(0);
    m_scoop->setTag(kUnset);
    m_scoop->setLocalZOrder(kScoopZ);
    m_scoop->setPosition(s.scaled(kScoopHome));
    // Undoes both ways the load was put out of sight: Scoope_Fill_2 sinks and shrinks it, and
    // Stop_PopCorn_Machine hides it.
    m_scoopLoad->setScale(0);
    m_scoopLoad->setVisible(true);
    m_scoopLoad->setPosition(kScoopLoadAt);
    // The bowl was shrunk to 0.55 when the kernels were taken; it is refilled by going back to its
    // view scale.
    m_kernelBowl->setScale(s.sx, s.sy);
    m_machineButton->setTag(kUnset);
    m_grater->setTag(kUnset);
    m_grater->setPosition(s.scaled(kGraterHome));
    m_cheeseBlock->setTag(kUnset);
    m_cheeseBlock->setPosition(s.scaled(kCheeseHome));
    m_grating->setScale(0);
    m_grating->setPosition(s.scaled(kGratingAt));
    m_masala->setTag(kUnset);
    m_masala->setPosition(s.scaled(kMasalaHome));
    // The popped pieces stay lying in the machine for the rest of the turn and are gathered up
    // again here.
    for (eng::Sprite* piece : m_popcorn) {
        piece->setVisible(false);
        piece->setPosition(s.scaled(kPopcornStart));
        piece->setLocalZOrder(kPopcornZ);
    }
    for (eng::Sprite* kernel : m_kernels) {
        kernel->setVisible(false);
        kernel->setPosition(kKettlePoint);
        kernel->setLocalZOrder(kKernelZ);
    }
    m_fill->setVisible(true);
    m_fill->setPercentage(0);
}

// --- the steps ---------------------------------------------------------------------------------

void popcorn_view::Set_PopCron_Cup() {
    m_hints->HideArrow1();
    park(m_proxy);
    playStallSound(kStallPutSound);
    const Vec2 spot = scaled(kCounterSpot);
    m_counterBox->setPosition(spot);
    m_counterBox->setVisible(true);
    // The box is drawn in two halves with the contents between them, so both must change to the
    // ordered type.
    m_counterBox->setTexture(numberedName("popcorn_box_use_down_%d.png", order_box));
    m_boxFront->setTexture(numberedName("popcorn_box_use_up_%d.png", order_box));
    m_counterBox->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kPopHalf, kPopScale), eng::ScaleTo::create(kPopHalf, 1)}));
    m_hints->Particle(spot, kCounterBurstAfter, false);
    // The scoop waits 1 s and grows for 0.5 s; the hint's delay of 1.6 s lets it be fully there
    // first.
    m_scoop->runAction(
        eng::Sequence::create({eng::DelayTime::create(kScoopWait), stallSoundStep(kStallEntrySound),
                               eng::EaseBackOut::create(eng::ScaleTo::create(kScoopGrow, 1))}));
    // Reading the position now is fine although the scoop is still at scale 0, since it already
    // sits at its home.
    m_hints->OneWayMove(m_scoop->getPosition(), scaled(kScoopHintTo), 0, kScoopHintDelay, kToolHintScale,
                        kForever);
}

// First step of the scoop: it dips into the bowl, tilts, and returns home loaded. The tag changes
// at once, but pick won't give the scoop back to a finger until the sequence has run.
void popcorn_view::Scoope_Fill_1() {
    const ViewScales s = ViewScales::current();
    playStallSound(kStallPutSound);
    m_scoop->setTag(kScoopKernels);
    m_scoop->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kStepMove, s.scaled(kFirstScoopAt)), eng::RotateTo::create(kStepMove, kTilt),
         eng::RotateTo::create(kStepMove, 0), eng::DelayTime::create(kStepMove),
         eng::MoveTo::create(kStepMove, s.scaled(kScoopHome))}));
    // The 0.2 s wait matches the scoop's trip to the bowl, so the load grows while the bowl
    // shrinks.
    m_scoopLoad->runAction(
        eng::Sequence::create({eng::DelayTime::create(kStepMove), eng::ScaleTo::create(kLoadGrow, 1)}));
    m_kernelBowl->runAction(
        eng::Sequence::create({eng::DelayTime::create(kStepMove), stallSoundStep(kCreamSound),
                               eng::ScaleTo::create(kLoadGrow, kBowlShrink)}));
    hint(m_hints, kToMachineHint);
    m_hints->Particle(s.scaled(kFirstScoopBurst), kFirstScoopBurstAfter, false);
}

// Pours the kernels into the machine, sends the scoop off screen and, once everything has landed,
// frees the button.
void popcorn_view::Scoope_Fill_2() {
    const ViewScales s = ViewScales::current();
    playStallSound(kStallPutSound);
    m_scoop->setTag(kScoopPoured);
    // A z below the machine's body makes the scoop go behind it while it pours.
    m_scoop->setLocalZOrder(kScoopMachineZ);
    // It leaves to the right and is then set down out of sight below the screen, from where
    // Stop_PopCorn_Machine lets it rise.
    m_scoop->runAction(eng::Sequence::create({eng::MoveTo::create(kToMachine, s.scaled(kMachineDropAt)),
                                              eng::DelayTime::create(kOverMachine),
                                              eng::MoveTo::create(kScoopLeaves, s.scaled(kScoopLeavesTo)),
                                              eng::Place::create(s.scaled(kScoopAway))}));
    eng::Sprite* button = m_machineButton;
    Hand_Indication* hints = m_hints;
    const Vec2 buttonHint = s.scaled(kButtonHintAt);
    m_scoopLoad->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kToMachine),
         eng::Spawn::create(
             {eng::ScaleTo::create(kLoadSinks, 0), eng::MoveBy::create(kLoadSinks, {0, -kLoadSink})}),
         eng::DelayTime::create(kButtonReadyAfter), eng::CallFunc::create([button, hints, buttonHint] {
             // The tag is set at the end of the load's sequence, so the machine can't be started
             // while kernels are still falling in.
             button->setTag(kButtonReady);
             hints->Blink(buttonHint, 45, 0, kButtonHintScale, kForever);
         })}));
    // Kernel k shows after k x 0.1 s and flies for 0.2 s, so the twelfth lands at 1.4 s, well
    // before the button is ready.
    for (size_t i = 0; i < m_kernels.size(); ++i) {
        const float k = static_cast<float>(i + 1);
        m_kernels[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kKernelStep * k), eng::Show::create(), stallSoundStep(kStallPutSound),
             eng::Spawn::create({eng::MoveTo::create(kKernelFly, kKernelTargets[i]),
                                 eng::RotateBy::create(kKernelFly, kTurn)})}));
    }
}

// Starts the machine and swaps kernels for popcorn. The bobbing and the bowl frames repeat without
// end, so they depend on Stop_PopCorn_Machine to stop them.
void popcorn_view::Machine_Btn_Click() {
    const ViewScales s = ViewScales::current();
    m_machineButton->setTexture("popcorn_machine_onbtn_press.png");
    // Changing the tag at once makes a second press during the run do nothing.
    m_machineButton->setTag(kButtonRunning);
    m_kettle->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobHalf, {0, kBob}), eng::MoveBy::create(kBobHalf, {0, -kBob})})));
    playStallSound("fry.mp3");
    m_bowlDown->runAction(eng::RepeatForever::create(eng::Animate::create(
        eng::Animation::create({"popcorn_bowl_down_1.png", "popcorn_bowl_down_2.png"}, kBowlFrame))));
    m_bowlUp->runAction(eng::RepeatForever::create(eng::Animate::create(
        eng::Animation::create({"popcorn_bowl_up_1.png", "popcorn_bowl_up_2.png"}, kBowlFrame))));
    m_popping->resetSystem();
    // The kernels vanish one by one, 0.4 s apart. Their actions run on the kernels themselves, so
    // those still due when the kettle is stopped at 4 s carry on.
    for (size_t i = 0; i < m_kernels.size(); ++i)
        m_kernels[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kKernelGone * static_cast<float>(i + 1)), eng::Hide::create()}));
    for (size_t i = 0; i < m_popcorn.size(); ++i)
        m_popcorn[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kPopcornStep * static_cast<float>(i + 1)), eng::Show::create(),
             eng::Spawn::create({eng::MoveTo::create(kKernelFly, s.scaled(kPopcornTargets[i])),
                                 eng::RotateBy::create(kKernelFly, kTurn)})}));
    after(kMachineRuns, [this] { Stop_PopCorn_Machine(); });
}

// Ends the run and brings the scoop back for the popcorn. The scoop's tag is still "poured", which
// makes the bottom of the machine its next target.
void popcorn_view::Stop_PopCorn_Machine() {
    const ViewScales s = ViewScales::current();
    // Raised above the counter box, because the scoop's next trips lead over it.
    m_scoop->setLocalZOrder(kScoopBackZ);
    m_scoop->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kScoopRiseWait), eng::MoveTo::create(kScoopRise, s.scaled(kScoopHome))}));
    m_scoopLoad->setVisible(false);
    m_kettle->stopAllActions();
    m_kettle->setPosition(s.scaled(kKettleAt));  // no bob left over between turns
    m_bowlDown->stopAllActions();
    m_bowlUp->stopAllActions();
    m_machineButton->setTexture("popcorn_machine_onbtn.png");
    m_popping->stopSystem();
    m_hints->Particle(s.scaled(kMachineBurst), 0, false);
    hint(m_hints, kToPopcornHint);
}

// Fills the scoop with popcorn. The picture changes while it is tilted, and it comes to rest at
// the same place dragEnded returns a full scoop to.
void popcorn_view::Scoope_Fill_3() {
    const ViewScales s = ViewScales::current();
    m_scoop->setTag(kScoopPopcorn);
    playStallSound(kStallPutSound);
    eng::Sprite* scoop = m_scoop;
    m_scoop->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kStepMove, s.scaled(kPopcornScoopAt)), eng::RotateTo::create(kStepMove, kTilt),
         eng::CallFunc::create([scoop] { scoop->setTexture("scoop_with_popcorn.png"); }),
         eng::RotateTo::create(kStepMove, 0), stallSoundStep(kCreamSound),
         eng::MoveTo::create(kStepMove, s.scaled(kScoopFullHome))}));
    hint(m_hints, kToBoxHint);
}

// Pours the scoop into the box. The new tag matches no step in moveScoop, so the scoop is finished
// for this turn.
void popcorn_view::Use_Cup_Fill_Popcorn() {
    const ViewScales s = ViewScales::current();
    playStallSound(kStallPutSound);
    m_scoop->setTag(kScoopEmptied);
    eng::ParticleSystem* pouring = m_pouring;
    // The pouring starts when the scoop arrives at 0.2 s and the box is full at 1.2 s, about when
    // the scoop's picture changes to the empty one.
    m_fill->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFillWait), eng::CallFunc::create([pouring] {
                                   pouring->resetSystem();
                                   playStallSound(kCreamSound);
                               }),
                               eng::ProgressTo::create(kFillTime, 100)}));
    eng::Sprite* scoop = m_scoop;
    m_scoop->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kStepMove, s.scaled(kPourAt)), eng::DelayTime::create(kPourShown),
         eng::CallFunc::create([scoop] { scoop->setTexture("popcorn_scoop.png"); }),
         eng::DelayTime::create(kPourLeaveWait), eng::MoveTo::create(kStepMove, s.scaled(kScoopGoneTo)),
         eng::CallFunc::create([scoop] { scoop->setScale(0); })}));
    // Waits until the scoop has left and shrunk away, so the next tool or the serving hint doesn't
    // overlap with it.
    after(kCheckAfter, [this] { Check_Indication(); });
}

// Chooses what comes next from the order and from what is already on the popcorn. With both
// toppings ordered it is called three times: after the filling it asks for cheese, after the
// cheese for masala, and after the masala it shows the serving hint. It relies on being called
// after a topping has started to fade in, or it would ask for that topping again.
void popcorn_view::Check_Indication() {
    const bool cheeseOn = m_cheeseTopping->getOpacity() > 0;
    const bool masalaOn = m_masalaTopping->getOpacity() > 0;
    switch (order_layout) {
        case kCheeseAndMasala:
            if (!cheeseOn)
                Enter_Cheese();
            else if (!masalaOn)
                Enter_Chat_Bottle();
            else
                Show_Character_Serve_Indication();
            break;
        case kCheeseOnly:
            if (!cheeseOn)
                Enter_Cheese();
            else
                Show_Character_Serve_Indication();
            break;
        case kMasalaOnly:
            if (!masalaOn)
                Enter_Chat_Bottle();
            else
                Show_Character_Serve_Indication();
            break;
        case kPlain:
        default:
            Show_Character_Serve_Indication();
            break;
    }
}

// Brings out the grater first and the block half a second later. The hint leads with the grater,
// as the block can't be taken until the grater is in place.
void popcorn_view::Enter_Cheese() {
    m_grater->runAction(popIn(0));
    m_cheeseBlock->runAction(popIn(kCheeseWait));
    m_hints->OneWayMove(m_grater->getPosition(), scaled(kOverTheBox), kToolHintRotation, kToolHintDelay,
                        kStepHintScale, kForever);
}

// Fixes the grater above the box and, a second later, lets the block be taken. Until then a touch
// on the block does nothing.
void popcorn_view::Set_khamni() {
    const ViewScales s = ViewScales::current();
    m_grater->setTag(kGraterPlaced);
    m_grater->runAction(eng::MoveTo::create(kStepMove, s.scaled(kOverTheBox)));
    eng::Sprite* cheese = m_cheeseBlock;
    m_cheeseBlock->runAction(
        eng::Sequence::create({eng::DelayTime::create(kCheeseReadyAfter),
                               eng::CallFunc::create([cheese] { cheese->setTag(kCheeseReady); })}));
    hint(m_hints, kToGratingHint);
    m_hints->Particle(s.scaled(kGratingBurst), kGratingBurstAfter, false);
    playStallSound(kStallPutSound);
}

// Grates the cheese: the topping fades in over 1.6 s behind the grating figure, which stays for
// 2.5 s, so the finished cheese is there when the figure disappears.
void popcorn_view::Set_Cheese() {
    const ViewScales s = ViewScales::current();
    m_cheeseBlock->setTag(kCheeseUsed);
    m_cheeseBlock->runAction(eng::MoveTo::create(kStepMove, s.scaled(kOverTheBox)));
    m_cheeseTopping->runAction(eng::FadeTo::create(kCheeseFade, 255));
    playScrapes();
    // The grating figure takes over from the block and the grater.
    m_cheeseBlock->setScale(0);
    // Scale 0 hides the grater and leaves nothing to touch; it pops in again when another order
    // wants cheese.
    m_grater->setScale(0);
    m_grating->setScale(kGratingScale);
    m_grating->addAnimation(0, "Animation_2", true);
    eng::SkeletonAnimation* grating = m_grating;
    m_grating->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kGratingShown), eng::CallFunc::create([grating] { grating->setScale(0); })}));
    m_hints->Particle(s.scaled(kGratingBurst), kGratingBurstAfter, false);
    playStallSound(kStallPutSound);
    after(kCheckAfter, [this] { Check_Indication(); });
}

// Brings out the masala bottle, which is the last tool whether or not cheese came before it.
void popcorn_view::Enter_Chat_Bottle() {
    m_masala->runAction(popIn(kCheeseWait));
    m_hints->OneWayMove(m_masala->getPosition(), scaled(kOverTheBox), kToolHintRotation, kToolHintDelay,
                        kStepHintScale, kForever);
}

// Sprinkles the masala. The bottle jumps straight to its place, turns over in 1 s, hops three
// times on the spot, turns back and goes home, 2.2 s in all. Input stays off for 3 s, which is
// also when Check_Indication runs.
void popcorn_view::Chat_bottle_Action() {
    const ViewScales s = ViewScales::current();
    // Input goes off with the finger still on the bottle, so its lift may never come: the drag ends
    // here, and the buttons that lift would bring back show now.
    pauseTouchesFor(kInputOff);
    dragging = false;
    drag_mode = 0;
    m_panel->Show_Panal();
    m_masala->setPosition(s.scaled(kSprinkleAt));
    m_masala->setTag(kMasalaUsed);
    eng::Sprite* masala = m_masala;
    m_masala->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kSprinkleTurn, 180), eng::JumpBy::create(kHopsTime, {0, 0}, kHopHeight, kHops),
         eng::DelayTime::create(kSprinkleRest), eng::RotateTo::create(kTurnBack, 0),
         eng::MoveTo::create(kTurnBack, s.scaled(kMasalaHome)), eng::CallFunc::create([masala] {
             // Back to its resting z before it shrinks away, as pick had raised it above the
             // counter.
             masala->setLocalZOrder(kMasalaZ);
             masala->setScale(0);
         })}));
    // The delay equals the bottle's turn, so the sound starts when it is upside down.
    m_sky->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kScrapeAfter), eng::CallFunc::create([this] { playScrapes(); })}));
    m_masalaTopping->runAction(eng::FadeTo::create(kMasalaFade, 255));
    m_hints->Particle(s.scaled(kSprinkleBurst), kSprinkleBurstAfter, false);
    playStallSound(kStallPutSound);
    after(kCheckAfter, [this] { Check_Indication(); });
}

// Called at once for the cheese and after a delay for the masala. The sky serves as the timer
// because no step here moves it or stops its actions.
void popcorn_view::playScrapes() {
    // Three starts a hundredth apart, timed on the sky.
    m_sky->runAction(eng::Sequence::create({stallSoundStep(kScrapeSound), eng::DelayTime::create(kScrapeGap),
                                            stallSoundStep(kScrapeSound), eng::DelayTime::create(kScrapeGap),
                                            stallSoundStep(kScrapeSound)}));
}
