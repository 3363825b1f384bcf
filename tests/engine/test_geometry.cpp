/*
 * Checks rectangle containment, rectangle intersection and affine transforms against hand-worked
 * results. The two rectangle tests run tables of cases, and the transform test compares mapped
 * points with a small tolerance for float rounding. No state is shared, so the tests can run in
 * any order.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

// Borders count as inside, so (10, 10) lies in a 10 x 10 rect at the origin. Zero width or height
// makes the rect empty, and then even its own origin is outside.
TEST(Rect, ContainsPointIncludesBorderButNeverForEmptyRects) {
    struct Case {
        Rect rect;
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5}, true},       {{0, 0, 10, 10}, {0, 0}, true},
        {{0, 0, 10, 10}, {10, 10}, true},     {{0, 0, 10, 10}, {10.01f, 5}, false},
        {{0, 0, 10, 10}, {5, -0.01f}, false}, {{0, 0, 0, 10}, {0, 5}, false},
        {{0, 0, 10, 0}, {5, 0}, false},       {{3, 3, 0, 0}, {3, 3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.containsPoint(c.point), c.inside)
            << c.rect.origin.x << "," << c.rect.origin.y << " " << c.rect.size.width << "x"
            << c.rect.size.height << " vs " << c.point.x << "," << c.point.y;
}

// Unlike containsPoint, a 0 x 0 rect is not treated as empty here: it meets whatever touches its
// origin, including an identical point rect.
TEST(Rect, IntersectsWhenOverlappingOrTouchingAndPointRectsCountAsPoints) {
    struct Case {
        Rect a, b;
        bool meet;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},    // overlap
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true},     // shared edge
        {{0, 0, 10, 10}, {10, 10, 5, 5}, true},    // shared corner
        {{0, 0, 10, 10}, {10.5f, 0, 5, 5}, false}, // gap
        {{0, 0, 10, 10}, {4, 4, 0, 0}, true},      // point inside
        {{0, 0, 10, 10}, {10, 4, 0, 0}, true},     // point on the border
        {{0, 0, 10, 10}, {11, 4, 0, 0}, false},    // point outside
        {{2, 2, 0, 0}, {2, 2, 0, 0}, true},        // same point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.meet);
        EXPECT_EQ(c.b.intersectsRect(c.a), c.meet) << "intersection must be symmetric";
    }
}

TEST(AffineTransform, RotationIsClockwiseAndInverseRoundTrips) {
    // With y pointing up, a clockwise quarter turn takes (1, 0) to (0, -1); a counter-clockwise
    // one would give (0, 1).
    const Vec2 p = AffineTransform::rotation(90).apply(Vec2{1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);

    const AffineTransform t = AffineTransform::translation(30, -4) * AffineTransform::rotation(33) *
                              AffineTransform::scaling(2, 0.5f);
    const Vec2 q = t.inverted().apply(t.apply(Vec2{7, 9}));
    EXPECT_NEAR(q.x, 7, 1e-4);
    EXPECT_NEAR(q.y, 9, 1e-4);
    // Scaling x by 0 cannot be undone, so inverted() falls back to the identity.
    EXPECT_EQ(AffineTransform::scaling(0, 1).inverted(), AffineTransform::identity());
}
