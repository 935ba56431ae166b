/*
 * Plays a tank cleaning in which draining the water calls a lifting machine, tapping the machine
 * lifts the glass and brings in the bin and the tools, a picker carries the rubbish to the bin,
 * and a suction then removes the stains. The touch methods pass each event to the tool named by
 * m_current while m_inHand is set, and m_held holds the index of the piece being carried, or a
 * negative number. BinCountdown counts the pieces and RubOut reports the stains, and their last
 * item opens the next step. buildTank must run before buildTools, which registers its sprites.
 */
#include "scenes/aquarium/UP2_Aquarium_CleanView_2.h"

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"
#include "services/AquariumTank.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

// Filled by keepInGlobal in init; the methods of this class go through m_panel and m_hints
// instead.
setting_panel* Setting_UP2_Aqua_Clean_2 = nullptr;
Hand_Indication* Indication_UP2AqClean2 = nullptr;

namespace {

using eng::Vec2;
using Self = UP2_Aquarium_CleanView_2;

constexpr int kPanelZ = 50, kHintZ = 10;
constexpr Vec2 kCoinCounter{240, 719}, kProgressBar{380, 719};  // raw
// Held tools at 100 are drawn above the hints at 10 and the settings panel at 50.
constexpr int kFront = 1, kHandZ = 100;

// The tank, in the order it is built.
constexpr Vec2 kFishAt{533, 230};
constexpr float kFishWait = 2, kFishSwim = 1;
constexpr Vec2 kBackWallAt{519, 456}, kHouseAt{515, 445};
// A piece's index here also picks its picture, i + 1, its copy in m_carried and its number in
// m_pieces, so the order must stay the same in all of them.
constexpr std::array<Vec2, Self::kRubbish> kRubbishAt = {
    {{330, 397}, {443, 209}, {280, 229}, {614, 210}, {887, 391}, {399, 313}, {673, 383}}};
constexpr std::array<Vec2, Self::kStains> kStainsAt = {
    {{728.34f, 290.4f}, {609.35f, 288}, {474.14f, 356.4f}, {744.56f, 378}, {503.89f, 262.8f}}};
constexpr Vec2 kWaterAt{564, 501}, kGlassAt{671, 401};
constexpr float kWaterSway = 1, kWaterSwayTime = 1;
constexpr Vec2 kRipplesAt{780, 700}, kBubblesAt{800, 500};
constexpr Vec2 kRoomAt{512, 384}, kBoardAt{509, 121}, kPipeAt{1019, 491};
constexpr Vec2 kWheelAt{983, 543}, kSecondWheelAt{983, 452}, kInfoBoardAt{931, 224};

// The tool panel, the tools and the bin.
constexpr std::array<Vec2, Self::kTools> kBubblesOnPanel = {{{98, 416}, {94, 250}}};
constexpr std::array<ToolColumn::Grip, Self::kTools> kGrips = {{
    {.spriteOffset = {0, -70}, .probeOffset = {0, -230}},
    AquariumTank::kSuctionGrip,
}};
// Tool numbers start at 1, leaving 0 in m_current for no tool; arrays and the column use the
// number less 1.
constexpr int kPicker = 1, kSuction = 2;
constexpr Vec2 kCarriedAt{40, 10};  // raw, on the picker
constexpr float kCarriedScale = 0.7f;
constexpr Vec2 kBinWaits{1600, 103}, kBinIn{900, 103};
constexpr int kBinZ = 1, kBinFrontZ = 5;
constexpr Vec2 kProbeWaits{-600, 103};
constexpr int kProbeZ = -10;
// Spans x 912 to 952 and y 186 to 201 and is not scaled, while kBinHintAt is. At scale 1 the
// hint's end, (945, 191), lies inside it.
constexpr eng::Rect kDropArea{912, 186, 40, 15};  // raw
// The bin waits 700 to the right of its working place, and the move out is a relative one of 600.
constexpr BinCountdown::Numbers kBinNumbers = {.binIn = kBinIn,
                                               .binOut = kBinWaits,
                                               .slideInTime = 1,
                                               .slideOutTime = 0.5f,
                                               .slideInPlain = true,
                                               .slideOutBy = Vec2{600, 0},
                                               .gripsWholeBox = true};
constexpr BinCountdown::InsideLanding kLanding = {.entryZ = 0,
                                                  .restZ = 0,
                                                  .restMin = {200, 120},
                                                  .restSpanX = 11,
                                                  .restSpanY = 21,
                                                  .moveTime = 0.5f,
                                                  .turn = 360,
                                                  .restScale = 0,
                                                  .jumps = true,
                                                  .jumpBy = {0, 50},
                                                  .jumpHeight = 50,
                                                  .drawsFromSharedEngine = true};
// Tags tell ShowHint which pieces remain. A carried piece keeps kWaitingTag until it is dropped,
// so letting it go early needs no change of tag.
constexpr int kDroppedTag = 1, kWaitingTag = -1;
constexpr float kDropBurstAfter = 0.2f, kSquash = 1.1f, kSquashHalf = 0.2f;
constexpr float kBinOutAfter = 0.5f, kPickerBackAfter = 0.5f;
constexpr RubOut::Numbers kStainNumbers = {.step = 5, .threshold = 9};

// The lifting machine.
constexpr Vec2 kMachineWaits{-500, 187};
constexpr int kMachineZ = 9;
constexpr float kMachineWait = 4, kMachineIn = 1, kMachineRestX = 152, kMachineY = 187;  // x loses i5Width
constexpr float kMachineHintScale = 0.6f, kPulse = 0.95f, kPulseHalf = 0.4f;
constexpr eng::Rect kMachineArea{89, 146, 100, 100};  // raw; x loses i5Width
constexpr float kMachineBurstAfter = 0.3f, kMachinePraiseAfter = 0.6f;
constexpr float kGlassLift = 700, kGlassLiftTime = 2;
// 2.3 s of waiting and 0.3 s of moving clear the machine away at 2.6 s, the same moment as the
// panel's delay runs out. The bin starts 0.2 s earlier.
constexpr float kMachineLeavesAfter = 2.3f, kMachineLeaves = 0.3f;
constexpr Vec2 kMachineGone{-600, 187};
constexpr float kPanelInAfterMachine = 2.6f, kBinInAfterMachine = 2.4f;

// Hints and the end.
constexpr Vec2 kBinHintAt{945, 191};
constexpr float kHandScale = 0.7f, kArrowScale = 0.4f;
constexpr float kWheelBurstAfter = 0.2f;
constexpr Vec2 kIconGone{-600, 154};
constexpr float kIconGoesAfter = 0.5f, kIconGoes = 0.6f;
constexpr float kStarsAfter = 0.1f, kReplaceAfter = 2;
// tapMachine compares with 255 exactly, so 254 switches the tap off without a visible change.
constexpr uint8_t kLive = 255, kUsed = 254, kDimmed = 150;
constexpr float kWideScale = 0.8f, kKeyBackAfter = 2;

// ScaleTo aims at absolute sizes, so the pulse does not drift: 0.4 s down to 0.95 and 0.4 s back
// to 1. It goes on until stopAllActions is called, as tapMachine does.
void pulseForEver(eng::Node* node) {
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kPulseHalf, kPulse), eng::ScaleTo::create(kPulseHalf, 1)})));
}

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_CleanView_2::createScene() {
    return sceneWith(new UP2_Aquarium_CleanView_2());
}

