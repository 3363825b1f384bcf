/*
 * Computes positions and scales from the director's window size, read anew on each call, so a
 * stored result does not follow a later resize.
 */
#include "kit/ZEBScreen.h"

#include "engine/director.h"

eng::Vec2 ZEBScreen::unitScale() {
    const eng::Size win = eng::Director::instance().winSize();
    return {win.width / eng::kDesignSize.width, win.height / eng::kDesignSize.height};
}

float ZEBScreen::meanScale() {
    const eng::Vec2 unit = unitScale();
    return (unit.x + unit.y) / 2;
}

eng::Vec2 ZEBScreen::point(eng::Vec2 design) {
    const eng::Vec2 unit = unitScale();
    return {design.x * unit.x, design.y * unit.y};
}
