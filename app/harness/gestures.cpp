/*
 * Computes touch paths as pure functions of their arguments, with no state between calls.
 * Durations become whole numbers of moves through movesFor(), which linePath() and pinchPath() use
 * to space their points evenly. Both add the end value itself last instead of computing it, so
 * rounding cannot make a gesture miss its target. sweepPath() builds its grid from two lists made
 * by axisStops().
 */
#include "app/harness/gestures.h"
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace earclinic::harness {

namespace {

// The coordinates of one axis of a sweep: from `from` toward `to` in `step`s, `to` included.
std::vector<double> axisStops(double from, double to, double step) {
    // The step must be greater than 0, or the loop would not get closer to the far edge. From 10
    // to 0 in steps of 4 the stops are 10, 6, 2 and 0, the last gap being shorter. When both ends
    // are equal the loop adds nothing and one stop remains.
    std::vector<double> stops;
    const double span = std::fabs(to - from);
    const double sign = to >= from ? 1.0 : -1.0;
    // Stops closer to the far edge than a thousandth of a step merge with it, so 0..10 step 2.5
    // gives 0, 2.5, 5, 7.5, 10 and not an extra 9.9999999 before the edge.
    for (std::int64_t i = 0; static_cast<double>(i) * step < span - step * 1e-3; ++i) {
        stops.push_back(from + sign * static_cast<double>(i) * step);
    }
    stops.push_back(to);
    return stops;
}

} // namespace

std::int64_t framesFor(double seconds) {
    return std::llround(seconds * 60.0);
}

std::int64_t movesFor(double seconds) {
    // At least one move, so that a gesture of 0 s still reaches its end point and the divisions by
    // this count are valid.
    return std::max<std::int64_t>(1, framesFor(seconds));
}

std::vector<DesignPoint> linePath(DesignPoint from, DesignPoint to, double seconds) {
    const std::int64_t n = movesFor(seconds);
    std::vector<DesignPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    // The starting point is not part of the path. For 0.05 s there are three moves, at one third,
    // at two thirds and on the end point.
    for (std::int64_t k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(n);
        points.push_back({static_cast<float>(from.x + (to.x - from.x) * t),
                          static_cast<float>(from.y + (to.y - from.y) * t)});
    }
    points.push_back(to);
    return points;
}

std::vector<DesignPoint> rubPath(DesignPoint centre, double r, std::int64_t n) {
    std::vector<DesignPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    const double pi = 3.14159265358979323846;
    // The circle is not closed by repeating its first point. Four points of radius 10 about (100,
    // 100) are (110, 100), (100, 110), (90, 100) and (100, 90), give or take float rounding.
    for (std::int64_t k = 0; k < n; ++k) {
        const double angle = 2.0 * pi * static_cast<double>(k) / static_cast<double>(n);
        points.push_back({static_cast<float>(centre.x + r * eng::math::cos(angle)),
                          static_cast<float>(centre.y + r * eng::math::sin(angle))});
    }
    return points;
}

std::vector<DesignPoint> sweepPath(double x0, double y0, double x1, double y1, double step) {
    const std::vector<double> xs = axisStops(x0, x1, step);
    const std::vector<double> ys = axisStops(y0, y1, step);
    std::vector<DesignPoint> points;
    points.reserve(xs.size() * ys.size());
    for (std::size_t row = 0; row < ys.size(); ++row) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // Odd rows read the same columns backwards, so the finger moves to the next row
            // without changing x. Columns 0, 5, 10 run 0, 5, 10 and then 10, 5, 0, and an uneven
            // last gap stays in the same place.
            const double x = row % 2 == 0 ? xs[i] : xs[xs.size() - 1 - i];
            points.push_back({static_cast<float>(x), static_cast<float>(ys[row])});
        }
    }
    return points;
}

std::vector<std::pair<DesignPoint, DesignPoint>> pinchPath(DesignPoint centre, double d0, double d1,
                                                           double seconds) {
    // Half the distance goes to each side, which keeps the midpoint on the centre throughout.
    const auto at = [&](double distance) {
        const auto half = static_cast<float>(distance / 2.0);
        return std::make_pair(DesignPoint{centre.x - half, centre.y},
                              DesignPoint{centre.x + half, centre.y});
    };
    const std::int64_t n = movesFor(seconds);
    std::vector<std::pair<DesignPoint, DesignPoint>> steps;
    // One entry more than there are moves, for the starting position. Going from 100 to 200 in
    // three moves gives distances of 100, about 133.3, about 166.7 and 200.
    steps.reserve(static_cast<std::size_t>(n) + 1);
    steps.push_back(at(d0));
    for (std::int64_t k = 1; k < n; ++k) {
        steps.push_back(at(d0 + (d1 - d0) * static_cast<double>(k) / static_cast<double>(n)));
    }
    steps.push_back(at(d1));
    return steps;
}

} // namespace earclinic::harness
