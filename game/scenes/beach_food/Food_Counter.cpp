/*
 * Runs one order at a food stall: the player builds a hot dog, sandwich, burger or fries on a
 * plate by dragging items, then drags the plate to the customer. The order list, index and count
 * are static, so they outlive a scene, and replace_scene loads a fresh scene for the next order.
 * Image_String_Store turns the order's row into picture names for both the bubble and the plate. A
 * touch loads m_carried, dropped() routes it to fryer, stove or plate, and the plate takes what
 * fits piece m_nextPiece. check_complete then frees the plate, and m_loop takes over once it is
 * served.
 */
#include "scenes/beach_food/Food_Counter.h"

#include <algorithm>
#include <utility>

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

setting_panel* food_setting = nullptr;
Hand_Indication* food_hand_indication = nullptr;

// createScene has to write all three before it constructs the scene, because init reads them. A
// count of 0 is the state of a refused list, which init turns into a stall with no order.
std::vector<int> Food_Counter::Food_Order_List;
int Food_Counter::Food_Order_Index = 0;
int Food_Counter::Food_Order_Count = 0;

namespace {

using eng::Vec2;

constexpr int kSpeech = 35;
constexpr int kHintZ = 100, kPanelZ = 101, kPlateZ = 1, kPlateHeldZ = 50, kCarriedZ = 5;
constexpr int kBubbleZ = 1;                                     // over the shop's top, under the plate
constexpr Vec2 kCoinCounter{655, 719}, kProgressBar{800, 719};  // raw, moved right by the inset
// The whole layer is squeezed to 0.8 of its width in init, so the back and the sky are stretched
// by 1.3 to make up for it: 0.8 * 1.3 = 1.04. Change one and the other has to follow, or the
// backdrop gets narrower than its plain scaled width.
constexpr float kWideScale = 0.8f, kWideBackScale = 1.3f;
constexpr float kShift = 0.65f;  // insets a shifted place moves left by
constexpr float kKeyBackAfter = 2, kEntryAfter = 0.3f;
constexpr int kForever = -1;
constexpr int kQuietIndex = 2;  // from this order on no copy lets the speech intro play

// --- the scenery -------------------------------------------------------------------------------
constexpr Vec2 kBackAt{446, 218}, kSkyAt{410, 707}, kWaterAt{676, 523}, kWaterFigureAt{-3, 417};
constexpr int kClouds = 3;
constexpr float kCloudWait = 5;  // cloud k waits 5k s
constexpr int kCloudNearX = 150, kCloudFarX = 300, kCloudLowY = 664, kCloudHighY = 720;
constexpr int kDriftShortest = 20, kDriftLongest = 30;
struct TreeRow {
    Vec2 at;
    float insets;  // how many insets the x moves by
    bool mirrored;
};
constexpr std::array<TreeRow, 3> kTrees = {
    {{{1024, 426}, 1, false}, {{105, 359}, -1, false}, {{948, 380}, 1, true}}};
constexpr float kTreeTurn = -5;
constexpr int kTreeQuickest = 3, kTreeSlowest = 5;

// --- the stall (places marked shifted lose 0.65 insets of x) ------------------------------------
constexpr Vec2 kShelfBoardAt{589, 275}, kShelfTopAt{67, 534};  // shifted
constexpr Vec2 kShopTopAt{512, 768};
constexpr std::array<Vec2, Food_Counter::kTrays> kTrayAt = {
    {{421, 177}, {525, 186}, {639, 98}, {757, 102}, {408, 101}, {525, 96}, {635, 180}, {741, 179}}};
constexpr std::array<Vec2, Food_Counter::kShelfItems> kShelfAt = {
    {{113, 352}, {50, 413}, {37, 317}, {114, 433}, {35, 551}, {111, 565}}};
constexpr float kShelfDrop = 50;  // raw: the first order's items fall in from this far up
constexpr std::array<Vec2, Food_Counter::kBottles> kBottleAt = {
    {{248, 282}, {304, 245}, {103, 222}, {180, 230}}};
constexpr Vec2 kStoveAt{899, 299}, kFireAt{906, 296}, kStoveSpot{902, 322};
constexpr Vec2 kOilAt{957, 127}, kFryerSpot{953, 127};  // shifted
constexpr Vec2 kBubbleAt{399, 555}, kBubbleAnchor{1.0f, 0.1f};
constexpr float kBubblePieceScale = 0.7f;
constexpr Vec2 kPlateAt{588, 298};  // shifted
constexpr Vec2 kCustomerAt{401, 226};

// Opacity doubles as the tray's state: pickTray accepts a tray at exactly 255 and refuses it
// otherwise.
constexpr uint8_t kUnready = 150;  // a tray the order cannot use yet
// Set as the tag of m_stoveSausage when cooking ends; it keeps the stove from cooking a second
// time.
constexpr int kCooked = 10;        // the stove sausage once the stove has been used
// Tags of m_plateTarget. check_complete sets kReady, lifting the plate turns it to kHeld, and
// onTouchBegan lifts at kReady alone, so an unfinished or already served plate cannot be picked
// up.
constexpr int kReady = 50, kHeld = 500;
constexpr uint8_t kServed = 254;

// Drop squares: a design origin (shifted for the fryer) and a raw size.
constexpr Vec2 kStoveSquareAt{834, 313}, kFryerSquareAt{938, 117};
constexpr eng::Size kStoveSquare{100, 20}, kFryerSquare{24, 11};

// --- what a finger carries ---------------------------------------------------------------------
constexpr float kCarriedAbove = 50;
// The plate layer keeps scene coordinates inside it, so the layer has to move by far more than the
// finger's offset. With a view scale of 1 and no inset, a finger at (600, 400) puts the layer at
// (88, 150) and the plate at (676, 448), a little right of and above the finger.
constexpr Vec2 kPlateGrip{-512, -250};  // raw, from the finger to the plate layer's origin
constexpr Vec2 kPlateServedTo{-105, 116};
constexpr float kPlateServedScale = 0.7f, kPlateToCustomer = 0.5f, kPlateShownThere = 0.3f;
constexpr Vec2 kServeHintTo{485, 439};

// --- the orders --------------------------------------------------------------------------------
enum class Source { None, UsePart, Topping, Sauce, BurgerSauce, Seasoning };
struct PieceRow {
    Source source = Source::None;
    int a = 0, b = 0;  // UsePart: (item, stage); Topping: which of the order's toppings
};
// One row for each order type, found by type minus 1. The arrays have kPieces slots whatever the
// order's length; slots past `pieces` stay Source::None and get an empty name, which dropOnPlate
// reads as nothing left to place.
struct OrderRow {
    int pieces;
    int firstShelfItem;  // where the first hint starts
    std::array<PieceRow, Food_Counter::kPieces> recipe;
    std::array<Vec2, Food_Counter::kPieces> plateAt;   // shifted
    float friesScale;                                  // piece 2, fries only
    bool bubbleInColumn;                               // pieces at w/2.5, risen above h/50
    std::array<Vec2, Food_Counter::kPieces> bubbleAt;  // in column: (0, rise); else scaled points
    std::array<std::pair<int, int>, 3> toppings;       // draw ranges; (0, 0): none
    float pourY;                                       // where the sauce is poured along the plate
};
constexpr PieceRow usePart(int item, int stage) {
    return {Source::UsePart, item, stage};
}
constexpr PieceRow topping(int which) {
    return {Source::Topping, which, 0};
}
constexpr PieceRow kSauce{Source::Sauce}, kBurgerSauce{Source::BurgerSauce}, kSeasoning{Source::Seasoning};
// The ranges of one order don't overlap, so an order cannot ask for the same topping twice.
constexpr std::array<std::pair<int, int>, 3> kTwoToppings = {{{1, 4}, {5, 8}, {0, 0}}};
// The recipe's order is the order of placing and also of drawing, since the pieces share one z.
// The hot dog, for example, wants item 1 at stage 1, the cooked sausage, item 1 at stage 2 and
// then sauce. The fries are the exception: piece 4 is shown by frying() ahead of its turn, and
// being drawn last it lies over the fries of piece 2.
constexpr std::array<OrderRow, 4> kOrders = {{
    {4,
     1,
     {usePart(1, 1), usePart(4, 2), usePart(1, 2), kSauce},
     {{{594, 306}, {593, 313}, {592, 312}, {588, 335}}},
     1,
     true,
     {{{0, 40}, {0, 80}, {0, 120}, {0, 138}}},
     kTwoToppings,
     380},
    {6,
     2,
     {usePart(2, 1), topping(1), topping(2), topping(3), usePart(2, 2), kSauce},
     {{{589, 300}, {590, 316}, {590, 326}, {586, 334}, {589, 341}, {592, 355}}},
     1,
     true,
     {{{0, 35}, {0, 70}, {0, 105}, {0, 140}, {0, 175}, {0, 210}}},
     {{{1, 3}, {4, 6}, {7, 8}}},
     400},
    {5,
     3,
     {usePart(3, 1), topping(1), topping(2), kBurgerSauce, usePart(3, 2)},
     {{{589, 301}, {586, 310}, {587, 321}, {585, 330}, {586, 344}}},
     1,
     true,
     {{{0, 40}, {0, 80}, {0, 120}, {0, 160}, {0, 200}}},
     kTwoToppings,
     374},
    {4,
     5,
     {usePart(5, 1), usePart(6, 1), kSeasoning, usePart(5, 2)},
     {{{564, 341}, {563, 365}, {630, 298}, {564, 340}}},
     0.9f,
     false,
     {{{71, 108}, {70, 124}, {102, 44}, {71, 108}}},
     kTwoToppings,
     0},
}};
constexpr float kFriesBubbleScale = 0.55f;  // piece 2 in the bubble
constexpr int kSauces = 2, kFirstSeasoning = 3, kLastSeasoning = 4;

constexpr const char* kUsePart = "FC_Shalf_Item_Use_Part_%d_%d.png";
constexpr const char* kMoveItem = "FC_Move_Item_%d.png";
constexpr const char* kSaucePicture = "FC_Burger_Source_%d.png";
constexpr const char* kBurgerSaucePicture = "FC_Burger_Source_3_%d.png";
constexpr const char* kBottlePicture = "FC_Source_Use_Item_%d.png";
// Both kinds of sauce picture begin with this, "FC_Burger_Source_1.png" as well as
// "FC_Burger_Source_3_1.png", while the bottle pictures don't. dropOnPlate uses it to tell a pour
// from a plain placing.
constexpr const char* kSaucePrefix = "FC_Burger_Source_";
// Has to stay equal to the name that usePart(4, 2) gives piece 2 of the hot dog, or the sausage
// taken from the stove would no longer match its place.
constexpr const char* kCookedSausage = "FC_Shalf_Item_Use_Part_4_2.png";
constexpr const char* kFriesInOil = "FC_frenchfries_oil.png";
constexpr const char* kScoopPicture = "FC_fries_scope.png";
// The name of piece 2 of the fries. The carried scoop shows its own picture but bears this name,
// and so passes the name check on the plate.
constexpr const char* kScoopName = "FC_Shalf_Item_Use_Part_6_1.png";

// --- the steps' times --------------------------------------------------------------------------
constexpr float kStepHintDelay = 0.1f, kStepHintScale = 0.5f, kFirstHintDelay = 3;
constexpr int kHintRotation = 45;
constexpr float kBottleHintRise = 30, kSeasoningHintRise = 20;
constexpr float kCheckAfterPlacing = 1, kCheckAfterPour = 3;
constexpr float kShakeTurn = 0.05f, kShakeAngle = 10;
constexpr int kShakes = 2;
// The fries take 0.5 + 2 + 0.5 = 3 s, exactly as long as the input is off. The oil shows within
// 0.2 s and then bubbles for 8 * 2 * 0.3 = 4.8 s, so it is still moving when touches return.
constexpr float kFryDim = 0.5f, kFryWait = 2, kOilShow = 0.2f, kOilFrame = 0.3f, kFryInputOff = 3;
constexpr uint8_t kFryOpacity = 100;
constexpr int kOilLoops = 8;
// Input has to stay off a little longer than the cooking, so that the sausage is at full opacity
// and tagged kCooked before it can be touched.
constexpr float kCookTime = 2, kCookInputOff = 2.1f;
// The pour adds up to 0.2 + 2 * (0.5 + 0.5) + 0.2 + 0.3 + 0.1 = 2.8 s, inside the 3 s without
// input. The real bottle reappears at 2.6 s, just before the carried one arrives home at 2.7 s, so
// its place isn't seen empty in between. Keep these sums in step when changing one of the times.
constexpr float kPourInputOff = 3, kBottleBackAfter = 2.6f, kSauceFade = 2, kPourTurn = 0.2f,
                kPourSweep = 0.5f, kPourHome = 0.3f, kPourShrink = 0.1f;
constexpr Vec2 kPourEntry{606, 0}, kPourRight{627, 0}, kPourLeft{530, 0};  // shifted; y is the order's
constexpr int kPourSweeps = 2;
constexpr float kPlacedBurst = 0.2f, kPourBurst = 2, kCookBurst = 2;

// Entry of the first order.
constexpr float kItemStep = 0.1f, kItemGrow = 1, kItemShrunkGrow = 0.2f, kFireAfter = 1.2f;
constexpr float kBubbleWait = 1.2f, kBubbleOpen = 0.6f;
constexpr float kShopUnroll = 0.5f, kShopBounce = 0.2f;
// Factors on the final height. The last one has to be 1, so that the first order ends with the
// same shop top that set_position gives later orders.
constexpr std::array<float, 3> kShopBounces = {0.8f, 1.2f, 1};

// --- the loop's food counter column --------------------------------------------------------------
constexpr float kVanish = 0.9f, kBeforeNextOrder = 2, kBubbleClose = 0.5f;
// All three spots are the same point, so the figure stands in one place whichever spot is used.
// serveOn is Move to agree with onTouchMoved, which offers the plate during the drag, not at the
// lift.
constexpr CustomerLoop::Numbers kLoopNumbers = {
    .variant = CustomerLoop::Variant::Reload,
    .spots = {{kCustomerAt, kCustomerAt, kCustomerAt}},
    .appearAfter = 1,
    .appearScale = 0.65f,
    .vanishAfter = kVanish,
    .serveOn = CustomerLoop::ServeOn::Move,
    .namesProduct = false,
    .customerArea = eng::Rect(450, 480, 50, 50),
    .burstAt = {512, 384},
    .burstDelay = 0.5f,
    .consume = nullptr,
    .consumeAfter = 0,
    .drainTime = 0,
    .praiseAfterDrain = 0,
    .bubbleCloseTime = kBubbleClose,
    .exitAfterPraise = kBubbleClose,
    .exitWait = CustomerLoop::ExitWait::ThisActivity,
    .nextAfterExit = kVanish + kBeforeNextOrder,
};

constexpr const char* kWrongSound = "wrong_item.mp3";

Vec2 scaled(Vec2 p) {
    return ViewScales::current().scaled(p);
}

// Scales a design point and then moves it left by 0.65 of the inset; with i5Width at 100 that is
// 65 to the left. A picture placed with this needs its hints and drop areas to use it too, or they
// drift apart on screens with an inset.
Vec2 shifted(Vec2 p) {
    return scaled(p) - Vec2(kShift * static_cast<float>(i5Width), 0);
}

int whole(int lo, int hi) {
    return eng::Random::uniformInt(lo, hi);
}

// Turns the 1-based numbers used for trays, items, bottles and pieces into an array slot. 0, which
// means nothing picked, and numbers past the end give null, so callers have to check unless their
// number is known to be in range.
template <size_t N>
eng::Sprite* numbered(const std::array<eng::Sprite*, N>& sprites, int k) {
    return k >= 1 && k <= static_cast<int>(N) ? sprites[static_cast<size_t>(k - 1)] : nullptr;
}

// The type has to be 1 to 4, as there is no check here. listFault has vetted the list by then, and
// the callers run only when there is an order.
const OrderRow& orderRow(int type) {
    return kOrders[static_cast<size_t>(type - 1)];
}

// Why a list cannot be served, or null when it can: every one of its `count` entries is checked.
const char* listFault(const int* orders, int index, int count, int& at) {
    // Stays -1 unless an entry is at fault, so the log can tell a bad entry from a bad index or
    // count. For the list {1, 2, 5} it becomes 2.
    at = -1;
    // The order of the checks matters: the pointer and the count have to be good before the loop
    // reads entries. A count larger than the caller's real array cannot be noticed here.
    if (!orders) return "no list";
    if (count < 1) return "no orders";
    if (index < 0 || index >= count) return "an index outside the list";
    for (int i = 0; i < count; ++i) {
        if (orders[i] < Food_Counter::kHotDog || orders[i] > Food_Counter::kFries) {
            at = i;
            return "an order other than 1 to 4";
        }
    }
    return nullptr;
}

}  // namespace

