/*
 * Runs the panel that lies over a play scene: a counter for coins and progress, a gear whose
 * buttons fan out, a speech bubble and the ways back to a menu. A reward or a purchase changes the
 * global balance and saves it at once, while m_coinsInFlight and m_progressInFlight hold what the
 * animations have still to show. The gear's running actions serve as a lock that settingAction()
 * and levelAction() test before they react. Leaving goes from levelAction() through the exit popup
 * and onButtonClick() to replace_level(), which picks the route.
 */
#include "services/setting_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "core/GameState.h"
#include "core/PersistedKeys.h"
#include "core/Routes.h"
#include "core/SceneFactory.h"
#include "eng/base/Log.h"
#include "eng/base/Platform.h"
#include "eng/base/SettingsStore.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"
#include "services/AdBridge.h"
#include "services/AreaRoutes.h"
#include "services/BridgeClass.h"
#include "services/ViewScales.h"

namespace {

// Gear, home, sound and more-games places for each `how_open`, before the window scale.
constexpr std::array<std::array<eng::Vec2, 4>, 4> kLayouts = {{
    {{{60, 698}, {167, 698}, {274, 698}, {379, 698}}},   // 0: top row, left
    {{{60, 708}, {60, 590}, {60, 468}, {60, 348}}},      // 1: left column
    {{{950, 708}, {950, 590}, {950, 468}, {950, 348}}},  // 2: right column
    {{{924, 698}, {814, 698}, {704, 698}, {590, 698}}},  // 3: top row, right
}};
static_assert(kLayouts.size() == 4);

// Indexes both a row of kLayouts and m_places, so the order here must match the order of the
// points in the rows.
enum ButtonPlace { kGearPlace, kHomePlace, kSoundPlace, kMoreGamesPlace };

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kCoinSound = "Coin collect.mp3";
constexpr const char* kBurstSound = "tool_particle.mp3";
constexpr const char* kStarsSound = "ending particle.mp3";
constexpr const char* kSoundOn = "Btn_sound_on.png";
constexpr const char* kSoundOff = "Btn_sound_off.png";

constexpr eng::Vec2 kCoinHolderPlace{661, 719};
constexpr eng::Vec2 kBarPlace{261, 719};
constexpr float kCoinTargetLeft = 35;
// Coin k of a flight starts k gaps after the call. Gap and flight last equally long, so one coin
// lands as the next appears; with 20 coins the last starts at 3.0 s and lands at 3.15 s.
constexpr float kCoinGap = 0.15f;
constexpr float kCoinFlight = 0.15f;
constexpr float kFanMove = 0.5f;
// Longer than kFanMove, so the buttons take presses again once they stand still. kFoldLock is
// longer still: after a fold the gear's menu is back at 0.6 s, but the gear ignores presses until
// 0.7 s.
constexpr float kFanSettle = 0.6f;
constexpr float kFoldLock = 0.7f;
constexpr float kEffectsVolumeOn = 1.0f;
constexpr float kMusicVolumeOn = 0.4f;

// How far a scene's button stands left of the gear's box once moved clear of it: boxes meet at
// their edges, so a button touching the gear's edge would still lose that line to it.
constexpr float kGearClearance = 1;

constexpr int kZBelow = 0;
// The gear has the highest order of the four, so the folded buttons, which share its place, lie
// beneath it.
constexpr int kZGear = 100;
constexpr int kZMoreGames = 99;
constexpr int kZHome = 98;
constexpr int kZSound = 97;

constexpr float kPopupSeconds = 0.2f;
constexpr float kMoreAppOpenSeconds = 0.3f;
constexpr float kMoreAppCloseSeconds = 0.1f;
constexpr float kHomePress = 0.1f;
// After the exit popup closes, the home button and the gear wait this long (the gear's own wait).
constexpr float kExitLock = 2.5f;
// The scenes' own back-key guard after the exit popup closed, which lasts as long as the lock.
constexpr float kBackKeyGuard = kExitLock;
constexpr float kEndPulse = 1.0f;
constexpr float kCompletePulse = 0.3f;
constexpr float kCompleteFanAfter = 1.5f;
constexpr float kPhaseJumpSeconds = 0.5f;
constexpr float kPhaseJumpHeight = 15;
constexpr float kPhaseEnableAfter = 1.8f;
// Marks the endless pulse of OpenSetting_Pannal(), so that a second call can stop that pulse
// without touching the home button's other actions.
constexpr int kActionEndPulse = 0x5e7;

// The way back by area code. The world level comes first (isLevelScreen), whatever the code.
constexpr float kMenuFade = 0.2f;
constexpr float kBeachFade = 0.5f;
constexpr AreaRoute kBackToWorldLevel{-1, AreaFlag::None, Place::TownMap, {kMenuFade, true}};
// Two areas have a second row with a flag, placed ahead of their AreaFlag::None row. Keep that
// order: a search from the top would otherwise meet the general row first.
constexpr std::array kBackByArea = {
    AreaRoute{kAreaTown, AreaFlag::None, Place::TownMap, {kNoFade, true}},
    AreaRoute{kAreaFirstHouse, AreaFlag::DishPopupOpen, Place::DishWashChooser, {}},
    AreaRoute{kAreaFirstHouse, AreaFlag::None, Place::HouseMenu, {kMenuFade}, false, 1},
    AreaRoute{kAreaSecondHouse, AreaFlag::None, Place::HouseMenu, {kMenuFade}, false, 2},
    AreaRoute{kAreaClubhouse, AreaFlag::TheatreOpen, Place::TheatreMenu, {}},
    AreaRoute{kAreaClubhouse, AreaFlag::None, Place::ClubhouseMenu, {}},
    AreaRoute{kAreaSwimming, AreaFlag::None, Place::SwimmingMenu, {}},
    AreaRoute{kAreaGym, AreaFlag::None, Place::GymMenu, {}},
    AreaRoute{kAreaChristmasHouse, AreaFlag::None, Place::ChristmasMenu, {}},
    AreaRoute{kAreaBeach, AreaFlag::None, Place::BeachMap, {kBeachFade, true}},
    AreaRoute{kAreaBeachAquariums, AreaFlag::None, Place::AquariumSelection, {kBeachFade}},
    AreaRoute{kAreaDressup, AreaFlag::None, Place::DressupPicker, {kBeachFade}},
};
static_assert(kBackByArea.size() == 12);
// The car park's 10 and anything unknown.
constexpr AreaRoute kBackElsewhere{-1, AreaFlag::None, Place::TownMap, {kNoFade, true}};

// The node's box on screen (nodes here are not turned).
eng::Rect screenBox(const eng::Node* node) {
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    if (!parent) return box;
    const eng::Vec2 a = parent->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const eng::Vec2 b = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    // Taking the smaller corner and the absolute differences keeps the width and height positive
    // even when a parent is mirrored by a negative scale and the two corners change sides.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Off means volume 0; nothing is stopped or paused here.
void applyVolumes(bool on) {
    auto* audio = eng::AudioEngine::getInstance();
    audio->setEffectsVolume(on ? kEffectsVolumeOn : 0);
    audio->setBackgroundMusicVolume(on ? kMusicVolumeOn : 0);
}

void playOnce(const char* file) {
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

eng::Ptr<eng::Scene> setting_panel::createScene() {
    return sceneWith(new setting_panel());
}

eng::Ptr<setting_panel> setting_panel::create() {
    return setUpLayer(new setting_panel());
}

bool setting_panel::init() {
    if (!SceneLayer::init()) return false;
    m_counter = CoinCounter::build(this, kCoinHolderPlace, kBarPlace);
    m_bookedPercentage = m_counter.bar->getPercentage();
    isExitPopupVisible = false;
    m_moreAppOpen = false;
    // With how_open out of range m_places keeps its default points, so the four buttons share one
    // place and the fan has nowhere to open to. The places must be set before buildButtons(),
    // which reads the gear's.
    if (how_open >= 0 && how_open < static_cast<int>(kLayouts.size())) {
        ViewScales s = ViewScales::current();
        for (size_t i = 0; i < m_places.size(); ++i) m_places[i] = s.scaled(kLayouts[how_open][i]);
    }
    buildButtons();
    m_speech.build(this);
    if (!isLevelClean) m_speech.showFirstPose(this);
    m_exits = PanelExits::build(this, [this](eng::Ref* sender, auto type) { onButtonClick(sender, type); });
    m_soundMenu->setEnabled(true);
    m_moreGamesMenu->setEnabled(true);
    m_homeMenu->setEnabled(true);
    listenToTouches();
    Touch_Enable();
    scheduleKeyBackOn(2.0f);
    return true;
}

void setting_panel::cleanup() {
    // Tests the panel's own flag, not the global one. After the yes button onButtonClick() has
    // already cleared it and swapped the advertisements, so nothing is repeated here.
    if (m_exitPopupOpen) {
        m_exitPopupOpen = false;
        isExitPopupVisible = false;
        AdBridge::Show_Banner_Bottom();
        AdBridge::Hide_BoxAD();
    }
    SceneLayer::cleanup();
}

// Moves run on the menus and scaling runs on the buttons inside them, so a pulse and a fan move
// can overlap without both writing the same property. The raw pointers kept in the members stay
// valid because the panel holds the menus and the menus hold the buttons.
void setting_panel::buildButtons() {
    ViewScales s = ViewScales::current();
    // Each button sits alone in a menu at the gear's place; the menus are what fans out.
    auto make = [&](const char* picture, std::function<void()> action, int z, eng::MenuItemImage*& item,
                    eng::Menu*& menu) {
        // The action is captured by copy, since the callback outlives this call of make.
        auto button = eng::MenuItemImage::create(picture, picture, [action](eng::Ref*) { action(); });
        button->setScale(s.sx, s.sy);
        auto holder = eng::Menu::create(button.get());
        holder->setPosition(m_places[kGearPlace]);
        addChild(holder, z);
        item = button.get();
        menu = holder.get();
    };
    make(
        "Btn_setting.png", [this] { settingAction(); }, kZGear, m_gear, m_gearMenu);
    make(
        "UP_MoreGamesButon.png", [this] { MoreGames(); }, kZMoreGames, m_moreGames, m_moreGamesMenu);
    make(
        "Btn_Menu.png", [this] { levelAction(); }, kZHome, m_home, m_homeMenu);
    make(
        isMusic == 1 ? kSoundOn : kSoundOff, [this] { soundAction(); }, kZSound, m_sound, m_soundMenu);
    // A new panel brings the volumes in line with isMusic; any value other than 1 counts as off.
    applyVolumes(isMusic == 1);
}

void setting_panel::listenToTouches() {
    // Only remembers where the finger is; it claims without swallowing, so the scene hears every touch.
    eng::Layer::TouchHandlers handlers;
    handlers.began = [this](eng::Vec2 p) {
        m_lastTouch = p;
        return true;
    };
    handlers.moved = [this](eng::Vec2 p) {
        // Asks for the bubble at the time of the touch, so m_speech must have been built before
        // the first move arrives; init() does that before it calls listenToTouches().
        m_lastTouch = m_speech.bubble()->convertToNodeSpace(convertToWorldSpace(p));
    };
    handlers.ended = handlers.moved;
    handlers.swallow = false;
    setTouchHandlers(std::move(handlers));
}

// --- gear fan and sound button ---------------------------------------------------------------

void setting_panel::settingAction() {
    // The gear's own actions double as its lock: the pulse, the fold and the exit popup's wait.
    if (m_moreAppOpen || m_gear->getNumberOfRunningActions() > 0) return;
    playOnce(kTapSound);
    // Stays off until enableAfterFanMoves() turns it on again, 0.6 s after the fan has started.
    m_gearMenu->setEnabled(false);
    if (m_fanOpen)
        SettingOFF();
    else
        SettingON();
}

void setting_panel::SettingON() {
    m_fanOpen = true;
    disbleAllButton();
    // Clears a pulse still under way, since two at once would both write the scale. The gear may
    // stop at an odd size, but the new pulse ends at the window's scale and puts that right.
    m_gear->stopAllActions();
    pulse(m_gear, 1.1f);
    moveFan(m_places[kHomePlace], m_places[kSoundPlace], m_places[kMoreGamesPlace], true);
    enableAfterFanMoves(true);
}

void setting_panel::SettingOFF() {
    m_fanOpen = false;
    m_gear->stopAllActions();
    // A turn by 0 degrees is a plain timer here. It keeps the gear's action count above 0 for 0.7
    // s, during which settingAction() and levelAction() return early, and then makes sure the
    // folded buttons are off.
    m_gear->runAction(eng::Sequence::create(
        {eng::RotateBy::create(kFoldLock, 0), eng::CallFunc::create([this] { disbleAllButton(); })}));
    disbleAllButton();
    pulse(m_gear, 1.1f);
    moveFan(m_places[kGearPlace], m_places[kGearPlace], m_places[kGearPlace], false);
    enableAfterFanMoves(false);
}

// The factor is relative to the window's scale: with s.sx at 0.5 and a factor of 1.1 the width
// goes to 0.55 and back to 0.5 in 0.2 s. On the gear this also counts as a running action and so
// locks it for that time.
void setting_panel::pulse(eng::Node* node, float factor) {
    ViewScales s = ViewScales::current();
    node->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, factor * s.sx, factor * s.sy), eng::ScaleTo::create(0.1f, s.sx, s.sy)}));
}

