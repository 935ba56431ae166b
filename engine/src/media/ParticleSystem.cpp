/*
 * Builds a particle emitter from a property list or a ready description, then spawns, moves, ages
 * and draws its particles. create() bounds the file's numbers through Reader and describe(), and
 * resetSystem() starts emission; update() then emits, simulates and drops expired particles, and
 * unschedules itself once emission has stopped and none are left. A particle keeps its emitter
 * point at birth (start) apart from its offset (pos). draw() and getParticleWorldPositions() join
 * the two by position type, so both must match the spaces that emitterPosition() returns.
 */
#include "eng/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Plist.h"
#include "eng/base/FileUtils.h"
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/render/TextureCache.h"

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Limits on what a description may ask for. The game's emitters stay far below them; a damaged
// file that asks for billions of particles or an endless burst is held to them.
constexpr int kMaxParticles = 10000;
constexpr float kMaxEmissionRate = 100000;  // particles a second
constexpr float kMaxMagnitude = 1e6f;       // any other number: seconds, sizes, speeds, degrees
constexpr float kMaxLife = 3600;            // seconds

/// Reads the numbers of a description, holding each within its bounds and remembering the keys
/// that were out of them for the one log line.
class Reader {
public:
    explicit Reader(const plist::Dict& d) : m_dict(d) {}

    // An absent key or NaN gives the fallback, and a number outside lo..hi gives the nearer bound;
    // NaN and out-of-bounds keys are noted. strtod reads a leading number, so "12px" counts as 12.
    // With bounds 0..10000, "50000" gives 10000 and its key goes into the log line.
    float number(const std::string& key, float fallback = 0, float lo = -kMaxMagnitude,
                 float hi = kMaxMagnitude) {
        auto it = m_dict.find(key);
        if (it == m_dict.end()) return fallback;
        const char* text = it->second.c_str();
        char* end = nullptr;
        double v = std::strtod(text, &end);
        if (end == text) return fallback;  // not a number at all: as if absent, as it always was
        // Compared as a double, before narrowing, so a number too large for a float is held to its
        // bound instead of being cast.
        if (!std::isfinite(v) || v < lo || v > hi) {
            m_outOfRange.push_back(key);
            return std::isnan(v) ? fallback : static_cast<float>(std::clamp<double>(v, lo, hi));
        }
        return static_cast<float>(v);
    }
    Color4F colour(const std::string& prefix) {
        return {number(prefix + "Red"), number(prefix + "Green"), number(prefix + "Blue"),
                number(prefix + "Alpha")};
    }
    /// A blend factor from the OpenGL enumerant the file gives; anything else keeps the fallback.
    BlendFactor blend(const std::string& key, BlendFactor fallback) {
        auto it = m_dict.find(key);
        if (it == m_dict.end()) return fallback;
        char* end = nullptr;
        double v = std::strtod(it->second.c_str(), &end);
        // The value must match an enumerant exactly: 770 is 0x0302 and gives SrcAlpha. Text
        // without a number is noted as out of range here, whereas number() treats it as absent.
        for (const auto& [gl, factor] : kFactors)
            if (end != it->second.c_str() && v == gl) return factor;
        m_outOfRange.push_back(key);
        return fallback;
    }
    [[nodiscard]] const std::vector<std::string>& outOfRange() const { return m_outOfRange; }

private:
    static constexpr std::pair<int, BlendFactor> kFactors[] = {
        {0, BlendFactor::Zero},          {1, BlendFactor::One},
        {0x0300, BlendFactor::SrcColor}, {0x0301, BlendFactor::OneMinusSrcColor},
        {0x0302, BlendFactor::SrcAlpha}, {0x0303, BlendFactor::OneMinusSrcAlpha},
        {0x0304, BlendFactor::DstAlpha}, {0x0305, BlendFactor::OneMinusDstAlpha},
        {0x0306, BlendFactor::DstColor}, {0x0307, BlendFactor::OneMinusDstColor},
    };
    // Held by reference, so the dictionary must outlive the reader.
    const plist::Dict& m_dict;
    std::vector<std::string> m_outOfRange;
};

