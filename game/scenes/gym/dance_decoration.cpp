/*
 * Lets the player furnish a dance stage and then plays a matching game on it. The bar's buttons
 * step through the pictures of stage, speakers and top decoration; once each has a choice, the
 * done button leads to startDancing. From there checkNum draws a target and slides in its
 * indicator, and onTouchBegan waits for a tap on the matching button, makes the girl dance and
 * schedules the next draw. m_target ties the rounds together: 0 means that no button is being
 * asked for, so touches do nothing.
 */
#include "scenes/gym/dance_decoration.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/base/Random.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "services/Effects.h"
#include "services/Hand_Indication.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"
#include "services/setting_panel.h"

setting_panel* setting_dance_decoration = nullptr;
// Entry 0 stays empty, so the index is the number of the hint layer, 1 or 2.
Hand_Indication* hand_dance_decoration[3] = {};

namespace {

using eng::Vec2;

struct ItemRow {
    const char* picture;  ///< %d: the choice, 1 to 5
    // Given to the sprite at creation, while it is still hidden; choose() sets another texture
    // before showing it.
    const char* firstPicture;
    Vec2 at;
    int z;
    Vec2 coinsFrom;             ///< design units; the stage's own place for the stage
    std::optional<Vec2> burst;  ///< the second burst of the hint layer, without stars
};
// The row is the item number choose() gets, which is the button's tag minus 1. Speakers and top
// decoration have a left and a right half, so the coins burst at one side and the second burst at
// the other, for instance at x 152 and 881.
constexpr std::array<ItemRow, 3> kItems = {{
    {"dance_decoration_stage_%d.png", "dance_decoration_stage_3.png", {516, 245}, 4, {516, 245}, {}},
    {"dance_decoration_speker_%d.png",
     "dance_decoration_speker_1.png",
     {515, 463},
     5,
     {152, 423},
     Vec2{881, 423}},
    {"dance_decoration_ptakda_%d.png",
     "dance_decoration_ptakda_1.png",
     {499, 673},
     6,
     {128, 673},
     Vec2{899, 682}},
}};
constexpr float kChoiceBurstDelay = 0.1f;

struct LightRow {
    const char* picture;
    Vec2 at;
};
constexpr std::array<LightRow, 5> kLights = {{{"dance_light_1.png", {240, 736}},
                                              {"dance_light_2.png", {369, 699}},
                                              {"dance_light_3.png", {514, 690}},
                                              {"dance_light_2.png", {664, 700}},
                                              {"dance_light_4.png", {771, 736}}}};
constexpr std::array<Vec2, 2> kFixturesAt = {{{1003, 17}, {20, 14}}};
constexpr std::array<Vec2, 2> kBeamsAt = {{{1012, 54}, {17, 59}}};
// The beams turn about the corner next to their fixture: the right one, at x 1012, about its right
// edge, the left one about its left edge.
constexpr std::array<Vec2, 2> kBeamAnchors = {{{1, 0.1f}, {0, 0.1f}}};
// Degrees to each side, and seconds for each quarter of the swing.
constexpr float kSwing = 20, kSwingTime = 2;

// Not scaled to the view, unlike the other places: the bar starts 500 below its final place and
// sinks back there.
constexpr Vec2 kBarOut{0, -500};  // raw
constexpr float kBarRises = 1, kBarSinks = 0.5f;
constexpr std::array<Vec2, 3> kChoiceButtonsAt = {{{329, 76}, {512, 76}, {698, 76}}};
// Button k starts to grow at 1.0 + 0.1 * (k + 1) seconds, so at 1.1, 1.2 and 1.3 s, just after the
// bar has finished its rise of 1 s.
constexpr float kChoiceButtonsAfter = 1.0f, kChoiceButtonEvery = 0.1f, kChoiceButtonGrows = 0.2f;

constexpr Vec2 kDoneAt{180, 699};
constexpr float kDoneScale = 2, kDonePulseX = 1.65f, kDonePulseY = 1.5f, kDonePulse = 0.5f;
// Serves as a mark rather than a look: the button is hidden when it gets this opacity, and
// check_done reads it to know that Done has been used.
constexpr uint8_t kDoneUsed = 150;

constexpr Vec2 kDancerAt{385, 360};
constexpr float kDancerScale = 0.7f;
constexpr int kDancerZ = 15;
// A diamond in the order left, top, right, bottom. Index k goes with picture k + 1 and target
// number k + 1.
constexpr std::array<Vec2, dance_decoration::kDanceButtons> kDanceButtonsAt = {
    {{841, 240}, {908, 304}, {973, 240}, {908, 176}}};
constexpr Vec2 kIndicatorWaits{-212, 52}, kIndicatorShows{512, 52};
// The way out and the parking x are raw values. The indicator leaves sideways for 1 s and is then
// put back left of the screen, ready to slide in again.
constexpr float kIndicatorIn = 0.5f, kIndicatorOut = 1, kIndicatorOutBy = 300, kIndicatorParkX = -200;
constexpr float kButtonsAfter = 0.5f, kButtonsGrow = 1, kPress = 0.5f, kPressScale = 0.9f;
constexpr int kDanceRepeats = 5;
// Must stay longer than kIndicatorOut: the same number can be drawn twice in a row, and its
// indicator has to be parked before it is called in again.
constexpr float kNextTargetAfter = 2, kStarsDelay = 0.2f;
// Written to the tap counter at the win. The next tap makes it 12, so the test for kDancesToWin
// cannot succeed a second time as long as that goal is at most 11.
constexpr int kGameOver = 11;
constexpr int kStarsHint = 2;

}  // namespace

