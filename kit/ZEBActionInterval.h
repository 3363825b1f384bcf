#pragma once
// Wrappers of the timed actions: motion, scale, rotation, opacity, delays and the composites that
// chain or combine actions.
//
// Each wrapper class has one static creator that returns a new engine action, run with
// applyAction on a ZEBImage, ZEBButtonImage, ZEBButton or ZEBLayer:
//
//     Title->applyAction(ZEBSequence::applySequence(
//         ZEBSpawn::applySpawn(ZEBMoveTo::applyMove(0.2f, 25.5f, 673), ZEBScaleTo::applyScale(0.2f,
//         1),
//                              nullptr),
//         ZEBScaleTo::applyScale(0.2f, 0.8f, 1.1f), ZEBScaleTo::applyScale(0.2f, 1), nullptr));
//
// The variadic lists of applySequence and applySpawn end with nullptr; anything after the first
// null is not read.
//
// Lifetime rule: actions are autoreleased. One dies at the end of the current frame unless it was
// run on a node (the node's action manager keeps it until it ends) or put inside another action
// (a composite retains its parts). An action runs on one node at a time.
//
// Durations are float seconds, positions world units, angles degrees clockwise, opacity 0..255.

#include "engine/actions_interval.h"
#include "kit/ZEBArray.h"

#include <cstdarg>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace zeb {

/// The actions of a null-terminated argument list, up to (not including) the first null.
template <class... Actions> std::vector<eng::FiniteTimeAction*> actionList(Actions... actions) {
    static_assert(((std::is_convertible_v<Actions, eng::FiniteTimeAction*>)&&...),
                  "the list takes timed or instant actions, ending with nullptr");
    std::vector<eng::FiniteTimeAction*> list;
    bool open = true;
    auto take = [&](eng::FiniteTimeAction* action) {
        if (action == nullptr)
            open = false;
        else if (open)
            list.push_back(action);
    };
    (take(static_cast<eng::FiniteTimeAction*>(actions)), ...);
    return list;
}

/// The actions of a C argument list of eng::FiniteTimeAction*, after `first`, up to the first null.
std::vector<eng::FiniteTimeAction*> actionListOf(eng::FiniteTimeAction* first, va_list rest);

/// The actions held by an array, in order; objects that are not actions are skipped.
std::vector<eng::FiniteTimeAction*> actionListOf(const ZEBArray* array);

} // namespace zeb

// ---- motion ---------------------------------------------------------------------------------

class ZEBMoveTo {
public:
    /// Moves the node to (x, y).
    static eng::MoveTo* applyMove(float duration, float x, float y);
};

class ZEBMoveBy {
public:
    /// Moves the node by (dx, dy).
    static eng::MoveBy* applyMove(float duration, float dx, float dy);
};

class ZEBJumpTo {
public:
    /// Moves the node to (x, y) in `jumps` parabolic hops of the given height.
    static eng::JumpTo* applyJump(float duration, float x, float y, float height, int jumps);
};

class ZEBJumpBy {
public:
    /// Moves the node by (dx, dy) in `jumps` parabolic hops of the given height.
    static eng::JumpBy* applyJump(float duration, float dx, float dy, float height, int jumps);
};

// ---- scale, rotation, skew ------------------------------------------------------------------

class ZEBScaleTo {
public:
    /// Scales both axes to s.
    static eng::ScaleTo* applyScale(float duration, float s);
    /// Scales to sx horizontally and sy vertically.
    static eng::ScaleTo* applyScale(float duration, float sx, float sy);
};

class ZEBScaleBy {
public:
    /// Multiplies the scale by s / by (sx, sy).
    static eng::ScaleBy* applyScale(float duration, float s);
    static eng::ScaleBy* applyScale(float duration, float sx, float sy);
};

class ZEBRotateTo {
public:
    /// Rotates to the angle, turning the shorter way.
    static eng::RotateTo* applyRotate(float duration, float angle);
};

class ZEBRotateBy {
public:
    /// Rotates by delta degrees, clockwise.
    static eng::RotateBy* applyRotate(float duration, float delta);
};

class ZEBSkewTo {
public:
    /// Skews to (sx, sy) degrees.
    static eng::SkewTo* applySkew(float duration, float sx, float sy);
};

class ZEBSkewBy {
public:
    /// Skews by (dx, dy) degrees.
    static eng::SkewBy* applySkew(float duration, float dx, float dy);
};

// ---- opacity and colour ---------------------------------------------------------------------

class ZEBFadeIn {
public:
    /// Opacity to 255.
    static eng::FadeIn* applyFadeIn(float duration);
};

class ZEBFadeOut {
public:
    /// Opacity to 0.
    static eng::FadeOut* applyFadeOut(float duration);
};

class ZEBFadeTo {
public:
    /// Opacity to the given value.
    static eng::FadeTo* applyFade(float duration, std::uint8_t opacity);
};

class ZEBTintTo {
public:
    /// Tint to (r, g, b).
    static eng::TintTo* applyTint(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

class ZEBTintBy {
public:
    /// Tint by signed offsets per channel.
    static eng::TintBy* applyTint(float duration, int dr, int dg, int db);
};

// ---- waiting --------------------------------------------------------------------------------

class ZEBDelayTime {
public:
    /// Does nothing for the duration.
    static eng::DelayTime* applyDelayTime(float duration);
};

class ZEBActionInterval {
public:
    /// An empty timed action of the duration (used like a delay).
    static eng::ActionInterval* applyActionInterval(float duration);
};

// ---- composites -----------------------------------------------------------------------------

class ZEBSequence {
public:
    /// The actions one after the other: applySequence(a, b, c, nullptr). Lasts their sum.
    template <class... More>
    static eng::Sequence* applySequence(eng::FiniteTimeAction* first, More... more) {
        return eng::Sequence::create(zeb::actionList(first, more...));
    }
    /// a, then b.
    static eng::Sequence* applyWithTwoActions(eng::FiniteTimeAction* a, eng::FiniteTimeAction* b);
    /// The actions of the array, in order.
    static eng::Sequence* applyWithArray(const ZEBArray* actions);
    /// `first`, then the eng::FiniteTimeAction* arguments of `rest` up to a null.
    static eng::Sequence* applyWithVariableList(eng::FiniteTimeAction* first, va_list rest);
};

class ZEBSpawn {
public:
    /// The actions at the same time: applySpawn(a, b, nullptr). Lasts as long as the longest.
    template <class... More>
    static eng::Spawn* applySpawn(eng::FiniteTimeAction* first, More... more) {
        return eng::Spawn::create(zeb::actionList(first, more...));
    }
    static eng::Spawn* applyWithTwoActions(eng::FiniteTimeAction* a, eng::FiniteTimeAction* b);
    static eng::Spawn* applyWithArray(const ZEBArray* actions);
    static eng::Spawn* applyWithVariableList(eng::FiniteTimeAction* first, va_list rest);
};

class ZEBRepeat {
public:
    /// The action `times` times in a row.
    static eng::Repeat* applyRepeat(eng::FiniteTimeAction* action, unsigned times);
};

class ZEBRepeatForever {
public:
    /// The action restarted each time it ends, until stopped.
    static eng::RepeatForever* applyRepeatForever(eng::FiniteTimeAction* action);
};
