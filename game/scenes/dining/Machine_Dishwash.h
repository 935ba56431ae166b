#pragma once
// The dishwasher game, opened by the dish-wash chooser's first card. Eight dirty dishes stand in a
// basket at the lower left and a dishwasher on the right: the child drags the dishes one by one
// into the machine, taps the door to close it, watches the machine shake while it washes, taps the
// door again to open it and drags the eight clean dishes back into the basket. Each drag that
// arrives is one move; the sixteenth marks the room done and opens the panel's end-of-level menu,
// whose home button leads back to the chooser.
#include <array>

#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The game's panel and hint layer while the game exists.
extern setting_panel* stn_MachineDish;
extern Hand_Indication* hnd_MachineDish;

class Machine_Dishwash : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Machine_Dishwash"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The wash: the machine shakes, then MachineDurt_Clean.
    void Machine_Effect();
    /// The wash is over: the dishes inside are clean and the door may be opened.
    void MachineDurt_Clean();

    static constexpr int kDishes = 8;
    static constexpr int kMoves = 2 * kDishes;

private:
    Machine_Dishwash() = default;

    void buildMachine();
    void buildBasket();
    void pickDish(eng::Vec2 p, eng::Vec2 inMachine);
    void tapDoor(eng::Vec2 inMachine);
    void dropDish();
    void sendBack(eng::Sprite* copy, eng::Vec2 to, eng::Sprite* waitingDish);
    void levelDone();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_machine = nullptr;
    eng::Sprite* m_door = nullptr;
    eng::Sprite* m_doorTarget = nullptr;
    eng::Sprite* m_basket = nullptr;
    std::array<eng::Sprite*, kDishes> m_machineDishes{};
    std::array<eng::Sprite*, kDishes> m_basketDishes{};

    int m_moves = 0;
    bool m_dragging = false;
    bool m_washed = false;  // the door was opened after the wash: dishes come out now
    int m_pickedDish = 0;
    // The copy in the finger, held directly: a copy still sliding back to its place may carry the
    // same tag as the next copy of its dish.
    eng::Sprite* m_dragged = nullptr;
};
