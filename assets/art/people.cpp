#include "assets/art/people.h"

#include "assets/art/common.h"

namespace art {

namespace {

// Scene geometry of the head (design units, y up).
constexpr double kHeadX = 445, kHeadY = 520, kHeadRx = 250, kHeadRy = 245;
constexpr double kFaceX = 612, kFaceY = 420, kFaceRx = 128, kFaceRy = 165;
constexpr double kWhiteX = 615, kWhiteY = 497, kWhiteRx = 33, kWhiteRy = 40;
constexpr double kEarX = 371, kEarY = 439;
constexpr double kCanalX = 372.06, kCanalY = 432.03, kCanalRx = 150, kCanalRy = 165;

void headPath(cairo_t* cr) {
    ag::ellipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
    ag::ellipse(cr, kFaceX, kFaceY, kFaceRx, kFaceRy);
    ag::ellipse(cr, 738, 468, 30, 24);
}

// Outline first, fill on top: the strokes inside the union vanish and one clean outline stays.
void outlinedUnion(cairo_t* cr, void (*path)(cairo_t*), const ag::Color& fill, double lw) {
    path(cr);
    ag::setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    path(cr);
    ag::setColor(cr, fill);
    cairo_fill(cr);
}

void capPath(cairo_t* cr, int character) {
    const Look look = lookOf(character);
    const double back = look.girl ? 230 : 300;
    cairo_move_to(cr, 735, 640);
    cairo_curve_to(cr, 690, 690, 640, 660, 600, 700);
    cairo_curve_to(cr, 520, 640, 360, 560, 180, back);
    cairo_line_to(cr, 150, 800);
    cairo_line_to(cr, 760, 800);
    cairo_close_path(cr);
}

} // namespace

Mood moodOf(int n) {
    return n == 1 ? Mood::Happy : n == 3 ? Mood::Hurt : Mood::Normal;
}

void drawFace(cairo_t* cr, int character, Mood mood) {
    const Look look = lookOf(character);
    // Shoulders and neck.
    ag::roundRect(cr, 200, -60, 570, 210, 90);
    ag::setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    ag::fillShaded(cr, look.shirt, 150, -60, 0);
    ag::roundRect(cr, 400, 110, 170, 230, 50);
    ag::fillOutlined(cr, kSkinShade, 6);
    ag::roundRect(cr, 430, 122, 110, 40, 20);
    ag::setColor(cr, look.shirt.darker(0.2));
    cairo_fill(cr);
    // Head.
    outlinedUnion(cr, headPath, kSkin, 4);
    // Hair cap on the crown (the hair sprite adds the style on top).
    cairo_save(cr);
    ag::ellipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
    cairo_clip(cr);
    capPath(cr, character);
    ag::fillShaded(cr, look.hair, 780, 400, 0);
    capPath(cr, character);
    ag::strokeRound(cr, look.hair.darker(0.4), 5);
    cairo_restore(cr);
    // Nose shading, cheek.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 734, 462, 16, rad(200), rad(330));
    ag::strokeRound(cr, kSkinShade.darker(0.15), 4);
    const double blush = mood == Mood::Happy ? 1.3 : 1.0;
    ag::ellipse(cr, 642, 398, 30 * blush, 17 * blush);
    ag::setColor(cr, mood == Mood::Hurt ? ag::rgb(0xff5050, 0.35) : kBlush);
    cairo_fill(cr);
    // Mouth.
    const double mx = 692, my = 362;
    switch (mood) {
    case Mood::Normal:
        cairo_move_to(cr, mx - 26, my + 8);
        cairo_curve_to(cr, mx - 10, my - 10, mx + 18, my - 10, mx + 30, my + 6);
        ag::strokeRound(cr, kInk, 6);
        break;
    case Mood::Happy:
        cairo_move_to(cr, mx - 32, my + 14);
        cairo_curve_to(cr, mx - 22, my - 30, mx + 26, my - 30, mx + 36, my + 14);
        cairo_close_path(cr);
        ag::setColor(cr, ag::rgb(0x8c2b3a));
        cairo_fill_preserve(cr);
        ag::strokeRound(cr, kInk, 5);
        ag::ellipse(cr, mx + 2, my - 8, 14, 7);
        ag::setColor(cr, ag::rgb(0xff7a8a));
        cairo_fill(cr);
        cairo_move_to(cr, mx - 26, my + 10);
        cairo_line_to(cr, mx + 30, my + 10);
        ag::strokeRound(cr, kWhite, 6);
        break;
    case Mood::Hurt:
        ag::ellipse(cr, mx, my - 4, 18, 16);
        ag::setColor(cr, ag::rgb(0x8c2b3a));
        cairo_fill_preserve(cr);
        ag::strokeRound(cr, kInk, 5);
        cairo_move_to(cr, mx - 12, my + 4);
        cairo_line_to(cr, mx + 12, my + 4);
        ag::strokeRound(cr, kWhite, 4);
        // A sweat drop on the forehead.
        cairo_save(cr);
        cairo_scale(cr, 1, -1);
        ag::droplet(cr, 690, -650, 20, 30);
        cairo_restore(cr);
        ag::setColor(cr, ag::rgb(0x8fd8ff));
        cairo_fill_preserve(cr);
        ag::strokeRound(cr, ag::rgb(0x3b8fd0), 3);
        break;
    }
}

void drawEyeWhite(cairo_t* cr) {
    ag::ellipse(cr, kWhiteX, kWhiteY, kWhiteRx, kWhiteRy);
    ag::setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    ag::strokeRound(cr, kInk, 4);
}

void drawEyeball(cairo_t* cr, int character) {
    const Look look = lookOf(character == 1 ? 1 : 2);
    const double x = 621, y = 489;
    ag::ellipse(cr, x, y, 17, 21);
    ag::fillRadial(cr, x, y, 21, look.eye.lighter(0.3), look.eye.darker(0.2));
    ag::ellipse(cr, x, y, 17, 21);
    ag::strokeRound(cr, look.eye.darker(0.5), 2.5);
    ag::ellipse(cr, x + 1, y - 1, 9, 11);
    ag::setColor(cr, ag::rgb(0x1c1420));
    cairo_fill(cr);
    ag::circle(cr, x - 5, y + 8, 5);
    ag::setColor(cr, kWhite);
    cairo_fill(cr);
    ag::circle(cr, x + 6, y - 6, 2.5);
    cairo_fill(cr);
}

void drawEyelid(cairo_t* cr, int frame) {
    // The lid comes down over the white: frame 1 shows only the lashes, frame 4 is shut.
    const double cover = (frame - 1) / 3.0;
    const double top = kWhiteY + kWhiteRy + 3;
    const double edge = top - (2 * kWhiteRy + 6) * cover;
    if (frame > 1) {
        cairo_save(cr);
        ag::ellipse(cr, kWhiteX, kWhiteY, kWhiteRx + 3, kWhiteRy + 3);
        cairo_clip(cr);
        cairo_rectangle(cr, kWhiteX - 60, edge, 120, 120);
        ag::fillShaded(cr, kSkin, top + 10, edge, 0);
        cairo_restore(cr);
        ag::ellipse(cr, kWhiteX, kWhiteY, kWhiteRx, kWhiteRy);
        ag::strokeRound(cr, kInk, 4);
    }
    // The lid's edge with three lashes, moving down as the eye closes.
    const double half =
        std::sqrt(std::max(0.0, 1 - std::pow((edge - kWhiteY) / (kWhiteRy + 3), 2)));
    const double x0 = kWhiteX - (kWhiteRx + 2) * half, x1 = kWhiteX + (kWhiteRx + 2) * half;
    if (frame == 1) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, kWhiteX, kWhiteY - 4, kWhiteRx + 4, rad(30), rad(150));
        ag::strokeRound(cr, kInk, 6);
    } else {
        cairo_move_to(cr, x0 - 2, edge);
        cairo_curve_to(cr, x0 + 10, edge - 6, x1 - 10, edge - 6, x1 + 2, edge);
        ag::strokeRound(cr, kInk, 6);
    }
    const double ly = frame == 1 ? kWhiteY + kWhiteRy - 2 : edge - 4;
    for (int i = 0; i < 3; ++i) {
        const double lx = kWhiteX + 4 + i * 11;
        cairo_move_to(cr, lx, ly + 2);
        cairo_line_to(cr, lx + 8, ly + (frame == 4 ? -8 : 12));
        ag::strokeRound(cr, kInk, 4);
    }
}

