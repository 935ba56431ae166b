#pragma once
// The scene table is kept per area, one small file each, so that every area adds its own rows
// without touching the others. The app's scene registry joins them in this order.
#include <span>

#include "core/SceneEntry.h"

[[nodiscard]] std::span<const SceneEntry> shellScenes();      // app/ShellScenes.cpp
[[nodiscard]] std::span<const SceneEntry> worldScenes();      // world/WorldScenes.cpp
[[nodiscard]] std::span<const SceneEntry> kitchenScenes();    // scenes/kitchen/KitchenScenes.cpp
[[nodiscard]] std::span<const SceneEntry> bathroomScenes();   // scenes/bathroom/BathroomScenes.cpp
[[nodiscard]] std::span<const SceneEntry> bedroomsScenes();   // scenes/bedrooms/BedroomsScenes.cpp
[[nodiscard]] std::span<const SceneEntry> diningScenes();     // scenes/dining/DiningScenes.cpp
[[nodiscard]] std::span<const SceneEntry> studyScenes();      // scenes/study/StudyScenes.cpp
[[nodiscard]] std::span<const SceneEntry> gardenScenes();     // scenes/garden/GardenScenes.cpp
[[nodiscard]] std::span<const SceneEntry> christmasScenes();  // scenes/christmas/ChristmasScenes.cpp
[[nodiscard]] std::span<const SceneEntry> poolScenes();       // scenes/pool/PoolScenes.cpp
[[nodiscard]] std::span<const SceneEntry> beachScenes();      // scenes/beach/BeachScenes.cpp
[[nodiscard]] std::span<const SceneEntry> sportsScenes();     // scenes/sports/SportsScenes.cpp
[[nodiscard]] std::span<const SceneEntry> playgroundScenes(); // scenes/playground/PlaygroundScenes.cpp
[[nodiscard]] std::span<const SceneEntry> gymScenes();        // scenes/gym/GymScenes.cpp
[[nodiscard]] std::span<const SceneEntry> theatreScenes();    // scenes/theatre/TheatreScenes.cpp
[[nodiscard]] std::span<const SceneEntry> beachFoodScenes();  // scenes/beach_food/BeachFoodScenes.cpp
[[nodiscard]] std::span<const SceneEntry> beachGamesScenes(); // scenes/beach_games/BeachGamesScenes.cpp
[[nodiscard]] std::span<const SceneEntry> aquariumScenes();   // scenes/aquarium/AquariumScenes.cpp
