/*
 * Gives each easing curve a static entry point that hands its arguments to the matching engine
 * create() and returns the result as the common ActionEase type. Nothing is stored, checked or
 * adjusted on the way, so the engine alone decides what a null action or an unusual rate leads to.
 */
#include "kit/ZEBActionEase.h"

using eng::ActionEase;
using eng::FiniteTimeAction;

// With rate 2, half of the time gives 0.5 squared, so a quarter of the way is done; rate 1 keeps
// the motion linear.
ActionEase* ZEBEaseIn::applyEaseIn(FiniteTimeAction* action, float rate) {
    return eng::EaseIn::create(action, rate);
}

ActionEase* ZEBEaseOut::applyEaseOut(FiniteTimeAction* action, float rate) {
    return eng::EaseOut::create(action, rate);
}

ActionEase* ZEBEaseInOut::applyEaseInOut(FiniteTimeAction* action, float rate) {
    return eng::EaseInOut::create(action, rate);
}

ActionEase* ZEBEaseBackIn::applyAction(FiniteTimeAction* action) {
    return eng::EaseBackIn::create(action);
}

ActionEase* ZEBEaseBackOut::applyAction(FiniteTimeAction* action) {
    return eng::EaseBackOut::create(action);
}

ActionEase* ZEBEaseBackInOut::applyAction(FiniteTimeAction* action) {
    return eng::EaseBackInOut::create(action);
}

ActionEase* ZEBEaseElastic::applyEaseElastic(FiniteTimeAction* action) {
    return eng::EaseElastic::create(action);
}

// The period is handed on, but it does not bend the motion as it does in the In, Out and InOut
// variants.
ActionEase* ZEBEaseElastic::applyEaseElastic(FiniteTimeAction* action, float period) {
    return eng::EaseElastic::create(action, period);
}

ActionEase* ZEBEaseElasticIn::applyEaseElasticIn(FiniteTimeAction* action) {
    return eng::EaseElasticIn::create(action);
}

// An explicit period replaces the default that the one-argument overload leaves to the engine. The
// float after the action is a period here, not a power as in the rate curves.
ActionEase* ZEBEaseElasticIn::applyEaseElasticIn(FiniteTimeAction* action, float period) {
    return eng::EaseElasticIn::create(action, period);
}

ActionEase* ZEBEaseElasticOut::applyEaseElasticOut(FiniteTimeAction* action) {
    return eng::EaseElasticOut::create(action);
}

ActionEase* ZEBEaseElasticOut::applyEaseElasticOut(FiniteTimeAction* action, float period) {
    return eng::EaseElasticOut::create(action, period);
}

ActionEase* ZEBEaseElasticInOut::applyEaseElasticInOut(FiniteTimeAction* action) {
    return eng::EaseElasticInOut::create(action);
}

ActionEase* ZEBEaseElasticInOut::applyEaseElasticInOut(FiniteTimeAction* action, float period) {
    return eng::EaseElasticInOut::create(action, period);
}

ActionEase* ZEBEaseBounce::applyEaseBounce(FiniteTimeAction* action) {
    return eng::EaseBounce::create(action);
}

ActionEase* ZEBEaseBounceIn::applyEaseBounceIn(FiniteTimeAction* action) {
    return eng::EaseBounceIn::create(action);
}

ActionEase* ZEBEaseBounceOut::applyEaseBounceOut(FiniteTimeAction* action) {
    return eng::EaseBounceOut::create(action);
}

ActionEase* ZEBEaseBounceInOut::applyEaseBounceInOut(FiniteTimeAction* action) {
    return eng::EaseBounceInOut::create(action);
}
