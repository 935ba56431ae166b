/*
 * Plays the popcorn machine from closed door to filled cup as a chain of tags: those on the door,
 * switch, glass, scoop and machine back say what may be tapped now, and the end of one step sets
 * the tag for the next. tapMachine works the machine, takeTool picks up the bowl or scoop, and
 * onTouchMoved starts pour, scoopUp or emptyScoop once the carried tool meets its target. m_tools
 * holds the tool in hand and m_mode tells which drag is under way. Timed actions on m_background
 * serve as the touch lock, so their lengths belong to the animations they cover.
 */
#include "scenes/theatre/PopcornMakingView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/ui/ActionProgress.h"
#include "eng/ui/ProgressTimer.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/mechanics/TargetSpots.h"
#include "services/setting_panel.h"

setting_panel* setting_PopcornMaking = nullptr;
Hand_Indication* hand_PopcornMaking = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kPlateAt{169, 245};
constexpr Vec2 kMachineAt{567, 350};  // the machine's back and front; every coin burst starts here
constexpr Vec2 kDoorAt{603, 582};
constexpr float kDoorSlide = 120, kDoorTime = 1;
constexpr Vec2 kBowlInsideAt{537, 404};
constexpr Vec2 kPouringAt{698, 630};  // and 50 raw units up
constexpr float kLift = 50;
constexpr float kPouringTurn = -50;
constexpr Vec2 kBowlBackInBowl{81, 42};
constexpr Vec2 kInsideAt{536, 473};
constexpr Vec2 kHeapAt{535, 285};
constexpr Vec2 kPoppingAt{537, 454};
constexpr Vec2 kKernelsAt{651, 626};  // and 50 raw units up
constexpr float kPoppedMinX = 483, kPoppedMaxX = 592, kPoppedY = 436;
constexpr Vec2 kGlassAt{540, 289};
constexpr Vec2 kFrontPartAt{550, 250};
constexpr Vec2 kCupAt{110, 287};
constexpr Vec2 kSwitchAt{547, 197};
constexpr Vec2 kCupPiecesAt{144, 378};
constexpr Vec2 kFullScoopInScoop{170, 70};
// From back to front: the tool panel at 99, the carried tools at 100, the hints at 101 and the
// settings panel at 110. In the cup, pieces at 1 end up behind its top once that is raised to 10.
constexpr int kToolPanelZ = 99, kToolZ = 100, kCupPiecesZ = 1, kCupTopFilledZ = 10;

constexpr Vec2 kPanelPictureAt{921, 390};
constexpr Vec2 kBowlButtonAt{924, 519};
constexpr Vec2 kScoopButtonAt{928, 283};
constexpr float kScoopScale = 0.8f;
constexpr uint8_t kWaiting = 150;
// These values are the indices into m_tools, so they must match the order of the add calls in
// createToolPanel.
enum Tool { kBowl = 0, kScoop = 1 };

constexpr Vec2 kBowlDrop{626, 579};
constexpr Vec2 kScoopDrop{538, 305};
constexpr Vec2 kScoopRing{540, 330};
constexpr eng::Size kDropSquare{30, 30};
constexpr Vec2 kScoopRests{672, 286};
// In seconds. Touches are off for kPourLock, while the pouring bowl stays for kPourLasts: from 4 s
// to 7 s touches arrive again but the door is not yet ready to close.
constexpr float kPourLock = 4, kPourLasts = 7, kPoppingLasts = 8, kScoopLock = 1.5f;
constexpr float kMoveTime = 0.5f, kBurstDelay = 0.1f, kPopAfter = 1;

constexpr float kFirstHintDelay = 2, kHintScale = 0.5f, kRingDelay = 0.2f, kSwitchRingDelay = 0.5f;
constexpr float kBlinkDelay = 0.2f, kGlassHintDelay = 0.5f, kCupHintDelay = 2.5f, kMachineBlinkDelay = 0.5f;
constexpr Vec2 kGlassHintFrom{544, 444}, kGlassHintTo{539, 324};
constexpr float kArrowAboveCup = 30;

}  // namespace

