/*
 * Builds the title screen and keeps it moving with actions that repeat or renew themselves. A tap
 * goes to the exit popup while that is open, otherwise to the first button it hits; buttons that
 * lead elsewhere turn touches off and act when their press animation ends. Much of the state lives
 * in the nodes: the popup's tag says whether it is open, the title's opacity whether it is
 * stretching, and waits run on the background and the popup buttons hold off repeated input.
 * Changing a tag, an opacity or an action for looks can therefore change behaviour.
 */
#include "app/Main_Screen.h"

#include "app/More_Game.h"
#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/base/Random.h"
#include "eng/base/SettingsStore.h"
#include "eng/media/AudioEngine.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/ViewScales.h"

More_Game* _Btn_MoreApp = nullptr;

namespace {

constexpr std::array<eng::Vec2, 6> kDirt = {
    {{910, 42}, {695, 174}, {193, 60}, {571, 101}, {579, 30}, {147, 43}}};
constexpr std::array<eng::Vec2, 2> kTitleAt = {{{503, 648}, {515, 547}}};

// Idle moves of both figures, by the index drawn.
constexpr std::array<const char*, 11> kIdleMoves = {
    "Happy_EB", "Down", "Full_Happy", "Happy", "Idle", "Idle_EB", "Left", "Right", "Tap_4", "Tap_2", "Up",
};

constexpr eng::Vec2 kSoundFrom{636, -600}, kSoundTo{636, 280};
constexpr eng::Vec2 kCharacterFrom{502, -600}, kCharacterTo{502, 211};
constexpr eng::Vec2 kMoreGamesFrom{-500, -100}, kMoreGamesTo{370, 280};
// Far out of reach: a character button that has nothing to choose yet.
constexpr eng::Vec2 kCharacterParked{145263, 145263};

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kTitleSound = "Tital_Sound_VRM.mp3";
constexpr const char* kPlaySound = "tool_particle.mp3";
constexpr const char* kSoundOn = "MS_Btn_sound_on.png";
constexpr const char* kSoundOff = "MS_Btn_sound_off.png";
constexpr float kMusicVolumeOn = 0.4f;

// Values of the popup's tag, which is its open or closed state. The background's tag is also 10,
// but it sits on another node and is not compared with these.
constexpr int kPopupClosed = 10;
constexpr int kPopupOpen = 20;
constexpr int kBackgroundTag = 10;
// Opacity marks a title part as busy. 250 looks almost the same as 255, yet stretchTitle can tell
// them apart.
constexpr uint8_t kTitleIdle = 255;
constexpr uint8_t kTitleStretching = 250;
constexpr float kWideScaleX = 0.8f;

eng::Ptr<eng::FiniteTimeAction> wait(float seconds) {
    return eng::DelayTime::create(seconds);
}

eng::Ptr<eng::FiniteTimeAction> call(std::function<void()> fn) {
    return eng::CallFunc::create(std::move(fn));
}

/// Forever: a random wait of 2 or 3 s, three small jumps in place, then `rest` seconds.
void idleJumps(eng::Node* node, float rest) {
    // Drawn once per call, so a node keeps the same wait in every round while different nodes fall
    // out of step. With a wait of 3 and a rest of 2, one round lasts 3 + 1 + 2 = 6 s.
    auto pause = static_cast<float>(eng::Random::uniformInt(2, 3));
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({wait(pause), eng::JumpBy::create(1, eng::Vec2(0, 0), 5, 3), wait(rest)})));
}

void playOnce(const char* file) {
    eng::AudioEngine::getInstance()->playEffect(file);
}

eng::Sprite* spriteAt(eng::Node* parent, const std::string& file, eng::Vec2 at, int z = 0) {
    // Place and size are both scaled here, so callers pass plain layout numbers. A later setScale
    // replaces that size and has to multiply s.sx and s.sy in again, as the popup's buttons do.
    ViewScales s = ViewScales::current();
    return createSprite(parent, file, s.scaled(at), s.sx, s.sy, z);
}

}  // namespace

eng::Ptr<eng::Scene> Main_Screen::createScene() {
    return sceneWith(new Main_Screen());
}

Main_Screen::~Main_Screen() {
    // A newer menu may already have registered its own panel; that registration must survive the
    // end of this one.
    if (_Btn_MoreApp == m_moreGames) _Btn_MoreApp = nullptr;
}

