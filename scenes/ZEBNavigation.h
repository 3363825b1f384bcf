#pragma once
// ZEBNavigation: the one way scenes replace each other.
//
// Only one scene lives at a time: a scene change builds the next scene from scratch and replaces
// the running one, which is released when the change is over (at once without a transition, when
// the transition ends with one). The game always animates with CrossFade:
//
//     ZEBNavigation::presentView(CharacterSelection::scene(), CrossFade, 0.5f);
//     ZEBNavigation::presentView(CharacterSelection::scene());   // at once (back key)
//
// The transition kind is a plain number 0..33 (scene code stores it so); any other value, read
// as unsigned so negatives count as huge, leaves the running scene as it is and never shows the
// new one, which the pool then frees.
//
// The scene-stack operations (push, pop, pop to root) and the frame-loop controls are here for
// completeness; the game replaces scenes only.

#include <cstdint>

namespace eng {
class Scene;
}

/// The transition kinds; the values are a contract.
enum ZEBTransition : std::int32_t {
    CrossFade = 0,      // outgoing fades out while the incoming fades in, blended
    Fade = 1,           // through a solid colour
    FadeBottomLeft = 2, // tiles fade out in a sweep ending at the bottom-left corner
    FadeDown = 3,       // tiles fade out from top to bottom
    FadeTopRight = 4,   // tiles fade out in a sweep ending at the top-right corner
    FadeUp = 5,         // tiles fade out from bottom to top
    FlipAngular = 6,    // diagonal flip
    FlipX = 7,          // flip about the vertical axis
    FlipY = 8,          // flip about the horizontal axis
    JumpZoom = 9,       // outgoing shrinks and jumps away, incoming jumps in and grows
    MoveInBottom = 10,  // incoming moves in from the bottom over the outgoing
    MoveInLeft = 11,
    MoveInRight = 12,
    MoveInTop = 13,
    PageTurn = 14,           // page turn, always forward
    Progress = 15,           // the progress-wipe family without a shape of its own
    ProgressHorizontal = 16, // horizontal wipe
    ProgressInOut = 17,      // revealed from the centre outwards
    ProgressOutIn = 18,      // revealed from the edges inwards
    ProgressRadialCCW = 19,  // radial wipe, counter-clockwise
    ProgressRadialCW = 20,   // radial wipe, clockwise
    ProgressVertical = 21,   // vertical wipe
    RotoZoom = 22,           // outgoing spins and shrinks away, incoming spins and grows in
    ShrinkGrow = 23,         // outgoing shrinks while the incoming grows
    SlideInBottom = 24,      // incoming slides in from the bottom, pushing the outgoing out
    SlideInLeft = 25,
    SlideInRight = 26,
    SlideInTop = 27,
    SplitCols = 28,       // outgoing splits into columns moving alternately up and down
    SplitRows = 29,       // outgoing splits into rows moving alternately left and right
    TurnOffTiles = 30,    // tiles switch off in random order
    ZoomFlipAngular = 31, // diagonal flip with a zoom
    ZoomFlipX = 32,       // flip about the vertical axis with a zoom
    ZoomFlipY = 33,       // flip about the horizontal axis with a zoom
};

class ZEBNavigation {
public:
    ZEBNavigation() = delete;

    /// Replaces the running scene by `scene` through a transition of that kind lasting
    /// `duration` seconds; a kind outside 0..33 does nothing at all.
    static void presentView(eng::Scene* scene, ZEBTransition kind, float duration);
    static void presentView(eng::Scene* scene, std::int32_t kind, float duration);
    /// Replaces the running scene by `scene` at once (the old one goes at the next frame). The
    /// first scene of the process is shown this way too.
    static void presentView(eng::Scene* scene);

    /// Shows `scene` over the running one, which waits on the scene stack.
    static void pushView(eng::Scene* scene);
    /// Drops the running scene and shows the one below it.
    static void popView();
    /// Drops every scene but the first.
    static void popToRootView();

    /// Ends the frame loop and with it the application.
    static void end();
    /// Freezes / unfreezes actions, timers and transitions.
    static void pause();
    static void resume();
};
