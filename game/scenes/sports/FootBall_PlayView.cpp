/*
 * Plays the penalty shoot-out from named timers and one tap. When the countdown ends, timers bring
 * the first ball and set the aim marker swinging; a tap on the ball calls kick, which reads the
 * marker's x and goes to play_wrong for a save or later_action for a goal. Both fly the kicked
 * ball through an action sequence that ends in dropBall, while kick has already timed the next
 * ball. The seventh goal sets m_goals to kWon, cancels that timer and leads to Level_Complete.
 * m_onSpot is the ball that can be kicked, m_kicked the one in flight.
 */
#include "scenes/sports/FootBall_PlayView.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "core/SkeletonCaches.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "eng/media/SkeletonAnimation.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_FootBallPlay = nullptr;

namespace {

using eng::Vec2;

// The marker swings between x 365 and 720 at a steady speed. The saved stretch, 490 to 600, is 110
// of those 355 units, so about 31 percent of the swing ends in a save.
constexpr Vec2 kNetAt{522, 290}, kAimFrom{365, 319}, kAimTo{720, 319}, kKeeperStart{-50, 665},
    kKeeperIn{544, 226}, kProgressPanelAt{829, 720}, kCardAt{983, 657}, kCardButtonAt{993, 657};
constexpr float kNetScale = 1.3f, kKeeperScale = 0.25f, kGoalTextAbove = 100, kStarsFor = 1.5f;
constexpr std::array<Vec2, FootBall_PlayView::kGoalsToWin> kProgressBalls = {
    {{694, 720}, {741, 719}, {789, 719}, {837, 719}, {882, 719}, {923, 719}, {965, 719}}};
static_assert(kProgressBalls.size() == 7);
constexpr int kBackgroundZ = 1, kNetZ = 6, kKeeperZ = 7, kTextZ = 8, kNumberZ = 10, kStarsZ = 1000;
constexpr float kJumpAfter = 0.5f, kJumpIn = 1, kAimSwing = 1;
constexpr CountdownAndCard::Numbers kCountdownNumbers = {};

constexpr Vec2 kBallStart{512, -319}, kSpot{512, 100}, kBallAnchor{0.5f, 0.2f};
constexpr float kBallJump = 1, kBallJumpHeight = 20;
// The next ball comes 3 s after a kick, when a saved ball is gone (1 + 0.1 + 1 = 2.1 s). A scored
// one lasts 3.1 s, so two balls exist for a moment.
constexpr float kFirstBallAfter = 3, kAimAfter = 2.5f, kNextBallAfter = 3, kKickCooldown = 2;
constexpr int kIdleFrom = 3, kIdleTo = 5;

// A shot aimed strictly between these (design x) is saved.
constexpr float kSaveFrom = 490, kSaveTo = 600;
constexpr float kSavedInputAfter = 1, kGoalInputAfter = 2, kPraiseAfter = 1;
constexpr Vec2 kCatchRight{811, 226}, kCatchLeft{333, 226};
constexpr float kThrowRightX = -200, kThrowLeftX = 1100;
constexpr int kThrowYFrom = 400, kThrowYTo = 700;
constexpr float kCatch = 1, kCatchScale = 0.4f, kCatchHold = 0.1f, kThrow = 1;

constexpr float kAimY = 315;
// Picked by m_netNumber - 1; the same number names the net's animation, so the net moves where the
// ball strikes.
constexpr std::array<Vec2, 3> kNetPoints = {{{446, 416}, {544, 416}, {650, 416}}};
constexpr float kLandingY = 313;
// The two ranges leave out the middle, 483 to 619, where the keeper stands at x 544.
constexpr int kLandingLeftFrom = 372, kLandingLeftTo = 482, kLandingRightFrom = 620, kLandingRightTo = 710;
// The net shakes at 0.9 s, as the ball leaves the aim point: 0.8 s for the longest part of the
// first flight, the spin, plus the 0.1 s pause.
constexpr float kNetShakeAfter = 0.9f, kReactionAfter = 0.3f;
constexpr float kToAim = 0.5f, kShotScale = 0.4f, kSpin = 0.8f, kSpinAngle = 360, kAtAim = 0.1f,
                kToNet = 0.4f, kToLanding = 0.4f, kHops = 0.4f, kHopHeight = 10, kRest = 1;
constexpr uint8_t kGoalOpacity = 250;
constexpr int kGoalBallZ = 6;
constexpr float kTextAfter = 1, kTextGrow = 0.5f, kTextStays = 0.4f, kProgressGrow = 0.5f, kWinAfter = 2;

// A keeper's idle turn: the first animation plays once, the second loops until something clears
// the tracks.
struct IdleRow {
    const char* once;
    const char* then;
};
constexpr std::array<IdleRow, 9> kIdleRows = {{{"Down", "Idle"},
                                               {"Left", "Idle_EB"},
                                               {"Tap_5_Dance", "Idle"},
                                               {"Happy", "Idle_EB"},
                                               {"Left_Cross_Down", "Idle"},
                                               {"Left_Cross_Up", "Idle_EB"},
                                               {"Right_Cross_Up", "Idle"},
                                               {"Full_Happy", "Idle"},
                                               {"Tap_2_Hi", "Idle"}}};
static_assert(kIdleRows.size() == 9);

}  // namespace

