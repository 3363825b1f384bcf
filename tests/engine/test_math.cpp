// The engine's own transcendental functions: close to the C library's over the ranges the game
// uses, the C library's special values, and the same bits on every build (the browser build
// gives these very bits; a compiler that fused a multiply and an add would not).

#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace {

std::uint64_t bits(double d) {
    std::uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

TEST(EngineMath, StaysWithinAFewUnitsOfTheLastPlaceOfTheCLibrary) {
    struct Range {
        const char* what;
        std::function<double(double)> ours, theirs;
        double from, to;
    };
    const Range ranges[] = {
        {"sin", eng::math::sin, [](double x) { return std::sin(x); }, -1000, 1000},
        {"cos", eng::math::cos, [](double x) { return std::cos(x); }, -1000, 1000},
        {"tan", eng::math::tan, [](double x) { return std::tan(x); }, -1.5, 1.5},
        {"exp", eng::math::exp, [](double x) { return std::exp(x); }, -700, 700},
        {"log", eng::math::log, [](double x) { return std::log(x); }, 1e-300, 1e300},
        {"pow(x, 2.7)", [](double x) { return eng::math::pow(x, 2.7); },
         [](double x) { return std::pow(x, 2.7); }, 0, 50},
        {"pow(2, x)", [](double x) { return eng::math::pow(2, x); },
         [](double x) { return std::pow(2, x); }, -40, 40},
    };
    for (const Range& r : ranges) {
        const bool logarithmic = r.from > 0 && r.to / r.from > 1e6;
        double worst = 0;
        for (int i = 0; i <= 20000; ++i) {
            const double f = i / 20000.0;
            const double x =
                logarithmic ? r.from * std::pow(r.to / r.from, f) : r.from + (r.to - r.from) * f;
            const double want = r.theirs(x), got = r.ours(x);
            // Relative to the result, or to 1 where the result passes through 0.
            const double scale = std::max(
                std::fabs(want),
                r.what[0] == 's' || r.what[0] == 'c' ? 1.0 : std::numeric_limits<double>::min());
            worst = std::max(worst, std::fabs(got - want) / scale);
        }
        // pow through exp(y log x) loses a few more bits as y log x grows.
        EXPECT_LT(worst, r.what[0] == 'p' ? 2e-14 : 1e-15) << r.what;
    }
}

TEST(EngineMath, ExactCasesAndSpecialValuesAreTheCLibrarys) {
    EXPECT_EQ(eng::math::sin(0.0), 0.0);
    EXPECT_EQ(eng::math::cos(0.0), 1.0);
    EXPECT_EQ(eng::math::exp(0.0), 1.0);
    EXPECT_EQ(eng::math::log(1.0), 0.0);
    EXPECT_EQ(eng::math::pow(2, 10), 1024.0);
    EXPECT_EQ(eng::math::pow(0.5, 6), 0.015625);
    EXPECT_EQ(eng::math::pow(-3, 3), -27.0);
    EXPECT_EQ(eng::math::pow(2, -2), 0.25);
    EXPECT_EQ(eng::math::pow(7.5, 0), 1.0);
    EXPECT_EQ(eng::math::pow(0, 2.5), 0.0);
    EXPECT_EQ(eng::math::hypot(3, 4), 5.0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(eng::math::sin(inf)));
    EXPECT_TRUE(std::isnan(eng::math::cos(-inf)));
    EXPECT_TRUE(std::isnan(eng::math::log(-1)));
    EXPECT_TRUE(std::isnan(eng::math::pow(-2, 0.5)));
    EXPECT_TRUE(std::isnan(eng::math::sin(std::nan(""))));
    EXPECT_EQ(eng::math::log(0), -inf);
    EXPECT_EQ(eng::math::exp(1000), inf);
    EXPECT_EQ(eng::math::exp(-1000), 0.0);
    EXPECT_EQ(eng::math::pow(0, -1), inf);
}

TEST(EngineMath, GivesTheSameBitsOnEveryBuild) {
    // Recorded from this implementation; the browser build prints the same.
    EXPECT_EQ(bits(eng::math::sin(1.0)), 0x3feaed548f090ceeull);
    EXPECT_EQ(bits(eng::math::cos(2.5)), 0xbfe9a2f7ef858b7dull);
    EXPECT_EQ(bits(eng::math::sin(1000.25)), 0x3fee1702343c0531ull);
    EXPECT_EQ(bits(eng::math::exp(-3.7)), 0x3f99511fc6871044ull);
    EXPECT_EQ(bits(eng::math::log(7.3)), 0x3fffce55551e156eull);
    EXPECT_EQ(bits(eng::math::pow(0.37, 2.6)), 0x3fb34ce1976e9664ull);
    EXPECT_EQ(bits(eng::math::pow(2.0, -9.5)), 0x3f56a09e667f3bcdull);
}

} // namespace
