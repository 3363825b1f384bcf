// The particle definitions of the pack, each tuned to its place in the game. The scenes place
// and scale the systems; the definitions give the look, the duration and the spread.
#include "assets/recipes.h"

namespace art {

namespace {

using ag::ParticleDef;

// Builds the common base of the short bursts: a brief emission in all directions. Sizes and
// colours are not set here, so each caller sets its own before adding the definition to the list;
// a caller may also replace what is set here, as sparkle does with the duration.
ParticleDef burst(const char* name, const char* texture, int count, double speed, double life) {
    ParticleDef d;
    d.name = name;
    d.texture = texture;
    d.maxParticles = count;
    d.duration = 0.15;
    // The variance goes both ways from the angle, so 90 +- 180 runs from -90 to 270, a full
    // circle.
    d.angle = 90;
    d.angleVariance = 180;
    d.speed = speed;
    // The spreads scale with the values given: a speed of 200 varies by 70, so particles leave at
    // 130 to 270, and a life of 0.6 varies by 0.18.
    d.speedVariance = speed * 0.35;
    d.particleLifespan = life;
    d.particleLifespanVariance = life * 0.3;
    return d;
}

// Base of the three sprays and of the dryer; only the name and the angle differ until a caller
// changes more. A duration of -1 means no end, so whoever starts it has to stop it.
ParticleDef mist(const char* name, double angle) {
    // A spray that keeps going while the tool is held (the scene stops it).
    ParticleDef d;
    d.name = name;
    d.texture = "particle_puff.png";
    d.maxParticles = 90;
    d.duration = -1;
    d.angle = angle;
    d.angleVariance = 10;
    d.speed = 190;
    d.speedVariance = 40;
    d.particleLifespan = 0.65;
    d.particleLifespanVariance = 0.15;
    // Each puff grows from about 14 to 46 while its alpha falls from 0.85 to 0, so the jet widens
    // and thins out with distance instead of ending at a hard edge.
    d.startParticleSize = 14;
    d.startParticleSizeVariance = 4;
    d.finishParticleSize = 46;
    d.finishParticleSizeVariance = 10;
    d.startColor = {0.75, 0.92, 1.0, 0.85};
    d.finishColor = {0.9, 0.97, 1.0, 0.0};
    return d;
}

// Base of the rings. It also has no end of its own, so a ring that nothing stops needs a finite
// duration from its caller, as germHint and chosen have.
ParticleDef hintRing(const char* name, double radius, const ag::ParticleRgba& color) {
    // Twinkles circling a target, in radius mode.
    ParticleDef d;
    d.name = name;
    d.role = "hint";
    d.texture = "particle_spark.png";
    d.maxParticles = 24;
    d.duration = -1;
    d.emitterType = 1;
    d.angle = 90;
    d.angleVariance = 180;
    // In radius mode a particle moves from the maximum radius to the minimum over its life, and
    // speed and gravity play no part. For a radius of 200 it starts at 180 to 220 and ends at 180,
    // so the ring stays thin.
    d.maxRadius = radius;
    d.maxRadiusVariance = radius * 0.1;
    d.minRadius = radius * 0.9;
    // With a life of about one second, a twinkle covers roughly a quarter of the circle before it
    // fades.
    d.rotatePerSecond = 90;
    d.rotatePerSecondVariance = 20;
    d.particleLifespan = 1.0;
    d.particleLifespanVariance = 0.2;
    d.startParticleSize = 18;
    d.finishParticleSize = 6;
    d.startColor = color;
    // Same hue with zero alpha, so a twinkle fades without changing colour.
    d.finishColor = {color.r, color.g, color.b, 0};
    d.blendFuncDestination = 1; // additive glow
    return d;
}

} // namespace

// Builds the list afresh on each call. push_back stores a copy, so a definition must be complete
// before it is pushed: a later change to the local variable would not reach the list.
std::vector<ParticleDef> particles() {
    std::vector<ParticleDef> out;

    // Title: leaves drifting down and to the right from the top-left tree.
    ParticleDef leaves;
    leaves.name = "MainScreen.plist";
    leaves.texture = "particle_leaf.png";
    leaves.maxParticles = 26;
    // Emission ends after 4 s but a leaf lives 7 to 11 s, so the last ones are gone about 15 s
    // after the start.
    leaves.duration = 4;
    // Angles run counter-clockwise from the right with y pointing up, so -35 +- 20 is right and
    // downwards, and the negative y gravity bends the path further down.
    leaves.angle = -35;
    leaves.angleVariance = 20;
    leaves.speed = 70;
    leaves.speedVariance = 25;
    leaves.gravityx = 12;
    leaves.gravityy = -28;
    leaves.sourcePositionVariancex = 60;
    leaves.sourcePositionVariancey = 20;
    leaves.particleLifespan = 9;
    leaves.particleLifespanVariance = 2;
    leaves.startParticleSize = 26;
    leaves.startParticleSizeVariance = 8;
    leaves.finishParticleSize = -1; // keep the size
    leaves.rotationStart = 0;
    // The start lies in -180 to 180 and the end in 360 to 720, so each leaf turns the same way, by
    // between half a turn and two and a half turns.
    leaves.rotationStartVariance = 180;
    leaves.rotationEnd = 540;
    leaves.rotationEndVariance = 180;
    leaves.startColor = {0.45, 0.8, 0.3, 1};
    leaves.startColorVariance = {0.15, 0.1, 0.1, 0};
    leaves.finishColor = {0.9, 0.65, 0.2, 0.9};
    out.push_back(leaves);

    // Step complete: a burst of diamonds and a sparkle over the ear.
    ParticleDef diamond = burst("Diamond.plist", "particle_star.png", 36, 230, 0.9);
    diamond.startParticleSize = 30;
    diamond.finishParticleSize = 8;
    diamond.gravityy = -120;
    diamond.startColor = {0.45, 0.85, 1, 1};
    diamond.startColorVariance = {0.2, 0.15, 0, 0};
    diamond.finishColor = {1, 1, 1, 0};
    diamond.rotationEnd = 360;
    diamond.rotationEndVariance = 180;
    out.push_back(diamond);

    ParticleDef sparkle = burst("Sparcle.plist", "particle_spark.png", 40, 40, 0.8);
    // The particles hardly travel (40 * 0.8 = 32 units). The spread comes from the source
    // variance, a box 300 wide and 340 high, and the longer duration makes them appear one after
    // another.
    sparkle.duration = 0.5;
    sparkle.sourcePositionVariancex = 150;
    sparkle.sourcePositionVariancey = 170;
    sparkle.startParticleSize = 34;
    sparkle.startParticleSizeVariance = 12;
    sparkle.finishParticleSize = 0;
    sparkle.startColor = {1, 0.95, 0.55, 1};
    sparkle.finishColor = {1, 1, 1, 0};
    sparkle.blendFuncDestination = 1;
    out.push_back(sparkle);

    // Phase complete: confetti raining from the top, fountains from the bottom, stars from
    // the middle.
    ParticleDef rain;
    rain.name = "PhaseCompleteParticle1.plist";
    rain.texture = "particle_confetti.png";
    rain.maxParticles = 160;
    rain.duration = 2.0;
    rain.angle = 270;
    rain.angleVariance = 15;
    rain.speed = 140;
    rain.speedVariance = 60;
    rain.gravityy = -90;
    // Pieces start anywhere in a strip 800 units wide, centred on the place of the system.
    rain.sourcePositionVariancex = 400;
    rain.particleLifespan = 4.5;
    rain.particleLifespanVariance = 1;
    rain.startParticleSize = 18;
    rain.startParticleSizeVariance = 6;
    rain.finishParticleSize = -1;
    rain.rotationStartVariance = 180;
    rain.rotationEnd = 720;
    rain.rotationEndVariance = 360;
    // Each channel varies on its own: a light middle with a wide spread gives bright, mixed
    // colours rather than greys.
    rain.startColor = {0.72, 0.62, 0.62, 1};
    // The ranges end exactly at 1: red is 0.72 +- 0.28, or 0.44 to 1, and green and blue are 0.62
    // +- 0.38, or 0.24 to 1. A wider spread would be cut off at full brightness.
    rain.startColorVariance = {0.28, 0.38, 0.38, 0};
    rain.finishColor = {0.72, 0.62, 0.62, 0.85};
    rain.finishColorVariance = {0.28, 0.38, 0.38, 0};
    out.push_back(rain);

    // Copies the finished rain, so texture, sizes, spin, colours and the life variance of 1 s
    // carry over. A change to those above changes the fountain too.
    ParticleDef fountain = rain;
    fountain.name = "PhaseCompleteParticle2.plist";
    fountain.maxParticles = 140;
    fountain.duration = 1.2;
    fountain.angle = 90;
    fountain.angleVariance = 28;
    fountain.speed = 720;
    fountain.speedVariance = 160;
    // Speed and gravity set the height together: 720 * 720 / (2 * 650) is about 400 units, reached
    // after 1.1 s. The life of 2.6 s leaves time to fall back past the source.
    fountain.gravityy = -650;
    fountain.sourcePositionVariancex = 360;
    fountain.particleLifespan = 2.6;
    out.push_back(fountain);

    ParticleDef stars = burst("PhaseCompleteParticle3.plist", "particle_star.png", 80, 380, 1.6);
    stars.duration = 0.4;
    stars.startParticleSize = 40;
    stars.startParticleSizeVariance = 12;
    stars.finishParticleSize = 12;
    stars.gravityy = -160;
    stars.rotationEnd = 360;
    stars.rotationEndVariance = 360;
    stars.startColor = {1, 0.8, 0.3, 1};
    // Red stays at 1 while green and blue vary, which keeps the stars in warm tones from orange to
    // pale yellow.
    stars.startColorVariance = {0, 0.2, 0.6, 0};
    stars.finishColor = {1, 1, 1, 0};
    out.push_back(stars);

    // Sprays: phase 1's nozzle points right, phases 2 and 3 spray to the left and slightly up,
    // across the (-150, 50) box the scenes test.
    out.push_back(mist("SprayParticle.plist", 8));
    // 172 is 180 - 8, the mirror image of phase 1's angle. An average puff travels 190 * 0.65,
    // about 124 units, which is some 122 to the left and 17 up. Changing speed, life or angle in
    // mist moves the spray against that box.
    out.push_back(mist("Phase2_Spray.plist", 172));
    ParticleDef spray3 = mist("Phase3Spray.plist", 172);
    spray3.startColor = {0.85, 0.75, 1.0, 0.85};
    out.push_back(spray3);

    // Dryer: warm air blowing up and to the right from the nozzle.
    ParticleDef dryer = mist("DryerParticle.plist", 60);
    dryer.angleVariance = 14;
    dryer.speed = 220;
    // Both ends of the colour are replaced, since mist's own are a cold blue.
    dryer.startColor = {1, 0.9, 0.7, 0.7};
    dryer.finishColor = {1, 0.95, 0.85, 0};
    out.push_back(dryer);

    // Blast: a puff with stars, for a torch placed or switched on, a tumour gone, an item put on.
    ParticleDef blast = burst("BlastParticle.plist", "particle_puff.png", 40, 200, 0.6);
    blast.startParticleSize = 30;
    // Unlike the star bursts, the puffs grow as they fade, like a cloud opening.
    blast.finishParticleSize = 70;
    blast.startColor = {1, 1, 1, 0.9};
    blast.finishColor = {1, 0.9, 0.6, 0};
    out.push_back(blast);

    out.push_back(hintRing("Hint_HairCut.plist", 200, {1, 0.95, 0.5, 1}));
    out.push_back(hintRing("Hint_Small.plist", 32, {0.5, 0.9, 1, 1}));
    ParticleDef germHint = hintRing("Germ_Dirt_Hint.plist", 36, {0.7, 1, 0.4, 1});
    // The last twinkles live up to 1.2 s more, so the ring is empty after about 4.2 s.
    germHint.duration = 3; // nothing stops it: it fades out by itself
    out.push_back(germHint);

    // Character selection.
    ParticleDef chosen = hintRing("CharacterSelectedParticle.plist", 95, {1, 0.85, 0.3, 1});
    chosen.role = "particle";
    // Replaces the endless duration of hintRing, as this ring plays once.
    chosen.duration = 0.8;
    chosen.maxParticles = 40;
    out.push_back(chosen);
    ParticleDef starsAround =
        burst("CharacterStarParticles.plist", "particle_star.png", 50, 260, 1.1);
    starsAround.duration = 0.3;
    starsAround.sourcePositionVariancex = 60;
    starsAround.sourcePositionVariancey = 120;
    starsAround.startParticleSize = 30;
    starsAround.finishParticleSize = 6;
    starsAround.startColor = {1, 0.85, 0.3, 1};
    starsAround.startColorVariance = {0, 0.15, 0.5, 0};
    starsAround.finishColor = {1, 1, 1, 0};
    out.push_back(starsAround);

    // Inner-ear mission.
    ParticleDef fire;
    fire.name = "FireParticle.plist";
    fire.texture = "particle_dot.png";
    fire.maxParticles = 70;
    fire.duration = -1;
    fire.angle = 90;
    fire.angleVariance = 12;
    fire.speed = 120;
    fire.speedVariance = 30;
    // A narrow source and a small angle spread keep the flame a column, about 120 * 0.5 = 60 units
    // high, and the shrinking dots give it a tip.
    fire.sourcePositionVariancex = 6;
    fire.particleLifespan = 0.5;
    fire.particleLifespanVariance = 0.15;
    fire.startParticleSize = 30;
    fire.startParticleSizeVariance = 8;
    fire.finishParticleSize = 6;
    fire.startColor = {1, 0.55, 0.15, 1};
    fire.finishColor = {1, 0.9, 0.3, 0};
    fire.blendFuncDestination = 1;
    out.push_back(fire);

    ParticleDef quick = burst("FireParticleQuick.plist", "particle_dot.png", 50, 170, 0.5);
    // Positive gravity pulls upwards here, so the sparks rise like the flame instead of falling.
    quick.gravityy = 200;
    quick.startParticleSize = 34;
    quick.finishParticleSize = 4;
    quick.startColor = {1, 0.6, 0.2, 1};
    quick.finishColor = {1, 0.95, 0.4, 0};
    quick.blendFuncDestination = 1;
    out.push_back(quick);

    ParticleDef blood = burst("BloodParticle.plist", "particle_drop.png", 30, 180, 0.6);
    // Strong for so short a life: over 0.6 s it pulls a drop 0.5 * 400 * 0.36 = 72 units down,
    // against 108 covered by its own speed, so the drops visibly arc.
    blood.gravityy = -400;
    blood.startParticleSize = 14;
    blood.finishParticleSize = 6;
    blood.startColor = {0.95, 0.25, 0.35, 1};
    blood.finishColor = {0.95, 0.35, 0.45, 0};
    out.push_back(blood);

    ParticleDef laserBurst = burst("LaserParticle.plist", "particle_spark.png", 40, 220, 0.5);
    laserBurst.startParticleSize = 26;
    laserBurst.finishParticleSize = 2;
    laserBurst.startColor = {1, 0.3, 0.6, 1};
    laserBurst.finishColor = {1, 0.8, 0.9, 0};
    laserBurst.blendFuncDestination = 1;
    out.push_back(laserBurst);

    ParticleDef germBlast = burst("GermBlastPart.plist", "particle_puff.png", 36, 160, 0.6);
    germBlast.startParticleSize = 26;
    germBlast.finishParticleSize = 54;
    germBlast.startColor = {0.6, 0.95, 0.4, 0.95};
    germBlast.finishColor = {0.8, 1, 0.6, 0};
    out.push_back(germBlast);

    ParticleDef bee = burst("beeexplosion.plist", "particle_star.png", 44, 260, 0.6);
    bee.startParticleSize = 22;
    bee.finishParticleSize = 4;
    bee.startColor = {1, 0.95, 0.3, 1};
    // Only blue varies, from 0 to 0.6, so the stars range from pure to pale yellow.
    bee.startColorVariance = {0, 0, 0.3, 0};
    bee.finishColor = {0.6, 1, 0.4, 0};
    bee.blendFuncDestination = 1;
    out.push_back(bee);

    return out;
}

} // namespace art