void setting_panel::moveFan(eng::Vec2 home, eng::Vec2 sound, eng::Vec2 moreGames, bool opening) {
    // Builds a new action at each call, because one action can drive just one node at a time.
    auto slide = [opening](eng::Vec2 to) -> eng::Ptr<eng::Action> {
        auto move = eng::MoveTo::create(kFanMove, to);
        if (opening) return eng::EaseBounceOut::create(move);
        return eng::EaseBackIn::create(move);
    };
    m_homeMenu->runAction(slide(home));
    m_soundMenu->runAction(slide(sound));
    m_moreGamesMenu->runAction(slide(moreGames));
}

// The gear comes back after either move. The other three come back after opening alone, since
// after a fold they lie at the gear's place. Phase_Done() schedules under the same key.
void setting_panel::enableAfterFanMoves(bool allButtons) {
    scheduleOnce(
        [this, allButtons](float) {
            enable_setting();
            if (allButtons) enableAllButton();
        },
        kFanSettle, "enable_setting");
}

void setting_panel::enable_setting() {
    m_gearMenu->setEnabled(true);
}

void setting_panel::disble_setting() {
    m_gearMenu->setEnabled(false);
}

void setting_panel::enableAllButton() {
    m_soundMenu->setEnabled(true);
    m_moreGamesMenu->setEnabled(true);
    m_homeMenu->setEnabled(true);
}

