#include "engine/render/transition_draw.h"

#include "engine/render/affine.h"
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace eng::render {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color4 kWhite{255, 255, 255, 255};
constexpr Color4 kBlack{0, 0, 0, 255};
struct Ctx {
    DrawList& list;
    float w, h;       // output size in pixels
    int out, in;      // the two scene targets
    int cols, rows;   // tile grid
    const int* order; // turn-off order, or null
};

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
// Slow end (the moves and slides decelerate into place).
float easeOut(float t) {
    return std::sqrt(clamp01(t));
}
float easeInOut(float t) {
    t = clamp01(t);
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

// Draws a region of a target (uv rectangle u0..u1, v0..v1) onto four pixel corners (tl, tr, br,
// bl).
void texQuad(Ctx& c, int target, BlendMode blend, const std::array<float, 8>& xy, float u0,
             float v0, float u1, float v1, Color4 color = kWhite) {
    c.list.quad(TextureRef::ofTarget(target), blend, xy, {u0, v0, u1, v0, u1, v1, u0, v1}, color);
}

// A whole target through an affine transform of the output rectangle.
void whole(Ctx& c, int target, BlendMode blend, const Affine& m, Color4 color = kWhite) {
    const float px[4] = {0, c.w, c.w, 0}, py[4] = {0, 0, c.h, c.h};
    std::array<float, 8> xy{};
    for (int k = 0; k < 4; ++k) {
        xy[2 * k] = m.x(px[k], py[k]);
        xy[2 * k + 1] = m.y(px[k], py[k]);
    }
    texQuad(c, target, blend, xy, 0, 0, 1, 1, color);
}

// A part of a target, pixel rectangle (x0, y0)-(x1, y1), drawn in place.
void region(Ctx& c, int target, BlendMode blend, float x0, float y0, float x1, float y1) {
    // Whole pixels: neighbouring pieces then meet without a seam on any rasteriser.
    x0 = std::round(x0);
    y0 = std::round(y0);
    x1 = std::round(x1);
    y1 = std::round(y1);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    texQuad(c, target, blend, {x0, y0, x1, y0, x1, y1, x0, y1}, x0 / c.w, y0 / c.h, x1 / c.w,
            y1 / c.h);
}

void flat(Ctx& c, Color4 color) {
    c.list.quad(TextureRef::none(), color.a == 255 ? BlendMode::None : BlendMode::Alpha,
                {0, 0, c.w, 0, c.w, c.h, 0, c.h}, {0, 0, 0, 0, 0, 0, 0, 0}, color);
}

// Scale `s` and rotation `degrees` (clockwise on screen) about the pixel point (ax, ay), then a
// shift.
Affine about(float ax, float ay, float s, float degrees, float dx = 0, float dy = 0) {
    return Affine::translate(ax + dx, ay + dy) * Affine::rotate(degrees * kPi / 180) *
           Affine::scale(s, s) * Affine::translate(-ax, -ay);
}

// A target as a cols x rows mesh whose vertices come from f(u, v, &x, &y).
template <class F>
void warp(Ctx& c, int target, BlendMode blend, int cols, int rows, F f, Color4 color = kWhite) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    v.reserve((static_cast<std::size_t>(cols) + 1) * (static_cast<std::size_t>(rows) + 1));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float u = static_cast<float>(i) / cols, t = static_cast<float>(j) / rows;
            Vertex vx;
            f(u, t, vx.x, vx.y);
            vx.r = color.r;
            vx.g = color.g;
            vx.b = color.b;
            vx.a = color.a;
            vx.u = u;
            vx.v = t;
            v.push_back(vx);
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (cols + 1) + i);
            const auto b = a + 1, d = a + static_cast<std::uint32_t>(cols + 1), e = d + 1;
            for (std::uint32_t k : {a, b, e, a, e, d}) {
                idx.push_back(k);
            }
        }
    }
    c.list.triangles(TextureRef::ofTarget(target), blend, v.data(), v.size(), idx.data(),
                     idx.size());
}

