#pragma once
// Cabin 4 of the ladies' washroom, pushed by the hall without a transition: dirty water stands in
// the toilet. The plunger is dragged from the floor onto its seat in the toilet and pressed again
// and again, each press shrinking the water, until the tenth takes it away; the bin then rises into
// view and four pieces of rubbish go into it (pickable from the moment the plunger is seated, and
// counted on the drop area even before the bin has come). Once the toilet is clear and all four
// are in, stars fall, the cabin's flag in `is_toilet_clean` is set and 4 s later the cabin clears
// `touch_manage` and pops back to the hall. The back key is off for the cabin's life and the cabin
// keeps its full height.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class SkeletonAnimation;
class Sprite;
}  // namespace eng

extern setting_panel* setting_ladies_toilet_clean;
/// Entries 1 to 9 while the cabin exists; the others stay empty.
extern Hand_Indication* hand_ladies_toilet_clean[15];

class ladies_toilet_clean : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "ladies_toilet_clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;

    /// The plunger hint while the water stands, else the first piece of rubbish still out.
    void checkIndication();
    /// One press of the seated plunger.
    void toilet_cleaner_action();
    /// The bin rises into view (1 s) and the rubbish hint starts.
    void dustbin_entry();
    /// Clears `touch_manage` and pops the cabin.
    void back_to_mainview();

    static constexpr int kHintLayers = 9;
    static constexpr int kRubbish = 4;

private:
    ladies_toilet_clean() = default;

    void buildCabin();
    bool takeRubbish(eng::Vec2 p);
    void plungerTouched(eng::Vec2 p);
    void dragPlunger(eng::Vec2 p);
    void binCarried();
    /// Stars, the flag, and the pop 4 s later: once the toilet is clear and the fourth piece is in.
    void finish();

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_plunger = nullptr;
    eng::SkeletonAnimation* m_water = nullptr;
    BinCountdown m_rubbish;
    bool m_plungerDragging = false;
    bool m_waterGone = false;
    bool m_allBinned = false;
};
