// What the drawings share: the palette, the four patients' looks, the glossy round button and
// the frame that maps scene (design) coordinates onto an image.
//
// Many images must line up with each other in the scene (the ear's opening over the canal, the
// eye parts over the face, the dropper's tip over its drop). Those drawings are made in scene
// coordinates through a Frame: give it where the image's centre lands in the scene and its
// size, and draw with scene points (y up); the frame turns them into image pixels.
#pragma once

#include "tools/assetgen/canvas.h"

#include <cmath>

namespace art {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double degrees) {
    return degrees * kPi / 180.0;
}

// --- palette
inline const ag::Color kSkin = ag::rgb(0xffd1ad);
inline const ag::Color kSkinShade = ag::rgb(0xf4b48c);
inline const ag::Color kBlush = ag::rgb(0xff8a8a, 0.45);
inline const ag::Color kInk = ag::rgb(0x4a2b23); // outlines of the people
inline const ag::Color kWhite = ag::rgb(0xffffff);
inline const ag::Color kMetal = ag::rgb(0xc9d3dc);
inline const ag::Color kWood = ag::rgb(0xc98b4f);

/// How each of the four patients looks (1 to 4, by `Character_Selected`).
struct Look {
    ag::Color hair;  // hair and eyebrows
    ag::Color shirt; // clothes
    ag::Color eye;   // iris
    bool girl;
};
inline Look lookOf(int character) {
    switch (character) {
    case 2:
        return {ag::rgb(0xd2512f), ag::rgb(0x8e6cf0), ag::rgb(0x3c8dde), true};
    case 3:
        return {ag::rgb(0xf1c24a), ag::rgb(0xff7eb6), ag::rgb(0x3c8dde), true};
    case 4:
        return {ag::rgb(0x2e2530), ag::rgb(0x36c28b), ag::rgb(0x3c8dde), false};
    default:
        return {ag::rgb(0x7a4a2a), ag::rgb(0x4aa3ff), ag::rgb(0x6b4423), false};
    }
}

/// Maps scene coordinates (y up) onto the pixels of an image whose centre lies at (x, y) in
/// the scene, at scale 1.
struct Frame {
    double x, y; // scene position of the image centre
    double w, h; // image size
    double px(double sx) const { return sx - x + w / 2; }
    double py(double sy) const { return y + h / 2 - sy; }
};

/// Sets the context's transform so that drawing happens in scene coordinates through `f`
/// (y up). Paths drawn afterwards use scene units; restore with cairo_restore().
inline void enterScene(cairo_t* cr, const Frame& f) {
    cairo_save(cr);
    cairo_translate(cr, f.w / 2 - f.x, f.h / 2 + f.y);
    cairo_scale(cr, 1, -1);
}

/// A glossy round button filling most of the canvas, in `color`; the icon is drawn on top by
/// the caller, centred on (cx, cy) of the canvas.
void roundButton(ag::Canvas& c, const ag::Color& color);

/// A rounded-rectangle button with a word on it.
void wordButton(ag::Canvas& c, const ag::Color& color, const char* word, double size);

/// A soft drop shadow ellipse under an object standing at (x, y).
void groundShadow(cairo_t* cr, double x, double y, double rx, double ry);

} // namespace art
