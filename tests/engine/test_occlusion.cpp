// What hides what: the occluders kept while a frame is walked front to back, and the cutting of a
// flat draw to the pieces the boxes above it leave.

#include "engine/render/occlusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::render::Box;
using eng::render::FanCutter;
using eng::render::Occluders;
using eng::render::Vertex;

// A w x h rectangle at (x, y) as a fan, texture coordinates across it.
std::vector<Vertex> rect(float x, float y, float w, float h) {
    std::vector<Vertex> v(4);
    const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
    for (int k = 0; k < 4; ++k) {
        v[k].x = xs[k];
        v[k].y = ys[k];
        v[k].u = (xs[k] - x) / w;
        v[k].v = (ys[k] - y) / h;
    }
    return v;
}

float area(const std::vector<std::vector<Vertex>>& fans) {
    float sum = 0;
    for (const auto& p : fans) {
        float twice = 0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const Vertex& a = p[k];
            const Vertex& b = p[(k + 1) % p.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        sum += std::abs(twice) / 2;
    }
    return sum;
}

} // namespace

TEST(OccludersTest, ABoxHidesWhatItHoldsEdgesIncludedAndTheLargestAreKept) {
    Occluders live;
    live.reset(768, 1024);
    live.remember({10, 10, 10, 50}); // no area: ignored
    EXPECT_TRUE(live.boxes().empty());
    live.remember({100, 100, 300, 400});
    EXPECT_TRUE(live.hides(100, 100, 300, 400)) << "edges on the box's edges";
    EXPECT_FALSE(live.hides(99.5f, 100, 300, 400));
    EXPECT_FALSE(live.hides(100, 100, 300, 400.5f));
    EXPECT_FALSE(live.coverOutput());
    // Past the limit a larger box takes the smallest one's place; a smaller one is dropped.
    for (std::size_t k = 1; k < Occluders::kKept; ++k)
        live.remember({0, 0, 20 + static_cast<float>(k), 20});
    live.remember({0, 0, 10, 10});
    EXPECT_EQ(live.boxes().size(), Occluders::kKept);
    for (const Box& b : live.boxes())
        EXPECT_NE(b.x1, 10) << "the smaller box was kept";
    live.remember({0, 0, 768, 1024});
    EXPECT_TRUE(live.coverOutput());
    EXPECT_TRUE(live.hides(0, 0, 21, 20)) << "the whole output box replaced the smallest";
    live.reset(768, 1024);
    EXPECT_FALSE(live.coverOutput());
    EXPECT_TRUE(live.boxes().empty());
}

TEST(FanCutterTest, APartlyCoveredDrawKeepsWhatTheBoxesLeave) {
    const std::vector<Vertex> fan = rect(0, 0, 400, 300);
    const Box bounds{0, 0, 400, 300};
    FanCutter cutter;
    struct Case {
        const char* what;
        std::vector<Box> above, own;
        FanCutter::Outcome outcome;
        float blended, solid; // areas left to draw blended and without blending
    };
    const Case cases[] = {
        {"a box over its right half",
         {{200, -10, 500, 310}},
         {},
         FanCutter::Outcome::Cut,
         200 * 300,
         0},
        {"two boxes covering it between them",
         {{-5, -5, 200, 305}, {200, -5, 405, 305}},
         {},
         FanCutter::Outcome::Hidden,
         0,
         0},
        {"a box too small to pay for its triangles",
         {{10, 10, 50, 50}},
         {},
         FanCutter::Outcome::Unchanged,
         0,
         0},
        {"an opaque middle whose copy saves less than its triangles cost",
         {},
         {{50, 50, 350, 250}},
         FanCutter::Outcome::Unchanged,
         0,
         0},
        {"its own opaque middle, drawn without blending",
         {},
         {{20, 20, 380, 280}},
         FanCutter::Outcome::Cut,
         400 * 300 - 360 * 260,
         360 * 260},
    };
    for (const Case& c : cases) {
        const FanCutter::Outcome got =
            cutter.cut(fan.data(), fan.size(), bounds, c.above, c.own.data(), c.own.size());
        EXPECT_EQ(got, c.outcome) << c.what;
        if (got == FanCutter::Outcome::Cut) {
            EXPECT_FLOAT_EQ(area(cutter.pieces()), c.blended) << c.what;
            EXPECT_FLOAT_EQ(area(cutter.solid()), c.solid) << c.what;
        }
    }
}
