#pragma once
// Real time turned into the game's fixed 1/60 s steps, the one pacing every host uses.
//
// A host reads its monotonic clock once an animation frame and asks how many steps are due.
// The game itself never sees real time: it is stepped by exactly kStep each time, so a frame
// that came late runs two steps, not one longer step, and a recorded game replays to the same
// trace whatever the machine's speed.
//
//     FrameClock clock;
//     for (;;) {
//         const int due = clock.tick(secondsNow());
//         for (int i = 0; i < due; ++i) director.step(FrameClock::kStep);
//         draw();
//     }
//
// Gaps the real clock can throw at it, and what they become:
// - steady (one refresh of 1/60 s): one step;
// - slow (a 30 Hz display, a busy frame): the steps owed, at most kMostStepsPerFrame a frame;
// - stalled (a debugger, a swapped-out page, a phone's GL thread held up): at most
//   kLongestGap of it counts, and what the frame cannot run is dropped rather than raced
//   through in the frames after, so the game slows down instead of jumping;
// - negative or not a number (a clock stepped back, a broken timer): nothing, and the time
//   owed stays as it was, so no later frame is held back by it;
// - huge (a clock jump, an hours-long sleep): as a stall.

namespace earclinic::host {

class FrameClock {
public:
    /// The game's step, seconds.
    static constexpr double kStep = 1.0 / 60;
    /// Steps one frame may run; more would make a slow machine slower still.
    static constexpr int kMostStepsPerFrame = 4;
    /// Real time one frame may account for, seconds.
    static constexpr double kLongestGap = 0.25;

    /// The steps due at `now` (seconds on a monotonic clock), 0 to kMostStepsPerFrame. The first
    /// tick after construction or restart() only starts the clock.
    int tick(double now);
    /// The next tick only starts the clock: the time before it is not played (a stay in the
    /// background, a new surface).
    void restart() { running_ = false; }
    /// Seconds until the next step is due after a tick at `tick` seen again at `now` (0 when it
    /// is already due): how long a host without vsync may sleep.
    double untilNextStep(double tick, double now) const;

private:
    bool running_ = false; // last_ holds the previous tick's time
    double last_ = 0;      // the previous tick, seconds
    double owed_ = 0;      // real time not yet stepped, below kStep after every tick
};

/// A script played where a player sees it: the harness runs one frame at a time, and before
/// each the host waits until the clock owes a step. Frames late by up to kMostStepsPerFrame
/// steps run back to back; a longer lag is dropped as the clock drops it.
///
///     ScriptPace pace;
///     afterEachFrame = [&] { present(); while (!pace.frameDue(now())) sleep(pace.wait(now())); };
class ScriptPace {
public:
    /// Whether the next script frame may run at `now`; counts it when it may.
    bool frameDue(double now);
    /// Seconds to sleep before asking again.
    double wait(double now) const { return clock_.untilNextStep(lastTick_, now); }

private:
    FrameClock clock_;
    double lastTick_ = 0; // time of the clock's last tick
    int owed_ = 0;        // steps the clock granted that no frame has taken yet
};

} // namespace earclinic::host
