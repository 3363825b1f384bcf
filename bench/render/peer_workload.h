#pragma once
// The sprite workload of the peer frameworks (../shared/peers): N alpha sprites of 64 x 64,
// moving and rotating every frame in a 768 x 1024 window. The start values come from the same
// Park-Miller stream and the motion follows the same rule, so every program's frames look alike.

#include "engine/image.h"

#include <string>
#include <vector>

namespace peers {

constexpr int kWidth = 768, kHeight = 1024, kSprite = 64;

// The peers' sprite: a disc with soft edges (opaque for r < 16, fading out to r = 32), reddish
// with green growing to the right and blue downwards. Read from `rgbaFile` (their raw RGBA8
// bytes) when it names a readable file of the right size, else drawn here by the same formula.
eng::Image sprite(const std::string& rgbaFile = {});

// One sprite's state, in the peers' pixels (y down, angle clockwise in degrees).
struct Mover {
    float x, y, vx, vy, ang, va;
};

std::vector<Mover> movers(int n);
// One frame of motion: move, bounce off the window's edges, spin.
void move(std::vector<Mover>& m);

} // namespace peers