void drawEyebrow(cairo_t* cr, int character, Mood mood) {
    const ag::Color c = lookOf(character).hair.darker(0.15);
    const double x = 623, y = 575;
    double l = 0, m = 8, r = 0; // heights of the left end, the middle and the right end
    switch (mood) {
    case Mood::Happy:
        l = -2, m = 14, r = 4;
        break;
    case Mood::Normal:
        l = -4, m = 6, r = -2;
        break;
    case Mood::Hurt:
        l = -8, m = 2, r = 12; // the inner end (toward the nose) goes up: a worried brow
        break;
    }
    cairo_move_to(cr, x - 38, y + l);
    cairo_curve_to(cr, x - 14, y + m + 6, x + 14, y + m + 6, x + 38, y + r);
    ag::strokeRound(cr, kInk, 17);
    cairo_move_to(cr, x - 38, y + l);
    cairo_curve_to(cr, x - 14, y + m + 6, x + 14, y + m + 6, x + 38, y + r);
    ag::strokeRound(cr, c, 11);
}

void drawHair(cairo_t* cr, int character) {
    const Look look = lookOf(character);
    const ag::Color line = look.hair.darker(0.45);
    ag::Rng rng(static_cast<std::uint64_t>(character) * 31);
    switch (character) {
    case 1: { // spiky crown, centre (379, 649), 480 x 260
        cairo_move_to(cr, 160, 560);
        const double spikes[][2] = {{175, 650}, {215, 700}, {250, 690}, {285, 755},
                                    {330, 735}, {370, 790}, {420, 760}, {470, 790},
                                    {510, 750}, {555, 770}, {585, 720}, {615, 730}};
        for (int i = 0; i < 12; ++i) {
            const double mx = (i == 0 ? 160 : spikes[i - 1][0]) * 0.5 + spikes[i][0] * 0.5;
            cairo_line_to(cr, mx, spikes[i][1] - 45);
            cairo_line_to(cr, spikes[i][0], spikes[i][1]);
        }
        cairo_line_to(cr, 600, 660);
        cairo_curve_to(cr, 520, 640, 380, 600, 160, 560);
        cairo_close_path(cr);
        ag::fillShaded(cr, look.hair, 790, 560, 5);
        break;
    }
    case 2: { // long red hair falling behind the ear to the shoulders: (369, 333), 300 x 520
        cairo_move_to(cr, 300, 590);
        cairo_curve_to(cr, 420, 600, 500, 560, 515, 420);
        cairo_curve_to(cr, 520, 280, 500, 160, 470, 80);
        cairo_curve_to(cr, 420, 100, 380, 80, 350, 110);
        cairo_curve_to(cr, 300, 80, 260, 100, 225, 90);
        cairo_curve_to(cr, 230, 250, 222, 420, 300, 590);
        cairo_close_path(cr);
        ag::fillShaded(cr, look.hair, 590, 80, 5);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, 270 + i * 45, 520);
            cairo_curve_to(cr, 260 + i * 45, 350, 290 + i * 45, 250, 270 + i * 45, 120);
            ag::strokeRound(cr, line.alpha(0.5), 3);
        }
        break;
    }
    case 3: { // a blonde braid down the back: (210.2, 116.7), 200 x 420
        for (int i = 0; i < 7; ++i) {
            const double t = i / 6.0;
            const double x = 265 - 80 * t, y = 300 - 330 * t;
            ag::ellipse(cr, x, y, 40 - 12 * t, 34 - 6 * t);
            ag::fillShaded(cr, look.hair, y + 34, y - 34, 4);
        }
        // A bow where the braid leaves the head (kept inside the image's top edge, 326.7).
        ag::ellipse(cr, 238, 300, 26, 15);
        ag::fillOutlined(cr, ag::rgb(0xff5a8a), 4);
        ag::ellipse(cr, 296, 300, 26, 15);
        ag::fillOutlined(cr, ag::rgb(0xff5a8a), 4);
        ag::circle(cr, 267, 300, 13);
        ag::fillOutlined(cr, ag::rgb(0xff5a8a).darker(0.1), 4);
        cairo_move_to(cr, 185, -30);
        cairo_line_to(cr, 165, -85);
        cairo_move_to(cr, 185, -30);
        cairo_line_to(cr, 195, -88);
        cairo_move_to(cr, 185, -30);
        cairo_line_to(cr, 178, -90);
        ag::strokeRound(cr, look.hair.darker(0.2), 8);
        break;
    }
    default: { // a mass of dark curls around the back of the head: (367, 446), 560 x 560
        // One soft mass with a curly edge (a ring of round curls), outline drawn under the fill
        // so that only the outer edge shows.
        const double cx = 360, cy = 460;
        auto mass = [&](cairo_t* c) {
            ag::ellipse(c, cx, cy, 222, 232);
            for (int i = 0; i <= 22; ++i) {
                const double a = kPi * 0.22 + i * (kPi * 1.3) / 22;
                ag::circle(c, cx + std::cos(a) * 226, cy + std::sin(a) * 236, 36);
            }
        };
        mass(cr);
        ag::setColor(cr, look.hair.darker(0.5));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        mass(cr);
        ag::fillShaded(cr, look.hair, 720, 200, 0);
        for (int i = 0; i < 40; ++i) {
            const double a = rng.range(kPi * 0.25, kPi * 1.5), r = rng.range(60, 235);
            const double x = cx + std::cos(a) * r * 0.95, y = cy + std::sin(a) * r;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, rng.range(8, 14), rng.range(0, 3), rng.range(3.5, 6));
            ag::strokeRound(cr, look.hair.lighter(0.3), 3);
        }
        break;
    }
    }
}

