/*
 * Runs a close-up toilet-cleaning scene as a fixed chain of stages: germs, rubbish, roll, brush,
 * bottle, towel, plunger, pressing, duster, bin, bag, spray, and finally decoration. m_stage says
 * which thing answers a touch, and m_held says what the finger is dragging; onTouchBegan sets
 * m_held, onTouchMoved sends each move to the matching task, and onTouchEnded puts the thing back.
 * A task that completes in mid-drag clears m_held itself, so the rest of that drag and its release
 * do nothing. It then sets the next stage and, where a tool is due, slides it in through nextTool.
 */
#include "scenes/bathroom/ToilateView_New.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/ParticleSystem.h"
#include "eng/render/Animation.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_ToilateNew = nullptr;
// Layer numbers match m_hints: entry 1 is filled by setUpCloseUp and the later ones by
// addHintLayers. Entry 0 is not used, so dirt or rubbish number i, counted from 0, has its arrow
// on layer i + 1.
Hand_Indication* hand_ToilateNew[15] = {};

namespace {

using eng::Vec2;

// One still picture of the room; its place is scaled to the window when the sprite is made.
struct Picture {
    const char* file;
    Vec2 place;  // design units
    int z;
};
// The toilet, back to front.
constexpr std::array<Picture, 10> kRoom = {{
    {"UP_TVBackground.png", {512, 384}, 0},
    {"ToiletPaperHandle.png", {86, 436}, 0},
    {"UP_Tv_ToilateBackPart.png", {558, 431}, 0},
    {"UP_Tv_Toilateuppart.png", {559, 432}, 1},
    {"UP_Tv_ToilateUper.png", {557, 432}, 1},
    {"UP_Tv_ToilateWater.png", {560, 275}, 0},
    {"UP_Tv_DustbinClean.png", {871, 518}, 0},
    {"UP_Tv_DustbinCleanBag.png", {875, 542}, 0},
    {"UP_Tv_DustbinBagWrap.png", {875, 542}, 0},
    {"UP_Tv_BagMove.png", {875, 542}, 0},
}};
// RoomPicture below indexes this table by position, so a row added, removed or moved here needs
// the same change in the enum. The assert catches a changed count but not a changed order.
static_assert(kRoom.size() == 10);
enum RoomPicture : size_t {
    kBackground,
    kPaperHolder,
    kToiletBack,
    kToiletTop,
    kToiletCover,
    kToiletWater,
    kBin,
    kFullBag,
    kTiedBag,
    kCarriedBag
};

constexpr std::array<Vec2, ToilateView_New::kPatches> kFloorDirt = {
    {{241, 115}, {914, 65}, {62, 254}, {210, 533}}};
// The table takes its size from kPatches. If that constant grew without a new row here, the array
// would be filled up with default entries without a word; the assert stops the build instead.
static_assert(kFloorDirt.size() == 4);
// Marks 1 to 4 are brushed; mark 5 fades with the liquid.
constexpr std::array<Vec2, 5> kToiletDirt = {{{553, 700}, {550, 293}, {436, 303}, {702, 292}, {572, 388}}};
// Read with the same index as kToiletDirt: marks 1, 3 and 4 go to z 1, marks 2 and 5 stay at z 0.
constexpr std::array<int, 5> kToiletDirtZ = {1, 0, 1, 1, 0};
static_assert(kToiletDirt.size() == kToiletDirtZ.size());
constexpr std::array<Vec2, ToilateView_New::kRubbish> kRubbishHomes = {
    {{277, 290}, {807, 46}, {934, 165}, {130, 436}}};
// Resting places in the bin, indexed by piece like kRubbishHomes, so two pieces never land on the
// same spot whatever order they are binned in.
constexpr std::array<Vec2, ToilateView_New::kRubbish> kRubbishInBin = {
    {{849, 564}, {903, 556}, {849, 525}, {894, 511}}};
static_assert(kRubbishHomes.size() == 4 && kRubbishInBin.size() == 4);
constexpr float kLastPieceScale = 0.6f;  // of the mean factor, in the bin
// Marks things that are finished: popped bubbles, cleaned marks and patches, the binned pieces and
// the set plunger. setJermAction, tapGerm and arrowsOver skip what carries it.
constexpr int kDeadTag = 10;
// A piece jumps to the finger and is counted on the move that meets the bin; let go, it is back
// home at once.
constexpr BinCountdown::Numbers kRubbishNumbers = {.carryOffset = {0, 50},
                                                   .carryScaled = false,
                                                   .onPick = BinCountdown::OnPick::ToFinger,
                                                   .carriedZ = 10,
                                                   .homeZ = 10,
                                                   .homeTime = 0,
                                                   .binnedTag = kDeadTag};

// Start place and spin of one germ; the sign of turn gives the direction, so the first germ turns
// the other way from the other two.
struct Germ {
    Vec2 place;
    float turnTime;  // one whole turn, for good
    float turn;
};
constexpr std::array<Germ, ToilateView_New::kGerms> kGermRows = {
    {{{803, 339}, 10, -360}, {{388, 568}, 11, 360}, {{194, 206}, 12, 360}}};
static_assert(kGermRows.size() == 3);
constexpr Vec2 kShadowOffset{60, -170};  // raw, from the bubble's centre
constexpr float kDriftTime = 5;
// Limits for the random drift targets in design units; setJermAction scales the drawn point
// afterwards, so they hold for any window size.
constexpr float kDriftMinX = 103, kDriftMaxX = 924, kDriftMinY = 98, kDriftMaxY = 666;
constexpr float kShake = 5, kShakeTime = 0.2f;
// The wait matches the shake in tapGerm: two rounds of 0.2 s out and 0.2 s back make 0.8 s. The
// bubble starts to shrink as the shaking stops and is gone after 0.8 + 0.5 = 1.3 s. Change
// kShakeTime and this must follow.
constexpr float kGermDies = 0.8f, kGermShrinks = 0.5f;
constexpr float kRubbishHintAfter = 2;

constexpr Vec2 kToolHome{870, 162};
// With a window 1024 wide and a scale of 1 this gives 609 + 512 = 1121, just past the right edge.
constexpr Vec2 kToolGone{609, 439};  // then right by half the window
constexpr float kToolSlide = 1;
constexpr int kToolZ = 100, kInFingerZ = 10, kPutDownZ = 1;
// Scales the unseen probe whose box does the rubbing, so this sets how wide an area the brush,
// towel and duster clean, whatever the size of their own pictures.
constexpr float kProbeScale = 1.2f;
constexpr Vec2 kCarrierHandPlace{873, 300};
constexpr Vec2 kRollPlace{866, 294};
constexpr Vec2 kHungPaperPlace{181, 440};
constexpr Vec2 kMistAt{40, 256};  // raw, in the spray
constexpr std::array<const char*, 3> kMistFrames = {"UP_SpreyAnim1.png", "UP_SpreyAnim2.png",
                                                    "UP_SpreyAnim3.png"};
constexpr float kMistFrameTime = 0.1f;
constexpr Vec2 kFountainOffset{-10, 160};

// Where the things in hand sit from the finger (raw).
constexpr Vec2 kRollGrip{0, 50};
constexpr Vec2 kBrushGrip{0, 50};
constexpr Vec2 kBottleGrip{0, 60};
// The towel hangs below the finger and rubs lower still: the picture sits 60 under the touch, the
// probe 100 under it.
constexpr Vec2 kTowelGrip{0, -60}, kTowelTip{0, -100};
constexpr Vec2 kPlungerGrip{0, 60};
constexpr float kBrushWiggle = 10, kBrushWiggleTime = 0.2f;

// The roll counts as hung when its picture's box meets this small square; the finger itself need
// not reach it.
constexpr eng::Size kRollTarget{20, 20};  // raw, its corner at the hung paper
constexpr Vec2 kBottleTarget{556, 492};
constexpr Vec2 kPlungerTarget{556, 400};
// Shared by the bottle and the plunger, each with its own corner point.
constexpr eng::Size kBowlTarget{50, 50};  // raw
constexpr Vec2 kBowlArrow{579, 556};
constexpr Vec2 kRollArrow{130, 450};
constexpr float kArrowScale = 0.3f;

constexpr RubOut::Numbers kBrush = {.step = 2, .threshold = 30};
constexpr RubOut::Numbers kTowel = {.step = 3, .threshold = 30};
constexpr RubOut::Numbers kDuster = {.step = 5, .threshold = 30};
constexpr int kMarkFiveBelow = 3;  // mark 5 fades this far below the liquid
constexpr float kPieceBurstDelay = 0.1f, kBurstDelay = 0.5f;

constexpr Vec2 kLiquidPlace{558, 351};
// Same point as the first leg of kPourPath. pour() starts a move to each at the same moment, so
// the two must stay equal or they would pull the bottle different ways.
constexpr Vec2 kPourAt{618, 436};
constexpr float kTipTime = 0.5f;
struct PourLeg {
    Vec2 to;
    float time;
};
// A loop around the bowl. The legs add up to 6.45 s, and the last one ends at the point from which
// the bottle then slides away.
constexpr std::array<PourLeg, 12> kPourPath = {{{{618, 436}, 0.55f},
                                                {{727, 397}, 0.55f},
                                                {{786, 320}, 0.5f},
                                                {{796, 200}, 0.5f},
                                                {{737, 97}, 0.5f},
                                                {{644, 61}, 0.5f},
                                                {{540, 75}, 0.6f},
                                                {{467, 147}, 0.5f},
                                                {{437, 255}, 0.55f},
                                                {{487, 363}, 0.7f},
                                                {{554, 419}, 0.5f},
                                                {{609, 439}, 0.5f}}};
static_assert(kPourPath.size() == 12);
// The liquid is full after 0.5 + 6 = 6.5 s, 0.05 s after the bottle ends its loop, while the towel
// is still sliding in. If the path times change, these should be checked against them.
constexpr float kLiquidAfter = 0.5f, kLiquidTime = 6;

constexpr Vec2 kPlungerSet{556, 386};
constexpr Vec2 kPressFrom{536, 512}, kPressTo{542, 392};
constexpr std::array<const char*, 2> kPressFrames = {"UP_Tv_Tool4_1.png", "UP_Tv_Tool4.png"};
// Two frames of 0.5 s make a pump of 1 s, which is also the shortest time between two counted
// presses.
constexpr float kPressFrameTime = 0.5f;
constexpr float kWaterPress = 0.9f, kWaterPressTime = 0.25f;

constexpr Vec2 kHandAtBin{873, 150};
constexpr float kHandMove = 1, kBagLeavesAfter = 0.7f, kBagLeaves = 1;
constexpr Vec2 kBinAfter{891, 518};   // raw
constexpr Vec2 kSprayGone{500, 500};  // then right by the whole window
constexpr float kSprayLeaves = 0.5f;

constexpr SoundWindow::Numbers kBrushClip = {"Toilet Cleaning Brush.mp3", 4.13f, false};
constexpr SoundWindow::Numbers kTowelClip = {"towel RUB.mp3", 0.79f, false};
constexpr SoundWindow::Numbers kDusterClip = {"Web_Clean.mp3", 0.43f, false};
constexpr SoundWindow::Numbers kSprayClip = {"Spray.mp3", 1.2f, false};

constexpr float kPopAfter = 1.5f;
constexpr float kStarsAfter = 0.5f;

// Leaving and coming tools share one duration, so a swap ends for both at the same moment.
eng::Ptr<eng::FiniteTimeAction> slideTo(Vec2 to) {
    return eng::MoveTo::create(kToolSlide, to);
}

}  // namespace

