// Plain value types of the 2D world: points, sizes, rectangles, colours and affine transforms.
//
// World coordinates have their origin at the bottom-left with y up; angles are in degrees and a
// positive rotation turns clockwise, as on screen. A Rect is (x, y, width, height) with (x, y) the
// lower-left corner. Its rules, which every hit test of the game depends on:
//   - containsPoint() is true on the border too, but a rect with no width or no height contains
//     no point at all;
//   - intersectsRect() is true when the rects overlap or touch; a rect of no size counts as its
//     origin point.
//
//     eng::Rect box = sprite->boundingBox();
//     if (box.containsPoint(touch->getLocation())) { ... }
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

/// A point or a vector in world units.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    /// Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    /// Distance to another point.
    float distance(Vec2 o) const { return (*this - o).length(); }
    /// Dot product.
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

/// A width and a height in world units (or pixels, for textures).
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

/// The design area the game's layouts are written in, portrait: every position is in its units.
/// The director's frame and design size until a host sets its own, and the renderer's default.
inline constexpr Size kDesignSize{768, 1024};

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /// True for a point inside or on the border; never for a rect with no width or height.
    bool containsPoint(Vec2 p) const;
    /// True when the two rects overlap or touch; a rect of no size counts as its origin point.
    bool intersectsRect(const Rect& other) const;
    /// The smallest rect holding both.
    Rect unionWith(const Rect& other) const;
};

/// An opaque colour, one byte a channel.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

/// A colour with opacity, one byte a channel (straight, not premultiplied).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Rotation by `degrees` clockwise (y up).
    static AffineTransform rotation(float degrees);
    /// Skew: x leans by skewX degrees along y, y by skewY degrees along x.
    static AffineTransform skew(float skewXDegrees, float skewYDegrees);

    /// This transform applied after `first`: (this * first)(p) = this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    /// The inverse; the identity for a singular transform (a node scaled to zero).
    AffineTransform inverted() const;
    /// Transforms a point.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned bounds of a transformed rect.
    Rect apply(const Rect& r) const;
    bool operator==(const AffineTransform&) const = default;
};

/// Degrees to radians.
constexpr float degreesToRadians(float deg) {
    return deg * 3.14159265358979323846f / 180.0f;
}

} // namespace eng
