#pragma once
// The town's car park: the child picks the bike, the car or the van, which the car wash then
// washes and repairs. Opened from the town map. It asks for an interstitial as it opens and
// guards its taps with a 5 s busy mark rather than switching input off. The bike and the van
// leave for the car wash at once; the car drives off first. Its area code (10) has no way back of
// its own, so the car wash's way back leads to the town map. Home and back lead there too.
#include "world/LevelMenu.h"

class ParkingLevelScreen : public LevelMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "ParkingLevelScreen"; }
    bool init() override;

protected:
    ParkingLevelScreen();
    void resetAreaState() override;
    void buildScenery(eng::Node* content) override;
    void finishSetUp() override;
    eng::Ptr<eng::FiniteTimeAction> pressMotion(eng::Sprite* entry) override;

private:
    eng::Sprite* m_car = nullptr;
};

/// The car-park menu's coin counter while the menu lives.
extern coin_panal* coin_parking;