bool UP2_Aquarium_CleanView_2::init() {
    if (!SceneLayer::init()) return false;
    isFullAdShouldShow = true;
    how_open = 3;
    // Made early because fishLeaves below takes m_hints; the z values, not the order of creation,
    // place it against the tank.
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Indication_UP2AqClean2, m_hints);
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Setting_UP2_Aqua_Clean_2, m_panel);
    buildTank();
    buildTools();
    // Needs the fish and the wheel from buildTank, so it cannot move above it.
    AquariumTank::fishLeaves(m_fish, kFishWait, kFishSwim, m_wheel, m_hints);
    if (isIphon5) setScaleX(kWideScale);
    listenToSceneTouches();
    after(kKeyBackAfter, [this] { EnabledKeyBack(); });
    setAnchorPoint({0.5f, 1});
    return true;
}

void UP2_Aquarium_CleanView_2::onExit() {
    // Covers a scene that goes while the suction is still held; the stop has to come before the
    // base class tears down.
    stopSuction();
    SceneLayer::onExit();
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_CleanView_2::buildTank() {
    const ViewScales s = ViewScales::current();
    // Added before the back wall and without a z value of its own here, unlike the pictures that
    // follow.
    m_fish = AquariumTank::addFish(this, "UP2_Aquarium_LevelFish2", s.scaled(kFishAt), "Sad");
    createSprite(this, "UP2_Aquarium_Clean_House_BG1.png", s.scaled(kBackWallAt), 1, 1, 0);
    createSprite(this, "UP2_Aquarium_Clean_House_BG2.png", s.scaled(kHouseAt), 1, 1, 0);
    m_frontPicture = createSprite(this, "UP2_Aquarium_Clean_House_up.png", s.scaled(kHouseAt), 1, 1, 0);
    // Assigned before the loop because the loop adds to it; assigning it later would throw the
    // added stains away.
    m_stains = RubOut(kStainNumbers);
    // Rubbish and stains in turn, the last two pieces after the fifth stain.
    for (size_t i = 0; i < kRubbish; ++i) {
        m_rubbish[i] = createSprite(this, numberedName("UP2_Aquarium_Clean_House_PluckD%d.png", int(i) + 1),
                                    s.scaled(kRubbishAt[i]), 1, 1, 0);
        m_rubbish[i]->setTag(kWaitingTag);
        // The stain table is shorter than the rubbish table, so this test keeps the index inside
        // it: i = 4 makes the fifth stain, i = 5 and 6 make rubbish alone.
        if (i >= kStains) continue;
        m_stainSprites[i] =
            createSprite(this, numberedName("UP2_Aquarium_Clean_House_VacD%d.png", int(i) + 1),
                         s.scaled(kStainsAt[i]), 1, 1, 0);
        m_stains.add(m_stainSprites[i]);
    }
    m_water = createSprite(this, "UP2_Aquarium_Clean_House_Water.png", s.scaled(kWaterAt), 1, 1, kFront);
    // RotateTo uses absolute angles, -1, 0, 1 and 0 degrees for 1 s each, so the 4 s cycle ends
    // where it began and can repeat without drift.
    m_water->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::RotateTo::create(kWaterSwayTime, -kWaterSway), eng::RotateTo::create(kWaterSwayTime, 0),
         eng::RotateTo::create(kWaterSwayTime, kWaterSway), eng::RotateTo::create(kWaterSwayTime, 0)})));
    m_glass = createSprite(this, "UP2_Aquarium_Clean_Glass.png", s.scaled(kGlassAt), 1, 1, kFront);
    m_ripples = createRunningParticles(this, "WawParticle.plist", s.scaled(kRipplesAt), 1, 1, kFront);
    m_bubbles = createRunningParticles(this, "bubble.plist", s.scaled(kBubblesAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_BG.png", s.scaled(kRoomAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_Panel.png", s.scaled(kBoardAt), 1, 1, kFront);
    createSprite(this, "UP2_Aquarium_Clean_House_Pipe.png", s.scaled(kPipeAt), 1, 1, kFront);
    m_wheel = createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kWheelAt), 1, 1, kFront);
    m_wheel->setOpacity(kUsed);
    // A second wheel stands on the pipe; it never turns.
    createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kSecondWheelAt), 1, 1, kFront)
        ->setOpacity(kUsed);
    createSprite(this, "UP2_Aquarium_InfoBoard2.png", s.scaled(kInfoBoardAt), 1, 1, kFront);
}

