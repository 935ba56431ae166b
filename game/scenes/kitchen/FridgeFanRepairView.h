#pragma once
// The fridge fan repair, the second scene of the fridge chain: fridge cleaning replaces itself with
// it. The back of the fridge: the child takes the screwdriver, touches a screw and watches all four
// come out, taps the cover off, glues the four broken pieces of the fan back with the glue tube
// (one glue spot a pick), drags the cover back and screws the screws in again. The pulsing done
// button leads, through a 0.5 s fade-up, to the gas refill.
#include "scenes/kitchen/FridgeBackRepair.h"

extern setting_panel* setting_FridgeFan;
extern Hand_Indication* hand_FridgeFan[FridgeBackRepair::kHintLayers + 1];

class FridgeFanRepairView : public FridgeBackRepair {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "FridgeFanRepairView"; }

    /// After each glue spot: with all four done the glue tube's button dims and the cover may go
    /// back.
    void isFanGlueDone();

    static constexpr int kPieces = 4;

private:
    FridgeFanRepairView() = default;
    void buildFan();
    void spotApplied(int spot) override;
    void leave() override;

    std::array<eng::Sprite*, kPieces> m_pieces{};
};