eng::Ptr<eng::Scene> dance_decoration::createScene() {
    return sceneWith(new dance_decoration());
}

bool dance_decoration::init() {
    if (!SceneLayer::init()) return false;
    isLevelClean = true;
    m_panel = addPanel(this, 110, {815, 660}, {950, 660});
    keepInGlobal(setting_dance_decoration, m_panel);
    // Both spans start at 1 to leave entry 0 free, which keeps kStarsHint = 2 a direct index.
    addHintLayers(std::span(m_hints).subspan(1), std::span(hand_dance_decoration).subspan(1, 2), 100);
    buildStage();
    buildLights();
    buildChoiceBar();
    buildDanceGame();
    finishPlaySceneSetUp();
    return true;
}

// --- set-up ----------------------------------------------------------------------------------

void dance_decoration::buildStage() {
    const ViewScales s = ViewScales::current();
    createSprite(this, "Dance_View_BG.png", windowCentre(), s.sx, s.sy, 0);
    for (size_t k = 0; k < kItems.size(); ++k) {
        m_items[k] =
            createSprite(this, kItems[k].firstPicture, s.scaled(kItems[k].at), s.sx, s.sy, kItems[k].z);
        m_items[k]->setVisible(false);
    }
    auto dancer = eng::SkeletonAnimation::createWithFile("Girl_Dance.json", "Girl_Dance.atlas", 1);
    dancer->setPosition(s.scaled(kDancerAt));
    dancer->setScale(kDancerScale);
    dancer->setVisible(false);
    dancer->setAnimation(0, "Idle", true);
    addChild(dancer, kDancerZ);
    // A plain pointer for later use; being a child of the scene keeps the dancer alive after the
    // local handle goes.
    m_dancer = dancer.get();
    createSprite(this, "bg_light.png", s.scaled(512, 766), s.sx, s.sy, 2);
    createSprite(this, "Light_Floor.png", s.scaled(516, 694), s.sx, s.sy, 2);
}