// d must be the dictionary that r was built on: the numbers come through r, but the texture name
// is text and is taken straight from d.
ParticleSystem::Description describe(Reader& r, const plist::Dict& d) {
    ParticleSystem::Description desc;
    // Only exactly 1 selects RADIUS; an absent key reads as 0 and gives GRAVITY.
    desc.mode = r.number("emitterType") == 1 ? ParticleSystem::Mode::RADIUS : ParticleSystem::Mode::GRAVITY;
    // The lower bound keeps the count from going negative, which matters because update() casts it
    // to size_t. A fraction is cut off, so 12.7 gives 12.
    desc.maxParticles = static_cast<int>(r.number("maxParticles", 0, 0, kMaxParticles));
    // The endless marker is both the fallback and the lower bound, so an absent duration, or one
    // below the marker, runs without end.
    desc.duration =
        r.number("duration", ParticleSystem::kDurationInfinity, ParticleSystem::kDurationInfinity);
    desc.angle = r.number("angle");
    desc.angleVar = r.number("angleVariance");
    desc.life = r.number("particleLifespan", 0, 0, kMaxLife);
    // May be negative, because spread() is symmetric around 0 and the sign of a variance makes no
    // difference to the range.
    desc.lifeVar = r.number("particleLifespanVariance", 0, -kMaxLife, kMaxLife);
    desc.emissionRate = r.number("emissionRate", 0, 0, kMaxEmissionRate);
    desc.startColor = r.colour("startColor");
    desc.startColorVar = r.colour("startColorVariance");
    desc.endColor = r.colour("finishColor");
    desc.endColorVar = r.colour("finishColorVariance");
    desc.startSize = r.number("startParticleSize");
    desc.startSizeVar = r.number("startParticleSizeVariance");
    // When the key is absent, the marker tells emit() to keep the size constant over the
    // particle's life.
    desc.endSize = r.number("finishParticleSize", ParticleSystem::kStartSizeEqualToEndSize);
    desc.endSizeVar = r.number("finishParticleSizeVariance");
    desc.startSpin = r.number("rotationStart");
    desc.startSpinVar = r.number("rotationStartVariance");
    desc.endSpin = r.number("rotationEnd");
    desc.endSpinVar = r.number("rotationEndVariance");
    desc.sourcePosVar = {r.number("sourcePositionVariancex"), r.number("sourcePositionVariancey")};
    desc.gravity = {r.number("gravityx"), r.number("gravityy")};
    desc.speed = r.number("speed");
    desc.speedVar = r.number("speedVariance");
    desc.radialAccel = r.number("radialAcceleration");
    desc.radialAccelVar = r.number("radialAccelVariance");
    desc.tangentialAccel = r.number("tangentialAcceleration");
    desc.tangentialAccelVar = r.number("tangentialAccelVariance");
    // maxRadius is where a particle starts and minRadius where it ends, so with the usual order of
    // the two it moves inwards.
    desc.startRadius = r.number("maxRadius");
    desc.startRadiusVar = r.number("maxRadiusVariance");
    desc.endRadius = r.number("minRadius");
    desc.endRadiusVar = r.number("minRadiusVariance");
    desc.rotatePerSecond = r.number("rotatePerSecond");
    desc.rotatePerSecondVar = r.number("rotatePerSecondVariance");
    if (auto it = d.find("textureFileName"); it != d.end()) desc.textureFile = it->second;
    // The two fallbacks together make the usual blend for colours with premultiplied alpha.
    desc.blend.src = r.blend("blendFuncSource", BlendFactor::One);
    desc.blend.dst = r.blend("blendFuncDestination", BlendFactor::OneMinusSrcAlpha);
    return desc;
}

// Clamped before the cast, as a float outside the byte's range has no defined conversion. The
// fraction is dropped: 0.5 gives 127.
uint8_t byteOf(float component) {
    return static_cast<uint8_t>(std::clamp(component, 0.0f, 1.0f) * 255);
}

/// -1 .. 1 from the shared engine.
float spread() {
    return Random::uniformReal(-1.0f, 1.0f);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel draws its own random number, so the hue can shift as well as the brightness. A base
// of 0.9 with a variance of 0.3 can reach 1.2 and is held to 1.
Color4F varied(const Color4F& base, const Color4F& var) {
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
            clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
}

}  // namespace

// Does not return null: if the file is missing or unreadable as a property list, the caller gets a
// system on which resetSystem() was not called.
Ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    Ptr<ParticleSystem> system(new ParticleSystem());
    system->init();
    system->m_file = file;
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    std::optional<plist::Dict> dict;
    if (!path.empty()) dict = plist::parseDict(files->getStringFromFile(path));
    if (!dict) {
        logf("particle description \"%s\" is %s; an empty, stopped emitter is used", file.c_str(),
             path.empty() ? "missing from the resources" : "not a property list");
        return system;
    }
    Reader reader(*dict);
    system->m_desc = describe(reader, *dict);
    if (!reader.outOfRange().empty()) {
        std::string keys;
        for (const std::string& key : reader.outOfRange()) keys += (keys.empty() ? "" : ", ") + key;
        logf("particle description \"%s\" has values out of range (%s); they are held to their bounds",
             file.c_str(), keys.c_str());
    }
    system->resetSystem();
    return system;
}

