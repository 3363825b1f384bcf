#pragma once
// How far a GLES2 frame is from the SDL backend's frame of the same draw list, and how far it may
// be. Shared by the GLES2 backend's own tests and the Android boundary's JVM test.

#include "engine/render/gpu.h"

#include <algorithm>
#include <cstdlib>

namespace frame_distance {

// How far two frames are apart: the mean difference of the colour channels, and the share of
// pixels of `a` whose colour lies outside the range of `b`'s pixels at most one pixel away by
// more than 16 in some channel. SDL's software rasteriser puts edges about half a pixel from
// where GL does, so an edge pixel may blend the colours on either side of it, and nothing more.
struct Distance {
    double mean = 0, far = 0;
};
inline Distance distance(const eng::render::Pixels& a, const eng::render::Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) {
        return {255, 1};
    }
    double sum = 0;
    std::size_t far = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const eng::render::Color4 p = a.at(x, y), q = b.at(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const eng::render::Color4 n = b.at(std::clamp(x + dx, 0, a.width - 1),
                                                       std::clamp(y + dy, 0, a.height - 1));
                    const int c[3] = {n.r, n.g, n.b};
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = std::min(lo[k], c[k]);
                        hi[k] = std::max(hi[k], c[k]);
                    }
                }
            }
            const int c[3] = {p.r, p.g, p.b};
            bool outside = false;
            for (int k = 0; k < 3; ++k) {
                outside = outside || c[k] < lo[k] - 16 || c[k] > hi[k] + 16;
            }
            far += outside ? 1 : 0;
        }
    }
    const double pixels = double(a.width) * double(a.height);
    return {sum / (pixels * 3), double(far) / pixels};
}

// What is left over is SDL's software rasteriser: seams inside trimmed shapes and texels sampled
// nearest where GL filters. A missing image, a wrong blend or a flipped target is far off on
// several per cent of the frame.
constexpr double kMostMean = 2.5;
constexpr double kMostFar = 0.004;

} // namespace frame_distance
