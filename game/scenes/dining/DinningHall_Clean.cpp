/*
 * Runs three phases on one touch layer: sorting objects, spraying stains, wiping them. m_inHand
 * says what the finger holds, and the touch handlers pass each event to the sorting, the tools or
 * the wiping accordingly. The last sorted object leads to sortingDone, which brings the tools in;
 * the last sprayed stain leads to sprayingDone, which lights up the towel; the last wiped stain
 * leads to wipingDone, which replaces the scene. Opacity doubles as state for stains, containers
 * and objects, so a purely visual change to it can break the flow.
 */
#include "scenes/dining/DinningHall_Clean.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/dining/dininghall_decoration.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* stn_DinningHall = nullptr;
Hand_Indication* hnd_DinningHall[12] = {};

namespace {

using eng::Vec2;

// Stain i, its bubbles and hint layer i share one index throughout, so the order here ties the
// picture numbers, the wiping and the arrows together.
constexpr std::array<Vec2, DinningHall_Clean::kStains> kStainPlaces = {{
    {568, 225},
    {322, 201},
    {409, 223},
    {494, 177},
    {611, 228},
    {24, 433},
    {222, 401},
    {42, 597},
    {241, 489},
    {143, 431},
}};
static_assert(kStainPlaces.size() == 10);

// Index 0 to 10 are the basket's objects 1 to 11, index 11 to 23 the bin's objects 1 to 13.
constexpr int kBasketObjects = 11;
// Index 11 is therefore DH_DustbeenObj_1.png and index 23 is DH_DustbeenObj_13.png.
constexpr int kBinObjects = 13;
constexpr std::array<Vec2, DinningHall_Clean::kObjects> kObjectHomes = {{
    {792, 408}, {272, 208}, {615, 246}, {738, 207}, {421, 246}, {698, 415}, {550, 413}, {445, 406},
    {447, 191}, {319, 175}, {542, 196}, {263, 223}, {877, 405}, {719, 166}, {664, 207}, {349, 220},
    {961, 425}, {304, 214}, {518, 254}, {627, 175}, {454, 170}, {320, 258}, {726, 255}, {386, 174},
}};
static_assert(kObjectHomes.size() == 24 && kBasketObjects + kBinObjects == 24);

// The two containers, by their index in the sorting: what belongs in each, where it stands and
// leaves to, where its arrow hops and its burst goes off, and how a sorted object comes to rest.
constexpr int kBin = 0, kBasket = 1;
struct ContainerRow {
    int objectTag;
    Vec2 arrow;
    Vec2 out;
    BinCountdown::InsideLanding landing;
};
// The row order must match kBin and kBasket as well as the order of the addBin calls in
// buildContainers.
constexpr std::array<ContainerRow, 2> kContainerRows = {{
    {20, {962, 170}, {1500, 94}, {.restMin = {45, 68}, .restSpanX = 71, .restSpanY = 63, .restScale = 0.6f}},
    {10, {117, 155}, {-500, 60}, {.restMin = {75, 22}, .restSpanX = 71, .restSpanY = 71, .restScale = 0.8f}},
}};
static_assert(kContainerRows.size() == 2);
constexpr Vec2 kBinPlace{947, 38};
constexpr Vec2 kBasketPlace{108, 60};
// The bin leaves lower down when the basket took the last object.
constexpr Vec2 kBinOutAfterBasket{1500, 38};
// The bin's coins burst at a place of their own; the basket's burst at the basket's position.
constexpr Vec2 kBinBurst{939, 170};
constexpr float kSortedBurstDelay = 0.4f;
constexpr float kContainersLeaveAfter = 1;

// West_Change_Zorde takes full opacity to mean "still lying about", so binnedOpacity has to stay
// below 255.
constexpr BinCountdown::Numbers kSortingNumbers = {
    .carryOffset = {0, 30},
    .onPick = BinCountdown::OnPick::Stays,
    .carriedZ = 50,
    .homeTime = 0.2f,
    .binnedOpacity = 250,
    .binOut = {1500, 94},
    .slideOutTime = 0.5f,
    .slideOutEasesIn = true,
};

constexpr int kSpray = 0, kTowel = 1;
struct ToolRow {
    Vec2 home;
    const char* sprite;
    Vec2 anchor;
    ToolColumn::Grip grip;
};
// Indexed by kSpray and kTowel; the rows also follow the numbering of the DH_ToolObj pictures,
// which starts at 1.
constexpr std::array<ToolRow, 2> kToolRows = {{
    {{960, 646}, "DH_Use_spray.png", {0.5f, 0}, {{}, {-40, 100}, false}},
    {{960, 525}, "DH_UseTowel.png", {0.5f, 0.5f}, {{}, {}, true}},
}};
static_assert(kToolRows.size() == 2);
// This place and the next are in the parent sprite's own space. They are not put through
// ViewScales, because a child already inherits its parent's scale.
constexpr Vec2 kIconInButton{54, 59};
constexpr Vec2 kFountainInSpray{16, 123};
// buildTools dims the waiting towel with the same 180 written out, so the two values belong
// together.
constexpr ToolColumn::Numbers kColumnNumbers = {.waitingX = 1200, .outX = 1500, .dimmed = 180};
constexpr float kToolsEnterAfter = 1.2f;
constexpr float kToolsEnterGap = 0.2f;
constexpr float kProbeScale = 1.8f;
constexpr int kProbeZ = -55;
constexpr int kToolZ = 50;

// The bubbles lose the same step per rub as is set here: from 255, ten rubs leave them at 205.
constexpr RubOut::Numbers kWipe = {.step = 5, .threshold = 10};
constexpr SoundWindow::Numbers kRubSound = {"towel RUB.mp3", 0.79f, false};

// The one-step difference cannot be seen, but it tells a sprayed stain from an unsprayed one
// without a separate flag.
constexpr uint8_t kUnsprayed = 255;
constexpr uint8_t kSprayed = 254;
constexpr uint8_t kUntouched = 255;  // a container no object has landed in yet
constexpr uint8_t kLandedIn = 250;

constexpr int kSpeechCode = 4;
constexpr float kArrowScale = 0.5f;
constexpr int kArrowRotation = 30;

}  // namespace

