/*
 * Runs a batting game in which timers bowl a ball every 4 s and the player scores by tapping while
 * it is near the bat. A countdown leads to the bowling timer, and each ball then starts its own
 * movement and four one-shot timers that close the tap window, test for the last ball, count the
 * ball and judge a miss. A tap in the window adds 4 or 6 runs and may win, while an untapped ball
 * puts the batsman out without ending the game. The paths share the tap flag, the tap area's tag
 * and the current ball's tag, so the timers' order within a ball matters.
 */
#include "scenes/sports/Cricket_View.h"

#include <array>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/Button.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_CricketP = nullptr;
Hand_Indication* hand_CricketShots = nullptr;

namespace {

using eng::Vec2;

// Positions here and below are design coordinates; ViewScales turns them into window positions
// where the sprites are made, so new ones should go through scaled() as well.
constexpr Vec2 kTapAreaAt{514, 263}, kSkyAt{512, 450}, kGroundAt{512, 180}, kFarStumpsAt{536, 338},
    kNearStumpsAt{546, 85}, kBatsmanAt{463, -5};
constexpr float kFarStumpsScale = 0.4f, kNearStumpsScale = 0.8f, kBatsmanScale = 0.6f;
constexpr int kTapAreaZ = 110, kScoreZ = 10, kBannerZ = 10, kCardZ = 18;

constexpr Vec2 kScoreLayerAt{100, 90};  // raw
constexpr float kScoreLayerScale = 0.8f;
constexpr Vec2 kScoreboardAt{822, 636};
constexpr Vec2 kBallsLeftAt{955, 562}, kTargetAt{823, 562}, kRunsAt{689, 562};
constexpr float kScoreFontSize = 50;
constexpr int kScoreboardZ = 5;

constexpr Vec2 kBoardsAt{861, 501}, kShadowHome{605, 285}, kBigBannersAt{521, 585}, kSmallBannersAt{488, 599};
constexpr Vec2 kCardAt{121, 728}, kCardButtonAt{136, 728};
constexpr int kCardButtonTag = 2000;
constexpr CountdownAndCard::Numbers kCountdownNumbers = {.firstStep = 1.5f,
                                                         .everyStep = 1.5f,
                                                         .cardAfter = 4.5f,
                                                         .cardOpen = 0.5f,
                                                         .cardStays = 4,
                                                         .cardClose = 0.5f,
                                                         .buttonStays = 4,
                                                         .cardScale = 0.7f,
                                                         .cardWaitsOnItself = true};
// The gap between balls has to outlast one ball's whole run, because the ball tag, the side and
// the tap area's tag hold just one ball's state. The run takes 2.9 s, and the knocked stumps are
// restored at 2 + 1.5 = 3.5 s, both inside the 4 s.
constexpr float kStartAfterZero = 0.5f, kBowlEvery = 4;

// One ball: bowled at 0, near the bat from 1.3 s to 1.8 s, counted off at 2 s.
constexpr int kBallTagBase = 5000;
constexpr Vec2 kBallFrom{610, 400};
constexpr float kBallScale = 0.15f, kBounceScale = 0.35f, kRunOffScale = 1.2f;
// bounce and shadow are absolute points, but runOff is a displacement handed to JumpBy and MoveBy.
// The ball bouncing at 545, 190 therefore leaves towards 695, -310, below the bottom of the view.
struct SideRow {
    Vec2 bounce, shadow, runOff;
};
constexpr std::array<SideRow, 2> kSides = {{
    {{545, 190}, {545, 180}, {150, -500}},
    {{595, 190}, {595, 180}, {-150, -500}},
}};
// The ball's legs add up to 0.3 + 1 + 0.1 + 1.5 = 2.9 s. The shadow starts later but flies for
// less, 0.4 + 0.9 = 1.3 s, so both reach the bounce together; changing one of these times means
// changing its partner.
constexpr float kBallWaits = 0.3f, kBallFlies = 1, kBallAtBat = 0.1f, kBallRunsOff = 1.5f,
                kRunOffHeight = 150;
constexpr float kShadowWaits = 0.4f, kShadowFlies = 0.9f, kShadowScaleX = 0.25f;
// The window has to close before the count: the last-ball test runs at the closing time and relies
// on the current ball still being included in the balls left.
constexpr float kWindowCloses = 1.8f, kBallCounted = 2;
// Tags put on the tap area to record whether the current ball was hit. Each new ball resets the
// tag to kUnhit, and the miss check reads it at 2 s.
constexpr int kUnhit = 10, kHitTag = 20;

constexpr float kCrowdAfter = 0.5f, kShotBannerAfter = 0.8f, kIdleAfterHit = 2.6f, kPraiseAfter = 0.6f,
                kHitBurstDelay = 0.3f;
constexpr float kBoardGrows = 0.5f, kBoardHolds = 1, kBoardShrinks = 0.2f;
constexpr float kBannerGrows = 0.2f, kBannerHolds = 1, kBannerShrinks = 0.2f;
constexpr float kWinBannerAfter = 1.8f, kStarsDelay = 0.5f, kFailBannerAfter = 1.2f;
constexpr float kOutBannerAfter = 0.2f, kIdleAfterOut = 2.16f, kErrorAfter = 0.6f, kStumpsBackAfter = 1.5f;

constexpr std::array<const char*, 3> kErrorClips = {"No.mp3", "ohono.mp3", "wrong_ans123.mp3"};

}  // namespace