void UP2_Aquarium_CleanView_2::buildTools() {
    const ViewScales s = ViewScales::current();
    const AquariumTank::ToolPanel panel = AquariumTank::buildToolPanel(
        this, "BoatRepair_Panel.png", kBubblesOnPanel, "UP2_Aquarium_Clean_House_PTool%d.png", 5);
    m_toolPanel = panel.panel;
    for (size_t i = 0; i < kTools; ++i) {
        m_icons[i] = panel.icons[i];
        // Pictures are numbered from 5, matching the first number given to buildToolPanel: index 0
        // takes 5 and index 1 takes 6.
        m_handTools[i] = createSprite(this, numberedName("UP2_Aquarium_Clean_House_UTool%d.png", int(i) + 5),
                                      kParkedPosition, 1, 1, kHandZ);
    }
    m_bin = createSprite(this, "VollyBall_View_Trash.png", s.scaled(kBinWaits), 1, 1, kBinZ);
    eng::Sprite* picker = m_handTools[kPicker - 1];
    for (size_t i = 0; i < kRubbish; ++i) {
        // Each piece has a smaller hidden copy on the picker. Carrying is shown by swapping which
        // of the two is visible, so the real piece needs no new parent until it is dropped.
        m_carried[i] = createSprite(picker, numberedName("UP2_Aquarium_Clean_House_PluckD%d.png", int(i) + 1),
                                    kCarriedAt, kCarriedScale, kCarriedScale, 0);
        m_carried[i]->setVisible(false);
    }
    // The front wall is a separate sprite at z 5, above the bin's body at 1. It is passed to
    // addBin as a part of the bin and starts at the same place, so the two must be kept aligned.
    m_binFront = createSprite(this, "VollyBall_View_Trash_Front.png", s.scaled(kBinWaits), 1, 1, kBinFrontZ);
    m_column = ToolColumn({.dimmed = kDimmed, .flyTime = 0, .probePicture = "dummy_dot.png"});
    m_column.makeProbe(this, 1, 1, kProbeZ);
    // Kept far to the left while no tool is held, away from the rubbish and stains.
    m_column.probe()->setPosition(kProbeWaits);
    m_column.setPanel(m_toolPanel, AquariumTank::panelMoves());
    for (size_t i = 0; i < kTools; ++i)
        m_column.add(
            {.button = panel.bubbles[i], .icon = m_icons[i], .sprite = m_handTools[i], .grip = kGrips[i]});
    m_machine =
        createSprite(this, "UP2_Aquarium_Clean_House_UTool4.png", s.scaled(kMachineWaits), 1, 1, kMachineZ);
    // Out of reach until the drain calls it in.
    m_machine->setOpacity(kUsed);

    m_pieces = BinCountdown(kBinNumbers);
    m_pieces.addBin({.body = m_bin, .count = kRubbish, .dropArea = kDropArea, .parts = {m_binFront}});
    // Added in m_rubbish order, so the index grip returns also fits m_rubbish and m_carried.
    for (eng::Sprite* piece : m_rubbish) m_pieces.addObject(piece);
    m_stains.setHandlers({.rubbed =
                              [this](int i) {
                                  m_hints->HideArrow1();
                                  eng::logf("Opacity ---- %d", m_stains.dirt(i)->getOpacity());
                              },
                          .vanished = [this](int i) { stainGone(i); },
                          .finished = [this] { allStainsGone(); }});
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_CleanView_2::onTouchBegan(Vec2 p) {
    // True for the touch that turns the wheel, so the machine is called by that touch and not by
    // later ones.
    if (AquariumTank::turnWheel({m_wheel, m_water, m_ripples, m_bubbles}, p, m_hints)) {
        // Draining this tank pays nothing: a burst without coins.
        m_hints->Particle(m_wheel->getPosition(), kWheelBurstAfter, false);
        appriciation();
        const ViewScales s = ViewScales::current();
        // With sx and sy at 1 and i5Width at 0 this is (152, 187), inside the tap area of x 89 to
        // 189 and y 146 to 246.
        const Vec2 rest{kMachineRestX * s.sx - static_cast<float>(i5Width), kMachineY * s.sy};
        m_machine->setOpacity(kLive);
        m_machine->setTexture("UP2_Aquarium_Clean_House_PTool4_2.png");
        // The hint and the pulse wait for the end of the move: 4 s of delay and 1 s of sliding, so
        // 5 s after the wheel is turned.
        m_machine->runAction(
            eng::Sequence::create({eng::DelayTime::create(kMachineWait),
                                   eng::MoveTo::create(kMachineIn, rest), eng::CallFunc::create([this, rest] {
                                       m_hints->Blink(rest, 0, 0, kMachineHintScale, -1);
                                       pulseForEver(m_machine);
                                   })}));
    }
    tapMachine(p);
    // The same touch may take a tool.
    if (const int i = AquariumTank::toolToTake(m_column, m_frontPicture, m_inHand, p); i >= 0) takeTool(i, p);
    return true;
}

bool UP2_Aquarium_CleanView_2::tapMachine(Vec2 p) {
    const eng::Rect area{kMachineArea.origin.x - static_cast<float>(i5Width), kMachineArea.origin.y,
                         kMachineArea.size.width, kMachineArea.size.height};
    // The opacity is tested first, so the area is dead before the wheel is turned and again after
    // an accepted tap.
    if (m_machine->getOpacity() != kLive || !area.containsPoint(p)) return false;
    m_hints->HideHand();
    after(kMachinePraiseAfter, [this] { appriciation(); });
    m_panel->Particle1(kMachineArea.origin, kMachineBurstAfter, false, how_many_coin);
    eng::AudioEngine::getInstance()->playEffect("beep_01.mp3");
    m_machine->setOpacity(kUsed);
    // Ends the endless pulse, and also the approach if the machine is tapped before it is over;
    // otherwise those actions would compete with the exit started below.
    m_machine->stopAllActions();
    m_machine->setTexture("UP2_Aquarium_Clean_House_UTool4_1.png");
    m_glass->runAction(eng::MoveBy::create(kGlassLiftTime, {0, kGlassLift * ViewScales::current().sy}));
    // The lambda needs just the sprite, which exists while it runs its own action.
    eng::Sprite* machine = m_machine;
    m_machine->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kMachineLeavesAfter),
         eng::MoveTo::create(kMachineLeaves, ViewScales::current().scaled(kMachineGone)),
         eng::CallFunc::create([machine] { machine->setTexture("UP2_Aquarium_Clean_House_UTool4.png"); })}));
    // The picker is enabled at once, but its panel comes in after 2.6 s.
    m_column.enable(kPicker - 1, 0);
    AquariumTank::panelIn(m_toolPanel, kPanelInAfterMachine);
    m_pieces.slideIn(kBinInAfterMachine);
    return true;
}

