/*
 * Plays a fruit-drink stall in which one copy of the scene serves one customer. An order is drawn
 * at random: types 1 and 2 are drinks that stand ready, while type 3 is mixed step by step from
 * two fruits and a liquid before it is poured into a glass. Touches pick things up, releases drop
 * them, and a successful drop or tap moves the hint step on until a glass reaches the customer,
 * after which a fresh copy replaces this one or the level ends. Much of the state sits on the
 * nodes themselves: running actions act as locks, and tags, names and near-full opacities record
 * progress. Parts are built in a fixed order, because later ones hang on or are driven by earlier
 * ones.
 */
#include "scenes/beach_food/Juice_View.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/scene/TransitionScene.h"
#include "services/BeachScenery.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/SoundAction.h"
#include "services/StallSounds.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* stn_Juice_View = nullptr;
Hand_Indication* Hand_JV = nullptr;

namespace {

using eng::Vec2;

constexpr int kSpeech = 24;
constexpr int kHintZ = 200, kPanelZ = 201;
// Values marked raw are used without scaled(), so they do not follow the view scale.
constexpr Vec2 kCoinCounter{215, 724}, kProgressBar{350, 724};  // raw
// Top_Z starts here and onTouchEnded raises it by one per handled release. Things in hand use
// Top_Z + 1 or more, so what is lifted later draws above what was dropped earlier.
constexpr int kFirstTopZ = 10;
// On the wide layout the whole scene is squeezed to 0.8 in x, and the two backgrounds are
// stretched by 1.3 to make up for it: 0.8 x 1.3 = 1.04, so they still span the full width.
constexpr float kWideScale = 0.8f, kWideBackScale = 1.3f;
constexpr float kInputAfter = 1;

// --- the scenery -------------------------------------------------------------------------------
constexpr Vec2 kBackAt{446, 218}, kSkyAt{410, 707}, kSeaAt{676, 523}, kSeaFigureAt{-3, 417};
constexpr int kClouds = 3;
// A random 32-bit number divided by 2^32 gives 0 up to just under 1, so a cloud's x lies from -300
// up to -150.
constexpr double kCloudLeft = -300, kCloudSpan = 150, kArcRange = 4294967296.0;
constexpr float kCloudLow = 664;
// The remainder runs from 0 to 56, which puts a cloud's y between 664 and 720.
constexpr uint32_t kCloudRise = 57;
struct TreeRow {
    Vec2 at;
    float insets;  // how many insets the x moves by
    bool mirrored;
};
constexpr std::array<TreeRow, 3> kTrees = {
    {{{1024, 426}, 1, false}, {{105, 359}, -1, false}, {{948, 380}, 1, true}}};

// --- the loop's juice column: one figure a copy, shown a second after the set-up ----------------
constexpr CustomerLoop::Numbers kLoopNumbers = {
    .variant = CustomerLoop::Variant::Reload,
    .spots = {{{309, 48}, {319, 22}, {319, 22}}},
    .spotInsets = -1,
    .appearAfter = 1,
    .appearScale = 0.9f,
    .vanishAfter = 0.9f,
};

// --- the stall ---------------------------------------------------------------------------------
constexpr Vec2 kCounterAt{512, 380}, kTrashAt{89, 66}, kShelfSubPartAt{35, 37}, kShopTopAt{512, 771};
constexpr Vec2 kBasketAt{917, 830}, kTopAnchor{0.5f, 1};
// The shop's top starts this far above its place, so the entry can drop it in.
constexpr float kShopTopRaised = 500;  // raw
constexpr std::array<const char*, 2> kBasketFiles = {"UP2_JV_FruitBasket_Down.png",
                                                     "UP2_JV_FruitBasket_Up.png"};
// The ready drinks are children of this basket, so they swing with it and their rests are given in
// its space.
constexpr size_t kBasketFront = 1;

constexpr float kShelfLayerStart = -500;
constexpr Vec2 kShelfAt{119, 371};
constexpr const char* kFruitFile = "UP2_JV_Shalf_Fruit_Item%d.png";
constexpr std::array<Vec2, Juice_View::kFruits> kFruitHomes = {
    {{115, 586}, {178, 424}, {193, 587}, {74, 433}, {191, 264}, {73, 617}, {138, 261}}};
constexpr int kOrangeFruit = 5;  // the second fruit that makes the juice orange

constexpr const char* kBottleFile = "UP2_JV_Table_Liquid_Item%d.png";
constexpr std::array<Vec2, Juice_View::kLiquids> kBottleHomes = {{{934, 140}, {705, 203}, {824, 176}}};
constexpr Vec2 kBottleAnchor{0.5f, 0};
constexpr int kWater = 1;  // bottle 1 holds water, under the cap
constexpr Vec2 kCapOn{933, 301}, kCapOff{862, 152};
// The two cap values are tags on the cap sprite. While the tag says the cap is on, a tap on bottle
// 1 takes the cap off instead of lifting the bottle.
constexpr int kCapZ = 1, kCapOnBottle = 1, kCapTakenOff = 2;
constexpr std::array<Vec2, Juice_View::kReadyDrinks> kReadyDrinkRests = {{{93, 76}, {97, 186}}};
constexpr Vec2 kReadyDrinkAway{300, -90};  // raw, beyond the inset
constexpr int kReadyDrinkZ = -1;
constexpr Vec2 kNapkinAt{256, 197}, kNapkinAnchor{0, 0.3f};
constexpr float kNapkinScale = 0.6f;

// --- the juicer --------------------------------------------------------------------------------
enum JuicerPart : size_t { kBase, kOpening, kJar, kLid, kMixer };
constexpr std::array<Vec2, Juice_View::kJuicerParts> kJuicerHomes = {
    {{528, 218}, {533, 310}, {517, 301}, {521, 368}, {527, 200}}};
constexpr Vec2 kJuicerAnchor{0.5f, 0};
constexpr int kJuicerZ = 2, kInJuicerZ = 2, kJarInSceneZ = 2;
constexpr Vec2 kJarSlotAt{535, 340}, kJarFillAt{526, 290}, kPourAt{508, 486}, kLidTableSpot{672, 166};
constexpr float kJarSlotScale = 0.78f, kJarSlotTurn = 30, kPourLower = 20;  // raw
constexpr const char* kJuiceFrame = "UP2_JV_Water_Anim_%d.png";
constexpr int kJuiceFrames = 7;
// Place and anchor of the juice once it is a child of the jar. With the anchor at its top left
// corner, the scale to 0 during pouring shrinks the juice towards that corner.
constexpr Vec2 kJuiceInJar{31, 91}, kJuiceAnchor{0, 1}, kOpeningInJar{92, 67};
constexpr int kJuiceInJarZ = -1, kOpeningInJarZ = -2;
constexpr eng::Color3B kOrangeJuice{250, 102, 56}, kYellowJuice{248, 172, 34};

// --- the glasses and the bubble ----------------------------------------------------------------
constexpr std::array<Vec2, Juice_View::kGlasses> kGlassHomes = {{{340, 263}, {355, 259}, {358, 276}}};
constexpr Vec2 kGlassFillAt{80, 85}, kGlassShineAt{83, 93}, kGlassRimAt{79, 93}, kGlassPourAt{87, 153};
constexpr int kCarriedZ = 10;
constexpr Vec2 kBubbleAt{550, 509}, kBubbleAnchor{0, 0.1f};
constexpr std::array<float, Juice_View::kBubbleSlots> kBubbleRows = {45, 115, 185, 255, 325};  // raw
constexpr float kSlotScale = 0.6f, kLiquidSlotScale = 0.4f, kSlotTurn = 27, kSlotAcross = 1.8f;

// --- marks on the nodes ------------------------------------------------------------------------
constexpr int kMixedJuice = 3;
// Tags of the lid. 0: on the jar, a tap takes it off. -1: on the table, fruits are accepted and
// taps on the lid do nothing. 1: still on the table but the liquid is in, so a tap puts it on.
// mixerOff sets it back to 0 so that the lid can be opened a second time.
constexpr int kLidOn = 0, kLidParked = -1, kLidPoured = 1;
// Tags of the mixer button, which go 0, 5, 1, 5. The second 5 stays after the stop, and lidOff
// reads it as "mixing is done". During mixing the lid's opacity keeps lidOff from being reached,
// so the two meanings of 5 do not clash.
constexpr int kMixerUnpressed = 0, kMixerBusy = 5, kMixerCanStop = 1;
constexpr int kPoured = 1;                                        // the sky's, for the rest of the copy
// Opacities just below 255 serve as flags, since a step of one or two is hardly visible. tapLid
// demands 255 and tapMixer demands 254, so the lid cannot be opened while the mixer may run.
// Fading any of these nodes would destroy their state.
constexpr uint8_t kClosedForMixing = 254;                         // the lid's
constexpr uint8_t kBothFruitsIn = 254;                            // the back background's
// A glass at 255 waits for juice, at 254 is being filled, and at 253 may be picked up. The ready
// drinks' glasses go straight to 253 when they appear.
constexpr uint8_t kFilled = 253, kFilling = 254, kWaiting = 255;  // the glasses'
// Replaces the name of a fruit that is in the jar, so it no longer matches the order and cannot be
// put in twice.
constexpr const char* kUsedFruit = "123";

// --- the times ---------------------------------------------------------------------------------
constexpr float kEntryMove = 1, kSwingTime = 10, kSwingAngle = 10, kFruitNudge = 50, kFruitNudgeTime = 0.7f;
constexpr float kBottleWait = 0.3f, kBottleGrow = 0.5f, kCapShownAfter = 0.7f;
constexpr float kDrinkWait = 0.5f, kDrinkJump = 0.6f, kDrinkJumpHeight = 100;
constexpr float kNapkinWait = 0.8f, kNapkinGrow = 1;
constexpr float kJuicerPulse = 0.07f, kJuicerPulseScale = 0.9f;
constexpr int kJuicerPulses = 5;
constexpr float kShopTopDrop = 0.3f, kShopTopStretch = 0.2f, kShopTopTall = 1.3f, kBubbleAfter = 2;
constexpr float kBubbleTime = 0.6f, kBubbleSoundTime = 0.5f;
constexpr float kIdleEvery = 1.3f, kSadAfter = 12, kReactedFor = 5, kPraiseWindow = 1.3f,
                kShortestStep = 0.1f;
constexpr float kPickLock = 1, kHomeTime = 0.3f, kCapMove = 0.3f, kLidMove = 0.24f, kLidBurstAfter = 0.1f;
constexpr float kMixerHalf = 0.25f, kMixerSquash = 0.95f, kMixerReadyAfter = 2, kJuiceFrameTime = 0.2f;
constexpr float kJarSlotShrink = 1, kJarSlotBob = 5, kJarSlotBobHalf = 0.5f, kJuiceTint = 0.3f;
// The largest 32-bit count stands in for endless repetition; the action ends when its node's
// actions are stopped or the scene goes.
constexpr uint32_t kForeverTimes = 4294967295u;
constexpr float kGlassBelow = 500, kGlassSlide = 1, kGlassWait = 1;  // raw
constexpr float kFruitInTime = 0.3f, kFruitIn = 40;                  // raw
constexpr float kPourBusy = 3, kFillWait = 0.3f, kFillTime = 2, kBottleTilt = -55, kTiltTime = 0.3f;
constexpr float kBottleHold = 1.5f, kBottleLower = 25;  // raw
constexpr Vec2 kBottlePourAt{650, 399}, kJarPourAt{450, 370};
constexpr float kJarTilt = -45, kJarTiltTime = 0.5f, kJarPourTime = 1, kJarHold = 1, kJarBack = 0.3f,
                kJarBurstAfter = 0.2f;
constexpr float kCarriedAbove = 70, kGlassPickedAbove = 50;  // raw

// --- the serve ---------------------------------------------------------------------------------
constexpr Vec2 kServeSquareAt{416, 401};  // raw, left by the inset
constexpr eng::Size kServeSquare{50, 50};
constexpr float kServeBusy = 7, kEndAfter = 3, kEndBurstAfter = 1, kBasketsSettle = 4;
// Where the glass stands at the customer's mouth, by look (rows) and order type (columns).
constexpr std::array<std::array<Vec2, 3>, CustomerLoop::kLooks> kServePlaces = {{
    {{{496, 398}, {501, 420}, {372, 381}}},
    {{{493, 438}, {493, 455}, {372, 422}}},
    {{{492, 438}, {490, 459}, {367, 420}}},
}};
constexpr Vec2 kServeBurstAt{367, 406}, kIntoTheTrash{-15, 7};
// The spin starts after 1.6 s, which is kGlassGrow + kGlassShown (0.6 + 1), so the glass begins to
// turn just as it flies to the trash. One turn takes 0.5 s, as long as the flight.
constexpr float kSpinAfter = 1.6f, kSpinTime = 0.5f, kSpin = 360, kDrainTime = 1;
constexpr float kGlassGrow = 0.6f, kGlassShown = 1, kToTheTrash = 0.5f, kTrashSoundTime = 0.34f;
constexpr float kLeaveAfter = 0.7f, kNextAfter = 3.3f, kNextFade = 0.01f;

// --- the customer ------------------------------------------------------------------------------
constexpr std::array kIdles = {"Down", "Happy", "Looking_Around", "Left", "Right",
                               "Idal", "Tap_1", "Tap_2",          "Tap_3"};
constexpr std::array kActivities = {"Tap_1", "Tap_2", "Tap_3", "Tap_4", "Tap_5"};
static_assert(kIdles.size() == 9 && kActivities.size() == 5, "drawn with % 9 and % 5");
constexpr const char* kSad = "Sad";
constexpr const char* kSadEB = "Sad_EB";
constexpr const char* kDrink = "Drink";

// --- the hints, by order type and step ---------------------------------------------------------
// Where a hint starts or ends: a design point moved by insets, or a node of the stall.
enum HintSpot { kPoint, kGlass1, kGlass2, kGlass3, kOrderedFruit, kOrderedBottle, kJarSlot1 };
struct HintEnd {
    HintSpot spot = kPoint;
    Vec2 at{};
    float insets = 0;
};
struct HintRow {
    int type, step;
    bool tap;  // a tap at `from`, else a move from `from` to `to`
    HintEnd from, to;
    int rotation;
    float delay;
    Vec2 offset;  // of the tap
};
constexpr float kHintScale = 0.7f, kTapHintDelay = 0.2f, kMoveHintDelay = 0.2f;
constexpr int kForever = -1;
constexpr Vec2 kTapRight{20, 0}, kTapUp{0, 20};
constexpr HintEnd kLidHomeEnd{kPoint, {521, 368}, -1}, kLidTableEnd{kPoint, {672, 166}, -1},
    kMixerEnd{kPoint, {527, 200}, -1}, kJarHomeEnd{kPoint, {517, 301}, -1};
constexpr HintEnd kAtTheCustomer1{kPoint, {453, 487}, -1}, kAtTheCustomer{kPoint, {454, 487}, -1};
// Hint_Popup takes the row whose type and step both match. Type 3 has no row for step 2: dropping
// the first fruit keeps step 1, whose start point then moves to the other fruit, and the second
// fruit leads straight to step 3.
constexpr std::array kHints = {
    HintRow{1, 0, true, {kPoint, {808, 566}}, {}, 90, kTapHintDelay, kTapRight},
    HintRow{1, 1, false, {kGlass1}, kAtTheCustomer1, 0, kMoveHintDelay, {}},
    HintRow{2, 0, true, {kPoint, {801, 681}}, {}, 90, kTapHintDelay, kTapRight},
    HintRow{2, 1, false, {kGlass2}, kAtTheCustomer, 0, kMoveHintDelay, {}},
    HintRow{3, 0, true, kLidHomeEnd, {}, 180, kTapHintDelay, kTapUp},
    HintRow{3, 1, false, {kOrderedFruit}, {kJarSlot1}, 0, kMoveHintDelay, {}},
    HintRow{3, 3, false, {kOrderedBottle}, {kJarSlot1}, 0, 0, {}},
    HintRow{3, 4, true, kLidTableEnd, {}, 180, kTapHintDelay, kTapUp},
    HintRow{3, 5, true, kMixerEnd, {}, 180, kTapHintDelay, kTapUp},
    HintRow{3, 6, true, kMixerEnd, {}, 180, kTapHintDelay, kTapUp},
    HintRow{3, 7, true, kLidHomeEnd, {}, 180, kTapHintDelay, kTapUp},
    HintRow{3, 8, false, kJarHomeEnd, {kGlass3}, 0, kMoveHintDelay, {}},
    HintRow{3, 9, false, {kGlass3}, kAtTheCustomer, 0, kMoveHintDelay, {}},
};
static_assert(kHints.size() == 13);

constexpr const char* kTapSound = "tap.mp3";
constexpr const char* kBottleSound = "close_popup.mp3";
constexpr const char* kBubbleSound = "Panel Entry.mp3";
constexpr const char* kMixerSwitch = "mixer on off.mp3";
constexpr const char* kMixerRuns = "Mixer run.mp3";
constexpr const char* kPourSound = "pour_milk.mp3";
constexpr const char* kDrinkSound = "Girl_Drink.mp3";
constexpr const char* kServeSound = "amzing.mp3";
constexpr const char* kTrashSound = "Trash_Object.mp3";
constexpr const char* kBurst = "toolComplete.plist";
constexpr int kBurstSound = 1;

float inset() {
    return static_cast<float>(i5Width);
}

Vec2 scaled(Vec2 p) {
    return ViewScales::current().scaled(p);
}

// A design point moved right by `insets` insets (left for a negative count).
Vec2 shifted(Vec2 p, float insets) {
    return scaled(p) + Vec2(insets * inset(), 0);
}

// Running actions are this scene's locks. Even a bare DelayTime counts, so a node can be made busy
// for a while without moving. Adding a looping action to a node used as a lock would close the
// input for good.
bool busy(const eng::Node* node) {
    return node->getNumberOfRunningActions() > 0;
}

// A bar that fills upwards, made of the picture, at 0 %.
eng::ProgressTimer* addFill(eng::Node* parent, const char* file, Vec2 at, int z) {
    auto fill = eng::ProgressTimer::create(eng::Sprite::create(file));
    fill->setType(eng::ProgressTimer::Type::BAR);
    fill->setMidpoint({0, 0});
    fill->setBarChangeRate({0, 1});
    fill->setPosition(at);
    fill->setPercentage(0);
    parent->addChild(fill, z);
    return fill.get();
}

// The pour is created stopped and starts with resetSystem(). Grouped particles stay with their
// parent, so a stream already falling moves along with the glass or the juicer.
eng::ParticleSystem* addPour(eng::Node* parent, const char* plist, Vec2 at, int z) {
    eng::ParticleSystem* pour = createStoppedParticles(parent, plist, at, 1, 1, z);
    pour->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    return pour;
}

}  // namespace

