#pragma once
// The sprite workload of the peer frameworks (../shared/peers): N alpha sprites of 64 x 64,
// moving and rotating every frame in a 768 x 1024 window. The start values come from the same
// Park-Miller stream and the motion follows the same rule, so every program's frames look alike.

#include "engine/image.h"
#include "engine/ref.h"

#include <string>
#include <vector>

namespace eng {
class Scene;
class Sprite;
} // namespace eng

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

// The workload as our node tree: a scene of n sprites of the peers' image (cached in the
// director's texture cache as "peer.png"), moved every step() as the peers move theirs.
class SpriteScene {
public:
    explicit SpriteScene(int n, const std::string& rgbaFile = {}, bool smooth = true);
    void step();
    eng::Scene* scene() const { return scene_.get(); }

private:
    std::vector<Mover> movers_;
    eng::RefPtr<eng::Scene> scene_;
    std::vector<eng::Sprite*> sprites_; // children of scene_
};

} // namespace peers
