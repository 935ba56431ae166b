#pragma once
// The washbasin close-up, pushed by the bathroom hub when the child taps the unlocked washbasin.
// In a fixed order the child taps away the object that covers the basin, scrubs fourteen outer
// patches with the first brush, puts cleaning liquid on four spots with the bottle, scrubs nine
// inner patches (and the liquid with them) with the second brush, and taps the tap: the basin
// fills for 3 s, stands 1 s and drains; as it drains the end-of-level menu opens and
// isGendiZoomViewDone is set, and 2 s later the close-up pops back to the hub.
#include <array>

#include "scenes/bathroom/BathroomCloseUp.h"
#include "services/mechanics/RubOut.h"

namespace eng {
class Sprite;
}

extern setting_panel* setting_Gendi;
extern Hand_Indication* hand_Gendi;

class GendiZoomView : public BathroomCloseUp {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "GendiZoomView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;

    /// The hand over the next target of the step: an outer patch, a spot, an inner patch.
    void setIndication();

    static constexpr int kOuterDirt = 14;
    static constexpr int kInnerDirt = 9;
    static constexpr int kSpots = 4;

private:
    /// Where the child is: each step's tool can be taken only in that step.
    enum class Step { Cover, Outer, Liquid, Inner, Tap, Water };

    GendiZoomView() = default;
    void buildBasin();
    void buildDirt();

    bool tapCover(eng::Vec2 p);
    bool takeTool(eng::Vec2 p);
    bool runWater(eng::Vec2 p);
    void placeLiquid();
    void outerDone();
    void liquidDone();
    void innerDone();
    void drain();
    /// The step's tool leaves to the right and the next one comes to its resting place.
    void nextTool(eng::Sprite* leaving, eng::Sprite* coming);
    [[nodiscard]] eng::Sprite* stepTool() const;

    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_tap = nullptr;
    eng::Sprite* m_water = nullptr;
    eng::Sprite* m_stream = nullptr;
    eng::Sprite* m_probe = nullptr;
    std::array<eng::Sprite*, 4> m_tools{};
    std::array<eng::Sprite*, kSpots> m_spots{};
    std::array<eng::Sprite*, kInnerDirt> m_inner{};
    RubOut m_outerDirt;
    RubOut m_innerDirt;

    Step m_step = Step::Cover;
    bool m_dragging = false;
    int m_spotsPlaced = 0;
};