void dance_decoration::buildLights() {
    const ViewScales s = ViewScales::current();
    // The three times are drawn once, when the action is made, so each light repeats its own
    // rhythm of 0.9 to 1.3 s and the lights drift apart.
    const auto blink = [] {
        const float in = eng::Random::uniformReal(0.5f, 0.7f);
        const float stays = eng::Random::uniformReal(0.2f, 0.3f);
        const float out = eng::Random::uniformReal(0.2f, 0.3f);
        return eng::RepeatForever::create(eng::Sequence::create(
            {eng::FadeIn::create(in), eng::DelayTime::create(stays), eng::FadeOut::create(out)}));
    };
    // For by = 20 the angle goes 0, 20, 0, -20, 0 in 8 s. Returning with RotateTo to exactly 0
    // keeps small errors from adding up over the endless repeats.
    const auto swing = [](float by) {
        return eng::RepeatForever::create(eng::Sequence::create(
            {eng::RotateBy::create(kSwingTime, by), eng::RotateTo::create(kSwingTime, 0),
             eng::RotateBy::create(kSwingTime, -by), eng::RotateTo::create(kSwingTime, 0)}));
    };
    std::array<float, kLights.size()> swings{};
    for (size_t k = 0; k < kLights.size(); ++k) {
        eng::Sprite* light = createSprite(this, kLights[k].picture, s.scaled(kLights[k].at), s.sx, s.sy, 3);
        // Hung by the middle of the top edge, so the light swings like a lamp instead of spinning
        // about its centre.
        light->setAnchorPoint({0.5f, 1});
        light->runAction(blink());
        // The direction is random but remembered, because the beams below reuse the first two.
        swings[k] = (eng::arc4random() & 1u) ? -kSwing : kSwing;
        light->runAction(swing(swings[k]));
    }
    for (size_t k = 0; k < kFixturesAt.size(); ++k) {
        eng::Sprite* fixture =
            createSprite(this, "Down_Light_Object.png", s.scaled(kFixturesAt[k]), s.sx, s.sy, 50);
        fixture->setFlippedX(k == 1);
        eng::Sprite* beam = createSprite(this, "Down_Light.png", s.scaled(kBeamsAt[k]), s.sx, s.sy, 48);
        beam->setAnchorPoint(kBeamAnchors[k]);
        beam->setFlippedX(k == 1);
        beam->runAction(blink());
        // Beam 0 swings the same way as ceiling light 0 and beam 1 as light 1; the blinking is
        // drawn anew and does not match.
        beam->runAction(swing(swings[k]));
    }
}

