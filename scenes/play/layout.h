#pragma once
// What every scene's layout table shares.
//
// Positions are design units of the 768 x 1024 design area (eng::kDesignSize), origin
// bottom-left, y up. Objects that wait or have been put away are parked off screen rather than
// destroyed or hidden, so that a hit test never finds them and a script still can; the scene
// layouts name their own places for what must not meet the parked ones.

#include "engine/geometry.h"

namespace play {

/// The parking place, far beyond every edge of the design area.
inline constexpr eng::Vec2 kOffScreen{10000, 10000};

} // namespace play