void setting_panel::disbleAllButton() {
    m_soundMenu->setEnabled(false);
    m_moreGamesMenu->setEnabled(false);
    m_homeMenu->setEnabled(false);
}

void setting_panel::soundAction() {
    if (m_moreAppOpen) return;
    playOnce(kTapSound);
    pulse(m_sound, 0.9f);
    isMusic = isMusic == 1 ? 0 : 1;
    applyVolumes(isMusic == 1);
    Sound_Texture_Change();
}

void setting_panel::Sound_Texture_Change() {
    m_sound->setNormalImage(isMusic == 1 ? kSoundOn : kSoundOff);
}

// Visibility only: the places, the enabled state and m_fanOpen stay as they are, so a fan hidden
// while open shows up open again.
void setting_panel::Show_Panal() {
    for (eng::MenuItemImage* button : {m_gear, m_home, m_sound, m_moreGames}) button->setVisible(true);
}

void setting_panel::Hide_Panal() {
    for (eng::MenuItemImage* button : {m_gear, m_home, m_sound, m_moreGames}) button->setVisible(false);
}

void setting_panel::ScaleFull_Parant() {
    if (getParent()) getParent()->setScale(1);
}

void setting_panel::ShareDelay() {
    BridgeClass::ShareMyImage();
}

void setting_panel::keepClearOfGear(eng::Node* button) const {
    if (!button || !button->getParent()) return;
    const eng::Rect gear = screenBox(m_gear);
    const eng::Rect own = screenBox(button);
    if (!own.intersectsRect(gear)) return;
    // The overlap measured from the gear's left edge, plus the clearance. A button from x 900 to
    // 980 and a gear starting at 910 give 980 - 910 + 1 = 71, so the button's right edge ends at
    // 909.
    const float left = own.getMaxX() - gear.getMinX() + kGearClearance;
    eng::Node* parent = button->getParent();
    // The shift is made in screen space and then converted back, so a scaled parent still moves
    // the button by the right distance on screen.
    const eng::Vec2 onScreen = parent->convertToWorldSpace(button->getPosition());
    button->setPosition(parent->convertToNodeSpace(onScreen - eng::Vec2(left, 0)));
}

