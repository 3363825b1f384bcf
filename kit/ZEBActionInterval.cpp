/*
 * Turns plain numbers and action lists into engine actions, keeping no state of its own. Single
 * actions pass their arguments straight to the engine's creator, with loose coordinates packed
 * into one braced value. Sequences and spawns take two actions directly, while arrays and C
 * argument lists first go through the matching actionListOf overload, which flattens them into a
 * vector.
 */
#include "kit/ZEBActionInterval.h"

// The caller does va_start before the call and va_end after it, and must not read further
// arguments from its own list in between, since its position is then unspecified.
std::vector<eng::FiniteTimeAction*> zeb::actionListOf(eng::FiniteTimeAction* first, va_list rest) {
    std::vector<eng::FiniteTimeAction*> list;
    // The null test comes before each va_arg, so a null `first` leaves `rest` unread. Without a
    // closing null the loop would read past the last argument. va_arg converts nothing, so the
    // caller passes derived actions as eng::FiniteTimeAction*.
    for (eng::FiniteTimeAction* action = first; action != nullptr;
         action = va_arg(rest, eng::FiniteTimeAction*))
        list.push_back(action);
    return list;
}

// The vector holds plain pointers and retains nothing; the array keeps the actions alive while the
// composite is built. A null array gives an empty list, like an array without actions.
std::vector<eng::FiniteTimeAction*> zeb::actionListOf(const ZEBArray* array) {
    std::vector<eng::FiniteTimeAction*> list;
    if (array == nullptr)
        return list;
    for (std::size_t i = 0; i < array->fetchObjectCount(); ++i) {
        // The cast gives null for another kind of object: an array of a move, a string and a fade
        // yields the move and the fade.
        if (auto* action = dynamic_cast<eng::FiniteTimeAction*>(array->fetchObject(i)))
            list.push_back(action);
    }
    return list;
}

eng::MoveTo* ZEBMoveTo::applyMove(float duration, float x, float y) {
    return eng::MoveTo::create(duration, {x, y});
}

eng::MoveBy* ZEBMoveBy::applyMove(float duration, float dx, float dy) {
    return eng::MoveBy::create(duration, {dx, dy});
}

eng::JumpTo* ZEBJumpTo::applyJump(float duration, float x, float y, float height, int jumps) {
    return eng::JumpTo::create(duration, {x, y}, height, jumps);
}

eng::JumpBy* ZEBJumpBy::applyJump(float duration, float dx, float dy, float height, int jumps) {
    return eng::JumpBy::create(duration, {dx, dy}, height, jumps);
}

eng::ScaleTo* ZEBScaleTo::applyScale(float duration, float s) {
    return eng::ScaleTo::create(duration, s);
}

eng::ScaleTo* ZEBScaleTo::applyScale(float duration, float sx, float sy) {
    return eng::ScaleTo::create(duration, sx, sy);
}

eng::ScaleBy* ZEBScaleBy::applyScale(float duration, float s) {
    return eng::ScaleBy::create(duration, s);
}

eng::ScaleBy* ZEBScaleBy::applyScale(float duration, float sx, float sy) {
    return eng::ScaleBy::create(duration, sx, sy);
}

eng::RotateTo* ZEBRotateTo::applyRotate(float duration, float angle) {
    return eng::RotateTo::create(duration, angle);
}

eng::RotateBy* ZEBRotateBy::applyRotate(float duration, float delta) {
    return eng::RotateBy::create(duration, delta);
}

eng::SkewTo* ZEBSkewTo::applySkew(float duration, float sx, float sy) {
    return eng::SkewTo::create(duration, sx, sy);
}

eng::SkewBy* ZEBSkewBy::applySkew(float duration, float dx, float dy) {
    return eng::SkewBy::create(duration, dx, dy);
}

eng::FadeIn* ZEBFadeIn::applyFadeIn(float duration) {
    return eng::FadeIn::create(duration);
}

eng::FadeOut* ZEBFadeOut::applyFadeOut(float duration) {
    return eng::FadeOut::create(duration);
}

// The opacity is narrowed at the call, before this body runs: an int 300 arrives as 44 (300 -
// 256).
eng::FadeTo* ZEBFadeTo::applyFade(float duration, std::uint8_t opacity) {
    return eng::FadeTo::create(duration, opacity);
}

eng::TintTo* ZEBTintTo::applyTint(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return eng::TintTo::create(duration, r, g, b);
}

// Offsets are int, not bytes as in applyTint of ZEBTintTo, so that a channel can also go down, as
// with -40.
eng::TintBy* ZEBTintBy::applyTint(float duration, int dr, int dg, int db) {
    return eng::TintBy::create(duration, dr, dg, db);
}

eng::DelayTime* ZEBDelayTime::applyDelayTime(float duration) {
    return eng::DelayTime::create(duration);
}

eng::ActionInterval* ZEBActionInterval::applyActionInterval(float duration) {
    return eng::ActionInterval::create(duration);
}

eng::Sequence* ZEBSequence::applyWithTwoActions(eng::FiniteTimeAction* a,
                                                eng::FiniteTimeAction* b) {
    return eng::Sequence::createWithTwoActions(a, b);
}

eng::Sequence* ZEBSequence::applyWithArray(const ZEBArray* actions) {
    return eng::Sequence::create(zeb::actionListOf(actions));
}

eng::Sequence* ZEBSequence::applyWithVariableList(eng::FiniteTimeAction* first, va_list rest) {
    return eng::Sequence::create(zeb::actionListOf(first, rest));
}

eng::Spawn* ZEBSpawn::applyWithTwoActions(eng::FiniteTimeAction* a, eng::FiniteTimeAction* b) {
    return eng::Spawn::createWithTwoActions(a, b);
}

eng::Spawn* ZEBSpawn::applyWithArray(const ZEBArray* actions) {
    return eng::Spawn::create(zeb::actionListOf(actions));
}

eng::Spawn* ZEBSpawn::applyWithVariableList(eng::FiniteTimeAction* first, va_list rest) {
    return eng::Spawn::create(zeb::actionListOf(first, rest));
}

// Takes a single action; to repeat a chain, wrap it in a sequence first.
eng::Repeat* ZEBRepeat::applyRepeat(eng::FiniteTimeAction* action, unsigned times) {
    return eng::Repeat::create(action, times);
}

eng::RepeatForever* ZEBRepeatForever::applyRepeatForever(eng::FiniteTimeAction* action) {
    return eng::RepeatForever::create(action);
}
