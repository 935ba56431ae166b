/*
 * Builds one layer that serves as three different end or pause screens by moving the same title,
 * buttons and counters about. Set-up creates everything out of sight; Set_btn_position then places
 * what a mode needs, and Popup_move shifts the two menus away again. The counters are copied from
 * the globals Fish_count, Fish_Image and Fish_Timer when the pause screen opens, not followed
 * live. The replay, play and menu handlers clear isFishPauseOpen, park the counters and resume the
 * director before they hide the menus, while sharing leaves the screen as it is.
 */
#include "scenes/beach/Screen_popup.h"

#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "core/Routes.h"
#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/ui/Menu.h"
#include "eng/ui/MenuItemImage.h"
#include "scenes/beach/Fish_Minigame.h"
#include "services/BridgeClass.h"
#include "services/Effects.h"
#include "services/ViewScales.h"
#include "services/mechanics/SceneParts.h"

namespace {

using eng::Vec2;

constexpr Vec2 kMenusAway{512, -5000};
constexpr Vec2 kMenusOpen{512, 384};
// Added to the current position, so an open menu goes from x 512 to -1488. Set_btn_position sets
// absolute places, which undoes whatever shifts came before.
constexpr Vec2 kHideBy{-2000, 0};
constexpr const char* kFont = "BD_Cartoon_Shout.ttf";
constexpr Vec2 kCountHolder{150, 43};  // x loses i5Width
constexpr Vec2 kTimeHolder{852, 43};   // x gains i5Width
constexpr Vec2 kCountOnPause{290, 400};  // plain
constexpr Vec2 kTimeOnPause{650, 400};
constexpr float kInputRest = 1;
// These values index m_buttons and must match the order of the pictures and actions arrays in
// init, or a button gets another one's handler.
enum Button { kReplay, kPlay, kMenu, kShare };

void play(const char* clip) {
    eng::AudioEngine::getInstance()->playEffect(clip);
}

eng::Ptr<eng::Label> whiteLabel(const std::string& text) {
    auto label = eng::Label::createWithTTF(text, kFont, 35);
    return label;
}

}  // namespace

eng::Ptr<Screen_popup> Screen_popup::create() {
    eng::Ptr<Screen_popup> popup(new Screen_popup());
    if (!popup->init()) eng::logf("Screen_popup: set-up failed; it stays empty");
    return popup;
}

bool Screen_popup::init() {
    if (!SceneLayer::init()) return false;
    // Dimmer and board are menu items without a handler, in a menu of their own below the buttons.
    // The title hangs on the board, so it moves with this menu and needs no parking.
    auto dimmer = eng::MenuItemImage::create("Transfer_Bg.png", "Transfer_Bg.png");
    auto board = eng::MenuItemImage::create("Screen_popup.png", "Screen_popup.png");
    auto backdrop = eng::Menu::create(dimmer, board);
    backdrop->setPosition(kMenusAway);
    addChild(backdrop, 0);
    m_backdrop = backdrop.get();

    auto title = eng::Label::createWithTTF("", kFont, 35);
    title->setTextColor({255, 255, 0, 255});
    title->enableShadow({0, 0, 0, 255}, {2, -2}, 0);
    title->setPosition(396, 360);
    board->addChild(title, 1);
    m_title = title.get();

    const std::array<const char*, 4> pictures = {"Setting_replay.png", "Setting_play.png", "Setting_Menu.png",
                                                 "Setting_share.png"};
    const std::array<void (Screen_popup::*)(), 4> actions = {&Screen_popup::replay_action, &Screen_popup::play_action,
                                                             &Screen_popup::level_action, &Screen_popup::share_action};
    auto menu = eng::Menu::create();
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto item = eng::MenuItemImage::create(pictures[i], pictures[i],
                                               [this, action = actions[i]](eng::Ref*) { (this->*action)(); });
        menu->addChild(item);
        m_buttons[i] = item.get();
    }
    menu->setPosition(kMenusAway);
    addChild(menu, 1);
    m_menu = menu.get();

    // Must stay in set-up, because Set_btn_position uses the holders and labels made here without
    // a null check.
    Pause_Btn_Maintain();
    listenForTouches([](Vec2) { return false; });
    return true;
}

// The 20 in the text repeats Fish_Minigame::kToWin, here and again in Set_btn_position, and the
// first clock text repeats its 120 seconds; a change there has to be made in these texts too.
void Screen_popup::Pause_Btn_Maintain() {
    const ViewScales s = ViewScales::current();
    const float inset = static_cast<float>(i5Width);
    m_countHolder = createSprite(this, "Fish_Minigame_Label.png", s.scaled(kCountHolder) - Vec2(inset, 0), s.sx,
                                 s.sy, 6);
    m_fishIcon = createSprite(m_countHolder, "Fish_View_Fish_1.png", {45, 31}, 0.5f * s.sx, 0.5f * s.sy, 1);
    auto count = whiteLabel(numberedName("%d/20", Fish_count));
    count->setPosition(130, 31);
    m_countHolder->addChild(count, 1);
    m_countLabel = count.get();
    m_timeHolder = createSprite(this, "Fish_Minigame_Label.png", s.scaled(kTimeHolder) + Vec2(inset, 0), s.sx,
                                s.sy, 6);
    auto time = whiteLabel("02:00");
    time->setPosition(110, 31);
    m_timeHolder->addChild(time, 1);
    m_timeLabel = time.get();
    createSprite(m_timeHolder, "Fish_Minigame_clock.png", {30, 31}, 1, 1, 1);
    parkHolders();
}