eng::Ptr<eng::Scene> Food_Counter::createScene(int* orders, int index, int count) {
    int at = -1;
    if (const char* fault = listFault(orders, index, count, at)) {
        eng::logf(
            "%s:%d: the food counter refuses its order list (%s: index %d, count %d, entry %d): "
            "the end-of-level menu with no customer",
            __FILE__, __LINE__, fault, index, count, at);
        // Emptying the shared state makes init find index 0 not below count 0, and so build the
        // stall without an order.
        Food_Order_List.clear();
        Food_Order_Index = 0;
        Food_Order_Count = 0;
    } else {
        // The entries are copied, so the caller's array may go away once this returns. The source
        // must not be Food_Order_List itself, because assign may not read from the vector it is
        // filling.
        Food_Order_List.assign(orders, orders + count);
        Food_Order_Index = index;
        Food_Order_Count = count;
    }
    return sceneWith(new Food_Counter());
}

eng::Ptr<eng::Scene> Food_Counter::createBeachScene() {
    // createScene takes a pointer to non-const ints, so the constant list is copied into a local
    // array first. That array may end with this call, as the list keeps its own copy.
    std::array<int, kBeachOrders.size()> orders = kBeachOrders;
    return createScene(orders.data(), 0, static_cast<int>(orders.size()));
}

