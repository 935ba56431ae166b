#include "scenes/kitchen/Kitchen_Clean.h"

#include <string>

#include "app/GameState.h"
#include "app/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/kitchen/OvenCleanView.h"
#include "scenes/kitchen/StoveCleanView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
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
constexpr BinCountdown::InsideLanding kLanding{};
constexpr Vec2 kBinWaiting{1500, 94};
constexpr Vec2 kBinArrow{978, 187};
constexpr Vec2 kBinBurst{939, 170};
constexpr float kBinBurstDelay = 0.4f;
constexpr float kToolsEnterAfter = 1.2f;
constexpr float kToolsEnterGap = 0.2f;

constexpr Vec2 kFridgePlace{896, 405};
constexpr Vec2 kOvenPlace{721, 433};
constexpr Vec2 kStovePlace{429, 405};

// Stove and oven tags: may be tapped, tapped, stove rewarded.
constexpr int kTappable = 22;
constexpr int kTapped = 32;
constexpr int kStoveRewarded = 334;

struct ToolRow {
    Vec2 home;
    Vec2 icon;  // in the button, raw
    const char* sprite;
    Vec2 anchor;
    float rockStep;  // seconds a rocking step takes; 0: the sprite does not rock
    const char* particle;
    Vec2 particleAt;   // in the sprite, raw
    const char* loop;  // played looping while the tool is in hand
    ToolColumn::Grip grip;
};
// clang-format off
constexpr std::array<ToolRow, Kitchen_Clean::kFamilies> kTools = {{
    // home      icon      sprite in hand          anchor       rock  particle          at          loop                           grip
    {{960, 646}, {46, 62}, "KC_Green_Dirt.png",    {0.5f, 0},    0,    "fountain.plist", {60, 128},  "Mouth Spray.mp3",             {{}, {-20, 100}, false}},
    {{960, 525}, {46, 69}, "KC_Wall_spray.png",    {0.5f, 0},    0,    "fountain.plist", {97, 153},  "Mouth Spray.mp3",             {{}, {-30, 110}, false}},
    {{960, 403}, {44, 60}, "KC_Use_dust_tool.png", {0.2f, 0},    0.1f, nullptr,          {},         "Web_Clean.mp3",               {{}, {}, true}},
    {{960, 282}, {56, 73}, "KC_Use_broom.png",     {0.7f, 0.6f}, 0.2f, nullptr,          {},         "living_room_brush_sweep.mp3", {{}, {-20, -200}, false}},
    {{960, 159}, {53, 69}, "KC_Water_cleaner.png", {0.3f, 0.6f}, 0,    nullptr,          {},         nullptr,                       {{}, {20, -160}, false}},
}};
// clang-format on
static_assert(kTools.size() == 5);

constexpr ToolColumn::Numbers kColumnNumbers = {.waitingX = 1200,
                                                .outX = 1500,
                                                .slideTime = 0.2f,
                                                .dimmed = 180,
                                                .putBack = ToolColumn::PutBack::FlyBack};
constexpr float kProbeScale = 1.8f;
constexpr int kProbeZ = -55;
constexpr int kToolSpriteZ = 10;

// Family f is rubbed by tool f + 1.
struct FamilyRow {
    const char* picture;  // %d: the dirt's number
    int count;
    std::array<Vec2, 5> places;
    int hintRotation;
};
constexpr int kGreen = 0, kWall = 1, kWebs = 2, kFloor = 3, kPuddles = 4;
constexpr std::array<FamilyRow, Kitchen_Clean::kFamilies> kFamilyRows = {{
    {"KC_GreenDurt_%d.png", 4, {{{813, 145}, {492, 405}, {904, 445}, {736, 315}}}, 30},
    {"KC_WellDurt_%d.png", 5, {{{428, 640}, {146, 608}, {610, 718}, {186, 256}, {397, 255}}}, 30},
    {"KC_Web_%d.png", 4, {{{20, 728}, {631, 672}, {38, 433}, {897, 733}}}, 90},
    {"KC_FoorDurt_%d.png", 4, {{{247, 16}, {206, 148}, {408, 99}, {745, 13}}}, 30},
    {"KC_Water_%d.png", 5, {{{611, 26}, {16, 102}, {458, 107}, {842, 36}, {316, 67}}}, 30},
}};
static_assert(kFamilyRows.size() == 5);
// For each dirt number, in this order, the families that have one (the draw order of the dirt).
constexpr std::array<int, 5> kDirtAddOrder = {kWall, kPuddles, kFloor, kGreen, kWebs};
constexpr RubOut::Numbers kRubOut = {.step = 5, .threshold = 10};

