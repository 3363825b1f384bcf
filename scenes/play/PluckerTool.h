#pragma once
// PluckerTool: a shelf tool that pinches small targets off the ear one at a time and carries
// each to a drop place.
//
// Held empty, the plucker's tip picks the first target it touches; the target then rides on the
// tip until it meets the drop place and counts as removed. A target still carried when the
// finger lifts goes back to its start. What tells two pluckers apart (images, sounds, where the
// tip is) is a Plucker_Style; the targets, their start points and removed flags are the scene's
// arrays, bound once after the stage is built.
//
//     Germ_Plucker.Bind(kGermPlucker, Germs, Germ_Start_Points, Germ_Removed);
//     if (Germ_Plucker.State == Tool::Held) {
//         const int i = Germ_Plucker.Target_At(Germ_Plucker.Tip());
//         ...
//     }
//
// States: Tool::Idle, Held (empty), Engaged (carrying `Carried`), Blocked.

#include "scenes/play/ShelfTool.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct Plucker_Style {
    const char* emptyImage;    // the held sprite, empty
    const char* carryingImage; // the held sprite with a target in its grip
    const char* pinchSound;    // played with the pain line when a target is picked off the ear
    const char* carryLoop;     // looping while a target is carried; null for none
    bool tipOnTop;             // tip at (p.x, top of the held sprite); else (its left, p.y)
    eng::Vec2 carryOffset;     // the carried target's place from the tip
    bool dropStopsSounds;      // a drop ends the tool sounds
    bool upStopsSounds;        // the touch-up ends the tool sounds
};

struct PluckerTool : ShelfTool {
    const Plucker_Style* Style = nullptr;
    ZEBImage* const* Targets = nullptr;      // the scene's targets, Count of them
    const eng::Vec2* Start_Points = nullptr; // where each target starts
    std::uint8_t* Removed = nullptr;         // per target: dropped at the drop place
    std::size_t Count = 0;
    std::int32_t Carried = -1; // the target in the grip, -1 none
    std::int32_t Saved_Z = -1; // its z-order before it was lifted

    template <std::size_t N>
    void Bind(const Plucker_Style& style, const std::array<ZEBImage*, N>& targets,
              const std::array<eng::Vec2, N>& starts, std::array<std::uint8_t, N>& removed) {
        Style = &style;
        Targets = targets.data();
        Start_Points = starts.data();
        Removed = removed.data();
        Count = N;
    }

    // The point that picks, from the held sprite's box and the finger p.
    eng::Vec2 Tip(eng::Vec2 p) const;
    // Index of the first target whose box contains the point, or -1.
    int Target_At(eng::Vec2 point) const;
    // The carried target, or null.
    ZEBImage* Carried_Target() const;
    // Targets whose x differs from their start x.
    int Away() const;
};
