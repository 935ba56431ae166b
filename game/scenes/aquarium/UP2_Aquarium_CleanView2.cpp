/*
 * Runs the cleaning of one tank as a chain in which each finished step unlocks the next: drain
 * wheel, pipe crack, cloth, lifting machine, scissors, suction. There is no step counter; progress
 * lives in sprite opacities, in the blades' tags and in which tools ToolColumn has enabled. A
 * touch may tap the scenery or take a tool, moves go to the method of the tool in hand, and the
 * RubOut handlers or the last cut blade end a step. init has to build the sprites before the rules
 * that refer to them and start listening to touches last.
 */
#include "scenes/aquarium/UP2_Aquarium_CleanView2.h"

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"
#include "scenes/aquarium/UP2_Aquarium_PipeView.h"
#include "services/AdBridge.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// Null until init passes them to keepInGlobal along with m_panel and m_hints; the methods below
// use the members, not these.
setting_panel* UP2_Aqua_Clean2Setting = nullptr;
Hand_Indication* UP2_Aqua_clean2_Indication = nullptr;

namespace {

using eng::Vec2;
using Self = UP2_Aquarium_CleanView2;

constexpr int kPanelZ = 1000, kHintZ = 500;
constexpr Vec2 kCoinCounter{240, 719}, kProgressBar{380, 719};  // raw
// Hand tools at 10 are drawn over the tank's pictures at 0 to 2, yet under the hints at 500 and
// the settings panel at 1000.
constexpr int kFront = 1, kSprayZ = 2, kWaterStainZ = 2, kHandZ = 10, kProbeZ = -200, kMachineZ = 2;
constexpr float kWideScale = 0.8f, kKeyBackAfter = 1.5f, kHideAdsEvery = 1;

// The tank, in the order it is built.
constexpr Vec2 kBackWallAt{519, 456}, kHouseAt{515, 445};
constexpr std::array<Vec2, Self::kStains> kStainsAt = {
    {{728.34f, 290.4f}, {609.35f, 288}, {474.14f, 356.4f}, {744.56f, 378}, {503.89f, 262.8f}}};
struct Blade {
    int picture;
    Vec2 at;
};
// Thirteen blades share eight pictures: picture 4 appears twice and picture 5 five times. A blade
// is therefore known by its index in this table, not by its picture number.
constexpr std::array<Blade, Self::kBlades> kBladesAt = {{{1, {191, 331}},
                                                         {2, {333, 319}},
                                                         {3, {738, 212}},
                                                         {4, {410, 670}},
                                                         {4, {256, 695}},
                                                         {6, {188, 651}},
                                                         {7, {802, 741}},
                                                         {8, {263, 246}},
                                                         {5, {144, 699}},
                                                         {5, {520, 741}},
                                                         {5, {735, 692}},
                                                         {5, {633, 727}},
                                                         {5, {863, 719}}}};
constexpr std::array<Vec2, Self::kWaterStains> kWaterStainsAt = {{{201, 63}, {806, 58}, {513, 56}}};
constexpr Vec2 kFishAt{511, 108}, kFishGone{1500, 108};  // the fish's way out is raw
constexpr float kFishWait = 1, kFishSwim = 2;
constexpr Vec2 kWaterAt{564, 184};
constexpr Vec2 kRipplesAt{780, 700}, kBubblesAt{800, 500}, kGlassAt{671, 401};
constexpr Vec2 kRoomAt{512, 384}, kBoardAt{509, 121}, kPipeAt{1019, 491};
constexpr Vec2 kWheelAt{983, 543}, kSecondWheelAt{983, 452}, kCrackAt{995, 704}, kCrackSprayAt{999, 659};
constexpr Vec2 kInfoBoardAt{931, 224};

// The tool panel, the tools and the machine.
constexpr Vec2 kPanelWaits{-500, 388};
constexpr std::array<Vec2, Self::kTools> kBubblesOnPanel = {{{96, 556}, {96, 405}, {96, 257}, {96, 103}}};
// Index i in kBubblesOnPanel, kIcons, kHandTools and kGrips belongs to tool i + 1, so reordering
// one table means reordering all four.
constexpr std::array<const char*, Self::kTools> kIcons = {
    "UP2_Aquarium_Clean_House_Cl_Tool1.png", "UP2_Aquarium_Clean_House_PTool4.png",
    "UP2_Aquarium_Clean_House_Cl_Tool2.png", "UP2_Aquarium_Clean_House_PTool6.png"};
constexpr std::array<const char*, Self::kTools> kHandTools = {
    "Vollyball_Panel_Use_Tool_2.png", "UP2_Aquarium_Clean_House_PTool4.png", "TubeBoat_UseTool1.png",
    "UP2_Aquarium_Clean_House_UTool6.png"};
// Tool numbers start at 1 so that m_current can use 0 for none. Arrays and the column count from
// 0: kSuctionTool, 4, is found at index 3.
constexpr int kCloth = 1, kMachineCall = 2, kScissors = 3, kSuctionTool = 4;
// The second grip is empty because that tool never comes into the finger: takeTool calls the
// machine and returns before m_column.take.
constexpr std::array<ToolColumn::Grip, Self::kTools> kGrips = {{
    {.spriteOffset = {60, -70}, .probeOffset = {60, -300}},
    {},
    {.spriteOffset = {0, 50}, .probeOffset = {-80, 100}},
    AquariumTank::kSuctionGrip,
}};
constexpr Vec2 kProbeWaits{4, 2}, kClothProbe{3, 2}, kScissorsProbe{2, 2};
constexpr float kFirstIconScale = 0.9f, kPanelEntry = 0.5f;
constexpr Vec2 kMachineWaits{-600, 187};
constexpr Vec2 kLeavesOnScissors{70, 180};  // raw
constexpr int kLeavesZ = 50;
constexpr float kLeavesFor = 1;

// The drain and the crack.
constexpr float kDrainTime = 4;
constexpr Vec2 kCrackHintAt{994.25f, 646};
constexpr int kCrackHintTurn = 90;
constexpr float kCrackHintScale = 0.7f, kCrackGoesAfter = 1, kPipeFade = 0.5f;
constexpr int kToolOneAfterPipe = 1;

// The cloth, the machine, the scissors and the suction.
constexpr RubOut::Numbers kWipeNumbers = {.step = 5, .threshold = 9};
constexpr SoundWindow::Numbers kClothSound = {.file = "WaterClean.mp3", .window = 3.37f};
constexpr Vec2 kMachineHintAt{132, 178}, kMachineRest{152, 187};  // x loses i5Width
constexpr float kMachineHintAfter = 2, kMachineHintScale = 0.6f, kMachineWait = 0.5f, kMachineIn = 1;
constexpr eng::Rect kMachineArea{62, 134, 100, 100};  // raw; x loses i5Width
constexpr Vec2 kMachineBurstAt{62, 146};              // raw; x loses i5Width
constexpr float kMachinePraiseAfter = 0.6f, kGlassLift = 730, kGlassLiftTime = 2;
constexpr float kMachineLeavesAfter = 1, kMachineLeaves = 1, kMachineLeavesBy = -500;
constexpr float kPanelBackAfterMachine = 2;
constexpr int kScissorsAfterMachine = 2;
constexpr SoundWindow::Numbers kScissorsSound = {.file = "Scissors.mp3", .window = 1};
constexpr float kSnipFrame = 0.2f;
constexpr int kCutTag = 10, kStandingTag = -1;
constexpr float kBladeWait = 0.1f, kBladeRock = 2, kBladeRockTime = 0.15f, kBladeFall = -1200,
                kBladeFallTime = 2;
constexpr float kBladeBurstAfter = 0.3f;
constexpr int kSuctionAfterScissors = 1;
constexpr float kPanelBackAfterScissors = 1;
constexpr RubOut::Numbers kSuctionNumbers = {.step = 5, .threshold = 9};
constexpr float kStarsAfter = 1, kReplaceAfter = 2, kDecorationFade = 0.5f;

// Hints.
constexpr float kArrowScale = 0.5f;
// Opacity doubles as state. tapCrack and tapMachine answer at exactly 255, so 254 makes a sprite
// deaf to taps while it looks the same. Changing an opacity for looks, with a fade for example,
// would also change what can be tapped.
constexpr uint8_t kLive = 255, kUsed = 254, kDimmed = 150;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

/// A design point whose x loses the inset once scaled.
[[nodiscard]] Vec2 inset(Vec2 p) {
    // With sx and sy at 1 and an i5Width of 40, (152, 187) becomes (112, 187). The inset comes off
    // after scaling, so it is not itself scaled.
    const ViewScales s = ViewScales::current();
    return {p.x * s.sx - static_cast<float>(i5Width), p.y * s.sy};
}

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_CleanView2::createScene() {
    return sceneWith(new UP2_Aquarium_CleanView2());
}

bool UP2_Aquarium_CleanView2::init() {
    if (!SceneLayer::init()) return false;
    schedule([this](float) { hideads(); }, kHideAdsEvery, "hideads");
    // buildDirtRules reads sprites made by buildTank, and fishLeaves needs both m_wheel and
    // m_hints. Touches are listened to after m_panel and m_hints are set, because the touch
    // methods use both without a null check.
    buildTank();
    buildPipe();
    buildTools();
    buildDirtRules();
    isFullAdShouldShow = true;
    how_open = 3;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(UP2_Aqua_Clean2Setting, m_panel);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(UP2_Aqua_clean2_Indication, m_hints);
    AquariumTank::fishLeaves(m_fish, kFishWait, kFishSwim, m_wheel, m_hints, kFishGone);
    // The anchor's x of 0.5, set below, centres this squeeze to 80 per cent, so both sides give up
    // the same width.
    if (isIphon5) setScaleX(kWideScale);
    listenToSceneTouches();
    after(kKeyBackAfter, [this] { EnabledKeyBack(); });
    setAnchorPoint({0.5f, 1});
    return true;
}

void UP2_Aquarium_CleanView2::onExit() {
    // stop() is called here, on each finger lift and in allStainsGone, so it may come twice in a
    // row or when no suction was started.
    m_suction.stop();
    SceneLayer::onExit();
}

void UP2_Aquarium_CleanView2::hideads() {
    AdBridge::Hide_Banner();
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_CleanView2::buildTank() {
    const ViewScales s = ViewScales::current();
    m_backWall = createSprite(this, "UP2_Aquarium_Clean_House_BG1.png", s.scaled(kBackWallAt), 1, 1, 0);
    m_glassPicture = createSprite(this, "UP2_Aquarium_Clean_House_BG2.png", s.scaled(kHouseAt), 1, 1, 0);
    // The dirt in one loop: a stain, a blade, a water stain, as long as each lasts.
    for (size_t i = 0; i < kBlades; ++i) {
        // kBlades is the largest of the three counts, so one index serves all: i = 0 makes a
        // stain, a blade and a water stain, i = 4 a stain and a blade, i = 12 a blade alone. A
        // stain count above kBlades would leave null sprites for buildDirtRules to add.
        if (i < kStains)
            m_stainSprites[i] =
                createSprite(this, numberedName("UP2_Aquarium_Clean_House_VacD%d.png", int(i) + 1),
                             s.scaled(kStainsAt[i]), 1, 1, 0);
        m_blades[i] =
            createSprite(this, numberedName("UP2_Aquarium_Clean2_Grass%d.png", kBladesAt[i].picture),
                         s.scaled(kBladesAt[i].at), 1, 1, 0);
        // ShowHint looks for this tag to find a blade still to be cut; bladeCut replaces it.
        m_blades[i]->setTag(kStandingTag);
        if (i < kWaterStains)
            m_waterStainSprites[i] =
                createSprite(this, numberedName("UP2_Aquarium_clean2_WaterD%d.png", int(i) + 1),
                             s.scaled(kWaterStainsAt[i]), 1, 1, kWaterStainZ);
    }
    createSprite(this, "UP2_Aquarium_Clean_House_up.png", s.scaled(kHouseAt), 1, 1, 0);
    m_fish = AquariumTank::addFish(this, "UP2_Aquarium_LevelFish3", s.scaled(kFishAt), "Sad", kFront);
    m_water = AquariumTank::addWavingWater(this, s.scaled(kWaterAt), kFront).water;
    m_ripples = createRunningParticles(this, "WawParticle.plist", s.scaled(kRipplesAt), 1, 1, kFront);
    m_bubbles = createRunningParticles(this, "bubble.plist", s.scaled(kBubblesAt), 1, 1, kFront);
    // The glass stands in front of the blades and stains at z 0 until tapMachine lifts it. The
    // water stains have a higher z than the glass, so they show on it and are wiped before it
    // goes.
    m_glass = createSprite(this, "UP2_Aquarium_Clean_Glass.png", s.scaled(kGlassAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_BG.png", s.scaled(kRoomAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_Panel.png", s.scaled(kBoardAt), 1, 1, kFront);
}

void UP2_Aquarium_CleanView2::buildPipe() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP2_Aquarium_Clean_House_Pipe.png", s.scaled(kPipeAt), 1, 1, kFront);
    m_wheel = createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kWheelAt), 1, 1, kFront);
    m_wheel->setOpacity(kUsed);
    // A second wheel stands on the pipe; it never turns.
    createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kSecondWheelAt), 1, 1, kFront)
        ->setOpacity(kUsed);
    // The crack sprays from the start but can be tapped only once the tank is empty.
    m_crack = createSprite(this, "UP2_Aquarium_Clean_House_PipeCrack.png", s.scaled(kCrackAt), 1, 1, kFront);
    m_crack->setOpacity(kUsed);
    m_crackSpray =
        createRunningParticles(this, "PipeCrackParticle.plist", s.scaled(kCrackSprayAt), 1, 1, kSprayZ);
    m_crackSpray->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    createSprite(this, "UP2_Aquarium_InfoBoard3.png", s.scaled(kInfoBoardAt), 1, 1, kFront);
}

