#pragma once
// The paths of the touch commands that span several frames, as plain lists of design points:
// one entry per frame. Kept free of the engine so the arithmetic can be tested on its own and so
// that a recorded script replays the very same points in every build.
//
//     auto moves = linePath({100, 100}, {200, 100}, 0.5); // 30 points, the last (200, 100)

#include <cstdint>
#include <utility>
#include <vector>

namespace earclinic::harness {

struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const DesignPoint&) const = default;
};

// Frames in `seconds` at 60 a second, rounded half away from zero.
std::int64_t framesFor(double seconds);

// Moves of a drag, glide or pinch lasting `seconds`: max(1, round(seconds × 60)).
std::int64_t movesFor(double seconds);

// The moves from `from` to `to`: the k-th of N at k/N of the way, the last exactly on `to`.
std::vector<DesignPoint> linePath(DesignPoint from, DesignPoint to, double seconds);

// N points round the circle of radius r about centre, the k-th (from 0) at angle 2πk/N
// counter-clockwise from (centre.x + r, centre.y).
std::vector<DesignPoint> rubPath(DesignPoint centre, double r, std::int64_t n);

// The grid of the rectangle (x0, y0)-(x1, y1) with `step` units between points, row by row from
// y0, the first row running from x0 to x1 and each next one back; the far edges are always
// included, even when the size is not a multiple of the step.
std::vector<DesignPoint> sweepPath(double x0, double y0, double x1, double y1, double step);

// A pinch about centre: the two fingers level with it, finger 0 on the left, `d0` apart at the
// start (the first entry, for the down) and then one entry per move until they are `d1` apart.
std::vector<std::pair<DesignPoint, DesignPoint>> pinchPath(DesignPoint centre, double d0, double d1,
                                                           double seconds);

} // namespace earclinic::harness