// --- reward, coins and progress --------------------------------------------------------------

void setting_panel::Particle1(eng::Vec2 pos, float delay, bool skip, int n) {
    // A skipped step books nothing either: neither coins nor progress.
    if (skip) return;
    auto burst = eng::ParticleSystem::create("toolComplete.plist");
    burst->setPosition(pos);
    burst->setScale(1);
    // A new particle system emits by itself, so it is silenced until the delayed callback restarts
    // it with resetSystem().
    burst->stopSystem();
    addChild(burst, kZBelow);

    // A negative n gives no coins but still counts as progress: -2 books 0 coins and lowers the
    // bar by 2.
    int coins = std::max(n, 0);
    traceBurst(pos, coins);
    bookCoins(coins);
    m_coinsInFlight += coins;
    bookProgress(n);
    m_progressInFlight += n;
    // The steps leave m_progressInFlight in the same callback that adds them to the bar. With 40
    // booked and n = 5, a Set_Coin_Value() during the delay shows 45 - 5 = 40, and the callback
    // then brings the bar to 45. The coin target is read here too, so a holder moved during the
    // delay is still hit.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create([this, burst, pos, n, coins] {
             burst->resetSystem();
             playOnce(kBurstSound);
             flyCoins(pos, coinTarget(), coins, +1);
             m_progressInFlight -= n;
             m_counter.bar->setPercentage(m_counter.bar->getPercentage() + static_cast<float>(n));
         })}));
}