bool Main_Screen::init() {
    if (!SceneLayer::init()) return false;
    adFrequency = BridgeClass::isLevelOpen("adsFrequency") ? 1 : 0;
    isMainScreen = true;
    resetRoomsDone();
    MoreAppPosID = 0;

    auto moreGames = More_Game::create();
    // At 100 the panel lies above the figures (1) and the tap sparkle (10) and below the exit
    // popup (101). It has to exist before moreGamesRhythm, which starts a timer on it.
    addChild(moreGames, 100);
    m_moreGames = moreGames.get();
    _Btn_MoreApp = m_moreGames;

    buildBackground();
    buildFigures();
    buildButtons();
    createExitPopup();
    BridgeClass::scaleAfterAd();
    Tital_Sound();

    scheduleKeyBackOn(2);
    setAnchorPoint({0.5f, 1});
    if (isIphon5) setScaleX(kWideScaleX);

    TouchHandlers handlers;
    handlers.began = [this](eng::Vec2 p) { return onTouchBegan(p); };
    setTouchHandlers(std::move(handlers));
    pauseTouchesFor(1);

    startIdleCycles();
    moreGamesRhythm();
    return true;
}

void Main_Screen::resetRoomsDone() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    for (int room = 0; room < kRoomCount; ++room) {
        store->setBoolForKey(levelDoneKey(room), false);
        store->flush();
        // Read back from the store rather than simply set to false, so the flag in memory matches
        // what the store holds.
        isLevel_Done[room] = store->getBoolForKey(levelDoneKey(room));
    }
}

void Main_Screen::buildBackground() {
    ViewScales s = ViewScales::current();
    m_background = spriteAt(this, "MS_BG.png", {512, 384});
    m_background->setTag(kBackgroundTag);

    eng::Sprite* rays = spriteAt(this, "title_rays.png", {500, 632});
    rays->setVisible(false);
    // The rays are already turning while hidden for the first 3 s. Half a turn every 2 s makes a
    // full turn in 4 s.
    rays->runAction(eng::Sequence::create({wait(3), eng::Show::create()}));
    rays->runAction(eng::RepeatForever::create(eng::RotateBy::create(2, 180)));

    for (size_t i = 0; i < m_title.size(); ++i) {
        eng::Sprite* part = spriteAt(this, "title_image_" + std::to_string(i + 1) + ".png", kTitleAt[i]);
        part->setScale(0);
        // Each part pops up from nothing and begins its jumps only when it has full size. The
        // captured pointer is good because the action runs on that same sprite.
        part->runAction(
            eng::Sequence::create({eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, s.sx, s.sy)),
                                   call([part] { idleJumps(part, 2); })}));
        m_title[i] = part;
    }

    auto shine = eng::ParticleSystem::create("Gift_particle_shine.plist");
    // Takes its place from the first title part, so it must come after the loop that creates it.
    shine->setPosition(m_title[0]->getPosition());
    shine->setScale(2 * s.mean);
    addChild(shine);

    for (size_t i = 0; i < kDirt.size(); ++i) {
        eng::Sprite* dirt = spriteAt(this, "MS_Dirt_" + std::to_string(i + 1) + ".png", kDirt[i]);
        // There are six places, so this holds for i = 5 alone: the sprite made from MS_Dirt_6.png
        // keeps its own place but shows the picture of the fifth.
        if (i + 1 == kDirt.size()) dirt->setTexture("MS_Dirt_5.png");
    }

    auto smell = eng::ParticleSystem::create("Bad_Smell.plist");
    smell->setPosition(s.scaled(694, 170));
    smell->setScale(s.sx, s.sy);
    addChild(smell);
}

void Main_Screen::buildFigures() {
    ViewScales s = ViewScales::current();
    auto girl = eng::SkeletonAnimation::createWithFile("MS_Girl.json", "MS_Girl.atlas", 1);
    girl->setPosition(s.scaled(148, 24));
    girl->setScale(0.75f);
    addChild(girl, 1);
    girl->setAnimation(0, "Tap_1", false);
    m_girl = girl.get();

    auto boy = eng::SkeletonAnimation::createWithFile("Ms_Boy.json", "Ms_Boy.atlas", 1);
    boy->setPosition(s.scaled(736, 86));
    boy->setScale(0.8f);
    boy->setVisible(false);
    addChild(boy, 1);
    m_boy = boy.get();
    // The boy stays hidden for 2 s, and his opening move starts when he appears rather than being
    // spent unseen.
    m_boy->runAction(eng::Sequence::create(
        {wait(2), eng::Show::create(), call([this] { m_boy->setAnimation(0, "Tap_1", false); })}));
}

