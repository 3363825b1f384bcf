/*
 * Holds the life cycle that actions share: starting binds a target, stepping turns time into
 * progress for update(), stopping forgets the target. Timed actions zero their clock on start;
 * instant ones re-arm their done flag.
 */
#include "engine/action.h"

#include <cmath>

namespace eng {

float sanitizeDuration(float seconds) {
    return (std::isfinite(seconds) && seconds > 0) ? seconds : 0.0f;
}

Action* Action::create() {
    return adopt(new Action());
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runId_;
}

void Action::stop() {
    // A repeated stop() must not bump the run number again.
    if (target_ == nullptr)
        return;
    target_ = nullptr;
    ++runId_;
}

void Action::step(float dt) {}

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(sanitizeDuration(duration)) {}

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(duration) {}

ActionInterval* ActionInterval::create(float duration) {
    return adopt(new ActionInterval(duration));
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// A bad dt leaves the clock alone but still applies the current progress. With duration 0,
// isDone() holds at once, so the division is never reached.
void ActionInterval::step(float dt) {
    if (std::isfinite(dt) && dt > 0)
        elapsed_ += dt;
    // Recomputed from the start every frame: no error piles up over long runs.
    const double t = isDone() ? 1.0 : elapsed_ / duration_;
    update(t);
}

bool ActionInterval::isDone() const {
    return timeReached(elapsed_, duration_);
}

ActionInstant::ActionInstant() : FiniteTimeAction(0) {}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    update(1.0);
}

void ActionInstant::update(double t) {
    if (done_ || t < 1.0)
        return;
    // Set before execute(), so work that re-enters update() can't run twice.
    done_ = true;
    execute();
}

} // namespace eng