eng::Ptr<eng::Scene> FootBall_PlayView::createScene() {
    return sceneWith(new FootBall_PlayView());
}

// The countdown is started only after buildProgressAndTexts has built it. Its first callback opens
// play; the second passes a step on to EntryNumber.
bool FootBall_PlayView::init() {
    if (!SceneLayer::init()) return false;
    how_open = 1;
    m_ballCount = 1;
    isLevelClean = true;
    buildPanel();
    buildPitch();
    buildProgressAndTexts();
    m_countdown.start(
        [this] {
            restartIdleTimer();
            // The marker's timer, 2.5 s, runs out half a second before the ball's, so the marker's
            // action is under way when the first ball comes.
            scheduleOnce([this](float) { create_football(); }, kFirstBallAfter, "create_football");
            scheduleOnce([this](float) { StartHintimage(); }, kAimAfter, "StartHintimage");
        },
        [this] { EntryNumber(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void FootBall_PlayView::buildPanel() {
    m_panel = addPanel(this, 110, {185, 719}, {310, 719});
    keepInGlobal(setting_FootBallPlay, m_panel);
}

void FootBall_PlayView::buildPitch() {
    const ViewScales s = ViewScales::current();
    // Also the kick's cool-down timer: onTouchBegan accepts a kick only while no action runs on
    // it.
    m_background = createSprite(this, "UP_Fv_Background.png", windowCentre(), s.sx, s.sy, kBackgroundZ);
    auto net = eng::SkeletonAnimation::createWithFile("net.json", "net.atlas", 1);
    net->setPosition(s.scaled(kNetAt));
    net->setScale(kNetScale * s.sx, kNetScale * s.sy);
    net->setAnimation(0, "Idle", true);
    addChild(net, kNetZ);
    // The scene owns the net as its child; the member is just a way to reach it.
    m_net = net.get();
    m_aim = createSprite(this, "UP_Hint_FootBall.png", s.scaled(kAimFrom), s.sx, s.sy, kNetZ);
    // A scene opened before the loading scene filled the cache fills the entry itself.
    fillSkeletonCache(FootBallRendererCache, "Foorball_Girl", "Foorball_Girl.json", "Foorball_Girl.atlas");
    auto keeper = figureFromCache(FootBallRendererCache, "Foorball_Girl");
    keeper->setPosition(s.scaled(kKeeperStart));
    keeper->setScale(kKeeperScale * s.sx, kKeeperScale * s.sy);
    keeper->setAnimation(0, "Idle_Land", false);
    addChild(keeper, kKeeperZ);
    m_keeper = keeper.get();
}

void FootBall_PlayView::buildProgressAndTexts() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Up_Panel_Progress.png", s.scaled(kProgressPanelAt), s.sx, s.sy, kKeeperZ);
    // All seven start at scale 0; later_action grows them one by one, from left to right, as goals
    // are scored.
    for (size_t k = 0; k < kProgressBalls.size(); ++k)
        m_progressBalls[k] =
            createSprite(this, "Up_Ball_Progress.png", s.scaled(kProgressBalls[k]), 0, 0, kKeeperZ);
    scheduleOnce([this](float) { jump_animation(); }, kJumpAfter, "jump_animation");
    m_goalText =
        createSprite(this, "Up_Crv_GoalText.png", windowCentre() + Vec2(0, kGoalTextAbove), 0, 0, kTextZ);
    eng::Sprite* card = createSprite(this, "UP_InstructionFootBall.png", s.scaled(kCardAt), 0, s.sy, kTextZ);
    // Anchored at its right edge, the card widens to the left, away from the button, when its
    // horizontal scale grows from 0.
    card->setAnchorPoint({1, 0.5f});
    eng::Sprite* button =
        createSprite(this, "UP_InstructionButton.png", s.scaled(kCardButtonAt), s.sx, s.sy, kTextZ);
    // Built stopped; Level_Complete restarts it for a single burst of 1.5 s.
    m_stars = createStoppedParticles(this, "fallingstar.plist", windowCentre(), s.sx, s.sy, kStarsZ);
    m_stars->setDuration(kStarsFor);
    eng::Sprite* number = createSprite(this, "Up_Crv_Number3.png", windowCentre(), 0, 0, kNumberZ);
    m_countdown = CountdownAndCard(kCountdownNumbers);
    m_countdown.build(this, number, card, button);
}

// --- touches ---------------------------------------------------------------------------------

bool FootBall_PlayView::onTouchBegan(Vec2 p) {
    // Needed as well as Touch_Disable, because the winning goal also schedules touch_on, which
    // lets touches in again as the end menu opens.
    if (m_goals == kWon) return true;
    // Only the ball on the spot can be kicked: one in flight, or gone, is out of play.
    if (m_onSpot && m_onSpot->getBoundingBox().containsPoint(p) &&
        m_background->getNumberOfRunningActions() == 0)
        kick(m_onSpot);
    // The instruction button is tried on the same tap, whether or not a ball was kicked.
    m_countdown.tapButton(p);
    return true;
}

void FootBall_PlayView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void FootBall_PlayView::kick(eng::Sprite* ball) {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect("futballhit.mp3");
    // Blocks another kick for 2 s through the background's action count.
    m_background->runAction(eng::DelayTime::create(kKickCooldown));
    // The marker keeps swinging after the kick, so its x is stored at this moment; both the
    // verdict and the shot's flight use the stored value.
    m_aimX = m_aim->getPositionX();
    eng::logf("Current Pos %f", m_aimX);
    m_kicked = ball;
    // Taking the ball off the spot at once means that it cannot be kicked a second time in flight.
    m_onSpot = nullptr;
    Touch_Disable();
    // Must be scheduled before the result is worked out: on the winning goal later_action
    // unschedules it, and in the reverse order one more ball would roll in.
    scheduleOnce([this](float) { create_football(); }, kNextBallAfter, "create_football");
    // Both ends are open: at scale 1 a marker at 490 or 600 scores, one at 491 is saved.
    if (m_aimX > kSaveFrom * s.sx && m_aimX < kSaveTo * s.sx) {
        play_wrong();
        scheduleOnce([this](float dt) { touch_on(dt); }, kSavedInputAfter, "touch_on");
        scheduleOnce([this](float) { wrong_appriciation(); }, kSavedInputAfter, "wrong_appriciation");
        // Cleared only after play_wrong has used it; the flight's last step holds its own pointer
        // to the ball.
        m_kicked = nullptr;
        return;
    }
    // An empty name means no extra sound for the goal.
    if (!m_goalSound.empty()) eng::AudioEngine::getInstance()->playEffect(m_goalSound);
    later_action(0);
}

// --- the game ----------------------------------------------------------------------------------

void FootBall_PlayView::jump_animation() {
    // Brings the keeper from the left edge to the goal in 1 s while the landing animation plays,
    // with the idle one queued behind it.
    m_keeper->runAction(eng::MoveTo::create(kJumpIn, ViewScales::current().scaled(kKeeperIn)));
    m_keeper->clearTracks();
    m_keeper->setAnimation(0, "Idle_Land", false);
    m_keeper->addAnimation(0, "Idle", false);
}

void FootBall_PlayView::EntryNumber() {
    m_countdown.step();
}

void FootBall_PlayView::StartHintimage() {
    const ViewScales s = ViewScales::current();
    // The marker already stands at kAimFrom, so the first 1 s leg shows no movement; after that a
    // full swing there and back takes 2 s.
    m_aim->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(kAimSwing, s.scaled(kAimFrom)),
                               eng::MoveTo::create(kAimSwing, s.scaled(kAimTo))})));
}

