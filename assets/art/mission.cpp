// The inner-ear mission: the dark mask with its round window, the inner-ear picture in ten
// layers, the joystick, the progress bar, the hint balloons and the five probe tools.
#include "assets/art/art.h"
#include "assets/art/common.h"

#include <string>

namespace art {

namespace {

// The view circle's image (Round.png) is 240 units wide and the scene shows it at 1.19 x, so
// the window in the mask has a radius of 1.19 x 120 units.
constexpr double kViewRadius = 1.19 * 120;

void darkMask(ag::Canvas& c, const ag::ImageSpec&) {
    // Twice the window in each direction, so the mask covers the screen wherever the view goes.
    cairo_t* cr = c.cr();
    // R is the full diagonal, twice the distance from the centre to a corner, so the gradient's
    // last stop lies well outside the image.
    const double R = std::hypot(c.width(), c.height());
    cairo_pattern_t* p = cairo_pattern_create_radial(c.cx(), c.cy(), 0, c.cx(), c.cy(), R);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    // Gradient stops are fractions of R, so the radii in units are divided by it. On a 600 x 800
    // canvas R is 1000: the mask is clear up to 0.1328 and solid from 0.1448, which makes a soft
    // edge 12 units wide.
    cairo_pattern_add_color_stop_rgba(p, (kViewRadius - 10) / R, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, (kViewRadius + 2) / R, 0.02, 0.01, 0.03, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.01, 0.03, 1);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The ring lies at the radius where the mask becomes solid, so this value and the third
    // gradient stop belong together.
    ag::circle(cr, c.cx(), c.cy(), kViewRadius + 2);
    ag::strokeRound(cr, ag::rgb(0x7fdcff, 0.5), 4);
}

void viewCircle(ag::Canvas& c, const ag::ImageSpec&) {
    // Pulling the radius in by 3 leaves room for half of the 5 unit stroke: on a 240 wide image
    // the ring ends at 117 + 2.5 = 119.5, just inside the edge.
    ag::circle(c.cr(), c.cx(), c.cy(), c.width() / 2.0 - 3);
    ag::strokeRound(c.cr(), ag::rgb(0x7fdcff), 5);
}

void joystickBase(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // The rim and the inner disc follow the canvas width through r, but the arrows keep a fixed
    // size and only move with the rim.
    const double r = c.width() / 2.0 - 4;
    ag::circle(cr, c.cx(), c.cy(), r);
    ag::fillShaded(cr, ag::rgb(0x5c6bc0, 0.9), c.cy() - r, c.cy() + r, 5);
    ag::circle(cr, c.cx(), c.cy(), r * 0.62);
    ag::setColor(cr, ag::rgb(0x3949ab, 0.9));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // One arrow is described pointing up, with its tip 10 units inside the rim, and turned by
        // a quarter circle per pass. Save and restore start each pass from the untouched canvas;
        // without them the shifts and turns would pile up.
        cairo_save(cr);
        cairo_translate(cr, c.cx(), c.cy());
        cairo_rotate(cr, i * kPi / 2);
        cairo_move_to(cr, -14, -r + 26);
        cairo_line_to(cr, 0, -r + 10);
        cairo_line_to(cr, 14, -r + 26);
        cairo_close_path(cr);
        ag::setColor(cr, ag::rgb(0xffffff, 0.85));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void joystickKnob(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0 - 3;
    ag::circle(cr, c.cx(), c.cy(), r);
    ag::fillShaded(cr, ag::rgb(0xff5a5f), c.cy() - r, c.cy() + r, 4);
    ag::shine(cr, c.cx() - r * 0.3, c.cy() - r * 0.35, r * 0.4, r * 0.25, 0.8);
}

// Picture 9 is the back wall, 0 the nearest detail; all ten lie on top of each other.
void innerEar(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Seeding from the index gives each layer its own scatter. The vessels and nerves share a case
    // below, and this is what keeps them from following the same lines.
    ag::Rng rng(static_cast<std::uint64_t>(s.index) + 40);
    switch (s.index) {
    // The back wall is the one layer that paints its whole canvas; the others draw separate
    // shapes, leaving gaps through which the layers behind can be seen.
    case 9: {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 50, w / 2, h / 2, h * 0.7);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.55, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.22, 0.3);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        break;
    }
    case 8: // soft folds of the canal wall
        for (int i = 0; i < 9; ++i) {
            const double y = 60 + i * 115;
            // The folds begin and end 20 units outside the canvas, more than half of the 26 unit
            // stroke, so their ends are not seen.
            cairo_move_to(cr, -20, y);
            cairo_curve_to(cr, 200, y - 60, 560, y + 60, w + 20, y - 10);
            ag::strokeRound(cr, ag::rgb(0xc94f62, 0.45), 26);
        }
        break;
    case 7: { // the cochlea's spiral
        cairo_new_sub_path(cr);
        for (int i = 0; i < 240; ++i) {
            // The angle reaches about 19.1 radians, a little over three turns, while the radius
            // grows from 12 to about 120. One turn widens the spiral by about 35 units, so the 22
            // unit band leaves a visible gap between its coils.
            const double a = i * 0.08, r = 12 + i * 0.45;
            cairo_line_to(cr, 560 + std::cos(a) * r, 300 + std::sin(a) * r);
        }
        ag::strokeRound(cr, ag::rgb(0xffc2a8), 22);
        cairo_new_sub_path(cr);
        // The same spiral is traced again for the thin darker line along the middle of the band.
        // Its formula must stay equal to the one above, or the line drifts off the band.
        for (int i = 0; i < 240; ++i) {
            const double a = i * 0.08, r = 12 + i * 0.45;
            cairo_line_to(cr, 560 + std::cos(a) * r, 300 + std::sin(a) * r);
        }
        ag::strokeRound(cr, ag::rgb(0xe88a78), 6);
        break;
    }
    case 6: // semicircular canals
        for (int i = 0; i < 3; ++i) {
            // The ovals step down to the right, growing narrower and taller: from radii 90 x 60
            // for the first to 70 x 76 for the last.
            ag::ellipse(cr, 190 + i * 60, 250 + i * 40, 90 - i * 10, 60 + i * 8);
            ag::strokeRound(cr, ag::rgb(0xffd8c2, 0.9), 16);
        }
        break;
    case 5: // the little bones
        for (int i = 0; i < 3; ++i) {
            const double x = 250 + i * 110, y = 760 - i * 30;
            ag::roundRect(cr, x - 20, y - 60, 40, 120, 20);
            ag::fillShaded(cr, ag::rgb(0xfff1dc), y - 60, y + 60, 4);
            // The round head is centred on the upper end of the shaft and painted after it, which
            // hides the join.
            ag::circle(cr, x, y - 60, 26);
            ag::fillShaded(cr, ag::rgb(0xfff1dc), y - 86, y - 34, 4);
        }
        break;
    case 4: // blood vessels
    // Vessels and nerves use the same random walk, seven lines of six steps with up to 90 units
    // per axis in a step. Only the colour and width depend on the index.
    case 3: // nerves
        for (int i = 0; i < 7; ++i) {
            double x = rng.range(0, w), y = rng.range(0, h);
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 6; ++k) {
                x += rng.range(-90, 90);
                y += rng.range(-90, 90);
                cairo_line_to(cr, x, y);
            }
            ag::strokeRound(cr, s.index == 4 ? ag::rgb(0xb3172f, 0.6) : ag::rgb(0xffe066, 0.55),
                            s.index == 4 ? 6 : 4);
        }
        break;
    case 2: // bumps of the skin
        for (int i = 0; i < 40; ++i) {
            // Each bump is filled on its own, so the translucent colour grows denser where bumps
            // overlap.
            ag::circle(cr, rng.range(0, w), rng.range(0, h), rng.range(8, 20));
            ag::setColor(cr, ag::rgb(0xffb3a7, 0.35));
            cairo_fill(cr);
        }
        break;
    case 1: // tiny hairs
        for (int i = 0; i < 60; ++i) {
            const double x = rng.range(0, w), y = rng.range(0, h), a = rng.range(0, 2 * kPi);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * 14, y + std::sin(a) * 14);
            ag::strokeRound(cr, ag::rgb(0x7a3030, 0.5), 2);
        }
        break;
    // This branch draws picture 0, and it also takes any index outside 1 to 9.
    default: // wet glints
        for (int i = 0; i < 30; ++i) {
            ag::shine(cr, rng.range(0, w), rng.range(0, h), rng.range(6, 14), rng.range(3, 6), 0.5);
        }
        break;
    }
}

