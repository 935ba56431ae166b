#pragma once
// Cabin 3 of the ladies' washroom: the cracked wall opens a board of seven tiles, placed 50 above
// the finger; three of them come once the first four are in.
#include "scenes/pool/JigsawCabin.h"

extern setting_panel* setting_toilet_wall_jigso;
/// Entries 1 to 9 while the cabin exists; the others stay empty.
extern Hand_Indication* hand_toilet_wall_jigso[15];

class ladies_toilet_wall_jigso : public JigsawCabin {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "ladies_toilet_wall_jigso"; }

private:
    ladies_toilet_wall_jigso();
};
