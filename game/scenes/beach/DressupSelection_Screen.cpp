/*
 * Lets the child pick a character and then opens that character's scene. A tap goes through
 * onTouchBegan to choose, which stores the number in the global wichDressup and starts a
 * one-second wait under the name "ReplaceSceen"; when it ends, ReplaceSceen reads the global and
 * builds the scene. Leaving for the map cancels the wait by the same name, so the two strings must
 * stay equal.
 */
#include "scenes/beach/DressupSelection_Screen.h"

#include "core/GameState.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "scenes/beach/Dress_Up_View.h"
#include "scenes/beach/Dress_Up_ViewBoy.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

using eng::Vec2;

constexpr const char* kBackground = "LevelSelect_BG.png";
constexpr const char* kThumbnail = "Dressup_SelectionThumb%d.png";
constexpr const char* kMenuButton = "Btn_Menu.png";
constexpr const char* kSparklePlist = "toolComplete.plist";
constexpr const char* kSparkleSound = "Sparkle 4.mp3";
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kGirlAt{250, 384}, kBoyAt{763, 384};
constexpr Vec2 kMenuButtonAt{81, 701};  // x scaled, then the beach side's inset taken off
constexpr int kThumbnailZ = 2, kSparkleZ = 50, kMenuButtonZ = 5;
constexpr float kLean = 10;
constexpr float kRockStep = 0.8f;
constexpr float kMenuPress = 0.5f, kMenuPressed = 0.8f;
constexpr float kWideScale = 0.8f;
constexpr float kKeyBackAfter = 2;
constexpr float kReplaceAfter = 1;
constexpr float kFade = 1;
// One step below full opacity: the eye sees no change, but onTouchBegan accepts only 255, so a
// thumbnail can be chosen once.
constexpr uint8_t kChosen = 254;
constexpr int kGirl = 1, kBoy = 2;

std::string thumbnailPicture(int character) {
    char name[48];
    std::snprintf(name, sizeof name, kThumbnail, character);
    return name;
}

}  // namespace

eng::Ptr<eng::Scene> DressupSelection_Screen::createScene() {
    return sceneWith(new DressupSelection_Screen());
}

bool DressupSelection_Screen::init() {
    if (!SceneLayer::init()) return false;
    WhichSubLevelCall = kAreaDressup;
    const ViewScales s = ViewScales::current();
    m_background = createSprite(this, kBackground, s.scaled(kCentre), s.sx, s.sy, 0);
    m_girl = createSprite(this, thumbnailPicture(kGirl), s.scaled(kGirlAt), 1, 1, kThumbnailZ);
    m_boy = createSprite(this, thumbnailPicture(kBoy), s.scaled(kBoyAt), 1, 1, kThumbnailZ);
    // Created stopped and kept for the whole scene; choose moves this one system to the tapped
    // thumbnail and restarts it.
    m_sparkle = createStoppedParticles(this, kSparklePlist, {}, s.mean, s.mean, kSparkleZ);
    rock(m_girl, -kLean);
    rock(m_boy, kLean);
    m_menuButton = createSprite(
        this, kMenuButton, {kMenuButtonAt.x * s.sx - static_cast<float>(i5Width), kMenuButtonAt.y * s.sy}, 1,
        1, kMenuButtonZ);
    if (isIphon5) setScaleX(kWideScale);
    scheduleKeyBackOn(kKeyBackAfter);
    shrinkAboveBanner();
    listenToSceneTouches();
    return true;
}

// The angles are absolute and the cycle ends upright, where it began, so the repeat has no jump.
// Four steps of 0.8 s make a 3.2 s swing; the opposite signs passed by init make the two
// thumbnails mirror each other.
void DressupSelection_Screen::rock(eng::Sprite* thumbnail, float lean) {
    thumbnail->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::RotateTo::create(kRockStep, lean),
        eng::RotateTo::create(kRockStep, 0),
        eng::RotateTo::create(kRockStep, -lean),
        eng::RotateTo::create(kRockStep, 0),
    })));
}

bool DressupSelection_Screen::onTouchBegan(Vec2 p) {
    // The press takes 1 s (0.5 s down, 0.5 s back to the scale of 1 it was created with). While it
    // runs, the action count is above zero and further taps on the button are ignored.
    if (m_menuButton->getBoundingBox().containsPoint(p) && m_menuButton->getNumberOfRunningActions() == 0) {
        Tap_Sound();
        m_menuButton->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(kMenuPress, kMenuPressed), eng::ScaleTo::create(kMenuPress, 1)}));
        leaveForTheBeachMap();
    }
    // A chosen thumbnail no longer answers, but the other one still does, so the child can change
    // the choice once while the wait runs.
    if (m_girl->getBoundingBox().containsPoint(p) && m_girl->getOpacity() == 255)
        choose(m_girl, kGirl);
    else if (m_boy->getBoundingBox().containsPoint(p) && m_boy->getOpacity() == 255)
        choose(m_boy, kBoy);
    return true;
}

// The global is overwritten before the wait restarts. For example, a tap on the girl at 0 s and on
// the boy at 0.6 s opens the boy's scene at 1.6 s.
void DressupSelection_Screen::choose(eng::Sprite* thumbnail, int character) {
    Tap_Sound();
    wichDressup = character;
    thumbnail->setOpacity(kChosen);
    m_sparkle->setPosition(thumbnail->getPosition());
    m_sparkle->resetSystem();
    eng::AudioEngine::getInstance()->playEffect(kSparkleSound);
    // A second choice within the second restarts the one wait: one replace, by the last choice.
    scheduleOnce([this](float) { ReplaceSceen(); }, kReplaceAfter, "ReplaceSceen");
}

void DressupSelection_Screen::ReplaceSceen() {
    eng::Ptr<eng::Scene> next;
    // Read when the wait ends, not when the tap came. A value other than 1 or 2 leaves next empty,
    // and the picker stays on screen.
    if (wichDressup == kGirl)
        next = Dress_Up_View::createScene();
    else if (wichDressup == kBoy)
        next = Dress_Up_ViewBoy::createScene();
    if (next) eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kFade, next));
}

void DressupSelection_Screen::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // Turned off before leaving, so a second press of the back key cannot start another scene
    // change.
    setKeypadEnabled(false);
    leaveForTheBeachMap();
}

void DressupSelection_Screen::leaveForTheBeachMap() {
    // The child's last choice wins: a dress-up chosen just before must not follow the map in.
    unschedule("ReplaceSceen");
    leaveFor(Place::BeachMap, {kFade});
}