void balloon(cairo_t* cr, double w, double h) {
    // The body ends at h - 24, while the tail starts at h - 28. The overlap of 4 units joins them
    // without a seam, and the tip at h - 4 stays inside the canvas.
    ag::roundRect(cr, 6, 6, w - 12, h - 30, 24);
    cairo_move_to(cr, 30, h - 28);
    cairo_line_to(cr, 22, h - 4);
    cairo_line_to(cr, 58, h - 28);
    ag::setColor(cr, ag::rgb(0xffffff, 0.95));
    // The path is kept after filling so that the blue outline can also follow the two sides of the
    // tail.
    cairo_fill_preserve(cr);
    ag::roundRect(cr, 6, 6, w - 12, h - 30, 24);
    ag::strokeRound(cr, ag::rgb(0x3a86ff), 5);
}

void hintBalloon(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    balloon(cr, w, h);
    const std::string& n = s.name;
    // This word and the yellow are what remains when no name below matches, so a misspelt or new
    // file name quietly gets the "Pop it!" balloon.
    std::string word = "Pop it!";
    ag::Color col = ag::rgb(0xf2c94c);
    if (n == "Ear_bud_hint.png") {
        word = "Wipe dirt!";
        col = ag::rgb(0x8d6e3f);
    } else if (n == "Germs_hint.png") {
        word = "Zap germs!";
        col = ag::rgb(0x8bd346);
    } else if (n == "Tumer_bern_hint.png") {
        word = "Burn it!";
        col = ag::rgb(0xe0703a);
    } else if (n == "Tumer_light_hint.png") {
        word = "Laser it!";
        col = ag::rgb(0x9b5de5);
    }
    // The length of the name serves as the seed, for example 14 for Germs_hint.png and 16 for
    // Ear_bud_hint.png. Names of equal length would get the same blob outline.
    ag::Rng rng(n.size());
    ag::blob(cr, 38, 48, 20, 18, 0.12, 8, rng);
    ag::fillShaded(cr, col, 30, 66, 3);
    ag::text(cr, word, w * 0.63, 48, 22, ag::rgb(0x3a86ff), kWhite, 0, w * 0.56);
}

