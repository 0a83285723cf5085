/*
 * Runs a particle emitter set up from a key-value list. Loading fills value-and-variance ranges,
 * from which each new particle draws its own start values and per-second changes. Once entered,
 * the node updates every tick: it emits what is due, moves and ages all particles, and erases the
 * dead. Drawing turns the living ones into quads sharing one texture and blend, submitted
 * together. Stopping ends emission only; living particles play out, after which the node can
 * remove itself.
 */
#include "engine/nodes/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/nodes/asset_folder.h"
#include "engine/nodes/draw_support.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

constexpr unsigned kGlSrcAlpha = 0x0302;
// More than any effect needs; a list asking for millions must not stall the frame.
constexpr unsigned kMaxParticles = 10000;
constexpr const char* kDotKey = "/engine/particle-dot";

float random11() {
    // Maps 0 to -1 and RAND_MAX to 1, both ends included. The generator is the process-wide one,
    // so other callers of rand shift the sequence.
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.f - 1.f;
}

float num(const ValueMap& m, const char* key, float fallback = 0.f) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asFloat();
}

// A blend factor of the list (a GL enum: zero, one, or 0x0300 to 0x0308); `fallback` for any other
// number, which the renderer could not draw with.
unsigned blendFactor(const ValueMap& m, const char* key, unsigned fallback) {
    const int v = m.count(key) ? m.at(key).asInt() : static_cast<int>(fallback);
    return v == 0 || v == 1 || (v >= 0x0300 && v <= 0x0308) ? static_cast<unsigned>(v) : fallback;
}

Color4F colorOf(const ValueMap& m, const std::string& prefix) {
    return {num(m, (prefix + "Red").c_str()), num(m, (prefix + "Green").c_str()),
            num(m, (prefix + "Blue").c_str()), num(m, (prefix + "Alpha").c_str())};
}

Color4F vary(const Color4F& c, const Color4F& v) {
    // Each channel draws its own random number, so a variance shifts the hue as well as the
    // brightness.
    auto ch = [](float a, float b) { return std::clamp(a + b * random11(), 0.f, 1.f); };
    return {ch(c.r, v.r), ch(c.g, v.g), ch(c.b, v.b), ch(c.a, v.a)};
}

// A soft white dot, for lists whose texture cannot be had.
Texture2D* dotTexture() {
    // Built once and then shared through the cache under its key.
    if (Texture2D* t = TextureCache::getInstance()->textureForKey(kDotKey)) return t;
    constexpr int kSize = 32;
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measures from pixel centres, scaled to -1 to 1: column 0 gives -0.96875 and column
            // 16 gives 0.03125, so the dot is symmetric.
            const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
            const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // Squaring softens the edge: halfway out a is 0.5 and the value 63. The same number in
            // all four channels is white already multiplied by its alpha.
            const auto v = static_cast<uint8_t>(a * a * 255.f);
            for (int k = 0; k < 4; ++k) px[(y * kSize + x) * 4 + k] = v;
        }
    }
    Texture2D* t = Texture2D::createWithPixels(px.data(), kSize, kSize);
    if (t) TextureCache::getInstance()->addTexture(t, kDotKey);
    return t;
}

}  // namespace

float ParticleSystem::Range::pick() const {
    // The result lies within variance either side of value and may be negative, so callers that
    // need a floor clamp it.
    return value + variance * random11();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (dict.empty()) {
        logWarning("ParticleSystem: no particle list in \"%s\"", plistFile.c_str());
        return false;
    }
    return init(dict, folderOf(plistFile));
}