void UP2_Aquarium_CleanView_2::takeTool(int i, Vec2 p) {
    const int k = i + 1;
    m_panel->Hide_Panal();
    Tap_Sound();
    m_current = k;
    ShowHint(k);
    // The same sprite is handed to toolToTake in onTouchBegan, which ties this cooldown to the
    // next attempt to take a tool.
    AquariumTank::startCooldown(m_frontPicture);
    m_inHand = true;
    m_column.take(i, p);
    // Started after take, because the suction works on the tool the column is holding.
    if (k == kSuction) m_suction.start(m_column);
}

void UP2_Aquarium_CleanView_2::onTouchMoved(Vec2 p) {
    if (!m_inHand) return;
    if (m_current == kPicker) {
        // Moved before pick, which reads the tip from the column.
        m_column.follow(p);
        pick();
    } else if (m_current == kSuction) {
        suck(p);
    }
}

void UP2_Aquarium_CleanView_2::pick() {
    const eng::Rect tip = m_column.tip();
    // With nothing held the move tries to grip, otherwise it tries to drop. The return after a
    // grip keeps both from happening in one move, and m_held lets the picker carry one piece at a
    // time.
    if (m_held < 0) {
        const int i = m_pieces.grip(tip);
        if (i < 0) return;
        m_held = i;
        m_hints->HideHand();
        m_rubbish[static_cast<size_t>(i)]->setVisible(false);
        m_carried[static_cast<size_t>(i)]->setVisible(true);
        eng::AudioEngine::getInstance()->playEffect("Puzzle Put.mp3");
        return;
    }
    // A piece already dropped is not counted again, and a tip away from the bin just keeps
    // carrying.
    if (m_rubbish[static_cast<size_t>(m_held)]->getTag() == kDroppedTag || !m_pieces.isTipOverBin(tip, {}))
        return;
    dropped();
}