void Main_Screen::buildButtons() {
    ViewScales s = ViewScales::current();
    // Waits, slides in for 1 s, then starts the idle jumps. The character button waits 2 s, so it
    // lands at 3 s and first jumps at 5 or 6 s. The inner callback captures by value because it
    // runs long after buildButtons has returned.
    auto slideIn = [&](eng::Sprite* button, float delay, eng::Vec2 to, float rest) {
        button->runAction(eng::Sequence::create(
            {wait(delay), eng::EaseBackInOut::create(eng::MoveTo::create(1, s.scaled(to))),
             call([button, rest] { idleJumps(button, rest); })}));
    };

    m_play = spriteAt(this, "MS_Play_Button.png", {500, 367});
    m_play->setScale(0);
    m_play->runAction(
        eng::Sequence::create({wait(0.5f), eng::EaseBackInOut::create(eng::ScaleTo::create(1, s.sx, s.sy)),
                               call([this] { idleJumps(m_play, 1.5f); })}));

    m_sound = spriteAt(this, isMusic == 0 ? kSoundOff : kSoundOn, kSoundFrom);
    slideIn(m_sound, 1, kSoundTo, 1);

    // The button is created even when there is nothing to choose, so onTouchBegan can test it
    // without a null check; parked, it is out of reach of any tap.
    m_character = spriteAt(this, "btn_character.png", kCharacterFrom);
    if (eng::SettingsStore::getInstance()->getBoolForKey(kKeyCharacterSelected))
        slideIn(m_character, 2, kCharacterTo, 1);
    else
        m_character->setPosition(kCharacterParked);

    m_moreGamesButton = spriteAt(this, "UP_BNK_MoreGames.png", kMoreGamesFrom);
    slideIn(m_moreGamesButton, 1.5f, kMoreGamesTo, 2);

    auto tap = eng::ParticleSystem::create("toolComplete.plist");
    tap->setPosition(kParkedPosition);
    // Kept stopped and off screen until the play button moves it into place and restarts it.
    tap->stopSystem();
    addChild(tap, 10);
    m_tapParticle = tap.get();
}

void Main_Screen::createExitPopup() {
    ViewScales s = ViewScales::current();
    // Shade and popup are built once and stay in the scene, invisible through opacity 0 and scale
    // 0. Showing and hiding them only animates these values.
    m_exitShade = spriteAt(this, "Transfer_Bg.png", {512, 384}, 100);
    m_exitShade->setOpacity(0);

    auto popup = eng::Layer::create();
    popup->setScale(0);
    popup->setTag(kPopupClosed);
    addChild(popup, 101);
    m_exitPopup = popup.get();

    spriteAt(m_exitPopup, "Main_ExitPopup.png", {512, 384});
    m_yes = spriteAt(m_exitPopup, "Main_ExitPopupYes.png", {361, 324});
    m_yes->setScale(0.8f * s.sx, 0.8f * s.sy);
    m_no = spriteAt(m_exitPopup, "Main_ExitPopupNo.png", {661, 321});
    m_no->setScale(0.8f * s.sx, 0.8f * s.sy);
}

void Main_Screen::startIdleCycles() {
    // The girl's cycle starts at 1 s and the boy's at 2 s, the moment he is shown.
    runAction(eng::Sequence::create({wait(1), call([this] { idle_animation(m_girl); }), wait(1),
                                     call([this] { idle_animation(m_boy); })}));
}

void Main_Screen::moreGamesRhythm() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // The very first launch only leaves its mark in the store and does not count as a visit.
    if (!store->getBoolForKey(kKeyMoreGamesLaunch)) {
        store->setBoolForKey(kKeyMoreGamesLaunch, true);
        store->flush();
        return;
    }
    // Counts visits across menus and acts on every second one. From 0, this visit makes 1 and
    // returns; the next makes 2, resets the count to 0 and opens the panel 2 s later.
    ++_promotionMain;
    if (_promotionMain % 2 != 0) return;
    _promotionMain = 0;
    m_moreGames->after(2, [this] { More_games_Open(); });
}

