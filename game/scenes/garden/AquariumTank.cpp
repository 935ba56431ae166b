/*
 * Supplies the moving parts of an aquarium, its fish and its rippling water, for a scene to place
 * under its own node. fillFishCaches loads the skeletons, makeFish takes a figure from them, and
 * addSwimmingFish sets that figure on an endless path. The added nodes belong to the parent, so
 * the raw pointers returned are good only while those nodes live.
 */
#include "scenes/garden/AquariumTank.h"

#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "core/SkeletonCaches.h"
#include "eng/Engine.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/render/NodeGrid.h"
#include "eng/render/Waves.h"
#include "eng/ui/ProgressTimer.h"
#include "services/ViewScales.h"

namespace {

struct FishCache {
    SkeletonCache* cache;
    const char* key;
    const char* files;  // fish_4 comes from the fish_3 files
};
// Row k - 1 describes fish k. The fourth has its own cache and key although it shares its files
// with the third.
const std::array<FishCache, 4> kCaches = {{
    {&skeleRendererFish1, "fish_1", "fish_1"},
    {&skeleRendererFish2, "fish_2", "fish_2"},
    {&skeleRendererFish3, "fish_3", "fish_3"},
    {&skeleRendererFish4, "fish_4", "fish_3"},
}};

}  // namespace

void fillFishCaches() {
    for (const FishCache& c : kCaches)
        fillSkeletonCache(*c.cache, c.key, std::string(c.files) + ".json", std::string(c.files) + ".atlas");
}

eng::Ptr<eng::SkeletonAnimation> makeFish(int k) {
    // A number outside 1 to 4 gives the nearest fish instead of reading past the table: 0 becomes
    // 1 and 9 becomes 4.
    const FishCache& c = kCaches[static_cast<size_t>(std::clamp(k, 1, 4) - 1)];
    eng::Ptr<eng::SkeletonAnimation> fish = figureFromCache(*c.cache, c.key);
    fish->setToSetupPose();
    fish->setAnimation(0, "Idle_EB", true);
    return fish;
}

eng::SkeletonAnimation* addSwimmingFish(eng::Node* parent, int k, const FishSwim& swim, int z, bool scaled) {
    // The view scales affect only the path's points; the fish's size comes from swim.scale either
    // way.
    const ViewScales s = scaled ? ViewScales::current() : ViewScales{};
    eng::Ptr<eng::SkeletonAnimation> fish = makeFish(k);
    fish->setPosition(s.scaled(swim.start));
    fish->setScale(swim.scale.x, swim.scale.y);
    eng::SkeletonAnimation* f = fish.get();
    // These are whole x scales, not bare signs: with 0.5 the fish swims out at 0.5, is mirrored to
    // -0.5 for the way back and gets 0.5 again at the start. One round takes twice swim.leg.
    const float ownSign = swim.scale.x, otherSign = -swim.scale.x;
    fish->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(swim.leg, s.scaled(swim.turn)),
        eng::CallFunc::create([f, otherSign] { f->setScaleX(otherSign); }),
        eng::MoveTo::create(swim.leg, s.scaled(swim.start)),
        eng::CallFunc::create([f, ownSign] { f->setScaleX(ownSign); }),
    })));
    parent->addChild(fish, z);
    return f;
}

eng::ProgressTimer* addTankWater(eng::Node* parent, int z) {
    ViewScales s = ViewScales::current();
    // The wave effect runs on this grid node, so only the water inside it ripples.
    auto waves = eng::NodeGrid::create();
    parent->addChild(waves, z);
    auto water = eng::ProgressTimer::create(eng::Sprite::create("AC_AquiramWoter_Done.png"));
    water->setType(eng::ProgressTimer::Type::BAR);
    water->setAnchorPoint({0, 0});
    water->setPosition(s.scaled(128, 249));
    // With this midpoint and change rate, the bar varies in height alone, measured from the top
    // edge; at 100 the whole picture shows. The caller can alter the level through the returned
    // timer.
    water->setMidpoint({0.5f, 1});
    water->setBarChangeRate({0, 1});
    water->setPercentage(100);
    water->setScaleX(0.95f);
    waves->addChild(water, 0);
    waves->runAction(eng::RepeatForever::create(eng::Waves::create(15, {50, 50}, 5, 4, true, false)));
    return water.get();
}
