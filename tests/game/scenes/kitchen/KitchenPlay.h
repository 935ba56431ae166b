#pragma once
// The kitchen's scene tests play as every scene's tests do.
#include "game/scenes/ScenePlay.h"

namespace gptest {

using KitchenPlayTest = ScenePlayTest;

}  // namespace gptest