eng::Ptr<eng::Scene> ToilateView_New::createScene() {
    return sceneWith(new ToilateView_New());
}

// The order matters. The counters and rub-out families are replaced by fresh ones first, because
// the build steps add sprites to them and a later assignment would drop those. The room and tools
// come before buildTasks, which needs the bin, and before the decoration, which is handed sprites
// from both, the hung paper among them.
bool ToilateView_New::init() {
    if (!SceneLayer::init()) return false;
    m_rubbish = BinCountdown(kRubbishNumbers);
    m_marks = RubOut(kBrush);
    m_wipe = RubOut(kTowel);
    m_patches = RubOut(kDuster);
    buildPanelAndHints();
    buildRoom();
    buildGerms();
    buildTools();
    buildTasks();
    // Starts the drift loop, which needs the bubbles and the background to exist; from here on it
    // restarts itself.
    setJermAction();
    m_decoration.build(
        this, m_panel, m_hints[1],
        {m_background, m_paperHolder, m_toiletBack, m_toiletTop, m_toiletCover, m_toiletWater, m_hungPaper},
        [this](eng::Ref* sender, eng::Widget::TouchEventType type) { OnButtonClick(sender, type); },
        [this] {
            // Stars burst after 0.5 s and the panel opens; the scene is left after 1.5 s, which
            // gives both time to be seen.
            m_hints[1]->Particle(windowCentre(), kStarsAfter, true);
            m_panel->OpenSetting_Pannal();
            popAfter(kPopAfter);
        });
    finishSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void ToilateView_New::buildPanelAndHints() {
    setUpCloseUp(setting_ToilateNew, hand_ToilateNew[1]);
    m_hints[1] = m_hint;
    // Layer 1 is the hint that setUpCloseUp has already made, so both spans start at 2 and the
    // numbering stays the same in the two arrays.
    addHintLayers(std::span(m_hints).subspan(2), std::span(hand_ToilateNew).subspan(2), 100);
}

void ToilateView_New::buildRoom() {
    ViewScales s = ViewScales::current();
    std::array<eng::Sprite*, kRoom.size()> room{};
    for (size_t i = 0; i < kRoom.size(); ++i)
        room[i] = createSprite(this, kRoom[i].file, s.scaled(kRoom[i].place), s.sx, s.sy, kRoom[i].z);
    m_background = room[kBackground];
    m_paperHolder = room[kPaperHolder];
    // The holder stays hidden here; it is handed to the decoration in init() along with the other
    // room sprites.
    m_paperHolder->setVisible(false);
    m_toiletBack = room[kToiletBack];
    m_toiletTop = room[kToiletTop];
    m_toiletCover = room[kToiletCover];
    m_toiletWater = room[kToiletWater];
    m_bin = room[kBin];
    m_fullBag = room[kFullBag];
    m_tiedBag = room[kTiedBag];
    m_carriedBag = room[kCarriedBag];
    // Three pictures of the bag lie at the same point and take turns: full until the bin is
    // tapped, then tied, then carried while the finger holds it.
    m_tiedBag->setVisible(false);
    m_carriedBag->setVisible(false);

    // Patches are added in file order, so the index that the duster's handlers receive also picks
    // the hint layer, patch + 1.
    for (eng::Sprite* patch : createNumberedSprites(this, "UP_Tv_FloorDirt%d.png", kFloorDirt, s.sx, s.sy, 0))
        m_patches.add(patch);
    std::vector<eng::Sprite*> marks =
        createNumberedSprites(this, "UP_Tv_ToilateDirt%d.png", kToiletDirt, s.sx, s.sy, 0);
    for (size_t i = 0; i < marks.size(); ++i) marks[i]->setLocalZOrder(kToiletDirtZ[i]);
    // The fifth mark is kept out of the brush's family; otherwise the brush stage would wait for a
    // mark that is meant to fade under the towel.
    for (int i = 0; i < kMarks; ++i) m_marks.add(marks[static_cast<size_t>(i)]);
    m_markFive = marks.back();
    // The order of adding gives each piece its index, which binned() uses to look up its place in
    // the bin.
    for (eng::Sprite* piece :
         createNumberedSprites(this, "UP_Tv_Garbage%d.png", kRubbishHomes, s.sx, s.sy, 0))
        m_rubbish.addObject(piece);
}

// Germ and shadow are children of the bubble, so moving or shrinking the bubble takes them along.
// The spin runs on the germ alone, which keeps the shadow from turning with it.
void ToilateView_New::buildGerms() {
    ViewScales s = ViewScales::current();
    for (size_t i = 0; i < kGermRows.size(); ++i) {
        eng::Sprite* bubble =
            createSprite(this, "UP_Tv_Bubble.png", s.scaled(kGermRows[i].place), s.sx, s.sy, 5);
        const eng::Size size = bubble->getContentSize();
        eng::Sprite* germ = createSprite(bubble, numberedName("UP_TV_Jerm%d.png", static_cast<int>(i) + 1),
                                         {size.width / 2, size.height / 2}, 1, 1, 0);
        germ->runAction(
            eng::RepeatForever::create(eng::RotateBy::create(kGermRows[i].turnTime, kGermRows[i].turn)));
        m_germs[i] = germ;
        createSprite(bubble, "UP_Tv_BubbleShdow.png", Vec2(size.width / 2, size.height / 2) + kShadowOffset,
                     1, 1, 0);
        m_bubbles[i] = bubble;
    }
}

// Tools, roll and carrier hand start half a window to the right of their working places and come
// in when their stage begins. At a scale of 1 and a width of 1024 a tool waits at x = 870 + 512 =
// 1382.
void ToilateView_New::buildTools() {
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const Vec2 halfAWindow{win.width / 2, 0};
    m_carrierHand =
        createSprite(this, "UP_Tv_HandMove.png", s.scaled(kCarrierHandPlace) + halfAWindow, s.sx, s.sy, 5);
    m_roll = createSprite(this, "UP_Tv_toiletRoll.png", s.scaled(kRollPlace) + halfAWindow, s.sx, s.sy, 5);
    m_hungPaper = createSprite(this, "Up_Tv_ToilatePaper1.png", s.scaled(kHungPaperPlace), s.sx, s.sy, 0);
    m_hungPaper->setVisible(false);
    // File number n goes into slot n - 1: 1 brush, 2 bottle, 3 towel, 4 plunger, 5 duster, 6
    // spray.
    for (int n = 1; n <= 6; ++n)
        m_tools[static_cast<size_t>(n - 1)] = createSprite(
            this, numberedName("UP_Tv_Tool%d.png", n), s.scaled(kToolHome) + halfAWindow, s.sx, s.sy, kToolZ);

    m_liquid = addLiquid("Up_Tv_Liquid.png", kLiquidPlace);
    m_liquid->setBarChangeRate({1, 0});
    // The liquid is the towel's one piece of dirt, so that family is finished as soon as the
    // liquid is wiped.
    m_wipe.add(m_liquid);

    // Never shown: rubWith moves it and uses its bounding box as the area that cleans.
    m_probe =
        createSprite(this, "CloseNormal.png", kParkedPosition, kProbeScale * s.sx, kProbeScale * s.sy, 100);
    m_probe->setVisible(false);

    // A child of the spray, so it follows the finger and leaves the screen with it without being
    // moved itself.
    m_mist = createSprite(tool(6), kMistFrames[0], kMistAt, 1, 1, 1);
    m_mist->setAnchorPoint({1, 0.4f});
    m_mist->setVisible(false);
    m_fragrance = createStoppedParticles(this, "ToilateParticle.plist", windowCentre(), 1, 1, 100);
    m_fountain = createStoppedParticles(this, "fountain.plist", {}, 1, 1, 101);
}

// Connects the rub-out families to the sounds, hints and next stages. For the brush and the
// duster, vanished handles one cleaned spot and finished moves the level on.
void ToilateView_New::buildTasks() {
    m_rubbish.addBin({m_bin, nullptr, kRubbish});
    m_brushSound = SoundWindow(this, kBrushClip);
    m_towelSound = SoundWindow(this, kTowelClip);
    m_dusterSound = SoundWindow(this, kDusterClip);
    m_spraySound = SoundWindow(this, kSprayClip);

    RubOut::Handlers brush;
    brush.rubbed = [this](int) { m_brushSound.play(); };
    brush.vanished = [this](int mark) {
        // The tag keeps arrowsOver from pointing at this mark again when the brush is next picked
        // up.
        m_marks.dirt(mark)->setTag(kDeadTag);
        m_hints[static_cast<size_t>(mark + 1)]->HideArrow();
        appriciation();
        m_panel->Particle1(m_marks.dirt(mark)->getPosition(), kBurstDelay, false, how_many_coin);
    };
    brush.finished = [this] { brushed(); };
    m_marks.setHandlers(std::move(brush));

    RubOut::Handlers towel;
    towel.met = [this](int) { m_hints[1]->HideArrow(); };
    towel.rubbed = [this](int) {
        m_towelSound.play();
        // The fifth mark fades with the liquid: at opacity 120 it gets 117, at 2 it gets 0.
        // Without the max a result such as -1 would turn into 255 in the cast and the mark would
        // flash back fully opaque.
        m_markFive->setOpacity(static_cast<uint8_t>(std::max(0, m_liquid->getOpacity() - kMarkFiveBelow)));
    };
    towel.finished = [this] { wiped(); };
    m_wipe.setHandlers(std::move(towel));

    RubOut::Handlers duster;
    duster.rubbed = [this](int) { m_dusterSound.play(); };
    duster.vanished = [this](int patch) {
        m_patches.dirt(patch)->setTag(kDeadTag);
        m_hints[static_cast<size_t>(patch + 1)]->HideArrow();
        m_panel->Particle1(m_patches.dirt(patch)->getPosition(), kBurstDelay, false, how_many_coin);
    };
    duster.finished = [this] { dusted(); };
    m_patches.setHandlers(std::move(duster));
}

// --- the germs -------------------------------------------------------------------------------

void ToilateView_New::setJermAction() {
    ViewScales s = ViewScales::current();
    for (eng::Sprite* bubble : m_bubbles) {
        if (bubble->getTag() == kDeadTag) continue;
        const float x = eng::Random::uniformReal(kDriftMinX, kDriftMaxX);
        const float y = eng::Random::uniformReal(kDriftMinY, kDriftMaxY);
        bubble->runAction(eng::MoveTo::create(kDriftTime, s.scaled(x, y)));
    }
    m_background->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kDriftTime), eng::CallFunc::create([this] { setJermAction(); })}));
}