bool Food_Counter::init() {
    if (!SceneLayer::init()) return false;
    // The factory leaves an index inside the list, or no list at all.
    const bool serving = Food_Order_Index < Food_Order_Count;
    // Without an order this is not set here, and the later `m_orderType != 0` test in buildStall
    // relies on it being 0 then.
    if (serving) m_orderType = Food_Order_List[static_cast<size_t>(Food_Order_Index)];
    how_open = 2;
    m_nextPiece = 1;
    // Shelf items start at stage 1; an item moves to stage 2 when the order needs its second part,
    // which changes the picture and name it is picked up with.
    m_shelfStage.fill(1);
    // The order of the build steps is fixed by what they use. buildOrder hands the panel, the
    // hints, the back and the sky to the customer loop, and buildStall makes the plate from the
    // picture names that buildOrder has stored.
    buildPanelAndHints(serving);
    buildScenery();
    if (serving) buildOrder();
    buildStall();
    after(kKeyBackAfter, [this] { KeyBackOn(); });
    // The layer is squeezed about the middle of its top edge.
    setAnchorPoint({0.5f, 1});
    setScaleX(kWideScale);
    // With no order the stall is shown finished and the menu opens at once. Returning here also
    // leaves touches unheard, which matters because the plate, the stove sausage and the customer
    // loop have not been set up.
    if (!serving) {
        set_position();
        m_panel->OpenSetting_Pannal();
        return true;
    }
    // The first order plays the entry. Later orders appear ready-made, so that replacing the scene
    // looks like the same stall carrying on.
    if (Food_Order_Index == 0)
        after(kEntryAfter, [this] { Entry_Effect(); });
    else
        set_position();
    listenToSceneTouches();
    // Needs the pieces of the plate in position already, since the hint ends at piece 1.
    firstHint();
    idel_animation();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Food_Counter::buildPanelAndHints(bool serving) {
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(food_hand_indication, m_hints);
    if (Food_Order_Index >= kQuietIndex) isLevelClean = true;
    const Vec2 inset(static_cast<float>(i5Width), 0);
    m_panel = addPanel(this, kPanelZ, kCoinCounter + inset, kProgressBar + inset);
    keepInGlobal(food_setting, m_panel);
    if (serving) m_panel->PopUpCome(kSpeech);
}

void Food_Counter::buildScenery() {
    // The back and the sky have a second job: the customer loop gets them as carriers for its idle
    // and sad steps, so they have to exist before buildOrder.
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_back = createSprite(this, "DV_Back_Bg.png", s.scaled(kBackAt), kWideBackScale * s.sx, s.sy, 0);
    m_sky = createSprite(this, "DV_Sky_Bg.png", s.scaled(kSkyAt), kWideBackScale * s.sx, s.sy, 0);
    // Later orders start their clouds' second rounds right of the left edge, as if they had
    // drifted on from the copy before.
    const int backSide = Food_Order_Index == 0 ? -1 : 1;
    for (int k = 1; k <= kClouds; ++k) {
        // The negative x starts a cloud beyond the left edge, 150 to 300 out, so it drifts into
        // view instead of popping up.
        const Vec2 start(static_cast<float>(-whole(kCloudNearX, kCloudFarX)),
                         static_cast<float>(whole(kCloudLowY, kCloudHighY)));
        const float drift = static_cast<float>(whole(kDriftShortest, kDriftLongest));
        const Vec2 back(static_cast<float>(backSide * whole(kCloudNearX, kCloudFarX)),
                        static_cast<float>(whole(kCloudLowY, kCloudHighY)));
        eng::Sprite* cloud = createSprite(this, "Castle_View_cloud.png", start, s.sx, s.sy, 0);
        BeachScenery::driftCloud(
            cloud,
            {.start = start, .wait = kCloudWait * static_cast<float>(k), .drift = drift, .back = back});
    }
    m_water = createSprite(this, "Castle_water.png", s.scaled(kWaterAt), s.sx, s.sy, 0);
    BeachScenery::addSeaFigure(this, "Castle_water.json", "Castle_water.atlas",
                               s.scaled(kWaterFigureAt) - Vec2(inset, 0), 0, "Animation_1", 1);
    for (const TreeRow& row : kTrees) {
        eng::Sprite* tree = createSprite(this, "Vollyball_back_Tree.png",
                                         s.scaled(row.at) + Vec2(row.insets * inset, 0), s.sx, s.sy, 0);
        // The anchor at the foot makes the tree sway about the base of its trunk and not its
        // middle.
        tree->setAnchorPoint({0.5f, 0});
        tree->setFlippedX(row.mirrored);
        // The two directions of the sway get separate random times, which keeps the three trees
        // out of step.
        const auto there = static_cast<float>(whole(kTreeQuickest, kTreeSlowest));
        BeachScenery::sway(tree, kTreeTurn, there, static_cast<float>(whole(kTreeQuickest, kTreeSlowest)));
    }
}

// The bubble with the order, and the customer behind the counter.
void Food_Counter::buildOrder() {
    // Starts with no width. With the anchor on its right edge, openBubble makes it grow to the
    // left.
    m_bubble = createSprite(this, "food_Popup.png", scaled(kBubbleAt), 0, 1, kBubbleZ);
    m_bubble->setAnchorPoint(kBubbleAnchor);
    // The names have to be drawn before anything shows them: the bubble below and the plate in
    // buildPlate both read m_pieceNames, which is why what the customer asks for and what the
    // plate accepts agree.
    Image_String_Store();
    for (eng::Sprite*& p : m_bubblePieces) {
        auto sprite = eng::Sprite::create();
        sprite->setScale(kBubblePieceScale);
        m_bubble->addChild(sprite, 0);
        p = sprite.get();
    }
    Popup_Item_create();
    // The loop keeps the customer's timing and calls replace_scene when it is time for the next
    // order. It is made after the bubble because it takes the bubble's pointer.
    m_loop = CustomerLoop(kLoopNumbers,
                          {.stall = this,
                           .panel = m_panel,
                           .hints = m_hints,
                           .idleCarrier = m_back,
                           .sadCarrier = m_sky,
                           .bubble = m_bubble},
                          [this] { replace_scene(); });
    m_loop.addFigures();
}

void Food_Counter::buildStall() {
    const ViewScales s = ViewScales::current();
    // Most of the stall shares z 0, so the order of creation is the order of drawing: the board,
    // then the items, then the shelf fronts over them. Moving a line here changes what covers
    // what.
    createSprite(this, "FC_Shalf.png", shifted(kShelfBoardAt), s.sx, s.sy, 0);
    // Height 0 with the anchor at the top lets Entry_Effect unroll it downwards.
    m_shopTop = createSprite(this, "FC_Shop_Up_Part.png", s.scaled(kShopTopAt), s.sx, 0, 0);
    m_shopTop->setAnchorPoint({0.5f, 1});
    for (int k = 1; k <= kShelfItems; ++k) {
        // Items start 50 above their place at scale 0. Either Entry_Effect drops them in or
        // set_position puts them there at once; one of the two has to run, or they stay unseen.
        const Vec2 above = shifted(kShelfAt[static_cast<size_t>(k - 1)]) + Vec2(0, kShelfDrop);
        m_shelfItems[static_cast<size_t>(k - 1)] =
            createSprite(this, numberedName("FC_Shalf_Item_%d.png", k), above, 0, 0, 0);
    }
    for (const char* top : {"Shalf_Up_Part_1.png", "Shalf_Up_Part_2.png"})
        createSprite(this, top, shifted(kShelfTopAt), s.sx, s.sy, 0);
    for (int k = 1; k <= kTrays; ++k) {
        eng::Sprite* tray = createSprite(this, numberedName("FC_Plate_Item_%d.png", k),
                                         shifted(kTrayAt[static_cast<size_t>(k - 1)]), 0, 0, 0);
        tray->setTag(k);
        // In a hot dog or fries order nothing raises this, so the trays refuse each pick. In the
        // other two, placement() does once the first piece is down.
        tray->setOpacity(kUnready);
        m_trays[static_cast<size_t>(k - 1)] = tray;
    }
    const auto bottles = createNumberedSprites(this, "FC_Source_Item_%d.png", kBottleAt, 0, 0, 0);
    for (size_t i = 0; i < bottles.size(); ++i) {
        bottles[i]->setAnchorPoint({0.5f, 0});
        m_bottles[i] = bottles[i];
    }
    createSprite(this, "FC_Stove_Back_Part.png", s.scaled(kStoveAt), s.sx, s.sy, 0);
    m_fire = createStoppedParticles(this, "Fire_Particle.plist", s.scaled(kFireAt), 1, 1, 0);
    if (m_orderType != 0) buildPlate();
    m_oil = createSprite(this, "FC_frenchFries_oil_1.png", shifted(kOilAt), 1, 1, 0);
    m_oil->setOpacity(0);
    m_scoop = createSprite(this, kScoopPicture, shifted(kFryerSpot), 1, 1, 0);
    // The scoop hangs unseen at the fryer. Touches test its box, not its visibility, so it can
    // still be picked up.
    m_scoop->setName(kScoopName);
    m_scoop->setVisible(false);
    auto carried = eng::Sprite::create();
    // One sprite stands for whatever is in hand, so two items can never be carried at once. Its z
    // puts it over the resting plate.
    addChild(carried, kCarriedZ);
    m_carried = carried.get();
}

// The plate with its pieces made from the bubble's pictures, its invisible target, and the stove's
// sausage.
void Food_Counter::buildPlate() {
    // Piece 2 of the hot dog is the cooked sausage, so this is already the finished picture. It
    // waits at opacity 0 and cooking() fades it in; in the other orders it stays there, and
    // onTouchBegan asks for 255.
    m_stoveSausage = createSprite(this, m_pieceNames[1], scaled(kStoveSpot), 1, 1, 0);
    m_stoveSausage->setOpacity(0);
    auto plateLayer = eng::Layer::create();
    addChild(plateLayer, kPlateZ);
    m_plateLayer = plateLayer.get();
    m_plate = createSprite(m_plateLayer, "FC_plate.png", shifted(kPlateAt), 1, 1, 0);
    for (size_t i = 0; i < m_platePieces.size(); ++i) {
        const std::string& name = m_pieceNames[i];
        // Slots with no name still get an empty sprite, so m_platePieces holds no null and piece()
        // can be used for numbers past the order's last piece.
        eng::Sprite* p = name.empty() ? nullptr : createSprite(m_plateLayer, name, {}, 1, 1, 0);
        if (!p) {
            auto empty = eng::Sprite::create();
            m_plateLayer->addChild(empty, 0);
            p = empty.get();
        }
        p->setName(name);
        p->setVisible(false);
        m_platePieces[i] = p;
    }
    Plate_Food_Position();
    // A second plate that stays put and hidden while m_plateLayer moves. Its box is where a touch
    // has to land to lift the plate, and its tag tells whether that is allowed.
    m_plateTarget = createSprite(this, "FC_plate.png", shifted(kPlateAt), 1, 1, 0);
    m_plateTarget->setVisible(false);
}

void Food_Counter::Image_String_Store() {
    const OrderRow& order = orderRow(m_orderType);
    // The sauce number stands for two things at once: which sauce picture the order shows and
    // which bottle has to pour it. The seasoning number likewise picks both the picture and bottle
    // 3 or 4.
    m_sauce = whole(1, kSauces);
    for (size_t i = 0; i < order.toppings.size(); ++i) {
        const auto [lo, hi] = order.toppings[i];
        m_toppings[i] = hi == 0 ? 0 : whole(lo, hi);
    }
    m_seasoning = whole(kFirstSeasoning, kLastSeasoning);
    for (size_t i = 0; i < m_pieceNames.size(); ++i) {
        const PieceRow& row = order.recipe[i];
        switch (row.source) {
            case Source::UsePart:
                m_pieceNames[i] = numberedName(kUsePart, row.a, row.b);
                break;
            case Source::Topping:
                // A topping's number is also its tray's number. If 6 is drawn, the piece is named
                // "FC_Move_Item_6.png", the very name pickTray gives to what it takes from tray 6.
                m_pieceNames[i] = numberedName(kMoveItem, m_toppings[static_cast<size_t>(row.a - 1)]);
                break;
            case Source::Sauce:
                m_pieceNames[i] = numberedName(kSaucePicture, m_sauce);
                break;
            case Source::BurgerSauce:
                m_pieceNames[i] = numberedName(kBurgerSaucePicture, m_sauce);
                break;
            case Source::Seasoning:
                m_pieceNames[i] = numberedName(kBottlePicture, m_seasoning);
                break;
            case Source::None:
                m_pieceNames[i].clear();
                break;
        }
    }
}

void Food_Counter::Popup_Item_create() {
    // The bubble's pieces already exist; this gives them their pictures and places. Pieces past
    // the order's length keep no picture.
    const OrderRow& order = orderRow(m_orderType);
    const eng::Size size = m_bubble->getContentSize();
    const ViewScales s = ViewScales::current();
    for (int n = 1; n <= order.pieces; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        eng::Sprite* p = m_bubblePieces[i];
        p->setTexture(m_pieceNames[i]);
        p->setName(m_pieceNames[i]);
        const Vec2 at = order.bubbleAt[i];
        // In a column the rise is added to a fiftieth of the height. In a bubble 250 wide and 300
        // high, piece 2 of the hot dog goes to (100, 6 + 80).
        p->setPosition(order.bubbleInColumn ? Vec2(size.width / 2.5f, size.height / 50 + at.y)
                                            : s.scaled(at));
    }
    if (m_orderType == kFries) m_bubblePieces[1]->setScale(kFriesBubbleScale);
}

void Food_Counter::Plate_Food_Position() {
    // Has to run before the hints and the drops, as both use the pieces' positions as targets
    // while the pieces are still hidden.
    const OrderRow& order = orderRow(m_orderType);
    for (int n = 1; n <= order.pieces; ++n)
        piece(n)->setPosition(shifted(order.plateAt[static_cast<size_t>(n - 1)]));
    if (m_orderType == kFries) piece(2)->setScale(order.friesScale);
}

void Food_Counter::openBubble() {
    // There is no bubble when the list was refused, and set_position still calls this.
    if (!m_bubble) return;
    m_bubble->runAction(
        eng::Sequence::create({eng::DelayTime::create(kBubbleWait),
                               eng::EaseBackOut::create(eng::ScaleTo::create(kBubbleOpen, 1))}));
}

void Food_Counter::Entry_Effect() {
    const ViewScales s = ViewScales::current();
    // The k-th piece starts 0.1k s in and grows for 1 s, so tray 8 is done at 1.8 s, counted from
    // the start of the entry.
    auto growIn = [](eng::Node* node, int k) {
        node->runAction(
            eng::Sequence::create({eng::DelayTime::create(kItemStep * static_cast<float>(k)),
                                   eng::EaseBackOut::create(eng::ScaleTo::create(kItemGrow, 1))}));
    };
    for (int k = 1; k <= kTrays; ++k) growIn(numbered(m_trays, k), k);
    for (int k = 1; k <= kBottles; ++k) growIn(numbered(m_bottles, k), k);
    for (int k = 1; k <= kShelfItems; ++k) {
        const Vec2 home = shifted(kShelfAt[static_cast<size_t>(k - 1)]);
        // The item falls and grows together, but growing takes 0.2 s against 1 s for the fall, so
        // it is at full size for most of the way down.
        numbered(m_shelfItems, k)
            ->runAction(eng::Sequence::create(
                {eng::DelayTime::create(kItemStep * static_cast<float>(k)),
                 eng::Spawn::create({eng::EaseBounceOut::create(eng::MoveTo::create(kItemGrow, home)),
                                     eng::ScaleTo::create(kItemShrunkGrow, 1)})}));
    }
    eng::ParticleSystem* fire = m_fire;
    after(kFireAfter, [fire] { fire->resetSystem(); });
    openBubble();
    m_shopTop->runAction(
        eng::Sequence::create({eng::EaseBackOut::create(eng::ScaleTo::create(kShopUnroll, s.sx, s.sy)),
                               eng::ScaleTo::create(kShopBounce, s.sx, kShopBounces[0] * s.sy),
                               eng::ScaleTo::create(kShopBounce, s.sx, kShopBounces[1] * s.sy),
                               eng::ScaleTo::create(kShopBounce, s.sx, kShopBounces[2] * s.sy)}));
}

void Food_Counter::set_position() {
    const ViewScales s = ViewScales::current();
    // Sets the state in which Entry_Effect ends. If the entry gets a new final place or scale, it
    // has to be changed here too.
    m_shopTop->setScale(s.sx, s.sy);
    for (eng::Sprite* tray : m_trays) tray->setScale(1);
    for (eng::Sprite* bottle : m_bottles) bottle->setScale(1);
    for (int k = 1; k <= kShelfItems; ++k) {
        eng::Sprite* item = numbered(m_shelfItems, k);
        item->setPosition(shifted(kShelfAt[static_cast<size_t>(k - 1)]));
        item->setScale(1);
    }
    m_fire->resetSystem();
    openBubble();
}

void Food_Counter::firstHint() {
    // firstShelfItem is the shelf item that holds piece 1, for example item 5 for the fries.
    const int item = orderRow(m_orderType).firstShelfItem;
    m_hints->OneWayMove(shifted(kShelfAt[static_cast<size_t>(item - 1)]), piece(1)->getPosition(),
                        kHintRotation, kFirstHintDelay, kStepHintScale, kForever);
}

// --- the customer ------------------------------------------------------------------------------

void Food_Counter::idel_animation() {
    m_loop.idleStep(m_loop.figure());
}

void Food_Counter::SadAnimation() {
    m_loop.sadStep(m_loop.figure());
}

void Food_Counter::ActivityAnimation() {
    m_loop.activityStep(m_loop.figure());
}

// --- touches ---------------------------------------------------------------------------------

bool Food_Counter::onTouchBegan(Vec2 p) {
    auto holds = [p](const eng::Node* node) { return node->getBoundingBox().containsPoint(p); };
    // m_carried runs actions while it pours, cooks or fries. A pick in that time would give it a
    // new picture and place that those actions then move, fade or shrink.
    const bool handFree = m_carried->getNumberOfRunningActions() == 0;
    if (handFree) {
        for (int k = 1; k <= kTrays; ++k) {
            if (!holds(numbered(m_trays, k))) continue;
            pickTray(k, p);
            break;
        }
        // Counts down because a higher number is drawn later and lies on top: where two boxes
        // overlap, the item the player sees gets the touch.
        for (int k = kShelfItems; k >= 1; --k) {
            if (!holds(numbered(m_shelfItems, k))) continue;
            if (m_orderType == kFries && m_nextPiece == 2) return true;  // the fries are in the oil
            pickShelfItem(k, p);
            break;
        }
        for (int k = kBottles; k >= 1; --k) {
            if (!holds(numbered(m_bottles, k))) continue;
            pickBottle(k, p);
            break;
        }
    }
    // The opacity is 255 only after cooking. The test on m_nextPiece is needed since a placed
    // sausage leaves the stove one hidden but still at 255, and it could be taken again.
    if (holds(m_stoveSausage) && m_stoveSausage->getOpacity() == 255 && m_nextPiece <= 2) {
        m_panel->Hide_Panal();
        Tap_Sound();
        m_hints->HideHand();
        m_sausageCarried = true;
        carry(kCookedSausage, p);
        m_stoveSausage->setVisible(false);
        return true;
    }
    // The scoop answers where it hangs, hidden behind the fries in the oil.
    if (holds(m_scoop) && m_orderType == kFries && m_oil->getOpacity() == 255) {
        m_panel->Hide_Panal();
        Tap_Sound();
        m_hints->HideHand();
        m_scoopCarried = true;
        carry(kScoopPicture, p);
        // The scoop hangs from the finger by its top right corner. carry() doesn't reset the
        // anchor, so Tool_End has to, or the next item would be carried off-centre.
        m_carried->setAnchorPoint({1, 1});
        // Replaces the name carry() has just set, so that the scoop counts as piece 2.
        m_carried->setName(kScoopName);
        m_scoop->setVisible(false);
        m_hints->Arrow1Indi(piece(2)->getPosition(), 0, kStepHintScale, kForever);
        return true;
    }
    if (holds(m_plateTarget) && m_plateTarget->getTag() == kReady) {
        m_panel->Hide_Panal();
        // The tag changes at once, so a second touch cannot lift the plate again while it is held.
        m_plateTarget->setTag(kHeld);
        Tap_Sound();
        // Raised over the stall and anything carried, but still under the hints and the panel.
        m_plateLayer->setLocalZOrder(kPlateHeldZ);
        m_plateLayer->setPosition(p + kPlateGrip);
        m_hints->HideHand();
        m_plateCarried = true;
    }
    return true;
}

void Food_Counter::pickTray(int k, Vec2 p) {
    eng::Sprite* tray = numbered(m_trays, k);
    // The tray is not usable yet: it shakes twice, 0.2 s in all, with its rotation set to 0 after
    // each shake so it ends upright. Nothing is picked, so m_carried stays as it was.
    if (tray->getOpacity() != 255) {
        playStallSound(kWrongSound);
        tray->runAction(eng::Repeat::create(
            eng::Sequence::create({eng::RotateTo::create(kShakeTurn, kShakeAngle),
                                   eng::RotateTo::create(kShakeTurn, -kShakeAngle),
                                   eng::CallFunc::create([tray] { tray->setRotation(0); })}),
            kShakes));
        return;
    }
    m_panel->Hide_Panal();
    m_hints->HideHand();
    Tap_Sound();
    carry(numberedName(kMoveItem, k), p);
    m_trayPick = k;
}

void Food_Counter::pickShelfItem(int k, Vec2 p) {
    m_panel->Hide_Panal();
    m_hints->HideHand();
    Tap_Sound();
    // The stage decides the name, and the name decides what fits. Item 1 gives "..._1_1.png" at
    // first and "..._1_2.png" once m_shelfStage[0] is 2.
    carry(numberedName(kUsePart, k, m_shelfStage[static_cast<size_t>(k - 1)]), p);
    m_shelfPick = k;
}

void Food_Counter::pickBottle(int k, Vec2 p) {
    m_panel->Hide_Panal();
    m_hints->HideHand();
    Tap_Sound();
    carry(numberedName(kBottlePicture, k), p);
    m_bottlePick = k;
    // The bottle leaves its place while carried, unlike trays and shelf items, which stay in view
    // as a supply. Tool_End or the end of saucePour shows it again.
    numbered(m_bottles, k)->setVisible(false);
}

// Setting the scale to 1 is needed because putting an item away leaves m_carried at scale 0, which
// is how an empty hand looks.
void Food_Counter::carry(const std::string& picture, Vec2 p) {
    m_carried->setTexture(picture);
    m_carried->setName(picture);
    m_carried->setPosition(p);
    m_carried->setScale(1);
}

void Food_Counter::onTouchMoved(Vec2 p) {
    if (m_trayPick || m_shelfPick || m_bottlePick || m_sausageCarried || m_scoopCarried) {
        // Carried 50 above the finger so that the finger doesn't cover it. Drops are judged by the
        // picture's box, so what counts is where the player sees the item.
        m_carried->setPosition(p + Vec2(0, kCarriedAbove));
        return;
    }
    if (!m_plateCarried) return;
    m_plateLayer->setPosition(p + kPlateGrip);
    // Tested on each move, so the plate is served as soon as the loop accepts it, without waiting
    // for the finger to lift.
    if (m_loop.offer(m_plate, plateBox(), CustomerLoop::ServeOn::Move)) servePlate();
}

void Food_Counter::onTouchEnded(Vec2) {
    // Brings back the buttons that the picks have hidden, whatever becomes of the item.
    m_panel->Show_Panal();
    dropped();
}

void Food_Counter::dropped() {
    if (m_plateCarried) {
        // Position 0 is the plate's home, since the layer's children hold their scene places.
        m_plateLayer->setPosition({0, 0});
        m_plateLayer->setLocalZOrder(kPlateZ);
        // The plate wasn't taken by the customer: this sets the tag back from kHeld to kReady and
        // repeats the hint, so it can be lifted again.
        check_complete();
        m_plateCarried = false;
        return;
    }
    const eng::Rect box = m_carried->getBoundingBox();
    const Vec2 fryerAt = shifted(kFryerSquareAt);
    const eng::Rect fryer(fryerAt.x, fryerAt.y, kFryerSquare.width, kFryerSquare.height);
    // Neither the stove nor the fryer takes a bottle: it goes back to its place.
    if (m_orderType == kFries && box.intersectsRect(fryer)) {
        if (m_bottlePick)
            Tool_End();
        else if (piece(1)->isVisible() && m_oil->getOpacity() != 255)
            frying();
        return;  // otherwise what is in hand stays where it was let go
    }
    if (m_orderType == kHotDog && box.intersectsRect(targetSquare(kStoveSquareAt, kStoveSquare))) {
        if (m_bottlePick)
            Tool_End();
        else if (m_nextPiece == 2 && m_stoveSausage->getTag() != kCooked)
            cooking();
        return;
    }
    dropOnPlate();
}

void Food_Counter::dropOnPlate() {
    // Only the piece whose turn it is can take a drop, so the recipe's order is enforced here.
    // There is no target when the number runs past kPieces, and an empty name when the order is
    // shorter, as at number 5 of the hot dog.
    eng::Sprite* target = piece(m_nextPiece);
    if (!target || target->getName().empty() ||
        !m_carried->getBoundingBox().intersectsRect(target->getBoundingBox())) {
        Tool_End();
        return;
    }
    const bool open = !target->isVisible();
    // Finding the prefix at position 0 is a starts-with test.
    if (target->getName().rfind(kSaucePrefix, 0) == 0) {
        // Bottle and sauce have different picture names, so they are matched by number. `open`
        // refuses a second pour; the sandwich depends on it, because saucePour leaves m_nextPiece
        // on the sauce there.
        if (m_bottlePick == m_sauce && open)
            saucePour();
        else
            Tool_End();
        return;
    }
    // `open` matters for the fries, where m_nextPiece goes back to 1 while piece 1 already lies on
    // the plate.
    if (m_carried->getName() == target->getName() && open)
        placement();
    else
        Tool_End();
}

// --- the steps ---------------------------------------------------------------------------------

void Food_Counter::placement() {
    eng::Sprite* target = piece(m_nextPiece);
    target->setVisible(true);
    // Done here as well as in Tool_End, because Tool_End moves nothing when the sausage from the
    // stove has been placed: its flag is cleared by then.
    m_carried->setScale(0);
    m_hints->Particle(target->getPosition(), kPlacedBurst, false);
    appriciation();
    // Has to come before nextHint, which works from the new number.
    ++m_nextPiece;
    playStallSound(kStallPutSound);
    // The trays take picks once the bread or the bun is down.
    if (m_orderType == kSandwich || m_orderType == kBurger)
        for (eng::Sprite* tray : m_trays)
            if (tray->getOpacity() == kUnready) tray->setOpacity(255);
    // nextHint has to run before Tool_End: it changes flags and positions that decide what
    // Tool_End puts back.
    nextHint();
    Tool_End();
}

void Food_Counter::nextHint() {
    auto hint = [this](Vec2 from, Vec2 to) {
        m_hints->OneWayMove(from, to, kHintRotation, kStepHintDelay, kStepHintScale, kForever);
    };
    auto shelf = [](int k) { return shifted(kShelfAt[static_cast<size_t>(k - 1)]); };
    auto tray = [](int k) { return shifted(kTrayAt[static_cast<size_t>(k - 1)]); };
    auto bottle = [](int k, float rise) {
        return scaled(kBottleAt[static_cast<size_t>(k - 1)]) + Vec2(0, rise);
    };
    // Besides the hint, some steps here change the game's state, such as a shelf item's stage, so
    // skipping the call would leave the next piece impossible to place.
    const int next = m_nextPiece;
    eng::Sprite* target = piece(next);
    const Vec2 to = target ? target->getPosition() : Vec2();
    const float sauceRise = ViewScales::current().sy * kBottleHintRise;
    switch (m_orderType) {
        case kHotDog:
            if (next == 2) {
                hint(shelf(4), scaled(kStoveSpot));
            } else if (next == 3) {
                // Cleared before Tool_End runs, or that would show the sausage on the stove again.
                m_sausageCarried = false;
                // Piece 3 is item 1 at stage 2, so from now on the same shelf item yields the
                // second part.
                m_shelfStage[0] = 2;
                hint(shelf(1), to);
            } else if (next == 4) {
                hint(bottle(m_sauce, sauceRise), to);
            }
            break;
        case kSandwich:
            if (next >= 2 && next <= 4)
                hint(tray(m_toppings[static_cast<size_t>(next - 2)]), to);
            else if (next == 5) {
                // The last solid piece is item 2 at stage 2. Until this point item 2 is picked up
                // as its first part, which wouldn't match.
                m_shelfStage[1] = 2;
                hint(shelf(2), to);
            } else if (next == 6) {
                hint(bottle(m_sauce, sauceRise), to);
            }
            break;
        case kBurger:
            if (next == 2 || next == 3)
                hint(tray(m_toppings[static_cast<size_t>(next - 2)]), to);
            else if (next == 4)
                hint(bottle(m_sauce, sauceRise), to);
            else if (next == 6)
                after(kCheckAfterPlacing, [this] { check_complete(); });
            break;
        case kFries:
            if (next == 2 && m_oil->getOpacity() == 0) {
                // Traced for the fries: placing piece 1 makes it 2, this sets it back to 1,
                // frying() makes it 2 again, the scoop's drop makes it 3 and the seasoning 4. At 2
                // onTouchBegan blocks the shelf, so without the step back item 6 could not be
                // taken.
                m_nextPiece = 1;  // the fries go into the oil before they come onto the plate
                hint(shelf(6), shifted(kFryerSpot));
            } else if (next == 3 && m_oil->getOpacity() == 255) {
                m_hints->HideArrow1();
                m_scoop->setVisible(false);
                // Tool_End comes next with the scoop still marked as carried and makes it visible,
                // so it is moved away first and not merely hidden.
                m_scoop->setPosition(kParkedPosition);
                hint(bottle(m_seasoning, kSeasoningHintRise), to);
            } else if (next == 4) {
                after(kCheckAfterPlacing, [this] { check_complete(); });
            }
            break;
        default:
            break;
    }
}

void Food_Counter::frying() {
    playStallSound(kStallPutSound);
    const Vec2 spot = shifted(kFryerSpot);
    m_carried->setPosition(spot);
    // m_carried itself becomes the fries lying in the oil and stays there until the scoop is
    // picked up and takes over the sprite.
    m_carried->setTexture(kFriesInOil);
    m_carried->runAction(
        eng::Sequence::create({eng::FadeTo::create(kFryDim, kFryOpacity), eng::DelayTime::create(kFryWait),
                               eng::FadeTo::create(kFryDim, 255)}));
    m_oil->runAction(eng::Sequence::create(
        {eng::FadeTo::create(kOilShow, 255),
         eng::Repeat::create(eng::Animate::create(eng::Animation::create(
                                 {"FC_frenchFries_oil_1.png", "FC_frenchFries_oil_2.png"}, kOilFrame)),
                             kOilLoops)}));
    pauseTouchesFor(kFryInputOff);
    // This piece has no step of its own, so it is shown here; without it the order would finish
    // incomplete.
    piece(4)->setVisible(true);
    m_scoopCarried = false;
    // Cleared by hand, since Tool_End would shrink m_carried and the fries would vanish from the
    // oil.
    m_shelfPick = 0;
    m_hints->Blink(spot, kHintRotation, kFirstHintDelay, kStepHintScale, kForever);
    ++m_nextPiece;
}

void Food_Counter::cooking() {
    playStallSound(kStallPutSound);
    // What was cooked goes back to the shelf item it came from, unseen.
    eng::Sprite* source = numbered(m_shelfItems, m_shelfPick);
    // Read before m_shelfPick is cleared below, as it tells where the sprite came from.
    const Vec2 home = source ? source->getPosition() : m_carried->getPosition();
    const Vec2 spot = scaled(kStoveSpot);
    eng::Sprite* carried = m_carried;
    carried->setPosition(spot);
    carried->setName(kCookedSausage);
    // The carried picture fades out over the same 2 s in which the stove's sausage fades in on the
    // same spot, so one seems to turn into the other. Afterwards the sprite goes home at scale 0
    // and full opacity, ready for the next pick.
    carried->runAction(eng::Spawn::create(
        {eng::Sequence::create({eng::FadeTo::create(kCookTime, 0), eng::CallFunc::create([carried, home] {
                                    carried->setPosition(home);
                                    carried->setScale(0);
                                    carried->setOpacity(255);
                                })}),
         eng::Sequence::create({eng::DelayTime::create(kCookTime), eng::CallFunc::create([carried] {
                                    carried->setTexture(kCookedSausage);
                                })})}));
    eng::Sprite* sausage = m_stoveSausage;
    sausage->runAction(
        eng::Sequence::create({eng::FadeTo::create(kCookTime, 255),
                               eng::CallFunc::create([sausage] { sausage->setTag(kCooked); })}));
    m_hints->OneWayMove(spot, piece(2)->getPosition(), kHintRotation, kCookTime, kStepHintScale, kForever);
    pauseTouchesFor(kCookInputOff);
    m_hints->Particle(sausage->getPosition(), kCookBurst, false);
    appriciation();
    // m_nextPiece stays at 2: the sausage still has to be carried from the stove to the plate, and
    // placement() counts it then.
    m_sausageCarried = false;
    m_shelfPick = 0;
}

void Food_Counter::saucePour() {
    eng::Sprite* target = piece(m_nextPiece);
    m_hints->Particle(target->getPosition(), kPourBurst, false);
    appriciation();
    pauseTouchesFor(kPourInputOff);
    // Never null here, since dropOnPlate lets a pour start only when the picked bottle has the
    // number of the order's sauce.
    eng::Sprite* bottle = numbered(m_bottles, m_bottlePick);
    bottle->runAction(eng::Sequence::create({eng::DelayTime::create(kBottleBackAfter), eng::Show::create()}));
    // Opacity goes to 0 before the piece is made visible, so the sauce appears gradually under the
    // bottle and doesn't flash up whole.
    target->setOpacity(0);
    target->setVisible(true);
    target->runAction(eng::FadeTo::create(kSauceFade, 255));
    playStallSound(kStallPutSound);
    const float y = orderRow(m_orderType).pourY;
    auto along = [y](Vec2 x) { return shifted({x.x, y}); };
    m_carried->setPosition(along(kPourEntry));
    // Turns the bottle upside down, sweeps it twice along the plate, turns it back, sends it home
    // and shrinks it. The sequence puts the bottle away by itself, so a pour doesn't go through
    // Tool_End.
    m_carried->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kPourTurn, 180),
         eng::Repeat::create(eng::Sequence::create({eng::MoveTo::create(kPourSweep, along(kPourRight)),
                                                    eng::MoveTo::create(kPourSweep, along(kPourLeft))}),
                             kPourSweeps),
         eng::RotateTo::create(kPourTurn, 0), eng::MoveTo::create(kPourHome, bottle->getPosition()),
         eng::ScaleTo::create(kPourShrink, 0)}));
    switch (m_orderType) {
        case kSandwich:
            after(kCheckAfterPour, [this] { check_complete(); });
            break;
        case kHotDog:
            ++m_nextPiece;
            after(kCheckAfterPour, [this] { check_complete(); });
            break;
        case kBurger:
            // The burger's sauce isn't the last piece. Item 3 changes to its second part and the
            // hint for piece 5 is given here, because a pour doesn't pass through nextHint.
            m_shelfStage[2] = 2;
            ++m_nextPiece;
            m_hints->OneWayMove(shifted(kShelfAt[2]), piece(m_nextPiece)->getPosition(), kHintRotation,
                                kCheckAfterPour, kStepHintScale, kForever);
            break;
        default:
            break;
    }
}

