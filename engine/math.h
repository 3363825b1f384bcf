#pragma once
// The game's transcendental functions, one implementation for every build.
//
// Two C libraries (glibc on the desktop, musl in the browser build, Bionic on Android) may round
// sin, cos, pow, exp and log differently in the last bit, and a last bit can become a different
// pixel, a node a frame later, a different trace. Every computation of game state (actions,
// easing, grid effects, particles, node transforms, gesture paths) uses these instead: plain
// IEEE double arithmetic, the same on every platform, accurate to about one unit in the last
// place over the ranges the game uses. sqrt and fmod need no copy: IEEE makes them exact.
//
//     const double y = eng::math::sin(angle);
//     const double eased = eng::math::pow(t, rate);
//
// Special values follow the C library: NaN in gives NaN, sin and cos of an infinity are NaN,
// log of 0 is -infinity and of a negative number NaN, exp overflows to infinity.

namespace eng::math {

inline constexpr double kPi = 3.14159265358979323846;

double sin(double x);
double cos(double x);
double tan(double x);
// e to the x.
double exp(double x);
// The natural logarithm.
double log(double x);
// x to the y; integer exponents up to 64 by repeated multiplication, others as exp(y log x).
double pow(double x, double y);
// The length of (x, y), as sqrt(x * x + y * y).
double hypot(double x, double y);

} // namespace eng::math