eng::Ptr<eng::Scene> Juice_View::createScene() {
    return sceneWith(new Juice_View());
}

bool Juice_View::init() {
    if (!SceneLayer::init()) return false;
    // The juicer's parts are placed inside a layer that sits at -inset. These two homes are the
    // same spots in the scene's own space, which the jar and lid need after Parent_Change_Method
    // has moved them there.
    m_jarHome = shifted(kJuicerHomes[kJar], -1);
    m_lidHome = shifted(kJuicerHomes[kLid], -1);
    Top_Z = kFirstTopZ;
    // Every serve sets ShowAdsOnes and the beach map clears it, so a copy that finds it clear is the
    // first of a visit: the count starts there again, whatever an earlier visit left in it.
    if (ShowAdsOnes)
        isLevelClean = true;
    else
        First_Time_Play = 0;
    how_open = 2;
    // The order of the builds matters. The loop in buildScenery takes the panel and the hints, the
    // ready drinks need the front basket from buildStall, and cheer() further down needs both the
    // customer and the trash.
    buildPanelAndHints();
    buildScenery();
    buildStall();
    buildShelf();
    buildBottlesAndDrinks();
    buildJuicer();
    buildGlasses();
    buildBubble();
    // A count of 0 means the first customer of the visit, who sees everything arrive. For later
    // ones the same things stand in place at once.
    if (First_Time_Play == 0)
        Enter_Effect();
    else
        Stop_Entry_Effect();
    // Raised after the entry is chosen, so from here it is the current customer's number, starting
    // at 1. serve() compares it with kCustomersAVisit.
    ++First_Time_Play;
    cheer();
    if (isIphon5) {
        setScaleX(kWideScale);
        m_back->setScaleX(kWideBackScale);
        m_sky->setScaleX(kWideBackScale);
    } else {
        setScaleX(1);
    }
    finishPlaySceneSetUp();
    // Holds touches back for the first second; after that the customer's wait for the bubble keeps
    // the gate closed.
    pauseTouchesFor(kInputAfter);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Juice_View::buildPanelAndHints() {
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(stn_Juice_View, m_panel);
    if (First_Time_Play == 0) m_panel->PopUpCome(kSpeech);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Hand_JV, m_hints);
}