void FootBall_PlayView::create_football() {
    const ViewScales s = ViewScales::current();
    // Counted before use: starting from 1, the first ball gets tag 2.
    ++m_ballCount;
    eng::Sprite* ball = createSprite(this, "Up_FootBall.png", s.scaled(kBallStart), s.mean, s.mean, kKeeperZ);
    ball->setAnchorPoint(kBallAnchor);
    ball->setTag(m_ballCount);
    ball->runAction(eng::JumpTo::create(kBallJump, s.scaled(kSpot), kBallJumpHeight, 1));
    m_balls.push_back(ball);
    // Set while the ball is still jumping in, so it can be kicked before it lands; both outcomes
    // stop its running actions first.
    m_onSpot = ball;
}

void FootBall_PlayView::dropBall(eng::Sprite* ball) {
    // All three records of the ball are cleared before it leaves the scene, or they would point at
    // a removed sprite. The comparisons matter: when a scored ball goes, the next one is already
    // on the spot and must stay there.
    m_balls.erase(std::remove(m_balls.begin(), m_balls.end(), ball), m_balls.end());
    if (m_onSpot == ball) m_onSpot = nullptr;
    if (m_kicked == ball) m_kicked = nullptr;
    ball->removeFromParent();
}

void FootBall_PlayView::play_wrong() {
    const ViewScales s = ViewScales::current();
    const int r = eng::Random::uniformInt(1, 1024);
    // Stops the idle timer so that it cannot cut the save short; restartIdleTimer at the end gives
    // the keeper another 3 to 5 s.
    unschedule("idle_animation");
    m_keeper->clearTracks();
    // Values 1 to 512 mean left and 513 to 1024 right, an even chance. The ball is caught on that
    // side and thrown out across the other: caught at x 811, it leaves towards -200.
    const bool right = r > 512;
    m_keeper->setAnimation(0, right ? "Tap_15_Foot_Ball_Right" : "Tap_15_Foot_Ball_Left", false);
    m_keeper->addAnimation(0, right ? "Sad" : "Tap_3_No", true);
    const Vec2 caught = s.scaled(right ? kCatchRight : kCatchLeft);
    const float outX = right ? kThrowRightX : kThrowLeftX;
    const float outY = static_cast<float>(eng::Random::uniformInt(kThrowYFrom, kThrowYTo));
    eng::Sprite* ball = m_kicked;
    if (ball) {
        ball->stopAllActions();
        ball->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::MoveTo::create(kCatch, caught),
                                 eng::ScaleTo::create(kCatch, kCatchScale * s.sx, kCatchScale * s.sy)}),
             eng::DelayTime::create(kCatchHold), eng::MoveTo::create(kThrow, s.scaled(outX, outY)),
             eng::CallFunc::create([this, ball] { dropBall(ball); })}));
    }
    restartIdleTimer();
}

