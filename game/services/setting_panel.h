#pragma once
// The in-scene panel every play scene puts on top of its content: the coin counter and the
// progress bar, a gear button that fans out the home, sound and more-games buttons, the reward of
// a counted step (burst, flying coins, progress), coin spending, and the speech intro.
//
// A scene sets `how_open` (button layout) and, where it wants no speech intro, `isLevelClean`,
// then builds its panel (create), adds it above its content (z 110 in most scenes), keeps the
// pointer in a global of its own and may move the coin holder and the bar background to places of
// its own. The panel sits at the scene's origin with scale 1, so its coordinates are the scene's.
//
// Coins and progress are booked the moment they are earned or spent: `Total_Coin`, the
// "Total_Coin_Value" key and `percentage_value` change at the call, so a scene replaced while coins
// are still on their way loses none and a second purchase sees the lower balance. What the child
// sees (the burst, the flying coins, the label counting, the bar) follows at the times of the
// animation.
#include <array>

#include "eng/Engine.h"
#include "services/CoinCounter.h"
#include "services/PanelExits.h"
#include "services/PanelSpeech.h"
#include "services/SceneLayer.h"

class setting_panel : public SceneLayer {
public:
    /// A scene holding one panel.
    static eng::Ptr<eng::Scene> createScene();
    /// A new panel, set up, with the layout `how_open` names.
    static eng::Ptr<setting_panel> create();
    ~setting_panel() override = default;
    bool init() override;
    /// The panel goes with its scene (popped, or replaced other than by the exit popup's yes): an
    /// exit popup still open takes its state along, so the scene shown next finds the popup
    /// closed, the bottom banner back and the box advertisement gone.
    void cleanup() override;
    [[nodiscard]] const char* getClassName() const override { return "setting_panel"; }

    // --- reward, coins and progress -----------------------------------------------------------
    /// The reward of one counted step: unless skip, a burst at pos that starts after delay with
    /// "tool_particle.mp3", then n coins fly into the counter and the bar grows by n. The coins and
    /// the progress are booked at once.
    void Particle1(eng::Vec2 pos, float delay, bool skip, int n);
    /// n coins fly from pos into the counter, 0.15 s apart; booked at once. At most 20 are shown;
    /// the last one shown carries the rest.
    void Coin_Add(eng::Vec2 pos, int n);
    /// n coins fly from the counter to pos; deducted and saved at once. The balance never goes below
    /// 0: callers check it first, and a larger n spends only what there is.
    void Coin_Reduce(eng::Vec2 pos, int n);
    /// A star shower at pos that starts after delay with "ending particle.mp3".
    void Full_Particle(eng::Vec2 pos, float delay);
    /// Adds n to the bar at once and books it in `percentage_value`.
    void Increse_Progress(int n);
    /// The coin label from `Total_Coin` (less coins still flying) and the bar from `percentage_value`
    /// (less steps whose burst has not started).
    void Set_Coin_Value();

    // --- buttons ------------------------------------------------------------------------------
    /// Show or hide the four buttons (scenes hide them while a tool is dragged); the counter stays.
    void Show_Panal();
    void Hide_Panal();
    /// The sound button's picture from `isMusic`.
    void Sound_Texture_Change();
    void disble_setting();
    /// The parent's scale back to 1.
    void ScaleFull_Parant();
    void ShareDelay();

    // --- speech intro -------------------------------------------------------------------------
    /// Sets the bubble's line for the code and, unless `isLevelClean`, plays the intro (about 10 s).
    void PopUpCome(int code);
    void Speech_Text(int code);
    void PopUpOut();

    // --- ways out: exit popup, end-of-level menu, more-app layer, return routine ----------------
    /// The home button and the play scenes' back key (while the exit popup is closed): closes the
    /// more-app layer when it is open, otherwise presses home and opens the exit popup. Does nothing
    /// for 2.5 s after the popup closed.
    void levelAction();
    void ShowExitPopup();
    /// The play scenes' back key while the exit popup is open; locks home and gear for 2.5 s.
    void HideExitPopup();
    /// The end-of-level menu: the fan opens (if closed) and the home button pulses for good.
    void OpenSetting_Pannal();
    /// Other end-of-level openings: the fan jumps open, or the home button pulses first.
    void Phase_Done();
    void levelComplete();
    /// The way back: leaves the scene for good for the menu of the area the child came from.
    void replace_level();
    /// The more-games button: opens the more-app layer.
    void MoreGames();
    void showMoreAppLayer();
    void hideMoreAppLayer();
    /// The store page of more-app banner k (1 to 3); any other k opens nothing.
    void MoreAppCall(int k);

