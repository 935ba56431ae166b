/*
 * Runs a race between two markers, one raised by the child's punches and one by the computer's.
 * The countdown calls EntryNumber at each step; at zero it hints at the child's glove and
 * schedules AutoPlay, which punches for the computer and reschedules itself at random gaps.
 * m_raceStarted holds back the child's taps until the computer's first punch, and m_raceOver stops
 * both sides. Either side ends in win, which schedules ViewComplete to open the menu.
 */
#include "scenes/gym/BoxingView.h"

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

setting_panel* setting_Boxing = nullptr;
Hand_Indication* hand_Boxing = nullptr;

namespace {

using eng::Vec2;

constexpr Vec2 kBagAt{525, 773}, kBagShadowAt{525, -150};
constexpr Vec2 kChildGloveAt{358, 395}, kComputerGloveAt{689, 395};
constexpr Vec2 kChildJab{432, 459}, kComputerJab{621, 443};
// In each glove's own space, unscaled.
constexpr Vec2 kChildFlashAt{110, 90}, kComputerFlashAt{10, 87};
constexpr Vec2 kChildGaugeAt{85, 375}, kComputerGaugeAt{948, 375};
constexpr float kChildMarkerX = 63, kComputerMarkerX = 926;
constexpr Vec2 kBannerAt{521, 233};
constexpr Vec2 kCardAt{983, 730}, kCardButtonAt{993, 730};
// Puts the panel's items far off to the right, so they are out of view during the race while the
// panel still serves the back key and the end menu.
constexpr Vec2 kPanelItemsAway{5000, 719};
constexpr int kBannerZ = 10, kCardZ = 8, kFlashZ = -1;

constexpr CountdownAndCard::Numbers kCountdownNumbers = {
    .firstStep = 1.5f, .everyStep = 1.5f, .cardAfter = 4.5f, .cardStays = 4, .buttonStays = 5};

constexpr float kSwingAngle = 10, kSwingBack = 0.2f;
// The child's glove is busy for 0.2 + 0.1 + 0.3 = 0.6 s a punch, and onTouchBegan refuses taps
// meanwhile. That outlasts the 0.5 s marker rise, so one rise ends before the child can start the
// next.
constexpr float kJab = 0.2f, kJabBack = 0.1f, kChildJabRest = 0.3f;
constexpr float kFlashTime = 0.15f, kMarkerRise = 0.5f, kBannerGrow = 0.5f;
constexpr float kFirstPunchAfterZero = 2, kNextPunchFrom = 0.5f, kNextPunchBelow = 3.0f;
constexpr float kCompleteAfter = 2, kStarsDelay = 1;
constexpr float kHintDelayAtZero = 0.5f, kHintDelayAfterPunch = 3, kHintScale = 0.3f;
constexpr const char* kPunchSound = "boxingpunch.mp3";
// One key for the first and the repeated punches, so a single unschedule in win cancels whichever
// is pending.
constexpr const char* kAutoPlayKey = "AutoPlay";

}  // namespace

eng::Ptr<eng::Scene> BoxingView::createScene() {
    return sceneWith(new BoxingView());
}

