#pragma once
// A 2D affine transform for the renderer: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
//
// The renderer composes node transforms with it and maps design coordinates (y up) to target
// pixels (y down) in the same step, so every vertex is transformed once.

#include <cmath>

namespace eng::render {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // column-major 2x3

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `radians`, counter-clockwise in a y-up frame.
    static Affine rotate(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // this * o: o applied first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float x(float px, float py) const { return a * px + c * py + tx; }
    float y(float px, float py) const { return b * px + d * py + ty; }
    // True when the transform keeps axis-aligned rectangles axis-aligned.
    bool axisAligned() const { return (b == 0 && c == 0) || (a == 0 && d == 0); }
};

} // namespace eng::render
