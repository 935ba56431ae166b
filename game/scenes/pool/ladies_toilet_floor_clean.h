#pragma once
// Cabin 2 of the ladies' washroom, pushed by the hall without a transition: five pieces of rubbish
// into the bin standing by the door (each counts the moment it touches the drop area), then the
// wall stains, cobwebs, floor stains and water stains with tools 2 to 5 of the house rooms' column
// (tool 1's place stays empty), then the bucket, the shower and the wall crack repaired in their
// popups. The wall crack sets the cabin's flag in `is_toilet_clean`; 2 s later the cabin clears
// `touch_manage` and pops back to the hall. The panel stays shown throughout, the back key is off
// for the cabin's life and the cabin keeps its full height.
#include <array>

#include "scenes/pool/CabinRepairs.h"
#include "services/mechanics/CleaningRoom.h"

class Hand_Indication;
class setting_panel;

extern setting_panel* setting_toilet_floor_clean;
/// Entries 0 to 9 while the cabin exists; the others stay empty.
extern Hand_Indication* hand_toilet_floor_clean[15];

class ladies_toilet_floor_clean : public CleaningRoom {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "ladies_toilet_floor_clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;

    /// The first piece of rubbish still out, led to the bin.
    void checkIndication();
    /// At the fourth family: the column leaves for good 2 s later and the bucket unlocks.
    void Done_AllTool() override;
    /// Clears `touch_manage` and pops the cabin.
    void back_to_mainview();

    static constexpr int kHintLayers = 10;
    static constexpr int kRubbish = 5;

private:
    ladies_toilet_floor_clean() = default;

    void rubbishCounted(bool last) override;

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers> m_hints{};
    CabinRepairs m_repairs;
    bool m_rubbishDone = false;
    bool m_toolsLeft = false;
};
