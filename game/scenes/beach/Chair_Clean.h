#pragma once
// The beach chair cleaning, which no menu opens (only `--scene Chair_Clean`). A chair stands on the
// sand; four tools are taken in any order from a side panel that stays put: the rubbish picker
// carries five pieces into the bin, the towel picker four dirty towels into the laundry basket (one
// basket, two looks, that comes in with its picker), the sponge rubs away four patches and the web
// tool two cobwebs. Each cleaned object pays a burst. Once all four are done stars fall and, 3 s
// later, the scene fades to the chair's decoration after an interstitial request. While the scene
// exists it hides the ad banner every second. Left through the panel's exit popup, wherever the
// area code says.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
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
extern setting_panel* CC_Setting;
extern Hand_Indication* Hand_Chair_Clean;

class Chair_Clean : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<Chair_Clean> create();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Chair_Clean"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// Hides the ad banner (every second while the scene lives).
    void hideads();
    /// The tool panel slides in.
    void Panal_entry();
    /// The hint for the current tool.
    void Show_Indication();
    /// 1 brings the basket in with the current picker's look, 2 sends it away.
    void Dustbin_Action(int mode);
    /// Ends the use of tool k (1 to 4): a carried object goes home, the icon to its slot; a tool
    /// taken since is left in the finger.
    void Tool_End(int tool);
    /// The hand-over to the decoration.
    void Go_To_Decoration_View();
    void EnabledKeyBack();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kTools = 4;
    static constexpr int kRubbish = 5;
    static constexpr int kTowels = 4;
    static constexpr int kPatches = 4;
    static constexpr int kWebs = 2;

private:
    Chair_Clean() = default;

    void buildPanelAndHints();
    void buildScenery();
    void buildChairAndDirt();
    void buildToolPanel();

    void pickerMove(int tool, eng::Vec2 p);
    void dropped(int tool, int object);
    void toolDone(int tool);
    void endCheck();
    [[nodiscard]] BinCountdown& picker(int tool) { return tool == 1 ? m_rubbish : m_towels; }
    [[nodiscard]] bool gripHolding() const;
    void setGrip(bool holding);
    [[nodiscard]] eng::Sprite* icon(int tool) const { return m_icons[static_cast<size_t>(tool - 1)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_ground = nullptr;
    eng::Sprite* m_beachObject = nullptr;
    eng::Sprite* m_toolPanel = nullptr;
    eng::Sprite* m_basketBack = nullptr;
    eng::Sprite* m_basketFront = nullptr;
    eng::Sprite* m_carriedRubbish = nullptr;
    eng::Sprite* m_carriedTowel = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    eng::ParticleSystem* m_webDust = nullptr;
    std::array<eng::Sprite*, kTools> m_icons{};
    std::array<eng::Sprite*, kTowels> m_towelSprites{};

    ToolColumn m_column;
    BinCountdown m_rubbish;
    BinCountdown m_towels;
    RubOut m_patches;
    RubOut m_webs;
    SoundWindow m_spongeSound;
    SoundWindow m_webSound;

    int m_current = 0;  // the last tool picked, 1 to 4
    bool m_inUse = false;
    std::array<bool, kTools + 1> m_done{};  // from 1
    bool m_ended = false;
};
