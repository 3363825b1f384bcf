/*
 * Places the design area on an output, maps output pixels into it and picks a colour for the
 * bands. The Viewport that fitDesign returns is what both point functions subtract before
 * windowToDesign scales, so touches must be mapped with the viewport the picture is drawn in.
 * bandColour stands apart and looks at pixel samples only. No state is kept between calls.
 */
#include "app/host/fit.h"

#include <array>
#include <cmath>
#include <map>

namespace earclinic::host {

std::optional<Fit> fitNamed(const std::string& name) {
    if (name == "letterbox") {
        return Fit::Letterbox;
    }
    if (name == "stretch") {
        return Fit::Stretch;
    }
    return std::nullopt;
}

Viewport fitDesign(int width, int height, Fit fit, eng::Size design) {
    if (fit == Fit::Stretch || width <= 0 || height <= 0 || design.width <= 0 ||
        design.height <= 0) {
        return {0, 0, std::max(0, width), std::max(0, height)};
    }
    const double aspect = static_cast<double>(design.width) / static_cast<double>(design.height);
    int w = width, h = height;
    // The side that is too long for the aspect shrinks and the other stays whole. With a 3:4
    // design, 600 x 1000 is not wider than 750, so h becomes 600 / 0.75 = 800 and the viewport
    // starts at y = 100.
    if (static_cast<double>(width) > static_cast<double>(height) * aspect) {
        w = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * aspect)));
    } else {
        h = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) / aspect)));
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

bool pointInDesign(float px, float py, const Viewport& v, DesignPoint& out) {
    const float x = px - static_cast<float>(v.x), y = py - static_cast<float>(v.y);
    // Written as a negated "inside" test so that a NaN coordinate, which fails every comparison,
    // counts as outside. The right and bottom edges are exclusive.
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(v.width) &&
          y < static_cast<float>(v.height))) {
        return false;
    }
    out = windowToDesign(x, y, v.width, v.height);
    return true;
}

DesignPoint pointToDesign(float px, float py, const Viewport& v) {
    return windowToDesign(px - static_cast<float>(v.x), py - static_cast<float>(v.y), v.width,
                          v.height);
}

Rgb bandColour(const std::uint8_t* rgba, int count, int stride) {
    struct Box {
        int n = 0;
        std::array<int, 3> sum{};
    };
    std::map<int, Box> boxes; // 32 levels a channel; a tie: the box that reached it first
    const Box* best = nullptr;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba + static_cast<std::ptrdiff_t>(i) * stride;
        // The top three bits of each channel form the key: (200, 100, 40) gives 6, 3, 1 and so box
        // 409.
        Box& box = boxes[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5)];
        ++box.n;
        for (int c = 0; c < 3; ++c) {
            box.sum[static_cast<std::size_t>(c)] += p[c];
        }
        // Inserting into a std::map never moves its elements, so best stays valid while boxes
        // grows.
        if (best == nullptr || box.n > best->n) {
            best = &box;
        }
    }
    if (best == nullptr) {
        return {};
    }
    auto mean = [best](int c) {
        // Adding half of n rounds to nearest: a sum of 11 over 4 samples gives 3, not 2.
        return static_cast<std::uint8_t>((best->sum[static_cast<std::size_t>(c)] + best->n / 2) /
                                         best->n);
    };
    return {mean(0), mean(1), mean(2)};
}

} // namespace earclinic::host