void dance_decoration::buildChoiceBar() {
    const ViewScales s = ViewScales::current();
    auto bar = eng::Layer::create();
    bar->setPosition(kBarOut);
    addChild(bar, 15);
    m_choiceBar = bar.get();
    m_choiceBar->runAction(eng::EaseBackIn::create(eng::MoveTo::create(kBarRises, {0, 0})));
    for (size_t k = 0; k < kChoiceButtonsAt.size(); ++k) {
        auto button = eng::Button::create(numberedName("dance_decoration_%d.png", static_cast<int>(k) + 1));
        button->setPosition(s.scaled(kChoiceButtonsAt[k]));
        // Tags 1 to 3 tell onButtonClick which item was chosen.
        button->setTag(static_cast<int>(k) + 1);
        button->setScale(0);
        button->addTouchEventListener([this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
        m_choiceBar->addChild(button, 20);
        m_choiceButtons[k] = button.get();
        button->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kChoiceButtonsAfter + kChoiceButtonEvery * static_cast<float>(k + 1)),
             eng::EaseBackOut::create(eng::ScaleTo::create(kChoiceButtonGrows, s.sx, s.sy))}));
    }
    // Speakers can be chosen only after a stage; choose() enables the button at the first stage
    // choice.
    m_choiceButtons[kSpeakers]->setEnabled(false);

    auto done = eng::Button::create("Rv_DonePanel.png");
    done->setPosition(s.scaled(kDoneAt));
    done->setScale(kDoneScale * s.sx, kDoneScale * s.sy);
    done->setTag(kDoneTag);
    done->setVisible(false);
    done->addTouchEventListener([this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
    addChild(done, 30000);
    m_done = done.get();
}

void dance_decoration::buildDanceGame() {
    const ViewScales s = ViewScales::current();
    for (size_t k = 0; k < kDanceButtonsAt.size(); ++k) {
        const std::string picture = numberedName("Dance_Button_%d.png", static_cast<int>(k) + 1);
        // Scale 0 keeps the buttons out of sight until startDancing makes them grow. The
        // indicators have full size from the start but wait left of the screen.
        m_danceButtons[k] = createSprite(this, picture, s.scaled(kDanceButtonsAt[k]), 0, 0, 100);
        m_indicators[k] = createSprite(this, picture, s.scaled(kIndicatorWaits), s.sx, s.sy, 100);
    }
}

// --- the choices -------------------------------------------------------------------------------

void dance_decoration::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    // A press or a cancelled touch does nothing; only a finished tap counts.
    if (type != eng::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<eng::Button*>(sender);
    if (!button) return;
    Tap_Sound();
    const int tag = button->getTag();
    if (tag >= 1 && tag <= 3) {
        choose(tag - 1);
        // Comes after choose(), so that the choice just made counts and the third item brings up
        // Done at once.
        check_done();
        if (eng::arc4random() & 1u) appriciation();
        return;
    }
    if (tag == kDoneTag && m_done->isVisible()) startDancing();
}

void dance_decoration::choose(int item) {
    const ViewScales s = ViewScales::current();
    const auto k = static_cast<size_t>(item);
    if (item == kStage) m_choiceButtons[kSpeakers]->setEnabled(true);
    // Steps through 1 to kChoices and wraps: with 5 choices, 0 becomes 1, 4 becomes 5 and 5 goes
    // back to 1. The result is never 0, so an item once chosen stays chosen.
    m_choice[k] = m_choice[k] % kChoices + 1;
    m_items[k]->setTexture(numberedName(kItems[k].picture, m_choice[k]));
    m_items[k]->setVisible(true);
    const Vec2 coinsFrom = item == kStage ? m_items[k]->getPosition() : s.scaled(kItems[k].coinsFrom);
    m_panel->Particle1(coinsFrom, kChoiceBurstDelay, false, how_many_coin);
    if (kItems[k].burst) m_hints[kStarsHint]->Particle(s.scaled(*kItems[k].burst), kChoiceBurstDelay, false);
}

void dance_decoration::check_done() {
    // 0 stands for an item not chosen yet; one such item is enough to keep Done hidden.
    for (int choice : m_choice)
        if (choice < 1) return;
    // Done shows once: a choice tapped while the bar sinks away after it does not bring it back.
    if (m_done->isVisible() || m_done->getOpacity() == kDoneUsed) return;
    const ViewScales s = ViewScales::current();
    m_done->setVisible(true);
    m_done->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kDonePulse, kDonePulseX * s.sx, kDonePulseY * s.sy),
                               eng::ScaleTo::create(kDonePulse, kDoneScale * s.sx, kDoneScale * s.sy)})));
}

// --- the dance game ----------------------------------------------------------------------------

void dance_decoration::startDancing() {
    const ViewScales s = ViewScales::current();
    m_done->setEnabled(false);
    // Must be set together with hiding the button. Otherwise a late tap on the sinking bar would
    // make check_done show Done again.
    m_done->setOpacity(kDoneUsed);
    m_done->setVisible(false);
    m_done->stopAllActions();
    m_dancer->setVisible(true);
    m_dancer->clearTracks();
    // The first indicator slides in at once and takes 0.5 s, which is when the dance buttons start
    // to grow.
    checkNum();
    for (eng::Sprite* button : m_danceButtons)
        button->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kButtonsAfter),
             eng::EaseBackOut::create(eng::ScaleTo::create(kButtonsGrow, s.sx, s.sy))}));
    // Ends any move still running on the bar, so that two moves do not pull it to different
    // places.
    m_choiceBar->stopAllActions();
    m_choiceBar->runAction(eng::EaseBackIn::create(eng::MoveTo::create(kBarSinks, kBarOut)));
}

