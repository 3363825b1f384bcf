/*
 * Moves a progress timer's percentage in a straight line: startWithTarget finds the timer and the
 * starting value, and update writes the interpolated value for each t.
 */
#include "engine/progress_to.h"

#include "engine/log.h"
#include "engine/progress_timer.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percent) {
    return adopt(new ProgressTo(duration, percent));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (timer_ == nullptr)
        log("ProgressTo: %s is not a progress timer",
            target != nullptr ? target->className() : "null");
    else
        start_ = timer_->getPercentage();
}

void ProgressTo::update(double t) {
    if (timer_ == nullptr)
        return;
    // At t == 1 the end value is passed unchanged, so rounding cannot miss it; from 20 to 60, t =
    // 0.25 gives 30.
    timer_->setPercentage(t == 1.0 ? end_
                                   : static_cast<float>(start_ + (double(end_) - start_) * t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return adopt(new ProgressFromTo(duration, fromPercent, toPercent));
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which sets start_ to the timer's current percentage.
    start_ = from_;
}

} // namespace eng
