#include "scenes/play/ShelfTool.h"

#include "scenes/play/kit.h"

#include "engine/action_manager.h"
#include "engine/director.h"

namespace {

// Marks the button's glide home, so that a pick-up stops that move and no other of the button's.
constexpr int kGlideHomeTag = 0x5e1f;

} // namespace

bool ShelfTool::Touched(eng::Vec2 p) const {
    return Button->boundingBox().containsPoint(p);
}

void ShelfTool::Pick_Up(eng::Vec2 p) const {
    // Taken again during the spring-back: the glide would bring the button home under the hand.
    eng::Director::instance().actionManager().removeActionByTag(kGlideHomeTag, Button);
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
    eng::Action* move =
        wait > 0 ? ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(wait), glide, nullptr)
                 : glide;
    move->setTag(kGlideHomeTag);
    Button->applyAction(move);
    const eng::Vec2 below = Below_Home();
    Move->applyPosition(below.x, below.y);
}