void drawEarInner(cairo_t* cr) {
    // The bowl of a healthy ear, shown bare in the dress-up: the outer ear's skin, lit from above
    // and deepening toward the mouth of the canal, never the red of a sore (phase 1 lays its
    // soreness, the canal and the dirt over it).
    constexpr double kMouthX = kCanalX + 8, kMouthY = kCanalY - 14;
    ag::ellipse(cr, 370, 451, 158, 193);
    ag::fillShaded(cr, kSkin, 640, 260, 0);
    ag::ellipse(cr, 370, 451, 158, 193);
    ag::fillRadial(cr, kMouthX, kMouthY, 190, kSkinShade.darker(0.3).alpha(0.85),
                   kSkinShade.alpha(0));
    // The mouth of the canal: the deepest shade, soft-edged.
    ag::ellipse(cr, kMouthX, kMouthY, 58, 70);
    ag::fillRadial(cr, kMouthX, kMouthY, 70, ag::rgb(0xb8705a), ag::rgb(0xd08a6c, 0));
    // The root of the helix: a ridge curving over the bowl, its shadow under a lit crest.
    cairo_new_sub_path(cr);
    cairo_arc(cr, kCanalX, kCanalY, 104, rad(100), rad(250));
    ag::strokeRound(cr, kSkinShade.darker(0.18).alpha(0.8), 12);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kCanalX, kCanalY, 112, rad(105), rad(240));
    ag::strokeRound(cr, kSkin.lighter(0.45).alpha(0.9), 5);
    // The tragus's shadow on the front of the bowl, and the rim.
    cairo_new_sub_path(cr);
    cairo_arc(cr, kCanalX, kCanalY, 128, rad(-40), rad(40));
    ag::strokeRound(cr, kSkinShade.darker(0.2).alpha(0.5), 10);
    ag::ellipse(cr, 370, 451, 158, 193);
    ag::strokeRound(cr, kSkinShade.darker(0.1), 3);
}

