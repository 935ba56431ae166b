#pragma once
// The ladies' washroom, the swimming menu's second entry, opened through a 1 s fade. The hall is
// cleaned first: six pieces of rubbish into the bin, then nine floor dirts with the sponge and
// fourteen wall dirts with the web brush. Then arrows point at the four cabin doors; a door pushes
// its cabin, which sets its flag in `is_toilet_clean` and pops itself. While a cabin is open
// (`touch_manage`) the hall ignores every touch. On the first frame with all four cabins done the
// end-of-level menu is 3 s away. Nothing is recorded.
#include <array>

#include "scenes/pool/PoolCleaning.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

extern setting_panel* setting_ladies_washroom;
/// Entries 1 to 9 while the hall exists; the others stay empty.
extern Hand_Indication* hand_ladies_washroom[15];

class ladies_washroom : public PoolCleaning {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "ladies_washroom"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Both tools done: the four door arrows.
    void check_done();
    /// Every frame: once all four cabins are done, the end (once).
    void isAllViewDone();

    static constexpr int kCabins = 4;
    static constexpr int kRubbish = 6;
    static constexpr int kPanelTag = 1001;

private:
    ladies_washroom() = default;

    void buildHall();
    bool tapDoor(eng::Vec2 p);

    void rubbishDone() override;
    void toolDone(int tool) override;

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_background = nullptr;
    std::array<eng::Sprite*, kCabins> m_doors{};
    int m_toolsFinished = 0;
    int m_currentCabin = 0;
};