eng::Ptr<eng::Scene> PopcornMakingView::createScene() {
    return sceneWith(new PopcornMakingView());
}

// The first hint needs m_door and m_hand, so it comes after the builders.
bool PopcornMakingView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    isTherterOpen = true;
    isLevelClean = true;
    buildPanelAndHint();
    buildMachine();
    buildCup();
    m_hand->Blink(m_door->getPosition(), 0, kFirstHintDelay, kHintScale, -1);
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void PopcornMakingView::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {185, 719}, {320, 719});
    keepInGlobal(setting_PopcornMaking, m_panel);
    m_hand = addHintLayer(101);
    keepInGlobal(hand_PopcornMaking, m_hand);
}

// Nearly everything here shares z 0 and is layered by order of creation, so moving a line changes
// what covers what. The pouring bowl and the kernels are made before the machine's front so that
// they pass behind it.
void PopcornMakingView::buildMachine() {
    const ViewScales s = ViewScales::current();
    const Vec2 up{0, kLift};
    m_background = createSprite(this, "UP_DMV_Bg.png", windowCentre(), s.sx, s.sy, 0);
    createSprite(this, "UP_DMV_Plate.png", s.scaled(kPlateAt), s.sx, s.sy, 0);
    m_machineBack = createSprite(this, "UP_PMV_MachineBack.png", s.scaled(kMachineAt), s.sx, s.sy, 0);
    m_door = createSprite(this, "UP_PMV_MachinDoor.png", s.scaled(kDoorAt), s.sx, s.sy, 0);
    createSprite(this, "UP_PMV_BowlBack.png", s.scaled(kBowlInsideAt), s.sx, s.sy, 0);
    // A second bowl, already tilted and hidden at the pouring place. pour swaps it in for the
    // carried one, which lives in the tool layer and could not pass behind the machine's front.
    m_pouringBowl = createSprite(this, "UP_PMV_FrontMoveBowl.png", s.scaled(kPouringAt) + up, s.sx, s.sy, 0);
    createSprite(m_pouringBowl, "UP_PMV_BackMoveBowl.png", kBowlBackInBowl, 1, 1, -1);
    m_pouringBowl->setRotation(kPouringTurn);
    m_pouringBowl->setVisible(false);
    createSprite(this, "UP_PMV_MachinInside.png", s.scaled(kInsideAt), s.sx, s.sy, 0);
    createSprite(this, "UP_PMV_PopCornFixed1.png", s.scaled(kHeapAt), s.sx, s.sy, 0);
    // Created stopped; the switch starts it with resetSystem.
    m_popping = createStoppedParticles(this, "popcornsAllScrean.plist", s.scaled(kPoppingAt), 1, 1, 0);
    for (int i = 0; i < kPieces; ++i)
        m_kernels.push_back(
            createSprite(this, "UP_PMV_PopcornBefor.png", s.scaled(kKernelsAt) + up, 0, 0, 0));
    createSprite(this, "UP_PMV_BowlFront.png", s.scaled(kBowlInsideAt), s.sx, s.sy, 0);
    createSprite(this, "UP_PMV_MachineFront.png", s.scaled(kMachineAt), s.sx, s.sy, 0);
    // The popped pieces wait at scale 0, spread at random between x 483 and 592, until
    // setPopcornEffectAfter grows them.
    for (int i = 0; i < kPieces; ++i) {
        const float x = eng::Random::uniformReal(kPoppedMinX, kPoppedMaxX);
        m_popped.push_back(createSprite(this, "UP_PMV_SinglePopcorn.png", s.scaled(x, kPoppedY), 0, 0, 0));
    }
    // The glass is a bar at 100 percent that changes in height alone towards its bottom edge.
    // Running it to 0 therefore looks like a pane sliding down, the way the hand hint points.
    auto glass = eng::ProgressTimer::create(eng::Sprite::create("UP_PMV_MirrorMachin.png"));
    glass->setType(eng::ProgressTimer::Type::BAR);
    glass->setAnchorPoint({0.5f, 0});
    glass->setMidpoint({1, 0});
    glass->setBarChangeRate({0, 1});
    glass->setPercentage(100);
    glass->setScale(s.sx, s.sy);
    glass->setPosition(s.scaled(kGlassAt));
    addChild(glass, 0);
    m_glass = glass.get();
    createSprite(this, "UP_PMV_FrontPart.png", s.scaled(kFrontPartAt), s.sx, s.sy, 0);
}

