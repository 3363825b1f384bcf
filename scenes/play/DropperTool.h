#pragma once
// DropperTool: a shelf tool that is carried tilted toward the ear, with an outline showing
// where it goes, and gives its drops once it is there.
//
// Phases 1 and 3 share the carrying: taken, the dropper leans and (in phase 1) turns over as its
// Dropper_Style says; put back or finished, it stands upright again and its outline hides. Where
// it goes and what a drop does are each phase's rows: phase 1 parks it at four targets in turn
// (phase1::kDrops), phase 3 squeezes three drops out of it in the ear (phase3::kDrops).
//
//     Dropper.Bind(phase3::kDropperStyle, Dropper_Shadow);
//     Dropper.Take(Touch_Point);    // touch-down on its button
//     ...
//     Dropper.Return();             // touch-up in the air
//
// States: Tool::Idle, Held, Engaged (at its target), Blocked.

#include "scenes/play/ShelfTool.h"

class ZEBImage;

struct Dropper_Style {
    float heldRotation; // degrees while held, the tip toward the ear
    bool heldFlipped;   // turned upside down while held
};

struct DropperTool : ShelfTool {
    const Dropper_Style* Style = nullptr;
    ZEBImage* Shadow = nullptr; // the scene's outline of where the dropper goes

    void Bind(const Dropper_Style& style, ZEBImage* shadow) {
        Style = &style;
        Shadow = shadow;
    }

    // Pick_Up, leaning as the style says. Placing and showing the outline is the scene's.
    void Take(eng::Vec2 p) const;
    // Upright and the right way up again, the outline hidden.
    void Straighten() const;
    // Put_Back, then Straighten: the dropper on its shelf.
    void Return() const;
};
