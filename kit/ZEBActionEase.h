#pragma once
// Wrappers of the easing actions: the same timed action with its time curve reshaped.
//
//     // the settings panel's buttons: a quick move that brakes hard
//     Home_Button->applyAction(ZEBEaseOut::applyEaseOut(ZEBMoveTo::applyMove(0.1f, 210, 870),
//     0.2f));
//     // a tool put back glides home with a little overshoot
//     Spray_Button->applyAction(ZEBEaseBackOut::applyAction(ZEBMoveTo::applyMove(0.3f, 60, 300)));
//
// The rate curves raise the time to the power `rate`; back overshoots, elastic swings like a
// spring with a period (default 0.3), bounce bounces into place. ZEBEaseElastic and
// ZEBEaseBounce, the bases of their families, leave the motion linear. Every curve ends exactly
// on the inner action's end value.
//
// Lifetime rule: the ease is autoreleased and retains the inner action; its duration is the
// inner one's.

#include "engine/actions_ease.h"

class ZEBEaseIn {
public:
    /// Slow start.
    static eng::ActionEase* applyEaseIn(eng::FiniteTimeAction* action, float rate);
};

class ZEBEaseOut {
public:
    /// Slow end.
    static eng::ActionEase* applyEaseOut(eng::FiniteTimeAction* action, float rate);
};

class ZEBEaseInOut {
public:
    /// Slow start and slow end.
    static eng::ActionEase* applyEaseInOut(eng::FiniteTimeAction* action, float rate);
};

class ZEBEaseBackIn {
public:
    /// Pulls back before it starts.
    static eng::ActionEase* applyAction(eng::FiniteTimeAction* action);
};

class ZEBEaseBackOut {
public:
    /// Overshoots the end and comes back.
    static eng::ActionEase* applyAction(eng::FiniteTimeAction* action);
};

class ZEBEaseBackInOut {
public:
    static eng::ActionEase* applyAction(eng::FiniteTimeAction* action);
};

class ZEBEaseElastic {
public:
    /// Linear: the time passes through unchanged.
    static eng::ActionEase* applyEaseElastic(eng::FiniteTimeAction* action);
    static eng::ActionEase* applyEaseElastic(eng::FiniteTimeAction* action, float period);
};

class ZEBEaseElasticIn {
public:
    static eng::ActionEase* applyEaseElasticIn(eng::FiniteTimeAction* action);
    static eng::ActionEase* applyEaseElasticIn(eng::FiniteTimeAction* action, float period);
};

class ZEBEaseElasticOut {
public:
    static eng::ActionEase* applyEaseElasticOut(eng::FiniteTimeAction* action);
    static eng::ActionEase* applyEaseElasticOut(eng::FiniteTimeAction* action, float period);
};

class ZEBEaseElasticInOut {
public:
    static eng::ActionEase* applyEaseElasticInOut(eng::FiniteTimeAction* action);
    static eng::ActionEase* applyEaseElasticInOut(eng::FiniteTimeAction* action, float period);
};

class ZEBEaseBounce {
public:
    /// Linear: the time passes through unchanged.
    static eng::ActionEase* applyEaseBounce(eng::FiniteTimeAction* action);
};

class ZEBEaseBounceIn {
public:
    static eng::ActionEase* applyEaseBounceIn(eng::FiniteTimeAction* action);
};

class ZEBEaseBounceOut {
public:
    static eng::ActionEase* applyEaseBounceOut(eng::FiniteTimeAction* action);
};

class ZEBEaseBounceInOut {
public:
    static eng::ActionEase* applyEaseBounceInOut(eng::FiniteTimeAction* action);
};
