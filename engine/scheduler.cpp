#include "engine/scheduler.h"

#include "engine/invariants.h"
#include "engine/node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Times from scenes are floats; anything that is not a non-negative number counts as 0.
double sanitize(float seconds) {
    return (std::isfinite(seconds) && seconds > 0) ? static_cast<double>(seconds) : 0.0;
}

// Frame steps are floats (1/60 is not exact) and sums of them land a hair short of a due time
// like 0.7 * 10: a microsecond of slack keeps such a timer from slipping a whole frame.
bool reached(double elapsed, double due) {
    return elapsed + 1e-6 >= due;
}

} // namespace

struct Scheduler::Timer {
    Node* target;
    Callback<void(float)> callback;
    double interval; // seconds between calls; 0 = every frame
    double delay;    // time of the first call when positive
    bool forever;    // repeat == kRepeatForever
    unsigned repeat; // calls after the first
    unsigned calls;  // calls made so far
    double elapsed;  // time since scheduling, while unpaused
    double lastFire; // nominal time of the previous call (0 = the scheduling moment)
    bool paused;
    bool cancelled;

    // Nominal time of the next call.
    double due() const {
        if (calls == 0 && delay > 0)
            return delay;
        return lastFire + interval; // lastFire is 0 before the first call
    }
    bool exhausted() const { return !forever && calls > repeat; }
};

struct Scheduler::Update {
    Node* target;
    bool paused;
    bool cancelled;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const Node* target, const CallbackId& id) const {
    for (const auto& t : timers_)
        if (!t->cancelled && t->target == target && t->callback.id() == id)
            return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, const Callback<void(float)>& cb, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (Timer* existing = findTimer(target, cb.id())) {
        Timer& t = *existing;
        t.interval = sanitize(interval);
        // A shorter interval may put the next call in the past; it then comes in the next frame,
        // once, rather than as a burst of calls for time that passed under the old interval.
        const bool delayPending = t.calls == 0 && t.delay > 0;
        if (!delayPending && t.lastFire + t.interval < t.elapsed)
            t.lastFire = t.elapsed - t.interval;
        return;
    }
    // A target's timers share one paused state: a new timer joins the existing ones.
    bool startPaused = paused;
    bool known = false;
    for (const auto& t : timers_)
        if (!t->cancelled && t->target == target) {
            startPaused = t->paused;
            known = true;
            break;
        }
    if (!known)
        for (const Update& u : updates_)
            if (!u.cancelled && u.target == target) {
                startPaused = u.paused;
                break;
            }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->callback = cb;
    t->interval = sanitize(interval);
    t->delay = sanitize(delay);
    t->forever = repeat == kRepeatForever;
    t->repeat = repeat;
    t->calls = 0;
    t->elapsed = 0;
    t->lastFire = 0;
    t->paused = startPaused;
    t->cancelled = false;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const CallbackId& id) {
    if (Timer* t = findTimer(target, id)) {
        t->cancelled = true;
        dirty_ = true;
        sweep();
    }
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target && !t->cancelled) {
            t->cancelled = true;
            dirty_ = true;
        }
    unscheduleUpdate(target);
    sweep();
}

bool Scheduler::isScheduled(const Node* target, const CallbackId& id) const {
    return findTimer(target, id) != nullptr;
}

std::size_t Scheduler::timerCount(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [&](auto& t) {
        return !t->cancelled && t->target == target;
    }));
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (const Update& u : updates_)
        if (!u.cancelled && u.target == target)
            return;
    for (const auto& t : timers_)
        if (!t->cancelled && t->target == target) {
            paused = t->paused;
            break;
        }
    updates_.push_back(Update{target, paused, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_)
        if (u.target == target && !u.cancelled) {
            u.cancelled = true;
            dirty_ = true;
        }
    sweep();
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target)
            t->paused = true;
    for (Update& u : updates_)
        if (u.target == target)
            u.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target)
            t->paused = false;
    for (Update& u : updates_)
        if (u.target == target)
            u.paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    for (const auto& t : timers_)
        if (!t->cancelled && t->target == target)
            return t->paused;
    for (const Update& u : updates_)
        if (!u.cancelled && u.target == target)
            return u.paused;
    return false;
}

void Scheduler::fire(Timer& t) {
    // Every-frame timers report the real step; interval timers and first calls after a delay
    // the nominal time, so each call of a caught-up burst tells the time it stands for.
    const bool nominal = t.interval > 0 || (t.calls == 0 && t.delay > 0);
    const double now = nominal ? t.due() : t.elapsed;
    const auto since = static_cast<float>(now - t.lastFire);
    t.lastFire = now;
    ++t.calls;
    if (t.exhausted()) {
        // Cancel before the call, so the callback sees itself gone and may schedule anew.
        t.cancelled = true;
        dirty_ = true;
    }
    invariant_hooks::firing(t.target, "a timer");
    t.callback(since);
}

void Scheduler::update(float dt) {
    const double step = sanitize(dt);
    ++walking_;
    // Entries appended by callbacks wait for the next frame: walk only what exists now.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].cancelled || updates_[i].paused)
            continue;
        invariant_hooks::firing(updates_[i].target, "a per-frame update");
        updates_[i].target->update(static_cast<float>(step));
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get(); // boxed: stays put while callbacks append
        if (t->cancelled || t->paused)
            continue;
        t->elapsed += step;
        if (t->interval > 0) {
            // Catch up: one call per interval that has passed.
            while (!t->cancelled && !t->paused && reached(t->elapsed, t->due())) {
                const double before = t->due();
                fire(*t);
                if (t->calls > 0 && t->due() <= before)
                    break; // interval too small to move time forward in double precision
            }
        } else if (reached(t->elapsed, t->due())) {
            fire(*t);
        }
    }
    --walking_;
    sweep();
}

void Scheduler::sweep() {
    if (walking_ > 0 || !dirty_)
        return;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
        timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const Update& u) { return u.cancelled; }),
                   updates_.end());
    dirty_ = false;
}

void Scheduler::unscheduleEverything() {
    for (auto& t : timers_)
        t->cancelled = true;
    for (Update& u : updates_)
        u.cancelled = true;
    dirty_ = true;
    sweep();
}

} // namespace eng