void UP2_Aquarium_CleanView2::buildTools() {
    const ViewScales s = ViewScales::current();
    const AquariumTank::ToolPanel panel = AquariumTank::buildToolPanel(
        this, "UP2_Aquarium_Dec_Panel.png", kBubblesOnPanel, kIcons, s.scaled(kPanelWaits));
    m_toolPanel = panel.panel;
    // Icons and hand sprites are stored in tool order and added to the column in the same order
    // below. That is what lets takeTool, Enble_Tool and Disable_Tool turn a tool number into a
    // column index by taking off 1.
    for (size_t i = 0; i < kTools; ++i) {
        m_icons[i] = panel.icons[i];
        m_handTools[i] = createSprite(this, kHandTools[i], kParkedPosition, 1, 1, kHandZ);
    }
    m_column = ToolColumn({.dimmed = kDimmed, .flyTime = 0, .probePicture = "dummy_dot.png"});
    m_column.makeProbe(this, kProbeWaits.x, kProbeWaits.y, kProbeZ);
    m_column.setPanel(m_toolPanel, AquariumTank::panelMoves());
    for (size_t i = 0; i < kTools; ++i)
        m_column.add(
            {.button = panel.bubbles[i], .icon = m_icons[i], .sprite = m_handTools[i], .grip = kGrips[i]});
    m_machine =
        createSprite(this, "UP2_Aquarium_Clean_House_PTool4_2.png", s.scaled(kMachineWaits), 1, 1, kMachineZ);
    // Any value but 255 keeps tapMachine from answering; callMachine makes the machine live.
    m_machine->setOpacity(kDimmed);
    // A child of the scissors sprite, so the burst travels with the tool and its position is in
    // the scissors' own space.
    m_leaves = createStoppedParticles(m_handTools[kScissors - 1], "LeafCutting.plist", kLeavesOnScissors, 1,
                                      1, kLeavesZ);
    m_leaves->setDuration(kLeavesFor);
    m_icons[kCloth - 1]->setScale(kFirstIconScale);
}