// One scene rotated by `degrees` about an axis in the screen plane through the centre, seen in
// perspective, and zoomed by `zoom`. The mesh is fine enough that affine texturing of each
// triangle does not show the perspective error.
void flipped(Ctx& c, int target, float axisX, float axisY, float degrees, float zoom) {
    const float len = std::sqrt(axisX * axisX + axisY * axisY);
    const float kx = axisX / len, ky = axisY / len;
    const float th = degrees * kPi / 180, cs = std::cos(th), sn = std::sin(th);
    const float cx = c.w / 2, cy = c.h / 2, eye = 1.5f * std::max(c.w, c.h);
    warp(c, target, BlendMode::None, 8, 8, [&](float u, float v, float& x, float& y) {
        const float px = (u * c.w - cx) * zoom, py = (v * c.h - cy) * zoom;
        // Rodrigues' rotation of (px, py, 0) about the unit axis (kx, ky, 0).
        const float dot = kx * px + ky * py;
        const float rx = px * cs + kx * dot * (1 - cs);
        const float ry = py * cs + ky * dot * (1 - cs);
        const float rz = (kx * py - ky * px) * sn;
        const float s = eye / (eye + rz);
        x = cx + rx * s;
        y = cy + ry * s;
    });
}

void flip(Ctx& c, float p, float axisX, float axisY, bool zoomed) {
    c.list.clear(kBlack);
    const float zoom = zoomed ? 1 - 0.5f * std::sin(p * kPi) : 1;
    if (p < 0.5f) {
        flipped(c, c.out, axisX, axisY, p * 180, zoom);
    } else {
        flipped(c, c.in, axisX, axisY, (p - 1) * 180, zoom);
    }
}

// Tiles of the outgoing scene shrinking away over the incoming one. key(i, j) in 0..1 orders the
// tiles (0 first); shrinkX / shrinkY choose the axes a tile shrinks along.
template <class K> void fadeTiles(Ctx& c, float p, K key, bool shrinkX, bool shrinkY) {
    whole(c, c.in, BlendMode::None, {});
    const float tw = c.w / c.cols, th = c.h / c.rows;
    for (int j = 0; j < c.rows; ++j) {
        for (int i = 0; i < c.cols; ++i) {
            // A tile starts shrinking when the sweep reaches its key and is gone half a run later.
            const float s = clamp01(1 - (2 * p - key(i, j)));
            if (s <= 0) {
                continue;
            }
            const float x0 = i * tw, y0 = j * th, mx = x0 + tw / 2, my = y0 + th / 2;
            const float hx = (shrinkX ? s : 1) * tw / 2, hy = (shrinkY ? s : 1) * th / 2;
            texQuad(c, c.out, BlendMode::None,
                    {mx - hx, my - hy, mx + hx, my - hy, mx + hx, my + hy, mx - hx, my + hy},
                    x0 / c.w, y0 / c.h, (x0 + tw) / c.w, (y0 + th) / c.h);
        }
    }
}

void turnOffTiles(Ctx& c, float p) {
    const int n = c.cols * c.rows;
    std::vector<int> order(static_cast<std::size_t>(n));
    if (c.order != nullptr) {
        order.assign(c.order, c.order + n);
    } else {
        // Fisher-Yates over a fixed xorshift sequence: the same order every run.
        std::iota(order.begin(), order.end(), 0);
        std::uint32_t s = 0x2545F491u;
        for (int i = n - 1; i > 0; --i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            std::swap(order[static_cast<std::size_t>(i)],
                      order[s % static_cast<std::uint32_t>(i + 1)]);
        }
    }
    // rank[tile]: when it switches off; tiles the order does not name stay on to the end.
    std::vector<int> rank(static_cast<std::size_t>(n), n);
    for (int i = 0; i < n; ++i) {
        const int t = order[static_cast<std::size_t>(i)];
        if (t >= 0 && t < n) {
            rank[static_cast<std::size_t>(t)] = i;
        }
    }
    whole(c, c.in, BlendMode::None, {});
    const int off = static_cast<int>(std::floor(clamp01(p) * n));
    const float tw = c.w / c.cols, th = c.h / c.rows;
    for (int j = 0; j < c.rows; ++j) {
        for (int i = 0; i < c.cols; ++i) {
            const int tile = j * c.cols + i;
            if (rank[static_cast<std::size_t>(tile)] < off) {
                continue;
            }
            region(c, c.out, BlendMode::None, static_cast<float>(i) * tw,
                   static_cast<float>(j) * th, static_cast<float>(i + 1) * tw,
                   static_cast<float>(j + 1) * th);
        }
    }
}

