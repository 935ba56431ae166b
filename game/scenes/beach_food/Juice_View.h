#pragma once
// The juice stall of the beach, beach level 4. One scene holds one customer, who orders one of the
// two ready drinks in the fruit basket (a tap on the right one fills its glass) or a mixed juice:
// the lid off the juicer, the two ordered fruits from the shelf into the jar, the ordered liquid
// poured in (the water bottle uncapped first), the lid on, the mixer on and after 2 s off, the lid
// off again and the jar poured into the glass that slides in. The filled glass goes to the
// customer, who drinks and pays a burst of coins; 5.4 s after the serve the stall makes a fresh
// copy of itself for the next customer, twelve a visit, after which the panel's end-of-level menu
// opens and its home button leads through the exit popup back to the beach map. What a copy must
// hand on lives in the globals `customer`, `First_Time_Play` and `ShowAdsOnes`; the steps of an
// order live in the nodes' tags, opacities and names. Nothing is stored.
#include <array>
#include <string>

#include "eng/scene/TimerHandle.h"
#include "services/SceneLayer.h"
#include "services/mechanics/CustomerLoop.h"
#include "services/mechanics/SoundWindow.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* stn_Juice_View;
extern Hand_Indication* Hand_JV;

class Juice_View : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Juice_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The first customer of a visit: the shelf, bottles, drinks and napkin come in.
    void Enter_Effect();
    /// Every later customer: all of it in place at once.
    void Stop_Entry_Effect();

    // The customer's own cycle: an idle step every 1.3 s, sad 12 s after the last cheer.
    void Animation_Play();
    void SadAnimation();
    void ActivityAnimation();
    void TapCall();
    /// A praised step: a praise clip and the customer's cheer, unless one came within 1.3 s.
    void appriciation();
    /// A wrong ready drink: an error clip, unless a clip came within 1.3 s.
    void wrong_appriciation();

    /// Draws the order and puts it in the bubble's slots.
    void Random_Popup_Item();
    /// 1 opens the bubble with the order drawn and its first hint; 2 closes it.
    void Popup_Entry_Exit(int how);
    /// The hint of the order's step.
    void Hint_Popup();
    /// The mixer runs: its sound, the juice turning and taking the fruit's colour.
    void Juice_Water_Anim();
    /// The juicer comes apart into the scene so that its jar can be carried.
    void Parent_Change_Method();
    /// The next customer: a fresh copy of the stall through a 0.01 s fade.
    void ReplaceScene();

    static constexpr int kCustomersAVisit = 12;
    static constexpr int kFruits = 7;
    static constexpr int kLiquids = 3;
    static constexpr int kReadyDrinks = 2;
    static constexpr int kGlasses = 3;
    static constexpr int kBubbleSlots = 5;
    static constexpr int kJuicerParts = 5;
    static constexpr int kJarSlots = 2;