void FootBall_PlayView::later_action(float) {
    const ViewScales s = ViewScales::current();
    // Kept in a member because net_animation needs it 0.9 s later.
    m_netNumber = eng::Random::uniformInt(1, 3);
    // The x was read from the marker and is in window units already, so only the y is scaled.
    const Vec2 aim{m_aimX, kAimY * s.sy};
    const Vec2 net = s.scaled(kNetPoints[static_cast<size_t>(m_netNumber - 1)]);
    const bool left = eng::arc4random() % 2 == 0;
    const int landingX = left ? eng::Random::uniformInt(kLandingLeftFrom, kLandingLeftTo)
                              : eng::Random::uniformInt(kLandingRightFrom, kLandingRightTo);
    const Vec2 landing = s.scaled(static_cast<float>(landingX), kLandingY);
    const float spin = eng::Random::uniformInt(0, 1) == 0 ? kSpinAngle : -kSpinAngle;
    scheduleOnce([this](float) { net_animation(); }, kNetShakeAfter, "net_animation");
    scheduleOnce([this](float) { play_right(); }, kReactionAfter, "play_right");
    if (eng::Sprite* ball = m_kicked) {
        ball->stopAllActions();
        ball->setOpacity(kGoalOpacity);
        ball->setLocalZOrder(kGoalBallZ);  // behind the keeper, in front of the net and the marker
        eng::AudioEngine::getInstance()->playEffect("Shot.mp3");
        // The steps run one after another: to the aim point while shrinking and spinning, into the
        // net, down to the landing place, two small hops and a 1 s rest before the ball is
        // removed.
        ball->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::MoveTo::create(kToAim, aim),
                                 eng::ScaleTo::create(kToAim, kShotScale * s.mean),
                                 eng::RotateBy::create(kSpin, spin)}),
             eng::DelayTime::create(kAtAim), eng::MoveTo::create(kToNet, net),
             eng::MoveTo::create(kToLanding, landing),
             eng::JumpBy::create(kHops, {0, 0}, kHopHeight * s.sy, 2), eng::DelayTime::create(kRest),
             eng::CallFunc::create([this, ball] { dropBall(ball); })}));
    }
    // The text is gone after 1 + 0.5 + 0.4 = 1.9 s, just before touches return at 2 s.
    m_goalText->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kTextAfter), eng::ScaleTo::create(kTextGrow, s.sx, s.sy),
         eng::DelayTime::create(kTextStays), eng::ScaleTo::create(0, 0)}));
    scheduleOnce([this](float dt) { touch_on(dt); }, kGoalInputAfter, "touch_on");
    scheduleOnce([this](float) { appriciation(); }, kPraiseAfter, "appriciation");
    ++m_goals;
    // The count has just gone up, so goal 1 fills place 0 and goal 7 place 6. This has to come
    // before m_goals is overwritten with kWon, which is a state and not a count.
    m_progressBalls[static_cast<size_t>(m_goals - 1)]->runAction(
        eng::EaseBackOut::create(eng::ScaleTo::create(kProgressGrow, s.sx, s.sy)));
    if (m_goals < kGoalsToWin) return;
    m_goals = kWon;
    m_aim->stopAllActions();
    m_aim->setVisible(false);
    scheduleOnce([this](float) { Level_Complete(); }, kWinAfter, "Level_Complete");
    // Cancels the ball that kick scheduled for this shot, so the pitch stays empty behind the end
    // menu.
    unschedule("create_football");
}

