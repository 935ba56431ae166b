#pragma once
// The laundry game, opened by the dish-wash chooser's second card. A washing machine with four
// buttons above it stands on the right, a basket of seven dirty clothes on the left. The child
// opens the door, drags the clothes into the drum, pours washing powder and then shine liquid from
// a side panel, closes the door, taps water, taps shine to run the wash (the drum turns for 9 s
// under a count-down clock), taps the cloth button, opens the door and drags the seven clean
// clothes back into the basket; then the panel's end-of-level menu opens, whose home button leads
// back to the chooser. Each step is unlocked only by the one before; nothing is saved, so coming
// back starts the wash afresh.
#include <array>

#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

/// The game's panel and hint layers while the game exists (entries 1 to 4 of the hints are made).
extern setting_panel* setting_washing_machine;
extern Hand_Indication* hand_obj[5];

class washing_machine_cloth : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "washing_machine_cloth"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The held dirty cloth goes into the drum.
    void cloth_action();
    /// The side panel with the powder box and the shine bottle slides in, and out again.
    void powder_panel_entry();
    void powder_panel_out();
    /// The pours: each holds every touch and key for its length.
    void washing_powder_action();
    void shine_action();
    /// The machine fills with water.
    void water_Action();
    /// The wash: the drum turns for 9 s and the clock counts down.
    void btn_shine_Action();
    /// One tick of the clock.
    void timerCounter();
    /// The held clean cloth goes back into the basket; the seventh ends the game.
    void machine_cloth_action();

    static constexpr int kClothes = 7;

private:
    washing_machine_cloth() = default;

    /// What the finger holds; clothes and panel items by their index.
    enum class Held { Nothing, BasketCloth, MachineCloth, PanelItem };
    enum Button { kClothButton, kPowderIndicator, kWaterButton, kShineButton, kButtons };
    enum PanelItem { kPowder, kShine, kPanelItems };

    void buildMachine();
    void buildClothes();
    void buildSidePanel();
    void buildPours();
    void buildClock();

    bool tapMachine(eng::Vec2 p);
    void openDoor();
    void closeDoor();
    void pressButton(Button button);
    void pickCloth(eng::Vec2 p);
    void pickPanelItem(eng::Vec2 p);
    void hold(Held what, int index, eng::Node* node);
    /// The cloth's box centre square meets the target's: only the cloth's middle counts.
    [[nodiscard]] bool clothOver(const eng::Node* cloth, eng::Vec2 target) const;
    [[nodiscard]] eng::Node* heldNode() const;
    void hintFromTo(eng::Vec2 from, eng::Vec2 to, float delay = 0.1f);
    void pour(eng::ProgressTimer* stream, eng::Sprite* fill, float after);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, 5> m_hints{};
    eng::Sprite* m_machine = nullptr;
    eng::Sprite* m_door = nullptr;
    std::array<eng::Sprite*, kButtons> m_buttons{};
    std::array<eng::Sprite*, kClothes> m_basketClothes{};
    std::array<eng::Sprite*, kClothes> m_machineClothes{};
    eng::Sprite* m_sidePanel = nullptr;
    std::array<eng::Sprite*, kPanelItems> m_panelItems{};
    eng::ProgressTimer* m_powderStream = nullptr;
    eng::ProgressTimer* m_shineStream = nullptr;
    eng::ProgressTimer* m_waterDrip = nullptr;
    eng::Sprite* m_powderFill = nullptr;
    eng::Sprite* m_shineFill = nullptr;
    eng::Sprite* m_waterFill = nullptr;
    eng::Sprite* m_drum = nullptr;
    eng::Sprite* m_clockPlate = nullptr;
    eng::Label* m_clock = nullptr;

    int m_clothesIn = 0;
    int m_clothesOut = 0;
    Held m_held = Held::Nothing;
    int m_heldIndex = 0;
    int m_heldZ = 0;
    bool m_takingOut = false;  // the door was opened after the wash: the clean clothes come out
    int m_seconds = 180;
};
