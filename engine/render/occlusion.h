#pragma once
// What hides what: the renderer's occlusion and shape analysis.
//
// A software GPU pays for every pixel it fills, so the renderer (engine/render/renderer.h)
// draws nothing that ends up hidden. This module holds the analysis it leans on:
//   - ImageShapes: the visible outline of an image (the rectangle or octagon around its visible
//     texels) and its opaque parts (the frame around its translucent texels and up to three
//     blocks inside), found once per texture version and rectangle;
//   - Occluders: the largest opaque boxes drawn so far, walking the frame from front to back;
//   - FanCutter: a flat convex draw cut to the pieces those boxes leave visible, with the parts
//     under its own opaque boxes split off to be drawn without blending.
//
//     ImageShapes shapes;
//     const ImageShape& shape = shapes.of(texture, sprite.getTextureRect());
//     Occluders live;
//     live.reset(768, 1024);
//     for (each item, front to back) {
//         if (live.hides(x0, y0, x1, y1)) continue;       // never seen
//         switch (cutter.cut(fan, n, bounds, live.boxes(), ownBoxes, ownCount)) { ... }
//         live.remember(box);                           // its opaque parts hide what is below
//     }
//
// Everything is in output pixels (y down) except shapes, which are in fractions of the image's
// rectangle. Nothing here draws or knows the node tree.

#include "engine/geometry.h"
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace eng {
class Texture2D;
struct AlphaCoverage;
} // namespace eng

namespace eng::render {

// An axis-aligned rectangle of whole output pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float area() const { return (x1 - x0) * (y1 - y0); }
    // The whole pixels inside the rectangle of corners (ax, ay) and (bx, by): a partly covered
    // pixel still shows what is below.
    static Box inside(float ax, float ay, float bx, float by) {
        return {std::ceil(std::min(ax, bx)), std::ceil(std::min(ay, by)),
                std::floor(std::max(ax, bx)), std::floor(std::max(ay, by))};
    }
};

// The visible part of a texture rectangle: a convex polygon in rect fractions (y down).
struct ImageShape {
    std::vector<float> points; // x0, y0, x1, y1, ...; empty: nothing visible
    bool full = true;          // the whole rectangle (draw as a quad)
    // Rectangles (x0, y0, x1, y1 in rect fractions) whose texels, and the neighbours that
    // filtering reads, are all opaque: the frame around the translucent texels and up to three
    // blocks inside it.
    std::vector<float> opaque;
};

// The shapes of the images drawn, by texture id, version and rectangle.
class ImageShapes {
public:
    // Images of at least this many texels are cut to the octagon around their visible pixels;
    // smaller ones only to the rectangle. Default 256 x 256: llvmpipe sets up a triangle for
    // about the cost of 1800 pixels, so four more pay off only where the corners are large.
    // Forgets the shapes found.
    void setCornerCutTexels(float texels);
    // The shape of `rect` of `texture` (a whole image's from the coverage its texture read when
    // its pixels were set, a part's read here once).
    const ImageShape& of(const Texture2D& texture, const Rect& rect);

private:
    using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int>;
    const ImageShape& find(const Texture2D& texture, const Rect& rect);

    float cornerCut_ = 256 * 256;
    std::map<Key, ImageShape> shapes_; // by texture id, version and rect
    const ImageShape* last_ = nullptr; // the last one asked for, and what it was asked by
    std::uint64_t lastId_ = 0, lastVersion_ = 0;
    Rect lastRect_;
};

// The opaque parts of a w x h image (or part of a larger one: `insideLarger`) from its alpha
// coverage, as rectangles x0, y0, x1, y1 in fractions of it.
std::vector<float> opaqueParts(const AlphaCoverage& coverage, int w, int h, bool insideLarger);

// The opaque boxes that hide what is drawn before them, walking a frame from front to back. Only
// the largest few are kept: the backgrounds, masks and bodies that matter.
class Occluders {
public:
    static constexpr std::size_t kKept = 16;

    // Starts a frame of w x h output pixels with nothing in front.
    void reset(float w, float h);
    // Adds a box in front of whatever comes next; an empty one is ignored.
    void remember(const Box& b);
    // True when one box holds the whole rectangle (already clipped to the output).
    bool hides(float x0, float y0, float x1, float y1) const;
    // True when a box remembered covers the whole output: nothing below needs a clear.
    bool coverOutput() const { return covered_; }
    const std::vector<Box>& boxes() const { return live_; }

private:
    std::vector<Box> live_;
    float w_ = 0, h_ = 0;
    bool covered_ = false;
};

// Cuts a flat convex fan to what boxes above it leave, and splits off the parts under its own
// opaque boxes (drawn without blending). Keeps its scratch between calls.
class FanCutter {
public:
    enum class Outcome {
        Unchanged, // no cut pays for the triangles it adds: draw the fan as it is
        Cut,       // draw pieces() blended and solid() without blending instead
        Hidden,    // covered piece by piece: draw nothing
    };

    // `fan` holds `count` vertices of a convex outline whose bounds are `bounds`; `above` are
    // the boxes in front of it, `own` its own opaque boxes (none unless it blends by alpha).
    Outcome cut(const Vertex* fan, std::size_t count, const Box& bounds,
                const std::vector<Box>& above, const Box* own, std::size_t ownCount);
    // The pieces left to draw blended, and those under its own boxes; valid after Cut.
    const std::vector<std::vector<Vertex>>& pieces() const { return pieces_; }
    const std::vector<std::vector<Vertex>>& solid() const { return solid_; }

private:
    struct Use {
        float overlap;
        const Box* box;
        bool own;
    };
    std::vector<Use> order_;
    std::vector<std::vector<Vertex>> pieces_, solid_, next_, rest_;
    std::vector<Vertex> q_, mid_, part_, inside_;
};

} // namespace eng::render
