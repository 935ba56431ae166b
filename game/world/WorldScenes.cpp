// The maps' and menus' rows of the scene table: one row per scene class of the area.
#include <array>

#include "app/SceneTables.h"
#include "world/Map_Level.h"

namespace {

constexpr std::array kScenes = {
    SceneEntry{"Map_Level", &Map_Level::createScene},
};

}  // namespace

std::span<const SceneEntry> worldScenes() {
    return kScenes;
}