constexpr SoundWindow::Numbers kWaterSound = {"WaterClean.mp3", 3.39f, false};

using Check = void (Kitchen_Clean::*)();
constexpr std::array<Check, Kitchen_Clean::kFamilies> kChecks = {
    &Kitchen_Clean::Green_Check, &Kitchen_Clean::WallDurt_Check, &Kitchen_Clean::Web_Check,
    &Kitchen_Clean::Floor_Check, &Kitchen_Clean::Water_Check,
};

constexpr const char* kEntrySound = "entry_Sound.mp3";
constexpr const char* kAllViewKey = "isAllViewComplete";

}  // namespace

eng::Ptr<eng::Scene> Kitchen_Clean::createScene() {
    return sceneWith(new Kitchen_Clean());
}

Kitchen_Clean::~Kitchen_Clean() {
    if (stn_Kitchen == m_panel) stn_Kitchen = nullptr;
    for (size_t i = 0; i < m_hints.size(); ++i)
        if (hnd_Kitchen[i] == m_hints[i]) hnd_Kitchen[i] = nullptr;
}

bool Kitchen_Clean::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    m_bin = BinCountdown(kBinNumbers);
    m_tools = ToolColumn(kColumnNumbers);
    for (RubOut& family : m_dirt) family = RubOut(kRubOut);
    m_waterSound = SoundWindow(this, kWaterSound);

    buildPanelAndHints();
    buildRoom();
    buildDirt();
    buildWaste();
    buildBin();
    buildTools();

    m_bin.slideIn(0);
    ToolEntry();
    ViewScales s = ViewScales::current();
    m_hints[0]->OneWayMove(s.scaled(kWasteHomes[0]), s.scaled(kBinNumbers.binIn), -30, 1, 0.5f, -1);

    scheduleKeyBackOn(2);
    shrinkAboveBanner();
    schedule([this](float) { isAllViewComplete(); }, kAllViewKey);
    listenToSceneTouches();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Kitchen_Clean::buildPanelAndHints() {
    isLevelClean = true;  // so the panel's speech intro only sets its text
    m_panel = addPanel(110, {215, 724}, {350, 724});
    stn_Kitchen = m_panel;
    m_panel->PopUpCome(7);
    for (size_t i = 0; i < m_hints.size(); ++i) {
        m_hints[i] = addHintLayer(100);
        hnd_Kitchen[i] = m_hints[i];
    }
}

void Kitchen_Clean::buildRoom() {
    ViewScales s = ViewScales::current();
    eng::Size win = eng::Director::getInstance()->getWinSize();
    createSprite(this, "KC_BG.png", {win.width / 2, win.height / 2}, s.sx, s.sy, 0);
    m_fridge = createSprite(this, "UP_Kitn_Fridge.png", s.scaled(kFridgePlace), s.sx, s.sy, 0);
    m_fridge->setVisible(false);  // the background shows the fridge
    m_oven = createSprite(this, "UP_Kitn_OvenDirty.png", s.scaled(kOvenPlace), s.sx, s.sy, 0);
    m_stove = createSprite(this, "UP_Kitn_StoveDirt.png", s.scaled(kStovePlace), s.sx, s.sy, 0);
    for (eng::Sprite* sprite : {m_fridge, m_oven, m_stove}) sprite->setTag(0);
}