// Several nodes made here do a second job: the sky's actions and tag mark a pour or a serve in
// progress, the back picture's opacity records that both fruits were announced, and actions on the
// customer close the input.
void Juice_View::buildScenery() {
    m_back = createSprite(this, "DV_Back_Bg.png", scaled(kBackAt), 1, 1, 0);
    // One window is shared by praise and by the reaction to a wrong tap, so the two cannot talk
    // over each other within 1.3 s.
    m_praiseWindow = SoundWindow(m_back, {.file = nullptr, .window = kPraiseWindow});
    m_sky = createSprite(this, "DV_Sky_Bg.png", scaled(kSkyAt), 1, 1, 0);
    for (int i = 0; i < kClouds; ++i) {
        const double x = static_cast<double>(eng::arc4random()) / kArcRange * kCloudSpan + kCloudLeft;
        const float y = kCloudLow + static_cast<float>(eng::arc4random() % kCloudRise);
        createSprite(this, "Castle_View_cloud.png", {static_cast<float>(x), y}, 1, 1, 0);
    }
    createSprite(this, "Castle_water.png", scaled(kSeaAt), 1, 1, 0);
    m_sea = BeachScenery::addSeaFigure(this, "Castle_water.json", "Castle_water.atlas",
                                       shifted(kSeaFigureAt, -1), 0, "Animation_1", 1);
    m_loop = CustomerLoop(kLoopNumbers, {.stall = this, .panel = m_panel, .hints = m_hints}, {});
    m_loop.addFigures();
    m_customer = m_loop.figure();
    for (const TreeRow& row : kTrees) {
        eng::Sprite* tree =
            createSprite(this, "Vollyball_back_Tree.png", shifted(row.at, row.insets), 1, 1, 0);
        tree->setAnchorPoint({0.5f, 0});
        tree->setFlippedX(row.mirrored);
    }
}

// The trash also carries the timer of the customer's idle and sad animations, and the shelf's sub
// part carries the pick lock. Stopping or adding actions on either affects those jobs too.
void Juice_View::buildStall() {
    createSprite(this, "UP2_JV_Shalf_Up_Part.png", scaled(kCounterAt), 1, 1, 0);
    m_trash = createSprite(this, "UP2_JV_Trash.png", scaled(kTrashAt), 1, 1, 0);
    m_shelfSubPart = createSprite(this, "UP2_JV_Shalf_Sub_Part.png", scaled(kShelfSubPartAt), 1, 1, 0);
    m_shopTop =
        createSprite(this, "UP2_JV_Shop_Up_Part.png", scaled(kShopTopAt) + Vec2(0, kShopTopRaised), 1, 1, 0);
    // Hung by its top edge, the shop's top stretches downwards in the entry and the baskets swing
    // from their upper end.
    m_shopTop->setAnchorPoint(kTopAnchor);
    for (size_t i = 0; i < m_baskets.size(); ++i) {
        m_baskets[i] = createSprite(this, kBasketFiles[i], scaled(kBasketAt), 1, 1, 0);
        m_baskets[i]->setAnchorPoint(kTopAnchor);
    }
}

void Juice_View::buildShelf() {
    auto shelf = eng::Layer::create();
    shelf->setPosition(kShelfLayerStart, 0);
    addChild(shelf, 0);
    m_shelfLayer = shelf.get();
    createSprite(m_shelfLayer, "UP2_JV_Shalf_Up.png", scaled(kShelfAt), 1, 1, 0);
    const auto fruits = createNumberedSprites(m_shelfLayer, kFruitFile, kFruitHomes, 1, 1, 0);
    for (size_t i = 0; i < fruits.size(); ++i) {
        m_fruits[i] = fruits[i];
        // The file name doubles as the fruit's identity: dropFruit compares it with the names
        // Random_Popup_Item gives the bubble's slots. The bottles are named in the same way for
        // dropLiquid.
        m_fruits[i]->setName(numberedName(kFruitFile, static_cast<int>(i) + 1));
    }
    // Fruit 1 draws over its neighbours, and pickFruit also tests it first, so where they overlap
    // the touch takes the fruit on top.
    m_fruits[0]->setLocalZOrder(1);
    createSprite(m_shelfLayer, "UP2_JV_Shalf_Back.png", scaled(kShelfAt), 1, 1, 1);
}

void Juice_View::buildBottlesAndDrinks() {
    // The bottles start with no height and are anchored at the foot, so growing to scale 1 raises
    // them from the table.
    const auto bottles = createNumberedSprites(this, kBottleFile, kBottleHomes, 1, 0, 0);
    for (size_t i = 0; i < bottles.size(); ++i) {
        m_bottles[i] = bottles[i];
        m_bottles[i]->setAnchorPoint(kBottleAnchor);
        m_bottles[i]->setName(numberedName(kBottleFile, static_cast<int>(i) + 1));
    }
    m_cap = createSprite(this, "UP2_JV_Liquid_Water_Cap.png", scaled(kCapOn), 1, 1, kCapZ);
    m_cap->setVisible(false);
    m_cap->setTag(kCapOnBottle);
    for (size_t i = 0; i < m_readyDrinks.size(); ++i) {
        // For drink 1 this is (93 + 300 + inset, 76 - 90) = (393 + inset, -14) in the basket's
        // space. Enter_Effect makes it jump from there to its rest.
        const Vec2 away = kReadyDrinkRests[i] + kReadyDrinkAway + Vec2(inset(), 0);
        m_readyDrinks[i] = createSprite(m_baskets[kBasketFront],
                                        numberedName("UP2_JV_Basket_Item_%d.png", static_cast<int>(i) + 1),
                                        away, 1, 1, kReadyDrinkZ);
    }
    m_napkin = createSprite(this, "panelCooking_nepkin.png", shifted(kNapkinAt, -1), 0, kNapkinScale, 0);
    m_napkin->setAnchorPoint(kNapkinAnchor);
}

