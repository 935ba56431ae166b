/*
 * Takes a player through decorating the aquarium numbered by Aquarium_Selection, up to the return
 * of its fish and the way back to the aquarium selection. Scene touches go through the tap methods
 * and list buttons through onButtonClick; both drive m_chooser, which calls back into redraw to
 * change the tank. The stages follow a fixed order: the bubble categories, Done, the tool that
 * closes the lid, the wheel that refills, the fish button with its list, and Done again. Progress
 * is kept on the nodes themselves, as tags, as opacity 255 or 254, and as running actions that
 * serve as short locks.
 */
#include "scenes/aquarium/UP2_Aquarium_F_Decoration.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/Label.h"
#include "eng/ui/Button.h"
#include "eng/ui/ScrollView.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* UP2_Aq_Decoration = nullptr;
Hand_Indication* UP2_Aq_Decoration_Indication = nullptr;

namespace {

using eng::Vec2;
using Self = UP2_Aquarium_F_Decoration;

// Categories count from 1 while the arrays that serve them count from 0, so category 3 uses
// m_lists[2]. The first four have a bubble on the category panel; kFishSet has none and is reached
// through the fish button after the refill.
constexpr int kCastle = 1, kStones = 2, kObject = 3, kBasePanel = 4, kFishSet = 5;
// Aquariums count from 0, yet their skeleton and info board files count from 1: aquarium 3 loads
// UP2_Aquarium_LevelFish4.
constexpr int kAquariums = 4, kFirstAquarium = 0, kBathAquarium = 3;

constexpr int kPanelZ = 52, kHintZ = 50;
constexpr Vec2 kCoinCounter{412, 719}, kProgressBar{550, 719};  // raw

// The tank, in the order it is built.
constexpr Vec2 kBackWallAt{519, 456}, kCastleAt{781, 533};
constexpr Vec2 kObjectsAt{48, 319};
constexpr float kObjectScale = 0.2f, kObjectPop = 0.21f, kPace = 0.6f;
struct SmallFish {
    Vec2 at;
    float scale;
};
constexpr std::array<SmallFish, Self::kItems> kSmallFish = {
    {{{735, 662}, 1}, {{858, 685}, 1}, {{721, 599}, 0.7f}, {{824, 632}, 0.6f}, {{883, 597}, 0.5f}}};
constexpr float kSmallFishSwim = 15, kSmallFishRange = 600, kWobble = 4, kWobbleShortest = 0.6f,
                kWobbleLongest = 0.8f;
constexpr Vec2 kHouseBackAt{515, 445};
constexpr Vec2 kWaterDown{564, -500}, kWaterUp{564, 500};
constexpr float kRefill = 6;
constexpr std::array<float, kAquariums> kFishY = {329, 219, 100, 178};
constexpr float kFishAway = -600, kFishScale = 0.7f, kBathFishScale = 1;
constexpr int kFoamSlots = 24, kDropSlots = 10, kDirtSlots = 5;
constexpr int kFrontZ = 2;
// At scale 1 the waiting lid at y 1130 comes down by 730 to 400, one below kLidOn. In the first
// aquarium it starts on the tank at 401, rises to 1131 and later returns to 401.
constexpr Vec2 kLidAbove{671, 1130}, kLidOn{671, 401}, kLidLift{0, 730};
constexpr float kLidMove = 2;
constexpr Vec2 kFrameAt{512, 384}, kBasePanelAt{509, 121}, kPipeAt{1019, 491};
constexpr Vec2 kTopWheelAt{983, 543}, kRefillWheelAt{981, 452}, kBoardAt{931, 224};

// The two panels and their lists.
constexpr Vec2 kPanelsAway{-500, 388}, kListPanelAway{-500, 395};
constexpr float kPanelInX = 66, kPanelBackX = 67, kListPanelX = 61;  // each loses i5Width
constexpr float kPanelY = 388, kListPanelY = 395;
// kPanelAfterLid outlasts the 2 s of kLidMove, so the category panel starts to slide in 0.3 s
// after the lid has stopped.
constexpr float kPanelEntry = 0.5f, kPanelMove = 1, kPanelAfterLid = 2.3f;
constexpr Vec2 kPanelsOut{-600, 0};
constexpr std::array<Vec2, Self::kCategories - 1> kBubblesAt = {{{96, 556}, {96, 405}, {96, 257}, {96, 103}}};
constexpr int kBubbleZ = 1, kIconZ = 2;
constexpr ThumbnailList::Numbers kListNumbers = {.corner = {30, 42},
                                                 .view = {1, 600},  // made one thumbnail wide once built
                                                 .z = 3,
                                                 .items = Self::kItems,
                                                 .heightInItems = 6,
                                                 .gap = 22,
                                                 .priced = false};
constexpr float kObjectListHeight = 7;
constexpr float kListScroll = 2;
constexpr Vec2 kListDoneAt{195, 644};
constexpr float kListDoneScale = 0.7f;
constexpr int kListDoneZ = 1, kListDoneTag = 1000;

// The buttons and the tool.
constexpr Vec2 kDoneAt{934, 594};        // x gains i5Width
constexpr Vec2 kFishButtonAt{196, 696};  // x loses i5Width
constexpr int kButtonZ = 10, kDeleteZ = 1;
// Copies the look declared in the class and overrides two fields, so a change to kDoneLook still
// reaches this button, except for its bounce and z.
constexpr DoneButton::Numbers kDoneNumbers = [] {
    DoneButton::Numbers n = UP2_Aquarium_F_Decoration::kDoneLook;
    n.bounce = 1.1f;
    n.z = kButtonZ;
    return n;
}();
constexpr float kFishButtonLow = 1.4f, kFishButtonHigh = 1.6f, kPulseHalf = 0.5f;
constexpr float kPop = 1.1f, kPopHalf = 0.2f, kItemPopHalf = 0.3f;
constexpr Vec2 kDeleteAt{245, 697};
constexpr Vec2 kToolAway{-600, 187};
constexpr float kToolRestX = 152, kToolY = 187;    // x loses i5Width
constexpr eng::Rect kToolArea{89, 146, 100, 100};  // x loses i5Width
// These times are tied to the hints: kToolWait plus kToolIn make 1.5 s, the value of kBlinkAfter,
// and kToolBusy plus kToolOut make 3 s, the value of kWheelHintAfter. Change them together, or the
// hints fall out of step with the tool.
constexpr float kToolWait = 0.5f, kToolIn = 1, kToolBusy = 2.3f, kToolOut = 0.7f, kPraiseAfterTool = 0.6f;
constexpr float kBlinkAfter = 1.5f, kBlinkScale = 0.5f, kWheelHintAfter = 3, kWheelHintScale = 0.6f;
constexpr float kSparkAfter = 0.2f, kRewardAfter = 0.1f, kStarsAfter = 1, kHubAfter = 2, kHubFade = 0.5f;

// The stones.
constexpr int kStoneXMin = 242, kStoneXMax = 784, kStoneYMin = 241, kStoneYMax = 380;
constexpr float kStoneLeft = 150, kStoneRight = 860, kStoneBottom = 220, kStoneTop = 680;
constexpr Vec2 kStoneLabelAt{50, 50};
constexpr float kStoneFont = 35;
constexpr int kStoneLabelZ = -1;

// The returned fish.
constexpr Vec2 kSwimEast{900, 324}, kSwimRestart{1300, 324}, kSwimWest{-300, 324};
constexpr float kSwim = 20, kSwimScale = 0.6f, kBob = 100, kBobTime = 7;
// Indexed by m_aquarium. Entry 0 is not read, because the fish of the first aquarium swims across
// instead of taking a fixed place.
constexpr std::array<Vec2, kAquariums> kFishBackAt = {{{0, 0}, {508, 219}, {511, 108}, {246, 178}}};
constexpr std::array kIdles = {"Down", "Full_Happy",      "Happy",         "Idal",  "Idal_EB",
                               "Left", "Left_Cross_Down", "Left_Cross_UP", "Right", "Right_Cross_Down",
                               "UP"};
static_assert(kIdles.size() == 11, "drawn from 1 to 11");
constexpr std::array kBathIdles = {"Clap",
                                   "Full_Happy",
                                   "Happy",
                                   "Idal",
                                   "Idal_Down",
                                   "Idal_EB",
                                   "Idal_Left",
                                   "Idal_Left_Down_Cross",
                                   "Idal_Right",
                                   "Idal_Right_Down_Cross",
                                   "Idal_Up",
                                   "Idal_Up_Left_Cross",
                                   "Idal_Up_Right_Cross"};
static_assert(kBathIdles.size() == 13, "drawn from 1 to 13");
constexpr float kShortestIdle = 0.1f;

constexpr int kPraiseDraws = 10;  // 8 to 10 are quiet
// Opacity doubles as a flag on the tool and the stones: 255 accepts touches, 254 does not, and the
// eye sees no difference. A fade on one of these nodes would therefore change whether it can be
// touched.
constexpr uint8_t kLive = 255, kUsed = 254;
// Tags used as states. The wheel goes from kUnused to kArmed when the lid is closed and to kSpent
// once turned; the lid and the fish button stop at kArmed after their single use.
constexpr int kUnused = -1, kArmed = 10, kSpent = 100;
constexpr float kWideScale = 0.8f, kKeyBackAfter = 1.5f, kItemBusy = 0.3f, kListDoneBusy = 1;

// The sideways correction for screen edges: nodes at the left edge subtract it and the Done button
// on the right adds it, so both move outwards.
[[nodiscard]] float inset() {
    return static_cast<float>(i5Width);
}

// Also the scene's lock: a DelayTime run on a node that otherwise stands still, such as
// m_backWall, makes it busy for that long, and handlers that ask here refuse taps meanwhile.
[[nodiscard]] bool isIdle(const eng::Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

// Stopping the old actions first lets quick repeated taps restart the pop instead of stacking. The
// second half goes to an absolute scale, so an interrupted pop still ends at the right size; an
// object goes from 0.2 to 0.21 and back.
void pop(eng::Node* node, float half, float sx, float sy, float to) {
    node->stopAllActions();
    node->runAction(
        eng::Sequence::create({eng::ScaleTo::create(half, sx, sy), eng::ScaleTo::create(half, to)}));
}

// Takes 0.4 s in all before the node is parked. Stopping the actions matters for the fish button,
// whose endless pulse would otherwise fight the bounce over the scale.
void bounceAndPark(eng::Node* node) {
    node->stopAllActions();
    node->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kPopHalf, kPop), eng::ScaleTo::create(kPopHalf, 1),
                               eng::Place::create(kParkedPosition)}));
}

