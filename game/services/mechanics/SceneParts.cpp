/*
 * Builds nodes for play scenes and hands them back already attached to their parent. The sprite
 * builder goes through numberedName() for its file names, and the running particle builder reuses
 * the stopped one and then starts it. Where a parent is tested and found null, the builder logs
 * and returns null, so callers should be ready for that.
 */
#include "services/mechanics/SceneParts.h"

#include <cstdio>

#include "eng/Engine.h"
#include "eng/base/Log.h"
#include "eng/media/ParticleSystem.h"
#include "eng/scene/Node.h"
#include "services/Effects.h"
#include "services/SoundAction.h"
#include "services/ViewScales.h"

std::string numberedName(const char* pattern, int n) {
    // The result holds at most 127 characters; snprintf cuts a longer name short. The pattern must
    // take exactly the int arguments passed.
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::string numberedName(const char* pattern, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

std::vector<eng::Sprite*> createNumberedSprites(eng::Node* parent, const char* pattern,
                                                std::span<const eng::Vec2> places, float sx, float sy, int z,
                                                int first) {
    ViewScales s = ViewScales::current();
    std::vector<eng::Sprite*> sprites;
    sprites.reserve(places.size());
    // Numbers follow the order of the places: first = 1 with three places gives pictures 1, 2 and
    // 3.
    int n = first;
    for (eng::Vec2 place : places)
        sprites.push_back(createSprite(parent, numberedName(pattern, n++), s.scaled(place), sx, sy, z));
    return sprites;
}

eng::Rect areaFromCentre(const eng::Node* node, eng::Size size) {
    if (!node) return {};
    const eng::Rect box = node->getBoundingBox();
    return {box.getMidX(), box.getMidY(), size.width, size.height};
}

eng::ParticleSystem* createStoppedParticles(eng::Node* parent, const char* plist, eng::Vec2 p, float sx,
                                            float sy, int z) {
    if (!parent) {
        eng::logf("%s:%d: particles \"%s\" without a parent", __FILE__, __LINE__, plist);
        return nullptr;
    }
    auto system = eng::ParticleSystem::create(plist);
    system->setScale(sx, sy);
    system->setPosition(p);
    // Stopped before it joins the parent, so it enters the scene idle until resetSystem() is
    // called on it.
    system->stopSystem();
    parent->addChild(system, z);
    // The caller gets a plain pointer while the local handle ends here, so the node lives on
    // through its parent.
    return system.get();
}

eng::ParticleSystem* createRunningParticles(eng::Node* parent, const char* plist, eng::Vec2 p, float sx,
                                            float sy, int z) {
    eng::ParticleSystem* system = createStoppedParticles(parent, plist, p, sx, sy, z);
    // Null passes straight through when the parent was missing.
    if (system) system->resetSystem();
    return system;
}

eng::Node* addSlidingPanel(eng::Node* parent, int z, float from, float to, float time, const char* sound,
                           float soundTime) {
    if (!parent) {
        eng::logf("%s:%d: a sliding panel without a parent", __FILE__, __LINE__);
        return nullptr;
    }
    auto layer = eng::Layer::create();
    layer->setPositionX(from);
    parent->addChild(layer, z);
    // Spawn starts the slide and the sound together. The move ends at y 0, and both x values are
    // used without window scaling.
    layer->runAction(eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(time, {to, 0})),
                                         SoundAction::create(sound, soundTime)}));
    return layer.get();
}