void UP2_Aquarium_CleanView2::buildDirtRules() {
    // Sprites are added in array order, so the index a handler receives also fits
    // m_waterStainSprites or m_stainSprites. The handlers use m_hints and m_panel, which are still
    // null at this point; they run from touches, which start after init has set both.
    m_waterStains = RubOut(kWipeNumbers);
    for (eng::Sprite* stain : m_waterStainSprites) m_waterStains.add(stain);
    m_waterStains.setHandlers({.vanished = [this](int i) { waterStainGone(i); },
                               .finished =
                                   [this] {
                                       // The finger is still down when the last water stain goes.
                                       // Clearing m_inHand makes the remaining moves and the
                                       // coming lift leave the cloth alone, and the machine's tool
                                       // is enabled without delay.
                                       m_clothSound.cutKeepingWindow();
                                       m_inHand = false;
                                       m_column.letGo();
                                       Disable_Tool(0, kCloth);
                                       Enble_Tool(0, kMachineCall);
                                       m_column.comeHome();
                                   }});
    // The boxes are measured while the blades stand, in m_blades order, so the index that apply
    // returns is also the blade's index.
    for (eng::Sprite* blade : m_blades) m_bladeSpots.add(blade->getBoundingBox());
    m_stains = RubOut(kSuctionNumbers);
    for (eng::Sprite* stain : m_stainSprites) m_stains.add(stain);
    m_stains.setHandlers({.rubbed = [this](int) { m_hints->HideArrow1(); },
                          .vanished = [this](int i) { stainGone(i); },
                          .finished = [this] { allStainsGone(); }});
    // The two sounds are given different sprites, which keeps the cloth's window and the scissors'
    // window apart.
    m_clothSound = SoundWindow(m_backWall, kClothSound);
    m_scissorsSound = SoundWindow(m_glassPicture, kScissorsSound);
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_CleanView2::onTouchBegan(Vec2 p) {
    // Draining this tank pays nothing; once the water is out the hand points at the crack.
    AquariumTank::turnWheel({.wheel = m_wheel,
                             .water = m_water,
                             .ripples = m_ripples,
                             .bubbles = m_bubbles,
                             .time = kDrainTime,
                             .tapSound = "tapbutton.mp3",
                             .emptied =
                                 [this] {
                                     // Until this callback runs the crack is at 254, so tapping
                                     // the spraying pipe does nothing. The hint and the tap are
                                     // released together.
                                     m_hints->Blink(ViewScales::current().scaled(kCrackHintAt),
                                                    kCrackHintTurn, 0, kCrackHintScale, -1);
                                     m_crack->setOpacity(kLive);
                                 }},
                            p, m_hints);
    // Both taps test their own sprite's opacity first, so each touch can be offered to both and
    // their results are not needed.
    tapCrack(p);
    tapMachine(p);
    // The same touch may take a tool, once the panel stands still.
    if (const int i = AquariumTank::toolToTake(m_column, nullptr, m_inHand, p); i >= 0) takeTool(i, p);
    return true;
}

bool UP2_Aquarium_CleanView2::tapCrack(Vec2 p) {
    if (m_crack->getOpacity() != kLive || !m_crack->getBoundingBox().containsPoint(p)) return false;
    play("tapbutton.mp3");
    m_hints->HideHand();
    BridgeClass::admobFullAd();
    pushForScene("UP2_Aquarium_PipeView", &UP2_Aquarium_PipeView::createScene, {kPipeFade});
    // This scene's clock stands still under the pipe fitting, so the crack goes only once it has
    // popped.
    m_crack->setOpacity(kUsed);
    // Counted from the return to this scene: after 1 s the crack and its spray go and the panel
    // starts to come in, and the cloth is enabled 1 s later, at 2 s. The opacity set just above
    // keeps a second tap from pushing the pipe scene again.
    m_crack->runAction(
        eng::Sequence::create({eng::DelayTime::create(kCrackGoesAfter), eng::CallFunc::create([this] {
                                   m_crack->setVisible(false);
                                   m_crackSpray->stopSystem();
                                   Panal_Enter();
                                   Enble_Tool(kToolOneAfterPipe, kCloth);
                               })}));
    return true;
}

bool UP2_Aquarium_CleanView2::tapMachine(Vec2 p) {
    const auto in = static_cast<float>(i5Width);
    // This area is not multiplied by the view scales; x just loses the inset. With i5Width at 0 it
    // spans x 62 to 162 and y 134 to 234, which holds both the resting place (152, 187) and the
    // hint (132, 178) at scale 1. Moving one means checking the others.
    const eng::Rect area{kMachineArea.origin.x - in, kMachineArea.origin.y, kMachineArea.size.width,
                         kMachineArea.size.height};
    if (m_machine->getOpacity() != kLive || !area.containsPoint(p)) return false;
    play("beep_01.mp3");
    m_hints->HideHand();
    // Set before the actions start: the glass moves by a relative distance, so a second accepted
    // tap would lift it again and pay again.
    m_machine->setOpacity(kUsed);
    after(kMachinePraiseAfter, [this] { appriciation(); });
    m_panel->Particle1({kMachineBurstAt.x - in, kMachineBurstAt.y}, 0, false, how_many_coin);
    m_machine->setTexture("UP2_Aquarium_Clean_House_UTool4_1.png");
    // The parts are timed to end together, 2 s after the tap: the glass rises for 2 s, the machine
    // waits 1 s and leaves in 1 s, and the panel and the scissors each have a delay of 2 s.
    m_glass->runAction(eng::MoveBy::create(kGlassLiftTime, {0, kGlassLift * ViewScales::current().sy}));
    m_machine->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kMachineLeavesAfter),
         eng::MoveBy::create(kMachineLeaves, {kMachineLeavesBy * ViewScales::current().sx, 0})}));
    AquariumTank::panelIn(m_toolPanel, kPanelBackAfterMachine);
    Enble_Tool(kScissorsAfterMachine, kScissors);
    return true;
}