void Food_Counter::servePlate() {
    // Input goes off with the finger still on the plate, so its lift may never come: the serve lets
    // go of the plate itself, and brings the buttons back that the lift would have.
    m_panel->Show_Panal();
    // Stays off until replace_scene turns it on again, so nothing can be picked while the customer
    // is being served.
    Touch_Disable();
    m_plateCarried = false;
    m_plateLayer->setOpacity(kServed);
    // The plate glides and shrinks for 0.5 s, shows for 0.3 s and is hidden after 0.8 s.
    m_plateLayer->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kPlateToCustomer, kPlateServedTo),
                             eng::ScaleTo::create(kPlateToCustomer, kPlateServedScale)}),
         eng::DelayTime::create(kPlateShownThere), eng::Hide::create()}));
    playStallSound(kStallPutSound);
    m_loop.serve(nullptr, nullptr);
}

void Food_Counter::check_complete() {
    // The step that makes the plate liftable. It is reached through a delay after the last piece
    // or pour, and from dropped() when the plate was let go away from the customer.
    m_plateTarget->setTag(kReady);
    m_hints->OneWayMove(m_plate->getPosition(), kServeHintTo, kHintRotation, kStepHintDelay, 0.7f, kForever);
    m_plate->setVisible(true);
    clearPicks();
}

