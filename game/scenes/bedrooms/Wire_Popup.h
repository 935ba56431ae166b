#pragma once
// The close-up of the fan's wiring, pushed by the fan close-up inside a 0.5 s fade when the child
// carries its fourth tool onto the fan. Four wires are cut; the child drags from either end of one
// to its other end, and the wire shows joined when the finger gets there. With all four joined,
// the next lift of the finger brings two sparkle bursts, input goes off and the close-up pops
// itself 1 s later; the fan close-up switches input back on when its own wait runs out. The exit
// popup (back key or home) leads to the house menu.
#include <array>

#include "services/SceneLayer.h"
#include "services/mechanics/WireJoin.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

/// The close-up's panel and hint layer while it exists.
extern setting_panel* WP_Setting;
extern Hand_Indication* WP_Hand;

class Wire_Popup : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Wire_Popup"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onTouchMoved(eng::Vec2 p) override;
    void onTouchEnded(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    static constexpr int kWires = 4;

private:
    Wire_Popup() = default;

    void buildPanelAndHints();
    void buildWires();
    void wireTaken(int wire);
    void wireJoined(int wire);

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hints = nullptr;
    std::array<eng::Sprite*, kWires> m_wireSprites{};
    WireJoin m_wires{WireJoin::Carry::Probe};
    unsigned int m_soundId = 0;
};