Ptr<ParticleSystem> ParticleSystem::createWithDescription(const Description& description) {
    Ptr<ParticleSystem> system(new ParticleSystem());
    system->init();
    // Taken as it is, without the bounds that Reader applies to a file.
    system->m_desc = description;
    system->resetSystem();
    return system;
}

// Ends emission only. Living particles run out their time in update(), which unschedules itself
// after the last one.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

// Starts over: living particles vanish at once. With maxParticles at 0 the system stays inactive
// and is not scheduled here.
void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_elapsed = 0;
    m_emitCounter = 0;
    m_active = m_desc.maxParticles > 0;
    if (m_active) scheduleUpdate();
}

// A system that has finished matches neither condition and stays idle when it is added again,
// until resetSystem() is called.
void ParticleSystem::onEnter() {
    // A removal with cleanup cancelled the simulation's schedule; what was alive goes on.
    if ((m_active || !m_particles.empty()) && !isUpdateScheduled()) scheduleUpdate();
    Node::onEnter();
}

// The result is in world space for FREE, in the parent's space for RELATIVE and in the node's own
// space for GROUPED. So when the node moves, the birth points of FREE particles stay behind, while
// those of GROUPED ones travel with it.
Vec2 ParticleSystem::emitterPosition() const {
    switch (m_positionType) {
        case PositionType::FREE:
            return convertToWorldSpace(getAnchorPointInPoints());
        case PositionType::RELATIVE:
            return getPosition();
        case PositionType::GROUPED:
            break;
    }
    return getAnchorPointInPoints();
}

// Rolls each varying value as base + variance * spread(), then turns the end values into rates per
// second, so simulate() only has to add rate * dt. A red going from 1 to 0 over 2 seconds gets a
// deltaColor.r of -0.5.
void ParticleSystem::emit() {
    const Description& d = m_desc;
    Particle p;
    // A variance larger than the life can roll below 0, which is held to 0; update() then drops
    // the particle in the step that emitted it.
    p.timeToLive = std::max(0.0f, d.life + d.lifeVar * spread());
    p.start = emitterPosition();
    p.pos = {d.sourcePosVar.x * spread(), d.sourcePosVar.y * spread()};
    p.color = varied(d.startColor, d.startColorVar);
    Color4F end = varied(d.endColor, d.endColorVar);
    // Keeps the divisions below from dividing by zero when timeToLive is 0.
    float life = std::max(p.timeToLive, 1e-6f);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, d.startSize + d.startSizeVar * spread());
    float endSize =
        d.endSize == kStartSizeEqualToEndSize ? p.size : std::max(0.0f, d.endSize + d.endSizeVar * spread());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = d.startSpin + d.startSpinVar * spread();
    p.deltaRotation = (d.endSpin + d.endSpinVar * spread() - p.rotation) / life;
    float angle = (d.angle + d.angleVar * spread()) * kDegToRad;
    if (d.mode == Mode::GRAVITY) {
        float speed = d.speed + d.speedVar * spread();
        // A variance larger than the speed can make it negative, and the particle then flies the
        // opposite way.
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAccel + d.radialAccelVar * spread();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * spread();
    } else {
        p.radius = d.startRadius + d.startRadiusVar * spread();
        float endRadius =
            d.endRadius == kStartRadiusEqualToEndRadius ? p.radius : d.endRadius + d.endRadiusVar * spread();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians a second despite its name, since p.angle is in radians: 90 in the
        // description becomes about 1.57.
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVar * spread()) * kDegToRad;
    }
    m_particles.push_back(p);
}

