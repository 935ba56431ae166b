/*
 * Builds sprites and particle systems under a parent, runs short timed animations on nodes and
 * tests touches. The animation functions only start an action and return; the engine plays it over
 * the following frames. They stop nothing already running, and the pulses and the rocking read the
 * node's scale or rotation at the call, so a call during another animation takes a half-finished
 * pose as its rest pose.
 */
#include "services/Effects.h"

#include <cstdint>

#include "eng/Engine.h"
#include "eng/media/AudioEngine.h"
#include "eng/media/ParticleSystem.h"

namespace {

constexpr float kPulseStep = 0.1f;
constexpr float kPulseHalf = 0.3f;
constexpr float kRockDegrees = 10;
constexpr float kRockHalf = 1.0f;

// Negative counts wrap round: -1 becomes 4294967295, which at 0.6 s a pulse lasts over 80 years.
uint32_t repeatCount(int n) {
    return static_cast<uint32_t>(n);
}

void pulse(eng::Node* node, float delay, int n, float dx, float dy) {
    if (!node) return;
    float x0 = node->getScaleX();
    float y0 = node->getScaleY();
    auto round = eng::Sequence::create(
        {eng::ScaleTo::create(kPulseHalf, x0 + dx, y0 + dy), eng::ScaleTo::create(kPulseHalf, x0, y0)});
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::Repeat::create(round, repeatCount(n))}));
}

}  // namespace

eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 pos, float sx, float sy,
                          int z) {
    if (!parent) {
        eng::logf("%s:%d: createSprite(\"%s\") without a parent", __FILE__, __LINE__, file.c_str());
        return nullptr;
    }
    auto sprite = eng::Sprite::create(file);
    sprite->setPosition(pos);
    sprite->setScale(sx, sy);
    parent->addChild(sprite, z);
    return sprite.get();
}

void Scale_In_out(eng::Node* node, float delay, int n) {
    pulse(node, delay, n, -kPulseStep, -kPulseStep);
}

void Jelly_effect(eng::Node* node, float delay, int n) {
    pulse(node, delay, n, kPulseStep, -kPulseStep);
}

// The first swing turns 10 degrees and the later ones 20; the node is left at r - 10, not at r.
void Rotation_of_Sprite(eng::Node* node, float delay, int n) {
    if (!node) return;
    float r = node->getRotation();
    auto round = eng::Sequence::create({eng::RotateTo::create(kRockHalf, r + kRockDegrees),
                                        eng::RotateTo::create(kRockHalf, r - kRockDegrees)});
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::Repeat::create(round, repeatCount(n))}));
}

void Tint_Effect(eng::Node* node, float delay) {
    if (!node) return;
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::TintTo::create(0.2f, 150, 150, 150),
                               eng::DelayTime::create(0.1f), eng::TintTo::create(0.2f, 255, 255, 255)}));
}

// The angles are absolute, so a node with a rotation of its own also ends at 0. With a step of
// 0.05 both shakes together take 0.2 s.
void refusalShake(eng::Node* node, float turn, float step) {
    if (!node) return;
    node->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::RotateTo::create(step, turn), eng::RotateTo::create(step, -turn),
                               eng::CallFuncN::create([](eng::Node* n) { n->setRotation(0); })}),
        2));
}

eng::ParticleSystem* Particle_Use(eng::Node* parent, const std::string& plist, float delay, eng::Vec2 pos,
                                  int z, int sound) {
    if (!parent) {
        eng::logf("%s:%d: Particle_Use(\"%s\") without a parent", __FILE__, __LINE__, plist.c_str());
        return nullptr;
    }
    auto system = eng::ParticleSystem::create(plist);
    system->stopSystem();
    system->setPosition(pos);
    parent->addChild(system, z);
    eng::ParticleSystem* raw = system.get();
    // The action runs on the system itself, so the raw pointer it captures is used only while the
    // system lives.
    raw->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([raw, sound] {
                                   raw->resetSystem();
                                   if (sound == 1)
                                       eng::AudioEngine::getInstance()->playEffect("tool_particle.mp3");
                                   else if (sound == 2)
                                       eng::AudioEngine::getInstance()->playEffect("cheer sound.mp3");
                               })}));
    return raw;
}

bool Object_Touch(eng::Node* container, eng::Node* node, eng::Vec2 point) {
    if (!container || !node) return false;
    if (node->getParent() == container) return node->getBoundingBox().containsPoint(point);
    eng::Node* parent = node->getParent();
    eng::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    eng::Vec2 centre = container->convertToNodeSpace(world);
    eng::Size size = node->getContentSize();
    // The node's scale, rotation and anchor play no part: a 100 by 60 node centred at (200, 100)
    // takes x from 150 to 250 and y from 70 to 130.
    eng::Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    return box.containsPoint(point);
}