// The two moves cancel out, so the fish returns to its starting height every 14 s and does not
// drift.
void bobForEver(eng::Node* fish) {
    fish->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobTime, {0, kBob}), eng::MoveBy::create(kBobTime, {0, -kBob})})));
}

}  // namespace

eng::Ptr<eng::Scene> UP2_Aquarium_F_Decoration::createScene() {
    return sceneWith(new UP2_Aquarium_F_Decoration());
}

bool UP2_Aquarium_F_Decoration::init() {
    if (!SceneLayer::init()) return false;
    // The number later indexes kFishY, kFishBackAt and isDecorateDone, so a value outside 0 to 3
    // is logged and m_aquarium keeps its initial value.
    if (Aquarium_Selection < 0 || Aquarium_Selection >= kAquariums)
        eng::logf("%s:%d: no aquarium %d; the first is shown", __FILE__, __LINE__, Aquarium_Selection);
    else
        m_aquarium = Aquarium_Selection;
    m_zCounter = 5;
    isLevelClean = true;
    how_open = 2;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(UP2_Aq_Decoration, m_panel);
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(UP2_Aq_Decoration_Indication, m_hints);
    // The order of these calls counts: buildFish makes the wheel that buildButtons tags, and
    // bringTheTool below needs the tool from buildButtons as well as the hint layer.
    buildTank();
    buildFish();
    buildPanels();
    buildButtons();
    // The first aquarium begins with its lid on, so the tool has to lift it before the category
    // panel comes. The others begin with the lid already above the screen, and their panel comes
    // after 1 s.
    if (m_aquarium == kFirstAquarium) {
        m_lid->setPosition(ViewScales::current().scaled(kLidOn));
        bringTheTool();
    } else {
        after(1, [this] { Panal_Entry(); });
    }
    if (isIphon5) setScaleX(kWideScale);
    listenToSceneTouches();
    scheduleKeyBackOn(kKeyBackAfter);
    setAnchorPoint({0.5f, 1});
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void UP2_Aquarium_F_Decoration::buildTank() {
    const ViewScales s = ViewScales::current();
    // The tank pieces share z 0, so the order in which they are created stacks them, from the back
    // wall to the water. Moving a call here changes what covers what.
    m_backWall = createSprite(this, "UP2_Aquarium_Clean_House_BG1.png", s.scaled(kBackWallAt), 1, 1, 0);
    m_castle = createSprite(this, "UP2_Aquarium_Dec_Cstel1.png", s.scaled(kCastleAt), 1, 1, 0);
    m_castle->setVisible(false);
    for (int k = 1; k <= kItems; ++k) {
        const std::string name = numberedName("UP2_Aq_decorate_Obj%d", k);
        auto object = eng::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1);
        object->setScale(kObjectScale);
        object->setAnimation(0, "Animation", true);
        object->setTimeScale(kPace);
        object->setPosition(s.scaled(kObjectsAt));
        object->setVisible(false);
        addChild(object, 0);
        m_objects[static_cast<size_t>(k - 1)] = object.get();
    }
    for (size_t k = 0; k < kSmallFish.size(); ++k) {
        const float scale = kSmallFish[k].scale;
        eng::Sprite* fish =
            createSprite(this, "UP2_Aquarium_Dec_Fish2.png", s.scaled(kSmallFish[k].at), scale, scale, 0);
        fish->setVisible(false);
        // The fish swim from the start, even while invisible, and redraw merely shows them
        // wherever they are. The two moves are equal and opposite, so a loop ends where it began,
        // after 30 s; the zero-time ScaleTo steps mirror the fish at each turn.
        fish->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(kSmallFishSwim, {-kSmallFishRange * s.sx, 0}),
                                   eng::ScaleTo::create(0, -scale, scale),
                                   eng::MoveBy::create(kSmallFishSwim, {kSmallFishRange * s.sx, 0}),
                                   eng::ScaleTo::create(0, scale, scale)})));
        // Four durations are drawn once per fish and then repeated, giving a wobble of 2.4 to 3.2
        // s that keeps the five out of step. It can run beside the swim because it touches the
        // rotation alone.
        std::array<float, 4> step{};
        for (float& t : step) t = eng::Random::uniformReal(kWobbleShortest, kWobbleLongest);
        fish->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::RotateTo::create(step[0], -kWobble), eng::RotateTo::create(step[1], 0),
             eng::RotateTo::create(step[2], kWobble), eng::RotateTo::create(step[3], 0)})));
        m_smallFish[k] = fish;
    }
    createSprite(this, "UP2_Aquarium_Clean_House_BG2.png", s.scaled(kHouseBackAt), 1, 1, 0);
    m_houseTop = createSprite(this, "UP2_Aquarium_Clean_House_up.png", s.scaled(kHouseBackAt), 1, 1, 0);
    m_water = createSprite(this, "UP2_Aquarium_Clean_House_Water.png", s.scaled(kWaterDown), 1, 1, 0);
}

