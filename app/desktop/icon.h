#pragma once
// The window icon: a pink ear on a round teal badge, drawn in code in the flat style of the art
// so the window needs no extra asset.

#include <cstdint>
#include <vector>

namespace earclinic::desktop {

// size x size straight RGBA8 pixels, top row first.
std::vector<std::uint8_t> iconPixels(int size);

} // namespace earclinic::desktop
