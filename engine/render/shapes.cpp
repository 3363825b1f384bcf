/*
 * Stateless outline geometry on flat coordinate lists. Clipping rewrites its polygon in place, so
 * calls can be chained, one per half-plane; the sector builder casts rays from the centre and
 * measures each to the rectangle's edge.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

// Walks each edge once, keeping its start if inside and adding a point where the edge crosses the
// line. A polygon wholly outside comes back empty.
void clipHalfPlane(std::vector<float>& polygon, float nx, float ny, float limit) {
    const std::size_t n = polygon.size() / 2;
    if (n == 0) {
        return;
    }
    std::vector<float> out;
    out.reserve(polygon.size() + 4);
    for (std::size_t k = 0; k < n; ++k) {
        const float ax = polygon[2 * k], ay = polygon[2 * k + 1];
        const float bx = polygon[2 * ((k + 1) % n)], by = polygon[2 * ((k + 1) % n) + 1];
        const float da = nx * ax + ny * ay - limit, db = nx * bx + ny * by - limit;
        if (da <= 0) {
            out.push_back(ax);
            out.push_back(ay);
        }
        // Strict signs: a corner exactly on the line is kept above and must not be added again as
        // a crossing.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // With da = -1 and db = 3, t is 0.25, a quarter of the way along the edge.
            const float t = da / (da - db);
            out.push_back(ax + (bx - ax) * t);
            out.push_back(ay + (by - ay) * t);
        }
    }
    polygon.swap(out);
}

float polygonArea(const std::vector<float>& polygon) {
    const std::size_t n = polygon.size() / 2;
    float twice = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = (k + 1) % n;
        twice += polygon[2 * k] * polygon[2 * j + 1] - polygon[2 * j] * polygon[2 * k + 1];
    }
    return std::fabs(twice) / 2;
}

void sectorFan(float x0, float y0, float x1, float y1, float cx, float cy, float a0, float a1,
               bool yUp, std::vector<float>& fan) {
    fan.clear();
    constexpr float kTurn = 6.28318530718f;
    if (a1 - a0 <= 0 || x1 <= x0 || y1 <= y0) {
        return;
    }
    a1 = std::min(a1, a0 + kTurn);
    const float up = yUp ? 1.0f : -1.0f; // screen-up in this frame's y
    // Direction of angle a: (sin a, up * cos a). Rays between two corners hit one edge, so the
    // fan through the corners inside the sector is exact.
    std::vector<float> angles{a0, a1};
    const float cornerX[4] = {x0, x1, x1, x0}, cornerY[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) {
        const float a = std::atan2(cornerX[k] - cx, up * (cornerY[k] - cy));
        // atan2 answers within half a turn of zero, while the sector may lie elsewhere: for 3.5 to
        // 6 radians, a corner at -0.79 counts as 5.50.
        for (float turn : {-2 * kTurn, -kTurn, 0.0f, kTurn, 2 * kTurn}) {
            if (a + turn > a0 && a + turn < a1) {
                angles.push_back(a + turn);
            }
        }
    }
    std::sort(angles.begin(), angles.end());
    fan.push_back(cx);
    fan.push_back(cy);
    for (float a : angles) {
        const float dx = std::sin(a), dy = up * std::cos(a);
        const float tx = dx > 0 ? (x1 - cx) / dx : dx < 0 ? (x0 - cx) / dx : 1e30f;
        const float ty = dy > 0 ? (y1 - cy) / dy : dy < 0 ? (y0 - cy) / dy : 1e30f;
        // The nearer edge stops the ray: in a 4 x 2 rectangle about its middle, a 45 degree ray
        // has tx 2.83 and ty 1.41, so it ends on the horizontal edge.
        const float r = std::max(0.0f, std::min(tx, ty));
        fan.push_back(cx + dx * r);
        fan.push_back(cy + dy * r);
    }
}

} // namespace eng::render
