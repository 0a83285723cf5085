#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/value.h"
#include "engine/core/renderer.h"
#include "engine/nodes/node.h"
#include "engine/nodes/texture2d.h"

namespace engine {

// Particles emitted from the node, read from a particle-designer property list: maxParticles,
// duration (-1: for ever), particleLifespan(Variance), angle(Variance) (degrees, anticlockwise
// from the right), emitterType (0 gravity: gravityx/y, speed(Variance), radialAcceleration,
// radialAccelVariance, tangentialAcceleration, tangentialAccelVariance; 1 radius: maxRadius(Variance),
// minRadius(Variance), rotatePerSecond(Variance)), sourcePositionVariancex/y, start/finish colour
// and variance (startColorRed ... finishColorVarianceAlpha, 0..1), start/finishParticleSize(Variance)
// (finish -1: same as start), rotationStart/End(Variance), blendFuncSource/Destination (GL enums),
// emissionRate (else maxParticles / particleLifespan), textureFileName (next to the list).
// A list without a usable texture file gets a soft white dot. Randomness comes from rand().
class ParticleSystem : public Node {
  public:
    enum class Mode { Gravity, Radius };
    // Free: particles stay where they were emitted when the emitter moves; Grouped: they move
    // with it (drawn in its space).
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1.f;

    static ParticleSystem* create(const std::string& plistFile);
    using Node::init;
    bool init(const std::string& plistFile);
    bool init(const ValueMap& dict, const std::string& directory);

    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }
    unsigned getTotalParticles() const { return m_total; }
    void setTotalParticles(unsigned total) { m_total = total; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getLife() const { return m_life; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    void setPositionType(PositionType t) { m_positionType = t; }
    PositionType getPositionType() const { return m_positionType; }
    Mode getEmitterMode() const { return m_mode; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    ParticleSystem() = default;

  private:
    struct Particle {
        Vec2 pos, start;  // pos: from the emitter; start: emitter's world position at birth (Free)
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        Vec2 dir;  // gravity mode
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;  // radius mode
    };
    struct Range {
        float value = 0.f, variance = 0.f;
        // A value within the variance of the middle one, for one new particle.
        float pick() const;
    };
    struct ColorRange {
        Color4F value, variance;
    };

    void addParticle();

    std::vector<Particle> m_particles;
    std::vector<Quad> m_scratch;
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend;
    Mode m_mode = Mode::Gravity;
    PositionType m_positionType = PositionType::Free;
    unsigned m_total = 0;
    float m_emissionRate = 0.f, m_emitCounter = 0.f, m_elapsed = 0.f;
    float m_duration = kDurationInfinity;
    bool m_active = true, m_autoRemove = false;
    float m_life = 0.f, m_lifeVar = 0.f;
    Range m_angle, m_speed, m_radialAccel, m_tangentialAccel;
    Range m_startSize, m_endSize, m_startSpin, m_endSpin;
    Range m_startRadius, m_endRadius, m_rotatePerSecond;
    Vec2 m_gravity, m_posVar;
    ColorRange m_startColor, m_endColor;
};

}  // namespace engine
