/*
 * Describes the kitchen in constant tables and hands them to CleaningRoom, which handles the
 * rubbish and the tools. This class adds the stove and the oven, with sprite tags as their state:
 * 0 at first, tappable once Done_AllTool() or the stove's tap allows it, then tapped. The stove
 * close-up is pushed on top of this room, so the room is still there afterwards for
 * isAllViewComplete() to pay the reward. The oven replaces the room for good.
 */
#include "scenes/kitchen/Kitchen_Clean.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/kitchen/OvenCleanView.h"
#include "scenes/kitchen/StoveCleanView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

setting_panel* stn_Kitchen = nullptr;
Hand_Indication* hnd_Kitchen[8] = {};

namespace {

using eng::Vec2;

constexpr int kWasteCount = 21;
constexpr std::array<Vec2, kWasteCount> kWasteHomes = {{
    {542, 70},  {618, 375}, {537, 398}, {125, 101}, {592, 423}, {79, 241},  {648, 204},
    {574, 137}, {758, 172}, {774, 84},  {700, 104}, {878, 111}, {283, 161}, {491, 145},
    {403, 101}, {522, 205}, {382, 151}, {134, 166}, {668, 55},  {9, 191},   {254, 94},
}};
static_assert(kWasteHomes.size() == 21);

// A carried piece has z 10 against 1 at home, so it stays above the pieces still lying about.
// binIn and binOut share y 94, so the bin travels purely sideways, 1500 - 946 = 554 design units.
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 30},
    .onPick = BinCountdown::OnPick::Stays,
    .carriedZ = 10,
    .homeZ = 1,
    .homeTime = 0.2f,
    .binnedOpacity = 250,
    .binIn = {946, 94},
    .binOut = {1500, 94},
    .slideInTime = 0.2f,
    .slideOutTime = 0.5f,
    .slideOutEasesIn = true,
};

constexpr Vec2 kFridgePlace{896, 405};
constexpr Vec2 kOvenPlace{721, 433};
constexpr Vec2 kStovePlace{429, 405};

// Stove and oven tags: may be tapped, tapped, stove rewarded.
constexpr int kTappable = 22;
// The tapped value differs from the tappable one, so a stove or oven that has been used fails the
// tag test on any further tap.
constexpr int kTapped = 32;
constexpr int kStoveRewarded = 334;

constexpr std::array<Vec2, 4> kGreen = {{{813, 145}, {492, 405}, {904, 445}, {736, 315}}};
constexpr std::array<Vec2, 5> kWall = {{{428, 640}, {146, 608}, {610, 718}, {186, 256}, {397, 255}}};
constexpr std::array<Vec2, 4> kWebs = {{{20, 728}, {631, 672}, {38, 433}, {897, 733}}};
constexpr std::array<Vec2, 4> kFloor = {{{247, 16}, {206, 148}, {408, 99}, {745, 13}}};
constexpr std::array<Vec2, 5> kPuddles = {{{611, 26}, {16, 102}, {458, 107}, {842, 36}, {316, 67}}};

// The dirt rows and dirtOrder run in different sequences: the rows go green, wall, webs, floor,
// puddles, while dirtOrder starts with the wall and ends with the webs. Adding or moving a family
// means looking at both.
constexpr CleaningRoom::Numbers kRoom = {
    .rubbish = "KC_WestObj_%d.png",
    .rubbishHomes = kWasteHomes,
    .dirt = {{
        {"KC_GreenDurt_%d.png", kGreen, 30},
        {"KC_WellDurt_%d.png", kWall, 30},
        {"KC_Web_%d.png", kWebs, 90},
        {"KC_FoorDurt_%d.png", kFloor, 30},
        {"KC_Water_%d.png", kPuddles, 30},
    }},
    .dirtOrder = {CleaningRoom::kWall, CleaningRoom::kPuddles, CleaningRoom::kFloor, CleaningRoom::kGreen,
                  CleaningRoom::kWebs},
    .bin = kBinNumbers,
    .praiseAtDrop = true,
};

constexpr const char* kAllViewKey = "isAllViewComplete";

}  // namespace

eng::Ptr<eng::Scene> Kitchen_Clean::createScene() {
    return sceneWith(new Kitchen_Clean());
}