void Main_Screen::idle_animation(eng::SkeletonAnimation* figure) {
    // Both ends can be drawn, hence the -1: the 11 moves have indexes 0 to 10.
    int move = eng::Random::uniformInt(0, static_cast<int>(kIdleMoves.size()) - 1);
    // Queued behind the move now playing, so that one is not cut short.
    figure->addAnimation(0, kIdleMoves[move], false);
    // The wait is the length of the figure's own animation at that index, in its file's order.
    float length = figure->getAnimationDuration(move);
    // Without a length the wait below would be over at once and the cycle would queue moves
    // without pause. Written this way round, the test also catches a value that is not a number.
    if (!(length > 0)) {
        eng::logf("%s:%d: idle move %d of %s has no length: the idle cycle stops", __FILE__, __LINE__, move,
                  figure->getSkeletonData()->getSource().c_str());
        return;
    }
    // Each call schedules the next one, so the cycle runs once per figure. Starting it again for
    // the same figure would add a second cycle beside the first.
    runAction(eng::Sequence::create({wait(length), call([this, figure] { idle_animation(figure); })}));
}

// --- touches -------------------------------------------------------------------------------------

bool Main_Screen::onTouchBegan(eng::Vec2 point) {
    // While the popup is open it takes every touch, so nothing beneath it can be pressed.
    if (m_exitPopup->getTag() == kPopupOpen) return onPopupTouch(point);

    auto hit = [&](eng::Sprite* button) { return button->getBoundingBox().containsPoint(point); };
    if (hit(m_play)) {
        playOnce(kPlaySound);
        m_tapParticle->setPosition(m_play->getPosition());
        m_tapParticle->resetSystem();
        Touch_Disable();
        // Touches stay off afterwards because this tap leaves the screen for good. The change
        // itself happens when the press animation ends, 0.4 s later.
        pressButton(m_play, call([this] { Replace_Screen(); }));
    } else if (hit(m_sound)) {
        // The switch works at once and leaves touches on, so the press animation has nothing to
        // run at its end.
        pressButton(m_sound, nullptr);
        playOnce(kTapSound);
        toggleSound();
    } else if (hit(m_moreGamesButton)) {
        playOnce(kTapSound);
        Touch_Disable();
        pressButton(m_moreGamesButton, call([this] {
                        Touch_Enable();
                        MoreAppCall();
                    }));
    } else if (hit(m_title[0]) || hit(m_title[1])) {
        stretchTitle();
    } else if (hit(m_character)) {
        playOnce(kTapSound);
        Touch_Disable();
        // The choice is pushed over this menu, which is kept and shown again later. Touches must
        // therefore be back on before leaving, or the menu would return deaf.
        pressButton(m_character, call([this] {
                        Touch_Enable();
                        character_scene();
                    }));
    }
    return true;
}

bool Main_Screen::onPopupTouch(eng::Vec2 point) {
    // The yes and no sprites are children of the popup, whose scale changes as it opens, so the
    // point goes through world space into the popup's own.
    eng::Vec2 inPopup = m_exitPopup->convertToNodeSpace(convertToWorldSpace(point));
    if (m_yes->getBoundingBox().containsPoint(inPopup) && m_yes->getNumberOfRunningActions() == 0) {
        playOnce(kTapSound);
        // The wait changes nothing on screen. While it runs the button has a running action, and
        // the test above ignores further taps for 2 s.
        m_yes->runAction(wait(2));
        menuCloseCallback();
    } else if (m_no->getBoundingBox().containsPoint(inPopup) && m_no->getNumberOfRunningActions() == 0) {
        playOnce(kTapSound);
        m_no->runAction(wait(2));
        HideExitPopup();
    }
    return true;
}

void Main_Screen::pressButton(eng::Sprite* button, eng::Ptr<eng::FiniteTimeAction> then) {
    ViewScales s = ViewScales::current();
    // Shrinks to 90 % and back in 0.4 s, then runs the optional last step. It can run beside the
    // idle jumps, since these move the button and do not scale it.
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps = {
        eng::ScaleTo::create(0.2f, 0.9f * s.sx, 0.9f * s.sy), eng::ScaleTo::create(0.2f, s.sx, s.sy)};
    if (then) steps.push_back(then);
    button->runAction(eng::Sequence::create(steps));
}

void Main_Screen::toggleSound() {
    auto* audio = eng::AudioEngine::getInstance();
    // Muting sets volumes to 0 and leaves the music running, so switching on again continues it.
    // The application reads isMusic when it returns to the foreground and keeps a mute in place.
    if (isMusic == 1) {
        isMusic = 0;
        audio->setBackgroundMusicVolume(0);
        audio->setEffectsVolume(0);
        m_sound->setTexture(kSoundOff);
    } else {
        isMusic = 1;
        audio->setBackgroundMusicVolume(kMusicVolumeOn);
        audio->setEffectsVolume(1.0f);
        m_sound->setTexture(kSoundOn);
    }
}

