/*
 * Swaps a tool between its shelf button and its held sprite by parking whichever is not in use
 * below home; the caller keeps State in step.
 */
#include "scenes/play/ShelfTool.h"

#include "scenes/play/kit.h"

bool ShelfTool::Touched(eng::Vec2 p) const {
    return Button->boundingBox().containsPoint(p);
}

void ShelfTool::Pick_Up(eng::Vec2 p) const {
    const eng::Vec2 below = Below_Home();
    Button->applyPosition(below.x, below.y);
    Follow(p);
}

void ShelfTool::Follow(eng::Vec2 p) const {
    Move->applyPosition(p.x, p.y);
}

void ShelfTool::Put_Back(float wait) const {
    eng::FiniteTimeAction* glide =
        ZEBEaseBackOut::applyAction(ZEBMoveTo::applyMove(0.3f, Home.x, Home.y));
    // The wait delays only the button: 0.5 gives arrival after 0.8 s, while the held sprite is
    // parked at once.
    if (wait > 0)
        Button->applyAction(
            ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(wait), glide, nullptr));
    else
        Button->applyAction(glide);
    const eng::Vec2 below = Below_Home();
    Move->applyPosition(below.x, below.y);
}
