/*
 * Reads one pixel of a picture, checking the bounds before touching the bytes.
 */
#include "engine/render/gpu.h"

namespace eng::render {

Color4 Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Widened before multiplying to avoid int overflow; at width 10, (3, 2) starts at byte 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

} // namespace eng::render
