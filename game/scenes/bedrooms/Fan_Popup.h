#pragma once
// The close-up of the second bedroom's fan, pushed by the bedroom inside a 1 s fade when the child
// carries the sixth tool onto the dusty fan. Its four-tool panel slides in at once: three tools
// each rub two layers of dust off the fan, and the fourth, carried onto the fan, pushes the wire
// close-up inside a 0.5 s fade and counts as used once that has popped back. With all four used,
// stars fall, input goes off and the close-up pops itself 2 s later; the bedroom switches input
// back on when its own wait runs out. The exit popup (back key or home) leads to the house menu.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/PanelTools.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The close-up's panel and hint layer while it exists.
extern setting_panel* FP_Setting;
extern Hand_Indication* FP_Hand;

class Fan_Popup : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Fan_Popup"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hand over what the tool in hand acts on next.
    void Panel_Tool_Hint_Func();
    /// The thumb of the tool in hand shows tool picture `number` (4 shows 6) while `inUse` is not 0,
    /// else its thumb picture.
    void Tool_Image_Change(int number, int inUse);

    static constexpr int kTools = 4;
    static constexpr int kLayersPerTool = 2;

private:
    Fan_Popup() = default;

    void buildPanelAndHints();
    void buildFanAndTools();
    /// The touch-end steps; also run when a tool is finished with the finger down, and by the wire
    /// close-up's done step.
    void endTouch();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    PanelTools m_tools;
    int m_nextZ = 0;
};