void setting_panel::Coin_Add(eng::Vec2 pos, int n) {
    if (n < 1) return;
    bookCoins(n);
    m_coinsInFlight += n;
    flyCoins(pos, coinTarget(), n, +1);
}

void setting_panel::Coin_Reduce(eng::Vec2 pos, int n) {
    if (n < 1) return;
    // A balance below 0 counts as 0. With 30 coins and n = 50 this spends 30 and logs it; with
    // none left the call ends before anything is booked or flies.
    int spent = std::min(n, std::max(Total_Coin, 0));
    if (spent < n)
        eng::logf("%s:%d: Coin_Reduce(%d) with a balance of %d: spending only %d", __FILE__, __LINE__, n,
                  Total_Coin, spent);
    if (spent < 1) return;
    bookCoins(-spent);
    // Negative, so the label stays at the old value until coins arrive: 100 coins less 10 gives
    // Total_Coin 90 and a label of 90 - (-10) = 100, which then counts down.
    m_coinsInFlight -= spent;
    flyCoins(coinTarget(), pos, spent, -1);
}

void setting_panel::bookCoins(int delta) {
    // Nothing changed, so the write and the flush to the store are spared.
    if (delta == 0) return;
    Total_Coin += delta;
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey(kKeyTotalCoin, Total_Coin);
    store->flush();
}

void setting_panel::traceBurst(eng::Vec2 pos, int coins) const {
    const eng::Vec2 at = convertToWorldSpace(pos);
    // Large enough for the longest line: 11 characters for an int and 13 for each %g leave well
    // over a third of the buffer free.
    char line[96];
    // + 0 turns a -0 into 0, so the line reads the same however the point was reached.
    std::snprintf(line, sizeof line, "coins %d at (%g, %g)", coins, static_cast<double>(at.x) + 0.0,
                  static_cast<double>(at.y) + 0.0);
    eng::trace(line);
}

void setting_panel::bookProgress(int n) {
    // With 95 booked and n = 10 the sum is held at 100, so percentage_value becomes 0. Further
    // steps keep both values there, because the booked bar does not start again from 0 in this
    // panel.
    m_bookedPercentage = std::clamp(m_bookedPercentage + static_cast<float>(n), 0.0f, 100.0f);
    // A full bar hands an empty one to the next scene and stays full here.
    percentage_value = m_bookedPercentage < 100 ? static_cast<int>(m_bookedPercentage) : 0;
}

// Worked out at each call from the holder's present position, because scenes may move the holder
// after the panel is built.
eng::Vec2 setting_panel::coinTarget() const {
    return m_counter.holder->getPosition() - eng::Vec2(kCoinTargetLeft, 0);
}

