#pragma once
// Per-node timers and per-frame updates.
//
// Scenes drive their logic with timers attached to a node (usually the scene layer itself):
//
//     auto& s = eng::Director::instance().scheduler();
//     s.schedule(layer, eng::bind(layer, &Clinic::Check), 0, eng::kRepeatForever, 0, false);
//                                              // every frame
//     s.schedule(layer, eng::bind(layer, &Clinic::Blink), 7.5f, eng::kRepeatForever, 0, false);
//                                              // every 7.5 s, first call at 7.5 s
//     s.schedule(layer, eng::bind(layer, &Clinic::Relax), 0, 0, 2.0f, false);
//                                              // once, 2 s from now
//
// Semantics the game relies on:
//  - A timer fires in the first frame whose end lies at or after its due time; time counts from
//    the moment it was scheduled. Callbacks receive the time since their previous call (or since
//    scheduling): the frame step for every-frame timers, the interval (or the delay) otherwise.
//  - `repeat` counts the calls after the first: 0 is a one-shot, kRepeatForever never ends. The
//    first call comes after `delay` when it is positive, otherwise after one `interval`.
//  - Scheduling a method that is already scheduled on the same node keeps the timer as it is
//    and only replaces its interval: a pending one-shot cannot be pushed back that way. To
//    restart one, unschedule it first. The next call comes one new interval after the last
//    one, or in the next frame if that moment has passed (once, not as a catch-up burst).
//  - A large step fires an interval timer once for every interval that has passed; an
//    every-frame timer fires once per frame, never more.
//  - Timers and updates fire in the order they were scheduled (updates first), so a run is
//    reproducible. Time is kept in double from the scheduling moment, so long runs do not drift.
//  - Callbacks may cancel themselves or other timers, schedule new ones (they first run in the
//    next frame) or remove their node: cancelled entries are only swept after the frame's walk.
//  - A paused node's timers keep their state and lose no time; they resume where they stood.
//
// Lifetime: the scheduler neither retains the target nor the callback's object. A node cancels
// its timers when it is cleaned up (removed with cleanup, or destroyed).

#include "engine/callback.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Node;

// `repeat` value for timers that run until cancelled.
inline constexpr unsigned kRepeatForever = 0xfffffffeu;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules cb on target: first call after `delay` (if > 0) or `interval`, then `repeat`
    // more calls `interval` apart (kRepeatForever: until cancelled). Interval 0 means every
    // frame. If cb's method is already scheduled on target, only its interval changes.
    // `paused` applies when the target has no timers yet; otherwise the target's state holds.
    // Negative or NaN times count as 0.
    void schedule(Node* target, const Callback<void(float)>& cb, float interval, unsigned repeat,
                  float delay, bool paused);
    // Cancels the timer of that method on target (a pending one-shot included). No-op if none.
    void unschedule(Node* target, const CallbackId& id);
    // Cancels every timer of target and its per-frame update.
    void unscheduleAll(Node* target);
    // True while target has a live timer for that method.
    bool isScheduled(const Node* target, const CallbackId& id) const;
    // Number of live timers of target (its per-frame update not counted).
    std::size_t timerCount(const Node* target) const;

    // Calls target->update(dt) every frame, before the timers. Scheduling twice is a no-op.
    void scheduleUpdate(Node* target, bool paused);
    // Stops the per-frame update of target.
    void unscheduleUpdate(Node* target);

    // Freezes / unfreezes the timers and update of target; they lose no time while frozen.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // True when target has timers or an update and they are paused.
    bool isTargetPaused(const Node* target) const;

    // Advances every unpaused timer by dt seconds and fires the due ones.
    void update(float dt);
    // Cancels everything (used when the director is torn down).
    void unscheduleEverything();

private:
    struct Timer;
    struct Update;

    Timer* findTimer(const Node* target, const CallbackId& id) const;
    void fire(Timer& t);
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_; // in scheduling order; boxed so callbacks
                                                 // can append while one is running
    std::vector<Update> updates_;                // per-frame updates, in scheduling order
    int walking_ = 0;                            // > 0 while update() walks the lists
    bool dirty_ = false;                         // cancelled entries wait for the sweep
};

} // namespace eng
