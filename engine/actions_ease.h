#pragma once
// Easing: the same action with its time curve reshaped.
//
// An ease wraps a timed action and feeds it f(t) instead of t. The rate curves raise t to a
// power: in uses t^r (slow start for r above 1); out always ends slowly, with t^r for r below 1
// and t^(1/r) above (r and 1/r give the same curve); in-out is in then mirrored. Back overshoots
// backwards at the start or past the end; elastic swings like a spring with a period (default 0.3);
// bounce bounces into place. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so the
// eased action still ends on its end value. EaseElastic and EaseBounce, the bases of their
// families, pass the time through unchanged: the motion stays linear.
//
//     // the settings panel: a quick move that starts fast and brakes into place
//     node->runAction(eng::EaseOut::create(eng::MoveTo::create(0.1f, {210, 870}), 0.2f));
//     // a tool button gliding home with a little overshoot
//     node->runAction(eng::EaseBackOut::create(eng::MoveTo::create(0.3f, home)));
//
// The wrapper retains the inner action; its duration is the inner one's.

#include "engine/action.h"
#include "engine/ref.h"

namespace eng {

// The curves, by name.
enum class EaseCurve {
    Linear,
    In,    // t^rate
    Out,   // t^(1/rate)
    InOut, // In on the first half, mirrored Out on the second
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn, // parameter: period
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// f(t) of a curve; `param` is the rate of In/Out/InOut and the period of the elastic curves
// (other curves ignore it). t outside [0, 1] (from an outer curve) is extrapolated where the
// formula allows and clamped for the rate curves, whose power is undefined below 0.
double ease(EaseCurve curve, double t, double param);

// Period of the elastic curves when none is given.
inline constexpr float kDefaultElasticPeriod = 0.3f;

// An action under an easing curve.
class ActionEase : public ActionInterval {
public:
    // Wraps `inner` (a null one counts as an empty action of no duration).
    static ActionEase* create(FiniteTimeAction* inner, EaseCurve curve, float param = 0);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

    EaseCurve getCurve() const { return curve_; }
    float getParam() const { return param_; }
    FiniteTimeAction* getInner() const { return inner_.get(); }

protected:
    ActionEase(FiniteTimeAction* inner, EaseCurve curve, float param);

private:
    RefPtr<FiniteTimeAction> inner_;
    EaseCurve curve_;
    float param_;
};

// The usual forms, each one creator.
struct EaseIn {
    static ActionEase* create(FiniteTimeAction* inner, float rate);
};
struct EaseOut {
    static ActionEase* create(FiniteTimeAction* inner, float rate);
};
struct EaseInOut {
    static ActionEase* create(FiniteTimeAction* inner, float rate);
};
struct EaseBackIn {
    static ActionEase* create(FiniteTimeAction* inner);
};
struct EaseBackOut {
    static ActionEase* create(FiniteTimeAction* inner);
};
struct EaseBackInOut {
    static ActionEase* create(FiniteTimeAction* inner);
};
// The elastic base: linear, keeps the period for its family's sake.
struct EaseElastic {
    static ActionEase* create(FiniteTimeAction* inner, float period = kDefaultElasticPeriod);
};
struct EaseElasticIn {
    static ActionEase* create(FiniteTimeAction* inner, float period = kDefaultElasticPeriod);
};
struct EaseElasticOut {
    static ActionEase* create(FiniteTimeAction* inner, float period = kDefaultElasticPeriod);
};
struct EaseElasticInOut {
    static ActionEase* create(FiniteTimeAction* inner, float period = kDefaultElasticPeriod);
};
// The bounce base: linear.
struct EaseBounce {
    static ActionEase* create(FiniteTimeAction* inner);
};
struct EaseBounceIn {
    static ActionEase* create(FiniteTimeAction* inner);
};
struct EaseBounceOut {
    static ActionEase* create(FiniteTimeAction* inner);
};
struct EaseBounceInOut {
    static ActionEase* create(FiniteTimeAction* inner);
};

} // namespace eng
