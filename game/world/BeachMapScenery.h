#pragma once
// The beach map's scenery on its pan layer: the sea, a cloud, birds and a ship crossing the sky,
// swaying trees, props that rock or hop beside the levels, a bouncing ball, hopping food, a coffee
// cup and two fish. None of it answers touches; it moves by actions started once at set-up (the
// fish's idle loops belong to the map, which re-arms them). Built in three steps so the map can
// put its level icons and boards between them.
#include <array>
#include <vector>

#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"

struct BeachMapScenery {
    /// First group, right after the background: water, cloud, birds, ship.
    void buildSeaAndSky(eng::Node* pan);
    /// The coffee cup over level 5's icon, once the icons stand.
    void buildCoffeeCup(eng::Node* pan, eng::Vec2 levelFiveIcon);
    /// The rest, once the boards are in place: the fourth fish, trees, props, ball, food, first fish.
    void buildLand(eng::Node* pan);

    eng::SkeletonAnimation* water = nullptr;
    eng::Sprite* cloud = nullptr;
    std::array<eng::Sprite*, 3> birds{};
    eng::Sprite* shipShadow = nullptr;
    eng::Sprite* ship = nullptr;
    eng::SkeletonAnimation* coffeeCup = nullptr;
    eng::SkeletonAnimation* fourthFish = nullptr;
    std::vector<eng::Sprite*> bigTrees;
    std::vector<eng::Sprite*> palms;
    std::array<eng::Sprite*, 3> levelOneProps{};
    std::array<eng::Sprite*, 3> levelFourProps{};
    std::array<eng::Sprite*, 3> toys{};
    std::array<eng::Sprite*, 5> jewels{};
    std::array<eng::Sprite*, 4> levelFiveProps{};
    std::array<eng::Sprite*, 4> levelFourteenProps{};
    eng::Sprite* levelEightProp = nullptr;
    eng::Sprite* ball = nullptr;
    eng::Sprite* ballShadow = nullptr;
    eng::Sprite* hotDog = nullptr;
    std::array<eng::Sprite*, 3> popcorn{};
    eng::SkeletonAnimation* firstFish = nullptr;

private:
    void buildTrees(eng::Node* pan);
    void buildLevelProps(eng::Node* pan);
    void buildToysAndFood(eng::Node* pan);
};