// The pieces have z 1 and the cup's top 0 for now; emptyScoop raises the top before any piece
// grows, so they fall into the cup instead of in front of it.
void PopcornMakingView::buildCup() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP_DMV_BlankCup.png", s.scaled(kCupAt), s.sx, s.sy, 0);
    m_switch = createSprite(this, "UP_PMV_LightOff.png", s.scaled(kSwitchAt), s.sx, s.sy, 0);
    createToolPanel();
    for (int i = 0; i < kPieces; ++i)
        m_cupPieces.push_back(
            createSprite(this, "UP_PMV_SinglePopcorn.png", s.scaled(kCupPiecesAt), 0, 0, kCupPiecesZ));
    m_cupTop = createSprite(this, "UP_DMV_BlankCupTop.png", s.scaled(kCupAt), s.sx, s.sy, 0);
}

// The panel layer starts one window width to the right, out of sight, and m_tools moves it between
// that place and {0, 0}. The two carried sprites are children of the scene, not of this layer, so
// they don't slide with it.
void PopcornMakingView::createToolPanel() {
    const ViewScales s = ViewScales::current();
    const float width = eng::Director::getInstance()->getWinSize().width;
    auto layer = eng::Layer::create();
    addChild(layer, kToolPanelZ);
    layer->setPosition({width, 0});
    createSprite(layer.get(), "Gv_Panel.png", s.scaled(kPanelPictureAt), s.sx, s.sy, 0);
    m_bowlButton = createSprite(layer.get(), numberedName("UP_PMV_Tool%d.png", 1), s.scaled(kBowlButtonAt),
                                s.sx, s.sy, 0);
    m_scoopButton = createSprite(layer.get(), numberedName("UP_PMV_Tool%d.png", 2), s.scaled(kScoopButtonAt),
                                 kScoopScale * s.sx, kScoopScale * s.sy, 0);
    // Dimmed until the glass is opened, when tapMachine sets it back to 255.
    m_scoopButton->setOpacity(kWaiting);

    m_bowl = createSprite(this, "UP_PMV_FrontMoveBowl.png", kParkedPosition, s.sx, s.sy, kToolZ);
    createSprite(m_bowl, "UP_PMV_BackMoveBowl.png", kBowlBackInBowl, 1, 1, -1);
    m_bowl->setVisible(false);
    m_scoop = createSprite(this, "UP_PMV_UseTool1.png", kParkedPosition, kScoopScale * s.sx,
                           kScoopScale * s.sy, kToolZ);
    m_scoop->setVisible(false);
    m_fullScoop = createSprite(m_scoop, "UP_PMV_UseTool1_2.png", kFullScoopInScoop, 1, 1, 0);
    m_fullScoop->setOpacity(0);

    m_tools =
        ToolColumn({.dimmed = kWaiting, .putBack = ToolColumn::PutBack::Vanish, .offsetsScaled = false});
    m_tools.setPanel(
        layer.get(),
        {.in = {0, 0}, .out = {width, 0}, .outTime = 1, .inTime = 1, .eased = false, .buttonIsTool = false});
    layer->setPosition({width, 0});
    // The carried sprite sits 50 raw units above the finger, so the finger doesn't cover it.
    const ToolColumn::Grip carried{.spriteOffset = {0, kLift}, .rubsWithSprite = true};
    m_tools.add({.button = m_bowlButton, .home = kBowlButtonAt, .sprite = m_bowl, .grip = carried});
    m_tools.add({.button = m_scoopButton, .home = kScoopButtonAt, .sprite = m_scoop, .grip = carried});
}

