#pragma once
// ZEBScreen: layouts written in design units, placed on the window.
//
// Every layout of the game is written in units of the 768 x 1024 design area (eng::kDesignSize):
// x as a multiple of W/768 and y of H/1024, with W x H the window size. Round things that must
// not stretch (buttons, the joystick) take the mean of the two factors. Under the stretch-to-fill
// design resolution the window is the design area, so every factor is 1; the layouts still say
// what they would do on another window.
//
//     const eng::Vec2 unit = ZEBScreen::unitScale();            // (W/768, H/1024)
//     sprite->applyPosition(ZEBScreen::point({384, 512}));      // the design area's centre
//     button->applyScale(ZEBScreen::meanScale());               // (W/768 + H/1024) / 2

#include "engine/geometry.h"

class ZEBScreen {
public:
    ZEBScreen() = delete;

    /// Window units per design unit on each axis: (W/768, H/1024).
    static eng::Vec2 unitScale();
    /// The mean of the two factors, (W/768 + H/1024) / 2.
    static float meanScale();
    /// A design point on the window: each coordinate times its axis's factor.
    static eng::Vec2 point(eng::Vec2 design);
};