void UP2_Aquarium_CleanView2::takeTool(int i, Vec2 p) {
    // i is the column's index, k the tool number. Calling the machine sets m_current too, but
    // m_inHand stays false on that path, so later moves and the lift leave the column alone.
    const int k = i + 1;
    play("tapbutton.mp3");
    m_current = k;
    if (k == kMachineCall) {
        // The machine is only called: nothing comes into the finger.
        m_column.out();
        callMachine();
        return;
    }
    m_panel->Hide_Panal();
    ShowHint(k);
    m_inHand = true;
    m_column.take(i, p);
    if (k == kSuctionTool) {
        m_suction.start(m_column);
        return;
    }
    // The tools share one probe, so its scale is set anew whenever the cloth or the scissors are
    // taken. The suction has returned by now and is not resized here.
    const Vec2 probe = k == kCloth ? kClothProbe : kScissorsProbe;
    m_column.probe()->setScale(probe.x, probe.y);
}

void UP2_Aquarium_CleanView2::callMachine() {
    // A running action means the machine is already on its way; a second sequence would fight the
    // first over its position.
    if (m_machine->getNumberOfRunningActions() == 0) {
        // The machine waits 0.5 s and slides for 1 s, so it rests at 1.5 s, and the hint's delay
        // of 2 s brings the hand in half a second later.
        m_hints->Blink(inset(kMachineHintAt), 0, kMachineHintAfter, kMachineHintScale, -1);
        eng::Sprite* machine = m_machine;
        m_machine->runAction(
            eng::Sequence::create({eng::DelayTime::create(kMachineWait),
                                   eng::CallFunc::create([machine] { machine->setOpacity(kLive); }),
                                   eng::MoveTo::create(kMachineIn, inset(kMachineRest))}));
    }
    // Dimmed at once, so it cannot be called twice.
    Disable_Tool(0, kMachineCall);
}

