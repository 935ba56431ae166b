#pragma once
// The projector's back, the theatre level's last scene, entered from the front's next button:
// three loose cables dragged by their plugs into their own sockets (the cables cross), then the
// wall switch lights the projector and the screen, and 5 s later the end-of-level menu opens. Home
// leads back to the theatre menu.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/SnapFit.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

/// The back's panel and hint layer while the scene exists.
extern setting_panel* setting_BackView;
extern Hand_Indication* hand_BackView;

class TheatorBackView : public SceneLayer {
public:
    static constexpr int kCables = 3;

    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "TheatorBackView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The hint for the first cable not plugged yet.
    void setIndication();
    /// The level's end: falling stars and the end-of-level menu.
    void ViewComplete();

private:
    TheatorBackView() = default;

    void buildPanelAndHint();
    void buildRoom();
    void follow(eng::Vec2 p);
    void plugged();
    void tapSwitch(eng::Vec2 p);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hand = nullptr;
    eng::Sprite* m_switch = nullptr;
    std::array<eng::Sprite*, 4> m_fades{};  // beam, black screen, starting screen, picture
    std::array<eng::Sprite*, kCables> m_pluggedCables{};
    eng::Sprite* m_probe = nullptr;
    SnapFit m_cables;
};