// Pops at most one bubble per tap, the first in the list if two overlap. The drift is stopped
// before the shake and shrink begin, and the dead tag keeps both later taps and the next drift
// round away from it.
void ToilateView_New::tapGerm(Vec2 p) {
    for (size_t i = 0; i < m_bubbles.size(); ++i) {
        eng::Sprite* bubble = m_bubbles[i];
        if (bubble->getTag() == kDeadTag || !bubble->getBoundingBox().containsPoint(p)) continue;
        ++m_germsKilled;
        bubble->stopAllActions();
        bubble->setTag(kDeadTag);
        m_germs[i]->runAction(
            eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(kShakeTime, {kShake, 0}),
                                                       eng::MoveBy::create(kShakeTime, {-kShake, 0})}),
                                2));
        bubble->runAction(
            eng::Sequence::create({eng::DelayTime::create(kGermDies),
                                   eng::EaseBackIn::create(eng::ScaleTo::create(kGermShrinks, 0))}));
        // The toilet's top only carries the timer here: the sound plays 0.8 s after the tap, as
        // the bubble starts to shrink.
        m_toiletTop->runAction(
            eng::Sequence::create({eng::DelayTime::create(kGermDies),
                                   eng::CallFunc::create([this] { playOnce("germs kill tap.mp3"); })}));
        // The rubbish can be picked up at once; just its arrows wait 2 s. Stopping the
        // background's actions ends the drift loop, which would otherwise go on calling itself.
        if (m_germsKilled == kGerms) {
            m_stage = Stage::Rubbish;
            m_background->stopAllActions();
            after(kRubbishHintAfter, [this] { setIndication(); });
        }
        return;
    }
}

