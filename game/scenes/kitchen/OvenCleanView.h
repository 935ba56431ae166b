#pragma once
// Oven cleaning, the first scene of the oven chain, which the kitchen room opens when the child
// taps the oven. The child taps the broken door open, drags the burnt loaf into a bin that slides
// in, then rubs the oven clean with a sponge and a spray. A pulsing done button then leads on to
// the oven back repair.
#include "services/DoneButton.h"
#include "scenes/kitchen/KitchenCloseUp.h"

namespace eng {
class Sprite;
}

extern setting_panel* setting_Oven;
extern Hand_Indication* hand_Oven;

class OvenCleanView : public KitchenCloseUp {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "OvenCleanView"; }

private:
    OvenCleanView() = default;
    void buildOven();
    bool tapBeforeTools(eng::Vec2 p) override;
    bool tapAfterTools(eng::Vec2 p) override;
    [[nodiscard]] bool mayPick() const override;
    void land(int piece) override;
    void allToolsFinished() override;

    eng::Sprite* m_door = nullptr;
    DoneButton m_done;
};
