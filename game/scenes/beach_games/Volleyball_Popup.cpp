/*
 * Runs the ball repair in two stages, sewing and then pumping. While the needle is held, each move
 * carries an unseen probe along with it; a dot the probe reaches calls sewn(), which shifts two
 * overlaid bars from torn to sewn. At 94 percent seamDone() swaps the needle for the pump and puts
 * the pump's touch area in place, so pumping cannot start earlier. Each tap then plays the pump's
 * frames and pumped() shows a fuller ball; the second one sends the pump away and pops the scene.
 * Running actions on the needle and the pump serve as locks against further input.
 */
#include "scenes/beach_games/Volleyball_Popup.h"

#include <array>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

Hand_Indication* Vollyball_Hint = nullptr;
setting_panel* Vollyball_setting = nullptr;

namespace {

using eng::Vec2;

constexpr int kHintZ = 10, kPanelZ = 100;
constexpr Vec2 kCoinCounter{485, 719}, kProgressBar{630, 719};  // raw
constexpr float kWideScale = 0.8f;

// --- pictures ------------------------------------------------------------------------------------
constexpr Vec2 kBoardAt{504, 389}, kBallAt{567, 385};
constexpr eng::Color3B kDimmed{120, 120, 120};
constexpr Vec2 kPumpAt{401, 278};
constexpr float kAway = 1000;  // raw: the pump waits left of the board, the needle right of it
constexpr Vec2 kNeedleAt{604, 668};
constexpr int kNeedleZ = 1;

// --- the seam ------------------------------------------------------------------------------------
constexpr Vec2 kSeamAt{597, 316};
constexpr Vec2 kSeamScale{0.8f, 1};
// Raw screen places along the seam, from its lower left end to its upper right one. The hint hand
// points at the first.
constexpr std::array<Vec2, Volleyball_Popup::kDots> kSeamDots = {
    {{444, 219}, {458, 226}, {469, 240}, {481, 252}, {493, 262}, {504, 272}, {517, 284},
     {530, 294}, {541, 302}, {553, 310}, {564, 319}, {575, 326}, {588, 333}, {600, 338},
     {611, 342}, {624, 352}, {636, 360}, {650, 365}, {662, 370}, {673, 378}, {686, 382},
     {697, 386}, {708, 393}, {721, 397}, {732, 402}, {743, 410}}};
constexpr DotTrail::Numbers kSeamNumbers = {.scale = 0.8f};
// Raw offsets from the finger. The first places the needle's top right corner, which is its
// anchor, and the second the probe, so the two must change together if the needle's picture does.
constexpr Vec2 kNeedleFromFinger{350, 0}, kTipFromFinger{-95, -90};
constexpr float kTipScale = 0.5f;
// Each dot sews 3.8 percent: 24 dots give 91.2, 25 give 95, which passes 94. The seam is thus done
// one dot before the trail's 26, and seamDone() rounds the bars off.
constexpr float kStitch = 3.8f, kSewnAt = 94;
constexpr int kPraiseEvery = 5;
constexpr float kWobble = 5, kWobbleHalf = 0.3f;
constexpr Vec2 kSeamBurstAt{626, 347};
constexpr float kSlide = 0.5f;

// --- the pump ------------------------------------------------------------------------------------
constexpr Vec2 kPumpAreaScale{3, 5};
constexpr int kPumpAreaZ = -3;
constexpr Vec2 kPumpAreaAt{269, 334};
// The count starts at 2 and stands for the ball picture shown, so two taps reach 4.
constexpr int kPumpFull = 4;
constexpr float kFrame = 0.2f, kSeamFade = 0.2f;
constexpr Vec2 kPumpBurstAt{552, 222};
constexpr Vec2 kPumpHintAt{237, 398};
constexpr float kPumpHintAfter = 0.6f, kPumpHintScale = 0.8f, kPumpHintTap = -20;
constexpr Vec2 kCentre{512, 384};
constexpr float kStarsAfter = 0.5f;
constexpr int kStarsZ = 5;

// --- hints -----------------------------------------------------------------------------------------
constexpr int kHintTurn = 180;
constexpr float kHintScale = 0.7f;

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

// Builds one of the two bars laid over each other on the seam. Only the width changes with the
// percentage, and the midpoint's x names the edge that stays put: 1 keeps the right end, 0 the
// left. The parent's child list keeps the bar alive, so the raw pointer is good while the bar
// stays there.
eng::ProgressTimer* addSeamBar(eng::Node* parent, const char* picture, Vec2 midpoint, float percentage) {
    auto bar = eng::ProgressTimer::create(eng::Sprite::create(picture));
    bar->setType(eng::ProgressTimer::Type::BAR);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate({1, 0});
    bar->setScale(kSeamScale.x, kSeamScale.y);
    bar->setPosition(ViewScales::current().scaled(kSeamAt));
    bar->setPercentage(percentage);
    parent->addChild(bar);
    return bar.get();
}

}  // namespace

