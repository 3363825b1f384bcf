#include "app/host/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace earclinic::host {

namespace {

// A hand-stepped clock adding 1/60 s a frame lands a rounding error short of kStep; that frame
// still owes its step.
constexpr double kRounding = 1e-9;

} // namespace

int FrameClock::tick(double now) {
    if (!std::isfinite(now)) {
        return 0; // a broken clock: wait for a reading that is one
    }
    if (!running_) {
        running_ = true;
        last_ = now;
        owed_ = 0;
        return 0;
    }
    const double gap = now - last_;
    last_ = now;
    if (gap > 0) {
        owed_ += std::min(gap, kLongestGap);
    }
    int steps = 0;
    for (; owed_ >= kStep - kRounding && steps < kMostStepsPerFrame; ++steps) {
        owed_ -= kStep;
    }
    if (owed_ >= kStep) {
        owed_ = 0; // too far behind: drop the backlog rather than race to catch up
    }
    owed_ = std::max(owed_, 0.0);
    return steps;
}

double FrameClock::untilNextStep(double tick, double now) const {
    return std::max(0.0, kStep - owed_ - (now - tick));
}

bool ScriptPace::frameDue(double now) {
    if (owed_ == 0 && std::isfinite(now)) {
        owed_ = clock_.tick(now);
        lastTick_ = now;
    }
    if (owed_ == 0) {
        return false;
    }
    --owed_;
    return true;
}

} // namespace earclinic::host