// Moves the picture and the label only; callers must have booked the coins and changed
// m_coinsInFlight by sign * n first, as the landings bring exactly that amount back.
void setting_panel::flyCoins(eng::Vec2 from, eng::Vec2 to, int n, int sign) {
    int shown = std::min(n, CoinCounter::kPoolSize);
    for (int k = 1; k <= shown; ++k) {
        eng::Sprite* coin = m_counter.coins[k - 1];
        // The last coin shown carries what the pool cannot show. For n = 25 and a pool of 20,
        // nineteen coins carry 1 and the last carries 25 - 19 = 6; for n up to 20 it carries 1 as
        // well.
        int carried = k == shown ? n - (shown - 1) : 1;
        coin->setPosition(from);
        coin->setVisible(false);
        // A coin still flying from an earlier call is not stopped: both flights land and count.
        coin->runAction(eng::Sequence::create({
            eng::DelayTime::create(kCoinGap * static_cast<float>(k)),
            eng::Show::create(),
            eng::Spawn::create(
                {eng::MoveTo::create(kCoinFlight, to), eng::CallFunc::create([] { playOnce(kCoinSound); })}),
            eng::CallFunc::create([this, carried, sign] {
                if (sign > 0)
                    coin_value_plus(carried);
                else
                    coin_value_minus(carried);
            }),
            eng::Hide::create(),
        }));
    }
}

// The balance was raised at booking, so a landing only shrinks the part in flight, and the label
// rises by that much.
void setting_panel::coin_value_plus(int coins) {
    m_coinsInFlight -= coins;
    showCoinLabel();
}

// The mirror case: the amount in flight is negative and climbs towards 0, so the label falls.
void setting_panel::coin_value_minus(int coins) {
    m_coinsInFlight += coins;
    showCoinLabel();
}

void setting_panel::showCoinLabel() {
    // One signed sum serves flights in both directions. From 100, earning 3 and spending 2 gives
    // Total_Coin 101 with 1 in flight, so the label still reads 100 until coins land.
    m_counter.label->setString(std::to_string(Total_Coin - m_coinsInFlight));
}

void setting_panel::Full_Particle(eng::Vec2 pos, float delay) {
    auto stars = eng::ParticleSystem::create("fallingstar.plist");
    stars->setPosition(pos);
    stars->setScale(ViewScales::current().mean);
    stars->stopSystem();
    addChild(stars, kZBelow);
    // Same pattern as the burst in Particle1(), stopped at first and restarted after the delay,
    // but with no coins or progress attached.
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([stars] {
                                         stars->resetSystem();
                                         playOnce(kStarsSound);
                                     })}));
}

void setting_panel::Increse_Progress(int n) {
    bookProgress(n);
    m_counter.bar->setPercentage(m_counter.bar->getPercentage() + static_cast<float>(n));
}

void setting_panel::Set_Coin_Value() {
    showCoinLabel();
    // Steps whose burst is still waiting are booked in percentage_value but reach the bar when
    // the burst starts, so the bar leaves them out until then.
    m_bookedPercentage = static_cast<float>(percentage_value);
    // The floor of 0 matters after a full bar: percentage_value is then 0 while steps may still
    // wait for their burst, and 0 - 10 would ask for a negative bar.
    m_counter.bar->setPercentage(std::max(0.0f, m_bookedPercentage - static_cast<float>(m_progressInFlight)));
}

// --- speech intro ----------------------------------------------------------------------------

void setting_panel::PopUpCome(int code) {
    // Set even when the level is clean and no intro plays.
    m_speech.setLine(code);
    if (isLevelClean) return;
    // The intro runs as a chain of callbacks: slideIn() is given Speech_Text(), whose speak() is
    // given PopUpOut(), which slides the bubble out.
    m_speech.slideIn([this, code] { Speech_Text(code); });
}

void setting_panel::Speech_Text(int code) {
    m_speech.speak(code, [this] { PopUpOut(); });
}

void setting_panel::PopUpOut() {
    m_speech.slideOut();
}

// --- ways out: exit popup, more-app layer, end-of-level menu, return routine -----------------

