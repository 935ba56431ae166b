#pragma once
// The girl's dress-up: seven categories (top, trousers, hat, sunglasses, shoes, necklace, earrings)
// on the shared dress-up scene, her bought items under "Dressup_Girl_Item_%d_%d", what she wears
// in Dressup_Maintain and Even_Odd (the world choice and the character choice clear them). Opened
// by the dress-up picker; left through the panel, back to the picker.
#include "scenes/beach/DressUpScene.h"

extern setting_panel* Dressup_setting;
extern Hand_Indication* Hand_Dressup;

class Dress_Up_View : public DressUpScene {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Dress_Up_View"; }

private:
    Dress_Up_View();
};