void Food_Counter::Tool_End() {
    // Puts away what is in hand, after a good drop as well as a wrong one. The scoop and the
    // sausage are tested first because they come from no tray, shelf or bottle number.
    if (m_scoopCarried) {
        m_carried->setAnchorPoint({0.5f, 0.5f});
        m_carried->setPosition(shifted(kFryerSpot));
        m_scoop->setVisible(true);
        m_carried->setScale(0);
        m_carried->setOpacity(255);
        m_hints->HideArrow1();
    } else if (m_sausageCarried) {
        m_carried->setPosition(scaled(kStoveSpot));
        m_stoveSausage->setVisible(true);
        m_carried->setScale(0);
    } else if (eng::Sprite* source = m_trayPick     ? numbered(m_trays, m_trayPick)
                                     : m_shelfPick  ? numbered(m_shelfItems, m_shelfPick)
                                     : m_bottlePick ? numbered(m_bottles, m_bottlePick)
                                                    : nullptr) {
        m_carried->setPosition(source->getPosition());
        // Only a bottle was hidden when picked, so only a bottle has to be shown again.
        if (!m_trayPick && !m_shelfPick) source->setVisible(true);
        m_carried->setScale(0);
    }
    // Nothing in hand: nothing moves.
    clearPicks();
}

void Food_Counter::clearPicks() {
    m_bottlePick = 0;
    m_sausageCarried = false;
    m_scoopCarried = false;
    m_trayPick = 0;
    m_shelfPick = 0;
}

