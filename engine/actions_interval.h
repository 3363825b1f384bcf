#pragma once
// Timed actions that change one property of a node, and the composites that combine actions.
//
// "To" actions go from wherever the node is when the action starts to a fixed value; "By"
// actions add an offset to it. Every one of them sets exactly its end value when its progress
// reaches 1 (the end value of a "By" action is the start plus the offset, computed once).
// Relative moves and jumps stack: each frame they add only their own share of the motion, so
// two moves by at once, or a move by while the game repositions the node, add up instead of
// fighting over the position.
//
//     // a walking bob: 5 downward hops while moving to (150, 580) in 3 s
//     eng::JumpTo::create(3.0f, {150, 580}, -30, 5);
//     // wait, fade in, fall, fade out, jump back; the whole list as one action
//     eng::Sequence::create({eng::DelayTime::create(1), eng::FadeIn::create(0.5f),
//                            eng::MoveBy::create(1, {0, -100}), eng::FadeOut::create(0.5f),
//                            eng::MoveBy::create(0, {0, 100})});
//
// Composites retain their inner actions and restart them (startWithTarget) for every run, so one
// inner action may appear only once in a tree. Time carries over exactly between the parts of a
// sequence and the runs of a repeat: the composite computes each part's progress from its own
// total, never by adding up leftovers.

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/ref.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace eng {

// ---- motion ---------------------------------------------------------------------------------

// Where a relative motion started, shifted by whatever else moved the node meanwhile. Kept in
// double: a float start collects a rounding error every frame another action moves the node,
// and the motion would end a hair off its point.
struct StackedPath {
    double x = 0, y = 0; // the start, shifted
    Vec2 previous;       // where this action last put the node

    void start(Vec2 p);
    // The position at offset `delta` * t along the path, after taking in outside changes.
    Vec2 at(Node* target, Vec2 delta, double t, double lift = 0);
};

// Moves the node's position to a point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}

private:
    Vec2 end_;
    Vec2 start_;
};

// Moves the node by an offset (stacking with other changes of the position).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

private:
    Vec2 delta_;
    StackedPath path_;
};

// Moves the node to a point in parabolic hops of a height (negative heights dip).
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    JumpTo(float duration, Vec2 end, float height, int jumps);

private:
    Vec2 end_;
    float height_;
    int jumps_;
    Vec2 start_;
};

// Moves the node by an offset in parabolic hops (stacking like MoveBy).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps);

private:
    Vec2 delta_;
    float height_;
    int jumps_;
    StackedPath path_;
};

// Height above the straight path of `jumps` hops of `height` at progress t: each hop is the
// parabola 4h·f·(1 − f) over its own fraction f, so it peaks at h and meets the path at both ends.
double jumpHeight(double t, float height, int jumps);

// ---- scale, rotation, skew ------------------------------------------------------------------

// Scales the node to factors (both axes, or each its own).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale by factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleBy(float duration, float sx, float sy)
        : ActionInterval(duration), factorX_(sx), factorY_(sy) {}

private:
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Rotates the node to an angle, turning the shorter way (at most 180 degrees). It ends on the
// angle exactly as given (−360 stays −360), which shows the same as the turned start.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

private:
    float end_;
    float start_ = 0;
    double turn_ = 0; // signed turn of at most 180 degrees
};

// The signed turn in (−180, 180] that takes angle `from` to angle `to` (degrees).
double shortestTurn(double from, double to);

// Rotates the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

private:
    float delta_;
    float start_ = 0, end_ = 0;
};

// Skews the node to angles (degrees).
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    SkewTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 0, startY_ = 0;
};

// Skews the node by angles (degrees).
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;

protected:
    SkewBy(float duration, float dx, float dy) : SkewTo(duration, 0, 0), deltaX_(dx), deltaY_(dy) {}

private:
    float deltaX_, deltaY_;
};

// ---- opacity and colour ---------------------------------------------------------------------

// Changes the node's opacity to a value 0..255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fades the node in from its current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades the node out from its current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Tints the node to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    TintTo(float duration, Color3B end) : ActionInterval(duration), end_(end) {}
    Color3B end_;
    Color3B start_;
};

// Tints the node by signed offsets per channel (the result is kept within 0..255).
class TintBy : public TintTo {
public:
    static TintBy* create(float duration, int dr, int dg, int db);
    void startWithTarget(Node* target) override;

protected:
    TintBy(float duration, int dr, int dg, int db)
        : TintTo(duration, Color3B()), dr_(dr), dg_(dg), db_(db) {}

private:
    int dr_, dg_, db_;
};

// Does nothing for a while.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// ---- composites -----------------------------------------------------------------------------

// Runs actions one after the other; lasts the sum of their durations. Null entries are skipped.
// An action that takes no time runs when the sequence reaches it, even inside a long frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // cumulative end time of each action, in seconds
    double total_ = 0;
    std::size_t current_ = 0; // first action not yet finished
    bool started_ = false;    // whether actions_[current_] has been started
};

// Runs actions at the same time; lasts as long as the longest. Null entries are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> running_; // per action: started and not yet finished
};

// Runs an action a number of times in a row; lasts that many times its duration.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0; // runs finished so far
    bool started_ = false;   // whether the current run has been started
};

// Restarts an action each time it ends, until stopped. A body that takes no time runs once a
// frame. Never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // Completed runs of the body since the start.
    std::uint64_t getCompletedRuns() const { return runs_; }

protected:
    explicit RepeatForever(FiniteTimeAction* action);

private:
    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0;
    std::uint64_t runs_ = 0;
};

} // namespace eng
