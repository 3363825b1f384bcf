#pragma once
// Particle systems: bursts, sprays and drifts of small images, made from a definition file.
//
// A definition is an XML property list with the usual particle-editor keys (see
// ParticleDefinition below). The system emits maxParticles / particleLifespan particles a
// second from its emitter while it is active; each particle lives its lifespan (± variance),
// moves under the emitter's mode and changes size, spin and colour from its start values to its
// finish values over its life. A finite duration ends the emission by itself; -1 emits until
// stopped.
//
//     auto* burst = eng::ParticleSystem::create("Diamond.plist"); // AssetError if bad or missing
//     burst->setPosition({390, 440});
//     burst->stopSystem();            // the game creates its systems quiet
//     layer->addChild(burst, 5);
//     ...
//     burst->resetSystem();           // a step is done: burst again from the start
//
//   - resetSystem() starts emitting again from the start and clears the live particles;
//   - stopSystem() ends the emission; the live particles finish their lives;
//   - isActive() is true while the system emits.
//
// Emitter modes: gravity (particles fly off at an angle and speed, pulled by gravity and by
// radial and tangential accelerations around the emitter) and radius (particles circle the
// emitter, their radius going from maxRadius to minRadius). Position types: free (particles stay
// where they were emitted in the world when the system moves; a spray leaves a trail), relative
// (they stay put relative to the system's parent), grouped (they move with the system).
//
// Determinism: each system has its own random stream, seeded from the engine's random source
// when it is created. A replay gives the same particles, and however many particles a system
// emits, it never changes the game's own random numbers.
//
// Storage: the live particles sit in one dense array, walked in order each frame; a particle
// that dies is replaced by the last one. The array is sized once (maxParticles), so frames
// allocate nothing.
//
// Drawing (the renderer's side): each live particle is a square of `size` centred on `position`
// (node coordinates), turned by `rotation` degrees clockwise, showing the whole texture tinted
// by `color`. Colours are straight (not premultiplied) floats; textures are premultiplied, so the
// renderer multiplies rgb by alpha and blends with blendFunc(), which is the definition's blend
// with a source factor of SRC_ALPHA read as ONE for premultiplied textures.

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/sprite.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Plist;
class Texture2D;

// A colour with float channels 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

enum class EmitterMode { Gravity = 0, Radius = 1 };
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// Everything a definition file says, by editor key.
struct ParticleDefinition {
    std::string file;                        // the definition's asset name, for messages
    int maxParticles = 0;                    // maxParticles
    float duration = -1;                     // duration; -1 emits until stopped
    EmitterMode mode = EmitterMode::Gravity; // emitterType
    float angle = 0, angleVariance = 0;      // degrees, counter-clockwise from +x
    float speed = 0, speedVariance = 0;      // gravity mode, units a second
    Vec2 gravity;                            // gravityx, gravityy
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance; // emitter offset and its spread
    float particleLifespan = 0, particleLifespanVariance = 0;
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = 0, finishParticleSizeVariance = 0; // -1: keep the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance;
    Color4F finishColor, finishColorVariance;
    float maxRadius = 0, maxRadiusVariance = 0; // radius mode: start radius
    float minRadius = 0;                        // radius mode: end radius; -1: keep the start
    float rotatePerSecond = 0, rotatePerSecondVariance = 0; // radius mode, degrees a second
    int blendFuncSource = 0, blendFuncDestination = 0;      // GL enum numbers as in the file
    std::string textureFileName;
    ParticlePositionType positionType = ParticlePositionType::Free; // positionType (optional)

    // The ranges a definition's keys must lie in; a value outside is refused, naming the file,
    // the key and the line. They are far beyond any effect a game draws, and they bound what a
    // corrupt or hostile file can cost: a frame of particles stays a frame.
    //   maxParticles                      0..kMaxParticles (the array is allocated up front)
    //   duration                          -1 or 0..kMaxSeconds
    //   particleLifespan                  0..kMaxSeconds, its variance within ±kMaxSeconds
    //   start / finish size               0..kMaxSize (finish -1 keeps the start size),
    //                                     their variances within ±kMaxSize
    //   speed, accelerations, gravity     within ±kMaxSpeed (and their variances)
    //   source position, radii            within ±kMaxDistance (minRadius -1 keeps the start)
    //   angles, rotations, rotatePerSec.  within ±kMaxDegrees
    //   colour channels                   -1..1
    // and, over the whole system, maxParticles times the square of the largest size a particle
    // can reach must not pass kMaxCoverage (the area one full frame of particles may paint).
    static constexpr int kMaxParticles = 10000;
    static constexpr double kMaxSeconds = 3600;
    static constexpr double kMaxSize = 1024;
    static constexpr double kMaxSpeed = 100000;
    static constexpr double kMaxDistance = 100000;
    static constexpr double kMaxDegrees = 100000;
    static constexpr double kMaxCoverage = 16.0 * 768 * 1024; // sixteen design areas

