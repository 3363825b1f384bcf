#pragma once
// Progress actions: a progress timer's percentage changes over time.
//
//     bar->runAction(eng::ProgressTo::create(0.1f, bar->getPercentage() + 6.25f));
//
// ProgressTo starts from the percentage the timer shows when the action starts; ProgressFromTo
// from a given one. Percentages are clamped to 0..100 by the timer. Run on a node that is not a
// ProgressTimer they do nothing (and say so in the log).

#include "engine/action.h"

namespace eng {

class ProgressTimer;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ProgressTo(float duration, float percent) : ActionInterval(duration), end_(percent) {}

    float start_ = 0;
    float end_;
    ProgressTimer* timer_ = nullptr; // the target, when it is a progress timer
};

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;

protected:
    ProgressFromTo(float duration, float from, float to) : ProgressTo(duration, to), from_(from) {}

private:
    float from_;
};

} // namespace eng
