#pragma once
// The kitchen hub: the kitchen room again, stove and oven clean, between the kitchen's two repair
// chains and at the end of the level. The oven front and the fridge's gas refill each replace
// themselves with it. Its set-up decides once, by isFridgeViewDone, which visit this is:
//  - from the oven chain: the oven is rewarded and the arrow points at the fridge, whose tap
//    replaces the hub with the fridge chain;
//  - from the fridge chain: the fridge is rewarded, the kitchen is recorded as finished
//    (isLevel_Done[5] and "isLevelDone5") and the end-of-level menu opens 1.2 s later, with
//    falling stars.
#include "services/SceneLayer.h"

class Hand_Indication;
class setting_panel;
namespace eng {
class Sprite;
}

extern setting_panel* stn_KitchenComp;
extern Hand_Indication* hand_KitchenComp;

class Kitchen_Complete : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "Kitchen_Complete"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// The end of the level: the end-of-level menu, and falling stars 1.5 s later.
    void Open_Setting();

private:
    Kitchen_Complete() = default;
    void buildKitchen();
    void sendToTheFridge();
    void finishTheLevel();

    setting_panel* m_panel = nullptr;
    Hand_Indication* m_hint = nullptr;
    eng::Sprite* m_fridge = nullptr;
    eng::Sprite* m_oven = nullptr;
};