void UP2_Aquarium_CleanView_2::dropped() {
    eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3");
    // Tagged before ShowHint runs below, or the hint would start from the piece just dropped.
    m_rubbish[static_cast<size_t>(m_held)]->setTag(kDroppedTag);
    m_pieces.bin();
    // Uses m_held, so it must run before the reset on the next line.
    change_dust_parent();
    m_held = -1;
    ShowHint(kPicker);
    m_panel->Particle1(m_binFront->getPosition(), kDropBurstAfter, false, how_many_coin);
    appriciation();
    m_pieces.squash(0, {kSquash, kSquash}, kSquashHalf);
    // With pieces left, m_inHand stays true and the child can go straight to the next one without
    // lifting the finger. After the seventh the picker is released here, since the lift will find
    // m_inHand false.
    if (m_pieces.counted() < kRubbish) return;
    m_inHand = false;
    m_current = 0;
    m_column.letGo();
    after(kBinOutAfter, [this] { DustbinOut(); });
    m_icons[kPicker - 1]->stopAllActions();
    m_icons[kPicker - 1]->setOpacity(kDimmed);
    // The picker's bubble stays ready: taken again, it finds nothing left to carry.
    m_column.enable(kSuction - 1, 0);
}

// The suction follows through its own helper instead of the column's follow, and then rubs at the
// tip like any rub-out tool.
void UP2_Aquarium_CleanView_2::suck(Vec2 p) {
    AquariumTank::Suction::follow(m_column, p);
    m_stains.rub(m_column.tip());
}

void UP2_Aquarium_CleanView_2::stainGone(int stain) {
    // ShowHint passes over stains at opacity 0 and points at the first one left, or shows nothing
    // after the last.
    ShowHint(kSuction);
    appriciation();
    m_panel->Particle1(m_stainSprites[static_cast<size_t>(stain)]->getPosition(), 0, false, how_many_coin);
}

