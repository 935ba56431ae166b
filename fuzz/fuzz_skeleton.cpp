// Skeleton files from outside: the input is the skeleton's JSON and, after a line "--atlas--",
// its atlas (a skeleton alone gets a one-page atlas). The figure is made, each animation set and
// played a little, and drawn.
#include "FuzzSupport.h"
#include "eng/media/SkeletonAnimation.h"
#include "eng/media/SkeletonData.h"
#include "eng/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::World::get();
    auto [json, atlas] = fuzz::split(fuzz::text(data, size), "\n--atlas--\n");
    world.write("s.json", json);
    world.write("s.atlas", atlas.empty() ? std::string_view("page s.png\n") : atlas);
    eng::Ptr<eng::SkeletonData> skeleton = eng::SkeletonData::load("s.json", "s.atlas", 0.5f);
    if (!skeleton) return 0;
    for (const auto& slot : skeleton->getSlots()) {
        const eng::Color4F& c = slot.color;
        if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a >= 0 && c.a <= 1))
            fuzz::broken("a slot colour outside 0..1");
    }
    auto figure = eng::SkeletonAnimation::createWithData(skeleton.get());
    size_t played = 0;
    for (const auto& animation : skeleton->getAnimations()) {
        if (++played > 8) break;
        figure->setAnimation(0, animation.name, played % 2 == 0);
        figure->update(0.25f);
    }
    world.draw(*figure);
    eng::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
