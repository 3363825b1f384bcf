#pragma once
// Actions: changes of a node spread over time, run by the action manager.
//
// An action is told its target once (startWithTarget), then stepped once a frame with the frame
// time until it is done, then stopped. Timed actions (ActionInterval) turn their elapsed time
// into a progress t in [0, 1] and apply update(t): a move puts the node at start + delta * t.
// Composite actions (sequence, spawn, repeat, easing) drive their inner actions through update()
// with a progress of their own, so timing stays exact however they are nested. Easing curves
// may swing t below 0 or above 1 in the middle; the progress is exactly 1 at the end, and every
// action lands exactly on its end value there.
//
//     auto* move = eng::MoveTo::create(0.3f, {210, 870});
//     node->runAction(eng::EaseOut::create(move, 0.2f));
//
// Lifetime rule: actions are created autoreleased (they die at the end of the frame unless used).
// A node's action manager retains a running action until it finishes or is stopped; a composite
// action retains its inner actions. One action object runs on at most one node at a time: the
// manager refuses to start an action that is already running.
//
// Time: durations are seconds; zero, negative or NaN durations count as 0, and such an action
// completes in its first step. Elapsed time is kept in double from the start of the action.

#include "engine/ref.h"

#include <cstdint>

namespace eng {

class Node;

// Base of every action. On its own it does nothing and is done at its first step.
class Action : public Ref {
public:
    // An empty action, autoreleased.
    static Action* create();

    // Binds the action to target and resets its clock. Overrides must call the base first.
    virtual void startWithTarget(Node* target);
    // Ends the action (also when it is cut short); the target is forgotten. Safe to call twice.
    virtual void stop();
    // Advances by one frame of dt seconds.
    virtual void step(float dt);
    // Applies progress t (0 at the start, exactly 1 at the end; easing may swing outside).
    virtual void update(double t) {}
    // True once the action has nothing more to do; the manager then stops and drops it.
    virtual bool isDone() const { return true; }

    // The node this action runs on, or null when it is not running.
    Node* getTarget() const { return target_; }
    // An integer the game can look the action up by (-1: none).
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    // Composite actions call their children, and a child's callback may stop or restart the
    // whole tree. Each start and stop bumps this number, so a caller can tell afterwards that
    // its own run has ended and must not touch its state any further.
    std::uint64_t runId() const { return runId_; }
    // Hands a freshly made action to the frame's pool: the body of every create().
    template <class T> static T* adopt(T* action) {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr; // non-owning: the manager keeps the target alive while we run

private:
    int tag_ = -1;
    std::uint64_t runId_ = 0;
};

// An action with a known duration: instant and timed actions, and what composites accept.
class FiniteTimeAction : public Action {
public:
    // Duration in seconds, never negative.
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration);
    float duration_ = 0;
};

// A timed action: its progress is elapsed time / duration. On its own it does nothing (the
// game uses it like a delay).
class ActionInterval : public FiniteTimeAction {
public:
    // An empty timed action of the given duration, autoreleased.
    static ActionInterval* create(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since the start.
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration);

private:
    double elapsed_ = 0;
};

// An action with no duration: it does its work once, in its first step (or when a sequence
// reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Runs execute() once per start when t reaches 1.
    void update(double t) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant();
    // The work itself.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// True when `elapsed` has reached `end`. Frame steps are floats (1/60 is not exact), and a sum
// of them can land a hair short of an end like 0.7 * 10; a microsecond of slack keeps the
// action from running one frame too long.
inline bool timeReached(double elapsed, double end) {
    return elapsed + 1e-6 >= end;
}

// Float seconds from callers; anything that is not a positive number counts as 0.
float sanitizeDuration(float seconds);

} // namespace eng