void Food_Counter::replace_scene() {
    // Counts up before the test: with three orders, serving the last takes the index from 2 to 3
    // and ends the level.
    ++Food_Order_Index;
    if (Food_Order_Index < Food_Order_Count) {
        isLevelClean = true;
        // The factory copies into the list itself: hand it a copy.
        std::vector<int> orders = Food_Order_List;
        eng::Director::getInstance()->replaceScene(
            createScene(orders.data(), Food_Order_Index, Food_Order_Count));
    } else {
        m_loop.endLevel();
    }
    // Reached on both paths, and undoes the Touch_Disable of servePlate; without it the next order
    // or the menu could be left without input.
    Touch_Enable();
}

void Food_Counter::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) guardedPanelBackKey(m_panel, m_water);
}

// --- helpers -----------------------------------------------------------------------------------

eng::Sprite* Food_Counter::piece(int n) const {
    return numbered(m_platePieces, n);
}

// The plate's own size about where it stands on screen.
eng::Rect Food_Counter::plateBox() const {
    // The plate's own position doesn't change during a drag, because its layer is what moves, so
    // the place has to be taken in world space. A plate 200 wide at x 500 gives a box from 400 to
    // 600.
    const Vec2 at = m_plate->getParent()->convertToWorldSpace(m_plate->getPosition());
    const eng::Size size = m_plate->getContentSize();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}
