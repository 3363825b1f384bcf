/*
 * Turns a particle definition into the text of an XML property list, built up in one string and
 * returned to the caller; nothing here touches the disk. Small helpers each append a key with its
 * value, and a colour expands into four such entries. The sequence of entries is fixed in the
 * code, so two equal definitions give the same text.
 */
#include "tools/assetgen/particle.h"

#include <cmath>
#include <cstdio>

namespace ag {

namespace {

// Fixed notation with up to 4 decimals and no trailing zeros: the same bytes on every run
// and every C library (no locale, no shortest-round-trip formatting).
std::string num(double v) {
    // Anything that would round to zero becomes a plain 0 first, since -0.00003 would otherwise
    // print as -0.0000.
    if (std::fabs(v) < 5e-5) {
        v = 0;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    // The format always prints a point, so stripping stops there and leaves the zeros of the whole
    // part alone: 0.2500 becomes 0.25, and 100.0000 becomes "100." and then 100.
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Whole values lose their point, so 90.0 goes out as 90 and only the element name marks it as a
// real.
void real(std::string& out, const char* key, double v) {
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<real>" + num(v) + "</real>\n";
}

void integer(std::string& out, const char* key, int v) {
    out += "\t<key>";
    out += key;
    out += "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
}

// Joins the prefix and the channel name into the key: startColor gives startColorRed,
// startColorGreen, startColorBlue and startColorAlpha.
void colour(std::string& out, const char* prefix, const ParticleRgba& c) {
    const std::string p(prefix);
    real(out, (p + "Red").c_str(), c.r);
    real(out, (p + "Green").c_str(), c.g);
    real(out, (p + "Blue").c_str(), c.b);
    real(out, (p + "Alpha").c_str(), c.a);
}

} // namespace

// Keys go out in ASCII order, capitals before small letters, which is why radialAccelVariance
// precedes radialAcceleration; only the four channels of a colour depart from it.
std::string particlePlist(const ParticleDef& d) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    real(out, "angle", d.angle);
    real(out, "angleVariance", d.angleVariance);
    integer(out, "blendFuncDestination", d.blendFuncDestination);
    integer(out, "blendFuncSource", d.blendFuncSource);
    real(out, "duration", d.duration);
    integer(out, "emitterType", d.emitterType);
    colour(out, "finishColor", d.finishColor);
    colour(out, "finishColorVariance", d.finishColorVariance);
    real(out, "finishParticleSize", d.finishParticleSize);
    real(out, "finishParticleSizeVariance", d.finishParticleSizeVariance);
    real(out, "gravityx", d.gravityx);
    real(out, "gravityy", d.gravityy);
    integer(out, "maxParticles", d.maxParticles);
    real(out, "maxRadius", d.maxRadius);
    real(out, "maxRadiusVariance", d.maxRadiusVariance);
    real(out, "minRadius", d.minRadius);
    real(out, "particleLifespan", d.particleLifespan);
    real(out, "particleLifespanVariance", d.particleLifespanVariance);
    real(out, "radialAccelVariance", d.radialAccelVariance);
    real(out, "radialAcceleration", d.radialAcceleration);
    real(out, "rotatePerSecond", d.rotatePerSecond);
    real(out, "rotatePerSecondVariance", d.rotatePerSecondVariance);
    real(out, "rotationEnd", d.rotationEnd);
    real(out, "rotationEndVariance", d.rotationEndVariance);
    real(out, "rotationStart", d.rotationStart);
    real(out, "rotationStartVariance", d.rotationStartVariance);
    real(out, "sourcePositionVariancex", d.sourcePositionVariancex);
    real(out, "sourcePositionVariancey", d.sourcePositionVariancey);
    real(out, "sourcePositionx", d.sourcePositionx);
    real(out, "sourcePositiony", d.sourcePositiony);
    real(out, "speed", d.speed);
    real(out, "speedVariance", d.speedVariance);
    colour(out, "startColor", d.startColor);
    colour(out, "startColorVariance", d.startColorVariance);
    real(out, "startParticleSize", d.startParticleSize);
    real(out, "startParticleSizeVariance", d.startParticleSizeVariance);
    real(out, "tangentialAccelVariance", d.tangentialAccelVariance);
    real(out, "tangentialAcceleration", d.tangentialAcceleration);
    // The texture is stored by file name alone. The definition's own name and role are not part of
    // the document.
    out += "\t<key>textureFileName</key>\n\t<string>" + d.texture + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

} // namespace ag
