#pragma once
// ZEBFrameAnimation: a flip-book action made from a list of image file names.
//
// Scenes build the name lists once, in the initialiser, as arrays of strings, and run the
// animation once, or forever for walks and blinks:
//
//     Walk_Frames = new ZEBArray();
//     for (int i = 1; i <= 2; ++i)
//         Walk_Frames->setObject(ZEBString::stringWithFormat("Character_%d_walk%d.png", 1, i));
//     Character->applyAction(ZEBRepeatForever::applyRepeatForever(
//         ZEBFrameAnimation::applyFrame(0.2f, Walk_Frames)));
//
// Each image shows for `delay` seconds, in array order, once; the whole action lasts delay times
// the number of names. When it ends the sprite keeps showing the last image: the one it showed
// before is not put back. Each frame brings its own size, so frames may differ in size.
//
// Lifetime rule: the action is autoreleased; it keeps its images loaded (through the texture
// cache) while it lives. The array is only read here; the caller keeps owning it.
//
// Errors: an image that cannot be loaded throws eng::AssetError naming it, when the action is
// made rather than halfway through the animation.

#include "engine/frame_animation.h"
#include "kit/ZEBArray.h"

class ZEBFrameAnimation {
public:
    ZEBFrameAnimation() = delete;

    /// The images named by the ZEBStrings of `names`, each shown for `delay` seconds, once.
    /// Objects of the array that are not strings are skipped.
    static eng::FrameAnimation* applyFrame(float delay, const ZEBArray* names);
};