void Juice_View::buildJuicer() {
    auto juicer = eng::Layer::create();
    juicer->setAnchorPoint(kJuicerAnchor);
    juicer->setPosition(-inset(), 0);
    addChild(juicer, kJuicerZ);
    m_juicerLayer = juicer.get();
    const auto parts =
        createNumberedSprites(m_juicerLayer, "UP2_JV_Juicer_Part_%d.png", kJuicerHomes, 1, 1, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        m_juicer[i] = parts[i];
        m_juicer[i]->setLocalZOrder(static_cast<int>(i) + 1);
    }
    m_juicer[kLid]->setTag(kLidOn);
    m_juicer[kMixer]->setTag(kMixerUnpressed);
    // Both jar slots start at the same point, hidden. A slot becoming visible is the record that a
    // fruit is in, and the turn of the first keeps the two fruits from lying exactly on each
    // other.
    for (size_t i = 0; i < m_jarSlots.size(); ++i) {
        m_jarSlots[i] = createSprite(m_juicerLayer, numberedName(kFruitFile, static_cast<int>(i) + 1),
                                     scaled(kJarSlotAt), kJarSlotScale, kJarSlotScale, kInJuicerZ);
        m_jarSlots[i]->setVisible(false);
    }
    m_jarSlots[0]->setRotation(kJarSlotTurn);
    m_jarFill = addFill(m_juicerLayer, "UP2_JV_Water_Anim_1.png", scaled(kJarFillAt), kInJuicerZ);
    const Vec2 pourAt = scaled(kPourAt) - Vec2(0, kPourLower);
    m_milkPour = addPour(m_juicerLayer, "milkSpilling_new.plist", pourAt, kInJuicerZ);
    m_waterPour = addPour(m_juicerLayer, "Water_Pouring.plist", pourAt, kInJuicerZ);
    // Takes over from the fill bar when mixing starts: the bar shows the poured liquid rising,
    // this sprite shows the moving juice.
    m_juice = createSprite(m_juicerLayer, "UP2_JV_Water_Anim_1.png", scaled(kJarFillAt), 1, 1, kInJuicerZ);
    m_juice->setVisible(false);
}

// All three glasses stay hidden until their drink is ready. Fill, shine, rim and pour are children
// of glass 3, so they follow it when it is dragged, spun or thrown away.
void Juice_View::buildGlasses() {
    for (size_t i = 0; i < m_glasses.size(); ++i) {
        m_glasses[i] = createSprite(this, numberedName("UP2_JV_Drink_Item_%d.png", static_cast<int>(i) + 1),
                                    shifted(kGlassHomes[i], -1), 1, 1, 0);
        m_glasses[i]->setVisible(false);
    }
    eng::Sprite* glass = m_glasses[2];
    m_glassFill = addFill(glass, "UP2_JV_Drink_Item_3_1.png", kGlassFillAt, 1);
    createSprite(glass, "UP2_JV_Drink_Item_3_2.png", kGlassShineAt, 1, 1, 1);
    createSprite(glass, "UP2_JV_Drink_Item_3_3.png", kGlassRimAt, 1, 1, 2);
    m_glassPour = addPour(glass, "Water_Pouring_Glass.plist", kGlassPourAt, 1);
}

void Juice_View::buildBubble() {
    // A single sprite is carried for whichever fruit is picked. The fruit on the shelf stays where
    // it is, and its place is where the carried one returns.
    auto carried = eng::Sprite::create();
    carried->setVisible(false);
    addChild(carried, kCarriedZ);
    m_carriedFruit = carried.get();
    m_bubble = createSprite(this, "food_Popup.png", shifted(kBubbleAt, -1), 0, 1, 0);
    m_bubble->setAnchorPoint(kBubbleAnchor);
    m_bubble->setFlippedX(true);
    for (eng::Sprite*& slot : m_bubbleSlots) {
        auto sprite = eng::Sprite::create();
        m_bubble->addChild(sprite, 1);
        slot = sprite.get();
    }
}

// --- the entry ---------------------------------------------------------------------------------

void Juice_View::Enter_Effect() {
    m_shelfLayer->runAction(
        eng::Sequence::create({stallSoundStep(kStallEntrySound),
                               eng::EaseBackOut::create(eng::MoveTo::create(kEntryMove, {-inset(), 0}))}));
    swingBaskets();
    for (eng::Sprite* fruit : m_fruits)
        fruit->runAction(eng::Sequence::create({eng::MoveBy::create(kFruitNudgeTime, {kFruitNudge, 0}),
                                                eng::MoveBy::create(kFruitNudgeTime, {-kFruitNudge, 0})}));
    for (size_t k = 0; k < m_bottles.size(); ++k)
        m_bottles[k]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBottleWait * static_cast<float>(k + 1)), stallSoundStep(kBottleSound),
             eng::EaseBackOut::create(eng::ScaleTo::create(kBottleGrow, 1))}));
    m_cap->runAction(eng::Sequence::create({eng::DelayTime::create(kCapShownAfter), eng::Show::create()}));
    for (size_t i = 0; i < m_readyDrinks.size(); ++i)
        m_readyDrinks[i]->runAction(
            eng::Sequence::create({eng::DelayTime::create(kDrinkWait * static_cast<float>(i + 1)),
                                   eng::JumpTo::create(kDrinkJump, kReadyDrinkRests[i], kDrinkJumpHeight, 1),
                                   stallSoundStep(kStallPutSound)}));
    m_napkin->runAction(
        eng::Sequence::create({eng::DelayTime::create(kNapkinWait),
                               eng::EaseBackOut::create(eng::ScaleTo::create(kNapkinGrow, kNapkinScale))}));
    m_juicerLayer->runAction(
        eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(kJuicerPulse, kJuicerPulseScale),
                                                   eng::ScaleTo::create(kJuicerPulse, 1)}),
                            kJuicerPulses));
    m_shopTop->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kShopTopDrop, scaled(kShopTopAt)), stallSoundStep(kStallEntrySound),
         eng::ScaleTo::create(kShopTopStretch, 1, kShopTopTall), eng::ScaleTo::create(kShopTopStretch, 1)}));
    openBubbleAfterTheEntry();
}

// Puts the pieces where Enter_Effect would leave them, without the animation. A new piece that
// starts hidden, shrunk or off its place must be set in both methods.
void Juice_View::Stop_Entry_Effect() {
    m_shelfLayer->setPosition(-inset(), 0);
    swingBaskets();
    for (eng::Sprite* bottle : m_bottles) bottle->setScale(1);
    m_cap->setVisible(true);
    for (size_t i = 0; i < m_readyDrinks.size(); ++i) m_readyDrinks[i]->setPosition(kReadyDrinkRests[i]);
    m_napkin->setScale(kNapkinScale);
    m_juicerLayer->setScale(1);
    m_shopTop->setPosition(scaled(kShopTopAt));
    openBubbleAfterTheEntry();
}

void Juice_View::openBubbleAfterTheEntry() {
    // The customer's wait keeps every touch off until the order shows.
    m_customer->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBubbleAfter), eng::CallFunc::create([this] { Popup_Entry_Exit(1); })}));
}

// The first leg turns from 0 to 10 degrees, later legs run between -10 and 10. The loop has no end
// of its own; serve() stops it and turns the baskets back to 0.
void Juice_View::swingBaskets() {
    for (eng::Sprite* basket : m_baskets)
        basket->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::RotateTo::create(kSwingTime, kSwingAngle),
                                   eng::RotateTo::create(kSwingTime, -kSwingAngle)})));
}

// --- the customer ------------------------------------------------------------------------------

void Juice_View::Animation_Play() {
    m_trash->stopAllActions();
    m_customer->addAnimation(0, kIdles[eng::arc4random() % kIdles.size()], false);
    m_trash->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kIdleEvery), eng::CallFunc::create([this] { Animation_Play(); })}));
}

void Juice_View::SadAnimation() {
    m_trash->stopAllActions();
    const char* sad = eng::arc4random() % 2 == 1 ? kSadEB : kSad;
    m_customer->addAnimation(0, sad, false);
    // The next sad animation is queued when this one should be over. The floor of 0.1 s keeps a
    // missing or zero length from restarting the chain on each frame.
    const float length = std::max(m_customer->getAnimationDuration(sad), kShortestStep);
    m_trash->runAction(eng::Sequence::create(
        {eng::DelayTime::create(length), eng::CallFunc::create([this] { SadAnimation(); })}));
}

