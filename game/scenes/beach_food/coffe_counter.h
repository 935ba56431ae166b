#pragma once
// The beach's coffee counter. Eleven customers come one after another, each ordering a coffee in
// one of eight cups, plain or with a latte decoration, a cream topping or both (the bubble shows
// which). For every order the child drags the ordered cup from the shelf under the coffee machine,
// presses the machine's button, moves the filled cup to the table spot, taps the ordered decoration,
// pumps cream onto it when the order asks for it, and drags the cup to the customer, which pays a
// burst of coins. After the eleventh customer the panel's end-of-level menu opens. Nothing in the
// game opens the counter (only the scene table does); its panel leaves by whatever area code is
// current. While it is on screen the ad banner is hidden again every second. Which step comes next
// lives in the nodes' tags, the working cup's name, the decoration's opacity and the cream's fill;
// nothing is stored.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/CustomerLoop.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* coffe_counter_setting;
extern Hand_Indication* Hand_Coffee_Make;

class coffe_counter : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "coffe_counter"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// AdBridge::Hide_Banner, every second while the counter lives.
    void hideads();
    void EnabledKeyBack();
    /// Does nothing: the counter keeps its full height.
    void viewScale() {}
    /// The shelf cups and the cream pump pop in, and the first turn starts.
    void Entry_Effect();

    // The customer loop's operations.
    void Popup_Open(float delay);
    void Character_Enter();
    void Character_Exit();
    /// Draws the order (layout, cup, decoration) and fills the bubble's slots.
    void Generate_PopupItem();
    void Idle_Animation(eng::SkeletonAnimation* figure);
    void Sad_Animation(eng::SkeletonAnimation* figure);
    void Activity_Animation(eng::SkeletonAnimation* figure);
    void appriciation();
    void Show_Character_Serve_Indication();
    void Character_Drink_Coffee();
    void Reset_Item();

    // The steps of a turn, in the order the hints lead.
    void Set_Coffee_Cup_Machine();
    void Button_Action();
    void Check_Indication();
    void Apply_Cream_In_Coffee();

    static constexpr int kCups = 8;
    static constexpr int kDesigns = 6;

private:
    coffe_counter() = default;

    void buildPanelAndHints();
    void buildScenery();
    void buildStall();
    void buildShelf();
    void buildMachine();
    void buildBubble();
    void buildWorkingCup();

    [[nodiscard]] bool pickShelfCup(eng::Vec2 p);
    void tapThumb(eng::Vec2 p);
    void dropShelfCup();
    void dragEnded();
    [[nodiscard]] bool cupOnStage() const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    CustomerLoop m_loop;

    eng::Sprite* m_back = nullptr;    // the idle carrier
    eng::Sprite* m_door = nullptr;    // carries the thumbs' lock-out
    eng::Sprite* m_awning = nullptr;  // the sad carrier
    eng::Sprite* m_table = nullptr;   // the busy marker
    std::array<eng::Sprite*, kCups> m_shelfCups{};
    std::array<eng::Sprite*, kDesigns> m_thumbs{};
    eng::Sprite* m_handle = nullptr;
    eng::Sprite* m_button = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::Sprite* m_cupSlot = nullptr;
    eng::Sprite* m_cupSlotFill = nullptr;
    eng::Sprite* m_cupSlotTop = nullptr;
    eng::Sprite* m_designSlot = nullptr;
    eng::Sprite* m_creamSlot = nullptr;
    eng::Sprite* m_cup = nullptr;  // the working cup
    eng::ProgressTimer* m_coffee = nullptr;
    eng::Sprite* m_decoration = nullptr;
    eng::ProgressTimer* m_cream = nullptr;
    eng::Sprite* m_cupTop = nullptr;
    eng::Sprite* m_machineCupTop = nullptr;
    eng::ParticleSystem* m_stream = nullptr;
    eng::Sprite* m_proxy = nullptr;
    eng::Sprite* m_pump = nullptr;

    int order_layout = 0;  // 1 decoration and cream, 2 decoration, 3 plain, 4 cream
    int order_cup = 0;     // 1 to 8
    int order_design = 0;  // 1 to 6
    int picked_cup = 0;    // the shelf cup in the finger, 0 when none
    // 1 filled cup, 10 ready cup, 2 cream pump, 0 none. A thumb tap leaves its number here; that is
    // harmless, since the moves and the lift read it only while `dragging`, which every drag sets
    // together with its own mode.
    int drag_mode = 0;
    bool dragging = false;
    bool decoration_tap_armed = false;
    bool cream_tap_armed = false;
};