// Columns (or rows) of the outgoing scene moving alternately away over the incoming one.
void split(Ctx& c, float p, bool columns) {
    constexpr int parts = 3;
    whole(c, c.in, BlendMode::None, {});
    const float e = easeInOut(p);
    for (int k = 0; k < parts; ++k) {
        const float sign = k % 2 == 0 ? -1.0f : 1.0f;
        if (columns) {
            const float x0 = std::round(c.w * k / parts), x1 = std::round(c.w * (k + 1) / parts);
            const float dy = std::round(sign * e * c.h);
            texQuad(c, c.out, BlendMode::None, {x0, dy, x1, dy, x1, c.h + dy, x0, c.h + dy},
                    x0 / c.w, 0, x1 / c.w, 1);
        } else {
            const float y0 = std::round(c.h * k / parts), y1 = std::round(c.h * (k + 1) / parts);
            const float dx = std::round(sign * e * c.w);
            texQuad(c, c.out, BlendMode::None, {dx, y0, c.w + dx, y0, c.w + dx, y1, dx, y1}, 0,
                    y0 / c.h, 1, y1 / c.h);
        }
    }
}

// The part of target `t` inside the pie sector from angle a0 to a1 (radians, clockwise from
// twelve o'clock), about the centre.
void sector(Ctx& c, int t, float a0, float a1) {
    if (a1 - a0 >= 2 * kPi) {
        whole(c, t, BlendMode::None, {});
        return;
    }
    std::vector<float> fan;
    sectorFan(0, 0, c.w, c.h, c.w / 2, c.h / 2, a0, a1, false, fan);
    std::vector<Vertex> v;
    for (std::size_t k = 0; k + 1 < fan.size(); k += 2) {
        Vertex vx;
        vx.x = fan[k];
        vx.y = fan[k + 1];
        vx.u = vx.x / c.w;
        vx.v = vx.y / c.h;
        v.push_back(vx);
    }
    std::vector<std::uint32_t> idx;
    for (std::uint32_t k = 1; k + 1 < v.size(); ++k) {
        for (std::uint32_t i : {0u, k, k + 1}) {
            idx.push_back(i);
        }
    }
    c.list.triangles(TextureRef::ofTarget(t), BlendMode::None, v.data(), v.size(), idx.data(),
                     idx.size());
}

// The outgoing page curls away from the bottom-right corner over a cylinder, showing its paler
// back, and uncovers the incoming scene.
void pageTurn(Ctx& c, float p) {
    if (p <= 0) {
        whole(c, c.out, BlendMode::None, {});
        return;
    }
    whole(c, c.in, BlendMode::None, {});
    constexpr int cols = 16, rows = 20;
    const float len = std::sqrt(c.w * c.w + c.h * c.h);
    const float nx = c.w / len, ny = c.h / len; // curl travels against this direction
    const float lmax = c.w * nx + c.h * ny;
    const float r = lmax / 12;
    const float fold = lmax - clamp01(p) * (lmax + 2 * kPi * r);
    struct Pt {
        float x, y, z;
        bool back;
    };
    std::vector<Pt> pts;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float x = c.w * i / cols, y = c.h * j / rows;
            const float d = x * nx + y * ny - fold;
            float along = d, z = 0;
            bool back = false;
            if (d > 0 && d < kPi * r) {
                along = r * std::sin(d / r);
                z = r * (1 - std::cos(d / r));
                back = d > kPi * r / 2;
            } else if (d >= kPi * r) {
                along = -(d - kPi * r);
                z = 2 * r;
                back = true;
            }
            pts.push_back({x - nx * (d - along), y - ny * (d - along), z, back});
        }
    }
    struct Cell {
        float z;
        int i, j;
        bool back;
    };
    std::vector<Cell> cells;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const auto top = static_cast<std::size_t>(j) * (cols + 1) + static_cast<std::size_t>(i);
            const std::size_t below = top + cols + 1;
            const Pt* q[4] = {&pts[top], &pts[top + 1], &pts[below + 1], &pts[below]};
            float z = 0;
            bool back = false;
            for (const Pt* e : q) {
                z = std::max(z, e->z);
                back = back || e->back;
            }
            cells.push_back({z, i, j, back});
        }
    }
    // Painter's order: the flat page first, the curl above it, the turned-over back on top.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.z < b.z; });
    for (const Cell& cell : cells) {
        const auto at = [&](int i, int j) -> const Pt& {
            return pts[static_cast<std::size_t>(j) * (cols + 1) + static_cast<std::size_t>(i)];
        };
        const Pt &a = at(cell.i, cell.j), &b = at(cell.i + 1, cell.j),
                 &d = at(cell.i + 1, cell.j + 1), &e = at(cell.i, cell.j + 1);
        const std::uint8_t shade = cell.back ? 200 : 255;
        texQuad(c, c.out, BlendMode::None, {a.x, a.y, b.x, b.y, d.x, d.y, e.x, e.y},
                static_cast<float>(cell.i) / cols, static_cast<float>(cell.j) / rows,
                static_cast<float>(cell.i + 1) / cols, static_cast<float>(cell.j + 1) / rows,
                {shade, shade, shade, 255});
    }
}