void UP2_Aquarium_F_Decoration::buildFish() {
    const ViewScales s = ViewScales::current();
    const std::string name = numberedName("UP2_Aquarium_LevelFish%d", m_aquarium + 1);
    auto fish = eng::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1);
    fish->setScale(m_aquarium == kBathAquarium ? kBathFishScale : kFishScale);
    fish->setAnimation(0, "Idal", true);
    fish->setTimeScale(kPace);
    fish->setPosition(s.scaled(kFishAway, kFishY[static_cast<size_t>(m_aquarium)]));
    // This skeleton carries drops, dirt and foam as slots of its own. They are made transparent
    // here so that the fish shows without them.
    if (m_aquarium == kBathAquarium) {
        for (int n = 1; n <= kDropSlots; ++n) fish->setSlotAlpha("Drop_" + std::to_string(n), 0);
        for (int n = 1; n <= kDirtSlots; ++n) fish->setSlotAlpha("dirt_1/" + std::to_string(n), 0);
        for (int n = 1; n <= kFoamSlots; ++n) fish->setSlotAlpha("Shop_" + std::to_string(n), 0);
    }
    addChild(fish, 0);
    m_fish = fish.get();

    m_lid = createSprite(this, "UP2_Aquarium_Clean_Glass.png", s.scaled(kLidAbove), 1, 1, kFrontZ);
    // The tag tells the first use of the tool in the first aquarium, which lifts the lid, from the
    // second, which puts it back.
    m_lid->setTag(kUnused);
    createSprite(this, "UP2_Aquarium_Clean_BG.png", s.scaled(kFrameAt), 1, 1, kFrontZ);
    m_basePanel = createSprite(this, "UP2_Aquarium_Clean_Panel.png", s.scaled(kBasePanelAt), 1, 1, kFrontZ);
    createSprite(this, "UP2_Aquarium_Clean_House_Pipe.png", s.scaled(kPipeAt), 1, 1, kFrontZ);
    createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kTopWheelAt), 1, 1, kFrontZ);
    m_wheel =
        createSprite(this, "UP2_Aquarium_Clean_House_PipeWheel.png", s.scaled(kRefillWheelAt), 1, 1, kFrontZ);
    createSprite(this, numberedName("UP2_Aquarium_InfoBoard%d.png", m_aquarium + 1), s.scaled(kBoardAt), 1, 1,
                 kFrontZ);
}

