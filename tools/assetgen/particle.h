// Particle definitions and their file form: the XML property list of the usual particle editors.
//
// A definition starts from the defaults below (a small white puff that emits for a second) and
// a maker edits what its effect needs, Box2D-style:
//
//     ag::ParticleDef d;
//     d.name = "Sparcle.plist";
//     d.texture = "particle_star.png";
//     d.maxParticles = 40; d.duration = 0.4; d.speed = 160; d.angleVariance = 180;
//     ag::writeParticlePlist(d, "out/Sparcle.plist");
//
// The engine reads the same keys (maxParticles, duration, emitterType, angle, ... textureFileName),
// as <real>, <integer> and <string> values in one <dict>. Colours are 0..1; blend functions are
// GL enum numbers (1 ONE, 770 SRC_ALPHA, 771 ONE_MINUS_SRC_ALPHA).
#pragma once

#include <string>

namespace ag {

struct ParticleRgba {
    double r = 1, g = 1, b = 1, a = 1;
};

struct ParticleDef {
    std::string name;              // file name in the pack
    std::string role = "particle"; // for the manifest
    std::string texture = "particle_dot.png";
    int maxParticles = 30;
    double duration = 1.0;                 // seconds; -1 emits for ever
    int emitterType = 0;                   // 0 gravity, 1 radius
    double angle = 90, angleVariance = 30; // degrees, 0 is to the right, 90 up
    double speed = 100, speedVariance = 20;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double sourcePositionx = 0, sourcePositiony = 0; // editor's emitter point; the engine
                                                     // places the system itself
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    double particleLifespan = 1.0, particleLifespanVariance = 0.3;
    double startParticleSize = 24, startParticleSizeVariance = 6;
    double finishParticleSize = 8, finishParticleSizeVariance = 2; // -1 keeps the start size
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    ParticleRgba startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    ParticleRgba finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double maxRadius = 100, maxRadiusVariance = 0, minRadius = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendFuncSource = 770;      // SRC_ALPHA
    int blendFuncDestination = 771; // ONE_MINUS_SRC_ALPHA
};

/// The property-list document of `def`, byte for byte what is written to the pack.
std::string particlePlist(const ParticleDef& def);

} // namespace ag