eng::Ptr<eng::Scene> Cricket_View::createScene() {
    return sceneWith(new Cricket_View());
}

// The balls, target and runs are set before the scoreboard is built because its labels take their
// first text from them. The countdown starts last, once the number, card and button it drives
// exist.
bool Cricket_View::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_ballsLeft = kBalls;
    m_target = eng::Random::uniformInt(kTargetLow, kTargetHigh);
    m_runs = 0;
    how_open = 1;
    buildPanelAndHint();
    buildGround();
    buildScoreboard();
    buildBoardsAndBanners();
    buildCountdownAndCard();
    m_countdown.start([this] { after(kStartAfterZero, [this] { StartView(); }); }, [this] { EntryNumber(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Cricket_View::buildPanelAndHint() {
    m_panel = addPanel(this, 110, {185, 659}, {310, 659});
    keepInGlobal(setting_CricketP, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_CricketShots, m_hand);
}

void Cricket_View::buildGround() {
    const ViewScales s = ViewScales::current();
    // The sprite is hidden because just its bounding box is wanted, as the region where a tap
    // counts as a swing. Its tag also carries the hit or unhit state of the current ball.
    m_tapArea = createSprite(this, "Tv_BlackBGDummy.png", s.scaled(kTapAreaAt), s.sx, s.sy, kTapAreaZ);
    m_tapArea->setVisible(false);
    createSprite(this, "UP_CRV_Sky.png", s.scaled(kSkyAt), s.sx, s.sy, 0);
    createSprite(this, "UP_CRV_Ground.png", s.scaled(kGroundAt), s.sx, s.sy, 0);
    createSprite(this, "UP_CRV_Stamp.png", s.scaled(kFarStumpsAt), kFarStumpsScale * s.sx,
                 kFarStumpsScale * s.sy, 0);
}

void Cricket_View::buildScoreboard() {
    const ViewScales s = ViewScales::current();
    auto layer = eng::Layer::create();
    // The layer's own position is used unscaled, while the board and labels inside it are placed
    // with scaled points and then shrunk by the layer's 0.8.
    layer->setPosition(kScoreLayerAt);
    layer->setScale(kScoreLayerScale);
    addChild(layer, kScoreZ);
    m_scoreLayer = layer.get();
    createSprite(m_scoreLayer, "UP_CRV_CricketBoard.png", s.scaled(kScoreboardAt), s.sx, s.sy, kScoreboardZ);
    auto label = [&](int value, Vec2 at) {
        auto l = eng::Label::createWithTTF(std::to_string(value), "CarterOne.ttf", kScoreFontSize);
        l->setTextColor({255, 255, 255, 255});
        l->setPosition(s.scaled(at));
        m_scoreLayer->addChild(l, kScoreboardZ);
        return l.get();
    };
    m_ballsLeftLabel = label(m_ballsLeft, kBallsLeftAt);
    m_targetLabel = label(m_target, kTargetAt);
    m_runsLabel = label(m_runs, kRunsAt);

    auto batsman =
        eng::SkeletonAnimation::createWithFile("Cricket_view_Boy.json", "Cricket_view_Boy.atlas", 1);
    batsman->setPosition(s.scaled(kBatsmanAt));
    batsman->setScale(kBatsmanScale * s.mean);
    batsman->setToSetupPose();
    batsman->setAnimation(0, "Tap_1", true);
    addChild(batsman, 0);
    m_batsman = batsman.get();
    m_nearStumps = createSprite(this, "UP_CRV_Stamp.png", s.scaled(kNearStumpsAt), kNearStumpsScale * s.sx,
                                kNearStumpsScale * s.sy, 0);
}

// Banners are built at scale 0, so they stay out of sight until pop() grows them.
eng::Sprite* Cricket_View::bannerSprite(const char* picture, Vec2 at) {
    return createSprite(this, picture, ViewScales::current().scaled(at), 0, 0, kBannerZ);
}

void Cricket_View::buildBoardsAndBanners() {
    const ViewScales s = ViewScales::current();
    m_fourBoard = createSprite(this, "UP_Crv_FourBoard.png", s.scaled(kBoardsAt), 0, 0, 0);
    m_sixBoard = createSprite(this, "UP_Crv_SixBoard.png", s.scaled(kBoardsAt), 0, 0, 0);
    // The shadow is one sprite reused for each ball, unlike the ball itself, which is created and
    // removed every time.
    m_ballShadow = createSprite(this, "UP_CRV_ballShadow.png", s.scaled(kShadowHome), 0, 0, 0);
    m_winBanner = bannerSprite("UP_CRV_youwin.png", kBigBannersAt);
    m_failBanner = bannerSprite("UP_CRV_failed.png", kBigBannersAt);
    m_outBanner = bannerSprite("UP_CRV_Out.png", kSmallBannersAt);
    m_goodShot = bannerSprite("UP_CRV_GoodShot.png", kSmallBannersAt);
    m_wellDone = bannerSprite("UP_CRV_WellDone.png", kSmallBannersAt);
}

void Cricket_View::buildCountdownAndCard() {
    const ViewScales s = ViewScales::current();
    eng::Sprite* number = createSprite(this, "Up_Crv_Number3.png", windowCentre(), 0, 0, kBannerZ);
    // The card starts with no width but its full height. With the anchor on the middle of its left
    // edge, widening it makes it unfold to the right from a fixed edge.
    eng::Sprite* card = createSprite(this, "UP_InstructionCricket.png", s.scaled(kCardAt), 0,
                                     kCountdownNumbers.cardScale * s.sy, kCardZ);
    card->setAnchorPoint({0, 0.5f});
    auto button = eng::Button::create("UP_InstructionButton.png");
    button->setPosition(s.scaled(kCardButtonAt));
    button->setTag(kCardButtonTag);
    button->addTouchEventListener([this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
    addChild(button, kCardZ);
    // The assignment replaces the whole object, so it has to come before build(), which hands over
    // the nodes to drive.
    m_countdown = CountdownAndCard(kCountdownNumbers);
    m_countdown.build(this, number, card, button.get());
}

// --- touches ---------------------------------------------------------------------------------

bool Cricket_View::onTouchBegan(Vec2 p) {
    m_touchPoint = p;
    // A tap outside the window is dropped, not remembered, so tapping early does not hit the ball
    // when it arrives. The touch is claimed either way.
    if (m_hittable && m_tapArea->getBoundingBox().containsPoint(p)) hit();
    return true;
}

void Cricket_View::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void Cricket_View::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    // The button reports every phase of a touch, so acting on ENDED alone replays the card once
    // per press, on release.
    if (type != eng::Widget::TouchEventType::ENDED || !node || node->getTag() != kCardButtonTag) return;
    m_countdown.replayCard();
}

// --- the countdown and the bowling -------------------------------------------------------------

void Cricket_View::EntryNumber() {
    m_countdown.step();
}

void Cricket_View::StartView() {
    schedule([this](float) { randomObjGenerator(); }, kBowlEvery, "randomObjGenerator");
}

// Starts one ball. The state left by the previous ball is reset first, then the timers are set,
// and the window opens from inside the ball's own action sequence at 0.3 + 1 = 1.3 s. Stopping the
// ball's actions therefore also cancels the opening and the later removal.
void Cricket_View::randomObjGenerator() {
    const ViewScales s = ViewScales::current();
    ++m_ballNumber;
    m_hittable = false;
    m_tapArea->setTag(kUnhit);
    // A fresh tag per ball lets hit(), SelectToPlayShot() and removeObj() find this ball among the
    // scene's children without keeping a pointer that would dangle once it is removed.
    m_ballTag = kBallTagBase + m_ballNumber;
    scheduleOnce([this](float) { setFlagFalse(); }, kWindowCloses, "setFlagFalse");
    scheduleOnce([this](float) { IsMatchComplete(); }, kWindowCloses, "IsMatchComplete");
    scheduleOnce([this](float) { BallCount(); }, kBallCounted, "BallCount");
    scheduleOnce([this](float) { IsPlayerOut(); }, kBallCounted, "IsPlayerOut");

    eng::Sprite* ball = createSprite(this, "UP_CRV_BallComing.png", s.scaled(kBallFrom), kBallScale * s.sx,
                                     kBallScale * s.sy, 0);
    ball->setTag(m_ballTag);
    m_side = eng::Random::uniformInt(0, 1);
    const SideRow& side = kSides[static_cast<size_t>(m_side)];
    const Vec2 runOff = s.scaled(side.runOff);
    ball->runAction(eng::Sequence::create({
        eng::DelayTime::create(kBallWaits),
        eng::Spawn::create({eng::MoveTo::create(kBallFlies, s.scaled(side.bounce)),
                            eng::ScaleTo::create(kBallFlies, kBounceScale * s.mean)}),
        eng::CallFunc::create([this] { setFlagTrue(); }),
        eng::DelayTime::create(kBallAtBat),
        eng::Spawn::create({eng::ScaleTo::create(kBallRunsOff, kRunOffScale * s.mean),
                            eng::JumpBy::create(kBallRunsOff, runOff, kRunOffHeight * s.sy, 1)}),
        eng::CallFunc::create([this] { removeObj(); }),
    }));
    eng::Sprite* shadow = m_ballShadow;
    // Clears whatever the last ball left running on the shared shadow, so two movements cannot
    // pull it in different directions.
    shadow->stopAllActions();
    shadow->setScale(0);
    shadow->runAction(eng::Sequence::create({
        eng::DelayTime::create(kShadowWaits),
        eng::CallFunc::create([shadow, s] { shadow->setScale(kShadowScaleX * s.sx, s.sy); }),
        eng::MoveTo::create(kShadowFlies, s.scaled(side.shadow)),
        eng::DelayTime::create(kBallAtBat),
        eng::MoveBy::create(kBallRunsOff, runOff),
        eng::Place::create(s.scaled(kShadowHome)),
        eng::CallFunc::create([shadow] { shadow->setScale(0); }),
    }));
}

void Cricket_View::setFlagTrue() {
    m_hittable = true;
}

void Cricket_View::setFlagFalse() {
    m_hittable = false;
}

// Ends a ball that was not hit, at 2.9 s. m_ballTag still names that ball because the next one is
// bowled at 4 s.
void Cricket_View::removeObj() {
    removeChildByTag(m_ballTag);
}

void Cricket_View::BallCount() {
    // The old value is tested, so going from 1 to 0 still updates the label, while a count already
    // at 0 leaves the text alone instead of showing a negative number.
    const int before = m_ballsLeft--;
    if (before > 0) m_ballsLeftLabel->setString(std::to_string(m_ballsLeft));
}

// Runs at 1.8 s of each ball, before BallCount(), so a count of 1 means the last ball is in play.
// Bowling stops and the fail banner is queued even if that ball was hit, since a hit that reached
// the target would already have cancelled this timer in won().
void Cricket_View::IsMatchComplete() {
    if (m_ballsLeft > 1) return;
    m_hittable = false;
    unschedule("randomObjGenerator");
    pop(m_failBanner, kFailBannerAfter);
}

// --- a hit -------------------------------------------------------------------------------------

void Cricket_View::hit() {
    // Cleared first so that one ball can score once; the flag is raised again by the next ball's
    // sequence.
    m_hittable = false;
    Tap_Sound();
    m_tapArea->setTag(kHitTag);
    Vec2 ballAt = m_touchPoint;
    if (eng::Node* ball = getChildByTag(m_ballTag)) {
        // The actions are stopped here, before SelectToPlayShot() gives the ball its removal
        // sequence; in the opposite order the removal would be cancelled and the hidden ball would
        // stay in the scene. The position is read now for the particle burst, with the touch point
        // as the fallback.
        ball->stopAllActions();
        ball->setVisible(false);
        ballAt = ball->getPosition();
    }
    // Hiding by scale is enough although the shadow's actions go on: the step that makes it
    // visible ran at 0.4 s, before any hit is possible, and the rest just moves it and puts it
    // back home.
    m_ballShadow->setScale(0);
    eng::AudioEngine::getInstance()->playEffect("basket ball ring.mp3");
    scheduleOnce([this](float) { crowdSound(); }, kCrowdAfter, "crowdSound");
    SelectToPlayShot();
    pop(eng::arc4random() % 2 == 1 ? m_wellDone : m_goodShot, kShotBannerAfter);
    scheduleOnce([this](float) { GoToIdel(); }, kIdleAfterHit, "GoToIdel");
    scheduleOnce([this](float) { appriciation(); }, kPraiseAfter, "appriciation");
    m_panel->Particle1(ballAt, kHitBurstDelay, false, how_many_coin);
    // Tested after SelectToPlayShot() has added the runs. With 18 runs and a target of 21, a four
    // gives 22 and wins; passing the target counts as well as meeting it.
    if (m_runs >= m_target) won();
}

// Chooses a four or a six with equal chance, whatever the timing or place of the tap. The start
// clip is one of two for a six and one of three for a four, and the happy and end clips are queued
// behind it.
void Cricket_View::SelectToPlayShot() {
    const ViewScales s = ViewScales::current();
    const bool six = eng::Random::uniformInt(1, 2) == 2;
    m_batsman->clearTracks();
    eng::Sprite* board = m_fourBoard;
    if (six) {
        m_batsman->setAnimation(0, numberedName("Tap_2_Start_6_%d", eng::Random::uniformInt(1, 2)), false);
        m_batsman->addAnimation(0, "Tap_3_Happy", false);
        m_batsman->addAnimation(0, "Tap_3_End", false);
        board = m_sixBoard;
        m_runs += 6;
    } else {
        m_batsman->setAnimation(0, numberedName("Tap_2_Start_4_%d", eng::Random::uniformInt(1, 3)), false);
        m_batsman->addAnimation(0, "Tap_2_Happy", false);
        m_batsman->addAnimation(0, "Tap_2_End", false);
        m_runs += 4;
    }
    board->stopAllActions();
    board->runAction(
        eng::Sequence::create({eng::EaseBackOut::create(eng::ScaleTo::create(kBoardGrows, s.sx, s.sy)),
                               eng::DelayTime::create(kBoardHolds), eng::ScaleTo::create(kBoardShrinks, 0)}));
    if (eng::Node* ball = getChildByTag(m_ballTag))
        ball->runAction(eng::Sequence::create({eng::Hide::create(), eng::RemoveSelf::create()}));
    m_runsLabel->setString(std::to_string(m_runs));
}

// Stops the bowling and the pending last-ball test, so a win on the final ball does not bring up
// the fail banner. BallCount() is left scheduled, so the winning ball is still taken off the
// count.
void Cricket_View::won() {
    m_hittable = false;
    unschedule("randomObjGenerator");
    unschedule("IsMatchComplete");
    m_failBanner->stopAllActions();
    m_failBanner->setPosition(kParkedPosition);
    pop(m_winBanner, kWinBannerAfter);
    m_hand->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}

// Shows a banner for a moment after a wait, and a second call on the same banner restarts it. The
// sequence lasts wait + 0.2 + 1 + 0.2 s, so the shot banner, with its 0.8 s wait, is gone 2.2 s
// after the hit.
void Cricket_View::pop(eng::Sprite* banner, float wait) {
    const ViewScales s = ViewScales::current();
    banner->stopAllActions();
    banner->runAction(eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::ScaleTo::create(kBannerGrows, s.sx, s.sy),
         eng::DelayTime::create(kBannerHolds), eng::ScaleTo::create(kBannerShrinks, 0)}));
}

// --- a miss ------------------------------------------------------------------------------------

void Cricket_View::IsPlayerOut() {
    // The tag is tested instead of m_hittable, which is already false by 2 s for hit and missed
    // balls alike.
    if (m_tapArea->getTag() != kUnhit) return;
    m_hittable = false;
    pop(m_outBanner, kOutBannerAfter);
    eng::AudioEngine::getInstance()->playEffect("basket ball throw.mp3");
    m_batsman->clearTracks();
    m_batsman->setAnimation(0, "Tap_2_Start", false);
    // m_side still holds the side this ball was bowled to, so the sad and end clips are picked to
    // suit it.
    m_batsman->addAnimation(0, m_side == 1 ? "Tap_3_Sad" : "Tap_2_Sad", false);
    m_batsman->addAnimation(0, m_side == 1 ? "Tap_3_End" : "Tap_2_End", false);
    // Drops any return to idle still pending from an earlier shot, which could otherwise cut the
    // out animation short.
    unschedule("GoToIdel");
    scheduleOnce([this](float) { GoToIdel(); }, kIdleAfterOut, "GoToIdel");
    m_nearStumps->setTexture("UP_CRV_Stamp1.png");
    unschedule("depreciation");
    unschedule("changeStumpTexture");
    scheduleOnce([this](float) { depreciation(); }, kErrorAfter, "depreciation");
    scheduleOnce([this](float) { changeStumpTexture(); }, kStumpsBackAfter, "changeStumpTexture");
}

void Cricket_View::changeStumpTexture() {
    m_nearStumps->setTexture("UP_CRV_Stamp.png");
}

void Cricket_View::GoToIdel() {
    m_batsman->clearTracks();
    m_batsman->addAnimation(0, "Tap_1", true);
}

void Cricket_View::crowdSound() {
    eng::AudioEngine::getInstance()->playEffect("Shot.mp3");
}

void Cricket_View::depreciation() {
    // uniformInt includes both ends, hence the size less one: three clips give an index from 0 to
    // 2.
    const int k = eng::Random::uniformInt(0, static_cast<int>(kErrorClips.size()) - 1);
    eng::AudioEngine::getInstance()->playEffect(kErrorClips[static_cast<size_t>(k)]);
}