eng::Ptr<eng::Scene> DinningHall_Clean::createScene() {
    return sceneWith(new DinningHall_Clean());
}

bool DinningHall_Clean::init() {
    if (!SceneLayer::init()) return false;
    BridgeClass::admobFullAd();
    // The mechanics get their numbers before the build steps, which register stains, objects,
    // containers and tools with them. Assigning them later would throw those registrations away.
    m_sorting = BinCountdown(kSortingNumbers);
    m_tools = ToolColumn(kColumnNumbers);
    m_wiping = RubOut(kWipe);
    m_rubSound = SoundWindow(this, kRubSound);

    buildPanelAndHints();
    buildHall();
    buildStains();
    buildObjects();
    buildContainers();
    buildTools();

    ViewScales s = ViewScales::current();
    // The opening hint leads from the first basket object to the basket; pickObject hides the hand
    // at the first object picked up.
    m_hints[0]->OneWayMove(s.scaled(kObjectHomes[0]), s.scaled(108, 61), -30, 1, 0.5f, -1);

    finishPlaySceneSetUp();
    pauseTouchesFor(1);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void DinningHall_Clean::buildPanelAndHints() {
    m_panel = addPanel(this, 110, {215, 680}, {350, 680});
    keepInGlobal(stn_DinningHall, m_panel);
    m_panel->PopUpCome(kSpeechCode);
    // Layer 0 does double duty: it carries the opening hand and the container arrows during the
    // sorting, then the arrow of stain 0.
    for (size_t i = 0; i < m_hints.size(); ++i) {
        m_hints[i] = addHintLayer(100);
        keepInGlobal(hnd_DinningHall[i], m_hints[i]);
    }
}

void DinningHall_Clean::buildHall() {
    ViewScales s = ViewScales::current();
    createSprite(this, "DH_BG.png", {512, 384}, s.sx, s.sy, 0);
    createSprite(this, "DH_Tabel.png", s.scaled(506, 127), s.sx, s.sy, 0);
}

void DinningHall_Clean::buildStains() {
    ViewScales s = ViewScales::current();
    for (int i = 0; i < kStains; ++i) {
        const Vec2 at = s.scaled(kStainPlaces[static_cast<size_t>(i)]);
        m_stains[static_cast<size_t>(i)] =
            createSprite(this, numberedName("DH_DurtTable_%d.png", i + 1), at, s.sx, s.sy, 0);
        eng::Sprite* bubbles = createSprite(this, "DH_Bubbls.png", at, s.sx, s.sy, 0);
        bubbles->setVisible(false);
        m_bubbles[static_cast<size_t>(i)] = bubbles;
        // The handlers below use the index they are given for the stains, the bubbles and the
        // hints alike, so the stains must be registered in array order.
        m_wiping.add(m_stains[static_cast<size_t>(i)]);
    }
    RubOut::Handlers handlers;
    handlers.rubbed = [this](int i) {
        m_hints[static_cast<size_t>(i)]->HideArrow();
        eng::Sprite* bubbles = m_bubbles[static_cast<size_t>(i)];
        // The subtraction is done in int and clamped before the cast. Without the clamp, bubbles
        // already at 0 would go to -5, which wraps to 251 and makes them reappear.
        bubbles->setOpacity(static_cast<uint8_t>(std::max(0, bubbles->getOpacity() - kWipe.step)));
    };
    handlers.vanished = [this](int i) {
        // The bubbles fade on their own count, so they are cleared here whatever opacity they have
        // left when the stain goes.
        m_bubbles[static_cast<size_t>(i)]->setOpacity(0);
        m_panel->Particle1(m_stains[static_cast<size_t>(i)]->getPosition(), 0, false, how_many_coin);
        // The last stain's praise is played once the sounds of the tool have been stopped.
        if (m_wiping.vanishedCount() < kStains) BridgeClass::Appriciation();
    };
    handlers.finished = [this] { wipingDone(); };
    m_wiping.setHandlers(std::move(handlers));
}

void DinningHall_Clean::buildObjects() {
    ViewScales s = ViewScales::current();
    for (int i = 0; i < kObjects; ++i) {
        const bool basket = i < kBasketObjects;
        const std::string name = basket ? numberedName("DH_BasketObj_%d.png", i + 1)
                                        : numberedName("DH_DustbeenObj_%d.png", i - kBasketObjects + 1);
        // The index is also the drawing order, so later objects lie on top of earlier ones.
        // Carrying raises an object to 50, and West_Change_Zorde restores this order.
        eng::Sprite* object =
            createSprite(this, name, s.scaled(kObjectHomes[static_cast<size_t>(i)]), s.sx, s.sy, i);
        const int container = basket ? kBasket : kBin;
        object->setTag(kContainerRows[static_cast<size_t>(container)].objectTag);
        m_sorting.addObject(object, container);
    }
}

void DinningHall_Clean::buildContainers() {
    ViewScales s = ViewScales::current();
    BinCountdown::Bin bin = BinCountdown::buildStandardBin(this, kBinPlace, 1, 2, kBinObjects);
    m_containers[kBin] = bin.body;

    eng::Sprite* basket = createSprite(this, "DH_Basket.png", s.scaled(kBasketPlace), s.sx, s.sy, 2);
    const eng::Size size = basket->getContentSize();
    // A child of the basket, centred on it, so it travels along when the basket slides out. Its
    // scale is 1 because the basket's own scale applies to it.
    createSprite(basket, "DH_Basket_Up.png", {size.width / 2, size.height / 2}, 1, 1, 2);
    auto label = eng::Label::createWithTTF(std::to_string(kBasketObjects), "CarterOne.ttf", 50);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(size.width / 2, size.height / 2 - 17);
    basket->addChild(label, 30);
    m_containers[kBasket] = basket;

    // Added in the order of the container indices.
    m_sorting.addBin(bin);
    m_sorting.addBin({basket, label.get(), kBasketObjects});
}

void DinningHall_Clean::buildTools() {
    ViewScales s = ViewScales::current();
    for (int n = 1; n <= 2; ++n) {
        const ToolRow& row = kToolRows[static_cast<size_t>(n - 1)];
        eng::Sprite* button = createSprite(this, "KC_Button.png", s.scaled(row.home), s.sx, s.sy, 0);
        eng::Sprite* icon =
            createSprite(button, numberedName("DH_ToolObj_%d.png", n), kIconInButton, 1, 1, 0);
        // The sprite held by the finger is separate from the button and stays parked until the
        // tool is taken.
        eng::Sprite* sprite = createSprite(this, row.sprite, kParkedPosition, s.sx, s.sy, kToolZ);
        sprite->setAnchorPoint(row.anchor);
        eng::ParticleSystem* fountain =
            n - 1 == kSpray
                ? createStoppedParticles(sprite, "fountain.plist", kFountainInSpray, s.sx, s.sy, 1)
                : nullptr;
        m_tools.add({button, icon, row.home, sprite, row.grip, fountain});
    }
    // The towel waits for the spray to be finished.
    m_tools.tool(kTowel).button->setOpacity(180);
    m_tools.tool(kTowel).icon->setOpacity(180);
    // The probe marks the area in which a tool works. Its drawing order of -55 puts it behind the
    // background at 0, so it is not seen.
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy * ScaleXY, kProbeZ);
}

