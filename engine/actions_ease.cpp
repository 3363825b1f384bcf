/*
 * Bends the progress of an inner action along a curve. ActionEase keeps the clock, while its
 * update() maps t through ease() and hands the result to the inner action's update(). The inner
 * action is started and stopped along with it but never stepped from here, so its own clock plays
 * no part. The create() functions at the end only pick a curve and its parameter.
 */
#include "engine/actions_ease.h"
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158; // the classic 10 % overshoot of the back curves

// Nested easing can pass t outside [0, 1], and a negative base with a fractional rate would give
// NaN, so the power curves hold flat there.
double power(double t, double rate) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return math::pow(t, rate);
}

// A rate that is not a positive number would give NaN or a frozen curve: read it as linear.
double usableRate(double rate) {
    return (std::isfinite(rate) && rate > 0) ? rate : 1.0;
}
// A period of 0 would divide by zero in the elastic curves.
double usablePeriod(double period) {
    return (std::isfinite(period) && period > 0) ? period : kDefaultElasticPeriod;
}

// Four parabolic arcs of decreasing height that meet 1 at their ends.
double bounceTime(double t) {
    // 7.5625 is 2.75 squared, so this arc reaches 1 at t = 1 / 2.75. The later arcs are the same
    // parabola, shifted and raised: t = 0.5 lies 0.125 / 2.75 from the second one's centre and
    // gives 0.015625 + 0.75 = 0.765625.
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double curveValue(EaseCurve curve, double t, double param) {
    switch (curve) {
    case EaseCurve::Linear:
        return t;
    case EaseCurve::In:
        return power(t, usableRate(param));
    case EaseCurve::Out: {
        // Always a slow end: t to the power r for r below 1 (the game's 0.2 to 0.4), 1 / r above,
        // so r and 1 / r give the same curve and no rate turns it into a late snap.
        const double rate = usableRate(param);
        // Rates 4 and 0.25 both give exponent 0.25, so t = 0.0625 already yields 0.5.
        return power(t, std::min(rate, 1.0 / rate));
    }
    case EaseCurve::InOut: {
        const double rate = usableRate(param);
        const double u = 2 * t;
        // Two mirrored halves meeting at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        return u < 1 ? 0.5 * power(u, rate) : 1.0 - 0.5 * power(2 - u, rate);
    }
    case EaseCurve::BackIn: {
        const double o = kBackOvershoot;
        // Negative until t = o / (o + 1), about 0.63; at t = 0.5 it is about -0.088.
        return t * t * ((o + 1) * t - o);
    }
    case EaseCurve::BackOut: {
        const double o = kBackOvershoot;
        const double u = t - 1;
        // Back in turned around, 1 - f(1 - t), so t = 0.5 gives about 1.088.
        return u * u * ((o + 1) * u + o) + 1;
    }
    case EaseCurve::BackInOut: {
        // Each half is scaled by 1/2, which would halve the overshoot too; the larger constant
        // brings it back to about 10 %.
        const double o = kBackOvershoot * 1.525;
        double u = 2 * t;
        if (u < 1)
            return u * u * ((o + 1) * u - o) / 2;
        u -= 2;
        return u * u * ((o + 1) * u + o) / 2 + 1;
    }
    case EaseCurve::ElasticIn: {
        const double p = usablePeriod(param);
        const double u = t - 1;
        // The swing grows from 2^-10 to full size. The p / 4 shift puts the sine at -1 when u = 0,
        // which makes the end value 1.
        return -math::pow(2.0, 10 * u) * math::sin((u - p / 4) * 2 * kPi / p);
    }
    case EaseCurve::ElasticOut: {
        const double p = usablePeriod(param);
        // The shift makes the sine -1 at t = 0, so the curve starts at 0; it first crosses 1 at t
        // = p / 4.
        return math::pow(2.0, -10 * t) * math::sin((t - p / 4) * 2 * kPi / p) + 1;
    }
    case EaseCurve::ElasticInOut: {
        const double p = usablePeriod(param);
        const double u = 2 * t - 1;
        const double wave = math::sin((u - p / 4) * 2 * kPi / p);
        // At u = 0 the wave is -1 and both branches give 0.5, so the halves join without a jump.
        if (u < 0)
            return -0.5 * math::pow(2.0, 10 * u) * wave;
        return math::pow(2.0, -10 * u) * wave * 0.5 + 1;
    }
    case EaseCurve::BounceIn:
        return 1 - bounceTime(1 - t);
    case EaseCurve::BounceOut:
        return bounceTime(t);
    case EaseCurve::BounceInOut:
        // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 - 0.765625)
        // * 0.5, about 0.117.
        return t < 0.5 ? (1 - bounceTime(1 - 2 * t)) * 0.5 : bounceTime(2 * t - 1) * 0.5 + 0.5;
    }
    return t;
}

} // namespace