private:
    Juice_View() = default;

    void buildPanelAndHints();
    void buildScenery();
    void buildStall();
    void buildShelf();
    void buildBottlesAndDrinks();
    void buildJuicer();
    void buildGlasses();
    void buildBubble();
    void openBubbleAfterTheEntry();
    void swingBaskets();

    /// The customer cheers: an activity, the idle chain afresh and the sad turn 12 s away.
    void cheer();
    [[nodiscard]] bool gateClosed() const;
    [[nodiscard]] bool pickLocked() const;
    void lockPicks();

    // The began tests, in the order they run.
    void pickFruit(eng::Vec2 world, eng::Vec2 p);
    void tapReadyDrink(eng::Vec2 world);
    void takeBottle(eng::Vec2 world, eng::Vec2 p);
    void tapLid(eng::Vec2 world);
    void tapMixer(eng::Vec2 world);
    void takeJar(eng::Vec2 world, eng::Vec2 p);
    void takeGlass(eng::Vec2 world, eng::Vec2 p);
    // The drops at the lift.
    void dropJar();
    void dropFruit();
    void dropLiquid();
    void dropGlass();
    void serve(eng::Sprite* glass);

    void lidOff();
    void lidOn();
    void mixerOn();
    void mixerOff();
    void slideGlassIn();

    /// Where a node stands in the scene layer (the shelf and juicer layers stand an inset left).
    [[nodiscard]] eng::Vec2 pointOf(const eng::Node* node) const;
    /// Whether the node's box holds the finger, both in the node's parent's space.
    [[nodiscard]] static bool holds(const eng::Node* node, eng::Vec2 world);
    /// The node's own rectangle, unscaled, centred where it stands in the scene layer.
    [[nodiscard]] eng::Rect dropArea(const eng::Node* node) const;
    /// Where a hint of a node starts or ends (a spot of the hint table).
    [[nodiscard]] eng::Vec2 hintSpot(int spot) const;
    [[nodiscard]] eng::Sprite* orderedGlass() const;
    [[nodiscard]] eng::Sprite* shelfFruit(int n) const;
    [[nodiscard]] bool bothFruitsIn() const;
    /// Orange when the second fruit ordered is the orange, else yellow.
    [[nodiscard]] eng::Color3B juiceColour() const;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    CustomerLoop m_loop;
    SoundWindow m_praiseWindow;  // the cool-down of every clip and its cheer, on the back background
    eng::TimerHandle m_sadTurn;  // 12 s after the last cheer

    eng::Sprite* m_back = nullptr;
    eng::Sprite* m_sky = nullptr;  // the busy marker; tag 1 once a liquid is in
    eng::SkeletonAnimation* m_sea = nullptr;
    eng::SkeletonAnimation* m_customer = nullptr;
    eng::Sprite* m_trash = nullptr;         // the idle and sad chains
    eng::Sprite* m_shelfSubPart = nullptr;  // the pick lock
    eng::Sprite* m_shopTop = nullptr;
    std::array<eng::Sprite*, 2> m_baskets{};  // back, front
    eng::Node* m_shelfLayer = nullptr;
    std::array<eng::Sprite*, kFruits> m_fruits{};
    std::array<eng::Sprite*, kLiquids> m_bottles{};
    eng::Sprite* m_cap = nullptr;
    std::array<eng::Sprite*, kReadyDrinks> m_readyDrinks{};
    eng::Sprite* m_napkin = nullptr;
    eng::Node* m_juicerLayer = nullptr;
    std::array<eng::Sprite*, kJuicerParts> m_juicer{};  // base, opening, jar, lid, mixer button
    std::array<eng::Sprite*, kJarSlots> m_jarSlots{};
    eng::ProgressTimer* m_jarFill = nullptr;
    eng::ParticleSystem* m_milkPour = nullptr;
    eng::ParticleSystem* m_waterPour = nullptr;
    eng::Sprite* m_juice = nullptr;
    std::array<eng::Sprite*, kGlasses> m_glasses{};
    eng::ProgressTimer* m_glassFill = nullptr;
    eng::ParticleSystem* m_glassPour = nullptr;
    eng::Sprite* m_carriedFruit = nullptr;
    eng::Sprite* m_bubble = nullptr;
    std::array<eng::Sprite*, kBubbleSlots> m_bubbleSlots{};
    eng::Vec2 m_jarHome, m_lidHome;  // in the scene layer, once the juicer has come apart

    int Order_Type = 0;     // 1 ready drink 1, 2 ready drink 2, 3 mixed juice
    int Order_Fruit_1 = 0;  // 1 to 4
    int Order_Fruit_2 = 0;  // 5 to 7
    int Order_Liquid = 0;   // 1 water, 2 and 3
    std::string Order_Fruit_1_File, Order_Fruit_2_File, Order_Liquid_File;
    int Hint_Step = 0;
    int Picked_Fruit = 0;
    int Picked_Liquid = 0;
    int Jar_Held = 0;
    int Picked_Glass = 0;
    int Top_Z = 0;
    unsigned int Mixer_Sound_Id = 0;
    bool Customer_Reacted = false;
};
