// The bedrooms rows of the scene table: one row per scene class of the area.
#include <array>

#include "app/SceneTables.h"

namespace {

constexpr std::array<SceneEntry, 0> kScenes = {};

}  // namespace

std::span<const SceneEntry> bedroomsScenes() {
    return kScenes;
}
