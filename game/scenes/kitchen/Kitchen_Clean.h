#pragma once
// The kitchen room, the first scene of the kitchen level, opened by the house menu's kitchen. The
// child drags 21 pieces of rubbish into a bin whose label counts down, then takes five cleaning
// tools one by one from the tool column and rubs their five families of dirt away. The fifth
// family unlocks the stove, which pushes the stove close-up; once that pops with the stove clean
// the hand points at the oven, whose tap replaces the room with the oven chain. The level ends
// later, in the kitchen hub.
#include <array>

#include "services/mechanics/CleaningRoom.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The room's panel and hint layers while the room exists (hint slots 5 to 7 stay empty).
extern setting_panel* stn_Kitchen;
extern Hand_Indication* hnd_Kitchen[8];

class Kitchen_Clean : public CleaningRoom {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Kitchen_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Every frame until the stove is rewarded: the first frame back from a clean stove close-up.
    void isAllViewComplete();
    /// With all five families finished: the hand blinks on the stove, which may now be tapped.
    void Done_AllTool() override;

private:
    Kitchen_Clean() = default;

    void buildPanelAndHints();
    void buildRoom();
    bool tapStoveOrOven(eng::Vec2 p);

    eng::Sprite* m_stove = nullptr;
    eng::Sprite* m_oven = nullptr;
    eng::Sprite* m_fridge = nullptr;
    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kFamilies> m_hints{};
};
