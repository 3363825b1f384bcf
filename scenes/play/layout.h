#pragma once
// What every scene's layout table shares.
//
// Positions are design units of the 768 x 1024 design area (eng::kDesignSize), origin
// bottom-left, y up. Objects that wait or have been put away are parked off screen rather than
// destroyed or hidden, so that a hit test never finds them and a script still can; the scene
// layouts name their own places for what must not meet the parked ones.

#include "engine/geometry.h"

#include <array>

namespace play {

/// The parking place, far beyond every edge of the design area.
inline constexpr eng::Vec2 kOffScreen{10000, 10000};

/// The sick ear's spots that phases 1 and 2 both show: the six germs, and the four sores, whose
/// red and blue images share each point.
inline constexpr std::array<eng::Vec2, 6> kGerms{{{331.103424f, 499.032501f},
                                                  {393.023224f, 534.909241f},
                                                  {405.018158f, 442.19165f},
                                                  {306.140991f, 433.11438f},
                                                  {351.094971f, 385.134644f},
                                                  {423.929077f, 367.196289f}}};
inline constexpr std::array<eng::Vec2, 4> kSores{{{225.310257f, 504.003387f},
                                                  {289.175171f, 321.377808f},
                                                  {401.992401f, 594.775879f},
                                                  {476.8797f, 462.075134f}}};

} // namespace play