void Screen_popup::parkHolders() {
    m_countHolder->setPosition(kParkedPosition);
    m_timeHolder->setPosition(kParkedPosition);
}

// Parks the buttons first, so a mode places just those it wants and nothing stays from the last
// opening. Button offsets count from the menu at (512, 384): at scale 1, (-150, -100) lands at
// (362, 284). An unlisted mode opens the menus with the old title and no button in place.
void Screen_popup::Set_btn_position(int mode) {
    const ViewScales s = ViewScales::current();
    play("close_popup.mp3");
    m_backdrop->setPosition(kMenusOpen);
    m_menu->setPosition(kMenusOpen);
    for (eng::MenuItemImage* b : m_buttons) b->setPosition(kParkedPosition);
    switch (mode) {
        case 1: {
            m_title->setString("LEVEL PAUSED");
            m_buttons[kReplay]->setPosition(s.scaled(-150, -100));
            m_buttons[kMenu]->setPosition(s.scaled(0, -100));
            m_buttons[kPlay]->setPosition(s.scaled(150, -100));
            m_buttons[kShare]->setPosition(s.scaled(100, -100));
            m_countLabel->setString(numberedName("%d/20", Fish_count));
            m_fishIcon->setTexture(numberedName("Fish_View_Fish_%d.png", Fish_Image));
            char clock[16];
            // Whole minutes and the remainder: 95 seconds give 1 and 35, shown as 01:35.
            std::snprintf(clock, sizeof clock, "%02d:%02d", Fish_Timer / 60, Fish_Timer % 60);
            m_timeLabel->setString(clock);
            m_countHolder->setPosition(kCountOnPause);
            m_timeHolder->setPosition(kTimeOnPause);
            break;
        }
        case 2:
            m_title->setString("LEVEL COMPLETED");
            m_buttons[kMenu]->setPosition(s.scaled(0, -100));
            m_buttons[kShare]->setPosition(s.scaled(150, -100));
            parkHolders();
            break;
        case 3:
            m_title->setString("LEVEL FAILED");
            m_buttons[kReplay]->setPosition(s.scaled(-150, -100));
            m_buttons[kMenu]->setPosition(s.scaled(150, -100));
            parkHolders();
            break;
        default:
            break;
    }
}

void Screen_popup::Popup_move() {
    pauseTouchesFor(kInputRest);
    m_backdrop->setPosition(m_backdrop->getPosition() + kHideBy);
    m_menu->setPosition(m_menu->getPosition() + kHideBy);
    play("close_popup.mp3");
}

// The 0.3 s wait lets the button's bounce show before the scene is replaced. The 0.5 s after it
// keeps an action running on the button, so the guard goes on refusing taps after the change was
// asked for.
void Screen_popup::replay_action() {
    eng::MenuItemImage* replay = m_buttons[kReplay];
    if (replay->getNumberOfRunningActions() > 0) return;
    isFishPauseOpen = false;
    parkHolders();
    // The change of scene hangs on a timed action, so the director has to run again before that
    // action can get anywhere.
    eng::Director::getInstance()->resume();
    play("tap button.mp3");
    Scale_In_out(replay, 0, 1);
    replay->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                                 pauseTouchesFor(kInputRest);
                                                 eng::Director::getInstance()->replaceScene(
                                                     eng::TransitionFade::create(0, Fish_Minigame::createScene()));
                                             }),
                                             eng::DelayTime::create(0.5f)}));
    Popup_move();
}

// Goes on with the same game, so no scene is built. The guard looks at the layer's own actions,
// not at the button's as the replay and menu handlers do.
void Screen_popup::play_action() {
    if (getNumberOfRunningActions() > 0) return;
    isFishPauseOpen = false;
    play("tap button.mp3");
    parkHolders();
    eng::MenuItemImage* button = m_buttons[kPlay];
    button->setScale(1);
    Scale_In_out(button, 0, 1);
    eng::Director::getInstance()->resume();
    Popup_move();
}

void Screen_popup::level_action() {
    eng::MenuItemImage* menu = m_buttons[kMenu];
    if (menu->getNumberOfRunningActions() > 0) return;
    isFishPauseOpen = false;
    parkHolders();
    eng::Director::getInstance()->resume();
    play("tap button.mp3");
    Scale_In_out(menu, 0, 1);
    pauseTouchesFor(kInputRest);
    leaveFor(Place::BeachMap, {.fade = 0});
    Popup_move();
}

// Neither resumes the director nor hides the popup, so a paused game stays paused. The check
// covers the menu and the four buttons, which refuses sharing while another button's tap is still
// being played out.
void Screen_popup::share_action() {
    if (m_menu->getNumberOfRunningActions() > 0) return;
    for (eng::MenuItemImage* b : m_buttons)
        if (b->getNumberOfRunningActions() > 0) return;
    play("tap button.mp3");
    BridgeClass::ShareMyImage();
}