void progressBack(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 2, 2, c.width() - 4, c.height() - 4, 22);
    ag::fillShaded(cr, ag::rgb(0x3949ab), 2, c.height(), 4);
    // The dark channel is inset by 12 with corner radius 14. progressFill uses the same rectangle,
    // so the two have to change together for the fill to sit in its channel.
    ag::roundRect(cr, 12, 12, c.width() - 24, c.height() - 24, 14);
    ag::setColor(cr, ag::rgb(0x1a1f45));
    cairo_fill(cr);
}

void progressFill(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 12, 12, c.width() - 24, c.height() - 24, 14);
    // The gradient starts at the bottom edge, so stop 0, the green, is the low end and the yellow
    // is the top.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c.height(), 0, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.85, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.85, 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void progressGlass(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // Seven ticks split the channel into eighths, leaving out both ends. With a height of 424 the
    // channel is 400 long, and the first tick falls at 12 + 50 = 62.
    for (int i = 1; i < 8; ++i) {
        const double y = 12 + i * (c.height() - 24) / 8.0;
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 24, y);
    }
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.6), 3);
    ag::roundRect(cr, 16, 18, 8, c.height() - 36, 4);
    ag::setColor(cr, ag::rgb(0xffffff, 0.3));
    cairo_fill(cr);
}

void budLying(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 16, c.cy() + 8);
    cairo_line_to(cr, c.width() - 16, c.cy() - 8);
    ag::strokeRound(cr, ag::rgb(0x5aa0d8), 8);
    for (int i = 0; i < 2; ++i) {
        // The tips repeat the end points of the stick: left and 8 lower for i = 0, right and 8
        // higher for i = 1. They are painted after the stick to cover its ends.
        const double x = i ? c.width() - 16 : 16, y = c.cy() + (i ? -8 : 8);
        ag::ellipse(cr, x, y, 14, 9);
        ag::fillShaded(cr, kWhite, y - 9, y + 9, 2.5);
    }
}