void jumpZoom(Ctx& c, float p) {
    c.list.clear(kBlack);
    const float hop = c.w / 4;
    auto jump = [&](float t) { return -hop * std::fabs(std::sin(clamp01(t) * kPi * 2)); };
    if (p < 0.5f) {
        const float s = 1 - 0.5f * clamp01(p * 4);
        const float t = clamp01((p - 0.25f) * 4);
        whole(c, c.out, BlendMode::None, about(c.w / 2, c.h / 2, s, 0, -c.w * t, jump(t)));
    } else {
        const float t = clamp01((p - 0.5f) * 4);
        const float s = 0.5f + 0.5f * clamp01((p - 0.75f) * 4);
        whole(c, c.in, BlendMode::None, about(c.w / 2, c.h / 2, s, 0, c.w * (1 - t), jump(t)));
    }
}

} // namespace

void composeTransition(DrawList& list, const TransitionLook& look) {
    const bool grid = look.columns > 0 && look.rows > 0 && look.columns * look.rows <= 65536;
    Ctx c{list,
          static_cast<float>(list.width()),
          static_cast<float>(list.height()),
          look.outgoing,
          look.incoming,
          grid ? look.columns : 12,
          grid ? look.rows : 16,
          grid ? look.tileOrder : nullptr};
    const float p = clamp01(look.progress);
    const int kind = look.kind;
    const float w = c.w, h = c.h;
    const Affine id{};
    switch (kind) {
    case 0:               // cross fade
        if (c.out != 0) { // else the outgoing scene is on the output already
            whole(c, c.out, BlendMode::None, id);
        }
        whole(c, c.in, BlendMode::Alpha, id,
              {255, 255, 255, static_cast<std::uint8_t>(std::lround(p * 255))});
        break;
    case 1: { // through black
        const float a = p < 0.5f ? 2 * p : 2 * (1 - p);
        whole(c, p < 0.5f ? c.out : c.in, BlendMode::None, id);
        flat(c, {look.fade.r, look.fade.g, look.fade.b,
                 static_cast<std::uint8_t>(std::lround(a * 255))});
        break;
    }
    case 2: // fade tiles, sweep ending bottom-left: the top-right tiles go first
        fadeTiles(
            c, p,
            [&c](int i, int j) {
                return static_cast<float>((c.cols - 1 - i) + j) / (c.cols + c.rows - 2);
            },
            true, true);
        break;
    case 3: // fade tiles from top to bottom (row 0 is the top)
        fadeTiles(
            c, p, [&c](int, int j) { return static_cast<float>(j) / (c.rows - 1); }, false, true);
        break;
    case 4: // sweep ending top-right: the bottom-left tiles go first
        fadeTiles(
            c, p,
            [&c](int i, int j) {
                return static_cast<float>(i + (c.rows - 1 - j)) / (c.cols + c.rows - 2);
            },
            true, true);
        break;
    case 5: // from bottom to top
        fadeTiles(
            c, p, [&c](int, int j) { return static_cast<float>(c.rows - 1 - j) / (c.rows - 1); },
            false, true);
        break;
    case 6:
        flip(c, p, 1, 1, false);
        break;
    case 7:
        flip(c, p, 0, 1, false);
        break;
    case 8:
        flip(c, p, 1, 0, false);
        break;
    case 9:
        jumpZoom(c, p);
        break;
    case 10: // move in from the bottom, over the outgoing scene
    case 11:
    case 12:
    case 13: {
        const float e = 1 - easeOut(p);
        const float dx[4] = {0, -w, w, 0}, dy[4] = {h, 0, 0, -h};
        whole(c, c.out, BlendMode::None, id);
        whole(c, c.in, BlendMode::None, Affine::translate(dx[kind - 10] * e, dy[kind - 10] * e));
        break;
    }
    case 14:
        pageTurn(c, p);
        break;
    case 15: // generic progress wipe: drawn as the counter-clockwise radial one
    case 19:
        whole(c, c.out, BlendMode::None, id);
        sector(c, c.in, -p * 2 * kPi, 0);
        break;
    case 16:
        whole(c, c.out, BlendMode::None, id);
        region(c, c.in, BlendMode::None, 0, 0, w * p, h);
        break;
    case 17:
        whole(c, c.out, BlendMode::None, id);
        region(c, c.in, BlendMode::None, w * (1 - p) / 2, h * (1 - p) / 2, w * (1 + p) / 2,
               h * (1 + p) / 2);
        break;
    case 18:
        whole(c, c.in, BlendMode::None, id);
        region(c, c.out, BlendMode::None, w * p / 2, h * p / 2, w * (2 - p) / 2, h * (2 - p) / 2);
        break;
    case 20:
        whole(c, c.out, BlendMode::None, id);
        sector(c, c.in, 0, p * 2 * kPi);
        break;
    case 21: // vertical wipe, rising from the bottom
        whole(c, c.out, BlendMode::None, id);
        region(c, c.in, BlendMode::None, 0, h * (1 - p), w, h);
        break;
    case 22: { // spin and shrink away, then spin and grow in
        c.list.clear(kBlack);
        if (p < 0.5f) {
            const float t = 2 * p;
            whole(c, c.out, BlendMode::None, about(w / 2, h / 2, std::max(0.001f, 1 - t), 720 * t));
        } else {
            const float t = 2 * p - 1;
            whole(c, c.in, BlendMode::None,
                  about(w / 2, h / 2, std::max(0.001f, t), -720 * (1 - t)));
        }
        break;
    }
    case 23: { // shrink and grow side by side
        c.list.clear(kBlack);
        const float e = easeOut(p);
        whole(c, c.out, BlendMode::None, about(w / 3, h / 2, std::max(0.001f, 1 - e), 0));
        whole(c, c.in, BlendMode::None, about(2 * w / 3, h / 2, std::max(0.001f, e), 0));
        break;
    }
    case 24: // slide in, pushing the outgoing scene out
    case 25:
    case 26:
    case 27: {
        const float e = easeOut(p);
        const float dx[4] = {0, -w, w, 0}, dy[4] = {h, 0, 0, -h};
        const float ix = dx[kind - 24] * (1 - e), iy = dy[kind - 24] * (1 - e);
        whole(c, c.out, BlendMode::None, Affine::translate(-dx[kind - 24] * e, -dy[kind - 24] * e));
        whole(c, c.in, BlendMode::None, Affine::translate(ix, iy));
        break;
    }
    case 28:
        split(c, p, true);
        break;
    case 29:
        split(c, p, false);
        break;
    case 30:
        turnOffTiles(c, p);
        break;
    case 31:
        flip(c, p, 1, 1, true);
        break;
    case 32:
        flip(c, p, 0, 1, true);
        break;
    case 33:
        flip(c, p, 1, 0, true);
        break;
    default:
        whole(c, c.in, BlendMode::None, id);
        break;
    }
}

} // namespace eng::render