void UP2_Aquarium_CleanView2::onTouchMoved(Vec2 p) {
    // A step can end while the finger is still down; its last moves then stop here.
    if (!m_inHand) return;
    if (m_current == kCloth)
        wipe(p);
    else if (m_current == kScissors)
        cut(p);
    else if (m_current == kSuctionTool)
        suck(p);
}

void UP2_Aquarium_CleanView2::wipe(Vec2 p) {
    // The tool moves first because tip() is read from the column; rubbing before this would test
    // the previous place.
    m_column.follow(p);
    // The cloth sounds on any move, over a stain or not.
    m_clothSound.play();
    m_waterStains.rub(m_column.tip());
}

void UP2_Aquarium_CleanView2::waterStainGone(int stain) {
    m_hints->HideArrow1();
    ShowHint(kCloth);
    appriciation();
    m_panel->Particle1(m_waterStainSprites[static_cast<size_t>(stain)]->getPosition(), 0, false,
                       how_many_coin);
}

void UP2_Aquarium_CleanView2::cut(Vec2 p) {
    m_column.follow(p);
    // One cut a second: a blade the scissors meet meanwhile waits for a later move.
    if (m_scissorsSound.isBusy()) return;
    // A negative result means this move cut nothing. Asking after the busy test matters: a blade
    // met too early is not marked as applied and can still be cut.
    if (const int blade = m_bladeSpots.apply(m_column.tip()); blade >= 0) bladeCut(blade);
}

