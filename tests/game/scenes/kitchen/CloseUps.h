#pragma once
// The kitchen close-ups as their tests see them: two-tool columns of buttons, stains rubbed with a
// probe 80 above the finger (the oven's spray 40), rubbish dragged into a bin.
#include "eng/Engine.h"
#include "game/scenes/kitchen/KitchenPlay.h"

namespace gptest {

class CloseUpTest : public KitchenPlayTest {};

}  // namespace gptest
