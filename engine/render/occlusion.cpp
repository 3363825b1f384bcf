#include "engine/render/occlusion.h"

#include "engine/render/shapes.h"
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

namespace {

// Keeps the part of a convex fan where nx * x + ny * y <= limit, texture coordinates carried
// along. The same edge cut from either side gives the same point, so pieces meet without seams.
void clipFan(const std::vector<Vertex>& in, std::vector<Vertex>& out, float nx, float ny,
             float limit) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vertex& a = in[k];
        const Vertex& b = in[(k + 1) % n];
        const float da = nx * a.x + ny * a.y - limit, db = nx * b.x + ny * b.y - limit;
        if (da <= 0) {
            out.push_back(a);
        }
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const float t = da / (da - db);
            Vertex v = a;
            v.x = a.x + (b.x - a.x) * t;
            v.y = a.y + (b.y - a.y) * t;
            v.u = a.u + (b.u - a.u) * t;
            v.v = a.v + (b.v - a.v) * t;
            out.push_back(v);
        }
    }
    if (out.size() < 3) {
        out.clear();
    }
}

float fanArea(const std::vector<Vertex>& p) {
    float twice = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Vertex& a = p[k];
        const Vertex& b = p[(k + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// llvmpipe sets up a triangle for about the cost of filling this many pixels: a cut pays off
// only where it saves more than the triangles it adds.
constexpr float kPixelsPerTriangle = 1800;
constexpr std::size_t kMostPieces = 24;
// Of the cost of a translucent pixel, the share that blending adds (llvmpipe: a full screen of
// opaque texels drawn blended takes a fifth to a quarter longer than copied).
constexpr float kBlendShare = 0.2f;

} // namespace

namespace {

// The largest rectangle of clear cells (cols x rows, row-major), as cell bounds; area 0 if none.
void largestClearRect(const std::vector<char>& clear, int cols, int rows, int& bx0, int& by0,
                      int& bx1, int& by1) {
    bx0 = by0 = bx1 = by1 = 0;
    long best = 0;
    std::vector<int> height(static_cast<std::size_t>(cols) + 1, 0); // a zero closes each row
    std::vector<int> stack;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const bool c = clear[static_cast<std::size_t>(y) * static_cast<std::size_t>(cols) +
                                 static_cast<std::size_t>(x)] != 0;
            height[static_cast<std::size_t>(x)] = c ? height[static_cast<std::size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= cols; ++x) {
            const int h = height[static_cast<std::size_t>(x)];
            while (!stack.empty() && height[static_cast<std::size_t>(stack.back())] >= h) {
                const int top = height[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(top) * (x - left);
                if (area > best) {
                    best = area;
                    bx0 = left;
                    bx1 = x;
                    by0 = y + 1 - top;
                    by1 = y + 1;
                }
            }
            stack.push_back(x);
        }
    }
}

} // namespace

std::vector<float> opaqueParts(const AlphaCoverage& c, int w, int h, bool insideLarger) {
    constexpr int kCell = AlphaCoverage::kCell;
    const int cols = c.cols, rows = c.rows;
    const int tx0 = c.tx0, ty0 = c.ty0, tx1 = c.tx1, ty1 = c.ty1;
    // Rectangles in texels; one texel of margin inside, since linear filtering mixes in the
    // neighbours (and, in a part of a larger image, whatever lies beyond its edge).
    struct R {
        int x0, y0, x1, y1;
        long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
    };
    std::vector<R> parts;
    const int edge = insideLarger ? 1 : 0;
    auto add = [&](R r, long least) {
        r.x0 = std::max(r.x0, edge);
        r.y0 = std::max(r.y0, edge);
        r.x1 = std::min(r.x1, w - edge);
        r.y1 = std::min(r.y1, h - edge);
        if (r.x1 > r.x0 && r.y1 > r.y0 && r.area() >= least) {
            parts.push_back(r);
        }
    };
    constexpr long kLeast = 1024; // smaller parts hide too little to be worth a test
    constexpr int kCores = 3;
    if (tx1 <= tx0) {
        add({0, 0, w, h}, kLeast); // no translucent texel at all in this part
    } else {
        // The frame around the translucent texels (a mask around its window, a ground below
        // a translucent sky) ...
        const int x0 = tx0 - 1, y0 = ty0 - 1, x1 = tx1 + 1, y1 = ty1 + 1;
        add({0, 0, w, y0}, kLeast);
        add({0, y1, w, h}, kLeast);
        add({0, y0, x0, y1}, kLeast);
        add({x1, y0, w, y1}, kLeast);
        // ... and the largest blocks of opaque cells inside (the body of a face, the rest of a
        // round outline), each taken out of the cells before the next is sought.
        // The frame holds everything outside the translucent texels' bounds; look inside them.
        std::vector<char> left = c.clearCells;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < cols; ++x) {
                if ((x + 1) * kCell <= tx0 || x * kCell >= tx1 || (y + 1) * kCell <= ty0 ||
                    y * kCell >= ty1) {
                    left[static_cast<std::size_t>(y) * static_cast<std::size_t>(cols) +
                         static_cast<std::size_t>(x)] = 0;
                }
            }
        }
        for (int k = 0; k < kCores; ++k) {
            int cx0, cy0, cx1, cy1;
            largestClearRect(left, cols, rows, cx0, cy0, cx1, cy1);
            const R core{cx0 * kCell + 1, cy0 * kCell + 1, std::min(cx1 * kCell, w) - 1,
                         std::min(cy1 * kCell, h) - 1};
            if (core.x1 <= core.x0 || core.y1 <= core.y0 || core.area() < 4 * kLeast) {
                break;
            }
            add(core, 4 * kLeast);
            for (int y = cy0; y < cy1; ++y) {
                std::fill_n(left.begin() + static_cast<std::ptrdiff_t>(y) * cols + cx0, cx1 - cx0,
                            char{0});
            }
        }
    }
    std::vector<float> out;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const R& r : parts) {
        out.push_back(static_cast<float>(r.x0) / fw);
        out.push_back(static_cast<float>(r.y0) / fh);
        out.push_back(static_cast<float>(r.x1) / fw);
        out.push_back(static_cast<float>(r.y1) / fh);
    }
    return out;
}