void UP2_Aquarium_CleanView2::bladeCut(int i) {
    eng::Sprite* blade = m_blades[static_cast<size_t>(i)];
    // Tagged before ShowHint is called below; otherwise the arrow would return to the blade just
    // cut.
    blade->setTag(kCutTag);
    Scissor_Animation();
    m_hints->HideArrow1();
    ShowHint(kScissors);
    // The leaves fly where the blade is cut.
    const eng::Rect tip = m_column.tip();
    eng::Node* scissors = m_handTools[kScissors - 1];
    // The tip is in this layer's space and the leaves are in the scissors' space, so the point
    // goes through world space.
    m_leaves->setPosition(scissors->convertToNodeSpace(convertToWorldSpace({tip.getMidX(), tip.getMidY()})));
    m_leaves->resetSystem();
    // The two turns cancel out, so the blade falls at its old angle. The whole takes 0.1 + 0.15 +
    // 0.15 + 2 = 2.4 s, and at scale 1 even the highest blade, at y 741, ends at -459, out of
    // sight.
    blade->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBladeWait), eng::RotateBy::create(kBladeRockTime, kBladeRock),
         eng::RotateBy::create(kBladeRockTime, -kBladeRock),
         eng::MoveBy::create(kBladeFallTime, {0, kBladeFall * ViewScales::current().sy})}));
    m_panel->Particle1(ViewScales::current().scaled(kBladesAt[static_cast<size_t>(i)].at), kBladeBurstAfter,
                       false, how_many_coin);
    // Past this point the thirteenth blade is cut. The scissors are released here rather than on
    // the lift, and the tool swap and the panel's return share a delay of 1 s.
    if (!m_bladeSpots.allApplied()) return;
    m_inHand = false;
    m_column.letGo();
    Disable_Tool(kSuctionAfterScissors, kScissors);
    Enble_Tool(kSuctionAfterScissors, kSuctionTool);
    AquariumTank::panelIn(m_toolPanel, kPanelBackAfterScissors);
}