void Kitchen_Clean::buildDirt() {
    ViewScales s = ViewScales::current();
    for (int d = 0; d < 5; ++d) {
        for (int f : kDirtAddOrder) {
            const FamilyRow& row = kFamilyRows[static_cast<size_t>(f)];
            if (d >= row.count) continue;
            m_dirt[static_cast<size_t>(f)].add(createSprite(this, numberedName(row.picture, d + 1),
                                                            s.scaled(row.places[static_cast<size_t>(d)]),
                                                            s.sx, s.sy, 0));
        }
    }
    for (int f = 0; f < kFamilies; ++f) {
        RubOut::Handlers handlers;
        handlers.rubbed = [this](int d) { m_hints[static_cast<size_t>(d)]->HideArrow(); };
        handlers.vanished = [this, f](int d) {
            BridgeClass::Appriciation();
            m_panel->Particle1(m_dirt[static_cast<size_t>(f)].dirt(d)->getPosition(), 0, false,
                               how_many_coin);
        };
        handlers.finished = [this] { familyFinished(); };
        m_dirt[static_cast<size_t>(f)].setHandlers(std::move(handlers));
    }
}

void Kitchen_Clean::buildWaste() {
    ViewScales s = ViewScales::current();
    for (eng::Sprite* waste : createNumberedSprites(this, "KC_WestObj_%d.png", kWasteHomes, s.sx, s.sy, 0))
        m_bin.addObject(waste);
}

void Kitchen_Clean::buildBin() {
    m_bin.addBin(BinCountdown::buildStandardBin(this, kBinWaiting, 1, 2, kWasteCount));
}

void Kitchen_Clean::buildTools() {
    ViewScales s = ViewScales::current();
    for (int n = 1; n <= kFamilies; ++n) {
        const ToolRow& row = kTools[static_cast<size_t>(n - 1)];
        eng::Sprite* button = createSprite(this, "KC_Button.png", s.scaled(row.home), s.sx, s.sy, 0);
        eng::Sprite* icon = createSprite(button, numberedName("KC_ToolObj_%d.png", n), row.icon, 1, 1, 0);
        eng::Sprite* sprite = createSprite(this, row.sprite, kParkedPosition, s.sx, s.sy, kToolSpriteZ);
        sprite->setAnchorPoint(row.anchor);
        if (row.rockStep > 0) {
            const float t = row.rockStep;
            sprite->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::RotateTo::create(t, -5), eng::RotateTo::create(t, 0),
                                       eng::RotateTo::create(t, 5), eng::RotateTo::create(t, 0)})));
        }
        eng::ParticleSystem* particle =
            row.particle ? createStoppedParticles(sprite, row.particle, row.particleAt, s.sx, s.sy, 1)
                         : nullptr;
        m_tools.add({button, icon, row.home, sprite, row.grip, particle});
    }
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy * ScaleXY, kProbeZ);
}

// --- touches ---------------------------------------------------------------------------------

bool Kitchen_Clean::onTouchBegan(Vec2 p) {
    if (tapStoveOrOven(p)) return true;
    if (m_inHand) return true;
    pickWaste(p);
    if (!m_inHand) {
        int tool = m_tools.toolAt(p);
        if (tool >= 0) takeTool(tool, p);
    }
    return true;
}

bool Kitchen_Clean::tapStoveOrOven(Vec2 p) {
    if (m_stove->getBoundingBox().containsPoint(p) && m_stove->getTag() == kTappable) {
        m_hints[1]->HideHand();
        m_stove->setTag(kTapped);
        m_oven->setTag(kTappable);
        Tap_Sound();
        m_stove->setTexture("UP_Kitn_StoveClean.png");
        BridgeClass::admobFullAd();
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
        eng::Director::getInstance()->replaceScene(OvenCleanView::createScene());
        return true;
    }
    return false;
}

void Kitchen_Clean::pickWaste(Vec2 p) {
    if (m_bin.pick(p) < 0) return;
    Tap_Sound();
    m_hints[0]->HideHand();
    m_inHand = true;
    if (m_bin.counted() == 0) m_hints[0]->ArrowHint(ViewScales::current().scaled(kBinArrow), 30, 0, 0.5f, -1);
}