// --- touches ---------------------------------------------------------------------------------

bool PopcornMakingView::onTouchBegan(Vec2 p) {
    if (m_background->getNumberOfRunningActions() > 0) return false;
    if (m_tools.inHand() >= 0) return true;
    tapMachine(p);
    takeTool(p);
    return true;
}

// The scene methods called here let go of the tool, so the rest of the same touch falls out at the
// first check and the step can't start twice. The full scoop is tested against the whole cup top,
// a more generous target than the 30 by 30 squares used for the others.
void PopcornMakingView::onTouchMoved(Vec2 p) {
    if (m_tools.inHand() < 0) return;
    m_panel->Hide_Panal();
    m_tools.follow(p);
    if (m_mode == Mode::Bowl && meets(m_bowl, kBowlDrop))
        pour();
    else if (m_mode == Mode::EmptyScoop && meets(m_scoop, kScoopDrop))
        scoopUp();
    else if (m_mode == Mode::FullScoop &&
             m_scoop->getBoundingBox().intersectsRect(m_cupTop->getBoundingBox()))
        emptyScoop();
}

void PopcornMakingView::onTouchEnded(Vec2) {
    if (m_tools.inHand() < 0) return;
    m_panel->Show_Panal();
    // A full scoop does not go back to its button: it rests beside the machine with its tag still
    // kScoopFull, so takeTool can pick it up again.
    if (m_mode == Mode::FullScoop) {
        m_tools.letGo();
        m_scoop->setPosition(ViewScales::current().scaled(kScoopRests));
        m_hand->HideHand();
        m_hand->HideArrow();
        m_hand->OneWayMove(m_scoop->getPosition(), m_cupTop->getPosition(), 0, kCupHintDelay, kHintScale, -1);
        return;
    }
    m_hand->HideRound1();
    m_tools.putDown();
}

void PopcornMakingView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- the machine -----------------------------------------------------------------------------

