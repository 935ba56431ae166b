#pragma once
// The aquarium hub: four aquarium houses side by side on a strip, one a page, with paging buttons,
// a home button and each house's fish. A tap on the water of a house not cleaned yet opens that
// house's cleaning scene a second later; every aquarium chain ends in the shared decoration, which
// comes back here, and a cleaned house shows clean with a happy fish and refuses taps. It opens
// only by the panel's way back with area code 8 (which only this hub writes) and at the end of
// the decoration; home and the back key lead to the beach map, whose set-up starts the aquariums
// afresh. No panel, no hint, no coins. Engine thread only.
#include <array>
#include <vector>

#include "services/SceneLayer.h"

namespace eng {
class Layer;
class NodeGrid;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

class UP2_Aquarium_Selection : public SceneLayer {
public:
    static eng::Ptr<eng::Scene> createScene();
    bool init() override;
    [[nodiscard]] const char* getClassName() const override { return "UP2_Aquarium_Selection"; }

    bool onTouchBegan(eng::Vec2 p) override;
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    /// One interstitial request, then the cleaning scene of `Aquarium_Selection` through a 0.5 s
    /// fade; a value outside 0 to 3 does nothing.
    void ReplaceScene();
    /// Each fish's idle step: a drawn animation queued, and the same step again 2 s later.
    void idel_animationF1();
    void idel_animationF2();
    void idel_animationF3();
    void idel_animationF4();

    static constexpr int kHouses = 4;

private:
    UP2_Aquarium_Selection() = default;

    struct House {
        eng::Sprite* water = nullptr;
        eng::ParticleSystem* waves = nullptr;
        eng::ParticleSystem* bubbles = nullptr;
        std::vector<eng::Sprite*> dirt;  ///< what its cleaning scene takes away
        eng::SkeletonAnimation* fish = nullptr;
    };

    void buildHouses();
    void buildDirt();
    void buildFish();
    void buildBath();
    void buildButtons();
    void showCleanedHouses();
    void showClean(int house);

    bool tapHome(eng::Vec2 p);
    bool tapPaging(eng::Vec2 p, int step);
    bool tapHouse(eng::Vec2 onStrip);
    /// Queues one drawn animation on the fish and runs `again` 2 s later.
    void idle(eng::SkeletonAnimation* fish, const char* drawn, void (UP2_Aquarium_Selection::*again)());

    eng::Layer* m_strip = nullptr;
    std::array<House, kHouses> m_houses{};
    eng::NodeGrid* m_wavingWater = nullptr;
    eng::Sprite* m_crack = nullptr;
    eng::ParticleSystem* m_crackSpray = nullptr;
    eng::ParticleSystem* m_tapSparkle = nullptr;
    eng::Sprite* m_home = nullptr;
    eng::Sprite* m_next = nullptr;
    eng::Sprite* m_previous = nullptr;
};
