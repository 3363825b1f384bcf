#pragma once
// Compositing of a running scene transition.
//
// The renderer draws the outgoing and the incoming scene each into its own render target, then
// calls composeTransition() to put the two onto the output as the transition's kind describes:
// fades blend them, moves and slides shift them, flips rotate them in perspective, tile kinds cut
// the outgoing scene into a grid of quads, wipes reveal a region of the incoming scene and the
// page turn curls the outgoing scene over a cylinder. Every kind is a mesh over the two targets,
// so the same list draws on any backend.
//
// `kind` takes the navigation's transition numbers 0..33 (cross fade 0 .. zoom flip Y 33);
// `progress` runs 0..1 over the transition's duration. Kind 15, the generic progress wipe without
// a shape of its own, is drawn as the counter-clockwise radial wipe.

#include "engine/render/draw_list.h"

namespace eng::render {

// Number of transition kinds (0..kTransitionKinds-1).
inline constexpr int kTransitionKinds = 34;

// What the compositor needs to know of a running transition.
struct TransitionLook {
    int kind = 0;              // 0..33
    float progress = 0;        // 0..1
    int outgoing = 0;          // render target holding the outgoing scene; for the cross
                               // fade 0 means it is drawn on the output already
    int incoming = 0;          // render target holding the incoming scene
    Color4 fade{0, 0, 0, 255}; // the colour the fade kind passes through
    int columns = 12;          // tile grid of the tile kinds
    int rows = 16;
    const int* tileOrder = nullptr; // turn-off order, a permutation of columns * rows (or null)
};

// Composes the transition onto the list's current target (normally the output). A kind out of
// range draws the incoming scene plainly. Without a tile order the turn-off kind uses a fixed
// sequence, so frames are reproducible either way (and the game's random source is untouched).
void composeTransition(DrawList& list, const TransitionLook& look);

} // namespace eng::render
