#pragma once
// The volleyball court, beach level 11, opened by the beach map through a 1 s fade. Eight pieces of
// rubbish go into a bin first; then a tool panel slides in from the left with four tools, each taken
// only once the one before it is done: the broom sweeps the dust off the court (scrubbed away on a
// canvas, measured by a grid of cells), the sponge wipes four puddles that drift away from it, the
// drill opens a crack and pushes the court tiles repair, and the ball goes flat and pushes the ball
// repair (Volleyball_Popup). When that has popped, stars fall and the panel's end-of-level menu
// opens; home leads through the exit popup back to the beach map (area code 7). Nothing is saved
// but the coins.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/BinCountdown.h"
#include "services/mechanics/CanvasRubOut.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The scene's hint layer and panel while the scene exists.
extern Hand_Indication* Vollyball_View;
extern setting_panel* Vollyball_View_setting;

class Volleyball_Full_View : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Volleyball_Full_View"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// After the delay the tool panel slides in (0.5 s, eased back-out).
    void Panel_Enter(float delay);
    /// After the delay the tool panel jumps out of sight.
    void Panel_Exit(float delay);
    /// The tool in use goes home straight and plain; the panel comes back.
    void Tool_End();
    /// The broom's stroke for the last move.
    void Render_Move();
    /// The sponge pushes puddle i (0 to 3) away from it and sounds.
    void Water_Move(int puddle);
    /// The drilled crack's end: the tiles repair, then the drill done.
    void Panel_Drill_Action();
    /// The ball goes flat, the ball repair, then the court's end.
    void Panel_Ball_Action();

    static constexpr int kRubbish = 8;
    static constexpr int kTools = 4;
    static constexpr int kPuddles = 4;
    static constexpr int kCracks = 2;

private:
    Volleyball_Full_View() = default;

    void buildPanelAndHints();
    void buildScenery();
    void buildDust();
    void buildPuddlesAndRubbish();
    void buildBin();
    void buildToolPanel();
    void buildParticles();

    bool pickRubbish(eng::Vec2 p);
    void pickTool(eng::Vec2 p);
    void carryRubbish(eng::Vec2 p);
    void dropped(int piece);
    void sweep();
    void broomDone();
    void wipe();
    void spongeDone();
    void drill();
    void drilled(int crack);
    void drillDone();
    void ballRepaired();
    /// The hand from near tool t's home to the point, for ever.
    void hintFromTool(int t, eng::Vec2 to, float delay);
    [[nodiscard]] eng::Sprite* tool(int t) const { return m_tools[static_cast<size_t>(t - 1)]; }
    [[nodiscard]] bool done(int t) const { return Tool_Done[static_cast<size_t>(t - 1)]; }

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_soundGate = nullptr;  // the back of the court
    eng::Sprite* m_court = nullptr;      // the cracked court, clean after the tiles repair
    eng::Sprite* m_dust = nullptr;       // baked into the canvas, never seen itself
    eng::Sprite* m_binBody = nullptr;
    eng::Node* m_toolPanel = nullptr;
    std::array<eng::Sprite*, kTools> m_tools{};
    std::array<eng::Sprite*, kCracks> m_cracks{};
    std::array<eng::Sprite*, kCracks> m_crackTops{};
    eng::ParticleSystem* m_dustParticles = nullptr;
    eng::ParticleSystem* m_waterParticles = nullptr;
    eng::ParticleSystem* m_drillParticles = nullptr;

    BinCountdown m_rubbish;
    ToolColumn m_column;
    CanvasRubOut m_canvas;
    RubOut m_puddles;
    TargetSpots m_crackSpots;
    SoundWindow m_wipeSound;

    int Top_Z = 5;
    int Held_Tool = 0;  // 1 to 4 while a tool is in use
    std::array<bool, kTools> Tool_Done{};
    eng::Vec2 m_touch, m_previousTouch;  // the last move's two points
};