void ImageShapes::setCornerCutTexels(float texels) {
    cornerCut_ = texels;
    shapes_.clear();
    last_ = nullptr;
}

const ImageShape& ImageShapes::of(const Texture2D& texture, const Rect& rect) {
    // Runs of sprites of one image are the rule: the last answer usually holds.
    if (last_ != nullptr && lastId_ == texture.id() && lastVersion_ == texture.version() &&
        lastRect_ == rect) {
        return *last_;
    }
    const ImageShape& shape = find(texture, rect);
    last_ = &shape;
    lastId_ = texture.id();
    lastVersion_ = texture.version();
    lastRect_ = rect;
    return shape;
}

const ImageShape& ImageShapes::find(const Texture2D& texture, const Rect& rect) {
    const int rx = static_cast<int>(std::lround(rect.origin.x));
    const int ry = static_cast<int>(std::lround(rect.origin.y));
    int rw = static_cast<int>(std::lround(rect.size.width));
    int rh = static_cast<int>(std::lround(rect.size.height));
    const Key key{texture.id(), texture.version(), rx, ry, rw, rh};
    auto it = shapes_.find(key);
    if (it != shapes_.end()) {
        return it->second;
    }
    if (shapes_.size() > 4096) {
        shapes_.clear(); // images repainted every frame would otherwise pile up
        last_ = nullptr;
    }
    ImageShape& shape = shapes_[key];
    const int tw = texture.width(), th = texture.height();
    if (rx < 0 || ry < 0 || rw <= 0 || rh <= 0 || rx + rw > tw || ry + rh > th) {
        shape.points = {0, 0, 1, 0, 1, 1, 0, 1}; // not a plain sub-rect: draw it whole
        return shape;
    }
    // The whole image's coverage was read when its pixels were set; a part of it is read here.
    AlphaCoverage part;
    const bool whole = rx == 0 && ry == 0 && rw == tw && rh == th;
    if (!whole) {
        part = AlphaCoverage::of(texture.pixels().data(), tw, rx, ry, rw, rh);
    }
    const AlphaCoverage& c = whole ? texture.coverage() : part;
    shape.opaque = opaqueParts(c, rw, rh, !whole);
    const float minX = c.minX, maxX = c.maxX, minY = c.minY, maxY = c.maxY;
    const float minS = c.minS, maxS = c.maxS, minD = c.minD, maxD = c.maxD;
    if (maxX < minX) {
        return shape; // nothing visible: empty points
    }
    // One texel of margin: linear filtering reads the neighbours of the visible pixels.
    const float w = static_cast<float>(rw), h = static_cast<float>(rh);
    std::vector<float> poly{std::max(0.0f, minX - 1), std::max(0.0f, minY - 1),
                            std::min(w, maxX + 1),    std::max(0.0f, minY - 1),
                            std::min(w, maxX + 1),    std::min(h, maxY + 1),
                            std::max(0.0f, minX - 1), std::min(h, maxY + 1)};
    // Cutting the corners costs four more triangles, which a software GPU sets up one by one;
    // only large images save enough fill for that. Small ones keep their visible rectangle.
    if (w * h >= cornerCut_) {
        constexpr float kMargin = 1.5f;                 // the diagonal texel margin, in x + y units
        clipHalfPlane(poly, 1, 1, maxS + kMargin);      // x + y <= maxS
        clipHalfPlane(poly, -1, -1, -(minS - kMargin)); // x + y >= minS
        clipHalfPlane(poly, 1, -1, maxD + kMargin);     // x - y <= maxD
        clipHalfPlane(poly, -1, 1, -(minD - kMargin));  // x - y >= minD
    }
    const float area = polygonArea(poly);
    shape.full = area >= 0.97f * w * h;
    if (shape.full) {
        shape.points = {0, 0, 1, 0, 1, 1, 0, 1};
        return shape;
    }
    for (std::size_t k = 0; k < poly.size(); k += 2) {
        shape.points.push_back(poly[k] / w);
        shape.points.push_back(poly[k + 1] / h);
    }
    shape.full = false;
    return shape;
}

