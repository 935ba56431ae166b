#pragma once
// The popcorn stall of the beach, beach level 12. Eleven customers come one after another, each
// ordering one of three popcorn boxes, plain or with cheese, chat masala or both (the bubble shows
// which). For every order the child drags the right box from the stand onto the counter, scoops
// kernels from the bowl into the machine, switches the machine on, scoops the popped corn into the
// box, grates cheese and sprinkles masala when the order asks for them, and drags the box to the
// customer, which pays a burst of coins. After the eleventh customer the panel's end-of-level menu
// opens; its home button leads through the exit popup back to the beach map. Which step comes next
// lives in the nodes' tags, the box's name and the toppings' opacities; nothing is stored.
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
extern setting_panel* Popcorn_setting;
extern Hand_Indication* Hand_popcorn_view;

class popcorn_view : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "popcorn_view"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    void EnabledKeyBack();
    /// Does nothing: the stall keeps its full height.
    void viewScale() {}
    /// The table's sign and the napkin pop in, and the first turn starts.
    void Entry_Effect();

    // The customer loop's operations.
    void Popup_Open(float delay);
    void Character_Enter();
    void Character_Exit();
    /// Draws the order (layout, then box) and fills the bubble's slots.
    void Generate_PopupItem();
    void Idle_Animation(eng::SkeletonAnimation* figure);
    void Sad_Animation(eng::SkeletonAnimation* figure);
    void Activity_Animation(eng::SkeletonAnimation* figure);
    void appriciation();
    void Show_Character_Serve_Indication();
    void Character_Eat_PopCorn();
    void Reset_Item();

    // The steps of a turn, in the order the hints lead.
    void Set_PopCron_Cup();
    void Scoope_Fill_1();
    void Scoope_Fill_2();
    void Machine_Btn_Click();
    void Stop_PopCorn_Machine();
    void Scoope_Fill_3();
    void Use_Cup_Fill_Popcorn();
    void Check_Indication();
    void Enter_Cheese();
    void Set_khamni();
    void Set_Cheese();
    void Enter_Chat_Bottle();
    void Chat_bottle_Action();

    static constexpr int kBoxTypes = 3;
    static constexpr int kKernels = 12;
    static constexpr int kPopcorn = 15;

private:
    popcorn_view() = default;

    void buildPanelAndHints();
    void buildScenery();
    void buildBubble();
    void buildCounter();
    void buildMachine();
    void buildCounterBox();
    void buildTools();
    void dropAwning();

    [[nodiscard]] bool pick(eng::Vec2 p);
    void moveScoop(eng::Vec2 p);
    void dragEnded();
    void playScrapes();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    CustomerLoop m_loop;

    eng::Sprite* m_back = nullptr;  // the idle carrier
    eng::Sprite* m_sky = nullptr;   // carries the scrape repeats
    eng::Sprite* m_awning = nullptr;
    eng::Sprite* m_bubble = nullptr;
    eng::Sprite* m_boxSlot = nullptr;
    eng::Sprite* m_cheeseSlot = nullptr;
    eng::Sprite* m_masalaSlot = nullptr;
    eng::Sprite* m_table = nullptr;  // the sad carrier
    eng::Sprite* m_tableSign = nullptr;
    eng::Sprite* m_napkin = nullptr;
    eng::Sprite* m_stand = nullptr;  // the busy marker
    std::array<eng::Sprite*, kBoxTypes> m_boxes{};
    eng::Sprite* m_kernelBowl = nullptr;
    eng::Sprite* m_kettle = nullptr;
    eng::Sprite* m_bowlDown = nullptr;
    eng::Sprite* m_bowlUp = nullptr;
    eng::Sprite* m_machineButton = nullptr;
    eng::ParticleSystem* m_popping = nullptr;
    std::array<eng::Sprite*, kKernels> m_kernels{};
    std::array<eng::Sprite*, kPopcorn> m_popcorn{};
    eng::Sprite* m_counterBox = nullptr;
    eng::ProgressTimer* m_fill = nullptr;
    eng::Sprite* m_cheeseTopping = nullptr;
    eng::Sprite* m_masalaTopping = nullptr;
    eng::Sprite* m_boxFront = nullptr;
    eng::Sprite* m_proxy = nullptr;
    eng::Sprite* m_scoop = nullptr;
    eng::Sprite* m_scoopLoad = nullptr;
    eng::ParticleSystem* m_pouring = nullptr;
    eng::Sprite* m_cheeseBlock = nullptr;
    eng::Sprite* m_grater = nullptr;
    eng::Sprite* m_masala = nullptr;
    eng::SkeletonAnimation* m_grating = nullptr;

    int order_layout = 0;  // 1 cheese and masala, 2 cheese, 3 plain, 4 masala
    int order_box = 0;     // 1 to 3
    int picked_box = 0;    // the stand's box in the finger, 0 when none
    int drag_mode = 0;     // 1 scoop, 2 ready box, 3 grater, 4 cheese block, 5 masala bottle
    bool dragging = false;
};
