#pragma once
// Cabin 1 of the ladies' washroom: the cracked pipe opens a board of four pipe pieces, each placed
// where the finger takes it.
#include "scenes/pool/JigsawCabin.h"

extern setting_panel* setting_toilet_pipe_jigso;
/// Entries 1 to 9 while the cabin exists; the others stay empty.
extern Hand_Indication* hand_toilet_pipe_jigso[15];

class ladies_toilet_pipe_jigso : public JigsawCabin {
public:
    static eng::Ptr<eng::Scene> createScene();
    [[nodiscard]] const char* getClassName() const override { return "ladies_toilet_pipe_jigso"; }

private:
    ladies_toilet_pipe_jigso();
};
