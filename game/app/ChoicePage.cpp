/*
 * Lays out a two-page chooser and answers the touches its callers pass on. The order of calls is
 * build, then addButtons, then the rest, because the arrows, home button and sparkle stay null
 * until addButtons has run. A tap goes through toPage into choiceAt, and celebrate answers it by
 * starting a delay on the first background, which isIdle then reports as busy. The page layer's x
 * position is shared state too: choices count only while it is exactly 0.
 */
#include "app/ChoicePage.h"

#include <cstdio>

#include "core/GameState.h"
#include "core/Routes.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

namespace {

constexpr const char* kFirstBackground = "LevelSelect_BG.png";
constexpr const char* kSecondBackground = "LevelSelect_BG2.png";
constexpr const char* kComingSoonIconPattern = "LevelSelect_Round2_%d.png";
constexpr const char* kComingSoonLabel = "LevelSelect_Comingsoon.png";
constexpr const char* kBubble = "LevelSelect_Bubbal.png";
constexpr const char* kArrow = "LevelSelect_Btn.png";
constexpr const char* kHome = "Home.png";
constexpr const char* kSparkle = "toolComplete.plist";
constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kSparkleSound = "Sparkle 4.mp3";

// Orders sprites inside the page layer; the other three order children of the scene, where the
// page layer itself sits at 0.
constexpr int kZPage = 1;
constexpr int kZArrows = 2;
constexpr int kZHome = 0;
constexpr int kZSparkle = 50;

// Design units; the second page's x positions are partly window units (see build).
constexpr std::array<eng::Vec2, ChoicePage::kChoices> kIconPlaces = {{{254, 372}, {764, 374}}};
constexpr std::array<eng::Vec2, ChoicePage::kChoices> kBubblePlaces = {{{256, 388}, {766, 391}}};
// Used without scaling, less i5Width, whereas the label positions below are multiplied by the x
// scale first.
constexpr std::array<float, ChoicePage::kChoices> kComingSoonIconX = {1656, 2164};  // window units
constexpr std::array<float, ChoicePage::kChoices> kComingSoonLabelX = {1559, 2063};
constexpr float kComingSoonLabelY = 568;
// With a window 1024 wide the second background is centred at 2 * 1024 - 274 = 1774.
constexpr float kSecondBackgroundInset = 274;  // from twice the window width
constexpr eng::Vec2 kHomePlace{81, 701};

constexpr uint8_t kDimmed = 150;
constexpr float kBusyMark = 2.0f;
constexpr float kWobbleDelay = 0.1f;
constexpr float kHomeHalfBounce = 0.5f;
constexpr float kHomePressed = 0.8f;
constexpr float kToMainMenuFade = 1.0f;

// `pattern` must hold exactly one int conversion; a result over 95 characters is cut short.
std::string numbered(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void playOnce(const char* file) {
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

ChoicePage ChoicePage::build(eng::Node* scene, const char* iconPattern) {
    ChoicePage c;
    const ViewScales s = ViewScales::current();
    const float windowWidth = eng::Director::getInstance()->getWinSize().width;
    const auto inset = static_cast<float>(i5Width);

    auto page = eng::Layer::create();
    page->setPosition(0, 0);
    scene->addChild(page, 0);
    // A plain pointer: the scene's child list keeps the layer alive once the local handle goes.
    c.page = page.get();

    c.firstBackground = createSprite(c.page, kFirstBackground, s.scaled(512, 384), s.sx, s.sy, kZPage);
    c.secondBackground =
        createSprite(c.page, kSecondBackground, {2 * windowWidth - kSecondBackgroundInset, 384 * s.sy}, s.sx,
                     s.sy, kZPage);
    // File numbers start at 1, so choice 0 shows picture 1.
    for (int i = 0; i < kChoices; ++i)
        c.icons[i] = createSprite(c.page, numbered(iconPattern, i + 1), s.scaled(kIconPlaces[i]), s.mean,
                                  s.mean, kZPage);
    for (int i = 0; i < kChoices; ++i)
        c.comingSoonIcons[i] =
            createSprite(c.page, numbered(kComingSoonIconPattern, i + 1),
                         {kComingSoonIconX[i] - inset, kIconPlaces[i].y * s.sy}, s.mean, s.mean, kZPage);
    for (int i = 0; i < kChoices; ++i)
        c.comingSoonLabels[i] = createSprite(c.page, kComingSoonLabel,
                                             {kComingSoonLabelX[i] * s.sx - inset, kComingSoonLabelY * s.sy},
                                             s.mean, s.mean, kZPage);
    for (int i = 0; i < kChoices; ++i)
        c.bubbles[i] = createSprite(c.page, kBubble, s.scaled(kBubblePlaces[i]), s.mean, s.mean, kZPage);
    return c;
}

void ChoicePage::addButtons(eng::Node* scene, eng::Vec2 rightArrowAt, eng::Vec2 leftArrowAt) {
    const ViewScales s = ViewScales::current();
    rightArrow = createSprite(scene, kArrow, s.scaled(rightArrowAt), s.sx, s.sy, kZArrows);
    leftArrow = createSprite(scene, kArrow, s.scaled(leftArrowAt), s.sx, s.sy, kZArrows);
    leftArrow->setFlippedX(true);
    leftArrow->setOpacity(kDimmed);
    // Built at scale 1 because pressHome ends its bounce at 1; another scale here would make the
    // button change size after a press.
    home = createSprite(
        scene, kHome, {kHomePlace.x * s.sx - static_cast<float>(i5Width), kHomePlace.y * s.sy}, 1, 1, kZHome);
    auto particle = eng::ParticleSystem::create(kSparkle);
    particle->setScale(s.mean);
    scene->addChild(particle, kZSparkle);
    // Keeps the sparkle quiet until ParticleCall restarts it.
    particle->stopSystem();
    sparkle = particle.get();
}

// Going through world space takes the page's scroll into account: with unscaled layers, the scene
// at the origin and the page at x -1024, scene x 300 becomes page x 1324.
eng::Vec2 ChoicePage::toPage(const eng::Node* scene, eng::Vec2 scenePoint) const {
    return page->convertToNodeSpace(scene->convertToWorldSpace(scenePoint));
}

bool ChoicePage::isIdle() const {
    return firstBackground->getNumberOfRunningActions() == 0;
}

// Expects a point already converted by toPage, since the bounding box is in the page's space. A
// page in mid-scroll refuses the tap. Idleness is not tested here, so callers ask isIdle
// separately.
bool ChoicePage::choiceAt(int which, eng::Vec2 pagePoint) const {
    if (which < 0 || which >= kChoices) return false;
    const eng::Sprite* icon = icons[which];
    return icon->getBoundingBox().containsPoint(pagePoint) && icon->getOpacity() == 255 &&
           page->getPositionX() == 0;
}

void ChoicePage::celebrate(int which) {
    if (which < 0 || which >= kChoices) return;
    playOnce(kTapSound);
    // The delay shows nothing; it exists to be counted by isIdle.
    firstBackground->runAction(eng::DelayTime::create(kBusyMark));
    // The icon's position is in page space but the sparkle lives on the scene; the two agree while
    // the page rests at its origin.
    ParticleCall(icons[which]->getPosition());
    Jelly_effect(icons[which], kWobbleDelay, 1);
    Jelly_effect(bubbles[which], kWobbleDelay, 1);
}

void ChoicePage::ParticleCall(eng::Vec2 at) {
    sparkle->setPosition(at);
    sparkle->resetSystem();
    playOnce(kSparkleSound);
}

void ChoicePage::backToMainMenu(eng::Layer* scene) {
    // Comes before leaving, so that another back key during the fade cannot ask to leave again.
    scene->setKeypadEnabled(false);
    leaveFor(Place::MainMenu, {kToMainMenuFade});
}

void ChoicePage::pressHome() {
    playOnce(kTapSound);
    // The exit runs last in the sequence, 0.5 + 0.5 = 1 s after the press, and captures nothing
    // from this object.
    home->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(kHomeHalfBounce, kHomePressed), eng::ScaleTo::create(kHomeHalfBounce, 1.0f),
         eng::CallFunc::create([] { leaveFor(Place::MainMenu, {kToMainMenuFade}); })}));
}