// --- touches ---------------------------------------------------------------------------------

bool ToilateView_New::onTouchBegan(Vec2 p) {
    // The pour and the bottle's way out hold every touch.
    if (tool(2)->getNumberOfRunningActions() > 0) return true;
    // The order decides who gets the touch: the done button first, then nothing while something is
    // already held, then the thing of the current stage, and last a germ or a piece of rubbish.
    // Each of the four takers checks its own stage, so no two of them compete for a touch.
    if (m_decoration.tapDoneButton(p)) return true;
    if (m_held != Held::Nothing) return true;
    if (takeTool(p) || tapBin(p) || takeBag(p) || takeSpray(p)) return true;
    if (m_stage == Stage::Germs)
        tapGerm(p);
    else
        takeRubbish(p);
    return true;
}

// m_held is set first because takeTool calls setIndication afterwards, and that picks its arrows
// by what is held.
void ToilateView_New::hold(Held what, eng::Sprite* thing, Vec2 p, int z) {
    m_held = what;
    Tap_Sound();
    takeInFinger(thing, p, z);
}

// Cases that break go on to setIndication for the arrows of the tool just taken. The roll, the
// plunger and the pressing return early, since they show their own hint or keep the one already
// running.
bool ToilateView_New::takeTool(Vec2 p) {
    // Only the tool of the stage answers: one that has done its work and slides away is out of reach.
    auto under = [p](eng::Sprite* s) { return s->getBoundingBox().containsPoint(p); };
    switch (m_stage) {
        case Stage::Roll:
            if (!under(m_roll)) return false;
            hold(Held::Roll, m_roll, p, m_roll->getLocalZOrder());
            // Points at the place where the roll is to be hung, on layer 1, which moveRoll and the
            // release both hide.
            m_hints[1]->ArrowHint(ViewScales::current().scaled(kRollArrow), 0, 0.5f, kArrowScale, -1);
            return true;
        case Stage::Brush:
            if (!under(tool(1))) return false;
            hold(Held::Brush, tool(1), p, kInFingerZ);
            // Puts the probe under the finger at once, so it does not stay where the last rub left
            // it.
            m_probe->setPosition(p);
            tool(1)->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::MoveBy::create(kBrushWiggleTime, {-kBrushWiggle, 0}),
                                       eng::MoveBy::create(kBrushWiggleTime, {kBrushWiggle, 0})})));
            break;
        case Stage::Bottle:
            if (!under(tool(2))) return false;
            hold(Held::Bottle, tool(2), p, kInFingerZ);
            break;
        case Stage::Towel:
            if (!under(tool(3))) return false;
            hold(Held::Towel, tool(3), p, kInFingerZ);
            m_probe->setPosition(p);
            break;
        case Stage::Plunger:
            if (!under(tool(4))) return false;
            hold(Held::Plunger, tool(4), p, kInFingerZ);
            m_hints[1]->HideHand();
            m_hints[1]->Round1Indi1(m_toiletWater->getPosition(), 0.5f, -1);
            return true;
        case Stage::Pressing:
            if (!under(tool(4))) return false;
            // The plunger is not taken in the finger here: it stays set in the bowl, and the moves
            // that follow work its pump.
            m_held = Held::Press;
            Tap_Sound();
            return true;
        case Stage::Duster:
            if (!under(tool(5))) return false;
            hold(Held::Duster, tool(5), p, tool(5)->getLocalZOrder());
            m_probe->setPosition(p);
            break;
        default:
            return false;
    }
    setIndication();
    return true;
}