bool BoxingView::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_panel = addPanel(this, 110, kPanelItemsAway, kPanelItemsAway);
    keepInGlobal(setting_Boxing, m_panel);
    m_hand = addHintLayer(100);
    keepInGlobal(hand_Boxing, m_hand);
    buildRing();
    buildCountdownAndCard();
    m_countdown.start({}, [this] { EntryNumber(); });
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void BoxingView::buildRing() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "UP_GRV_Background.png", windowCentre(), s.sx, s.sy, 0);
    m_bag = createSprite(this, "UP_Gym_BoxingBag.png", s.scaled(kBagAt), s.sx, s.sy, 0);
    // Rotation turns about the anchor: the bag swings from its top edge and its shadow from its
    // bottom edge.
    m_bag->setAnchorPoint({0.5f, 1});
    m_bagShadow = createSprite(this, "UP_Gym_BoxingBagShdw.png", s.scaled(kBagShadowAt), s.sx, s.sy, 0);
    m_bagShadow->setAnchorPoint({0.5f, 0});
    m_childGlove = createSprite(this, "UP_Box_GlovesL.png", s.scaled(kChildGloveAt), s.sx, s.sy, 0);
    m_computerGlove = createSprite(this, "UP_Box_GlovesR.png", s.scaled(kComputerGloveAt), s.sx, s.sy, 0);
    m_childFlash = createSprite(m_childGlove, "UP_GloveEffects.png", kChildFlashAt, 1, 1, kFlashZ);
    m_childFlash->setVisible(false);
    m_computerFlash = createSprite(m_computerGlove, "UP_GloveEffects.png", kComputerFlashAt, 1, 1, kFlashZ);
    m_computerFlash->setVisible(false);
    createSprite(this, "UP_Boxing_Progrees.png", s.scaled(kChildGaugeAt), s.sx, s.sy, 0);
    m_childMarker =
        createSprite(this, "UP_Boxing_ProgreesBar.png", s.scaled(kChildMarkerX, kMarkerStart), s.sx, s.sy, 0);
    createSprite(this, "UP_Boxing_Progrees.png", s.scaled(kComputerGaugeAt), s.sx, s.sy, 0);
    m_computerMarker = createSprite(this, "UP_Boxing_ProgreesBar.png",
                                    s.scaled(kComputerMarkerX, kMarkerStart), s.sx, s.sy, 0);
    // Both banners start at scale 0, unseen, and win grows one of them. ViewComplete later reads
    // that scale to learn who won.
    m_winBanner = createSprite(this, "UP_CRV_youwin.png", s.scaled(kBannerAt), 0, 0, kBannerZ);
    m_lossBanner = createSprite(this, "UP_CRV_failed.png", s.scaled(kBannerAt), 0, 0, kBannerZ);
}

void BoxingView::buildCountdownAndCard() {
    const ViewScales s = ViewScales::current();
    eng::Sprite* number = createSprite(this, "Up_Crv_Number3.png", windowCentre(), 0, 0, kBannerZ);
    eng::Sprite* card = createSprite(this, "UP_InstructionBoxing.png", s.scaled(kCardAt), 0, s.sy, kCardZ);
    // Anchored at its right edge with x scale 0, the card keeps that edge in place when its width
    // changes.
    card->setAnchorPoint({1, 0.5f});
    eng::Sprite* button =
        createSprite(this, "UP_InstructionButton.png", s.scaled(kCardButtonAt), s.sx, s.sy, kCardZ);
    m_countdown = CountdownAndCard(kCountdownNumbers);
    m_countdown.build(this, number, card, button);
}

// --- the race ----------------------------------------------------------------------------------

void BoxingView::EntryNumber() {
    m_countdown.step();
    // Steps before zero only advance the number. At zero the hint starts, and the computer's first
    // punch follows 2 s later.
    if (m_countdown.value() != 0) return;
    m_hand->Blink(m_childGlove->getPosition(), 0, kHintDelayAtZero, kHintScale, -1);
    scheduleOnce([this](float) { AutoPlay(); }, kFirstPunchAfterZero, kAutoPlayKey);
}

// Returns true only if the marker had already reached the finish before this punch, and then does
// not move it. The punch that brings it to the line therefore doesn't win; the next one does.
bool BoxingView::raise(eng::Sprite* marker) {
    const ViewScales s = ViewScales::current();
    if (marker->getPositionY() >= kFinish * s.sy) return true;
    const Vec2 at = marker->getPosition();
    marker->runAction(eng::MoveTo::create(kMarkerRise, {at.x, at.y + kRiseStep}));
    return false;
}

void BoxingView::AutoPlay() {
    m_raceStarted = true;
    // win comes before punch because it stops the gloves and the bag; the other way round it would
    // cut off the winning jab. m_raceOver then keeps the next punch from being scheduled.
    if (raise(m_computerMarker)) win(false);
    punch(false);
    if (!m_raceOver)
        scheduleOnce([this](float) { AutoPlay(); }, eng::Random::uniformReal(kNextPunchFrom, kNextPunchBelow),
                     kAutoPlayKey);
}