// --- touches ---------------------------------------------------------------------------------

bool DinningHall_Clean::onTouchBegan(Vec2 p) {
    // While something is held, a further touch is accepted but picks up nothing.
    if (m_inHand != InHand::Nothing) return true;
    pickObject(p);
    // Objects come first: a tool is looked for only if the touch found no object.
    if (m_inHand == InHand::Nothing) {
        const int tool = m_tools.toolAt(p);
        if (tool >= 0) takeTool(tool, p);
    }
    return true;
}

void DinningHall_Clean::pickObject(Vec2 p) {
    const int object = m_sorting.pick(p);
    if (object < 0) return;
    Tap_Sound();
    m_hints[0]->HideHand();
    m_inHand = InHand::Object;
    const int container = object < kBasketObjects ? kBasket : kBin;
    // The arrow helps only until the container has received its first object, when dropObject
    // lowers its opacity to 250. Picking up object 3 points at the basket, object 15 at the bin.
    if (m_containers[static_cast<size_t>(container)]->getOpacity() == kUntouched)
        m_hints[0]->ArrowHint(
            ViewScales::current().scaled(kContainerRows[static_cast<size_t>(container)].arrow),
            kArrowRotation, 0, kArrowScale, -1);
}

void DinningHall_Clean::takeTool(int tool, Vec2 p) {
    Tap_Sound();
    // The panel stays hidden while a tool is held. Each way of letting go shows it again:
    // onTouchEnded, sprayingDone and wipingDone.
    m_panel->Hide_Panal();
    m_tools.take(tool, p);  // the column slides out (Tool_Out)
    if (tool == kSpray) {
        m_inHand = InHand::Spray;
        // This effect loops, so it sounds until one of the stopAllEffects calls ends it.
        eng::AudioEngine::getInstance()->playEffect("Mouth Spray.mp3", true);
        pointAtStains(true);
    } else {
        m_inHand = InHand::Towel;
        pointAtStains(false);
    }
}