eng::Ptr<eng::Scene> Volleyball_Popup::createScene() {
    return sceneWith(new Volleyball_Popup());
}

// The needle and the hint layer have to exist before Enter_sprite_effect() runs, since it moves
// the one and later calls the other. The pictures come before the seam so that the bars, at the
// same depth, are drawn over the ball.
bool Volleyball_Popup::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;  // no speech intro here or later, until the beach map opens again
    buildPanelAndHints();
    buildPictures();
    buildSeam();
    finishPlaySceneSetUp();
    Enter_sprite_effect();
    if (isIphon5) setScaleX(kWideScale);
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void Volleyball_Popup::buildPanelAndHints() {
    m_hints = addHintLayer(kHintZ);
    keepInGlobal(Vollyball_Hint, m_hints);
    how_open = 2;
    m_panel = addPanel(this, kPanelZ, kCoinCounter, kProgressBar);
    keepInGlobal(Vollyball_setting, m_panel);
    Needle_Held = 0;
    Pump_Count = 2;
}

void Volleyball_Popup::buildPictures() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "VollyBall_Popup_bg.png", s.scaled(kBoardAt), s.sx, s.sy, 0)->setColor(kDimmed);
    createSprite(this, "VollyBall_View_Bg.png", s.scaled(kBoardAt), s.sx, s.sy, 0);
    m_ball = createSprite(this, "VollyBall_View_ball_Anim_1.png", s.scaled(kBallAt), s.sx, s.sy, 0);
    // The 1000 is taken off after scaling, so the pump waits the same distance to the left on any
    // view.
    m_pump = createSprite(this, "VollyBall_View_AirPimp_Anim_1.png", s.scaled(kPumpAt) - Vec2(kAway, 0), s.sx,
                          s.sy, 0);
    m_needle = createSprite(this, "VollyBall_View_niddle.png", s.scaled(kNeedleAt) + Vec2(kAway, 0), s.sx,
                            s.sy, kNeedleZ);
    // Anchored at its top right corner, so each position given to the needle is that corner's and
    // the wobble turns about it.
    m_needle->setAnchorPoint({1, 1});
}

void Volleyball_Popup::buildSeam() {
    // The two bars always add up to 100 until the end: the sewn one grows from the left while the
    // torn one shrinks towards the right.
    m_tornSeam = addSeamBar(this, "VollyBall_View_ball_part_1.png", {1, 0}, 100);
    m_sewnSeam = addSeamBar(this, "VollyBall_View_ball_part_2.png", {0, 0}, 0);
    m_seam = DotTrail(kSeamNumbers);
    m_seam.build(this, kSeamDots);
    // The needle's running actions are the lock between dots: the wobble started by sewn() keeps
    // the trail busy until it is over.
    m_seam.setHandlers({.busy = [this] { return m_needle->getNumberOfRunningActions() > 0; },
                        .reached = [this](int dot) { sewn(dot); }});
    // Transparent, but its bounding box is what meets the dots. It stays parked until the needle
    // is first dragged.
    m_tipProbe = createSprite(this, "dummy_dot.png", kParkedPosition, kTipScale, kTipScale, 0);
    m_tipProbe->setOpacity(0);
    // Parked out of reach until seamDone() places it, which is what keeps the pump from being
    // tapped during the sewing.
    m_pumpArea =
        createSprite(this, "dummy_dot.png", kParkedPosition, kPumpAreaScale.x, kPumpAreaScale.y, kPumpAreaZ);
    m_pumpArea->setVisible(false);
}

// --- touches ---------------------------------------------------------------------------------

bool Volleyball_Popup::onTouchBegan(Vec2 p) {
    // A needle that is still coming in, wobbling or sliding out cannot be picked up.
    if (m_needle->getBoundingBox().containsPoint(p) && m_needle->getNumberOfRunningActions() == 0) {
        play("tap.mp3");
        m_hints->HideHand();
        Scale_In_out(m_needle, 0, 1);
        Needle_Held = 1;
        m_panel->Hide_Panal();
        return true;
    }
    // The pump's own action blocks taps while it slides in and while its frames play. The count is
    // checked too because it is already 4 during the last stroke and while the pump leaves.
    if (m_pumpArea->getBoundingBox().containsPoint(p) && m_pump->getNumberOfRunningActions() == 0 &&
        Pump_Count != kPumpFull)
        pump();
    return true;
}

void Volleyball_Popup::onTouchMoved(Vec2 p) {
    if (Needle_Held != 1) return;
    m_needle->setPosition(p + kNeedleFromFinger);
    m_tipProbe->setPosition(p + kTipFromFinger);
    // May run sewn() and even seamDone() before it returns, so the needle can be out of use
    // afterwards.
    m_seam.reach(m_tipProbe->getBoundingBox());
}