void Juice_View::ActivityAnimation() {
    m_customer->addAnimation(0, kActivities[eng::arc4random() % kActivities.size()], false);
}

void Juice_View::TapCall() {
    Customer_Reacted = false;
}

// Restarts the customer's mood. The timer and the queued animations go first, then the old sad
// turn is cancelled, so a good move pushes it back to 12 s from now. The activity is queued before
// the idle chain starts and so plays first.
void Juice_View::cheer() {
    m_trash->stopAllActions();
    m_customer->clearTracks();
    m_sadTurn.cancel();
    ActivityAnimation();
    m_sadTurn = after(kSadAfter, [this] { SadAnimation(); });
    Animation_Play();
}

// Praise for a right move. Within 1.3 s of the last reaction it is dropped whole, so the sad
// countdown is not restarted either.
void Juice_View::appriciation() {
    if (!m_praiseWindow.play()) return;
    cheer();
    SceneLayer::appriciation();
}

// Shares the praise window but leaves out cheer(), so a wrong tap does not lift the customer's
// mood or delay the sad turn.
void Juice_View::wrong_appriciation() {
    if (!m_praiseWindow.play()) return;
    SceneLayer::wrong_appriciation();
}

// --- the order ---------------------------------------------------------------------------------

void Juice_View::Random_Popup_Item() {
    // Gives type 1, 2 or 3. For 1 and 2 the type is also the number of the drink, of its picture
    // and of its glass, so nothing more has to be drawn.
    Order_Type = static_cast<int>(eng::arc4random() % 3) + 1;
    if (Order_Type != kMixedJuice) {
        m_bubbleSlots[0]->setTexture(numberedName("UP2_JV_Drink_Item_%d.png", Order_Type));
        return;
    }
    // The first fruit comes from 1 to 4 and the second from 5 to 7, so they differ without a
    // check. For example, draws of 10, 10 and 9 give fruit (10 & 3) + 1 = 3, fruit 10 % 3 + 5 = 6
    // and bottle 9 % 3 + 1 = 1, the water.
    Order_Fruit_1 = static_cast<int>(eng::arc4random() & 3) + 1;
    Order_Fruit_2 = static_cast<int>(eng::arc4random() % 3) + 5;
    Order_Liquid = static_cast<int>(eng::arc4random() % 3) + 1;
    Order_Fruit_1_File = numberedName(kFruitFile, Order_Fruit_1);
    Order_Fruit_2_File = numberedName(kFruitFile, Order_Fruit_2);
    Order_Liquid_File = numberedName(kBottleFile, Order_Liquid);
    m_bubbleSlots[1]->setRotation(kSlotTurn);
    const std::array<const std::string*, 3> files = {&Order_Fruit_1_File, &Order_Fruit_2_File,
                                                     &Order_Liquid_File};
    for (size_t i = 0; i < files.size(); ++i) {
        m_bubbleSlots[i]->setTexture(*files[i]);
        // These names are the order as the drop checks see it: slots 0 and 1 hold the fruits and
        // slot 2 the liquid.
        m_bubbleSlots[i]->setName(*files[i]);
    }
}

// 1 draws a new order and opens the bubble on it, 2 closes it by shrinking its width, and other
// values do nothing. Opening a second time in one copy would replace the order while its hints and
// flags stayed as they were.
void Juice_View::Popup_Entry_Exit(int how) {
    if (how == 2) {
        m_bubble->runAction(eng::Spawn::create(
            {eng::ScaleTo::create(kBubbleTime, 0, 1), SoundAction::create(kBubbleSound, kBubbleSoundTime)}));
        return;
    }
    if (how != 1) return;
    m_bubble->runAction(eng::Spawn::create({eng::EaseBackOut::create(eng::ScaleTo::create(kBubbleTime, 1)),
                                            SoundAction::create(kBubbleSound, kBubbleSoundTime)}));
    Random_Popup_Item();
    const eng::Size size = m_bubble->getContentSize();
    // Width / 1.8 is about 0.56 of the width, a little past the middle.
    const float across = size.width / kSlotAcross;
    if (Order_Type == kMixedJuice) {
        for (size_t i = 0; i < m_bubbleSlots.size(); ++i) {
            m_bubbleSlots[i]->setScale(kSlotScale);
            m_bubbleSlots[i]->setPosition(across, kBubbleRows[i]);
        }
        m_bubbleSlots[2]->setScale(kLiquidSlotScale);
    } else {
        m_bubbleSlots[0]->setScale(1);
        m_bubbleSlots[0]->setPosition(across, size.height * 0.5f);
    }
    // Comes last because the hint depends on the order type and the ordered fruits and bottle
    // drawn above.
    Hint_Popup();
}

// Shows the hand for the current order and step. End points are worked out on each call, so
// calling it again after a missed drop points to where things are now. Without a matching row no
// new hint starts.
void Juice_View::Hint_Popup() {
    for (const HintRow& row : kHints) {
        if (row.type != Order_Type || row.step != Hint_Step) continue;
        auto at = [this](const HintEnd& end) {
            return end.spot == kPoint ? shifted(end.at, end.insets) : hintSpot(end.spot);
        };
        if (row.tap)
            m_hints->Tap_Effect(at(row.from), row.rotation, row.delay, kHintScale, kForever, row.offset.x,
                                row.offset.y);
        else
            m_hints->OneWayMove(at(row.from), at(row.to), row.rotation, row.delay, kHintScale, kForever);
        return;
    }
}

Vec2 Juice_View::hintSpot(int spot) const {
    switch (spot) {
        case kGlass1:
        case kGlass2:
        case kGlass3:
            return m_glasses[static_cast<size_t>(spot - kGlass1)]->getPosition();
        case kOrderedFruit: {
            // Points to the first ordered fruit until it is in the jar and then to the second.
            // This is how one step covers both fruits.
            const eng::Sprite* fruit = shelfFruit(Order_Fruit_1);
            if (fruit && fruit->getName() == kUsedFruit) fruit = shelfFruit(Order_Fruit_2);
            return fruit ? pointOf(fruit) : Vec2();
        }
        case kOrderedBottle:
            return Order_Liquid >= 1 && Order_Liquid <= kLiquids
                       ? m_bottles[static_cast<size_t>(Order_Liquid - 1)]->getPosition()
                       : Vec2();
        case kJarSlot1:
            return pointOf(m_jarSlots[0]);
        default:
            return {};
    }
}

// --- touches -----------------------------------------------------------------------------------

bool Juice_View::gateClosed() const {
    return busy(m_sky) || busy(m_customer) || busy(m_carriedFruit) || busy(m_juicer[kJar]);
}

bool Juice_View::pickLocked() const {
    return busy(m_shelfSubPart);
}

// Blocks further picks for one second. As onTouchBegan runs through its handlers one after
// another, it also stops a single touch from taking a fruit and then a bottle or glass lying under
// the same point.
void Juice_View::lockPicks() {
    m_shelfSubPart->runAction(eng::DelayTime::create(kPickLock));
}

bool Juice_View::onTouchBegan(Vec2 p) {
    if (gateClosed()) return true;
    // The touch arrives in this layer's space. Things live under different parents (shelf, basket,
    // juicer, scene), so hits are tested from world coordinates, while dragged things are placed
    // with p itself.
    const Vec2 world = convertToWorldSpace(p);
    pickFruit(world, p);
    tapReadyDrink(world);
    takeBottle(world, p);
    tapLid(world);
    // A touch on the mixer button must not also lift the jar. takeJar does not look at the pick
    // lock, so the exclusion is made here.
    const bool onMixer = holds(m_juicer[kMixer], world);
    tapMixer(world);
    if (!onMixer) takeJar(world, p);
    takeGlass(world, p);
    return true;
}

// Any fruit may be picked, also a wrong one or one already in the jar; dropFruit decides and sends
// it back.
void Juice_View::pickFruit(Vec2 world, Vec2 p) {
    if (busy(m_carriedFruit) || pickLocked()) return;
    for (size_t i = 0; i < m_fruits.size(); ++i) {
        if (!holds(m_fruits[i], world)) continue;
        lockPicks();
        playStallSound(kTapSound);
        m_hints->HideHand();
        Picked_Fruit = static_cast<int>(i) + 1;
        m_carriedFruit->setLocalZOrder(Top_Z + 1);
        m_carriedFruit->setTexture(numberedName(kFruitFile, Picked_Fruit));
        m_carriedFruit->setVisible(true);
        m_carriedFruit->setPosition(p + Vec2(0, kCarriedAbove));
        return;
    }
}

