#pragma once
// Fridge inside cleaning, the first scene of the fridge chain, which the kitchen hub opens when the
// child taps the fridge. Eight spoiled food items go into the bin (they count when let go over
// its opening), then a sponge rubs fourteen stains away. A pulsing done button then leads on to
// the fridge fan repair.
#include "services/DoneButton.h"
#include "scenes/kitchen/KitchenCloseUp.h"

extern setting_panel* setting_FridgeClean;
extern Hand_Indication* hand_FridgeClean;

class FridgeCleanView : public KitchenCloseUp {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "FridgeCleanView"; }

private:
    FridgeCleanView() = default;
    void buildFridge();
    void buildBin();
    void buildSponge(eng::Sprite* button, eng::Sprite* icon, std::span<eng::Sprite* const> stains);
    bool tapAfterTools(eng::Vec2 p) override;
    void land(int piece) override;
    void allToolsFinished() override;

    DoneButton m_done;
};
