/*
 * Sets up the close-up in which food goes into a bin and a sponge then rubs stains away, mostly as
 * tables of places and numbers handed to the shared mechanics. init configures the base first,
 * then buildFridge creates the pictures and registers items, bin and sponge with m_bin and
 * m_tools, and finishSetUp comes last. Later the base calls back through land, allToolsFinished
 * and tapAfterTools, which throw a piece into the bin, show the done button and leave for the fan
 * repair. Scene places pass through ViewScales before use, while places inside a parent sprite
 * stay unscaled.
 */
#include "scenes/kitchen/FridgeCleanView.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "scenes/kitchen/FridgeFanRepairView.h"
#include "scenes/kitchen/SpongeAndSpray.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

setting_panel* setting_FridgeClean = nullptr;
Hand_Indication* hand_FridgeClean = nullptr;

namespace {

using eng::Vec2;

// Row order matters: the rows are matched in turn with the numbered garbage pictures, and row 0 is
// also where the opening hint in init starts.
constexpr std::array<Vec2, 8> kItems = {
    {{172, 84}, {365, 415}, {330, 70}, {148, 400}, {201, 555}, {105, 255}, {321, 559}, {319, 236}}};
static_assert(kItems.size() == 8);
constexpr std::array<Vec2, 14> kStains = {{{123, 426},
                                           {764, 535},
                                           {603, 564},
                                           {924, 598},
                                           {256, 373},
                                           {104, 575},
                                           {73, 179},
                                           {375, 463},
                                           {177, 201},
                                           {266, 426},
                                           {90, 91},
                                           {100, 521},
                                           {221, 272},
                                           {388, 190}}};
static_assert(kStains.size() == 14);

constexpr Vec2 kFridgePlace{503, 370};
constexpr Vec2 kButtonHome{960, 405};
constexpr Vec2 kIconPlace{55, 62};
constexpr float kIconScale = 0.7f;
constexpr Vec2 kDonePlace{962, 712};
constexpr float kProbeScale = 1.3f;

constexpr KitchenCloseUp::Numbers kCloseUp = {
    .countsInFinger = false, .burstDelay = 0.4f, .hintTarget = {946, 94}, .hintScale = 0.5f};
constexpr BinCountdown::Numbers kBinNumbers = {
    .carryOffset = {0, 100},
    .carryScaled = false,
    .onPick = BinCountdown::OnPick::ToCarryPoint,
    .carriedZ = 23,  // above the bin's front
    .homeZ = 1,
    .homeTime = 0,
    .binnedTag = 10,
    .binIn = {828, 70},
    .binOut = {1500, 70},
};
constexpr BinCountdown::ThrowLanding kLanding = {.end = {842, 32},
                                                 .z = 20};  // between the bin's back and front
// The same point as kBinNumbers.binOut; keep the two equal, so that the bin waits where it would
// also slide out to. Its working place, binIn, has the same y of 70, so the slide is purely
// horizontal.
constexpr Vec2 kBinWaiting{1500, 70};
constexpr float kBinScale = 1.5f;
constexpr Vec2 kDropOrigin{668, 175};     // design units
constexpr eng::Size kDropSize{300, 100};  // raw
constexpr Vec2 kLabelFromCentre{-60, 20};
constexpr float kBinInAfter = 1.5f;

constexpr CloseUpTools::Numbers kSpongeNumbers = {.rubOut = {.step = 10, .threshold = 10},
                                                  .burstDelay = 0.5f};
constexpr ToolColumn::Grip kGrip = {{0, 60}, {0, 80}, false};

}  // namespace

eng::Ptr<eng::Scene> FridgeCleanView::createScene() {
    return sceneWith(new FridgeCleanView());
}

bool FridgeCleanView::init() {
    if (!SceneLayer::init()) return false;
    isFullAdShouldShow = false;
    isLevelClean = true;
    setUpCloseUp(kCloseUp, kBinNumbers, {&setting_FridgeClean, &hand_FridgeClean, {215, 710}, {350, 710}},
                 kSpongeNumbers, SpongeAndSpray::kScrub);
    buildFridge();

    // Needs buildFridge to have run, since the bin's two sprites are only handed to m_bin in
    // buildBin.
    m_bin.slideIn(kBinInAfter);
    ViewScales s = ViewScales::current();
    // Shows the drag for the first item only, from its table place to the close-up's hint target,
    // so the hint follows when either entry is changed.
    m_hint->OneWayMove(s.scaled(kItems[0]), s.scaled(kCloseUp.hintTarget), 0, 2.3f, 0.5f, -1);
    finishSetUp();
    return true;
}