void FootBall_PlayView::play_right() {
    // Runs 0.3 s after the kick; without this an idle turn falling due could replace the keeper's
    // reaction.
    unschedule("idle_animation");
    m_keeper->clearTracks();
    const bool odd = eng::arc4random() % 2 == 1;
    m_keeper->setAnimation(0, odd ? "Tap_12_Foot_Ball_Left2" : "Tap_13_Foot_Ball_Right2", false);
    m_keeper->addAnimation(0, odd ? "Tap_1_jump" : "Tap_11_Clap", true);
    restartIdleTimer();
}

void FootBall_PlayView::net_animation() {
    m_net->clearTracks();
    // The shake plays once, then the net returns to its looping rest.
    m_net->setAnimation(0, numberedName("Tap%d", m_netNumber), false);
    m_net->addAnimation(0, "Idle", true);
}

void FootBall_PlayView::idle_animation() {
    // The draw runs from 1 to 9 and is lowered by one to index the nine rows.
    const IdleRow& row = kIdleRows[static_cast<size_t>(eng::Random::uniformInt(1, 9) - 1)];
    m_keeper->clearTracks();
    m_keeper->setAnimation(0, row.once, false);
    m_keeper->addAnimation(0, row.then, true);
}

void FootBall_PlayView::restartIdleTimer() {
    unschedule("idle_animation");
    // The interval is drawn once per restart: if 4 comes up, idle turns follow every 4 s until the
    // next save or goal restarts the timer.
    const float k = static_cast<float>(eng::Random::uniformInt(kIdleFrom, kIdleTo));
    schedule([this](float) { idle_animation(); }, k, "idle_animation");
}

void FootBall_PlayView::touch_on(float) {
    Touch_Enable();
}

void FootBall_PlayView::Level_Complete() {
    // Called 2 s after the winning kick, when the goal text has gone.
    m_stars->resetSystem();
    m_panel->OpenSetting_Pannal();
}