// Ties the bag. The binned pieces are sprites of their own lying over the bin, so they must be
// hidden here or they would stay behind when the bag is carried off. The hand comes to the bin and
// the hint shows the way from the bag to it.
bool ToilateView_New::tapBin(Vec2 p) {
    if (m_stage != Stage::Bin || !m_bin->getBoundingBox().containsPoint(p)) return false;
    m_stage = Stage::Bag;
    Tap_Sound();
    m_fullBag->setVisible(false);
    m_tiedBag->setVisible(true);
    for (int i = 0; i < kRubbish; ++i) m_rubbish.object(i)->setVisible(false);
    ViewScales s = ViewScales::current();
    m_carrierHand->runAction(eng::MoveTo::create(kHandMove, s.scaled(kHandAtBin)));
    m_hints[1]->HideHand();
    m_hints[1]->OneWayMove(m_tiedBag->getPosition(), s.scaled(kCarrierHandPlace), 0, 0.5f, 0.5f, -1);
    return true;
}

bool ToilateView_New::takeBag(Vec2 p) {
    if (m_stage != Stage::Bag || !m_tiedBag->getBoundingBox().containsPoint(p)) return false;
    m_held = Held::Bag;
    Tap_Sound();
    m_tiedBag->setVisible(false);
    m_carriedBag->setVisible(true);
    m_carriedBag->setLocalZOrder(kInFingerZ);
    return true;
}

bool ToilateView_New::takeSpray(Vec2 p) {
    if (m_stage != Stage::Spray || !tool(6)->getBoundingBox().containsPoint(p)) return false;
    hold(Held::Spray, tool(6), p, kToolZ);
    m_mist->setVisible(true);
    std::vector<std::string> frames(kMistFrames.begin(), kMistFrames.end());
    m_mist->runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kMistFrameTime))));
    m_fountain->setPosition(p);
    return true;
}

// Reached in every stage but the germs, so it is the piece picked that decides: a negative index
// means nothing was under the finger and leaves m_held alone.
bool ToilateView_New::takeRubbish(Vec2 p) {
    if (m_rubbish.pick(p) < 0) return false;
    m_held = Held::Rubbish;
    Tap_Sound();
    m_panel->Hide_Panal();
    // Clears the arrows of all pieces, as one of them would otherwise point at the empty place of
    // the piece being carried.
    for (int i = 1; i <= kRubbish; ++i) m_hints[static_cast<size_t>(i)]->HideArrow();
    return true;
}