bool Kitchen_Clean::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();

    buildPanelAndHints();
    // The panel and hint layers are passed on here, so buildPanelAndHints() has to come first.
    setUpCleaning(kRoom, m_panel, m_hints);
    buildRoom();
    buildDirt();
    buildRubbish();
    buildBin();
    buildTools();
    binComesIn();

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    // The room learns of the finished stove by polling a flag. The key is what lets
    // isAllViewComplete() stop the polling later.
    schedule([this](float) { isAllViewComplete(); }, kAllViewKey);
    listenToSceneTouches();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Kitchen_Clean::buildPanelAndHints() {
    isLevelClean = true;  // so the panel's speech intro only sets its text
    m_panel = addPanel(this, 110, {215, 724}, {350, 724});
    keepInGlobal(stn_Kitchen, m_panel);
    m_panel->PopUpCome(7);
    addHintLayers(m_hints, hnd_Kitchen, 100);
}

void Kitchen_Clean::buildRoom() {
    ViewScales s = ViewScales::current();
    createSprite(this, "KC_BG.png", windowCentre(), s.sx, s.sy, 0);
    m_fridge = createSprite(this, "UP_Kitn_Fridge.png", s.scaled(kFridgePlace), s.sx, s.sy, 0);
    m_fridge->setVisible(false);  // the background shows the fridge
    m_oven = createSprite(this, "UP_Kitn_OvenDirty.png", s.scaled(kOvenPlace), s.sx, s.sy, 0);
    m_stove = createSprite(this, "UP_Kitn_StoveDirt.png", s.scaled(kStovePlace), s.sx, s.sy, 0);
    // Zero matches none of the tag constants, so early taps on the stove or oven fall through to
    // the rubbish and tools.
    for (eng::Sprite* sprite : {m_fridge, m_oven, m_stove}) sprite->setTag(0);
}

// --- touches ---------------------------------------------------------------------------------

bool Kitchen_Clean::onTouchBegan(Vec2 p) {
    if (!tapStoveOrOven(p)) takeRubbishOrTool(p);
    return true;
}

bool Kitchen_Clean::tapStoveOrOven(Vec2 p) {
    if (m_stove->getBoundingBox().containsPoint(p) && m_stove->getTag() == kTappable) {
        m_hints[1]->HideHand();
        // The tags change before the new scene is pushed, so a second touch on the stove can't
        // open the close-up twice.
        m_stove->setTag(kTapped);
        m_oven->setTag(kTappable);
        Tap_Sound();
        m_stove->setTexture("UP_Kitn_StoveClean.png");
        BridgeClass::admobFullAd();
        // Pushed, not replaced: this room keeps its tags, panel and schedule underneath and goes
        // on from them when the close-up pops.
        eng::Director::getInstance()->pushScene(StoveCleanView::createScene());
        return true;
    }
    if (m_oven->getBoundingBox().containsPoint(p) && m_oven->getTag() == kTappable) {
        m_hints[1]->HideHand();
        m_oven->setTag(kTapped);
        m_fridge->setTag(kTappable);
        Tap_Sound();
        m_oven->setTexture("UP_Kitn_OvenClean.png");
        BridgeClass::admobFullAd();
        // Replaced, so there is no coming back to this room object; the kitchen is shown again by
        // a different scene.
        eng::Director::getInstance()->replaceScene(OvenCleanView::createScene());
        return true;
    }
    return false;
}

void Kitchen_Clean::onTouchMoved(Vec2 p) {
    moveInHand(p);
}

void Kitchen_Clean::onTouchEnded(Vec2) {
    dropInHand();
}

void Kitchen_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Kitchen_Clean::isAllViewComplete() {
    // Both tests are needed: the tag test keeps a flag that is already set when the room opens
    // from paying before the stove has been tapped.
    if (!isStoveViewDone || m_stove->getTag() != kTapped) return;
    // Leaving the tapped state here and unscheduling below make the coins come once.
    m_stove->setTag(kStoveRewarded);
    m_panel->Particle1(m_stove->getPosition(), 0.2f, false, how_many_coin);
    m_hints[1]->HideHand();
    m_hints[1]->Blink(m_oven->getPosition(), 0, 1, 0.5f, -1);
    unschedule(kAllViewKey);
}

void Kitchen_Clean::Done_AllTool() {
    // Calls made before the last family is finished change nothing, so the stove can't be unlocked
    // early.
    if (toolsFinished() < kFamilies) return;
    m_hints[1]->HideHand();
    m_hints[1]->Blink(m_stove->getPosition(), 0, 0.5f, 0.5f, -1);
    m_stove->setTag(kTappable);
}
