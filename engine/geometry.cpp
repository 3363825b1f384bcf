#include "engine/geometry.h"
#include "engine/math.h"

#include <algorithm>

namespace eng {

bool Rect::containsPoint(Vec2 p) const {
    // A degenerate rect is a line or a point: it has no inside for a finger to land in.
    if (size.width <= 0 || size.height <= 0)
        return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Touching edges count, so a rect of no size (its origin point) still meets a rect it lies on.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::unionWith(const Rect& o) const {
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::rotation(float degrees) {
    // Clockwise with y up: (1, 0) turns towards (cos, -sin).
    const float r = degreesToRadians(degrees);
    const auto c = static_cast<float>(math::cos(r));
    const auto s = static_cast<float>(math::sin(r));
    return {c, -s, s, c, 0, 0};
}

AffineTransform AffineTransform::skew(float skewXDegrees, float skewYDegrees) {
    return {1,
            static_cast<float>(math::tan(degreesToRadians(skewYDegrees))),
            static_cast<float>(math::tan(degreesToRadians(skewXDegrees))),
            1,
            0,
            0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0)
        return identity();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p0 = apply(Vec2{r.getMinX(), r.getMinY()});
    const Vec2 p1 = apply(Vec2{r.getMaxX(), r.getMinY()});
    const Vec2 p2 = apply(Vec2{r.getMinX(), r.getMaxY()});
    const Vec2 p3 = apply(Vec2{r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace eng
