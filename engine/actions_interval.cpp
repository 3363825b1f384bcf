#include "engine/actions_interval.h"

#include "engine/node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Linear blend that lands exactly on `b` at the end: a + (b − a) · 1 need not equal b in float.
float blend(float a, float b, double t) {
    if (t == 1.0)
        return b;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

Vec2 blend(Vec2 a, Vec2 b, double t) {
    return {blend(a.x, b.x, t), blend(a.y, b.y, t)};
}

std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

std::uint8_t blendByte(std::uint8_t a, std::uint8_t b, double t) {
    if (t == 1.0)
        return b;
    return toByte(a + (static_cast<double>(b) - a) * t);
}

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : actions)
        if (a != nullptr)
            out.push_back(a);
    return out;
}

double sumOfDurations(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : withoutNulls(actions))
        total += a->getDuration();
    return total;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : withoutNulls(actions))
        longest = std::max(longest, a->getDuration());
    return longest;
}

// A null inner action is read as one that does nothing and takes no time.
FiniteTimeAction* orEmpty(FiniteTimeAction* action) {
    return action != nullptr ? action : ActionInterval::create(0);
}

} // namespace

// ---- motion ---------------------------------------------------------------------------------

void StackedPath::start(Vec2 p) {
    x = p.x;
    y = p.y;
    previous = p;
}

