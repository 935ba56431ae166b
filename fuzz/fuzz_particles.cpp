// Particle descriptions from outside: the input is a property list. The emitter is made, run for
// half a second of frames and drawn.
#include <cmath>

#include "FuzzSupport.h"
#include "eng/media/ParticleSystem.h"
#include "eng/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::World::get();
    world.write("p.plist", fuzz::text(data, size));
    auto system = eng::ParticleSystem::create("p.plist");
    system->setPosition(512, 384);
    for (int frame = 0; frame < 30; ++frame) system->update(1.0f / 60);
    if (system->getParticleCount() > 10000) fuzz::broken("more particles than the bound");
    for (eng::Vec2 p : system->getParticleWorldPositions())
        if (std::isnan(p.x) || std::isnan(p.y)) fuzz::broken("a particle at NaN");
    world.draw(*system);
    eng::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