void UP2_Aquarium_F_Decoration::buildPanels() {
    m_categoryPanel = createSprite(this, "UP2_Aquarium_Dec_Panel.png", kPanelsAway, 1, 1, kFrontZ);
    for (size_t k = 0; k < kBubblesAt.size(); ++k) {
        m_bubbles[k] =
            createSprite(m_categoryPanel, "UP2_Aquarium_Dec_bubbles.png", kBubblesAt[k], 1, 1, kBubbleZ);
        createSprite(m_categoryPanel, numberedName("UP2_Aquarium_Dec_Icon%d.png", int(k) + 1), kBubblesAt[k],
                     1, 1, kIconZ);
    }
    m_listPanel = createSprite(this, "UP2_Aquarium_Dec_PanelSide.png", kListPanelAway, 1, 1, kFrontZ);
    auto onButton = [this](eng::Ref* sender, eng::Widget::TouchEventType type) {
        onButtonClick(sender, type);
    };
    for (int k = 1; k <= kCategories; ++k) {
        // The numbers are copied for each list, so the taller object list does not alter the
        // others. The name callback captures k by value because it must keep its own category
        // after the loop moves on.
        ThumbnailList::Numbers numbers = kListNumbers;
        if (k == kObject) numbers.heightInItems = kObjectListHeight;
        ThumbnailList& list = m_lists[static_cast<size_t>(k - 1)];
        list.build(
            m_listPanel, numbers,
            [k](int item) { return numberedName("UP2_Aquarium_Dec_Thumb%d_%d.png", k, item); }, onButton);
        list.view()->setContentSize({list.thumbnail(1)->getContentSize().width, numbers.view.height});
        list.close();
    }
    m_lists[0].view()->setVisible(true);
    auto listDone = eng::Button::create("Castle_Done_btn.png");
    listDone->setPosition(kListDoneAt);
    listDone->setScale(kListDoneScale);
    // List buttons share one listener and are told apart by tag: item tags are taken as item
    // numbers, so this one must stay well outside 1 to 5.
    listDone->setTag(kListDoneTag);
    listDone->addTouchEventListener(onButton);
    m_listPanel->addChild(listDone, kListDoneZ);

    // Built after both panels because the swap holds them. partsForDone is 4, which leaves the
    // fish set out: it is offered after the tank is finished and has its own way to the Done
    // button. The callbacks reach m_done before buildButtons has built it, which works because
    // they run later, on taps.
    m_chooser = DesignChooser({.parts = kCategories,
                               .designsAfter = 0,
                               .partsAfter = 0,
                               .tapSound = "tap button.mp3",
                               .partsForDone = kBasePanel},
                              PanelSwap(m_categoryPanel, m_listPanel,
                                        {.firstUp = {kPanelBackX - inset(), kPanelY},
                                         .firstDown = kPanelsAway,
                                         .secondUp = {kListPanelX - inset(), kListPanelY},
                                         .secondDown = kListPanelAway,
                                         .moveTime = kPanelMove,
                                         .gap = 0,
                                         .eased = false,
                                         .firstSilent = true}),
                              nullptr,
                              {.picked =
                                   [this](int k) {
                                       // The five lists share one side panel, so they are all
                                       // closed before the picked one opens.
                                       for (ThumbnailList& list : m_lists) list.close();
                                       m_lists[static_cast<size_t>(k - 1)].open(kListScroll);
                                   },
                               .redraw = [this](int k, int item) { redraw(k, item); },
                               .paid =
                                   [this](int k) {
                                       m_panel->Particle1(rewardPlace(k, m_chooser.chosen(k)), kRewardAfter,
                                                          false, how_many_coin);
                                   },
                               .allDesigned = [this] { m_done.show(); },
                               .praise = [this] { appriciation(); }});
}

