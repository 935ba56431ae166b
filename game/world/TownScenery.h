#pragma once
// The scenery of the town map: gates, a shop, umbrellas, the snowy surroundings of the Christmas
// house, two fountains, big and swaying trees, two rain clouds drifting across and three cars driving
// along the roads. Every piece is a child of the map layer, so it zooms with the map; none reacts to
// touches or changes any global. The map adds the pieces in groups between its buildings (later
// pieces draw above earlier ones of the same z) and calls sway() every 1.5 s.
//
// The sway trees share the skeleton data of the loading scene's caches ("Tree_1", "Tree_3"): 88
// figures read the two files once.
#include <array>

#include "eng/Engine.h"

namespace eng {
class SkeletonAnimation;
}

class TownScenery {
public:
    static constexpr int kTreesA = 47;
    static constexpr int kTreesB = 41;

    void addGardenGateAndShop(eng::Node* map);
    void addParkingGateUmbrellasAndBigTrees(eng::Node* map);
    /// The snow, the six Christmas trees and the back of the house, which go below the house.
    void addChristmasBack(eng::Node* map);
    /// The front of the house, Santa and the board, which go above it.
    void addChristmasFront(eng::Node* map);
    void addFountainsTreesAndClouds(eng::Node* map);
    void addCars(eng::Node* map);

    /// Five trees A (one from each of their five bands) sway once, four trees B (from the first four
    /// bands; B 41 never sways) twice; a tree drawn again while swaying starts over.
    void sway();

private:
    void addSwayTrees(eng::Node* map);
    void addClouds(eng::Node* map);

    std::array<eng::SkeletonAnimation*, kTreesA> m_treesA{};
    std::array<eng::SkeletonAnimation*, kTreesB> m_treesB{};
};