void Volleyball_Popup::onTouchEnded(Vec2) {
    // After seamDone() the needle no longer counts as held, so lifting the finger does not snap it
    // home in the middle of its slide out.
    if (Needle_Held != 1) return;
    m_needle->setPosition(ViewScales::current().scaled(kNeedleAt));
    Needle_Held = 0;
    m_panel->Show_Panal();
}

void Volleyball_Popup::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

// --- sewing ----------------------------------------------------------------------------------

void Volleyball_Popup::sewn(int dot) {
    play("ClockTick.mp3");
    // No further dot counts while the needle wobbles.
    m_needle->stopAllActions();
    // Leans 5 degrees each way in 0.3 s and then straightens at once, so the next dot must wait
    // 0.6 s.
    m_needle->runAction(
        eng::Sequence::create({eng::RotateTo::create(kWobbleHalf, kWobble),
                               eng::RotateTo::create(kWobbleHalf, -kWobble), eng::RotateTo::create(0, 0)}));
    m_sewnSeam->setPercentage(m_sewnSeam->getPercentage() + kStitch);
    m_tornSeam->setPercentage(m_tornSeam->getPercentage() - kStitch);
    if (dot % kPraiseEvery == 0) {
        appriciation();
        m_panel->Particle1(kSeamBurstAt, 0, false, how_many_coin);
    }
    if (m_sewnSeam->getPercentage() >= kSewnAt) seamDone();
}

// Ends the sewing while the finger may still be down. It therefore shows the panel and clears the
// held needle itself, as onTouchEnded() will then return early.
void Volleyball_Popup::seamDone() {
    const ViewScales s = ViewScales::current();
    m_panel->Show_Panal();
    m_sewnSeam->setPercentage(100);
    m_tornSeam->setPercentage(0);
    m_needle->runAction(eng::MoveTo::create(kSlide, s.scaled(kNeedleAt) + Vec2(kAway, 0)));
    m_pump->runAction(eng::MoveTo::create(kSlide, s.scaled(kPumpAt)));
    Needle_Held = 0;
    // The hint waits 0.6 s, just longer than the pump's slide of 0.5 s, so it shows when the pump
    // can be tapped.
    showPumpHint();
    m_pumpArea->setPosition(s.scaled(kPumpAreaAt));
}

// --- pumping ---------------------------------------------------------------------------------

void Volleyball_Popup::pump() {
    m_hints->HideHand();
    play("tap.mp3");
    // Counted at the tap and not at the end of the stroke, so pumped() finds the number of the
    // picture to show: 3, then 4.
    ++Pump_Count;
    // Both bars fade because the fuller ball pictures replace the one they were laid over. At the
    // second tap they are already transparent.
    m_tornSeam->runAction(eng::FadeTo::create(kSeamFade, 0));
    m_sewnSeam->runAction(eng::FadeTo::create(kSeamFade, 0));
    play("Air Pump.mp3");
    std::vector<std::string> frames;
    // Frames 2 to 12, then back to the pump at rest.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1})
        frames.push_back(numberedName("VollyBall_View_AirPimp_Anim_%d.png", n));
    // Twelve frames of 0.2 s make a stroke of 2.4 s, during which the pump takes no tap.
    m_pump->runAction(eng::Sequence::create({eng::Animate::create(eng::Animation::create(frames, kFrame)),
                                             eng::CallFunc::create([this] { pumped(); })}));
}

void Volleyball_Popup::pumped() {
    appriciation();
    m_panel->Particle1(kPumpBurstAt, 0, false, how_many_coin);
    m_ball->setTexture(numberedName("VollyBall_View_ball_Anim_%d.png", Pump_Count));
    showPumpHint();
    if (Pump_Count != kPumpFull) return;
    // The scene is popped from the end of this slide, so the pump is out of sight first.
    const Vec2 away = ViewScales::current().scaled(kPumpAt) - Vec2(kAway, 0);
    m_pump->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlide, away), eng::CallFunc::create([this] { popOwnScene(); })}));
    Particle_Use(this, "fallingstar.plist", kStarsAfter, kCentre, kStarsZ, 2);
    // Its own menu goes with the scene when it pops; the court opens its own after that.
    m_panel->OpenSetting_Pannal();
}

void Volleyball_Popup::showPumpHint() {
    m_hints->Tap_Effect(ViewScales::current().scaled(kPumpHintAt), kHintTurn, kPumpHintAfter, kPumpHintScale,
                        -1, 0, kPumpHintTap);
}

// --- named members ---------------------------------------------------------------------------

void Volleyball_Popup::Enter_sprite_effect() {
    // The place is captured by value, since the callback runs a second later, when this method has
    // long returned.
    const Vec2 at = ViewScales::current().scaled(kNeedleAt);
    m_needle->runAction(eng::Sequence::create(
        {eng::EaseBackIn::create(eng::MoveTo::create(1, at)), eng::CallFunc::create([this, at] {
             m_hints->OneWayMove(at, kSeamDots[0], kHintTurn, 0, kHintScale, -1);
         })}));
}