void UP2_Aquarium_F_Decoration::buildButtons() {
    const ViewScales s = ViewScales::current();
    m_done = DoneButton(kDoneNumbers);
    m_done.build(this, {kDoneAt.x + inset(), kDoneAt.y});
    m_fishButton = createSprite(this, "UP2_Aquarium_Dec_FishBtn.png",
                                s.scaled(kFishButtonAt) - Vec2(inset(), 0), 0, 0, kButtonZ);
    // The button was created at scale 0, so it stays unseen until FishEntry starts its pulse.
    m_fishButton->setTag(kUnused);
    m_delete = createSprite(this, "delete.png", kParkedPosition, 1, 1, kDeleteZ);
    m_tool = createSprite(this, "UP2_Aquarium_Clean_House_PTool4_2.png", s.scaled(kToolAway), 1, 1, kFrontZ);
    m_tool->setOpacity(kUsed);
    m_wheel->setTag(kUnused);
}

// The tool comes in, ready, with its blinking hint.
void UP2_Aquarium_F_Decoration::bringTheTool() {
    // Called up to twice: at the start in the first aquarium, and after the first Done in all of
    // them. Setting the opacity back to 255 is what makes tapTool accept the tool again.
    const Vec2 rest = ViewScales::current().scaled(kToolRestX, kToolY) - Vec2(inset(), 0);
    m_tool->setOpacity(kLive);
    m_tool->runAction(
        eng::Sequence::create({eng::DelayTime::create(kToolWait), eng::MoveTo::create(kToolIn, rest)}));
    m_hints->Blink(rest, 0, kBlinkAfter, kBlinkScale, -1);
}

// --- touches ---------------------------------------------------------------------------------

bool UP2_Aquarium_F_Decoration::onTouchBegan(Vec2 p) {
    // The results of these two are ignored, so one touch can pick a bubble or grab a stone and
    // still reach the buttons below. From tapDelete on, the first handler that takes the touch
    // ends the chain.
    tapBubble(p);
    touchStone(p);
    if (tapDelete(p) || tapDone(p) || tapTool(p) || tapWheel(p)) return true;
    tapFishButton(p);
    return true;
}

void UP2_Aquarium_F_Decoration::onTouchMoved(Vec2 p) {
    Stone* stone = stoneNumbered(m_selectedStone);
    if (!stone) return;
    const ViewScales s = ViewScales::current();
    // The stone's centre jumps to the finger and is held inside the tank: at scale 1 a finger at x
    // 100 leaves the stone at 150, and one at y 700 leaves it at 680.
    stone->sprite->setPosition({std::clamp(p.x, kStoneLeft * s.sx, kStoneRight * s.sx),
                                std::clamp(p.y, kStoneBottom * s.sy, kStoneTop * s.sy)});
}

void UP2_Aquarium_F_Decoration::onTouchEnded(Vec2) {
    // Raised on every release, so a stone made or touched later is drawn above those handled
    // before.
    ++m_zCounter;
    Stone* stone = stoneNumbered(m_selectedStone);
    m_selectedStone = 0;
    // The stone moved last takes the highest number, so the delete button takes it.
    if (stone) stone->number = ++m_stoneCounter;
}

bool UP2_Aquarium_F_Decoration::tapBubble(Vec2 p) {
    // The bubbles are children of the panel, so the touch goes from layer space through world
    // space into panel space. This keeps the test right while the panel slides and when the layer
    // is squeezed to 0.8.
    const Vec2 onPanel = m_categoryPanel->convertToNodeSpace(convertToWorldSpace(p));
    for (size_t k = 0; k < m_bubbles.size(); ++k)
        if (m_bubbles[k]->getBoundingBox().containsPoint(onPanel))
            return isIdle(m_categoryPanel) && m_chooser.pickPart(static_cast<int>(k) + 1);
    return false;
}

