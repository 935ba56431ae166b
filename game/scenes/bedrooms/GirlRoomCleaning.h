#pragma once
// The girl's room, house level 10, opened by the second house's menu through a 1 s cross-fade.
// Three tools on the left-hand panel rub away the floor dirt, the wall dirt and, once both are
// clean, the web dust; then nine pieces of rubbish go into the bin (only the full bin pays), and
// seven messy things are tapped tidy. The seventh tap saves the room as done and opens the
// end-of-level menu, the only way out (home, yes: the second house's menu).
#include <array>
#include <vector>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/SidePanelTools.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The room's panel and its hint layers (entries 1 to 20) while the room exists.
extern setting_panel* setting_girlroomclean;
extern Hand_Indication* hand_GirlRoomClean[25];

class GirlRoomCleaning : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "GirlRoomCleaning"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool panel and the tools' sprites.
    void createPanel();
    /// Unless all three tools are done, the panel slides home.
    void panelIn();
    /// Once tools 1 and 2 are done, their buttons shrink away and button 3 grows.
    void checkView();
    /// The hint of the stage: the rubbish, the tidy ring, the held tool's next dirt.
    void checkIndication();
    void resetSFX();

    static constexpr int kTools = 3;
    static constexpr int kRubbish = 9;
    static constexpr int kTidy = 7;

private:
    GirlRoomCleaning() = default;

    void buildPanelAndHints();
    void buildRoom();
    void buildDirtAndRubbish();
    void buildBin();

    void takeRubbish(eng::Vec2 p);
    void tidyAt(eng::Vec2 p);
    void binCarried();
    void dirtCleared(int tool, eng::Node* dirt);
    void toolDone(int tool);
    void levelEnd();
    [[nodiscard]] Hand_Indication* hint(int entry) const { return hand_GirlRoomClean[entry]; }

    setting_panel* m_panel = nullptr;
    SidePanelTools m_tools;
    BinCountdown m_rubbish;
    std::array<eng::Sprite*, kTidy> m_tidy{};
    std::array<eng::Sprite*, kTidy> m_messy{};
    std::array<std::vector<eng::Sprite*>, kTools> m_families;  // handed to the tools at set-up
    std::array<eng::Sprite*, 3> m_bin{};                       // the shadow, the bin and its front
    int m_tidyCount = 0;
    bool m_binDone = false;
    bool m_levelDone = false;
};