void Main_Screen::stretchTitle() {
    // A stretch takes 4 × 0.5 s plus a 1 s wait, so the title ignores taps for 3 s. Without this
    // test, overlapping scale actions would pull the parts in different directions.
    if (m_title[0]->getOpacity() != kTitleIdle || m_title[1]->getOpacity() != kTitleIdle) return;
    ViewScales s = ViewScales::current();
    Tital_Sound();
    for (eng::Sprite* part : m_title) {
        part->setOpacity(kTitleStretching);
        part->runAction(eng::Sequence::create({
            eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1.1f * s.sx, s.sy)),
            eng::ScaleTo::create(0.5f, s.sx, 1.1f * s.sy),
            eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 1.1f * s.sx, s.sy)),
            eng::ScaleTo::create(0.5f, s.sx, s.sy),
            wait(1),
            call([part] { part->setOpacity(kTitleIdle); }),
        }));
    }
}

// --- the ways on ---------------------------------------------------------------------------------

void Main_Screen::Replace_Screen() {
    // Both flags are set before leaving because the loading scene chooses its next scene from
    // isMainScreen; left true, it would lead back to this menu.
    isLevelScreen = true;
    isMainScreen = false;
    leaveFor(Place::Loading, {0});
}

void Main_Screen::character_scene() {
    // If the place cannot be created nothing is pushed and the menu simply carries on.
    if (eng::Ptr<eng::Scene> choice = createPlace(Place::CharacterChoice))
        eng::Director::getInstance()->pushScene(choice);
}

void Main_Screen::MoreAppCall() {
    if (_Btn_MoreApp) _Btn_MoreApp->MoreAppOpen();
}

void Main_Screen::More_games_Open() {
    if (_Btn_MoreApp) _Btn_MoreApp->MP_FullAds();
}

void Main_Screen::Tital_Sound() {
    playOnce(kTitleSound);
}

void Main_Screen::menuCloseCallback() {
    eng::Director::getInstance()->end();
}

// --- exit popup and back key ---------------------------------------------------------------------

void Main_Screen::ShowExitPopup() {
    ViewScales s = ViewScales::current();
    auto to = [&](float seconds, float x, float y) {
        return eng::ScaleTo::create(seconds, x * s.sx, y * s.sy);
    };
    // A closing animation may still be shrinking the popup; left running, it would work against
    // the opening one.
    m_exitPopup->stopAllActions();
    m_exitPopup->runAction(
        eng::Sequence::create({to(0.1f, 1, 1), to(0.2f, 1.1f, 0.9f), to(0.2f, 0.9f, 1.1f),
                               to(0.2f, 1.05f, 0.95f), to(0.2f, 0.95f, 1.05f), to(0.2f, 1, 1)}));
    m_exitShade->stopAllActions();
    m_exitShade->runAction(eng::FadeIn::create(0.3f));
    // Marked open at once, not when the 1.1 s wobble ends, so the buttons beneath stop answering
    // straight away.
    m_exitPopup->setTag(kPopupOpen);
}

void Main_Screen::HideExitPopup() {
    m_exitPopup->stopAllActions();
    m_exitPopup->runAction(eng::ScaleTo::create(0.2f, 0));
    // A fade-in still under way would bring the shade back over the closed popup.
    m_exitShade->stopAllActions();
    m_exitShade->setOpacity(0);
    // Closed from this moment, so the menu's buttons answer while the popup is still shrinking for
    // 0.2 s.
    m_exitPopup->setTag(kPopupClosed);
}

void Main_Screen::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    eng::log("KeybackMain Called>!");
    // The background's running actions are the back key's timer: each handled press puts a plain
    // wait on it, and presses until then are dropped. Any other action run on the background would
    // block the key as well.
    if (m_background->getNumberOfRunningActions() > 0) return;
    eng::log("KeybackMain taken");
    if (MoreApp_Open == 1) {
        m_background->runAction(wait(1));
        if (_Btn_MoreApp) _Btn_MoreApp->MoreAppClose();
    } else if (m_moreGames->container()->getOpacity() != 255) {
        // The panel's container is not fully opaque, so the key is ignored and no wait is started;
        // the next press is tested afresh.
        return;
    } else if (m_exitPopup->getTag() == kPopupClosed) {
        // 1.5 s outlasts the popup's 1.1 s opening, so a second press cannot close it halfway
        // through.
        m_background->runAction(wait(1.5f));
        ShowExitPopup();
    } else {
        m_background->runAction(wait(1));
        HideExitPopup();
    }
}