void UP2_Aquarium_CleanView2::suck(Vec2 p) {
    AquariumTank::Suction::follow(m_column, p);
    m_stains.rub(m_column.tip());
}

void UP2_Aquarium_CleanView2::stainGone(int stain) {
    ShowHint(kSuctionTool);
    appriciation();
    m_panel->Particle1(m_stainSprites[static_cast<size_t>(stain)]->getPosition(), 0, false, how_many_coin);
}

void UP2_Aquarium_CleanView2::allStainsGone() {
    m_suction.stop();
    m_handTools[kSuctionTool - 1]->setVisible(false);
    eng::Sprite* icon = m_icons[kSuctionTool - 1];
    // Ends the pulse that enabling the tool started.
    icon->stopAllActions();
    icon->setOpacity(kDimmed);
    m_hints->Particle(windowCentre(), kStarsAfter, true);
    // The index counts from 0, so 2 is the third aquarium.
    isOpenAquarium[2] = true;
    m_inHand = false;
    m_column.letGo();
    // The stars have a delay of 1 s and the scene changes at 2 s. With m_inHand cleared above,
    // lifting the finger in between does not put the tool back.
    after(kReplaceAfter, [this] { ReplaceScene(); });
}

void UP2_Aquarium_CleanView2::onTouchEnded(Vec2) {
    // Runs on each lift, before the test for a held tool, so the panel hidden in takeTool returns
    // even if the step ended under the finger.
    m_panel->Show_Panal();
    m_clothSound.cutKeepingWindow();
    m_suction.stop();
    if (!m_inHand || m_current <= 0) return;
    AquariumTank::putBack(m_column, m_hints);
    m_inHand = false;
}

