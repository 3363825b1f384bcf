#include "app/desktop/icon.h"

#include <algorithm>
#include <cmath>

namespace earclinic::desktop {

namespace {

struct Rgb {
    float r, g, b;
};

// Coverage of a filled ellipse at (x, y), antialiased over one pixel.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

} // namespace

std::vector<std::uint8_t> iconPixels(int size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4, 0);
    const float s = static_cast<float>(size);
    const Rgb badge{0.16f, 0.66f, 0.69f}, ear{0.98f, 0.71f, 0.66f}, inner{0.86f, 0.45f, 0.47f},
        canal{0.45f, 0.18f, 0.22f};
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) / s * 64,
                        y = (static_cast<float>(j) + 0.5f) / s * 64;
            // Layers from the back: badge, outer ear, the darker bowl, the skin of the fold that
            // turns the bowl into a C, and the ear canal.
            const float layers[5] = {ellipse(x, y, 32, 32, 31, 31), ellipse(x, y, 33, 31, 17, 24),
                                     ellipse(x, y, 32, 30, 12, 18), ellipse(x, y, 37, 31, 7, 13),
                                     ellipse(x, y, 31, 36, 3.5f, 4)};
            const Rgb colors[5] = {badge, ear, inner, ear, canal};
            Rgb c{0, 0, 0};
            float alpha = 0;
            for (int k = 0; k < 5; ++k) {
                const float a = layers[k];
                c = {c.r * (1 - a) + colors[k].r * a, c.g * (1 - a) + colors[k].g * a,
                     c.b * (1 - a) + colors[k].b * a};
                alpha = alpha + a * (1 - alpha);
            }
            const std::size_t o = (static_cast<std::size_t>(j) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(i)) *
                                  4;
            // c is composited over black; divide the coverage back out for straight alpha.
            const float inv = alpha > 0 ? 1 / alpha : 0;
            px[o] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, c.r * inv) * 255));
            px[o + 1] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, c.g * inv) * 255));
            px[o + 2] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, c.b * inv) * 255));
            px[o + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return px;
}

} // namespace earclinic::desktop
