#include "engine/math.h"

#include <cmath>
#include <limits>

// The polynomials are the classic minimax ones of the freely distributable fdlibm: the reduced
// argument's sine, cosine, exponential and logarithm, after exact or Cody-Waite range reduction.
// Only +, -, *, / of doubles and exact helpers (nearbyint, frexp, ldexp) are used, so the result
// is the same bit for bit under every C library and compiler that keeps IEEE doubles.

namespace eng::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// sin(x + y) for |x + y| <= pi/4, y the tail of the reduced argument.
double kernelSin(double x, double y) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x, w = z * z;
    const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    const double v = z * x;
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x + y| <= pi/4.
double kernelCos(double x, double y) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x, w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double one = 1.0 - hz;
    return one + (((1.0 - one) - hz) + (z * r - x * y));
}

// x = n * pi/2 + (y0 + y1), |y0 + y1| <= pi/4 (about; exact to ~2^-100 for |x| < 2^20 * pi/2).
int reduce(double x, double& y0, double& y1) {
    constexpr double kInvPio2 = 6.36619772367581382433e-01;
    constexpr double kPio2_1 = 1.57079632673412561417e+00, kPio2_1t = 6.07710050650619224932e-11;
    constexpr double kPio2_2 = 6.07710050630396597660e-11, kPio2_2t = 2.02226624879595063154e-21;
    if (std::fabs(x) <= 0.785398163397448279) { // pi/4
        y0 = x;
        y1 = 0;
        return 0;
    }
    const double n = std::nearbyint(x * kInvPio2);
    // pi/2 in three pieces of 33 bits (kPio2_1t is the rest after the first): n * piece is exact.
    static_assert(kPio2_1t > kPio2_2);
    const double t = x - n * kPio2_1;
    double r = 0, w = n * kPio2_2;
    r = t - w;
    w = n * kPio2_2t - ((t - r) - w);
    y0 = r - w;
    y1 = (r - y0) - w;
    const double quadrant = std::fmod(n, 4.0); // exact
    return static_cast<int>(quadrant < 0 ? quadrant + 4 : quadrant);
}

} // namespace

double sin(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    double y0 = 0, y1 = 0;
    switch (reduce(x, y0, y1)) {
    case 0:
        return kernelSin(y0, y1);
    case 1:
        return kernelCos(y0, y1);
    case 2:
        return -kernelSin(y0, y1);
    default:
        return -kernelCos(y0, y1);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    double y0 = 0, y1 = 0;
    switch (reduce(x, y0, y1)) {
    case 0:
        return kernelCos(y0, y1);
    case 1:
        return -kernelSin(y0, y1);
    case 2:
        return -kernelCos(y0, y1);
    default:
        return kernelSin(y0, y1);
    }
}

double tan(double x) {
    return sin(x) / cos(x);
}

double exp(double x) {
    constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
    constexpr double kInvLn2 = 1.44269504088896338700e+00;
    constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                     P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                     P5 = 4.13813679705723846039e-08;
    if (std::isnan(x)) {
        return x;
    }
    if (x > 709.782712893383973096) {
        return kInf;
    }
    if (x < -745.13321910194110842) {
        return 0;
    }
    const double k = std::nearbyint(x * kInvLn2);
    const double hi = x - k * kLn2Hi, lo = k * kLn2Lo;
    const double r = hi - lo;
    const double t = r * r;
    const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    return std::ldexp(y, static_cast<int>(k)); // exact scaling by 2^k
}

double log(double x) {
    constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
    constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01,
                     Lg3 = 2.857142874366239149e-01, Lg4 = 2.222219843214978396e-01,
                     Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                     Lg7 = 1.479819860511658591e-01;
    if (std::isnan(x) || x < 0) {
        return kNaN;
    }
    if (x == 0) {
        return -kInf;
    }
    if (std::isinf(x)) {
        return x;
    }
    int e = 0;
    double m = std::frexp(x, &e); // x = m * 2^e, m in [0.5, 1): exact
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    const double k = e;
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s, w = z * z;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    const double hfsq = 0.5 * f * f;
    return k * kLn2Hi - ((hfsq - (s * (hfsq + t2 + t1) + k * kLn2Lo)) - f);
}

double pow(double x, double y) {
    if (y == 0 || x == 1) {
        return 1;
    }
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    const bool integer = std::isfinite(y) && std::nearbyint(y) == y;
    if (integer && std::fabs(y) <= 64) {
        // Exact powers of small integers stay exact, and the rounding is the same everywhere.
        double result = 1, base = x;
        for (auto n = static_cast<unsigned>(std::fabs(y)); n != 0; n >>= 1) {
            if ((n & 1) != 0) {
                result *= base;
            }
            base *= base;
        }
        return y < 0 ? 1 / result : result;
    }
    if (x == 0) {
        return y > 0 ? 0 : kInf;
    }
    if (x < 0) {
        if (!integer) {
            return kNaN;
        }
        const bool odd = std::fmod(y, 2.0) != 0;
        const double magnitude = exp(y * log(-x));
        return odd ? -magnitude : magnitude;
    }
    return exp(y * log(x));
}

double hypot(double x, double y) {
    return std::sqrt(x * x + y * y);
}

} // namespace eng::math