void UP2_Aquarium_CleanView2::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void UP2_Aquarium_CleanView2::Panal_Enter() {
    AquariumTank::panelIn(m_toolPanel, 0, kPanelEntry);
    play("entry_Sound.mp3");
}

// k runs from 1 to 4; a k of 0 would ask the column for index -1.
void UP2_Aquarium_CleanView2::Disable_Tool(int delay, int k) {
    m_column.disable(k - 1, static_cast<float>(delay));
}

void UP2_Aquarium_CleanView2::Enble_Tool(int delay, int k) {
    m_column.enable(k - 1, static_cast<float>(delay));
}

void UP2_Aquarium_CleanView2::ShowHint(int k) {
    // Stays null for the machine's tool, which has no target, and when all targets of a tool are
    // done; no arrow is drawn then. Otherwise the first remaining target in array order wins.
    eng::Sprite* next = nullptr;
    if (k == kCloth) {
        for (eng::Sprite* stain : m_waterStainSprites)
            if (!next && stain->getOpacity() != 0) next = stain;
    } else if (k == kScissors) {
        for (eng::Sprite* blade : m_blades)
            if (!next && blade->getTag() == kStandingTag) next = blade;
    } else if (k == kSuctionTool) {
        for (eng::Sprite* stain : m_stainSprites)
            if (!next && stain->getOpacity() != 0) next = stain;
    }
    if (next) m_hints->Arrow1Indi(next->getPosition(), 0, kArrowScale, -1);
}

void UP2_Aquarium_CleanView2::Scissor_Animation() {
    // play() is also the gate: when it refuses, the frames are skipped too, so picture and sound
    // stay together. Four frames of 0.2 s take 0.8 s, which fits inside the 1 s window.
    if (!m_scissorsSound.play()) return;
    m_handTools[kScissors - 1]->runAction(
        eng::Animate::create(eng::Animation::create({"TubeBoat_UseTool1.png", "TubeBoat_UseTool1_1.png",
                                                     "TubeBoat_UseTool1.png", "TubeBoat_UseTool1_1.png"},
                                                    kSnipFrame)));
}

void UP2_Aquarium_CleanView2::ReplaceScene() {
    BridgeClass::admobFullAd();
    leaveForScene("UP2_Aquarium_F_Decoration", &UP2_Aquarium_F_Decoration::createScene, {kDecorationFade});
}

void UP2_Aquarium_CleanView2::EnabledKeyBack() {
    KeyBackOn();
}
