/*
 * Leans the dropper's image after Pick_Up and undoes that after Put_Back; Bind must come first,
 * since Style and Shadow are dereferenced.
 */
#include "scenes/play/DropperTool.h"

#include "scenes/play/kit.h"

void DropperTool::Take(eng::Vec2 p) const {
    Pick_Up(p);
    Move->applyFlipY(Style->heldFlipped);
    Move->applyRotation(Style->heldRotation);
}

void DropperTool::Straighten() const {
    Move->applyFlipY(false);
    Move->applyRotation(0);
    Shadow->applyHidden(true);
}

void DropperTool::Return() const {
    Put_Back();
    Straighten();
}
