/*
 * Reads particle definitions from plists, checks them, and runs the emitters that simulate them. A
 * definition passes through DefinitionReader, which throws an AssetError at the first value it
 * refuses, and ParticleDefinitions keeps the result by asset name. A ParticleSystem derives an
 * emission rate from it and sizes a pool whose first count_ entries are the live particles. Each
 * update emits what is due, then ages, moves and compacts that pool, so emit, update and
 * resetSystem all rely on count_. onEnter starts the per-frame updates and onExit stops them.
 */
#include "engine/particle_system.h"
#include "engine/math.h"

#include "engine/asset_error.h"
#include "engine/director.h"
#include "engine/plist.h"
#include "engine/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// GL blend factors by their enum numbers, as particle editors write them.
struct GlFactor {
    int gl;
    BlendFactor factor;
};
// Both glFactor, which validates, and factorOf, which converts, search this table. The error text
// in glFactor repeats the numbers in decimal (0x302 is 770), so a new entry needs that text
// changed too.
constexpr GlFactor kGlFactors[] = {
    {0, BlendFactor::Zero},         {1, BlendFactor::One},
    {0x302, BlendFactor::SrcAlpha}, {0x303, BlendFactor::OneMinusSrcAlpha},
    {0x306, BlendFactor::DstColor}, {0x307, BlendFactor::OneMinusDstColor},
};

// Reads the definition's keys, each error naming file, key and line.
class DefinitionReader {
public:
    explicit DefinitionReader(const Plist& p) : p_(p) {
        if (p.type() != Plist::Type::Dict)
            throw AssetError(p.file(), "line " + std::to_string(p.line()) +
                                           ": a particle definition is a <dict>");
    }

