#pragma once
// A particle emitter read from a description file (an XML property list with the usual emitter
// keys: gravity or radius mode, particle count and life, angle, speed, colours and sizes with
// their variances, accelerations, picture and blend function). It starts emitting as soon as it
// is made; stopSystem() ends the emission (live particles fade out their lives), resetSystem()
// clears it and starts it afresh. A finite duration stops it by itself.
//
// The simulation steps with the engine's frame time and draws its randomness from the shared
// random engine, so a seeded run repeats. Particles live in the space the position type says:
// FREE in the world (they stay where they were born when the emitter moves), RELATIVE in the
// emitter's parent (they move with the parent), GROUPED in the emitter itself.
//
// A missing or unreadable file logs one line and gives an empty, inactive system. A system taken
// out of the tree and added back goes on where it was, also after a removal with cleanup.
#include <string>
#include <vector>

#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };
    static constexpr float kDurationInfinity = -1;
    /// End size "same as the start size".
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;

    /// What a description file holds.
    struct Description {
        Mode mode = Mode::GRAVITY;
        int maxParticles = 0;
        float duration = kDurationInfinity;
        float emissionRate = 0;  ///< particles a second; the file's count over life when absent
        float angle = 0, angleVar = 0;
        float life = 0, lifeVar = 0;
        Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
        float startSize = 0, startSizeVar = 0, endSize = kStartSizeEqualToEndSize, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        Vec2 sourcePosVar;
        // gravity mode
        Vec2 gravity;
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        // radius mode
        float startRadius = 0, startRadiusVar = 0, endRadius = kStartRadiusEqualToEndRadius, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
        std::string textureFile;
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    };

    static Ptr<ParticleSystem> create(const std::string& file);
    static Ptr<ParticleSystem> createWithDescription(const Description& description);

    void stopSystem();
    /// Clears every particle and starts emitting from the beginning.
    void resetSystem();
    [[nodiscard]] bool isActive() const { return m_active; }
    /// Removes the system from its parent once it is inactive and its last particle is gone.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setPositionType(PositionType type) { m_positionType = type; }
    [[nodiscard]] PositionType getPositionType() const { return m_positionType; }
    /// How many particles may live at once (the description's maxParticles); none are born at 0.
    void setTotalParticles(int n) { m_desc.maxParticles = n > 0 ? n : 0; }
    [[nodiscard]] int getTotalParticles() const { return m_desc.maxParticles; }
    /// The colour particles are born with, and the one they fade to (new particles only).
    void setStartColor(const Color4F& color) { m_desc.startColor = color; }
    void setEndColor(const Color4F& color) { m_desc.endColor = color; }
    void setDuration(float seconds) { m_desc.duration = seconds; }
    [[nodiscard]] float getDuration() const { return m_desc.duration; }
    void setBlendFunc(const BlendFunc& blend) { m_desc.blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_desc.blend; }
    [[nodiscard]] const Description& getDescription() const { return m_desc; }
    [[nodiscard]] const std::string& getFileName() const { return m_file; }
    [[nodiscard]] size_t getParticleCount() const { return m_particles.size(); }
    /// World positions of the live particles.
    [[nodiscard]] std::vector<Vec2> getParticleWorldPositions() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& worldTransform) override;
    void onEnter() override;
    [[nodiscard]] const char* getClassName() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }

private:
    struct Particle {
        Vec2 pos, start, dir;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emit();
    [[nodiscard]] Vec2 emitterPosition() const;
    void simulate(Particle& p, float dt) const;

    std::string m_file;
    Description m_desc;
    Ptr<Texture> m_texture;
    std::vector<Particle> m_particles;
    PositionType m_positionType = PositionType::FREE;
    bool m_active = false;
    bool m_autoRemove = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
};

}  // namespace eng