void Kitchen_Clean::takeTool(int tool, Vec2 p) {
    const ToolRow& row = kTools[static_cast<size_t>(tool)];
    Tap_Sound();
    m_panel->Hide_Panal();
    m_tools.take(tool, p);
    m_toolNumber = tool + 1;
    m_inHand = true;
    if (row.loop) eng::AudioEngine::getInstance()->playEffect(row.loop, true);
    const RubOut& family = m_dirt[static_cast<size_t>(tool)];
    const int rotation = kFamilyRows[static_cast<size_t>(tool)].hintRotation;
    for (int d = 0; d < family.size(); ++d)
        if (family.isShowing(d))
            m_hints[static_cast<size_t>(d)]->ArrowHint(family.dirt(d)->getPosition(), rotation, 0, 0.5f, -1);
}

void Kitchen_Clean::onTouchMoved(Vec2 p) {
    if (!m_inHand) return;
    if (m_toolNumber == 0) {
        m_bin.carry(p);
        return;
    }
    m_tools.follow(p);
    (this->*kChecks[static_cast<size_t>(m_toolNumber - 1)])();
    if (m_toolNumber == kPuddles + 1) m_waterSound.play();  // touching a puddle or not
}

void Kitchen_Clean::onTouchEnded(Vec2) {
    m_waterSound.stop();
    if (!m_inHand) return;
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_panel->Show_Panal();
    m_inHand = false;
    pauseTouchesFor(0.2f);
    for (Hand_Indication* hints : m_hints) hints->HideArrow();
    if (m_toolNumber == 0)
        dropWaste();
    else
        putToolDown();
}

void Kitchen_Clean::dropWaste() {
    if (!m_bin.isOverBin()) {
        m_bin.sendHome();
        return;
    }
    BridgeClass::Appriciation();
    m_bin.landInside(m_bin.bin(), kLanding);
    m_panel->Particle1(ViewScales::current().scaled(kBinBurst), kBinBurstDelay, false, how_many_coin);
    if (m_bin.counted() < kWasteCount) return;
    m_bin.slideOut(1);
    m_tools.enter(kToolsEnterAfter, kToolsEnterGap, [this] { ToolEntry(); });
}

void Kitchen_Clean::putToolDown() {
    m_tools.putDown();
}

void Kitchen_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void Kitchen_Clean::ToolEntry() {
    eng::AudioEngine::getInstance()->playEffect(kEntrySound, false, 1.0f, 0.0f, 1.0f);
}

void Kitchen_Clean::isAllViewComplete() {
    if (!isStoveViewDone || m_stove->getTag() != kTapped) return;
    m_stove->setTag(kStoveRewarded);
    m_panel->Particle1(m_stove->getPosition(), 0.2f, false, how_many_coin);
    m_hints[1]->HideHand();
    m_hints[1]->Blink(m_oven->getPosition(), 0, 1, 0.5f, -1);
    unschedule(kAllViewKey);
}

void Kitchen_Clean::Tool_Come() {
    m_tools.comeHome();
}

void Kitchen_Clean::Tool_Out() {
    m_tools.out();
}

void Kitchen_Clean::Sound_Allow() {
    m_waterSound.rearm();
}

void Kitchen_Clean::rubFamily(int family) {
    m_dirt[static_cast<size_t>(family)].rub(m_tools.tip());
}

void Kitchen_Clean::Green_Check() {
    rubFamily(kGreen);
}

void Kitchen_Clean::WallDurt_Check() {
    rubFamily(kWall);
}

void Kitchen_Clean::Web_Check() {
    rubFamily(kWebs);
}

void Kitchen_Clean::Floor_Check() {
    rubFamily(kFloor);
}

void Kitchen_Clean::Water_Check() {
    rubFamily(kPuddles);
}

void Kitchen_Clean::familyFinished() {
    m_tools.finish();
    m_inHand = false;
    eng::AudioEngine::getInstance()->stopAllEffects();
    ++m_toolsFinished;
    Done_AllTool();
    m_panel->Show_Panal();
}

void Kitchen_Clean::Done_AllTool() {
    if (m_toolsFinished < kFamilies) return;
    m_hints[1]->HideHand();
    m_hints[1]->Blink(m_stove->getPosition(), 0, 0.5f, 0.5f, -1);
    m_stove->setTag(kTappable);
}