double ease(EaseCurve curve, double t, double param) {
    // Pinned ends: the formulas only come close (back in gives 1 + 2e-16 at t = 1), and actions
    // must land exactly on their end values.
    if (t == 0.0)
        return 0.0;
    if (t == 1.0)
        return 1.0;
    if (curve == EaseCurve::BounceIn || curve == EaseCurve::BounceOut ||
        curve == EaseCurve::BounceInOut)
        t = std::clamp(t, 0.0, 1.0); // the arcs are only defined inside
    return curveValue(curve, t, param);
}

// A null inner action is replaced by an empty one of duration 0, so later calls need no null check
// and the ease finishes in its first step.
ActionEase::ActionEase(FiniteTimeAction* inner, EaseCurve curve, float param)
    : ActionInterval(inner != nullptr ? inner->getDuration() : 0.0f),
      inner_(inner != nullptr ? inner : ActionInterval::create(0)), curve_(curve), param_(param) {}

ActionEase* ActionEase::create(FiniteTimeAction* inner, EaseCurve curve, float param) {
    return adopt(new ActionEase(inner, curve, param));
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Must come before the base stop(), which clears the target this test relies on; a second
    // stop() then leaves the inner action alone.
    if (getTarget() != nullptr)
        inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(double t) {
    inner_->update(ease(curve_, t, param_));
}

ActionEase* EaseIn::create(FiniteTimeAction* a, float rate) {
    return ActionEase::create(a, EaseCurve::In, rate);
}
ActionEase* EaseOut::create(FiniteTimeAction* a, float rate) {
    return ActionEase::create(a, EaseCurve::Out, rate);
}
ActionEase* EaseInOut::create(FiniteTimeAction* a, float rate) {
    return ActionEase::create(a, EaseCurve::InOut, rate);
}
ActionEase* EaseBackIn::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::BackIn);
}
// The back curves use the fixed overshoot and ignore the parameter.
ActionEase* EaseBackOut::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::BackOut);
}
ActionEase* EaseBackInOut::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::BackInOut);
}
ActionEase* EaseElastic::create(FiniteTimeAction* a, float period) {
    return ActionEase::create(a, EaseCurve::Linear, period);
}
ActionEase* EaseElasticIn::create(FiniteTimeAction* a, float period) {
    return ActionEase::create(a, EaseCurve::ElasticIn, period);
}
// An unusable period is stored as given and replaced by the default only when the curve is
// evaluated.
ActionEase* EaseElasticOut::create(FiniteTimeAction* a, float period) {
    return ActionEase::create(a, EaseCurve::ElasticOut, period);
}
ActionEase* EaseElasticInOut::create(FiniteTimeAction* a, float period) {
    return ActionEase::create(a, EaseCurve::ElasticInOut, period);
}
ActionEase* EaseBounce::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::Linear);
}
ActionEase* EaseBounceIn::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::BounceIn);
}
ActionEase* EaseBounceOut::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::BounceOut);
}
ActionEase* EaseBounceInOut::create(FiniteTimeAction* a) {
    return ActionEase::create(a, EaseCurve::BounceInOut);
}

} // namespace eng