bool PopcornMakingView::tapMachine(Vec2 p) {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // The tag alone is not enough: after pouring it becomes kDoorMayClose, which also differs from
    // kDoorOpened. m_doorOpened keeps this branch to the first tap, so the later one reaches the
    // closing branch below.
    if (m_door->getBoundingBox().containsPoint(p) && m_door->getTag() != kDoorOpened && !m_doorOpened) {
        Tap_Sound();
        m_doorOpened = true;
        m_hand->HideHand();
        m_door->setTag(kDoorOpened);
        m_door->runAction(eng::MoveBy::create(kDoorTime, {-kDoorSlide, 0}));
        m_tools.comeHome();
        return true;
    }
    if (m_door->getBoundingBox().containsPoint(p) && m_door->getTag() == kDoorMayClose) {
        Tap_Sound();
        m_door->setTag(kDoorClosed);
        m_hand->HideRound1();
        m_hand->Round1Indi1(m_switch->getPosition(), kSwitchRingDelay, -1);
        // The switch is dead until this tag is set, so popping can't start with the door open.
        m_switch->setTag(kSwitchReady);
        // The same distance as the opening slide with the sign turned, which brings the door back
        // exactly to where it began.
        m_door->runAction(eng::MoveBy::create(kDoorTime, {kDoorSlide, 0}));
        return true;
    }
    if (m_switch->getBoundingBox().containsPoint(p) && m_switch->getTag() == kSwitchReady) {
        Tap_Sound();
        m_switch->setTag(kSwitchOn);
        m_switch->setTexture("UP_PMV_Lighton.png");
        m_hand->HideRound1();
        m_popping->resetSystem();
        // Looped, so it must be stopped by its id; m_poppingSound keeps that id for the callback 8
        // s later.
        m_poppingSound = audio->playEffect("PopcornMaking.mp3", true);
        setPopcornEffectAfter();
        // Timer and touch lock in one: for these 8 s onTouchBegan refuses touches, and the
        // callback at the end stops the popping and makes the switch ready to go off.
        m_background->runAction(
            eng::Sequence::create({eng::DelayTime::create(kPoppingLasts), eng::CallFunc::create([this] {
                                       m_popping->stopSystem();
                                       eng::AudioEngine::getInstance()->stopEffect(m_poppingSound);
                                       m_switch->setTag(kSwitchMayGoOff);
                                       m_hand->HideHand();
                                       m_hand->Blink(m_switch->getPosition(), 0, kBlinkDelay, kHintScale, -1);
                                   })}));
        return true;
    }
    if (m_switch->getBoundingBox().containsPoint(p) && m_switch->getTag() == kSwitchMayGoOff) {
        Tap_Sound();
        m_switch->setTag(kSwitchOff);
        m_switch->setTexture("UP_PMV_LightOff.png");
        // The glass can be opened from here on, after the popping has ended and the switch is off.
        m_glass->setTag(kGlassMayOpen);
        m_hand->HideHand();
        m_hand->OneWayMove(s.scaled(kGlassHintFrom), s.scaled(kGlassHintTo), 0, kGlassHintDelay, kHintScale,
                           -1);
        return true;
    }
    if (m_glass->getBoundingBox().containsPoint(p) && m_glass->getTag() == kGlassMayOpen) {
        Tap_Sound();
        m_glass->setTag(kGlassOpen);
        m_hand->HideHand();
        m_glass->runAction(eng::ProgressTo::create(1, 0));
        // Brings the tools back for the second half, now for the scoop.
        m_tools.comeHome();
        m_scoopButton->setOpacity(255);
        return true;
    }
    return false;
}

// Tools are asked before the resting scoop, and the machine back last, so a tap meant for a tool
// is not taken as the finishing tap. The mode set here decides which target onTouchMoved looks
// for.
bool PopcornMakingView::takeTool(Vec2 p) {
    const int tool = m_tools.toolAt(p);
    if (tool == kBowl && m_doorOpened && m_tools.isReady(kBowl)) {
        Tap_Sound();
        m_mode = Mode::Bowl;
        m_hand->HideHand();
        m_hand->Round1Indi1(ViewScales::current().scaled(kBowlDrop), kRingDelay, -1);
        m_tools.take(kBowl, p);
        return true;
    }
    if (tool == kScoop && m_tools.isReady(kScoop)) {
        Tap_Sound();
        m_mode = Mode::EmptyScoop;
        m_hand->HideHand();
        m_hand->Round1Indi1(ViewScales::current().scaled(kScoopRing), kRingDelay, -1);
        m_tools.take(kScoop, p);
        return true;
    }
    // The full scoop was let go by scoopUp or by a lifted finger, so it is handed back to m_tools
    // with backInHand rather than taken from its button.
    if (m_scoop->getTag() == kScoopFull && m_scoop->getBoundingBox().containsPoint(p)) {
        Tap_Sound();
        m_mode = Mode::FullScoop;
        m_tools.backInHand(kScoop);
        m_scoop->setPosition(p);
        m_hand->HideHand();
        m_hand->HideArrow();
        m_hand->ArrowHint(m_cupTop->getPosition() + Vec2(0, kArrowAboveCup), 0, kRingDelay, kHintScale, -1);
        return true;
    }
    if (m_machineBack->getBoundingBox().containsPoint(p) && m_machineBack->getTag() == kMachineMayFinish) {
        finish();
        return true;
    }
    return false;
}

// The corner is passed in unscaled design units, unlike sprite positions.
bool PopcornMakingView::meets(const eng::Node* node, Vec2 corner) const {
    return node->getBoundingBox().intersectsRect(targetSquare(corner, kDropSquare));
}