    // Reads a definition asset. Throws AssetError naming the file (and the key and line) when
    // it is missing, malformed, or a key is missing, not a number, or out of range.
    static ParticleDefinition load(const std::string& assetName);
    // Reads a parsed property list; `plist.file()` names it in errors.
    static ParticleDefinition fromPlist(const Plist& plist);
};

// The definitions read so far, by asset name (the director keeps one; Director::reset empties
// it): a scene built again, or a second system of the same file, takes the parsed definition
// instead of reading and parsing its file again, which in a browser is a good part of a scene
// change's frame. A file that fails to load is not kept, so it fails the same way again.
class ParticleDefinitions {
public:
    // The definition of that asset, read on first use; throws as ParticleDefinition::load.
    const ParticleDefinition& load(const std::string& assetName);
    void clear() { byName_.clear(); }

private:
    std::map<std::string, ParticleDefinition> byName_;
};

// One live particle: the hot per-frame state.
struct Particle {
    Vec2 position; // for drawing, in the system's node coordinates
    Vec2 offset;   // from the emitter, as simulated
    Vec2 origin;   // where the emitter was when it emitted this one (free, relative)
    Color4F color;
    Color4F colorStep; // change a second
    float size = 0, sizeStep = 0;
    float rotation = 0, rotationStep = 0;
    float timeToLive = 0;
    // gravity mode
    Vec2 direction; // velocity
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, radiusStep = 0;
};

class ParticleSystem : public Node {
public:
    // A system from a definition asset, active (emitting) from its first frame; autoreleased.
    // Throws AssetError for a bad definition or a missing texture.
    static ParticleSystem* create(const std::string& file);
    // A system from an already read definition.
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition);

    const char* className() const override { return "ParticleSystem"; }
    DrawKind drawKind() const override { return DrawKind::Particles; }
    void onEnter() override;
    void onExit() override;
    // Emits and moves the particles; called once a frame while the system is in a live scene.
    void update(float dt) override;

    // Emits again from the start; the live particles are cleared.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // True while the system emits.
    bool isActive() const { return active_; }
    // True when nothing more will happen: not emitting and no particle alive.
    bool isFinished() const { return !active_ && count_ == 0; }
    // Removes the system from its parent once it is finished.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    // Live particles.
    std::size_t getParticleCount() const { return count_; }
    const Particle& particle(std::size_t i) const { return particles_[i]; }
    // The live particles as one array of getParticleCount() entries.
    const Particle* particleData() const { return particles_.data(); }
    std::size_t getTotalParticles() const { return particles_.size(); }
    // Particles emitted since creation (statistics and tests).
    std::uint64_t getEmittedCount() const { return emitted_; }

    // Particles a second while active.
    float getEmissionRate() const { return emissionRate_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    const ParticleDefinition& definition() const { return def_; }

    Texture2D* getTexture() const { return texture_.get(); }
    BlendFunc getBlendFunc() const { return blend_; }

protected:
    explicit ParticleSystem(const ParticleDefinition& definition);

private:
    void emit();
    // Where the emitter is now, in the space the position type keeps particles in.
    Vec2 emitterOrigin() const;
    // -1 .. 1 from the system's own stream.
    float spread();

    ParticleDefinition def_;
    std::vector<Particle> particles_; // [0, count_) alive; sized once
    std::size_t count_ = 0;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    Random random_;
    float emissionRate_ = 0;
    float duration_ = -1;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;     // since the emission (re)started
    double emitCounter_ = 0; // emission time not yet spent on particles
    std::uint64_t emitted_ = 0;
};

} // namespace eng