bool UP2_Aquarium_F_Decoration::touchStone(Vec2 p) {
    // Going from the highest number down lets the stone handled last win where stones overlap,
    // which matches the one drawn on top. Renumbering and deleting leave gaps in the numbers;
    // those give null and are skipped.
    for (int n = m_stoneCounter; n >= 1; --n) {
        Stone* stone = stoneNumbered(n);
        if (!stone || stone->sprite->getOpacity() != kLive ||
            !stone->sprite->getBoundingBox().containsPoint(p))
            continue;
        Tap_Sound();
        m_selectedStone = n;
        stone->sprite->setLocalZOrder(m_zCounter);
        m_delete->setPosition(ViewScales::current().scaled(kDeleteAt));
        return true;
    }
    return false;
}

bool UP2_Aquarium_F_Decoration::tapDelete(Vec2 p) {
    // The button is busy during its 0.4 s bounce, which keeps a second tap from deleting again.
    if (!m_delete->getBoundingBox().containsPoint(p) || !isIdle(m_delete)) return false;
    // With stones 1, 2 and 3, dragging stone 1 makes it number 4, and that is the one removed. The
    // counter is not lowered, so nothing matches 4 until another stone is added or moved.
    const auto last = std::find_if(m_stones.begin(), m_stones.end(),
                                   [this](const Stone& s) { return s.number == m_stoneCounter; });
    if (last == m_stones.end()) return false;
    Tap_Sound();
    bounceAndPark(m_delete);
    // Clears the selection before the sprite goes, so that a following move or release does not
    // look for a stone that has been erased.
    if (last->number == m_selectedStone) m_selectedStone = 0;
    last->sprite->removeFromParent();
    m_stones.erase(last);
    return true;
}

bool UP2_Aquarium_F_Decoration::tapDone(Vec2 p) {
    if (!m_done.tap(p)) return false;
    Tap_Sound();
    // The same button ends both stages, and the selected category tells them apart: kFishSet can
    // be selected only through the fish button, after the refill.
    if (m_chooser.selected() == kFishSet) {
        finish();
        return true;
    }
    // The tank is done: the stones stay where they are, and the tool comes to close the lid.
    m_delete->setScale(0);
    // Opacity 254 makes touchStone skip the stones from now on. Their z may have risen far above
    // the lid's 2, so it drops to 0 to put them behind the glass, with the fish at 1 in front of
    // them.
    for (Stone& stone : m_stones) {
        stone.sprite->setOpacity(kUsed);
        stone.sprite->setLocalZOrder(0);
    }
    m_fish->setLocalZOrder(1);
    m_categoryPanel->runAction(eng::MoveBy::create(kPanelMove, kPanelsOut));
    m_listPanel->runAction(eng::MoveBy::create(kPanelMove, kPanelsOut));
    bringTheTool();
    return true;
}

bool UP2_Aquarium_F_Decoration::tapTool(Vec2 p) {
    // The tap is tested against a fixed area around the resting place, shifted by the inset like
    // the tool itself, and not against the sprite's own box.
    const eng::Rect area(kToolArea.origin.x - inset(), kToolArea.origin.y, kToolArea.size.width,
                         kToolArea.size.height);
    if (!area.containsPoint(p) || m_tool->getOpacity() != kLive) return false;
    m_tool->setOpacity(kUsed);
    m_hints->HideHand();
    eng::AudioEngine::getInstance()->playEffect("beep_01.mp3");
    m_tool->setTexture("UP2_Aquarium_Clean_House_UTool4_1.png");
    m_tool->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kToolBusy),
         eng::MoveTo::create(kToolOut, ViewScales::current().scaled(kToolAway)),
         eng::CallFunc::create([this] { m_tool->setTexture("UP2_Aquarium_Clean_House_UTool4.png"); })}));
    m_hints->Particle(m_tool->getPosition(), kSparkAfter, false);
    after(kPraiseAfterTool, [this] { appriciation(); });
    // The first use in the first aquarium: the lid goes up and the decorating begins. Tagging it
    // here sends the next use to the closing branch below. Other aquariums fail the second test
    // and close the lid at their first use.
    if (m_lid->getTag() == kUnused && m_aquarium == kFirstAquarium) {
        m_lid->setTag(kArmed);
        m_lid->runAction(eng::MoveBy::create(kLidMove, kLidLift));
        after(kPanelAfterLid, [this] { Panal_Entry(); });
        return true;
    }
    m_lid->runAction(eng::MoveBy::create(kLidMove, -kLidLift));
    m_hints->OneWayMove(m_wheel->getPosition(), m_wheel->getPosition(), 0, kWheelHintAfter, kWheelHintScale,
                        -2);
    // Until this point tapWheel ignores touches, so the tank cannot be refilled while it is still
    // being decorated.
    m_wheel->setTag(kArmed);
    return true;
}

bool UP2_Aquarium_F_Decoration::tapWheel(Vec2 p) {
    if (!m_wheel->getBoundingBox().containsPoint(p) || m_wheel->getTag() != kArmed) return false;
    Tap_Sound();
    m_hints->HideHand();
    m_hints->Particle(m_wheel->getPosition(), kSparkAfter, false);
    appriciation();
    eng::AudioEngine::getInstance()->playEffect("aquarium fill with water.mp3");
    // Marked spent at once, so further taps during the 6 s refill cannot start a second rise or
    // call FishEntry twice. The wheel turns for just the first 2 s of it.
    m_wheel->setTag(kSpent);
    m_wheel->runAction(eng::Repeat::create(eng::RotateBy::create(1, 360), 2));
    m_water->runAction(eng::MoveTo::create(kRefill, ViewScales::current().scaled(kWaterUp)));
    after(kRefill, [this] { FishEntry(); });
    return true;
}