    // --- a scene's own buttons beside the panel -----------------------------------------------
    /// The one rule for a scene's own button near the gear (the right-hand column's layout puts the
    /// gear at the top right, where scenes place their Done and pause): when the button's box meets the
    /// gear's box on screen, the button moves left by the least that clears it (one unit), and
    /// otherwise stays at its place. Call it once the panel is built and the button stands at its
    /// place at the size it is shown at (a button that pops in from scale 0 is measured before it
    /// is shrunk); the button may sit in any layer that the panel's parent holds, as long as that
    /// layer does not move on its own afterwards (a wide scene's scale is fine: it scales both).
    void keepClearOfGear(eng::Node* button) const;

    // --- what scenes may touch ----------------------------------------------------------------
    /// The coin holder (the label moves with it); scenes may set its position, unscaled.
    [[nodiscard]] eng::Sprite* coinHolder() const { return m_counter.holder; }
    /// The bar background (the bar moves with it); scenes may set its position, unscaled.
    [[nodiscard]] eng::Sprite* barBackground() const { return m_counter.barBackground; }
    [[nodiscard]] bool isFanOpen() const { return m_fanOpen; }
    [[nodiscard]] bool isMoreAppOpen() const { return m_moreAppOpen; }
    /// The last touch point: began in the panel's space, moved and ended in the bubble's.
    [[nodiscard]] eng::Vec2 lastTouch() const { return m_lastTouch; }

protected:
    setting_panel() = default;

private:
    void buildButtons();
    void listenToTouches();

    void settingAction();
    void soundAction();
    void SettingON();
    void SettingOFF();
    void enable_setting();
    void enableAllButton();
    void disbleAllButton();
    void pulse(eng::Node* node, float factor);
    void moveFan(eng::Vec2 home, eng::Vec2 sound, eng::Vec2 moreGames, bool opening);
    void enableAfterFanMoves(bool allButtons);
    void onButtonClick(eng::Ref* sender, eng::Widget::TouchEventType type);
    void closeMoreAppLayer();
    void lockHomeAndGear();

    void bookCoins(int delta);
    /// The trace line of a burst booked at pos (the panel's space): "coins N at (x, y)", where it
    /// shows in design units.
    void traceBurst(eng::Vec2 pos, int coins) const;
    void bookProgress(int n);
    void flyCoins(eng::Vec2 from, eng::Vec2 to, int n, int sign);
    void coin_value_plus(int coins);
    void coin_value_minus(int coins);
    void showCoinLabel();
    [[nodiscard]] eng::Vec2 coinTarget() const;

    std::array<eng::Vec2, 4> m_places{};  // gear, home, sound, more games
    eng::MenuItemImage* m_gear = nullptr;
    eng::Menu* m_gearMenu = nullptr;
    eng::MenuItemImage* m_home = nullptr;
    eng::Menu* m_homeMenu = nullptr;
    eng::MenuItemImage* m_sound = nullptr;
    eng::Menu* m_soundMenu = nullptr;
    eng::MenuItemImage* m_moreGames = nullptr;
    eng::Menu* m_moreGamesMenu = nullptr;
    bool m_fanOpen = false;
    bool m_moreAppOpen = false;
    bool m_exitPopupOpen = false;  // this panel's popup, as isExitPopupVisible tells every scene

    PanelSpeech m_speech;
    PanelExits m_exits;
    int m_lastPopupTag = 0;

    CoinCounter m_counter;
    // Booked coins the label does not show yet: positive while earned coins fly in, negative while
    // spent ones fly out.
    int m_coinsInFlight = 0;
    int m_progressInFlight = 0;  // steps booked whose burst has not started yet
    // The bar as booked, which the shown bar reaches once every burst has started.
    float m_bookedPercentage = 0;

    eng::Vec2 m_lastTouch;
};

/// The in-scene panel (with the layout `how_open` names) added to `parent` at z, its coin holder
/// and bar background moved to the given places (unscaled).
setting_panel* addPanel(eng::Node* parent, int z, eng::Vec2 coinHolder, eng::Vec2 barBackground);

/// The back key of a play scene: closes the panel's exit popup when it is open, otherwise asks the
/// panel for it (levelAction). Does nothing without a panel.
void panelBackKey(setting_panel* panel);

/// The same for a scene that guards its back key with one of its sprites: ignored while the guard
/// runs an action; closing the exit popup starts a 2.5 s delay on the guard.
void guardedPanelBackKey(setting_panel* panel, eng::Node* guard);
