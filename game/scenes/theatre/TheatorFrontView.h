#pragma once
// The projector's front, the theatre level's second scene, entered from the hall's projector:
// three dirt spots wiped off with a sponge, then a new lens taken from a dish held in from the
// right onto the broken lens; the next button that then pulses replaces this scene with the
// projector's back (TheatorBackView) without a transition.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/RubOut.h"
#include "services/mechanics/SnapFit.h"
#include "services/mechanics/SoundWindow.h"
#include "services/mechanics/ToolColumn.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The front's panel and hint layer while the scene exists.
extern setting_panel* setting_FrontView;
extern Hand_Indication* hand_FrontView;

class TheatorFrontView : public SceneLayer {
public:
    static constexpr int kSpots = 3;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "TheatorFrontView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint on the first spot still showing.
    void setIndication();
    void resetSFX();

private:
    TheatorFrontView() = default;

    void buildPanelAndHint();
    void buildProjector();
    void spotCleaned(int spot);
    void spotsCleaned();
    void lensFitted();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_dishHand = nullptr;
    eng::Sprite* m_dishLens = nullptr;
    eng::Sprite* m_brokenLens = nullptr;
    eng::Sprite* m_newLens = nullptr;
    eng::Sprite* m_next = nullptr;
    ToolColumn m_sponge;
    RubOut m_spots;
    SoundWindow m_sound;
    SnapFit m_lens;
    bool m_spongeHeld = false;
};
