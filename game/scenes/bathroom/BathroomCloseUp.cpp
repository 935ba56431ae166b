/*
 * Holds the parts that bathroom close-ups build on: set-up of panel and hint, scrubbing sounds,
 * the guiding hand and the way out. A subclass calls setUpCloseUp first, since the other helpers
 * use the hint and the brush clip made there, and finishSetUp once its own nodes stand. The brush
 * and one-off clips share a single sound id, so stopLastSound reaches just the latest one.
 */
#include "scenes/bathroom/BathroomCloseUp.h"

#include "core/GameState.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/ProgressTimer.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/setting_panel.h"

namespace {

constexpr SoundWindow::Numbers kBrushClip = {"Toilet Cleaning Brush.mp3", 4.13f, false};
constexpr eng::Vec2 kCoinHolder{210, 719};
constexpr eng::Vec2 kBar{340, 719};
constexpr float kSweep = 30;
constexpr int kSweepRotation = -25;
constexpr float kSweepDelay = 1;
constexpr float kHintScale = 0.5f;

}  // namespace

void BathroomCloseUp::setUpCloseUp(setting_panel*& panelGlobal, Hand_Indication*& hintGlobal) {
    isLevelClean = true;
    m_panel = addPanel(this, 110, kCoinHolder, kBar);
    keepInGlobal(panelGlobal, m_panel);
    m_hint = addHintLayer(100);
    keepInGlobal(hintGlobal, m_hint);
    m_brush = SoundWindow(this, kBrushClip);
}

void BathroomCloseUp::finishSetUp() {
    finishPlaySceneSetUp();
}

void BathroomCloseUp::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}

void BathroomCloseUp::resetSFX() {
    m_brush.rearm();
}

void BathroomCloseUp::removeScene() {
    popOwnScene();
}

void BathroomCloseUp::scrubSound() {
    // play tells whether the clip started. While its window is open the old id stays, so
    // stopLastSound still refers to the clip last started.
    if (m_brush.play()) m_soundId = m_brush.soundId();
}

void BathroomCloseUp::playOnce(const char* file) {
    m_soundId = eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void BathroomCloseUp::stopLastSound() {
    eng::AudioEngine::getInstance()->stopEffect(m_soundId);
}

void BathroomCloseUp::sweepHandOver(const eng::Node* target) {
    const eng::Vec2 at = target->getPosition();
    m_hint->HideHand();
    // For a target at x 400 the hand goes from 370 to 430, at the target's own height.
    m_hint->OneWayMove(at - eng::Vec2(kSweep, 0), at + eng::Vec2(kSweep, 0), kSweepRotation, kSweepDelay,
                       kHintScale, -1);
}

eng::ProgressTimer* BathroomCloseUp::addLiquid(const char* picture, eng::Vec2 place) {
    ViewScales s = ViewScales::current();
    auto liquid = eng::ProgressTimer::create(eng::Sprite::create(picture));
    liquid->setType(eng::ProgressTimer::Type::RADIAL);
    liquid->setAnchorPoint({0.5f, 0.5f});
    liquid->setMidpoint({0.5f, 0.5f});
    // Starts empty; the subclass raises the percentage to make the liquid spread.
    liquid->setPercentage(0);
    liquid->setPosition(s.scaled(place));
    liquid->setScale(s.sx, s.sy);
    addChild(liquid, 0);
    return liquid.get();
}

void BathroomCloseUp::popAfter(float delay) {
    after(delay, [this] { removeScene(); });
}

void BathroomCloseUp::takeInFinger(eng::Node* tool, eng::Vec2 p, int z) {
    // Must come before the new position: a slide still running would go on moving the tool away
    // from the finger.
    tool->stopAllActions();
    tool->setPosition(p);
    tool->setLocalZOrder(z);
}
