#pragma once
// The dish-wash chooser, the house menu's fourth room: three picture cards fly in, one a washing
// game (the dishwasher, the washing machine for clothes, washing dishes by hand), and a menu
// button leads back to the house menu. While it is the hub of those games it keeps
// `isDishPopupOpen` set, so a game left through its panel comes back here. A card's game opens
// through a 1 s fade.
#include <array>

#include "services/SceneLayer.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class Dish_Wash_Popup : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Dish_Wash_Popup"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Opens the chosen game through a 1 s fade (the two dish games after an interstitial request).
    void Replace_Screen();
    /// The house menu through a 1 s fade.
    void Replace_Home();

    static constexpr int kCards = 3;

private:
    Dish_Wash_Popup() = default;

    void buildCards();
    void buildMenuButton();
    void pressMenuButton();
    void takeCard(int card);

    std::array<eng::Sprite*, kCards> m_cards{};
    eng::Sprite* m_menuButton = nullptr;
    eng::ParticleSystem* m_burst = nullptr;
    int m_chosenGame = 0;  // 1 machine dish washing, 2 washing machine, 3 hand dish washing
};