void DinningHall_Clean::pointAtStains(bool unsprayedOnly) {
    for (int i = 0; i < kStains; ++i) {
        eng::Sprite* stain = m_stains[static_cast<size_t>(i)];
        // The spray's arrows go to stains still at 255, the towel's to all that are not yet at 0.
        // A half-wiped stain at 120 gets an arrow for the towel but not for the spray.
        if (unsprayedOnly ? stain->getOpacity() != kUnsprayed : stain->getOpacity() == 0) continue;
        m_hints[static_cast<size_t>(i)]->ArrowHint(stain->getPosition(), kArrowRotation, 0, kArrowScale, -1);
    }
}

void DinningHall_Clean::onTouchMoved(Vec2 p) {
    switch (m_inHand) {
        case InHand::Nothing:
            return;
        case InHand::Object:
            m_sorting.carry(p);
            return;
        case InHand::Spray:
            m_tools.follow(p);
            WaterSpred_Check();
            return;
        case InHand::Towel:
            m_tools.follow(p);
            Towel_Check();
            m_rubSound.play();
            return;
    }
}

void DinningHall_Clean::onTouchEnded(Vec2) {
    // Stopped before the early return, because wipingDone can empty the hand while the finger is
    // still down.
    m_rubSound.stop();
    // sprayingDone and wipingDone have then already sent the tool back, so the release must not
    // put it down a second time.
    if (m_inHand == InHand::Nothing) return;
    const InHand was = std::exchange(m_inHand, InHand::Nothing);
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_panel->Show_Panal();
    // As long as homeTime, so a dropped object is back in place before the next touch counts.
    pauseTouchesFor(0.2f);
    for (int i = 0; i < kStains; ++i) m_hints[static_cast<size_t>(i)]->HideArrow();
    if (was == InHand::Object)
        dropObject();
    else
        m_tools.putDown();  // flies back to its button; the column comes home (Tool_Come)
}

