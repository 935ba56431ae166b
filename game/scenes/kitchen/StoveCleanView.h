#pragma once
// The stove close-up, pushed by the kitchen room when the child taps the stove after the room's
// five tools. Five pieces of garbage go into a bin that slides in (they count the moment they touch
// it), then a sponge and a spray rub their stains away. With both tools finished the scene sets
// isStoveViewDone and pops itself 1.5 s later; the room then rewards the stove.
#include "scenes/kitchen/KitchenCloseUp.h"

extern setting_panel* setting_Stove;
extern Hand_Indication* hand_Stove;

class StoveCleanView : public KitchenCloseUp {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "StoveCleanView"; }

private:
    StoveCleanView() = default;
    void buildStove();
    void buildGarbageAndBin();
    void land(int piece) override;
    void allToolsFinished() override;

    eng::Node* m_background = nullptr;
};