void Juice_View::tapReadyDrink(Vec2 world) {
    const eng::Sprite* ordered = orderedGlass();
    // Stops when no order is drawn yet or the ordered glass already stands on the counter, so a
    // drink is set out once. For a mixed order that glass is number 3, and until it appears a tap
    // on either ready drink counts as wrong.
    if (!ordered || ordered->isVisible() || pickLocked()) return;
    for (size_t i = 0; i < m_readyDrinks.size(); ++i) {
        if (!holds(m_readyDrinks[i], world)) continue;
        playStallSound(kTapSound);
        const int drink = static_cast<int>(i) + 1;
        if (drink != Order_Type) {
            wrong_appriciation();
            return;
        }
        m_hints->HideHand();
        eng::Sprite* glass = m_glasses[i];
        glass->setVisible(true);
        // Marks the glass as ready, which takeGlass requires. A ready drink skips the waiting and
        // filling marks.
        glass->setOpacity(kFilled);
        Particle_Use(this, kBurst, 0, glass->getPosition(), Top_Z + 1, kBurstSound);
        appriciation();
        Hint_Step = 1;
        Hint_Popup();
        lockPicks();
        return;
    }
}

// Bottles react for a mixed order alone. Bottle 1 needs two touches: the first moves the cap aside
// and locks picks for a second, the next lifts the bottle. The others are lifted at once.
void Juice_View::takeBottle(Vec2 world, Vec2 p) {
    if (Order_Type != kMixedJuice) return;
    for (size_t i = 0; i < m_bottles.size(); ++i) {
        eng::Sprite* bottle = m_bottles[i];
        if (!holds(bottle, world)) continue;
        const bool free = !busy(bottle) && !busy(m_cap) && !pickLocked();
        if (m_cap->getTag() == kCapOnBottle && static_cast<int>(i) + 1 == kWater && free) {
            playStallSound(kStallEntrySound);
            m_cap->runAction(eng::MoveTo::create(kCapMove, scaled(kCapOff)));
            m_cap->setTag(kCapTakenOff);
            lockPicks();
            return;
        }
        // A bottle that is moving or locked is passed over, and so is the water bottle while its
        // cap is on. Then the loop goes on to the next bottle.
        if (!free || (m_cap->getTag() == kCapOnBottle && static_cast<int>(i) + 1 == kWater)) continue;
        playStallSound(kTapSound);
        m_hints->HideHand();
        Picked_Liquid = static_cast<int>(i) + 1;
        bottle->setLocalZOrder(Top_Z + 1);
        bottle->setPosition(p + Vec2(0, kCarriedAbove));
        lockPicks();
        return;
    }
}

// The lid's tag decides what a tap means. A lid that is moving, closed for mixing or parked
// without liquid in the jar ignores it.
void Juice_View::tapLid(Vec2 world) {
    const eng::Sprite* lid = m_juicer[kLid];
    if (!holds(lid, world) || busy(lid) || Order_Type != kMixedJuice || lid->getOpacity() != 255 ||
        pickLocked())
        return;
    if (lid->getTag() == kLidOn)
        lidOff();
    else if (lid->getTag() == kLidPoured)
        lidOn();
}

// Runs twice for a mixed juice. Before the fruits the mixer is unpressed, so the hint goes to step
// 1. After mixing the button's tag is still kMixerBusy, so the hint goes to step 8 and the glass
// slides in for the pour.
void Juice_View::lidOff() {
    eng::Sprite* lid = m_juicer[kLid];
    lockPicks();
    m_hints->HideHand();
    playStallSound(kTapSound);
    playStallSound(kStallEntrySound);
    lid->runAction(eng::MoveTo::create(kLidMove, scaled(kLidTableSpot)));
    lid->setTag(kLidParked);
    if (m_juicer[kMixer]->getTag() == kMixerBusy) {
        m_hints->HideHand();
        Hint_Step = 8;
        Hint_Popup();
        slideGlassIn();
    } else {
        Hint_Step = 1;
        Hint_Popup();
    }
    Particle_Use(this, kBurst, 0, pointOf(m_juicer[kJar]), Top_Z + 1, kBurstSound);
    appriciation();
}

void Juice_View::lidOn() {
    eng::Sprite* lid = m_juicer[kLid];
    lockPicks();
    m_hints->HideHand();
    m_juicerLayer->setLocalZOrder(Top_Z + 1);
    playStallSound(kTapSound);
    // Set before the lid has landed: from here tapLid refuses and tapMixer accepts.
    lid->setOpacity(kClosedForMixing);
    lid->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kLidMove, scaled(kJuicerHomes[kLid])), eng::CallFunc::create([this, lid] {
             playStallSound(kStallEntrySound);
             Hint_Step = 5;
             Hint_Popup();
             Particle_Use(this, kBurst, kLidBurstAfter, pointOf(lid), Top_Z + 1, kBurstSound);
             appriciation();
         })}));
}

// Brings in the empty glass and then takes the juicer apart. takeJar refuses while the glass is
// busy, so the jar cannot be lifted during the 1 s slide and 1 s wait, before Parent_Change_Method
// has put it into the scene's space.
void Juice_View::slideGlassIn() {
    eng::Sprite* glass = m_glasses[2];
    const Vec2 home = shifted(kGlassHomes[2], -1);
    glass->setPosition(home - Vec2(0, kGlassBelow));
    glass->setVisible(true);
    glass->runAction(
        eng::Sequence::create({eng::EaseBackOut::create(eng::MoveTo::create(kGlassSlide, home)),
                               eng::DelayTime::create(kGlassWait), eng::CallFunc::create([this] {
                                   Parent_Change_Method();
                                   const eng::Color3B c = juiceColour();
                                   // Turns 0 to 255 into 0 to 1, for example 250 / 255 = 0.98 for
                                   // the red of the orange juice.
                                   const eng::Color4F colour{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
                                   m_glassPour->setStartColor(colour);
                                   m_glassPour->setEndColor(colour);
                               })}));
}

void Juice_View::tapMixer(Vec2 world) {
    const eng::Sprite* button = m_juicer[kMixer];
    if (!holds(button, world) || Order_Type != kMixedJuice ||
        m_juicer[kLid]->getOpacity() != kClosedForMixing || button->getOpacity() != 255)
        return;
    if (button->getTag() == kMixerUnpressed)
        mixerOn();
    else if (button->getTag() == kMixerCanStop)
        mixerOff();
}

// Starts mixing and keeps the button dead for 2 s. Only then does the tag allow the stop, so the
// fruits, which shrink in 1 s, and the tint, which takes 0.3 s, are finished before mixing can
// end.
void Juice_View::mixerOn() {
    eng::Sprite* button = m_juicer[kMixer];
    m_hints->HideHand();
    playStallSound(kMixerSwitch);
    button->setTag(kMixerBusy);
    Juice_Water_Anim();
    m_juicerLayer->runAction(
        eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(kMixerHalf, kMixerSquash),
                                                   eng::ScaleTo::create(kMixerHalf, 1)}),
                            kForeverTimes));
    button->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kMixerReadyAfter), eng::CallFunc::create([this, button] {
             button->setTag(kMixerCanStop);
             Hint_Step = 6;
             Hint_Popup();
         })}));
}

void Juice_View::mixerOff() {
    eng::Sprite* button = m_juicer[kMixer];
    eng::Sprite* lid = m_juicer[kLid];
    playStallSound(kMixerSwitch);
    // Opens the lid to taps again and hands it back to lidOff. The button goes to kMixerBusy for
    // the rest of the copy, which stops a second mixing and tells lidOff that the juice is done.
    lid->setOpacity(255);
    lid->setTag(kLidOn);
    m_juicerLayer->stopAllActions();
    // The shake may be stopped anywhere between 0.95 and 1, so the scale is put back by hand.
    m_juicerLayer->setScale(1);
    button->setTag(kMixerBusy);
    m_juice->stopAllActions();
    for (eng::Sprite* slot : m_jarSlots) slot->stopAllActions();
    m_juice->setTexture(numberedName(kJuiceFrame, 1));
    // The sound was started as a loop, so it would go on without this. The id comes from
    // Juice_Water_Anim.
    eng::AudioEngine::getInstance()->stopEffect(Mixer_Sound_Id);
    m_hints->HideHand();
    Hint_Step = 7;
    Hint_Popup();
    Particle_Use(this, kBurst, 0, pointOf(button), Top_Z + 1, kBurstSound);
    appriciation();
}

void Juice_View::takeJar(Vec2 world, Vec2 p) {
    eng::Sprite* jar = m_juicer[kJar];
    // The jar can be lifted once the glass is standing still and still at 255. A poured glass is
    // at 254 or 253, so the juice is poured once.
    const eng::Sprite* glass = m_glasses[2];
    if (!holds(jar, world) || busy(jar) || Order_Type != kMixedJuice || !glass->isVisible() || busy(glass) ||
        glass->getOpacity() != kWaiting)
        return;
    playStallSound(kTapSound);
    m_hints->HideHand();
    Jar_Held = 2;
    jar->setPosition(p);
    jar->setLocalZOrder(Top_Z + 1);
}