bool BoxingView::onTouchBegan(Vec2 p) {
    if (m_raceOver || !m_raceStarted) return true;
    m_countdown.tapButton(p);
    // A running action means the last jab or its rest isn't over, so quick tapping gains nothing.
    if (!m_childGlove->getBoundingBox().containsPoint(p) || m_childGlove->getNumberOfRunningActions() > 0)
        return true;
    // The hint goes at each punch and is set again with a 3 s delay. The glove is idle here, so
    // its position is still its rest place.
    m_hand->HideHand();
    if (raise(m_childMarker))
        win(true);
    else
        m_hand->Blink(m_childGlove->getPosition(), 0, kHintDelayAfterPunch, kHintScale, -1);
    punch(true);
    return true;
}

void BoxingView::punch(bool child) {
    const ViewScales s = ViewScales::current();
    eng::AudioEngine::getInstance()->playEffect(kPunchSound);
    eng::Sprite* glove = child ? m_childGlove : m_computerGlove;
    // Home comes from the constants and not from the glove's current position, so a jab cut short
    // cannot shift where the glove comes to rest.
    const Vec2 home = s.scaled(child ? kChildGloveAt : kComputerGloveAt);
    const Vec2 jab = s.scaled(child ? kChildJab : kComputerJab);
    glove->stopAllActions();
    if (child)
        glove->runAction(eng::Sequence::create({eng::EaseBackOut::create(eng::MoveTo::create(kJab, jab)),
                                                eng::MoveTo::create(kJabBack, home),
                                                eng::DelayTime::create(kChildJabRest)}));
    else
        glove->runAction(eng::Sequence::create(
            {eng::EaseBackOut::create(eng::MoveTo::create(kJab, jab)), eng::MoveTo::create(kJabBack, home)}));
    // The child's punch swings the bag to the left, the computer's to the right; the shadow the other way.
    const float angle = child ? -kSwingAngle : kSwingAngle;
    const auto swing = [this](float to) {
        return eng::Sequence::create({eng::RotateTo::create(static_cast<float>(m_swingTime), to),
                                      eng::DelayTime::create(0), eng::RotateTo::create(kSwingBack, 0)});
    };
    m_bag->stopAllActions();
    m_bag->runAction(swing(angle));
    eng::Sprite* flash = child ? m_childFlash : m_computerFlash;
    flash->stopAllActions();
    flash->runAction(eng::Blink::create(kFlashTime, 1));
    m_bagShadow->stopAllActions();
    m_bagShadow->runAction(swing(-angle));
}

// Runs once a race: m_raceOver turns away later taps, and the computer's pending punch is
// unscheduled. Rotations are reset because stopping a swing midway would leave the bag and shadow
// tilted.
void BoxingView::win(bool child) {
    const ViewScales s = ViewScales::current();
    if (child) m_hand->HideHand();
    m_raceOver = true;
    unschedule(kAutoPlayKey);
    for (eng::Node* node : {static_cast<eng::Node*>(m_childGlove), static_cast<eng::Node*>(m_computerGlove),
                            static_cast<eng::Node*>(m_bag), static_cast<eng::Node*>(m_bagShadow)})
        node->stopAllActions();
    m_bag->setRotation(0);
    m_bagShadow->setRotation(0);
    scheduleOnce([this](float) { ViewComplete(); }, kCompleteAfter, "ViewComplete");
    (child ? m_winBanner : m_lossBanner)->runAction(eng::ScaleTo::create(kBannerGrow, s.sx, s.sy));
    eng::Sprite* marker = child ? m_childMarker : m_computerMarker;
    // raise lets a marker end above the finish, so the winner's is set exactly on the line.
    marker->setPositionY(kFinish * s.sy);
}

void BoxingView::ViewComplete() {
    m_hand->HideHand();
    // The banner takes 0.5 s to grow and this runs after 2 s, so a nonzero scale means that the
    // child won. Only then do the stars fall.
    if (m_winBanner->getScaleX() != 0) m_hand->Particle(windowCentre(), kStarsDelay, true);
    m_panel->OpenSetting_Pannal();
}

void BoxingView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