// The ray gun points left; its muzzle is at the left edge, 55 units below the top.
void gunShape(cairo_t* cr, double w, double h, double k) {
    ag::roundRect(cr, w * 0.62, h * 0.42, w * 0.2, h * 0.52, 10 * k);
    ag::fillShaded(cr, ag::rgb(0x2e7d32), h * 0.42, h, 4 * k);
    ag::roundRect(cr, w * 0.16, h * 0.22, w * 0.8, h * 0.34, 16 * k);
    ag::fillShaded(cr, ag::rgb(0x66bb6a), h * 0.22, h * 0.56, 4 * k);
    ag::roundRect(cr, 2, h * 0.34, w * 0.2, h * 0.13, 5 * k);
    ag::fillOutlined(cr, ag::rgb(0xc0ca33), 3 * k);
    for (int i = 0; i < 3; ++i) {
        ag::circle(cr, w * (0.42 + i * 0.12), h * 0.39, 5 * k);
        ag::fillOutlined(cr, ag::rgb(0xffeb3b), 2 * k);
    }
}

// The factor 0.8 gives this picture finer outlines and smaller lamps than the one drawn by gun.
void gunLying(ag::Canvas& c, const ag::ImageSpec&) {
    gunShape(c.cr(), c.width(), c.height(), 0.8);
}
void gun(ag::Canvas& c, const ag::ImageSpec&) {
    gunShape(c.cr(), c.width(), c.height(), 1.0);
}

// The burner points up: the flame comes out of the nozzle at the top centre.
void burnerShape(cairo_t* cr, double w, double h) {
    const double x = w / 2;
    ag::roundRect(cr, x - 9, 2, 18, h * 0.2, 5);
    ag::fillShaded(cr, kMetal, 2, h * 0.2, 3);
    ag::roundRect(cr, x - 16, h * 0.18, 32, h * 0.12, 6);
    ag::fillOutlined(cr, ag::rgb(0x777777), 3);
    ag::roundRect(cr, x - w * 0.4, h * 0.28, w * 0.8, h * 0.7, w * 0.3);
    ag::fillShaded(cr, ag::rgb(0x8e44ad), h * 0.28, h, 4);
    ag::circle(cr, x, h * 0.62, w * 0.16);
    ag::fillOutlined(cr, ag::rgb(0xff9f1c), 3);
}
// Draws the same shape as burner, so the two pictures can differ only through their canvas sizes.
void burnerStanding(ag::Canvas& c, const ag::ImageSpec&) {
    burnerShape(c.cr(), c.width(), c.height());
}
void burner(ag::Canvas& c, const ag::ImageSpec&) {
    burnerShape(c.cr(), c.width(), c.height());
}

// The laser pen points up; its emitter is 17 units left of the centre, under the beam.
void laserShape(cairo_t* cr, double w, double h) {
    // The offset of 17 holds for a width of 70 and scales with it: w = 70 puts the emitter's axis
    // at x = 18, w = 140 at 36. The other parts are placed from ex, so they move along with it.
    const double ex = w / 2 - 17 * (w / 70.0);
    ag::roundRect(cr, ex - 8, 2, 16, h * 0.16, 4);
    ag::fillShaded(cr, ag::rgb(0xff4d6d), 2, h * 0.16, 3);
    ag::roundRect(cr, ex - 16, h * 0.14, w * 0.64, h * 0.84, 14);
    ag::fillShaded(cr, ag::rgb(0x7e57c2), h * 0.14, h, 4);
    ag::roundRect(cr, ex + w * 0.4, h * 0.4, w * 0.22, h * 0.16, 6);
    ag::fillOutlined(cr, ag::rgb(0xffd23f), 3);
    ag::shine(cr, ex - 4, h * 0.45, 3, h * 0.2, 0.5);
}
void laserStanding(ag::Canvas& c, const ag::ImageSpec&) {
    laserShape(c.cr(), c.width(), c.height());
}
void laser(ag::Canvas& c, const ag::ImageSpec&) {
    laserShape(c.cr(), c.width(), c.height());
}

// The pin points down: its tip is the bottom centre.
void pin(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double x = c.cx();
    // The needle is stroked twice along one line, first wide and dark, then narrow and light,
    // which leaves a dark rim. Its upper end at 26 disappears under the head, which reaches down
    // to 29.
    cairo_move_to(cr, x, c.height() - 2);
    cairo_line_to(cr, x, 26);
    ag::strokeRound(cr, ag::rgb(0x6b7785), 6);
    cairo_move_to(cr, x, c.height() - 2);
    cairo_line_to(cr, x, 26);
    ag::strokeRound(cr, kMetal.lighter(0.3), 2.5);
    ag::circle(cr, x, 16, 13);
    ag::fillShaded(cr, ag::rgb(0xff5a5f), 3, 29, 3);
    ag::shine(cr, x - 4, 11, 4, 3, 0.9);
}