void Juice_View::takeGlass(Vec2 world, Vec2 p) {
    if (pickLocked()) return;
    for (size_t i = 0; i < m_glasses.size(); ++i) {
        eng::Sprite* glass = m_glasses[i];
        if (!holds(glass, world) || busy(glass) || !glass->isVisible() || glass->getOpacity() != kFilled)
            continue;
        playStallSound(kTapSound);
        m_hints->HideHand();
        glass->setLocalZOrder(Top_Z + 3);
        glass->setPosition(p + Vec2(0, kGlassPickedAbove));
        Picked_Glass = static_cast<int>(i) + 1;
        lockPicks();
        // The customer cheers at a lifted glass at most once in 5 s; TapCall clears the flag.
        // Dropping and lifting the glass sooner gives no new cheer.
        if (!Customer_Reacted) {
            Customer_Reacted = true;
            cheer();
            after(kReactedFor, [this] { TapCall(); });
        }
        return;
    }
}

void Juice_View::onTouchMoved(Vec2 p) {
    // If the gate closes during a drag, moves and the release are ignored, so the thing in hand
    // stays picked and follows a later touch.
    if (gateClosed()) return;
    const Vec2 above = p + Vec2(0, kCarriedAbove);
    if (Picked_Fruit)
        m_carriedFruit->setPosition(above);
    else if (Picked_Liquid)
        m_bottles[static_cast<size_t>(Picked_Liquid - 1)]->setPosition(above);
    else if (Jar_Held == 2)
        m_juicer[kJar]->setPosition(p);
    else if (Picked_Glass)
        m_glasses[static_cast<size_t>(Picked_Glass - 1)]->setPosition(above);
    else
        return;
    m_panel->Hide_Panal();
}

// Ends a drag. Top_Z goes up before the drops, so what they raise lies above earlier things. The
// pick number or held mark tells which drop to run.
void Juice_View::onTouchEnded(Vec2) {
    if (gateClosed()) return;
    m_panel->Show_Panal();
    ++Top_Z;
    if (Jar_Held == 2) dropJar();
    if (Picked_Fruit) dropFruit();
    if (Picked_Liquid) dropLiquid();
    if (Picked_Glass) dropGlass();
}

void Juice_View::dropJar() {
    eng::Sprite* jar = m_juicer[kJar];
    eng::Sprite* glass = m_glasses[2];
    // Cleared before any action starts, so the touch after this move cannot drag the jar again.
    Jar_Held = 0;
    // Both are children of the scene by now, so their boxes can be compared directly.
    if (!jar->getBoundingBox().intersectsRect(glass->getBoundingBox())) {
        jar->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kHomeTime, m_jarHome), eng::CallFunc::create([this] { Hint_Popup(); })}));
        return;
    }
    glass->setOpacity(kFilling);
    glass->setLocalZOrder(Top_Z);
    jar->setPosition(shifted(kJarPourAt, -1));
    eng::Sprite* lid = m_juicer[kLid];
    // Tilts in 0.5 s, pours for 1 s and returns in 0.3 s. The jar is busy for these 1.8 s, which
    // closes the gate. The juice shrinks as the glass fills, both over the same second, and the
    // glass gets the mark that lets it be picked only at the end.
    jar->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kJarTiltTime, kJarTilt), eng::CallFunc::create([this] {
             playStallSound(kPourSound);
             m_juice->runAction(eng::ScaleTo::create(kJarPourTime, 0));
             m_glassPour->resetSystem();
             m_glassFill->runAction(eng::ProgressTo::create(kJarPourTime, 100));
         }),
         eng::DelayTime::create(kJarHold),
         eng::Spawn::create({eng::MoveTo::create(kJarBack, m_jarHome), eng::RotateTo::create(kJarBack, 0)}),
         eng::CallFunc::create([this, glass, lid] {
             Particle_Use(this, kBurst, kJarBurstAfter, shifted(kGlassHomes[2], -1), Top_Z + 1, kBurstSound);
             appriciation();
             glass->setOpacity(kFilled);
             lid->setLocalZOrder(Top_Z + 1);
             playStallSound(kStallEntrySound);
             lid->runAction(eng::MoveTo::create(kLidMove, m_lidHome));
             m_hints->HideHand();
             Hint_Step = 9;
             Hint_Popup();
         })}));
}

// Takes a fruit into the first free jar slot if it is part of the order, overlaps the jar and the
// lid is on the table. Otherwise the carried sprite goes back to the shelf.
void Juice_View::dropFruit() {
    eng::Sprite* fruit = m_fruits[static_cast<size_t>(Picked_Fruit - 1)];
    Picked_Fruit = 0;
    const eng::Rect carried = m_carriedFruit->getBoundingBox();
    const bool ordered =
        fruit->getName() == m_bubbleSlots[0]->getName() || fruit->getName() == m_bubbleSlots[1]->getName();
    for (eng::Sprite* slot : m_jarSlots) {
        if (!ordered || !carried.intersectsRect(dropArea(slot))) continue;
        if (slot->isVisible() || m_juicer[kLid]->getTag() != kLidParked) continue;
        fruit->setName(kUsedFruit);
        slot->setTexture(m_carriedFruit->getFileName());
        slot->setVisible(true);
        // The slot was shown at the jar's mouth and now sinks 40 into it.
        slot->runAction(eng::MoveBy::create(kFruitInTime, {0, -kFruitIn}));
        m_carriedFruit->setVisible(false);
        playStallSound(kStallPutSound);
        Particle_Use(this, kBurst, kJarBurstAfter, pointOf(m_juicer[kJar]), Top_Z + 1, kBurstSound);
        appriciation();
        break;
    }
    // Runs after a good drop too, with the sprite already hidden. The 0.3 s then works as a lock,
    // and the hint is brought up to date when it ends.
    m_carriedFruit->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kHomeTime, pointOf(fruit)), eng::Hide::create(), eng::CallFunc::create([this] {
             m_hints->HideHand();
             // The opacity makes this happen once. Without it, a fruit picked up and returned at a
             // later step would set the hint back to step 3.
             if (bothFruitsIn() && m_back->getOpacity() == 255) {
                 Hint_Step = 3;
                 m_back->setOpacity(kBothFruitsIn);
             }
             Hint_Popup();
         })}));
}

void Juice_View::dropLiquid() {
    eng::Sprite* bottle = m_bottles[static_cast<size_t>(Picked_Liquid - 1)];
    const Vec2 home = scaled(kBottleHomes[static_cast<size_t>(Picked_Liquid - 1)]);
    // The right bottle pours once, and only when it is over the opening and both fruits are in.
    // The tag on the sky remembers the pour for the rest of the copy.
    const bool pours = bottle->getBoundingBox().intersectsRect(dropArea(m_juicer[kOpening])) &&
                       bothFruitsIn() && bottle->getName() == m_bubbleSlots[2]->getName() &&
                       m_sky->getTag() != kPoured;
    if (!pours) {
        bottle->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kHomeTime, home), eng::CallFunc::create([this] { Hint_Popup(); })}));
        Picked_Liquid = 0;
        return;
    }
    m_sky->stopAllActions();
    // The gate stays closed for 3 s. The bottle needs 0.3 + 1.5 + 0.3 + 0.3 = 2.4 s, and
    // Picked_Liquid is cleared at its end, so no touch can drag the bottle while it pours.
    // Lengthening the pour beyond 3 s would break this.
    m_sky->runAction(eng::DelayTime::create(kPourBusy));
    m_sky->setTag(kPoured);
    // With the liquid in, a tap on the parked lid now puts it on the jar.
    m_juicer[kLid]->setTag(kLidPoured);
    bottle->setLocalZOrder(1);
    eng::ParticleSystem* pour = Order_Liquid == kWater ? m_waterPour : m_milkPour;
    // Waits 0.3 s, the time the bottle takes to tilt, then stream, sound and the rising level
    // start together. The jar is full at 2.3 s.
    m_jarFill->runAction(
        eng::Sequence::create({eng::DelayTime::create(kFillWait), eng::CallFunc::create([pour] {
                                   playStallSound(kPourSound);
                                   pour->resetSystem();
                               }),
                               eng::ProgressTo::create(kFillTime, 100)}));
    bottle->setPosition(shifted(kBottlePourAt, -1) - Vec2(0, kBottleLower));
    bottle->runAction(eng::Sequence::create(
        {eng::RotateTo::create(kTiltTime, kBottleTilt), eng::DelayTime::create(kBottleHold),
         eng::RotateTo::create(kTiltTime, 0),
         eng::CallFunc::create([this, bottle] { bottle->setLocalZOrder(Top_Z); }),
         eng::MoveTo::create(kHomeTime, home), eng::CallFunc::create([this] {
             Picked_Liquid = 0;
             m_hints->HideHand();
             Hint_Step = 4;
             Hint_Popup();
             Particle_Use(this, kBurst, 0, pointOf(m_juicer[kJar]), Top_Z + 1, kBurstSound);
             appriciation();
             // The water bottle gets its cap back; the other two have none.
             if (Order_Liquid != kWater) return;
             m_cap->setTag(kCapOnBottle);
             playStallSound(kStallEntrySound);
             m_cap->runAction(eng::MoveTo::create(kCapMove, scaled(kCapOn)));
         })}));
}

