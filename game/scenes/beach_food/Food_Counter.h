#pragma once
// The food counter of the beach, beach level 15. One copy of the scene serves one order of a list:
// the bubble shows a hot dog, a sandwich, a burger or a portion of fries, and the child builds it on
// the plate piece by piece (the bun or the bread from the shelf, toppings from the trays, the
// sausage cooked on the stove, the fries fried and lifted out with the scoop, a sauce or a
// seasoning from the bottles), then drags the plate to the customer's mouth, which pays a burst of
// coins. The scene then replaces itself, without a transition, with a fresh copy for the next order;
// after the last one the panel's end-of-level menu opens, and its home button leads through the exit
// popup back to the beach map. The list and the order being served outlive each copy in the class's
// statics; which piece comes next lives in the scene's own counters and the plate's tag; nothing is
// stored.
#include <array>
#include <string>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/CustomerLoop.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Layer;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* food_setting;
extern Hand_Indication* food_hand_indication;

class Food_Counter : public SceneLayer {
public:
    // The orders: 1 hot dog, 2 sandwich, 3 burger, 4 fries.
    static constexpr int kHotDog = 1, kSandwich = 2, kBurger = 3, kFries = 4;
    static constexpr int kPieces = 6, kTrays = 8, kShelfItems = 6, kBottles = 4;
    /// What the beach map hands the counter: sandwich, burger, hot dog and fries, three times.
    static constexpr std::array<int, 12> kBeachOrders = {2, 3, 1, 4, 2, 3, 1, 4, 2, 3, 1, 4};

    /// Keeps exactly `count` orders of `orders` for every copy to come and opens the counter on the
    /// one at `index`. A list it cannot serve (none, an index outside it, an order other than 1 to 4
    /// anywhere in it) is refused whole: one log line, and the end-of-level menu with no customer.
    static eng::Ptr<eng::Scene> createScene(int* orders, int index, int count);
    /// The counter on the first of the beach map's orders.
    static eng::Ptr<eng::Scene> createBeachScene();

    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Food_Counter"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Does nothing: the counter keeps its full height.
    void viewScale() {}

    /// Draws the order (the sauce, the toppings, the seasoning) and names the plate's pieces.
    void Image_String_Store();
    /// The order's pictures and names into the bubble's pieces, placed for the order.
    void Popup_Item_create();
    void Plate_Food_Position();
    /// The first order: the trays, bottles and shelf items come in, the fire starts, the shop's top
    /// unrolls and the bubble opens.
    void Entry_Effect();
    /// Later orders: everything stands in its place at once, and the bubble opens.
    void set_position();

    // The customer.
    void idel_animation();
    void SadAnimation();
    void ActivityAnimation();

    /// The food is ready: the plate takes the ready tag and the hand points to the customer.
    void check_complete();
    /// A drag that placed nothing: what is in hand goes back where it came from.
    void Tool_End();
    /// The next order in a fresh copy, or, after the last, the falling stars and the end-of-level menu.
    void replace_scene();

private:
    Food_Counter() = default;

    void buildPanelAndHints(bool serving);
    void buildScenery();
    void buildStall();
    void buildOrder();
    void buildPlate();
    void openBubble();
    void firstHint();

    void pickTray(int k, eng::Vec2 p);
    void pickShelfItem(int k, eng::Vec2 p);
    void pickBottle(int k, eng::Vec2 p);
    void carry(const std::string& picture, eng::Vec2 p);
    void dropped();
    void dropOnPlate();
    void placement();
    void frying();
    void cooking();
    void saucePour();
    void nextHint();
    void servePlate();
    void clearPicks();

    [[nodiscard]] eng::Sprite* piece(int n) const;
    [[nodiscard]] eng::Rect plateBox() const;

    // The order list of the whole chain of copies.
    static std::vector<int> Food_Order_List;
    static int Food_Order_Index;
    static int Food_Order_Count;

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    CustomerLoop m_loop;

    eng::Sprite* m_back = nullptr;   // the idle carrier
    eng::Sprite* m_sky = nullptr;    // the sad carrier
    eng::Sprite* m_water = nullptr;  // the back key's guard
    eng::Sprite* m_shopTop = nullptr;
    std::array<eng::Sprite*, kTrays> m_trays{};
    std::array<eng::Sprite*, kShelfItems> m_shelfItems{};
    std::array<eng::Sprite*, kBottles> m_bottles{};
    eng::ParticleSystem* m_fire = nullptr;
    eng::Sprite* m_stoveSausage = nullptr;
    eng::Sprite* m_oil = nullptr;
    eng::Sprite* m_scoop = nullptr;
    eng::Sprite* m_carried = nullptr;
    eng::Sprite* m_bubble = nullptr;
    std::array<eng::Sprite*, kPieces> m_bubblePieces{};
    eng::Layer* m_plateLayer = nullptr;
    eng::Sprite* m_plate = nullptr;
    std::array<eng::Sprite*, kPieces> m_platePieces{};
    eng::Sprite* m_plateTarget = nullptr;

    int m_orderType = 0;              // 1 to 4; 0 while no order is served
    int m_nextPiece = 1;              // the plate piece the next accepted drop fills
    int m_sauce = 0;                  // s, 1 or 2
    std::array<int, 3> m_toppings{};  // m1 to m3
    int m_seasoning = 0;              // t, 3 or 4
    std::array<std::string, kPieces> m_pieceNames;
    std::array<int, kShelfItems> m_shelfStage{};
    int m_trayPick = 0, m_shelfPick = 0, m_bottlePick = 0;
    bool m_sausageCarried = false, m_scoopCarried = false, m_plateCarried = false;
};