bool ParticleSystem::init(const ValueMap& d, const std::string& directory) {
    const float asked = std::max(0.f, num(d, "maxParticles"));
    // Limited while still a float, since converting a negative or too large float to unsigned is
    // undefined.
    m_total = static_cast<unsigned>(std::min(asked, static_cast<float>(kMaxParticles)));
    if (asked > kMaxParticles)
        logWarning("ParticleSystem: %.0f particles asked for; %u at most", asked, kMaxParticles);
    // update treats any negative duration as endless.
    m_duration = num(d, "duration", kDurationInfinity);
    m_life = num(d, "particleLifespan");
    m_lifeVar = num(d, "particleLifespanVariance");
    m_angle = {num(d, "angle"), num(d, "angleVariance")};
    m_mode = num(d, "emitterType") == 1.f ? Mode::Radius : Mode::Gravity;
    m_gravity = {num(d, "gravityx"), num(d, "gravityy")};
    m_speed = {num(d, "speed"), num(d, "speedVariance")};
    m_radialAccel = {num(d, "radialAcceleration"), num(d, "radialAccelVariance")};
    m_tangentialAccel = {num(d, "tangentialAcceleration"), num(d, "tangentialAccelVariance")};
    // Particles begin at the list's maximum radius and end at its minimum, so they usually travel
    // inwards.
    m_startRadius = {num(d, "maxRadius"), num(d, "maxRadiusVariance")};
    m_endRadius = {num(d, "minRadius"), num(d, "minRadiusVariance")};
    m_rotatePerSecond = {num(d, "rotatePerSecond"), num(d, "rotatePerSecondVariance")};
    m_posVar = {num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey")};
    m_startColor = {colorOf(d, "startColor"), colorOf(d, "startColorVariance")};
    m_endColor = {colorOf(d, "finishColor"), colorOf(d, "finishColorVariance")};
    m_startSize = {num(d, "startParticleSize"), num(d, "startParticleSizeVariance")};
    // A missing finish size becomes -1, which addParticle takes to mean that the size stays as it
    // was at birth.
    m_endSize = {num(d, "finishParticleSize", -1.f), num(d, "finishParticleSizeVariance")};
    m_startSpin = {num(d, "rotationStart"), num(d, "rotationStartVariance")};
    m_endSpin = {num(d, "rotationEnd"), num(d, "rotationEndVariance")};
    // Without a rate of its own the list gets one that keeps the system about full: 100 particles
    // living 2 seconds give 50 a second. With no lifespan either, the rate is 0 and update emits
    // nothing.
    m_emissionRate = num(d, "emissionRate", m_life > 0.f ? static_cast<float>(m_total) / m_life : 0.f);
    // Must be set before setTexture, which may change the source factor to suit the texture.
    m_blend = BlendFunc{blendFactor(d, "blendFuncSource", 1), blendFactor(d, "blendFuncDestination", 0x0303)};

    Texture2D* texture = nullptr;
    auto file = d.find("textureFileName");
    if (file != d.end() && !file->second.asString().empty()) {
        texture = TextureCache::getInstance()->addImage(fileBeside(directory, file->second.asString()));
    }
    if (!texture) {
        logWarning("ParticleSystem: no texture file in the list; using a plain dot");
        texture = dotTexture();
    }
    setTexture(texture);
    m_anchorPoint = {0.f, 0.f};
    // A list that allows no particles counts as a failed init.
    return m_total > 0;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    m_texture = RefPtr<Texture2D>(texture);
    // Textures carry premultiplied alpha: a source factor of "source alpha" would apply it twice.
    if (texture && texture->hasPremultipliedAlpha() && m_blend.src == kGlSrcAlpha) m_blend.src = 1;
}

void ParticleSystem::stopSystem() {
    m_active = false;
    // Living particles are left alone and update keeps moving them; resetSystem starts emission
    // again.
    m_elapsed = m_duration;
    m_emitCounter = 0.f;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    // Living particles vanish at once instead of playing out.
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    // The base call comes first because it marks the node as running; scheduleUpdate would
    // otherwise pause the target.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, m_life + m_lifeVar * random11());
    p.pos = {m_posVar.x * random11(), m_posVar.y * random11()};
    // A free particle records where the emitter is in the world at birth, as the emitter may move
    // on. For the others the start stays zero and is not used in drawing.
    p.start = m_positionType == PositionType::Free ? convertToWorldSpace(Vec2{}) : Vec2{};
    p.color = vary(m_startColor.value, m_startColor.variance);
    const Color4F end = vary(m_endColor.value, m_endColor.variance);
    // A particle with no lifetime would divide by zero below; it is erased in the same update that
    // emits it.
    const float life = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    // Changes are per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.f, m_startSize.pick());
    if (m_endSize.value >= 0.f) {
        const float endSize = std::max(0.f, m_endSize.pick());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = m_startSpin.pick();
    const float endSpin = m_endSpin.pick();
    p.deltaRotation = (endSpin - p.rotation) / life;
    const float angle = degreesToRadians(m_angle.pick());
    if (m_mode == Mode::Gravity) {
        const float speed = m_speed.pick();
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = m_radialAccel.pick();
        p.tangentialAccel = m_tangentialAccel.pick();
    } else {
        p.radius = m_startRadius.pick();
        const float endRadius = m_endRadius.pick();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Held in radians per second whatever the field's name says, because update adds it to an
        // angle in radians.
        p.degreesPerSecond = degreesToRadians(m_rotatePerSecond.pick());
        // Replaces the random position picked above. The minus signs put the particle opposite its
        // angle: angle 0 at radius 50 is (-50, 0). update uses the same formula, so there is no
        // jump on the first tick.
        p.pos = Vec2{-std::cos(angle) * p.radius, -std::sin(angle) * p.radius};
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0.f) {
        // Seconds between two particles, not particles per second.
        const float rate = 1.f / m_emissionRate;
        // Time does not build up while the system is full, so freed places are not filled by a
        // burst.
        if (m_particles.size() < m_total) m_emitCounter += dt;
        // A small slack so a whole number of ticks gives the whole number of particles it should.
        while (m_particles.size() < m_total && m_emitCounter + 1e-5f >= rate) {
            addParticle();
            // Subtracting keeps the remainder for the next tick. At 40 a second the interval is
            // 0.025, so a tick of 0.06 emits two and carries 0.01 over.
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        // Checked after emission, so the tick that reaches the duration still emits its share.
        if (m_duration >= 0.f && m_elapsed >= m_duration) stopSystem();
    }
    // Particles emitted just above are moved and aged by the full tick too.
    for (Particle& p : m_particles) {
        p.timeToLive -= dt;
        if (m_mode == Mode::Gravity) {
            Vec2 radial = p.pos.normalized();
            // The outward direction turned a quarter counter-clockwise, (1, 0) to (0, 1). It is
            // taken before radial is scaled, or the radial acceleration would leak into it.
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            radial *= p.radialAccel;
            // Velocity changes first and the position then uses the new value; swapping the two
            // steps would alter every path.
            p.dir += (radial + tangential + m_gravity) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        // The last tick may run past the end of the lifetime, which could carry a shrinking size
        // below zero.
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Survivors keep their order, so overlapping particles do not swap places between frames.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.timeToLive <= 0.f; }),
                      m_particles.end());
    if (!m_active && m_particles.empty() && m_autoRemove) {
        unscheduleUpdate();
        // Comes last because the parent gives up its reference here; the autorelease pool keeps
        // the object alive while this call returns.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!m_visible) return;
    // Children of any z are drawn before the particles, which therefore lie on top of them.
    Node::visit(renderer, parentTransform, parentDirty);
    if (m_particles.empty() || !m_texture) return;
    const AffineTransform local = nodeToParentTransform().then(parentTransform);
    const bool premultiplied = m_texture->hasPremultipliedAlpha();
    // The buffer is a member so that its storage can be reused from frame to frame.
    m_scratch.clear();
    for (const Particle& p : m_particles) {
        // Free particles stay where they were born (design space); the others move with the emitter.
        const Vec2 world = m_positionType == PositionType::Free ? p.start + p.pos : local.apply(p.pos);
        const float half = p.size / 2.f;
        // Negated as in Node::setRotation, so positive spin is clockwise.
        const float r = -degreesToRadians(p.rotation);
        Color4F faded = p.color;
        // The node's displayed opacity scales the particle's own alpha at drawing only; the stored
        // colour is untouched.
        faded.a *= static_cast<float>(m_displayedOpacity) / 255.f;
        const Color4B color = vertexColor(faded, premultiplied);
        auto corner = [&](float dx, float dy, float u, float v) {
            const Vec2 off = Vec2{dx, dy}.rotated(r);
            return Vertex{world.x + off.x, world.y + off.y, color, u, v};
        };
        // Corners go left side then right side, with v at 0 on the side of larger y.
        m_scratch.push_back(Quad{corner(-half, half, 0.f, 0.f), corner(-half, -half, 0.f, 1.f),
                                 corner(half, half, 1.f, 0.f), corner(half, -half, 1.f, 1.f)});
    }
    DrawState state;
    state.texture = m_texture->getName();
    state.program = ShaderCache::kPositionTextureColor;
    state.blend = m_blend;
    renderer.submitQuads(m_scratch.data(), m_scratch.size(), state);
}

}  // namespace engine