// Serves the glass when it touches the square in front of the customer. Otherwise it returns to
// its own home and the hint is shown again.
void Juice_View::dropGlass() {
    const size_t i = static_cast<size_t>(Picked_Glass - 1);
    eng::Sprite* glass = m_glasses[i];
    Picked_Glass = 0;
    const eng::Rect square(kServeSquareAt.x - inset(), kServeSquareAt.y, kServeSquare.width,
                           kServeSquare.height);
    if (glass->getBoundingBox().intersectsRect(square)) {
        serve(glass);
        return;
    }
    glass->runAction(eng::Sequence::create({eng::MoveTo::create(kHomeTime, shifted(kGlassHomes[i], -1)),
                                            eng::CallFunc::create([this] { Hint_Popup(); })}));
}

void Juice_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the serve ---------------------------------------------------------------------------------

void Juice_View::serve(eng::Sprite* glass) {
    m_sky->stopAllActions();
    m_sky->runAction(eng::DelayTime::create(kServeBusy));
    // Twelve a visit; a count past it (a copy opened again after the last) ends the visit as well,
    // so no copy is ever left without a next customer or an end.
    const bool last = First_Time_Play >= kCustomersAVisit;
    if (last)
        after(kEndAfter, [this] {
            m_loop.endLevel();
            m_panel->Particle1(windowCentre(), kEndBurstAfter, false, how_many_coin);
        });
    const int look = m_loop.customerNumber();
    m_loop.countServe();
    for (eng::Sprite* basket : m_baskets) {
        basket->stopAllActions();
        basket->runAction(eng::RotateTo::create(kBasketsSettle, 0));
    }
    // Both numbers count from 1 and are turned into indexes. Look 2 with a mixed juice takes row
    // 1, column 2: (372, 422). Outside the table the glass stays where it was dropped.
    if (look >= 1 && look <= CustomerLoop::kLooks && Order_Type >= 1 && Order_Type <= 3)
        glass->setPosition(
            shifted(kServePlaces[static_cast<size_t>(look - 1)][static_cast<size_t>(Order_Type - 1)], -1));
    m_customer->clearTracks();
    m_customer->setAnimation(0, kDrink, true);
    playStallSound(kDrinkSound);
    // Empties glass 3 while the customer drinks. For orders 1 and 2 glass 3 is hidden, so nothing
    // is seen of it.
    m_glassFill->runAction(eng::ProgressTo::create(kDrainTime, 0));
    glass->runAction(
        eng::Sequence::create({eng::DelayTime::create(kSpinAfter),
                               eng::Repeat::create(eng::RotateBy::create(kSpinTime, kSpin), kForeverTimes)}));
    m_panel->Particle1(shifted(kServeBurstAt, -1), 0, false, how_many_coin);
    playStallSound(kServeSound);
    glass->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kGlassGrow, 1), eng::DelayTime::create(kGlassShown),
         eng::Spawn::create({eng::MoveTo::create(kToTheTrash, m_trash->getPosition() + kIntoTheTrash),
                             eng::ScaleTo::create(kToTheTrash, 0),
                             SoundAction::create(kTrashSound, kTrashSoundTime)}),
         eng::CallFunc::create([this] {
             m_customer->runAction(eng::Sequence::create(
                 {eng::DelayTime::create(kLeaveAfter), eng::CallFunc::create([this] { m_loop.exit(); })}));
             m_sea->setAnimation(0, "Animation_1", false);
         }),
         eng::DelayTime::create(kNextAfter), eng::CallFunc::create([this] {
             // The count is compared again so that the last customer ends the level instead of
             // opening another copy.
             if (First_Time_Play < kCustomersAVisit) ReplaceScene();
         })}));
    Popup_Entry_Exit(2);
}

// Builds the next copy, which draws its own order. At 0.01 s the fade is practically a cut.
void Juice_View::ReplaceScene() {
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kNextFade, createScene()));
}

// --- mixing ------------------------------------------------------------------------------------

void Juice_View::Juice_Water_Anim() {
    Mixer_Sound_Id = eng::AudioEngine::getInstance()->playEffect(kMixerRuns, true);
    m_juice->setVisible(true);
    m_jarFill->setPercentage(0);
    std::vector<std::string> frames;
    for (int k = 1; k <= kJuiceFrames; ++k) frames.push_back(numberedName(kJuiceFrame, k));
    m_juice->runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kJuiceFrameTime))));
    for (eng::Sprite* slot : m_jarSlots) {
        // Scaled to nothing rather than hidden: visibility means "fruit is in" for bothFruitsIn,
        // which has to stay true.
        slot->runAction(eng::ScaleTo::create(kJarSlotShrink, 0));
        slot->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(kJarSlotBobHalf, {0, kJarSlotBob}),
                                   eng::MoveBy::create(kJarSlotBobHalf, {0, -kJarSlotBob})})));
    }
    const eng::Color3B c = juiceColour();
    m_juice->runAction(eng::TintTo::create(kJuiceTint, c.r, c.g, c.b));
    // The glass's bar takes the same colour now, long before it is filled, so the poured juice
    // matches the one in the jar.
    m_glassFill->setColor(c);
}

// Moves the juicer's parts into the scene so that the jar can be dragged, raised and tilted
// without the rest. The layer sat at -inset, hence the subtraction that keeps base, lid and mixer
// where they are seen. Juice and opening become children of the jar and follow its tilt. It must
// run once, after the lid has come to rest, or the inset would be taken off twice.
void Juice_View::Parent_Change_Method() {
    const Vec2 in(inset(), 0);
    for (JuicerPart part : {kBase, kLid, kMixer}) {
        eng::Sprite* sprite = m_juicer[part];
        const Vec2 at = sprite->getPosition() - in;
        sprite->reparentTo(this, 0);
        sprite->setPosition(at);
    }
    eng::Sprite* jar = m_juicer[kJar];
    jar->reparentTo(this, kJarInSceneZ);
    jar->setPosition(m_jarHome);
    m_juice->reparentTo(jar, kJuiceInJarZ);
    m_juice->setAnchorPoint(kJuiceAnchor);
    m_juice->setPosition(kJuiceInJar);
    eng::Sprite* opening = m_juicer[kOpening];
    opening->reparentTo(jar, kOpeningInJarZ);
    opening->setPosition(kOpeningInJar);
}

// --- small helpers -----------------------------------------------------------------------------

Vec2 Juice_View::pointOf(const eng::Node* node) const {
    const eng::Node* parent = node->getParent();
    if (parent == m_shelfLayer || parent == m_juicerLayer) return node->getPosition() - Vec2(inset(), 0);
    return node->getPosition();
}

// Converting into the parent's space makes the test right for layers that are shifted or scaled
// and for drinks on a swinging basket. A node without a parent is not hit. Visibility is not
// looked at, so callers that care must check it.
bool Juice_View::holds(const eng::Node* node, Vec2 world) {
    const eng::Node* parent = node->getParent();
    return parent && node->getBoundingBox().containsPoint(parent->convertToNodeSpace(world));
}

// A box in this layer's space, centred on the node's position and with the picture's full size.
// Scale is ignored, so a jar slot shown at 0.78 still accepts drops over its whole unscaled size.
// The node must have a parent.
eng::Rect Juice_View::dropArea(const eng::Node* node) const {
    const Vec2 at = convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    const eng::Size size = node->getContentSize();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

// Null until an order is drawn, so a touch before that finds no glass.
eng::Sprite* Juice_View::orderedGlass() const {
    if (Order_Type < 1 || Order_Type > kGlasses) return nullptr;
    return m_glasses[static_cast<size_t>(Order_Type - 1)];
}

eng::Sprite* Juice_View::shelfFruit(int n) const {
    if (n < 1 || n > kFruits) return nullptr;
    return m_fruits[static_cast<size_t>(n - 1)];
}

// Depends on slots being filled from the first on and not hidden again in this copy.
bool Juice_View::bothFruitsIn() const {
    return m_jarSlots[0]->isVisible() && m_jarSlots[1]->isVisible();
}

// The second fruit alone decides: 5 gives orange, 6 and 7 give yellow. It is read from the
// bubble's slot, because the fruit on the shelf loses its name once used.
eng::Color3B Juice_View::juiceColour() const {
    return m_bubbleSlots[1]->getName() == numberedName(kFruitFile, kOrangeFruit) ? kOrangeJuice
                                                                                 : kYellowJuice;
}