void pinStanding(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // With the origin moved to the canvas centre, the pin is described upright and then turned
    // clockwise by 0.35 radians, about 20 degrees, so its head leans to the right.
    cairo_translate(cr, c.cx(), c.cy());
    cairo_rotate(cr, 0.35);
    cairo_move_to(cr, 0, 48);
    cairo_line_to(cr, 0, -34);
    ag::strokeRound(cr, ag::rgb(0x6b7785), 6);
    ag::circle(cr, 0, -40, 15);
    ag::fillShaded(cr, ag::rgb(0xff5a5f), -55, -25, 3);
    cairo_restore(cr);
}

void laserBeam(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    // The two beam pictures differ in the width of the glow: 0.6 of the canvas for this name, 0.48
    // otherwise. Both glows are centred on w / 2, so swapping the pictures does not move the beam.
    const bool second = s.name == "Lasor_beem_2_2.png";
    const double w = c.width(), h = c.height();
    ag::roundRect(cr, w * (second ? 0.2 : 0.26), 0, w * (second ? 0.6 : 0.48), h, w * 0.25);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.2, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.3, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.2, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ag::roundRect(cr, w * 0.44, 0, w * 0.12, h, 3);
    ag::setColor(cr, ag::rgb(0xffffff, 0.9));
    cairo_fill(cr);
}

void gunBeam(ag::Canvas& c, const ag::ImageSpec& s) {
    // A zig-zag bolt; its left end is the point that hits the germs.
    cairo_t* cr = c.cr();
    const bool second = s.name == "Lasor_Beem 2.png";
    const double h = c.height();
    cairo_move_to(cr, 2, h / 2);
    for (int i = 1; i <= 8; ++i) {
        const double x = 2 + i * (c.width() - 4) / 8.0;
        // The comparison with second flips the zigzag. At i = 1 the first picture goes up to 0.2h
        // and the second goes down to 0.8h, so they mirror each other.
        const double y = h / 2 + (((i % 2) == 0) == second ? -1 : 1) * h * 0.3;
        // The last point returns to half height, so both ends of the bolt stay in place whichever
        // picture is shown.
        cairo_line_to(cr, x, i == 8 ? h / 2 : y);
    }
    ag::strokeRound(cr, ag::rgb(0xc6ff00, 0.5), 12);
    // The bolt is traced again with the same formula, now as a thin white core over the wide
    // half-transparent glow.
    cairo_move_to(cr, 2, h / 2);
    for (int i = 1; i <= 8; ++i) {
        const double x = 2 + i * (c.width() - 4) / 8.0;
        const double y = h / 2 + (((i % 2) == 0) == second ? -1 : 1) * h * 0.3;
        cairo_line_to(cr, x, i == 8 ? h / 2 : y);
    }
    ag::strokeRound(cr, ag::rgb(0xffffff), 4);
}

} // namespace

// The index selects the picture in innerEar, while hintBalloon, laserBeam and gunBeam compare the
// file name. Renaming one of those images therefore changes what is drawn unless the string in its
// function changes too.
void addMissionArt(ag::DrawerTable& t) {
    t.add("dark_mask", darkMask);
    t.add("view_circle", viewCircle);
    t.add("joystick_base", joystickBase);
    t.add("joystick_knob", joystickKnob);
    t.add("inner_ear", innerEar);
    t.add("hint_balloon", hintBalloon);
    t.add("progress_back", progressBack);
    t.add("progress_fill", progressFill);
    t.add("progress_glass", progressGlass);
    t.add("earbud_lying", budLying);
    t.add("gun_lying", gunLying);
    t.add("gun", gun);
    t.add("burner_standing", burnerStanding);
    t.add("burner", burner);
    t.add("laser_standing", laserStanding);
    t.add("laser", laser);
    t.add("pin", pin);
    t.add("pin_standing", pinStanding);
    t.add("laser_beam", laserBeam);
    t.add("gun_beam", gunBeam);
}

} // namespace art