bool UP2_Aquarium_F_Decoration::tapFishButton(Vec2 p) {
    if (!m_fishButton->getBoundingBox().containsPoint(p) || m_fishButton->getTag() != kUnused) return false;
    // When the chooser refuses the category, nothing has changed yet, so the button goes on
    // pulsing and can be tapped again.
    if (!m_chooser.selectPart(kFishSet)) return false;
    bounceAndPark(m_fishButton);
    m_fishButton->setTag(kArmed);
    m_categoryPanel->runAction(eng::MoveBy::create(kPanelMove, kPanelsOut));
    // tapDone pushed the list panel 600 to the left of wherever it stood, so it returns by an
    // absolute MoveTo; a relative move could miss the place.
    m_listPanel->runAction(eng::MoveTo::create(kPanelMove, {kListPanelX - inset(), kListPanelY}));
    return true;
}

void UP2_Aquarium_F_Decoration::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || type != eng::Widget::TouchEventType::ENDED) return;
    // Drops taps while the side panel slides or within 0.3 s of the last accepted one, so a quick
    // double tap does not place two stones.
    if (!isIdle(m_listPanel) || !isIdle(m_backWall)) return;
    if (button->getTag() == kListDoneTag) {
        if (isIdle(m_houseTop)) listDone();
        return;
    }
    m_item = button->getTag();
    Apply_Item();
    m_backWall->runAction(eng::DelayTime::create(kItemBusy));
}

void UP2_Aquarium_F_Decoration::listDone() {
    // Two locks of different length: items are refused for 0.3 s, the list's own Done for 1 s.
    m_backWall->runAction(eng::DelayTime::create(kItemBusy));
    m_houseTop->runAction(eng::DelayTime::create(kListDoneBusy));
    Tap_Sound();
    if (m_chooser.selected() != kFishSet) {
        m_chooser.close();
        return;
    }
    // The fish set skips m_chooser.close, since the category panel should not return. The list
    // slides off and the scene's Done button is shown for the second time, now leading to finish.
    m_listPanel->runAction(eng::MoveTo::create(kPanelMove, kListPanelAway));
    m_done.show();
    m_tool->setScale(0);
}

void UP2_Aquarium_F_Decoration::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the items -------------------------------------------------------------------------------

void UP2_Aquarium_F_Decoration::Apply_Item() {
    // m_item must be set before this call, because Sticker_Generate reads it from the member when
    // the choice comes back through redraw.
    m_chooser.chooseDesign(m_item);
}

void UP2_Aquarium_F_Decoration::redraw(int category, int item) {
    switch (category) {
        case kCastle:
            m_castle->setVisible(true);
            pop(m_castle, kItemPopHalf, kPop, kPop, 1);
            m_castle->setTexture(numberedName("UP2_Aquarium_Dec_Cstel%d.png", item));
            break;
        case kStones:
            // Unlike the other categories, which replace what is shown, every choice here adds one
            // more stone.
            Sticker_Generate();
            break;
        case kObject: {
            // One object shows at a time. The item must lie in 1 to 5, as it indexes m_objects
            // without a check.
            for (eng::SkeletonAnimation* object : m_objects) object->setVisible(false);
            eng::SkeletonAnimation* object = m_objects[static_cast<size_t>(item - 1)];
            object->setVisible(true);
            pop(object, kItemPopHalf, kObjectPop, kObjectPop, kObjectScale);
            break;
        }
        case kBasePanel:
            m_basePanel->setTexture(numberedName("UP2_Aquarium_Dec_Panel%d.png", item));
            // Width stays at 1 while the height goes to 1.1, so the base panel stretches upwards
            // without moving its sides.
            pop(m_basePanel, kItemPopHalf, 1, kPop, 1);
            break;
        case kFishSet:
            for (eng::Sprite* fish : m_smallFish) {
                fish->setVisible(true);
                fish->setTexture(numberedName("UP2_Aquarium_Dec_Fish%d.png", item));
            }
            break;
        default:
            break;
    }
}

eng::Vec2 UP2_Aquarium_F_Decoration::rewardPlace(int category, int item) const {
    switch (category) {
        case kCastle:
            return m_castle->getPosition();
        case kStones:
            // New stones are pushed to the end, so back() is the newest one left. With no stones
            // the place is the origin.
            return m_stones.empty() ? Vec2{} : m_stones.back().sprite->getPosition();
        case kObject:
            return ViewScales::current().scaled(245, 483);
        case kBasePanel:
            return m_basePanel->getPosition();
        default:
            // Gives the current spot of a swimming fish. The clamp keeps the index within the
            // array: item 0 reads the first fish, item 9 the fifth.
            return m_smallFish[static_cast<size_t>(std::clamp(item, 1, kItems) - 1)]->getPosition();
    }
}

