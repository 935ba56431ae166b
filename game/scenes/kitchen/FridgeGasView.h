#pragma once
// The fridge gas refill, the last scene of the fridge chain: the fan repair replaces itself with
// it through a 0.5 s fade-up. The back of the fridge with the gas motor behind a cover: the child
// unscrews the cover as in the fan repair, taps it aside and holds the gas cylinder to the motor's
// valve; a gauge slides in and its needle turns for 10 s while the refill sound loops, and no touch
// does anything meanwhile. Then the cover goes back and the screws in again; the pulsing done
// button marks the fridge done and replaces the scene, with no transition, by the kitchen hub.
#include "scenes/kitchen/FridgeBackRepair.h"

extern setting_panel* setting_FridgeGas;
extern Hand_Indication* hand_FridgeGas[FridgeBackRepair::kHintLayers + 1];

class FridgeGasView : public FridgeBackRepair {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "FridgeGasView"; }

private:
    FridgeGasView() = default;
    void buildFridge();
    void spotApplied(int spot) override;
    void refilled();
    void leave() override;
    [[nodiscard]] bool isLocked() const override;

    eng::Sprite* m_gauge = nullptr;
    eng::Sprite* m_needle = nullptr;
    eng::Vec2 m_gaugeAway;
    unsigned int m_refillSound = 0;
};
