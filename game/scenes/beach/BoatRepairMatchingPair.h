#pragma once
// The parts popup of the water-scooter repair, pushed 0.4 s after the pliers pull the broken screw.
// Eight spare parts lie on a board; three of them, drawn at random, are wanted and shown faded in
// three slots at the top. The child drags each wanted part to its slot, where it snaps in as soon
// as it comes close enough, for a coin burst; two seconds after the third part the popup pops
// itself and the scooter scene goes on. Its exit popup leads to the beach map like the scooter's.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The popup's panel and hint layer while the popup exists.
extern setting_panel* BoatMatching_setting;
extern Hand_Indication* Hand_Boat_Pair;

class BoatRepairMatchingPair : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BoatRepairMatchingPair"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Fills the order with 1 to 8 and shuffles it from the `rand` stand-in; the first three are wanted.
    void generate_random();
    void EnabledKeyBack();
    /// Does nothing: the popup keeps its full height.
    void viewScale() {}

    static constexpr int kParts = 8;
    static constexpr int kWanted = 3;

private:
    BoatRepairMatchingPair() = default;

    void buildPanelAndHints();
    void buildBoard();
    void buildSlots();
    [[nodiscard]] eng::Vec2 onBoard(eng::Vec2 p) const;
    void placeCarried();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Node* m_board = nullptr;
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, kParts> m_parts{};
    std::array<eng::Sprite*, kWanted> m_slots{};
    std::vector<int> m_order;
    SnapFit m_fit;
    int m_placed = 0;
    bool m_done = false;
};