void FridgeCleanView::buildFridge() {
    ViewScales s = ViewScales::current();
    createSprite(this, "UP_FCV_BG.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_FCV_Fridge.png", s.scaled(kFridgePlace), s.sx, s.sy, 0);
    eng::Sprite* button = createSprite(this, "KC_Button.png", s.scaled(kButtonHome), s.sx, s.sy, 10);
    // The numbered panel picture is replaced straight away by the setTexture call; to change the
    // icon the child sees, change the name there.
    eng::Sprite* icon = createSprite(button, numberedName("Tv_PanelTool%d.png", 1), kIconPlace,
                                     kIconScale * s.sx, kIconScale * s.sy, 0);
    icon->setTexture("UP_Crw_UseTool1.png");
    // The items must join m_bin before buildBin runs, because that reads objectCount for both the
    // label and the bin's starting count. With the eight rows of kItems the label starts at 8;
    // built the other way round it would start at 0.
    for (eng::Sprite* item : createNumberedSprites(this, "UP_FCV_Garbage%d.png", kItems, s.sx, s.sy, 0))
        m_bin.addObject(item);
    std::vector<eng::Sprite*> stains =
        createNumberedSprites(this, "UP_FCV_SpongeDirt%d.png", kStains, s.sx, s.sy, 0);
    buildBin();
    buildSponge(button, icon, stains);
    m_done.build(this, kDonePlace);
}

void FridgeCleanView::buildBin() {
    ViewScales s = ViewScales::current();
    // The bin is two sprites so that food can fall inside it: back at z 10, a thrown item at 20,
    // front at 22, and an item still in the finger at 23. A change to one of these z-orders has to
    // keep that sequence.
    eng::Sprite* front = createSprite(this, "UP_FCV_Dusbinfront.png", s.scaled(kBinWaiting), kBinScale * s.sx,
                                      kBinScale * s.sy, 22);
    eng::Sprite* back = createSprite(this, "UP_FCV_DusbinBack.png", s.scaled(kBinWaiting), kBinScale * s.sx,
                                     kBinScale * s.sy, 10);
    const eng::Size size = front->getContentSize();
    auto label = eng::Label::createWithTTF(std::to_string(m_bin.objectCount()), "CarterOne.ttf", 40);
    label->setTextColor({0, 0, 0, 255});
    // Measured in the front's own unscaled space, as the label is its child and grows with it by
    // kBinScale. For a front of 200 x 160 the label would sit at (100 - 60, 80 + 20) = (40, 100).
    label->setPosition(Vec2(size.width / 2, size.height / 2) + kLabelFromCentre);
    front->addChild(label, 30);
    // Items count where they are let go, over the bin's opening, wherever the bin is.
    const eng::Rect drop(kDropOrigin.x * s.sx, kDropOrigin.y * s.sy, kDropSize.width, kDropSize.height);
    // The rectangle's corner follows the view scales but its size does not: with both scales at 2
    // it starts at (1336, 350) and still measures 300 x 100.
    m_bin.addBin({front, label.get(), m_bin.objectCount(), drop, {back}});
}

// stains is a view of a vector local to buildFridge, so it is valid only during this call; code
// that needs the stains later must keep the sprite pointers, not the span.
void FridgeCleanView::buildSponge(eng::Sprite* button, eng::Sprite* icon,
                                  std::span<eng::Sprite* const> stains) {
    ViewScales s = ViewScales::current();
    eng::Sprite* sponge =
        createSprite(this, numberedName("Tv_UseTool%d.png", 1), kParkedPosition, s.sx, s.sy, 20);
    sponge->setTexture("UP_SRC_PanelTool2.png");
    sponge->setVisible(false);
    m_tools.makeProbe(this, kProbeScale * s.sx, kProbeScale * s.sy, 0);
    eng::ParticleSystem* foam = createStoppedParticles(this, "bubblesSoap.plist", kParkedPosition, 1, 1, 10);

    CloseUpTools::Tool tool;
    tool.column = {button, icon, kButtonHome, sponge, kGrip, foam};
    tool.hintRotation = -45;
    tool.wiggles = true;
    tool.scrubs = true;
    m_tools.add(tool, stains);
}

// Returns false without side effects when the done button was not hit. On true this scene is
// already being replaced, directly and with no fade.
bool FridgeCleanView::tapAfterTools(Vec2 p) {
    if (!m_done.tap(p)) return false;
    Tap_Sound();
    eng::Director::getInstance()->replaceScene(FridgeFanRepairView::createScene());
    return true;
}

void FridgeCleanView::land(int piece) {
    m_bin.throwIn(piece, kLanding);
}

// The button was built in buildFridge but is shown only here, once the guiding hand is out of the
// way; tapAfterTools then handles its tap.
void FridgeCleanView::allToolsFinished() {
    m_hint->HideHand();
    m_done.show();
}
