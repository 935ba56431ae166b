#pragma once
// The oven front assembly, the last scene of the oven chain: the oven back repair replaces itself
// with it. The oven stands open; a side panel slides in with two spare parts, which the child
// drags into the oven in either order. Then, strictly one after another: close the door, plug the
// cable in, turn the wall switch, switch the oven on, wait the 4 s it runs (touches do nothing
// meanwhile) and switch it off. A second later the scene marks the oven done and replaces itself,
// with no transition, by the kitchen hub.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/TapSequence.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

extern setting_panel* setting_FrontOven;
extern Hand_Indication* hand_FrontOven;

class OvenFrontView : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "OvenFrontView"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The side panel slides home in 0.5 s.
    void Tool_Come();
    /// It slides off to the right in 0.5 s.
    void Tool_Out();
    /// A pulsing ring where the part in hand goes.
    void setIndication();
    /// After a part is fitted: with both in, the hand moves on to the door; otherwise the side
    /// panel comes back.
    void checkView();
    /// Marks the oven done and leaves for the kitchen hub.
    void ViewComplete();

    static constexpr int kParts = 2;

private:
    OvenFrontView() = default;
    void buildPanelAndHint();
    void buildOven();
    void buildSidePanel();
    void buildSwitchSequence();

    void takePart(int part, eng::Vec2 p);
    void fitPart(int part);
    [[nodiscard]] eng::Vec2 carried(int part, eng::Vec2 p) const;
    [[nodiscard]] bool isBusy() const;
    void burstAt(eng::Vec2 p);

    void closeDoor();
    void plugCable();
    void turnWallSwitch();
    void switchOvenOn();
    void switchOvenOff();
    void showMachine(bool on);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_background = nullptr;
    eng::Sprite* m_wallSwitch = nullptr;
    eng::Sprite* m_cable = nullptr;
    eng::Sprite* m_body = nullptr;
    eng::Sprite* m_door = nullptr;
    eng::Sprite* m_knob = nullptr;
    eng::Sprite* m_ovenSwitch = nullptr;
    eng::Node* m_sidePanel = nullptr;
    std::array<eng::Sprite*, kParts> m_inPanel{};
    std::array<eng::Sprite*, kParts> m_inHand{};
    std::array<bool, kParts> m_fitted{};

    TapSequence m_switches;
    int m_held = -1;  // the part in hand
};
