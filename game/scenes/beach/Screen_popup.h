#pragma once
// The fish game's popup layer: the pause, win and lose screens in one. The fish game builds it,
// parks it and opens it at the origin with Set_btn_position (1 paused, 2 completed, 3 failed).
// Its buttons resume the game, start a new one, go back to the beach map or call the host's share
// stub. It is never a scene of its own and dies with its fish game.
#include <array>

#include "services/SceneLayer.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng

class Screen_popup : public SceneLayer {
public:
    static eng::Ptr<Screen_popup> create();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Screen_popup"; }

    /// Opens the popup: 1 paused, 2 completed, 3 failed.
    void Set_btn_position(int mode);
    /// Hides it: the menus move away, input rests for a second.
    void Popup_move();
    void replay_action();
    void play_action();
    void level_action();
    void share_action();
    /// The pause screen's copies of the game's counters.
    void Pause_Btn_Maintain();

    [[nodiscard]] eng::MenuItemImage* button(int i) const { return m_buttons[static_cast<size_t>(i)]; }
    [[nodiscard]] eng::Label* title() const { return m_title; }

private:
    Screen_popup() = default;
    void parkHolders();

    eng::Menu* m_backdrop = nullptr;
    eng::Menu* m_menu = nullptr;
    std::array<eng::MenuItemImage*, 4> m_buttons{};  // replay, play, menu, share
    eng::Label* m_title = nullptr;
    eng::Sprite* m_countHolder = nullptr;
    eng::Sprite* m_timeHolder = nullptr;
    eng::Sprite* m_fishIcon = nullptr;
    eng::Label* m_countLabel = nullptr;
    eng::Label* m_timeLabel = nullptr;
};