// A full play calls this four times: after pouring, when the scoop is full, when the emptied scoop
// has left, and at the finishing tap.
void PopcornMakingView::burst() {
    m_panel->Particle1(ViewScales::current().scaled(kMachineAt), kBurstDelay, false, how_many_coin);
}

void PopcornMakingView::pour() {
    const ViewScales s = ViewScales::current();
    // Let go first, or the moving finger would go on dragging the bowl against the animation
    // below.
    m_tools.letGo();
    m_tools.markFinished(kBowl);  // once only: its button stays hidden from now on
    m_hand->HideRound1();
    m_panel->Show_Panal();
    m_bowl->setLocalZOrder(0);
    m_bowl->stopAllActions();
    // The bowl flies in for 0.5 s and is swapped for the tilted one. Its own turn then runs while
    // it is hidden and just spends another 0.5 s, so the kernels start at 1 s.
    m_bowl->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kMoveTime, s.scaled(kPouringAt) + Vec2(0, kLift)), eng::CallFunc::create([this] {
             m_pouringBowl->setVisible(true);
             m_bowl->setVisible(false);
         }),
         eng::RotateBy::create(kMoveTime, kPouringTurn),
         eng::CallFunc::create([this] { setPopcornEffect(); })}));
    m_background->runAction(eng::DelayTime::create(kPourLock));
    // Runs beside the bowl's sequence. Kernel n, counted from 1, is gone 1 + 0.15n + 2.3 s after
    // the drop, so 7 s covers up to 24 kernels; more would still be falling when the door becomes
    // ready.
    m_pouringBowl->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kPourLasts), eng::Hide::create(), eng::CallFunc::create([this] {
             m_door->setTag(kDoorMayClose);
             m_hand->HideHand();
             m_hand->Round1Indi1(m_door->getPosition(), kRingDelay, -1);
             burst();
         })}));
}

void PopcornMakingView::scoopUp() {
    const ViewScales s = ViewScales::current();
    m_tools.letGo();
    m_hand->HideRound1();
    m_panel->Show_Panal();
    m_hand->HideHand();
    // The popcorn shows and the tag turns full at 1.1 s, inside the 1.5 s lock, so the scoop can
    // already be picked up when touches return.
    m_fullScoop->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1), eng::FadeIn::create(0.1f), eng::CallFunc::create([this] {
             m_scoop->setTag(kScoopFull);
             burst();
         })}));
    m_hand->OneWayMove(s.scaled(kScoopRests), m_cupTop->getPosition(), 0, kCupHintDelay, kHintScale, -1);
    m_scoop->stopAllActions();
    // Three moves of 0.5 s make 1.5 s, the length of kScoopLock. The scoop dips, tilts by -10 and
    // ends at its resting place; a longer path needs a longer lock, or a touch could grab it in
    // flight.
    m_scoop->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::MoveTo::create(kMoveTime, s.scaled(600, 295)),
                                                   eng::RotateBy::create(kMoveTime, -10)}),
                               eng::MoveTo::create(kMoveTime, s.scaled(585, 300)),
                               eng::MoveTo::create(kMoveTime, s.scaled(kScoopRests))}));
    m_background->runAction(eng::DelayTime::create(kScoopLock));
}

