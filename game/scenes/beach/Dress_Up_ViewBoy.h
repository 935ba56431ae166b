#pragma once
// The boy's dress-up: the girl's scene with six categories of his own (top, trousers, hat, socks,
// shoes, sunglasses), his bought items under "Dressup_Boy_Item_%d_%d" and what he wears in
// DressupBoy_Maintain and EvenBoy_Odd, which nothing clears: he keeps his clothes for the whole
// run. His sunglasses show the girl's sunglasses pictures. Opened by the dress-up picker; left
// through the panel, back to the picker.
#include "scenes/beach/DressUpScene.h"

extern setting_panel* Dressup_Boy_Setting;
extern Hand_Indication* Hand_Dressup_Boy;

class Dress_Up_ViewBoy : public DressUpScene {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "Dress_Up_ViewBoy"; }

private:
    Dress_Up_ViewBoy();
};
