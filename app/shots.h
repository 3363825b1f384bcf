#pragma once
// Screenshots of the running scene, drawn by the renderer into an offscreen surface.

#include <string>

namespace earclinic {

// The largest surface side a shot draws (the offscreen target's limit); the command line and
// scripts refuse larger surfaces rather than hand back a shot of another size.
inline constexpr int kMaxShotSide = 8192;

// Draws the running scene offscreen at the current surface size and writes it as a PNG to path.
// Returns false and fills error when the image cannot be drawn or written. In a build without the
// desktop backend this does nothing and returns true.
bool writeShot(const std::string& path, std::string& error);

// Whether writeShot() really draws (false in a build without a renderer).
bool shotsAvailable();

} // namespace earclinic
