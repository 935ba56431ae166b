#pragma once
// The toilet level, room 8 of the second house's menu, opened through a 1 s cross-fade. Four tools
// wait on a panel that slides in from the right: the cobweb and floor tools first, in either order,
// then the stain and water-mark tools. When all four are done a ring pulses on the toilet; its tap
// pushes the inside of the toilet (ToilateCleanView). Back from there with the toilet clean, the
// level is marked done and the end-of-level menu opens; its home button leads back to the second
// house's menu.
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/SidePanelTools.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

extern setting_panel* setting_Toilate;
/// Entries 1 to 19 while the level exists; entry 0 stays empty.
extern Hand_Indication* hand_Toilate[20];

class ToilateView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "ToilateView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool panel, waiting one window width to the right of its home.
    void createPanel();
    /// The panel slides home unless every tool is done; once the first pair is done the second
    /// pair takes its place.
    void panelIn();
    /// Every frame: back from the inside of the toilet with it clean, the level ends (once).
    void checkView();
    /// The tool sound's window closes: the next move may start it again.
    void resetSFX();

    static constexpr int kTools = 4;
    static constexpr int kHintLayers = 19;
    static constexpr int kInsideDirt = 8;

private:
    ToilateView() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildTools();

    bool tapToilet(eng::Vec2 p);
    void showArrows(int tool);
    void dirtCleared(int tool, int dirt);
    void toolDone(int tool);
    void hideArrows(int tool);

    setting_panel* m_panel = nullptr;
    std::array<Hand_Indication*, kHintLayers + 1> m_hints{};  // entry 0 stays empty
    eng::Sprite* m_toilet = nullptr;
    std::array<eng::Sprite*, kInsideDirt> m_insideDirt{};
    SidePanelTools m_tools;
    std::array<std::vector<eng::Sprite*>, kTools> m_families;  // handed to the tools at set-up
};