void Occluders::reset(float w, float h) {
    live_.clear();
    w_ = w;
    h_ = h;
    covered_ = false;
}

void Occluders::remember(const Box& b) {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) {
        return;
    }
    if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= w_ && b.y1 >= h_) {
        covered_ = true;
    }
    if (live_.size() < kKept) {
        live_.push_back(b);
        return;
    }
    auto smallest = std::min_element(
        live_.begin(), live_.end(), [](const Box& p, const Box& q) { return p.area() < q.area(); });
    if (smallest->area() < b.area()) {
        *smallest = b;
    }
}

bool Occluders::hides(float x0, float y0, float x1, float y1) const {
    return std::any_of(live_.begin(), live_.end(), [&](const Box& b) {
        return x0 >= b.x0 && y0 >= b.y0 && x1 <= b.x1 && y1 <= b.y1;
    });
}

FanCutter::Outcome FanCutter::cut(const Vertex* fan, std::size_t count, const Box& bounds,
                                  const std::vector<Box>& above, const Box* own,
                                  std::size_t ownCount) {
    // Boxes above it hide what they cover; its own opaque boxes need no blending. Those that
    // overlap it most go first, so the limit on pieces keeps the best cuts.
    order_.clear();
    auto consider = [&](const Box& b, bool isOwn) {
        const float ox = std::min(bounds.x1, b.x1) - std::max(bounds.x0, b.x0);
        const float oy = std::min(bounds.y1, b.y1) - std::max(bounds.y0, b.y0);
        if (ox > 0 && oy > 0 && ox * oy >= 2 * kPixelsPerTriangle) {
            order_.push_back({ox * oy, &b, isOwn});
        }
    };
    for (const Box& b : above) {
        consider(b, false);
    }
    for (std::size_t k = 0; k < ownCount; ++k) {
        consider(own[k], true);
    }
    if (order_.empty()) {
        return Outcome::Unchanged;
    }
    std::stable_sort(order_.begin(), order_.end(), [](const Use& p, const Use& r) {
        return p.own != r.own ? !p.own : p.overlap > r.overlap;
    });
    pieces_.clear();
    solid_.clear();
    pieces_.emplace_back(fan, fan + count);
    bool changed = false;
    for (const Use& use : order_) {
        const Box& b = *use.box;
        next_.clear();
        for (std::size_t n = 0; n < pieces_.size(); ++n) {
            std::vector<Vertex>& p = pieces_[n];
            // The parts above, below, left of and right of the box; the first cut is shared
            // so that the pieces meet exactly.
            rest_.clear();
            clipFan(p, part_, 0, 1, b.y0); // y <= y0
            if (!part_.empty()) {
                rest_.push_back(part_);
            }
            clipFan(p, q_, 0, -1, -b.y0);     // y >= y0
            clipFan(q_, part_, 0, -1, -b.y1); // y >= y1
            if (!part_.empty()) {
                rest_.push_back(part_);
            }
            clipFan(q_, mid_, 0, 1, b.y1);    // y0 <= y <= y1
            clipFan(mid_, part_, 1, 0, b.x0); // x <= x0
            if (!part_.empty()) {
                rest_.push_back(part_);
            }
            clipFan(mid_, part_, -1, 0, -b.x1); // x >= x1
            if (!part_.empty()) {
                rest_.push_back(part_);
            }
            float kept = 0;
            std::size_t triangles = 0;
            for (const auto& r : rest_) {
                kept += fanArea(r);
                triangles += r.size() - 2;
            }
            float saved = fanArea(p) - kept;
            if (use.own) {
                // The part inside is still drawn, only without blending.
                clipFan(mid_, q_, -1, 0, -b.x0);
                clipFan(q_, inside_, 1, 0, b.x1);
                triangles += inside_.empty() ? 0 : inside_.size() - 2;
                saved *= kBlendShare;
            }
            const float added = static_cast<float>(triangles) - static_cast<float>(p.size() - 2);
            const std::size_t after = next_.size() + rest_.size() + (pieces_.size() - n - 1);
            if (saved > kPixelsPerTriangle * std::max(1.0f, added) && after <= kMostPieces) {
                changed = true;
                for (auto& r : rest_) {
                    next_.push_back(std::move(r));
                }
                if (use.own && !inside_.empty()) {
                    solid_.push_back(inside_);
                }
            } else {
                next_.push_back(std::move(p));
            }
        }
        pieces_.swap(next_);
        if (pieces_.empty() && solid_.empty()) {
            return Outcome::Hidden; // covered piece by piece
        }
    }
    return changed ? Outcome::Cut : Outcome::Unchanged;
}

} // namespace eng::render