void drawEarCanal(cairo_t* cr, double scale) {
    cairo_save(cr);
    cairo_translate(cr, kCanalX, kCanalY);
    cairo_scale(cr, scale, scale);
    ag::ellipse(cr, 0, 0, kCanalRx - 1, kCanalRy - 1);
    ag::fillRadial(cr, 0, -10, kCanalRy, ag::rgb(0x1a0606), ag::rgb(0x5a1c1c));
    ag::ellipse(cr, 0, 0, kCanalRx - 1, kCanalRy - 1);
    ag::strokeRound(cr, ag::rgb(0x7a2a2a), 4 / std::max(scale, 0.2));
    cairo_restore(cr);
}

void drawEarBig(cairo_t* cr) {
    // Drawn in its own group: the opening is cleared from the ear alone, so that whatever was
    // drawn before (the inner part, in a portrait) shows through it.
    cairo_push_group(cr);
    // Outer ear: a broad helix over the top and the back, a lobe at the front bottom.
    auto outline = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 540, 640);
        cairo_curve_to(c, 470, 712, 300, 712, 230, 640);
        cairo_curve_to(c, 170, 580, 170, 330, 215, 260);
        cairo_curve_to(c, 260, 196, 330, 200, 380, 214);
        cairo_curve_to(c, 420, 190, 470, 180, 515, 200);
        cairo_curve_to(c, 565, 230, 560, 290, 548, 330);
        cairo_curve_to(c, 566, 420, 566, 560, 540, 640);
        cairo_close_path(c);
    };
    outline(cr);
    ag::setColor(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    outline(cr);
    ag::fillShaded(cr, kSkin, 690, 190, 0);
    // The helix rolls over along the top and the back: a groove just inside the rim.
    cairo_move_to(cr, 520, 628);
    cairo_curve_to(cr, 460, 684, 310, 686, 248, 628);
    cairo_curve_to(cr, 196, 576, 196, 350, 232, 282);
    cairo_curve_to(cr, 262, 234, 318, 228, 356, 238);
    ag::strokeRound(cr, kSkinShade.darker(0.12), 9);
    cairo_move_to(cr, 516, 640);
    cairo_curve_to(cr, 456, 694, 312, 696, 246, 640);
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.45), 5);
    // Lobe, with its crease.
    ag::ellipse(cr, 462, 232, 52, 34);
    ag::fillRadial(cr, 462, 232, 52, kBlush.alpha(0.25), kBlush.alpha(0));
    cairo_move_to(cr, 400, 262);
    cairo_curve_to(cr, 440, 244, 490, 248, 522, 272);
    ag::strokeRound(cr, kSkinShade, 5);
    // The antihelix: a raised ridge around the bowl, light on top, shadowed toward the bowl.
    ag::ellipse(cr, kCanalX, kCanalY, kCanalRx + 18, kCanalRy + 18);
    ag::strokeRound(cr, kSkin.lighter(0.35), 10);
    ag::ellipse(cr, kCanalX, kCanalY, kCanalRx + 6, kCanalRy + 6);
    ag::setColor(cr, kSkinShade.darker(0.3));
    cairo_fill(cr);
    // The opening over the canal: transparent, exactly the canal's ellipse at scale 1.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    ag::ellipse(cr, kCanalX, kCanalY, kCanalRx, kCanalRy);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Tragus, the little flap at the front of the opening (outside the opening).
    ag::ellipse(cr, 548, 430, 18, 46);
    ag::fillShaded(cr, kSkin, 470, 390, 4);
    ag::shine(cr, 320, 662, 70, 14, 0.35);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void drawPatientScene(cairo_t* cr, int character, Mood mood) {
    drawFace(cr, character, mood);
    drawEyeWhite(cr);
    drawEyeball(cr, character);
    drawEyelid(cr, 1);
    drawEyebrow(cr, character, mood);
    drawHair(cr, character);
    drawEarInner(cr);
    drawEarCanal(cr, 0.22);
    drawEarBig(cr);
}

