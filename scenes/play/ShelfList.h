#pragma once
// ShelfList: the tools of one shelf, so that a tool that takes the ear for itself holds the
// others off, and lets them go again, without naming them.
//
// Only idle tools are blocked and only blocked ones freed: a tool held by another finger
// finishes its stroke and goes home at its own touch-up (its scene then gives it the state it
// should have). A use of a tool that has no button of its own (phase 1's second use of the
// spray) joins by its state alone.
//
//     ShelfList Shelf_Tools{{&Earbud, &Dryer, &Dropper}, {&Spray_Again_State}};
//     Shelf_Tools.Block_Others(Dropper);     // parked at a drop target
//     Shelf_Tools.Unblock_Others(Dropper);   // taken off the ear again
//     Shelf_Tools.Disable_All();             // for good: blocked and dimmed
//
// The list holds pointers into the scene that owns it: it is a member of that scene, declared
// after the tools it lists.

#include "scenes/play/ShelfTool.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class ShelfList {
public:
    ShelfList(std::initializer_list<ShelfTool*> tools,
              std::initializer_list<std::int32_t*> states = {});

    /// Blocks every idle tool of the list but `keeper`.
    void Block_Others(const ShelfTool& keeper) const;
    /// Frees every blocked tool of the list but `keeper`.
    void Unblock_Others(const ShelfTool& keeper) const;
    /// Blocks every idle tool and draws every button at the opacity of a disabled one (127).
    void Disable_All() const;

private:
    std::vector<ShelfTool*> tools_;     // the tools with a shelf button
    std::vector<std::int32_t*> states_; // every state: the tools' and the button-less uses'
};