void DinningHall_Clean::dropObject() {
    if (!m_sorting.isOverBin()) {
        // The other container counts as floor.
        m_sorting.sendHome([this] { West_Change_Zorde(); });
        return;
    }
    // The object is binned before counted() is compared below, so the 24th object itself triggers
    // sortingDone.
    const int object = m_sorting.bin();
    const int container = object < kBasketObjects ? kBasket : kBin;
    eng::Node* body = m_containers[static_cast<size_t>(container)];
    body->setOpacity(kLandedIn);
    Change_ObjParant(object);
    const Vec2 burst = container == kBin ? ViewScales::current().scaled(kBinBurst) : body->getPosition();
    m_panel->Particle1(burst, kSortedBurstDelay, false, how_many_coin);
    if (m_sorting.counted() == kObjects) sortingDone(container);
}

void DinningHall_Clean::sortingDone(int lastContainer) {
    const Vec2 binOut = lastContainer == kBin ? kContainerRows[kBin].out : kBinOutAfterBasket;
    // The containers start leaving after 1 s and take 0.5 s; the tools start coming in after 1.2
    // s, so the two movements overlap.
    m_sorting.slideOut(kContainersLeaveAfter, kBin, binOut);
    m_sorting.slideOut(kContainersLeaveAfter, kBasket, kContainerRows[kBasket].out);
    m_tools.enter(kToolsEnterAfter, kToolsEnterGap, [this] { ToolEntry(); });
}

void DinningHall_Clean::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void DinningHall_Clean::ToolEntry() {
    eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3", false, 1.0f, 0.0f, 1.0f);
}

void DinningHall_Clean::Tool_Come() {
    m_tools.comeHome();
}

void DinningHall_Clean::Tool_Out() {
    m_tools.out();
}

void DinningHall_Clean::Change_ObjParant(int object) {
    const int container = object < kBasketObjects ? kBasket : kBin;
    m_sorting.landInside(object, kContainerRows[static_cast<size_t>(container)].landing);
}

void DinningHall_Clean::West_Change_Zorde() {
    // Sorted objects are below full opacity and are skipped, which leaves the order they have
    // inside their container untouched. A loose object 7 goes from 50 back to 7.
    for (int i = 0; i < kObjects; ++i)
        if (eng::Node* object = m_sorting.object(i); object->getOpacity() == 255) object->setLocalZOrder(i);
}

void DinningHall_Clean::WaterSpred_Check() {
    const eng::Rect tip = m_tools.tip();
    for (int i = 0; i < kStains; ++i) {
        eng::Sprite* stain = m_stains[static_cast<size_t>(i)];
        // Only stains at 255 count. Lowering a stain to 254 below keeps it from being counted
        // again while the spray stays over it, so m_sprayed reaches 10 with ten different stains.
        if (stain->getOpacity() != kUnsprayed || !stain->getBoundingBox().intersectsRect(tip)) continue;
        m_hints[static_cast<size_t>(i)]->HideArrow();
        stain->setOpacity(kSprayed);
        m_bubbles[static_cast<size_t>(i)]->setVisible(true);
        ++m_sprayed;
    }
    // m_sprayed stays at 10 afterwards; the test of the hand keeps a later call from finishing the
    // spray again.
    if (m_sprayed == kStains && m_inHand == InHand::Spray) sprayingDone();
}

void DinningHall_Clean::sprayingDone() {
    // The spray's loop stops first, so the praise is heard.
    eng::AudioEngine::getInstance()->stopAllEffects();
    BridgeClass::Appriciation();
    m_tools.finish();  // flies back, button and icon dim for good, the column comes home
    // The finger may still be down. With the hand empty, its further moves do nothing, and the
    // towel needs a new touch.
    m_inHand = InHand::Nothing;
    m_tools.tool(kTowel).button->setOpacity(255);
    m_tools.tool(kTowel).icon->setOpacity(255);
    m_panel->Show_Panal();
}

void DinningHall_Clean::Towel_Check() {
    m_wiping.rub(m_tools.tip());
}

void DinningHall_Clean::wipingDone() {
    eng::AudioEngine::getInstance()->stopAllEffects();
    // The tenth stain's praise, which the vanished handler left out.
    BridgeClass::Appriciation();
    m_tools.finish();
    m_inHand = InHand::Nothing;
    // The last stain's coins are booked already, so nothing is lost with the hall.
    eng::Director::getInstance()->replaceScene(dininghall_decoration::createScene());
    m_panel->Show_Panal();
}

void DinningHall_Clean::Sound_Allow() {
    m_rubSound.rearm();
}
