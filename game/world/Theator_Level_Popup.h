#pragma once
// The theatre's menu, under the clubhouse: the theatre hall and the cafe. Opened by the clubhouse
// menu and by the loading hop and the panel's way back for area code 3 while `isTherterOpen` is
// set (every theatre scene sets it, so their way back comes here). Opening it resets the cafe's
// progress. Home and back lead to the clubhouse menu.
#include "world/SlideInMenu.h"

class Theator_Level_Popup : public SlideInMenu {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Theator_Level_Popup"; }

protected:
    Theator_Level_Popup();
    void resetAreaState() override;
};

/// The theatre menu's coin counter while the menu lives.
extern coin_panal* coin_Theator;
