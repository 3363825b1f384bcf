#pragma once
// The steps of one animation frame, for every host: real time paced into fixed steps, the
// player's input handed over one input a step, and the recording of it.
//
// Once an animation frame a host polls its platform's events into input(), then calls
// advance() with its monotonic clock and draws (app/host/frame_view.h). Before each step the
// lifecycle notices waiting are delivered (they take no frame), then at most one input that
// takes a frame, exactly as a harness script hands them over; the recorder writes the same
// inputs as script lines, so `--record` followed by `--headless --script` replays the game
// frame by frame to the same trace.
//
//     HostLoop loop(profile(Host::Window));
//     loop.input().push({Input::Kind::Down, 0, {100, 200}, {}});
//     loop.advance(secondsNow());  // the steps due, the touch in the first of them
//
// Images are decoded ahead (TextureCache::prefetch) in the first step of a frame only: a frame
// catching up on several steps must not spend several budgets. The budget never reaches the
// game, so this changes no trace.
//
// A host whose row does not queue input (Android) hands touches to the director itself; its
// queue stays empty and only the clock paces its steps.

#include "app/host/frame_clock.h"
#include "app/host/input.h"

namespace earclinic::host {

struct HostProfile;

class HostLoop {
public:
    /// `host` must outlive the loop (the hosts table's rows do).
    explicit HostLoop(const HostProfile& host) : host_(&host) {}

    /// The inputs waiting for their step.
    InputQueue& input() { return queue_; }
    /// Writes the inputs delivered as a script, when opened.
    Recorder& recorder() { return recorder_; }

    /// Runs the steps due at `now` (seconds, monotonic), stopping after the step that ended the
    /// game. Returns the steps run.
    int advance(double now);
    /// The next advance() only starts the clock (after a pause, a new surface).
    void restartClock() { clock_.restart(); }
    /// Seconds until the next step is due after an advance() at `tick`, seen at `now`.
    double untilNextStep(double tick, double now) const { return clock_.untilNextStep(tick, now); }

private:
    void deliverInput();

    const HostProfile* host_;
    FrameClock clock_;
    InputQueue queue_;
    Recorder recorder_;
    DesignPoint pair_[2]; // where the two fingers of the two-finger inputs last were
};

} // namespace earclinic::host