void UP2_Aquarium_F_Decoration::Sticker_Generate() {
    ++m_stoneCounter;
    // The drawn range lies inside the limits used for dragging, so a new stone never starts where
    // a drag could not leave it.
    const int x = eng::Random::uniformInt(kStoneXMin, kStoneXMax);
    const int y = eng::Random::uniformInt(kStoneYMin, kStoneYMax);
    eng::Sprite* stone = createSprite(
        this, numberedName("UP2_Aquarium_Dec_Ston%d.png", m_item),
        ViewScales::current().scaled(static_cast<float>(x), static_cast<float>(y)), 1, 1, m_zCounter);
    m_stones.push_back({stone, m_stoneCounter});
    // The new stone now has the highest number and would be the one deleted, so the button hides
    // until a stone is touched.
    m_delete->setPosition(kParkedPosition);
    // Shows the number given at creation; onTouchEnded renumbers the stone without updating this
    // text. The negative z puts the label behind the stone's picture.
    auto label =
        eng::Label::createWithTTF(std::to_string(m_stoneCounter), "BD_Cartoon_Shout.ttf", kStoneFont);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(kStoneLabelAt);
    stone->addChild(label, kStoneLabelZ);
}

UP2_Aquarium_F_Decoration::Stone* UP2_Aquarium_F_Decoration::stoneNumbered(int number) {
    // Numbers start at 1, so a selection of 0 means no stone is held and gives null. The returned
    // pointer leads into m_stones: use it before a stone is added or erased.
    if (number < 1) return nullptr;
    for (Stone& stone : m_stones)
        if (stone.number == number) return &stone;
    return nullptr;
}

// --- the end ---------------------------------------------------------------------------------

void UP2_Aquarium_F_Decoration::FishEntry() {
    // Must come before the idle animations start, since their chain is itself an action on the
    // fish and would be stopped with the rest.
    m_fish->stopAllActions();
    const ViewScales s = ViewScales::current();
    if (m_aquarium == kBathAquarium)
        Idle_Animation4();
    else
        Idle_Animation1_2_3();
    if (m_aquarium == kFirstAquarium) {
        // The fish crosses to the right, is mirrored, placed at x 1300, and crosses to the left to
        // -300, where it is mirrored back. The first crossing starts from the waiting place at
        // -600, the later ones from -300.
        m_fish->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveTo::create(kSwim, s.scaled(kSwimEast)),
             eng::ScaleTo::create(0, -kSwimScale, kSwimScale), eng::Place::create(s.scaled(kSwimRestart)),
             eng::MoveTo::create(kSwim, s.scaled(kSwimWest)),
             eng::ScaleTo::create(0, kSwimScale, kSwimScale)})));
    } else {
        m_fish->setPosition(s.scaled(kFishBackAt[static_cast<size_t>(m_aquarium)]));
        bobForEver(m_fish);
    }
    // The fish on screen is the one put back, whichever aquarium a chain left half done before.
    isDecorateDone[m_aquarium] = 1;
    m_fishButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kPulseHalf, kFishButtonHigh),
                               eng::ScaleTo::create(kPulseHalf, kFishButtonLow)})));
}

void UP2_Aquarium_F_Decoration::Idle_Animation1_2_3() {
    // A draw of 1 to 11 less 1 gives index 0 to 10. The method passes itself on, so the next pick
    // comes from the same list.
    idleStep(kIdles[static_cast<size_t>(eng::Random::uniformInt(1, static_cast<int>(kIdles.size())) - 1)],
             &Self::Idle_Animation1_2_3);
}

void UP2_Aquarium_F_Decoration::Idle_Animation4() {
    idleStep(
        kBathIdles[static_cast<size_t>(eng::Random::uniformInt(1, static_cast<int>(kBathIdles.size())) - 1)],
        &Self::Idle_Animation4);
}

void UP2_Aquarium_F_Decoration::idleStep(const char* drawn, void (UP2_Aquarium_F_Decoration::*next)()) {
    // The fish plays slower than the animations' own lengths, so the newest pick replaces one waiting.
    const float wait = m_fish->replaceQueued(0, drawn, false)->getEndTime();
    // At a time scale of 0.6 a 3 s animation needs 5 s, yet the next pick comes after 3 s. The
    // floor of 0.1 s keeps an animation of no length from calling itself without a pause.
    m_fish->runAction(eng::Sequence::create({eng::DelayTime::create(std::max(wait, kShortestIdle)),
                                             eng::CallFunc::create([this, next] { (this->*next)(); })}));
}

void UP2_Aquarium_F_Decoration::finish() {
    // The stars are given 1 s and the hub 2 s, so the burst has time to show before the scene is
    // left.
    m_hints->Particle(windowCentre(), kStarsAfter, true);
    m_panel->OpenSetting_Pannal();
    after(kHubAfter, [this] { View_Complete(); });
}

void UP2_Aquarium_F_Decoration::View_Complete() {
    leaveFor(Place::AquariumSelection, {kHubFade});
}

void UP2_Aquarium_F_Decoration::Panal_Entry() {
    m_categoryPanel->runAction(eng::MoveTo::create(kPanelEntry, {kPanelInX - inset(), kPanelY}));
    eng::AudioEngine::getInstance()->playEffect("entry_Sound.mp3");
}

void UP2_Aquarium_F_Decoration::appriciation() {
    BridgeClass::Appriciation(BridgeClass::PraiseOrder::Decoration, kPraiseDraws);
}