Vec2 StackedPath::at(Node* target, Vec2 delta, double t, double lift) {
    const Vec2 now = target->getPosition();
    x += static_cast<double>(now.x) - previous.x;
    y += static_cast<double>(now.y) - previous.y;
    const Vec2 p(static_cast<float>(x + delta.x * t), static_cast<float>(y + delta.y * t + lift));
    previous = p;
    return p;
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return adopt(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(double t) {
    target_->setPosition(blend(start_, end_, t));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return adopt(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    path_.start(target->getPosition());
}

void MoveBy::update(double t) {
    target_->setPosition(path_.at(target_, delta_, t));
}

double jumpHeight(double t, float height, int jumps) {
    if (jumps <= 0)
        return 0;
    const double f = std::fmod(t * jumps, 1.0);
    return 4.0 * height * f * (1.0 - f);
}

JumpTo::JumpTo(float duration, Vec2 end, float height, int jumps)
    : ActionInterval(duration), end_(end), height_(height), jumps_(jumps) {}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return adopt(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(double t) {
    if (t == 1.0) {
        target_->setPosition(end_);
        return;
    }
    const Vec2 p = blend(start_, end_, t);
    target_->setPosition(p.x, static_cast<float>(p.y + jumpHeight(t, height_, jumps_)));
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return adopt(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    path_.start(target->getPosition());
}

void JumpBy::update(double t) {
    const double lift = t == 1.0 ? 0.0 : jumpHeight(t, height_, jumps_);
    target_->setPosition(path_.at(target_, delta_, t, lift));
}

// ---- scale, rotation, skew ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return adopt(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return adopt(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    target_->setScaleX(blend(startX_, endX_, t));
    target_->setScaleY(blend(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return adopt(new ScaleBy(duration, scale, scale));
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return adopt(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

void ScaleBy::update(double t) {
    target_->setScaleX(blend(startX_, endX_, t));
    target_->setScaleY(blend(startY_, endY_, t));
}

double shortestTurn(double from, double to) {
    double turn = std::fmod(to - from, 360.0); // (−360, 360)
    if (turn > 180)
        turn -= 360;
    else if (turn <= -180)
        turn += 360;
    return turn;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return adopt(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = shortestTurn(start_, end_);
}

void RotateTo::update(double t) {
    target_->setRotation(t == 1.0 ? end_ : static_cast<float>(start_ + turn_ * t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return adopt(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    end_ = start_ + delta_;
}

void RotateBy::update(double t) {
    target_->setRotation(blend(start_, end_, t));
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return adopt(new SkewTo(duration, skewX, skewY));
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
}

void SkewTo::update(double t) {
    target_->setSkewX(blend(startX_, endX_, t));
    target_->setSkewY(blend(startY_, endY_, t));
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return adopt(new SkewBy(duration, deltaX, deltaY));
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    endX_ = startX_ + deltaX_;
    endY_ = startY_ + deltaY_;
}

// ---- opacity and colour ---------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return adopt(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t) {
    target_->setOpacity(blendByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    return adopt(new FadeIn(duration));
}
FadeOut* FadeOut::create(float duration) {
    return adopt(new FadeOut(duration));
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return adopt(new TintTo(duration, Color3B(r, g, b)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(double t) {
    target_->setColor(Color3B(blendByte(start_.r, end_.r, t), blendByte(start_.g, end_.g, t),
                              blendByte(start_.b, end_.b, t)));
}

TintBy* TintBy::create(float duration, int dr, int dg, int db) {
    return adopt(new TintBy(duration, dr, dg, db));
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    end_ = Color3B(toByte(start_.r + dr_), toByte(start_.g + dg_), toByte(start_.b + db_));
}

DelayTime* DelayTime::create(float duration) {
    return adopt(new DelayTime(duration));
}

// ---- sequence -------------------------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(static_cast<float>(sumOfDurations(actions))) {
    for (FiniteTimeAction* a : withoutNulls(actions)) {
        actions_.emplace_back(a);
        total_ += a->getDuration();
        ends_.push_back(total_);
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return adopt(new Sequence(actions));
}
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    if (started_ && current_ < actions_.size())
        actions_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

void Sequence::update(double t) {
    const std::uint64_t run = runId();
    const double time = t == 1.0 ? total_ : t * total_;
    // The action that `time` falls in: the first whose end lies beyond it. Actions that take
    // no time end where they start, so they count as passed once time reaches them.
    std::size_t k = actions_.size();
    if (t > 1.0) {
        // An easing curve overshooting the end: the last timed part carries the overshoot and
        // stays started, so that swinging back does not restart it from its end values.
        for (std::size_t j = actions_.size(); j-- > 0;)
            if (actions_[j]->getDuration() > 0) {
                k = j;
                break;
            }
    } else {
        for (std::size_t j = 0; j < actions_.size(); ++j)
            if (time < ends_[j]) {
                k = j;
                break;
            }
    }
    double at = time;
    if (k < current_ && current_ < actions_.size()) {
        // An easing curve swung back over a boundary into a finished part. Restarting that part
        // would take its start values from where the node is now (its end), and relative
        // parts would drift; instead the sequence waits at the boundary.
        k = current_;
        at = current_ == 0 ? 0.0 : ends_[current_ - 1];
    }
    // Finish every part the time has passed, in order, each ending exactly on its end value.
    while (current_ < k) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!started_)
            a->startWithTarget(target_);
        a->update(1.0);
        if (runId() != run)
            return; // a callback stopped or restarted us
        a->stop();
        started_ = false;
        ++current_;
    }
    if (k == actions_.size())
        return;
    FiniteTimeAction* a = actions_[k].get();
    if (!started_) {
        a->startWithTarget(target_);
        started_ = true;
    }
    const double begin = k == 0 ? 0.0 : ends_[k - 1];
    a->update((at - begin) / a->getDuration()); // a part we are inside has a duration > 0
}

// ---- spawn ----------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)) {
    for (FiniteTimeAction* a : withoutNulls(actions))
        actions_.emplace_back(a);
    running_.assign(actions_.size(), 0);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return adopt(new Spawn(actions));
}
Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const std::uint64_t run = runId();
    for (std::size_t j = 0; j < actions_.size(); ++j) {
        actions_[j]->startWithTarget(target);
        running_[j] = 1;
        if (runId() != run)
            return;
    }
}

void Spawn::stop() {
    for (std::size_t j = 0; j < actions_.size(); ++j)
        if (running_[j]) {
            running_[j] = 0;
            actions_[j]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const std::uint64_t run = runId();
    const double time = t * getDuration();
    for (std::size_t j = 0; j < actions_.size(); ++j) {
        FiniteTimeAction* a = actions_[j].get();
        const double d = a->getDuration();
        // Only the longest parts carry an easing curve's overshoot past the end; shorter ones
        // finished long before.
        const bool overshoot = t > 1.0 && d > 0 && d >= getDuration();
        const double local = overshoot ? t : (t >= 1.0 || d <= 0 || time >= d) ? 1.0 : time / d;
        // A finished part stays on its end value, even when an easing curve swings back:
        // restarting it would take its start values from where it ended.
        if (!running_[j])
            continue;
        a->update(local);
        if (runId() != run)
            return;
        if (local >= 1.0 && !overshoot) {
            running_[j] = 0;
            a->stop();
        }
    }
}

// ---- repeat ---------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(orEmpty(action)->getDuration() * static_cast<float>(times)),
      inner_(orEmpty(action)), times_(times) {
    // The float product above may round; the exact total is recomputed from the inner duration
    // wherever progress is turned back into runs.
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return adopt(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    started_ = false;
}

void Repeat::stop() {
    if (started_)
        inner_->stop();
    started_ = false;
    ActionInterval::stop();
}

void Repeat::update(double t) {
    const std::uint64_t run = runId();
    const double d = inner_->getDuration();
    // Runs finished at this progress, and the progress inside the current one.
    unsigned done = times_;
    double local = 1.0;
    if (t > 1.0 && d > 0 && times_ > 0) {
        // An easing curve overshooting the end: the last run carries it and stays started.
        done = times_ - 1;
        local = (t * getDuration() - done * d) / d;
    } else if (t < 1.0 && d > 0) {
        const double time = t * getDuration();
        const double runs = std::floor(time / d);
        if (runs < times_) {
            done = runs < 0 ? 0u : static_cast<unsigned>(runs);
            local = (time - done * d) / d;
        }
    }
    if (done < completed_) {
        // An easing curve swung back into a finished run: wait at the start of the current one
        // (restarting the finished run would take its start values from its end).
        done = completed_;
        local = 0.0;
    }
    while (completed_ < done) {
        if (!started_)
            inner_->startWithTarget(target_);
        inner_->update(1.0);
        if (runId() != run)
            return;
        inner_->stop();
        started_ = false;
        ++completed_;
    }
    if (completed_ == times_)
        return;
    if (!started_) {
        inner_->startWithTarget(target_);
        started_ = true;
        if (runId() != run)
            return;
    }
    inner_->update(local);
}

// ---- repeat forever -------------------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(orEmpty(action)) {}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return adopt(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    runs_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_ != nullptr)
        inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const std::uint64_t run = runId();
    const double d = inner_->getDuration();
    if (std::isfinite(dt) && dt > 0)
        elapsed_ += dt;
    // Start of the current run, recomputed from the count so it never drifts.
    auto runStart = [&] { return static_cast<double>(runs_) * d; };
    // A body that takes no time runs once per frame rather than without end.
    bool once = d <= 0;
    while (once || (d > 0 && timeReached(elapsed_, runStart() + d))) {
        inner_->update(1.0);
        if (runId() != run)
            return;
        inner_->stop();
        ++runs_;
        inner_->startWithTarget(target_);
        if (runId() != run)
            return;
        if (once)
            return;
    }
    inner_->update(std::max(0.0, (elapsed_ - runStart()) / d));
}

} // namespace eng
