#pragma once
// The gym's level menu, under the clubhouse: the run-up area, the push-up area and the boxing
// race. Opened by the clubhouse menu and by the loading hop and the panel's way back for area
// code 5, which it writes itself. A tapped icon switches input off, bounces, and after an
// interstitial request its level replaces the menu with no transition. Home and back lead to the
// clubhouse menu.
#include "world/LevelMenu.h"

class GymLevelScreen : public LevelMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "GymLevelScreen"; }

    /// Opens the chosen level: 1 the run-up area, 2 the push-up area, 3 the boxing race.
    void selectScreen() { openChosen(); }

protected:
    GymLevelScreen();
    void resetAreaState() override;
    void buildScenery(eng::Node* content) override;
    void finishSetUp() override;
};

/// The gym menu's coin counter while the menu lives.
extern coin_panal* coin_gym_Level;