void ParticleSystem::simulate(Particle& p, float dt) const {
    if (m_desc.mode == Mode::GRAVITY) {
        Vec2 radial;
        float len = p.pos.length();
        // A particle exactly on its emitter point has no outward direction, and dividing by a
        // length of 0 would give NaN.
        if (len > 0) radial = p.pos / len;
        // The radial direction turned by a quarter: (1, 0) gives (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_desc.gravity;
        // Velocity changes first and the new velocity moves the particle. From rest, with a
        // gravity of (0, -100) and a dt of 0.1, dir becomes (0, -10) and pos (0, -1).
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position comes from angle and radius alone, so the random offset set in emit() is
        // replaced on the first step. The signs put angle 0 at a radius of 10 at (-10, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
               clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Emission runs before ageing, so new particles are moved and aged by the whole dt in the step
// that creates them.
void ParticleSystem::update(float dt) {
    if (m_active) {
        // Without a rate of its own, the system emits just enough to stay about full: 100
        // particles living 2 seconds make 50 a second. With no life either, the rate is 0 and
        // nothing is emitted.
        float rate = m_desc.emissionRate > 0 ? m_desc.emissionRate
                     : m_desc.life > 0       ? m_desc.maxParticles / m_desc.life
                                             : 0;
        rate = std::min(rate, kMaxEmissionRate);  // a tiny life would ask for an endless burst
        if (rate > 0) {
            float interval = 1.0f / rate;
            // Time that does not fill an interval is kept for the next step: at 10 a second, a dt
            // of 0.25 emits two particles and leaves about 0.05.
            m_emitCounter += dt;
            while (m_emitCounter >= interval &&
                   m_particles.size() < static_cast<size_t>(m_desc.maxParticles)) {
                emit();
                m_emitCounter -= interval;
            }
            // A full system does not save up particles for a burst later.
            if (m_particles.size() >= static_cast<size_t>(m_desc.maxParticles)) m_emitCounter = 0;
        }
        m_elapsed += dt;
        // Checked after emission, so the step that reaches the duration still emits.
        if (m_desc.duration != kDurationInfinity && m_elapsed >= m_desc.duration) stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            simulate(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle instead of shifting the rest, so the order is
            // not kept. The index stays where it is, because the particle moved in has not been
            // aged yet.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
        }
    }

    // stopSystem() leaves the schedule in place, so a system stopped with nothing alive is also
    // wound up here, on its next update.
    if (!m_active && m_particles.empty()) {
        unscheduleUpdate();
        if (m_autoRemove && getParent()) {
            Ptr<Node> keepAlive(this);  // the parent may hold the last reference
            removeFromParent();
        }
    }
}

std::vector<Vec2> ParticleSystem::getParticleWorldPositions() const {
    Affine world = getNodeToWorldTransform();
    // The transform without its translation, for turning and scaling the offset pos. The origin
    // already includes the translation, and adding it twice would displace the particle.
    Affine linear = world;
    linear.tx = linear.ty = 0;
    Affine parentWorld = getParent() ? getParent()->getNodeToWorldTransform() : Affine::identity();
    std::vector<Vec2> out;
    out.reserve(m_particles.size());
    for (const Particle& p : m_particles) {
        Vec2 origin = m_positionType == PositionType::FREE       ? p.start
                      : m_positionType == PositionType::RELATIVE ? parentWorld.apply(p.start)
                                                                 : world.apply(p.start);
        out.push_back(origin + linear.apply(p.pos));
    }
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
    if (m_particles.empty()) return;
    // Fetched on the first draw with live particles, not in create(). While there is no texture,
    // plain squares are drawn.
    if (!m_texture && !m_desc.textureFile.empty())
        m_texture =
            TextureCache::getInstance()->addImage(m_desc.textureFile, "particle description " + m_file);
    // Particles are drawn in world space: each one a quad of its size, turned by its spin.
    Affine linear = world;
    linear.tx = linear.ty = 0;
    // Particles stay square, so an uneven scale is averaged by area: 2 by 8 gives 4.
    float scale = std::sqrt(std::fabs(world.determinant()));
    // world is the parent's transform times the node's own, so undoing the node's own leaves the
    // parent's.
    Affine parentWorld = world * getNodeToParentTransform().inverse();
    Renderer::TextureQuad quad;
    quad.texture = m_texture.get();
    quad.blend = m_desc.blend;
    for (const Particle& p : m_particles) {
        Vec2 origin = m_positionType == PositionType::FREE       ? p.start
                      : m_positionType == PositionType::RELATIVE ? parentWorld.apply(p.start)
                                                                 : world.apply(p.start);
        Vec2 centre = origin + linear.apply(p.pos);
        float size = p.size * scale;
        if (size <= 0) continue;
        // Negated, so a positive rotation turns the quad clockwise where y points up.
        float rad = -p.rotation * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // The quad is placed by its corner and turned about it, so half its diagonal, turned
        // likewise, is taken off the centre. Unrotated, a size of 10 centred on (50, 50) starts at
        // (45, 45).
        Vec2 corner = centre - Vec2(cs * size / 2 - sn * size / 2, sn * size / 2 + cs * size / 2);
        Affine place{cs, sn, -sn, cs, corner.x, corner.y};
        quad.size = Size(size, size);
        // The node's opacity scales the particle's alpha: 0.5 becomes 127, and at an opacity of
        // 128 that gives 63.
        quad.colour = {byteOf(p.color.r), byteOf(p.color.g), byteOf(p.color.b),
                       static_cast<uint8_t>(byteOf(p.color.a) * getDisplayedOpacity() / 255)};
        if (m_texture) {
            renderer.drawTexture(quad, place);
        } else {
            renderer.drawSolidRect(Rect(0, 0, size, size), quad.colour, place, quad.blend);
        }
    }
}

}  // namespace eng