void ToilateView_New::onTouchMoved(Vec2 p) {
    if (m_held == Held::Nothing) return;
    m_panel->Hide_Panal();
    switch (m_held) {
        case Held::Rubbish:
            moveRubbish(p);
            break;
        case Held::Roll:
            moveRoll(p);
            break;
        case Held::Brush:
            rubWith(tool(1), p, kBrushGrip, kBrushGrip, m_marks);
            break;
        case Held::Bottle:
            moveBottle(p);
            break;
        case Held::Towel:
            rubWith(tool(3), p, kTowelGrip, kTowelTip, m_wipe);
            break;
        case Held::Plunger:
            movePlunger(p);
            break;
        case Held::Press:
            press();
            break;
        case Held::Duster:
            rubWith(tool(5), p, {}, {}, m_patches);
            break;
        case Held::Bag:
            moveBag(p);
            break;
        case Held::Spray:
            spray(p);
            break;
        case Held::Nothing:
            break;
    }
}

// Puts down whatever is still held. If the task was completed during the drag, m_held is already
// empty and the early return keeps a binned piece or a set plunger from being sent home again.
void ToilateView_New::onTouchEnded(Vec2) {
    if (m_held == Held::Nothing) return;
    // Reads and clears in one step, so what runs below already sees an empty hand.
    const Held held = std::exchange(m_held, Held::Nothing);
    m_panel->Show_Panal();
    if (SoundWindow* sound = heldSound()) sound->stop();
    const Vec2 home = ViewScales::current().scaled(kToolHome);
    // The actions must be stopped as well: the brush wiggles without end while held and would go
    // on swinging at its place.
    auto backHome = [home](eng::Sprite* t) {
        t->setLocalZOrder(kPutDownZ);
        t->stopAllActions();
        t->setPosition(home);
    };
    switch (held) {
        case Held::Rubbish:
            // Home comes first: the arrows are placed at the pieces' current positions, so this
            // piece must be back before setIndication reads it.
            m_rubbish.sendHome();
            setIndication();
            break;
        case Held::Roll:
            m_hints[1]->HideArrow();
            m_roll->setPosition(ViewScales::current().scaled(kRollPlace));
            break;
        case Held::Brush:
            backHome(tool(1));
            hideArrows(5);
            break;
        case Held::Bottle:
            m_hints[1]->HideArrow();
            backHome(tool(2));
            break;
        case Held::Towel:
            m_hints[1]->HideArrow();
            backHome(tool(3));
            break;
        case Held::Plunger:
            m_hints[1]->HideRound1();
            m_hints[1]->HideHand();
            m_hints[1]->HideArrow();
            backHome(tool(4));
            break;
        case Held::Duster:
            hideArrows(kPatches);
            backHome(tool(5));
            break;
        case Held::Bag:
            // The tied bag never left the bin, so swapping the pictures is enough to bring the bag
            // back.
            m_carriedBag->setLocalZOrder(kPutDownZ);
            m_carriedBag->setVisible(false);
            m_tiedBag->setVisible(true);
            break;
        case Held::Spray:
            m_mist->setVisible(false);
            // takeSpray starts a new endless animation on each grip; without this stop they would
            // pile up.
            m_mist->stopAllActions();
            tool(6)->setPosition(home);
            break;
        default:
            break;
    }
}

// Tool and probe are placed before the rub, so the box tested is the one of this move. The grip
// places the picture and the tip places the cleaning area; for the towel the two differ.
void ToilateView_New::rubWith(eng::Sprite* held, Vec2 p, Vec2 grip, Vec2 tip, RubOut& family) {
    held->setPosition(p + grip);
    m_probe->setPosition(p + tip);
    family.rub(m_probe->getBoundingBox());
}

// Chosen by stage rather than by m_held, because onTouchEnded has already cleared m_held when it
// asks. Stages without a rubbing or spraying sound give null, which the caller checks.
SoundWindow* ToilateView_New::heldSound() {
    switch (m_stage) {
        case Stage::Brush:
            return &m_brushSound;
        case Stage::Towel:
            return &m_towelSound;
        case Stage::Duster:
            return &m_dusterSound;
        case Stage::Spray:
            return &m_spraySound;
        default:
            return nullptr;
    }
}

void ToilateView_New::resetSFX() {
    for (SoundWindow* sound : {&m_brushSound, &m_towelSound, &m_dusterSound, &m_spraySound}) sound->rearm();
}

// --- the tasks -------------------------------------------------------------------------------

void ToilateView_New::moveRubbish(Vec2 p) {
    m_rubbish.carry(p);
    if (!m_rubbish.isOverBin()) return;
    // Cleared before binned() runs, so the release that follows does not send the piece home out
    // of the bin.
    m_held = Held::Nothing;
    binned(m_rubbish.bin());
}

// Lays the piece at its own place in the bin and shows arrows for those still left. The burst
// comes after the move, so it appears at the bin. When the last piece is counted, the roll stage
// opens and the hand and the roll slide in together.
void ToilateView_New::binned(int piece) {
    ViewScales s = ViewScales::current();
    eng::Node* node = m_rubbish.object(piece);
    playOnce("seed put in aquarium.mp3");
    node->setPosition(s.scaled(kRubbishInBin[static_cast<size_t>(piece)]));
    node->setLocalZOrder(1);
    // The last piece in the table is drawn smaller in the bin; this goes by its index, not by the
    // order of binning.
    if (piece == kRubbish - 1) node->setScale(kLastPieceScale * s.mean);
    setIndication();
    m_panel->Show_Panal();
    m_panel->Particle1(node->getPosition(), kPieceBurstDelay, false, how_many_coin);
    if (m_rubbish.counted() < kRubbish) return;
    m_stage = Stage::Roll;
    appriciation();
    m_panel->Show_Panal();
    m_carrierHand->runAction(eng::MoveTo::create(kHandMove, s.scaled(kCarrierHandPlace)));
    m_roll->runAction(eng::MoveTo::create(kHandMove, s.scaled(kRollPlace)));
}

