#pragma once
// The court tiles repair, pushed by the volleyball court when its drill opens a crack. Three tools
// take turns at the right and left edges: the drill breaks the four broken tiles out (each shakes
// and shrinks for 2 s), the shovel scrapes the rubble away (a canvas measured by a grid of cells;
// the new tiles and the line guides fade in after it), and the brush paints the court's five lines
// step by step along a marker, then its centre circle and its two end arcs dot by dot. Three
// seconds after the last dot the scene pops and the court's waiting sequence goes on. No coins, no
// progress; left through the panel's exit popup like any play scene.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/CanvasRubOut.h"
#include "services/mechanics/DotTrail.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

/// The scene's hint layer and panel while the scene exists.
extern Hand_Indication* Tiles_repair;
extern setting_panel* Tiles_Setting;

class Tiles_Repair : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Tiles_Repair"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The drill home, or away once the fourth tile is out (the shovel comes in).
    void Tool_End();
    /// The shovel home, or away once the rubble is cleared (the brush comes in).
    void Tool_Shovel_End();
    /// The brush home, or away once the last dot is painted (the scene pops 3 s later).
    void Tool_Color_Brush_End();
    /// The shovel's stamps along the last finger movement.
    void Render_Move();
    /// Hint and praise after a painting step on the lines.
    void Hand_Indication_Func();

    static constexpr int kTiles = 4;
    static constexpr int kLines = 5;  // slots 1 to 5; slot 0 stands in, full, so that line 1 can start
    static constexpr int kArcs = 3;
    static constexpr int kDots = 55;
    static constexpr int kColumns = 15, kRows = 13;
    static constexpr int kClearedEnough = 185;
    /// Where arc dot k (1 to 55) lies, design units.
    [[nodiscard]] static eng::Vec2 arcDot(int k);

private:
    enum class Held { None, Drill, Shovel, Brush };
    struct LineSlot {
        eng::ProgressTimer* guide = nullptr;
        eng::ProgressTimer* paint = nullptr;
    };

    Tiles_Repair() = default;

    void buildPanelAndHints();
    void buildCourt();
    void buildRubble();
    void buildTools();
    void buildLines();
    void buildArcs();

    void pickTool(eng::Vec2 p);
    void drill();
    void drilled(int tile);
    void rubbleCleared();
    void paintLines();
    void paintLineStep(int line);
    void paintArcs();
    void dotPainted(int dot);
    [[nodiscard]] bool lineFull(int slot) const;
    [[nodiscard]] float linePaint(int slot) const;
    /// The hand from A to B for ever (rotation 180 unless told), after the delay.
    void handMoves(eng::Vec2 from, eng::Vec2 to, float delay = 0, int rotation = 180);
    void handTaps(eng::Vec2 at, int rotation);
    /// "toolComplete.plist" with its sound at the point, at once.
    void burstAt(eng::Vec2 at);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_courtBase = nullptr;  // also the scraping and painting sounds' gate
    std::array<eng::Sprite*, kTiles> m_tiles{};
    eng::Sprite* m_newTiles = nullptr;
    eng::Sprite* m_drill = nullptr;
    eng::Sprite* m_shovel = nullptr;
    eng::Sprite* m_brush = nullptr;
    eng::ParticleSystem* m_drillDust = nullptr;
    eng::ParticleSystem* m_brushPaint = nullptr;
    eng::Sprite* m_marker = nullptr;
    std::array<LineSlot, kLines + 1> m_lines{};
    std::array<eng::ProgressTimer*, kArcs> m_arcs{};
    std::array<eng::Sprite*, kArcs> m_arcGuides{};

    ToolColumn m_tools;
    TargetSpots m_tileSpots;
    CanvasRubOut m_rubble;
    DotTrail m_dots;
    SoundWindow m_sound;

    Held m_held = Held::None;
    eng::Vec2 m_touch, m_previousTouch;  // the last move's two points
};