void UP2_Aquarium_CleanView_2::allStainsGone() {
    stopSuction();
    m_handTools[kSuction - 1]->setVisible(false);
    eng::Sprite* icon = m_icons[kSuction - 1];
    // The icon is gone after 0.5 + 0.6 = 1.1 s, well before the scene changes at 2 s.
    icon->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kIconGoesAfter), eng::MoveTo::create(kIconGoes, kIconGone)}));
    icon->setOpacity(kDimmed);
    m_machine->setTexture("UP2_Aquarium_Clean_House_PTool4_2.png");
    m_current = 0;
    // Counted from 0, so this marks the second aquarium.
    isOpenAquarium[1] = true;
    m_inHand = false;
    m_column.letGo();
    m_hints->Particle(windowCentre(), kStarsAfter, true);
    after(kReplaceAfter, [this] { ReplaceScene(); });
}

void UP2_Aquarium_CleanView_2::stopSuction() {
    m_suction.stop();
}

void UP2_Aquarium_CleanView_2::onTouchEnded(Vec2) {
    m_panel->Show_Panal();
    stopSuction();
    if (!m_inHand || m_current <= 0) return;
    // A piece let go outside the bin returns to its old place: pick changed nothing but
    // visibility, so showing the original and hiding its copy restores it. m_pieces is told as
    // well, and m_held is cleared so that the next move can grip again.
    if (m_current == kPicker && m_held >= 0) {
        m_rubbish[static_cast<size_t>(m_held)]->setVisible(true);
        m_carried[static_cast<size_t>(m_held)]->setVisible(false);
        m_pieces.letGo();
        m_held = -1;
    }
    AquariumTank::putBack(m_column, m_hints);
    // Cleared on each real put-back, so a further lift without a tool stops at the test above.
    m_current = 0;
    m_inHand = false;
}

void UP2_Aquarium_CleanView_2::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- named members ---------------------------------------------------------------------------

void UP2_Aquarium_CleanView_2::ShowHint(int k) {
    const ViewScales s = ViewScales::current();
    if (k == kPicker) {
        for (eng::Sprite* piece : m_rubbish)
            if (piece->getTag() == kWaitingTag) {
                // Moves the hand from the first waiting piece to the bin. The piece's own position
                // is already on screen, while the bin's point is a design point and has to be
                // scaled.
                m_hints->OneWayMove(piece->getPosition(), s.scaled(kBinHintAt), 0, 0, kHandScale, -2);
                return;
            }
        return;
    }
    if (k != kSuction) return;
    for (eng::Sprite* stain : m_stainSprites)
        if (stain->getOpacity() != 0) {
            m_hints->Arrow1Indi(stain->getPosition(), 0, kArrowScale, -2);
            return;
        }
}

void UP2_Aquarium_CleanView_2::change_dust_parent() {
    // The piece itself lands where its copy on the picker was shown.
    m_carried[static_cast<size_t>(m_held)]->setVisible(false);
    eng::Sprite* piece = m_rubbish[static_cast<size_t>(m_held)];
    piece->setVisible(true);
    piece->setScale(1);
    // m_held is still the dropped piece here; landInside takes its index and plays the landing
    // described by kLanding.
    m_pieces.landInside(m_held, kLanding);
}

void UP2_Aquarium_CleanView_2::DustbinOut() {
    // dropped has already waited 0.5 s before calling this, and the same delay is passed on, so
    // the bin starts to leave 1 s after the last drop.
    m_pieces.slideOut(kBinOutAfter);
    eng::Sprite* icon = m_icons[kPicker - 1];
    icon->runAction(eng::Sequence::create({eng::DelayTime::create(kPickerBackAfter), eng::Show::create()}));
    // Hidden at the same moment as the icon is shown, so the picker seems to pass from the finger
    // back to the panel.
    m_handTools[kPicker - 1]->runAction(
        eng::Sequence::create({eng::DelayTime::create(kPickerBackAfter), eng::Hide::create()}));
    icon->setOpacity(kDimmed);
    m_current = 0;
    m_column.comeHome();
}

void UP2_Aquarium_CleanView_2::ReplaceScene() {
    BridgeClass::admobFullAd();
    leaveForScene("UP2_Aquarium_F_Decoration", &UP2_Aquarium_F_Decoration::createScene);
}

void UP2_Aquarium_CleanView_2::EnabledKeyBack() {
    KeyBackOn();
}
