#pragma once
// ShelfTool: a tool that waits on the shelf as a button and follows the finger as a second
// sprite while it is held.
//
// Taking a tool parks its button 300 units below its home, out of view under the shelf (ending
// its glide home when the tool is taken again during it), and puts the held sprite under the
// finger; putting it back glides the button home in 0.3 s with
// back-out easing and parks the held sprite below home. What else a pick-up or a put-back does
// (a squash, hiding the panel, sounds) is the scene's and stays in its tool blocks.
//
//     if (Earbud.State == Tool::Idle && Earbud.Touched(Touch_Point)) {
//         Earbud.Pick_Up(Touch_Point);
//         Earbud.State = Tool::Held;
//     }
//     ...
//     Earbud.Put_Back();
//
// States are the plain 32-bit integers of every tool state machine; Tool names them. The node
// names stay the members' ("Earbud_Button", "Earbud_Move"), so scripts find them so.

#include "engine/geometry.h"

#include <cstdint>

class ZEBImage;

namespace Tool {
inline constexpr std::int32_t Idle = 0;
inline constexpr std::int32_t Held = 1;
// Done, or engaged: parked at a target, placed, carrying something.
inline constexpr std::int32_t Done = 2;
inline constexpr std::int32_t Engaged = 2;
inline constexpr std::int32_t Blocked = -1;

// How a button that cannot be taken (for now or for good) is drawn.
inline constexpr int kDisabledOpacity = 127;

// Idle becomes blocked / blocked becomes idle; a held or engaged tool is left alone.
inline void Block(std::int32_t& state) {
    if (state == Idle)
        state = Blocked;
}
inline void Unblock(std::int32_t& state) {
    if (state == Blocked)
        state = Idle;
}
} // namespace Tool

struct ShelfTool {
    ZEBImage* Button = nullptr; // on the shelf at Home while the tool is not held
    ZEBImage* Move = nullptr;   // the held sprite, parked while the tool is on the shelf
    eng::Vec2 Home;             // the button's shelf place
    std::int32_t State = Tool::Idle;

    // Whether p lies inside the button's box.
    bool Touched(eng::Vec2 p) const;
    // Home − (0, 300): where the button waits while the tool is held.
    eng::Vec2 Below_Home() const { return {Home.x, Home.y - 300}; }
    // The button below home (its glide home stopped), the held sprite at p. The state is the
    // caller's to set.
    void Pick_Up(eng::Vec2 p) const;
    // The held sprite at p.
    void Follow(eng::Vec2 p) const;
    // The button glides home (after `wait` seconds when positive), the held sprite below home.
    void Put_Back(float wait = 0) const;
    void Block() { Tool::Block(State); }
    void Unblock() { Tool::Unblock(State); }
};
