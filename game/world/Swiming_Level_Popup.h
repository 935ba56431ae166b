#pragma once
// The swimming area's menu: the swimming pool and the ladies' washroom. Opened by the loading hop
// and the panel's way back for area code 4, which the town map writes before its loading hop.
// Opening it marks the washroom's four cabins as not done. Built like the theatre menu; home and
// back lead to the town map.
#include "world/SlideInMenu.h"

class Swiming_Level_Popup : public SlideInMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Swiming_Level_Popup"; }

protected:
    Swiming_Level_Popup();
    void resetAreaState() override;
};

/// The swimming menu's coin counter while the menu lives.
extern coin_panal* coin_Swiming;