void ToilateView_New::moveRoll(Vec2 p) {
    m_roll->setPosition(p + kRollGrip);
    if (!m_roll->getBoundingBox().intersectsRect(targetSquare(kHungPaperPlace, kRollTarget))) return;
    m_held = Held::Nothing;
    m_stage = Stage::Brush;
    appriciation();
    playOnce("cooking drop.mp3");
    m_panel->Show_Panal();
    // The roll disappears and the paper, placed and hidden since set-up, takes its place.
    m_roll->setVisible(false);
    m_hungPaper->setVisible(true);
    m_hints[1]->HideArrow();
    m_panel->Particle1(m_roll->getPosition(), kPieceBurstDelay, false, how_many_coin);
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_carrierHand->runAction(
        eng::MoveTo::create(kHandMove, s.scaled(kCarrierHandPlace) + Vec2(win.width / 2, 0)));
    // Nothing leaves through nextTool here, since the roll is hidden; the brush is the first of
    // the six tools to come in.
    nextTool(nullptr, tool(1));
}

void ToilateView_New::brushed() {
    m_held = Held::Nothing;
    m_panel->Show_Panal();
    m_brushSound.stop();
    m_stage = Stage::Bottle;
    // Ends the endless wiggle before the brush is put away, or it would keep moving at the parked
    // place.
    tool(1)->stopAllActions();
    tool(1)->setPosition(kParkedPosition);
    nextTool(nullptr, tool(2));
}

void ToilateView_New::moveBottle(Vec2 p) {
    tool(2)->setPosition(p + kBottleGrip);
    if (tool(2)->getBoundingBox().intersectsRect(targetSquare(kBottleTarget, kBowlTarget))) pour();
}

void ToilateView_New::pour() {
    // The stage stays at Bottle until poured(). What holds touches meanwhile is the check in
    // onTouchBegan for actions running on the bottle.
    m_held = Held::Nothing;
    m_hints[1]->HideArrow();
    ViewScales s = ViewScales::current();
    m_liquid->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kLiquidAfter), eng::ProgressTo::create(kLiquidTime, 100)}));
    tool(2)->runAction(eng::MoveTo::create(kTipTime, s.scaled(kPourAt)));
    std::vector<eng::Ptr<eng::FiniteTimeAction>> path;
    for (const PourLeg& leg : kPourPath) path.push_back(eng::MoveTo::create(leg.time, s.scaled(leg.to)));
    // The end of the path, not the liquid's own timer, opens the towel stage.
    path.push_back(eng::CallFunc::create([this] { poured(); }));
    tool(2)->runAction(eng::Sequence::create(path));
}

void ToilateView_New::poured() {
    appriciation();
    m_stage = Stage::Towel;
    m_panel->Show_Panal();
    m_hints[1]->HideArrow();
    centreBurst();
    // The bottle's slide out keeps touches held for one more second, the same time the towel needs
    // to arrive.
    nextTool(tool(2), tool(3));
}

void ToilateView_New::wiped() {
    m_held = Held::Nothing;
    appriciation();
    m_stage = Stage::Plunger;
    m_panel->Show_Panal();
    // Rubbing may end with some opacity left, so the liquid and the fifth mark are both cleared
    // completely here.
    m_liquid->setOpacity(0);
    m_markFive->setOpacity(0);
    m_hints[1]->HideArrow();
    centreBurst();
    nextTool(tool(3), tool(4));
}

// Once the plunger meets the bowl it is set there and the stage turns to Pressing; the finger has
// to be lifted and put on the plunger again before the presses count.
void ToilateView_New::movePlunger(Vec2 p) {
    tool(4)->setPosition(p + kPlungerGrip);
    if (!tool(4)->getBoundingBox().intersectsRect(targetSquare(kPlungerTarget, kBowlTarget))) return;
    ViewScales s = ViewScales::current();
    m_held = Held::Nothing;
    m_stage = Stage::Pressing;
    appriciation();
    m_hints[1]->HideRound1();
    m_panel->Show_Panal();
    playOnce("cooking drop.mp3");
    m_hints[1]->HideArrow();
    tool(4)->setTag(kDeadTag);
    tool(4)->setPosition(s.scaled(kPlungerSet));
    m_hints[1]->TowWayMove(s.scaled(kPressFrom), s.scaled(kPressTo), 0, 0.5f, kArrowScale, -1);
}

// Called for each move of the finger on the set plunger, but counts just those that find it at
// rest. A long drag therefore gives about one press a second, and m_presses is kept when the
// finger lifts, so the presses may be spread over several touches.
void ToilateView_New::press() {
    // One press a second at most: the plunger's pump must have finished.
    if (tool(4)->getNumberOfRunningActions() > 0) return;
    ViewScales s = ViewScales::current();
    std::vector<std::string> frames(kPressFrames.begin(), kPressFrames.end());
    tool(4)->runAction(eng::Animate::create(eng::Animation::create(frames, kPressFrameTime)));
    // The water shrinks to 0.9 and swells back in 0.25 + 0.25 = 0.5 s, half the length of the
    // pump, so it is at full size before the next press.
    m_toiletWater->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kWaterPressTime, kWaterPress * s.sx, kWaterPress * s.sy),
                               eng::ScaleTo::create(kWaterPressTime, s.sx, s.sy)}));
    if (++m_presses == kPresses) pressed();
}

void ToilateView_New::pressed() {
    ViewScales s = ViewScales::current();
    m_presses = 0;
    m_held = Held::Nothing;
    m_stage = Stage::Duster;
    appriciation();
    m_panel->Show_Panal();
    m_hints[1]->HideHand();
    m_toiletWater->setScale(s.sx, s.sy);
    // The same sprite gets the clean picture, so the pointer handed to the decoration in init()
    // stays valid.
    m_toiletWater->setTexture("UP_Tv_CleanWater.png");
    centreBurst();
    nextTool(tool(4), tool(5));
}