void setting_panel::levelAction() {
    // The gear's wait after the popup closed locks the home button and the back key too.
    if (m_gear->getNumberOfRunningActions() > 0) return;
    if (m_moreAppOpen) {
        closeMoreAppLayer();
        return;
    }
    // Comes before the tap sound, which would otherwise be cut off with the rest.
    eng::AudioEngine::getInstance()->stopAllEffects();
    disbleAllButton();
    playOnce(kTapSound);
    ViewScales s = ViewScales::current();
    // The popup opens once the press has played, 0.2 s after the call, with the button back at its
    // normal size.
    m_home->runAction(eng::Sequence::create({eng::ScaleTo::create(kHomePress, 0.9f * s.sx, 0.9f * s.sy),
                                             eng::ScaleTo::create(kHomePress, s.sx, s.sy),
                                             eng::CallFunc::create([this] { ShowExitPopup(); })}));
}

void setting_panel::ShowExitPopup() {
    if (m_moreAppOpen) return;
    // The global flag makes the scenes' back keys call HideExitPopup() instead of levelAction();
    // the member tells cleanup() that this panel has a popup to put away.
    isExitPopupVisible = true;
    m_exitPopupOpen = true;
    BridgeClass::showNativeAds();
    BridgeClass::HideBannerAd();
    AdBridge::Hide_Banner();
    AdBridge::Show_BoxAD_Landscape_Right();
    // Ends a closing still under way, so that two scalings do not pull the popup in opposite
    // directions.
    m_exits.exitPopup->stopAllActions();
    m_exits.exitPopup->runAction(eng::ScaleTo::create(kPopupSeconds, 1));
}

void setting_panel::HideExitPopup() {
    lockHomeAndGear();
    isExitPopupVisible = false;
    m_exitPopupOpen = false;
    // The menus take presses at once, but the home button's levelAction() still returns early
    // while the gear's wait runs. The sound and more-games buttons do not test the gear and work
    // straight away.
    enableAllButton();
    AdBridge::Show_Banner_Bottom();
    AdBridge::Hide_BoxAD();
    m_exits.exitPopup->stopAllActions();
    m_exits.exitPopup->runAction(eng::ScaleTo::create(kPopupSeconds, 0));
}

void setting_panel::lockHomeAndGear() {
    // The delay changes nothing on the gear; it works solely through the gear's action count, so
    // calling stopAllActions() on the gear ends the lock too.
    m_gear->runAction(eng::DelayTime::create(kExitLock));
}

void setting_panel::onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type) {
    if (type != eng::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    m_lastPopupTag = node->getTag();
    playOnce(kTapSound);
    // The test for banner tags has no upper limit, so the order matters: the close tag is matched
    // before it, and the yes and no tags are reached only if they are smaller than
    // kMoreAppBannerTags.
    if (m_lastPopupTag == kMoreAppCloseTag) {
        closeMoreAppLayer();
    } else if (m_lastPopupTag >= kMoreAppBannerTags) {
        // The distance from the first banner tag is the banner number: kMoreAppBannerTags + 2 asks
        // for banner 2.
        MoreAppCall(m_lastPopupTag - kMoreAppBannerTags);
    } else if (m_lastPopupTag == kExitYesTag) {
        // The way back sees to the banners itself; the popup stays up until the scene has gone.
        m_exitPopupOpen = false;
        AdBridge::Show_Banner_Bottom();
        AdBridge::Hide_BoxAD();
        replace_level();
        lockHomeAndGear();
    } else if (m_lastPopupTag == kExitNoTag) {
        HideExitPopup();
    }
}

void setting_panel::MoreGames() {
    if (!m_moreAppOpen) showMoreAppLayer();
}

void setting_panel::showMoreAppLayer() {
    // While this is set the gear and the sound button ignore presses, ShowExitPopup() returns at
    // once and levelAction() closes the layer instead of opening the popup.
    m_moreAppOpen = true;
    m_exits.moreApps->stopAllActions();
    m_exits.moreApps->runAction(eng::ScaleTo::create(kMoreAppOpenSeconds, ViewScales::current().mean));
    AdBridge::Hide_Banner();
}

void setting_panel::hideMoreAppLayer() {
    closeMoreAppLayer();
}

void setting_panel::closeMoreAppLayer() {
    // Cleared at once, although the layer takes another 0.1 s to shrink, so the other buttons work
    // again straight away.
    m_moreAppOpen = false;
    m_exits.moreApps->stopAllActions();
    m_exits.moreApps->runAction(eng::ScaleTo::create(kMoreAppCloseSeconds, 0));
    AdBridge::Show_Banner_Bottom();
}

void setting_panel::MoreAppCall(int k) {
    if (const char* page = PanelExits::storePage(k)) eng::openURL(page);
}

void setting_panel::OpenSetting_Pannal() {
    if (!m_fanOpen) SettingON();
    ViewScales s = ViewScales::current();
    // A repeated call replaces the earlier endless pulse; without this a second one would run
    // beside it on the same scale.
    m_home->stopActionByTag(kActionEndPulse);
    eng::Action* pulse = m_home->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kEndPulse, 0.9f * s.sx, 0.9f * s.sy),
                               eng::ScaleTo::create(kEndPulse, s.sx, s.sy)})));
    pulse->setTag(kActionEndPulse);
}