void PopcornMakingView::emptyScoop() {
    const ViewScales s = ViewScales::current();
    const float width = eng::Director::getInstance()->getWinSize().width;
    m_tools.letGo();
    // Set at once, because the lock below ends after 1.5 s while the scoop hangs over the cup much
    // longer; without the new tag it could be grabbed again.
    m_scoop->setTag(kScoopEmptied);
    m_panel->Show_Panal();
    m_scoop->setLocalZOrder(0);
    m_hand->HideRound1();
    m_hand->HideArrow();
    m_cupTop->setLocalZOrder(kCupTopFilledZ);
    m_scoop->stopAllActions();
    // The scoop reaches the cup at 0.5 s, has tipped at 1 s, when the pieces start, waits 4 s and
    // leaves to the right by a whole window width. At 5.5 s the machine back becomes ready for the
    // finishing tap.
    m_scoop->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kMoveTime, s.scaled(235, 450)), eng::RotateBy::create(kMoveTime, -40),
         eng::CallFunc::create([this] { FillPopcorn(); }), eng::DelayTime::create(4),
         eng::MoveTo::create(kMoveTime, {235 * s.sx + width, 450 * s.sy}), eng::CallFunc::create([this] {
             burst();
             m_hand->HideHand();
             m_hand->Blink(m_machineBack->getPosition(), 0, kMachineBlinkDelay, kHintScale, -1);
             m_machineBack->setTag(kMachineMayFinish);
         })}));
    m_background->runAction(eng::DelayTime::create(kScoopLock));
    // Fades from 4 s to 5 s, so the scoop looks empty just as it starts to leave.
    m_fullScoop->runAction(eng::Sequence::create({eng::DelayTime::create(4), eng::FadeOut::create(1)}));
}

// Changing the tag first makes this run once, however often the machine is tapped during the
// second before checkView. The glass needs 0.5 s to close, so it is shut before the scene goes.
void PopcornMakingView::finish() {
    m_hand->HideHand();
    m_machineBack->setTag(kMachineFinished);
    m_glass->runAction(eng::ProgressTo::create(kMoveTime, 100));
    burst();
    scheduleOnce([this](float) { checkView(); }, kPopAfter, "checkView");
}

// --- the pieces ------------------------------------------------------------------------------

void PopcornMakingView::setPopcornEffect() {
    const ViewScales s = ViewScales::current();
    for (size_t i = 0; i < m_kernels.size(); ++i) {
        const float x = eng::Random::uniformReal(490, 590);
        m_kernels[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.15f * static_cast<float>(i + 1)),
             eng::ScaleTo::create(0.5f, s.sx, s.sy),
             eng::Spawn::create({eng::MoveTo::create(1, s.scaled(x, 400)), eng::FadeOut::create(1.8f)})}));
    }
}

// Piece n, counted from 1, starts at 0.25n s and lands 1.5 s later on a random spot of the heap.
// The 8 s of popping started by the same tap thus cover up to 26 pieces. These stay visible,
// unlike the kernels.
void PopcornMakingView::setPopcornEffectAfter() {
    const ViewScales s = ViewScales::current();
    for (size_t i = 0; i < m_popped.size(); ++i) {
        const Vec2 to = s.scaled(eng::Random::uniformReal(444, 649), eng::Random::uniformReal(297, 308));
        const auto height = static_cast<float>(eng::Random::uniformInt(10, 20));
        m_popped[i]->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.25f * static_cast<float>(i + 1)),
                                   eng::EaseBounceOut::create(eng::ScaleTo::create(0.5f, s.sx, s.sy)),
                                   eng::EaseBounceOut::create(eng::JumpTo::create(1, to, height, 1))}));
    }
}

// Called once the scoop has tipped. Piece n settles after 0.1n + 1.5 s, so the scoop's wait of 4 s
// covers up to 25 pieces. Growing before moving makes them appear at the scoop and then drop to
// random places in the cup.
void PopcornMakingView::FillPopcorn() {
    const ViewScales s = ViewScales::current();
    for (size_t i = 0; i < m_cupPieces.size(); ++i) {
        const Vec2 to = s.scaled(eng::Random::uniformReal(83, 133), eng::Random::uniformReal(305, 338));
        m_cupPieces[i]->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.1f * static_cast<float>(i + 1)),
                                   eng::EaseBounceOut::create(eng::ScaleTo::create(0.5f, s.sx, s.sy)),
                                   eng::MoveTo::create(1, to)}));
    }
}

// The flag has to be set before the pop, so that it is already true when the hub is shown again.
void PopcornMakingView::checkView() {
    isPopcornViewDone = true;
    popOwnScene();
}
