#pragma once
// The first beach aquarium's cleaning, opened by the aquarium hub. The fish swims out, the drain
// wheel empties the tank, and the tool panel slides in with four tools called up one after
// another: the spray wets eight spots on the glass, the sponge scrubs the dirty glass away, the cloth
// wipes off the foam the sponge left, and the fourth tool marks the aquarium clean and hands it,
// a second later, to the aquarium decoration. Left early through the panel's exit popup.
// Engine thread only.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/CanvasRubOut.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/TargetSpots.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

/// The scene's panel and hint layer while the scene exists.
extern setting_panel* UP2Aquarium_setting;
extern Hand_Indication* Indication_UP2AqClean;

class UP2_Aquarium_CleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_CleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint for tool k: the arrow on the next dry spot, or the hand across the glass.
    void ShowHint(int k);
    /// Tool k's icon stops pulsing; `delay` seconds later bubble and icon dim and the tool is parked.
    void Disable_Tool(int delay, int k);
    /// `delay` seconds later tool k's bubble and icon are ready and the icon pulses.
    void Enble_Tool(int delay, int k);
    /// The dirt the tool in use wipes, drawn into the canvas once.
    void visitMethod();
    /// An interstitial request and the decoration, with no transition.
    void ReplaceScene();
    void EnabledKeyBack();
    /// Does nothing: this scene keeps its full height.
    void viewScale() {}

    static constexpr int kTools = 4;
    static constexpr int kSpots = 8;

private:
    UP2_Aquarium_CleanView() = default;

    void buildTank();
    void buildTools();
    void buildCanvas();

    void takeTool(int i, eng::Vec2 p);
    void spray();
    void sprayed(int spot);
    void wiped(int tool);
    /// The tool in hand is done: out of the finger, dimmed after `delay`, the next one called up.
    void toolDone(int k, int delay);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::SkeletonAnimation* m_fish = nullptr;
    eng::Sprite* m_backWall = nullptr;  ///< the tools' sound window
    eng::Sprite* m_glassPicture = nullptr;
    eng::Sprite* m_frontPicture = nullptr;  ///< the pick cooldown
    eng::Sprite* m_foam = nullptr;
    eng::Sprite* m_dirty = nullptr;
    std::array<eng::Sprite*, kSpots> m_spots{};
    eng::Sprite* m_water = nullptr;
    eng::Sprite* m_glassDirt = nullptr;
    eng::ParticleSystem* m_ripples = nullptr;
    eng::ParticleSystem* m_bubbles = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::Sprite* m_toolPanel = nullptr;
    std::array<eng::Sprite*, kTools> m_handTools{};
    eng::Sprite* m_nozzle = nullptr;
    eng::ParticleSystem* m_spray = nullptr;

    ToolColumn m_column;
    TargetSpots m_spotTargets;
    CanvasRubOut m_canvas;
    SoundWindow m_toolSound;
    int m_current = 0;  ///< 0: none, else 1 to 4
    bool m_inHand = false;
    int m_sprayed = 0;
    eng::Vec2 m_previous{};
};