void setting_panel::Phase_Done() {
    // Nothing to do when the fan is open: the buttons are out already and stay where they are.
    if (m_fanOpen) return;
    m_fanOpen = true;
    disbleAllButton();
    ViewScales s = ViewScales::current();
    auto jumpTo = [&](eng::Menu* menu, float delay, eng::Vec2 to) {
        menu->runAction(
            eng::Sequence::create({eng::DelayTime::create(delay),
                                   eng::JumpTo::create(kPhaseJumpSeconds, to, kPhaseJumpHeight * s.sy, 3)}));
    };
    // The buttons take other places than in SettingON(): more games goes to home's, home to
    // sound's and sound to more games'. The jumps end at 1.7, 0.7 and 1.2 s, so enabling at 1.8 s
    // comes after the last. A later fold works as usual, since it sends the three to the gear's
    // place from wherever they are.
    jumpTo(m_moreGamesMenu, 1.2f, m_places[kHomePlace]);
    jumpTo(m_homeMenu, 0.2f, m_places[kSoundPlace]);
    jumpTo(m_soundMenu, 0.7f, m_places[kMoreGamesPlace]);
    scheduleOnce(
        [this](float) {
            enable_setting();
            enableAllButton();
        },
        kPhaseEnableAfter, "enable_setting");
}

void setting_panel::levelComplete() {
    ViewScales s = ViewScales::current();
    m_home->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kCompletePulse, 0.9f * s.sx, 0.9f * s.sy),
                               eng::ScaleTo::create(kCompletePulse, s.sx, s.sy)})));
    // The fan is tested when the wait is over, not before, because it may have been opened by hand
    // in those 1.5 s.
    after(kCompleteFanAfter, [this] {
        if (!m_fanOpen) SettingON();
    });
}

void setting_panel::replace_level() {
    AdBridge::Show_Banner_Bottom();
    AdBridge::Hide_BoxAD();
    isMainScreen = false;
    eng::AudioEngine::getInstance()->stopAllEffects();
    // isLevelScreen overrides the area code. Otherwise the table decides: kAreaBeach leads to the
    // beach map with a 0.5 s fade, and a code without a row takes kBackElsewhere to the town map.
    takeRoute(isLevelScreen ? kBackToWorldLevel
                            : routeForArea(kBackByArea, kBackElsewhere, WhichSubLevelCall));
}

setting_panel* addPanel(eng::Node* parent, int z, eng::Vec2 coinHolder, eng::Vec2 barBackground) {
    auto panel = setting_panel::create();
    parent->addChild(panel, z);
    // Moving the holder after create() is fine, because coin flights read its position when they
    // start.
    panel->coinHolder()->setPosition(coinHolder);
    panel->barBackground()->setPosition(barBackground);
    // The parent keeps the panel alive, so the returned pointer is good only as long as the panel
    // stays in it.
    return panel.get();
}

void guardedPanelBackKey(setting_panel* panel, eng::Node* guard) {
    if (!guard || guard->getNumberOfRunningActions() > 0) return;
    // Must run before panelBackKey(): closing the popup clears isExitPopupVisible, and the test
    // would then fail and start no delay.
    if (isExitPopupVisible) guard->runAction(eng::DelayTime::create(kBackKeyGuard));
    panelBackKey(panel);
}

void panelBackKey(setting_panel* panel) {
    if (!panel) return;
    if (isExitPopupVisible)
        panel->HideExitPopup();
    else
        panel->levelAction();
}
