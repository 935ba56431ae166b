#pragma once
// The ball repair, pushed by the volleyball court once its ball has gone flat. The needle is dragged
// along the torn seam, dot by dot (a dot at most every 0.6 s, while the needle wobbles from the last);
// once the seam is sewn the pump comes in and is tapped twice, and the scene opens its own
// end-of-level menu and pops back to the court, whose waiting sequence then ends the level. Left
// through the panel's exit popup like any play scene. Nothing is saved but the coins.
#include "services/SceneLayer.h"
#include "services/mechanics/DotTrail.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ProgressTimer;
class Sprite;
}  // namespace eng

/// The scene's hint layer and panel while the scene exists.
extern Hand_Indication* Vollyball_Hint;
extern setting_panel* Vollyball_setting;

class Volleyball_Popup : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Volleyball_Popup"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The needle comes in, then the hand shows the seam's first dot.
    void Enter_sprite_effect();

    static constexpr int kDots = 26;

private:
    Volleyball_Popup() = default;

    void buildPanelAndHints();
    void buildPictures();
    void buildSeam();

    void sewn(int dot);
    void seamDone();
    void pump();
    void pumped();
    void showPumpHint();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    eng::Sprite* m_ball = nullptr;
    eng::Sprite* m_pump = nullptr;
    eng::Sprite* m_needle = nullptr;
    eng::Sprite* m_tipProbe = nullptr;
    eng::Sprite* m_pumpArea = nullptr;
    eng::ProgressTimer* m_tornSeam = nullptr;
    eng::ProgressTimer* m_sewnSeam = nullptr;
    DotTrail m_seam;

    int Needle_Held = 0;
    int Pump_Count = 2;
};
