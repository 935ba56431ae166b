#pragma once
// The football ground's clean-up, opened by the town map's building 8. Seven pieces of litter go
// into a bin that slides in from the left; a net tool and then a grass cutter come in turn to a
// rest point on the right, for the three dirty net patches and the three patches of long grass;
// then the flat ball opens a pump popup, four strokes fill it, and a pulsing done button asks for
// an interstitial and hands over, without a transition, to the penalty game. Left otherwise only
// through the panel's exit popup; nothing but the coins is stored.
#include "services/DoneButton.h"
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

/// The ground's panel and hint layer while the scene exists.
extern setting_panel* setting_FootBallClean;
extern Hand_Indication* hand_FootBallClean;

class FootBallCleanView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "FootBallCleanView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hand points at the next target of the current step.
    void setIndication();
    /// The rubbing clip stops and may start again.
    void resetSFX();
    /// The pump popup, shrunk to nothing.
    void CreateBallLayer();
    /// The pump popup grows in.
    void OpenPopup();
    /// The pump popup shrinks away, the pumped ball lies on the pitch and the done button pulses.
    void ClosePopup();

    static constexpr int kLitter = 7;
    static constexpr int kPatches = 3;
    static constexpr int kStrokes = 4;

private:
    /// What the last pick-up (or the ball's tap) took.
    enum class Mode { None, Litter, NetTool, Cutter, PumpHandle, Ball };

    FootBallCleanView() = default;

    void buildPanelAndHint();
    void buildGround();
    void buildTools();
    [[nodiscard]] bool idle() const;
    void restartParticles(eng::ParticleSystem* particles, eng::Vec2 at);
    void litterBinned();
    void patchCleared(eng::Node* patch, bool praised);
    void netsDone();
    void grassDone();
    void tapBall();
    void leaveForThePlay();
    [[nodiscard]] bool pickHandle(eng::Vec2 p);
    void stroke();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_ball = nullptr;
    eng::ParticleSystem* m_dust = nullptr;
    eng::ParticleSystem* m_grassParticles = nullptr;
    BinCountdown m_litter;
    ToolColumn m_tools;
    RubOut m_nets, m_grass;
    SoundWindow m_sound;
    DoneButton m_done;
    Mode m_mode = Mode::None;
    bool m_dragging = false;
    bool m_grassDone = false;
    bool m_pumpDone = false;
    eng::Vec2 m_touchPoint{};

    // The pump popup.
    eng::Node* m_pumpLayer = nullptr;
    eng::Sprite* m_popupBall = nullptr;
    eng::Sprite* m_handle = nullptr;
    eng::Sprite* m_needle = nullptr;
    int m_strokeCounter = 1;
};
