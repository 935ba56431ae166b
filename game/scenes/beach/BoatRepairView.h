#pragma once
// The water-scooter repair, beach level 1, opened by the beach map through a 1 s fade. A scooter
// rocks on the sea; a side panel shows three tool rounds a page, and exactly one tool can be taken
// at a time, in a fixed order: the extinguisher puts out three fires, the towel wipes seven patches
// of grass and soot, tool 3 rubs out three scratches, the torch works over three welds (the panel
// turns to its second page by itself after the scratches), the pliers pull the broken screw and
// push the parts popup (BoatRepairMatchingPair), and the hammer knocks the damaged part away, after
// which stars fall and the panel's end-of-level menu opens. Left through the exit popup to the beach
// map (area code 7). Nothing is saved but the coins.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* Boatrepair_setting;
extern Hand_Indication* Hand_Boat_Repair;

class BoatRepairView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "BoatRepairView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The tool panel slides in and its first page's rounds grow; or it slides out.
    void Panal_Entry();
    void Panal_Exit();
    /// Shows the page the page member holds.
    void Next_Prev_Action();
    /// The arrow over tool k's (1 to 6) next target.
    void ShowHint(int k);
    void EnabledKeyBack();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kTools = 6;
    static constexpr int kFires = 3;
    static constexpr int kDirts = 7;
    static constexpr int kMarks = 3;  // scratches, and welds

private:
    BoatRepairView() = default;

    void buildPanelAndHints();
    void buildScenery();
    void buildScooter();
    void buildFiresAndFollowers();
    void buildToolPanel();
    void buildTools();

    bool turnPage(eng::Vec2 p);
    void takeTool(eng::Vec2 p);
    void putOutFires();
    void rub(RubOut& family);
    void counted(int tool, eng::Node* target, eng::Vec2 at);
    void finishTool(int tool);
    /// The next round (tool k, 1 to 6) is the one that can be taken; its icon pulses.
    void openRound(int k);
    void pliersStep();
    void afterThePopup();
    void hammerStep();
    void endDrag();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_hills = nullptr;
    eng::Node* m_scooter = nullptr;  // the rocking group
    eng::Sprite* m_damagedPart = nullptr;
    eng::Sprite* m_flash = nullptr;
    eng::Sprite* m_screwInjury = nullptr;
    eng::Sprite* m_toolPanel = nullptr;
    eng::Sprite* m_carried = nullptr;
    eng::Sprite* m_downArrow = nullptr;
    eng::Sprite* m_upArrow = nullptr;
    std::array<eng::Sprite*, kTools> m_rounds{};
    std::array<eng::Sprite*, kTools> m_icons{};
    std::array<eng::ParticleSystem*, kFires> m_fires{};
    std::array<eng::ParticleSystem*, kFires> m_smokes{};
    eng::ParticleSystem* m_spray = nullptr;
    eng::ParticleSystem* m_towelDust = nullptr;
    eng::ParticleSystem* m_scratchDust = nullptr;
    eng::ParticleSystem* m_sparks = nullptr;

    ToolColumn m_column;
    RubOut m_dirts;
    RubOut m_scratches;
    RubOut m_welds;
    SoundWindow m_toolSound;
    int m_page = 0;
    int m_selectedTool = 0;  // 1 to 6 while a tool is held
    int m_stepCounter = 0;
    unsigned int m_fireSound = 0;
};