// Starts a round. Each new draw is repeated until it differs from the ones before it: after a 3,
// another 3 is drawn again while a 1 is kept. This ends because there are as many numbers as
// places. The target may equal the last round's.
void dance_decoration::checkNum() {
    // Four distinct draws; the first is the target.
    std::array<int, kDanceButtons> draws{};
    for (size_t k = 0; k < draws.size(); ++k) {
        int n = 0;
        do {
            n = eng::Random::uniformInt(1, kDanceButtons);
        } while (std::find(draws.begin(), draws.begin() + static_cast<long>(k), n) !=
                 draws.begin() + static_cast<long>(k));
        draws[k] = n;
    }
    m_target = draws[0];
    m_indicators[static_cast<size_t>(m_target - 1)]->runAction(
        eng::MoveTo::create(kIndicatorIn, ViewScales::current().scaled(kIndicatorShows)));
}

// Handles the tap of a round. A touch beside the wanted button, or on one of the other three,
// leaves the target standing and costs nothing. The return value is true in each case.
bool dance_decoration::onTouchBegan(Vec2 p) {
    if (m_target == 0) return true;
    eng::Sprite* button = m_danceButtons[static_cast<size_t>(m_target - 1)];
    if (!button->getBoundingBox().containsPoint(p)) return true;
    const ViewScales s = ViewScales::current();
    // The button may still be growing or in its last press. Since ScaleTo aims at fixed sizes, it
    // ends at full size wherever it was stopped.
    button->stopAllActions();
    button->runAction(
        eng::Sequence::create({eng::ScaleTo::create(kPress, kPressScale * s.sx, kPressScale * s.sy),
                               eng::ScaleTo::create(kPress, s.sx, s.sy)}));
    Tap_Sound();
    eng::Sprite* indicator = m_indicators[static_cast<size_t>(m_target - 1)];
    const float y = indicator->getPositionY();
    indicator->runAction(eng::Sequence::create({eng::MoveBy::create(kIndicatorOut, {kIndicatorOutBy, 0}),
                                                eng::Place::create({kIndicatorParkX, y})}));
    if (++m_correctTaps == kDancesToWin) {
        m_hints[kStarsHint]->Particle(windowCentre(), kStarsDelay, true);
        m_correctTaps = kGameOver;
        m_panel->OpenSetting_Pannal();
    }
    // Cleared at once, so further taps do not count during the 2 s until checkNum draws the next
    // target. This also goes on after the win.
    m_target = 0;
    dance();
    scheduleOnce([this](float) { checkNum(); }, kNextTargetAfter, "checkNum");
    return true;
}

// Starts a random dance, independent of the button tapped. One number from 1 to 4 picks both the
// sound and the movement, so they belong together.
void dance_decoration::dance() {
    const int k = static_cast<int>(eng::arc4random() % kDanceButtons) + 1;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // A dance may still be sounding from the round before; its stored id lets it be stopped before
    // the new one starts.
    audio->stopEffect(m_danceSound);
    m_danceSound = audio->playEffect(numberedName("DancePlay%d.mp3", k));
    const std::string tap = numberedName("Tap_%d", k);
    m_dancer->clearTracks();
    m_dancer->setAnimation(0, tap, false);
    // One set and four added make 5 runs of the movement, after which Idle loops until the next
    // dance clears the queue.
    for (int i = 1; i < kDanceRepeats; ++i) m_dancer->addAnimation(0, tap, false);
    m_dancer->addAnimation(0, "Idle", true);
}

void dance_decoration::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) panelBackKey(m_panel);
}
