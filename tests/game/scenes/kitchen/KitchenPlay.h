#pragma once
// The kitchen's scene tests play as every scene's tests do, in the house side's layout.
#include "core/GameState.h"
#include "game/scenes/ScenePlay.h"

namespace gptest {

class KitchenPlayTest : public ScenePlayTest {
protected:
    KitchenPlayTest() {
        i5Width = 0;  // as the house menu leaves it
    }
};

}  // namespace gptest
