#pragma once
// PNG output of read-back pixels (screenshots).

#include "engine/render/gpu.h"

#include <string>

namespace eng::desktop {

// Writes the pixels as an RGBA PNG. Returns false and fills error (naming the path) when the
// file cannot be written.
bool writePng(const std::string& path, const render::Pixels& pixels, std::string& error);

} // namespace eng::desktop