void drawPortrait(cairo_t* cr, double x, double y, double scale, int character) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double k = 0.36 * scale;
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -480, -470);
    drawPatientScene(cr, character);
    cairo_restore(cr);
}

void drawWalker(cairo_t* cr, double x, double groundY, int character, int step) {
    const Look look = lookOf(character);
    const double s = step == 0 ? 1 : -1;
    // Legs and shoes.
    for (int i = 0; i < 2; ++i) {
        const double swing = (i == 0 ? 1 : -1) * s * 22;
        const double hx = x - 5 + i * 16, hy = groundY - 150;
        const double fx = hx + swing, fy = groundY - 18;
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, fx, fy);
        ag::strokeRound(cr, kInk, 30);
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, fx, fy);
        ag::strokeRound(cr, i == 0 ? ag::rgb(0x3d5a98) : ag::rgb(0x4a6bb0), 22);
        ag::roundRect(cr, fx - 16, fy - 8, 44, 24, 11);
        ag::fillOutlined(cr, ag::rgb(0xff5a5f), 4);
    }
    // Side view: the far arm behind the body, the near arm in front, swinging against the legs.
    auto arm = [&](int i) {
        const double swing = (i == 0 ? -1 : 1) * s * 34;
        const double sx = x, sy = groundY - 268;
        const double hx = sx + swing, hy = groundY - 168;
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + swing * 0.2, sy + 40, hx - swing * 0.2, hy - 30, hx, hy);
        ag::strokeRound(cr, kInk, 30);
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + swing * 0.2, sy + 40, hx - swing * 0.2, hy - 30, hx, hy);
        ag::strokeRound(cr, i == 0 ? look.shirt.darker(0.25) : look.shirt.lighter(0.1), 22);
        ag::circle(cr, hx, hy + 4, 15);
        ag::fillOutlined(cr, i == 0 ? kSkinShade : kSkin, 4);
    };
    arm(0);
    ag::roundRect(cr, x - 66, groundY - 292, 132, 166, 46);
    ag::fillShaded(cr, look.shirt, groundY - 292, groundY - 126, 5);
    ag::roundRect(cr, x - 40, groundY - 250, 80, 30, 12);
    ag::setColor(cr, ag::rgb(0xffffff, 0.35));
    cairo_fill(cr);
    arm(1);
    // The head, a bit bobbing with the step; its shoulders are hidden by the body.
    cairo_save(cr);
    cairo_rectangle(cr, x - 200, 0, 400, groundY - 275);
    cairo_clip(cr);
    drawPortrait(cr, x + 4, groundY - 395 + (step == 0 ? 0 : 6), 1.02, character);
    cairo_restore(cr);
}

} // namespace art