void ToilateView_New::dusted() {
    m_held = Held::Nothing;
    m_stage = Stage::Bin;
    appriciation();
    m_dusterSound.stop();
    m_panel->Show_Panal();
    // No tool follows: the next step is a tap on the bin, which the blinking hint points out.
    nextTool(tool(5), nullptr);
    m_hints[1]->Blink(m_bin->getPosition(), 0, 1.5f, 0.5f, -1);
}

// The bag is handed over when its box touches the hand's. Both then leave with the same delay,
// time and target, so the hand seems to carry the bag away.
void ToilateView_New::moveBag(Vec2 p) {
    m_carriedBag->setPosition(p);
    if (!m_carriedBag->getBoundingBox().intersectsRect(m_carrierHand->getBoundingBox())) return;
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_held = Held::Nothing;
    m_stage = Stage::Spray;
    appriciation();
    m_panel->Show_Panal();
    m_carriedBag->setPosition(s.scaled(kHandAtBin));
    const Vec2 away = s.scaled(kHandAtBin) + Vec2(win.width, 0);
    for (eng::Sprite* leaving : {m_carrierHand, m_carriedBag})
        leaving->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kBagLeavesAfter), eng::MoveTo::create(kBagLeaves, away)}));
    m_hints[1]->HideHand();
    centreBurst();
    nextTool(nullptr, tool(6));
    m_bin->setPosition(kBinAfter);
}

// Counts finger moves, not seconds: holding the spray still adds nothing, and the count carries on
// over several grips.
void ToilateView_New::spray(Vec2 p) {
    tool(6)->setPosition(p);
    m_fountain->setPosition(p + kFountainOffset);
    m_spraySound.play();
    if (++m_sprayCount == kSprayMoves) sprayed();
}

void ToilateView_New::sprayed() {
    m_held = Held::Nothing;
    m_stage = Stage::Decoration;
    m_fountain->stopSystem();
    m_fragrance->resetSystem();
    appriciation();
    m_spraySound.stop();
    m_panel->Show_Panal();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    tool(6)->runAction(
        eng::MoveTo::create(kSprayLeaves, ViewScales::current().scaled(kSprayGone) + Vec2(win.width, 0)));
    // Set as soon as the spraying is done and before the decoration comes in, so it does not
    // depend on anything being chosen there.
    isToilateZoomViewDone = true;
    m_decoration.comeIn();
}

// Swaps two tools at the side. Either may be null: no leaving tool when the last one has been
// parked or hidden, no coming one when the next stage needs no tool.
void ToilateView_New::nextTool(eng::Sprite* leaving, eng::Sprite* coming) {
    ViewScales s = ViewScales::current();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (leaving) leaving->runAction(slideTo(s.scaled(kToolGone) + Vec2(win.width / 2, 0)));
    if (coming) coming->runAction(slideTo(s.scaled(kToolHome)));
}

void ToilateView_New::centreBurst() {
    m_panel->Particle1(windowCentre(), kBurstDelay, false, how_many_coin);
}

// --- hints -----------------------------------------------------------------------------------

void ToilateView_New::setIndication() {
    switch (m_held) {
        case Held::Nothing:
        case Held::Rubbish:
            if (m_stage != Stage::Rubbish) return;
            for (int i = 0; i < kRubbish; ++i)
                if (!m_rubbish.isCounted(i))
                    m_hints[static_cast<size_t>(i + 1)]->ArrowHint(m_rubbish.object(i)->getPosition(), 0, 0,
                                                                   kArrowScale, -1);
            return;
        case Held::Brush:
            arrowsOver(m_marks, kMarks);
            return;
        case Held::Bottle:
        case Held::Towel:
            // Hides the old arrow before showing it again on the same layer; arrowsOver does the
            // same.
            m_hints[1]->HideArrow();
            m_hints[1]->ArrowHint(ViewScales::current().scaled(kBowlArrow), 0, 0, kArrowScale, -1);
            return;
        case Held::Duster:
            arrowsOver(m_patches, kPatches);
            return;
        default:
            return;
    }
}

// Dirt i uses layer i + 1. Cleaned spots are skipped, so picking the tool up again points at what
// is left.
void ToilateView_New::arrowsOver(const RubOut& family, int layers) {
    for (int i = 0; i < layers; ++i) {
        if (family.dirt(i)->getTag() == kDeadTag) continue;
        m_hints[static_cast<size_t>(i + 1)]->HideArrow();
        m_hints[static_cast<size_t>(i + 1)]->ArrowHint(family.dirt(i)->getPosition(), 0, 0, kArrowScale, -1);
    }
}

void ToilateView_New::hideArrows(int layers) {
    for (int i = 1; i <= layers; ++i) m_hints[static_cast<size_t>(i)]->HideArrow();
}

// --- the decoration --------------------------------------------------------------------------

void ToilateView_New::OnButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED) return;
    auto* thumbnail = dynamic_cast<eng::Node*>(sender);
    if (!thumbnail) return;
    m_tappedItem = thumbnail->getTag();
    // An item already chosen stops here, before any coins are asked for.
    if (m_decoration.isChosen(m_tappedItem)) return;
    // Apply_Coin takes its item from m_tappedItem and answers through m_refused, so the first must
    // be set before the call and the second read after it.
    Apply_Coin();
    if (m_refused) return;
    m_decoration.apply(m_tappedItem);
    // Praise follows items with an even number: item 4 gets it, item 5 does not.
    if (m_tappedItem % 2 == 0) appriciation();
}

void ToilateView_New::Apply_Coin() {
    // Every answer except Refused lets the item be applied.
    m_refused = m_decoration.buy(m_tappedItem) == CoinPurchase::Answer::Refused;
}