    float number(const char* key) const { return static_cast<float>(p_.number(key)); }
    // A number within [lo, hi], or -1 where `keep` allows it ("keep the start value").
    float ranged(const char* key, double lo, double hi, bool keep = false) const {
        const double v = p_.number(key);
        // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
        // as well.
        if (!(v >= lo && v <= hi) && !(keep && v == -1))
            bad(key, "is " + shortNumber(v) + ", outside its range " + shortNumber(lo) + ".." +
                         shortNumber(hi) + (keep ? " (or -1)" : ""));
        return static_cast<float>(v);
    }
    // Within ±limit.
    float within(const char* key, double limit) const { return ranged(key, -limit, limit); }
    Vec2 pair(const char* x, const char* y, double limit) const {
        return {within(x, limit), within(y, limit)};
    }
    Color4F color(const char* r, const char* g, const char* b, const char* a) const {
        return {unit(r), unit(g), unit(b), unit(a)};
    }
    // A whole number within [lo, hi].
    int whole(const char* key, int lo, int hi) const {
        const double v = p_.number(key);
        // The range test runs before the cast because converting an out-of-range double to int is
        // undefined. NaN differs from its own floor and so is refused here too.
        if (v != std::floor(v) || v < lo || v > hi)
            bad(key,
                "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(v);
    }
    int glFactor(const char* key) const {
        // Two stages: any whole number up to 0xffff gets through here, then the table decides. A
        // value such as 5 therefore gets the "not supported" message instead of the range message.
        const int v = whole(key, 0, 0xffff);
        for (const GlFactor& f : kGlFactors)
            if (f.gl == v)
                return v;
        bad(key,
            "blend factor " + std::to_string(v) + " is not supported (0, 1, 770, 771, 774 or 775)");
    }
    const std::string& text(const char* key) const {
        const std::string& s = p_.string(key);
        if (s.empty())
            bad(key, "must not be empty");
        return s;
    }
    const Plist* optional(const char* key) const { return p_.find(key); }

    [[noreturn]] void bad(const char* key, const std::string& why) const {
        // Points at the key's own line when the key exists, otherwise at the line of the enclosing
        // dict.
        const Plist* v = p_.find(key);
        throw AssetError(p_.file(), "line " + std::to_string(v ? v->line() : p_.line()) +
                                        ": key '" + key + "' " + why);
    }

    static std::string shortNumber(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

private:
    // A colour channel, kept within 0..1 (editors write 0..1 floats).
    float unit(const char* key) const {
        // Negative channels down to -1 are accepted, for base colours and variances alike; emit
        // clamps the sum of the two to 0..1.
        const double v = p_.number(key);
        if (v < -1 || v > 1)
            bad(key, "must lie within -1..1");
        return static_cast<float>(v);
    }

    // Borrowed, not copied: the plist must outlive the reader, and fromPlist copies the string
    // that text() returns by reference.
    const Plist& p_;
};

BlendFactor factorOf(int gl) {
    for (const GlFactor& f : kGlFactors)
        if (f.gl == gl)
            return f.factor;
    // Reached only by a number outside the table, which fromPlist would already have refused.
    return BlendFactor::One;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

// ---- definition -----------------------------------------------------------------------------

ParticleDefinition ParticleDefinition::load(const std::string& assetName) {
    return fromPlist(Plist::load(assetName));
}

const ParticleDefinition& ParticleDefinitions::load(const std::string& assetName) {
    // Each asset is parsed once. When loading throws, nothing has been stored yet, so the next
    // request for that name tries again.
    auto it = byName_.find(assetName);
    if (it == byName_.end())
        it = byName_.emplace(assetName, ParticleDefinition::load(assetName)).first;
    return it->second;
}

ParticleDefinition ParticleDefinition::fromPlist(const Plist& plist) {
    const DefinitionReader r(plist);
    ParticleDefinition d;
    d.file = plist.file();
    d.maxParticles = r.whole("maxParticles", 0, kMaxParticles);
    // -1 means the system emits without end: update compares the elapsed time only with durations
    // of 0 or more.
    d.duration = r.ranged("duration", 0, kMaxSeconds, true);
    d.mode = static_cast<EmitterMode>(r.whole("emitterType", 0, 1));
    d.angle = r.within("angle", kMaxDegrees);
    d.angleVariance = r.within("angleVariance", kMaxDegrees);
    d.speed = r.within("speed", kMaxSpeed);
    d.speedVariance = r.within("speedVariance", kMaxSpeed);
    d.gravity = r.pair("gravityx", "gravityy", kMaxSpeed);
    d.radialAcceleration = r.within("radialAcceleration", kMaxSpeed);
    d.radialAccelVariance = r.within("radialAccelVariance", kMaxSpeed);
    d.tangentialAcceleration = r.within("tangentialAcceleration", kMaxSpeed);
    d.tangentialAccelVariance = r.within("tangentialAccelVariance", kMaxSpeed);
    d.sourcePosition = r.pair("sourcePositionx", "sourcePositiony", kMaxDistance);
    d.sourcePositionVariance =
        r.pair("sourcePositionVariancex", "sourcePositionVariancey", kMaxDistance);
    d.particleLifespan = r.ranged("particleLifespan", 0, kMaxSeconds);
    d.particleLifespanVariance = r.within("particleLifespanVariance", kMaxSeconds);
    d.startParticleSize = r.ranged("startParticleSize", 0, kMaxSize);
    d.startParticleSizeVariance = r.within("startParticleSizeVariance", kMaxSize);
    // -1 keeps the start size for the particle's whole life; emit then ignores the finish
    // variance.
    d.finishParticleSize = r.ranged("finishParticleSize", 0, kMaxSize, true);
    d.finishParticleSizeVariance = r.within("finishParticleSizeVariance", kMaxSize);
    d.rotationStart = r.within("rotationStart", kMaxDegrees);
    d.rotationStartVariance = r.within("rotationStartVariance", kMaxDegrees);
    d.rotationEnd = r.within("rotationEnd", kMaxDegrees);
    d.rotationEndVariance = r.within("rotationEndVariance", kMaxDegrees);
    d.startColor = r.color("startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha");
    d.startColorVariance = r.color("startColorVarianceRed", "startColorVarianceGreen",
                                   "startColorVarianceBlue", "startColorVarianceAlpha");
    d.finishColor =
        r.color("finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha");
    d.finishColorVariance = r.color("finishColorVarianceRed", "finishColorVarianceGreen",
                                    "finishColorVarianceBlue", "finishColorVarianceAlpha");
    d.maxRadius = r.within("maxRadius", kMaxDistance);
    d.maxRadiusVariance = r.within("maxRadiusVariance", kMaxDistance);
    // -1 is within the range and has its own meaning in radius mode: emit then leaves the radius
    // unchanged.
    d.minRadius = r.within("minRadius", kMaxDistance);
    d.rotatePerSecond = r.within("rotatePerSecond", kMaxDegrees);
    d.rotatePerSecondVariance = r.within("rotatePerSecondVariance", kMaxDegrees);
    d.blendFuncSource = r.glFactor("blendFuncSource");
    d.blendFuncDestination = r.glFactor("blendFuncDestination");
    d.textureFileName = r.text("textureFileName");
    if (r.optional("positionType") != nullptr)
        d.positionType = static_cast<ParticlePositionType>(r.whole("positionType", 0, 2));
    // What a full frame may paint: every particle at the largest size any can reach. Each size
    // is in range, but many large particles together would still make one frame take minutes.
    const double largest =
        std::max(double(d.startParticleSize) + std::fabs(d.startParticleSizeVariance),
                 double(d.finishParticleSize) + std::fabs(d.finishParticleSizeVariance));
    // Variances may be negative, hence the absolute values above. For example, 100 particles of
    // start size 30 with variance 10 and finish size 20 with variance 5 give a largest size of 40,
    // so 100 * 40 * 40 = 160000 is compared with the limit.
    if (double(d.maxParticles) * largest * largest > kMaxCoverage)
        r.bad("maxParticles", "is " + std::to_string(d.maxParticles) + " with particles up to " +
                                  DefinitionReader::shortNumber(largest) +
                                  " units wide: together they would cover more than " +
                                  DefinitionReader::shortNumber(kMaxCoverage) +
                                  " square units a frame (fewer or smaller particles)");
    return d;
}

// ---- system ---------------------------------------------------------------------------------

ParticleSystem::ParticleSystem(const ParticleDefinition& definition)
    : def_(definition), particles_(static_cast<std::size_t>(definition.maxParticles)),
      duration_(definition.duration), positionType_(definition.positionType) {
    // The pool already has its full size here, and nothing below grows it; maxParticles caps the
    // live particles through the pool's size.
    texture_.reset(Director::instance().textureCache().addImage(def_.textureFileName));
    // Our textures are premultiplied: a source factor of SRC_ALPHA would apply alpha twice.
    BlendFactor src = factorOf(def_.blendFuncSource);
    if (src == BlendFactor::SrcAlpha)
        src = BlendFactor::One;
    blend_ = BlendFunc{src, factorOf(def_.blendFuncDestination)};
    // A lifespan of 0 would ask for infinitely many particles a second; such particles would
    // die unseen anyway, so the system emits none.
    emissionRate_ = def_.particleLifespan > 0
                        ? static_cast<float>(def_.maxParticles) / def_.particleLifespan
                        : 0.0f;
    // The system's own stream: emitting never shifts the game's random numbers.
    random_.reseed(Director::instance().random().next());
}

// Goes through the director's shared definitions, so many systems made from one file parse it
// once.
ParticleSystem* ParticleSystem::create(const std::string& file) {
    return createWithDefinition(Director::instance().particleDefinitions().load(file));
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    auto* system = new ParticleSystem(definition);
    system->init();
    // The caller gets an autoreleased object and must retain it or add it to a parent to keep it.
    system->autorelease();
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Paired with onExit. While the node is off the stage no time passes for it, and its live
    // particles wait unchanged until it enters again.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Drops the live particles at once by emptying the used part of the pool; the slots stay
    // allocated. emitted_ is left alone and keeps counting across resets.
    count_ = 0;
}

void ParticleSystem::stopSystem() {
    // Ends emission only. Particles already alive keep moving and ageing in update until they
    // expire.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

float ParticleSystem::spread() {
    // Maps a draw u to 2u - 1: 0.5 gives 0 and 0.75 gives 0.5. Each call advances the system's
    // stream, so adding, dropping or reordering calls in emit changes all later particles for the
    // same seed.
    return random_.uniform() * 2.0f - 1.0f;
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (positionType_) {
    case ParticlePositionType::Free:
        // World coordinates, which update maps back into the node's space each frame.
        return convertToWorldSpace({0, 0});
    case ParticlePositionType::Relative:
        // Parent coordinates, which update compares with the node's position at that time.
        return getPosition();
    case ParticlePositionType::Grouped:
        break;
    }
    return {};
}

void ParticleSystem::emit() {
    // The caller must make sure that count_ is below the pool size. The slot may still hold an
    // expired particle: fields of the other emitter mode keep old values, which update does not
    // read, and position is filled in by the same update call that emitted the particle.
    Particle& p = particles_[count_++];
    ++emitted_;
    const ParticleDefinition& d = def_;
    p.timeToLive = std::max(0.0f, d.particleLifespan + d.particleLifespanVariance * spread());
    p.offset = {d.sourcePosition.x + d.sourcePositionVariance.x * spread(),
                d.sourcePosition.y + d.sourcePositionVariance.y * spread()};
    // The floor avoids a division by zero when the variance brings the lifespan to 0. Such a
    // particle gets huge steps, but update drops it before applying them.
    const float life = std::max(p.timeToLive, 1e-6f); // steps per second of life

    auto colour = [&](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
                       clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
    };
    const Color4F start = colour(d.startColor, d.startColorVariance);
    const Color4F end = colour(d.finishColor, d.finishColorVariance);
    p.color = start;
    // Steps are changes per second: a channel going from 1 to 0 over a life of 2 seconds gets
    // -0.5.
    p.colorStep = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                   (end.a - start.a) / life};

    p.size = std::max(0.0f, d.startParticleSize + d.startParticleSizeVariance * spread());
    if (d.finishParticleSize == -1) {
        p.sizeStep = 0;
    } else {
        const float endSize =
            std::max(0.0f, d.finishParticleSize + d.finishParticleSizeVariance * spread());
        p.sizeStep = (endSize - p.size) / life;
    }
    p.rotation = d.rotationStart + d.rotationStartVariance * spread();
    const float endRotation = d.rotationEnd + d.rotationEndVariance * spread();
    p.rotationStep = (endRotation - p.rotation) / life;

    // Fixed at birth, so later movement of the emitter can be told apart from the particle's own.
    p.origin = emitterOrigin();
    const double a = (d.angle + d.angleVariance * spread()) * kDegToRad;
    if (d.mode == EmitterMode::Gravity) {
        const double speed = d.speed + d.speedVariance * spread();
        p.direction = {static_cast<float>(math::cos(a) * speed),
                       static_cast<float>(math::sin(a) * speed)};
        p.radialAccel = d.radialAcceleration + d.radialAccelVariance * spread();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelVariance * spread();
    } else {
        p.radius = d.maxRadius + d.maxRadiusVariance * spread();
        // The radius runs from maxRadius, with its variance, to minRadius, which has none: from
        // 100 to 0 in 2 seconds gives -50 per second.
        p.radiusStep = d.minRadius == -1 ? 0.0f : (d.minRadius - p.radius) / life;
        p.angle = static_cast<float>(a);
        // Despite the field's name the stored value is in radians per second, matching p.angle,
        // which is in radians too.
        p.degreesPerSecond = static_cast<float>(
            (d.rotatePerSecond + d.rotatePerSecondVariance * spread()) * kDegToRad);
    }
}

void ParticleSystem::update(float dt) {
    // Also turns away NaN, which would otherwise spread into every particle.
    if (!(dt > 0))
        return;
    if (active_ && emissionRate_ > 0) {
        const double every = 1.0 / emissionRate_;
        // A full system does not bank emission time, or it would burst when particles free up.
        if (count_ < particles_.size())
            emitCounter_ += dt;
        // With 100 particles and a lifespan of 2 seconds the rate is 50 a second, one every 0.02.
        // A frame of 0.05 then emits two and carries 0.01 over. The small tolerance keeps rounding
        // from delaying a particle that is due.
        while (count_ < particles_.size() && emitCounter_ + 1e-9 >= every) {
            emit();
            emitCounter_ -= every;
        }
        elapsed_ += dt;
        // Tested after emitting, so the frame that reaches the end still emits. A duration of 0
        // therefore gives one frame of emission.
        if (duration_ >= 0 && elapsed_ >= duration_ + 1e-9)
            stopSystem();
    }

    // Free and relative particles stay where they were emitted: shift them back by how far the
    // emitter moved since.
    const AffineTransform toNode = worldToNodeTransform();
    const Vec2 here = getPosition();
    const bool gravity = def_.mode == EmitterMode::Gravity;
    for (std::size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        // Particles emitted in this same call are aged by the full dt as well.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Say five are alive and slot 1 expires: the particle from slot 4 is copied into slot
            // 1, count_ becomes 4, and slot 1 is examined again because i has not advanced. The
            // order of particles in the pool is therefore not stable.
            p = particles_[--count_]; // keep the array dense; the moved one is walked next
            continue;
        }
        if (gravity) {
            Vec2 radial;
            const float len = p.offset.length();
            // A particle exactly at the centre has no outward direction; radial stays zero and
            // only gravity accelerates it, with no division by zero.
            if (len > 0)
                radial = p.offset / len;
            // The outward direction turned a quarter turn counter-clockwise: (1, 0) becomes (0,
            // tangentialAccel).
            const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
            const Vec2 accel = radial * p.radialAccel + tangential + def_.gravity;
            // Velocity changes before position, so the acceleration already affects this frame's
            // movement.
            p.direction += accel * dt;
            p.offset += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.radiusStep * dt;
            // Computed afresh from angle and radius, replacing the offset that emit stored. The
            // signs put angle 0 on the left, at (-radius, 0).
            p.offset = {static_cast<float>(-math::cos(p.angle) * p.radius),
                        static_cast<float>(-math::sin(p.angle) * p.radius)};
        }
        p.color = {p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt,
                   p.color.b + p.colorStep.b * dt, p.color.a + p.colorStep.a * dt};
        // The last steps can overshoot the end colour through rounding, so the channels are
        // clamped every frame.
        p.color = {clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)};
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        p.rotation += p.rotationStep * dt;
        switch (positionType_) {
        case ParticlePositionType::Free:
            p.position = toNode.apply(p.origin) + p.offset;
            break;
        case ParticlePositionType::Relative:
            // If the emitter was at x 100 at birth and is at 130 now, the particle is shifted by
            // -30 and so stays put in the parent. Only the position is compensated, not rotation
            // or scale.
            p.position = p.offset + (p.origin - here);
            break;
        case ParticlePositionType::Grouped:
            p.position = p.offset;
            break;
        }
        ++i;
    }

    // Runs after the walk, so isFinished sees the state this step leaves. Removal uses the default
    // cleanup, which also cancels the scheduled update.
    if (autoRemove_ && isFinished() && getParent() != nullptr)
        removeFromParent(); // last: this may release us
}

} // namespace eng
