#pragma once
// The bathtub close-up, pushed by the bathroom hub when the child taps the unlocked tub. The
// bottle slides in; dragged onto the spot over the tub it pours, travelling along the rim while
// the liquid spreads over the tub for 6 s. Then the brush comes, and sixteen patches are scrubbed
// away (the liquid fading a step with every stroke on a patch). With the last patch the close-up
// sets isBathTubZoomViewDone and pops back to the hub 2 s later.
#include <array>

#include "scenes/bathroom/BathroomCloseUp.h"
#include "services/mechanics/RubOut.h"

namespace eng {
class ProgressTimer;
class Sprite;
}  // namespace eng

extern setting_panel* setting_BathTub;
extern Hand_Indication* hand_BathTub;

class BathTubZoomView : public BathroomCloseUp {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BathTubZoomView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;

    /// The hint for the tool in hand: the arrow over the spot for the bottle, the hand over the
    /// first patch left for the brush.
    void setIndication();

    static constexpr int kPatches = 16;

private:
    enum class Tool { None, Bottle, Brush };

    BathTubZoomView() = default;
    void buildTub();
    void pour();
    void poured();
    void scrubbed();
    [[nodiscard]] eng::Sprite* toolSprite() const;

    eng::Sprite* m_bottle = nullptr;
    eng::Sprite* m_brush = nullptr;
    eng::ProgressTimer* m_liquid = nullptr;
    eng::Sprite* m_probe = nullptr;
    RubOut m_patches;

    Tool m_tool = Tool::None;
    bool m_dragging = false;
    bool m_done = false;
};
