// Title screen and character selection.
#include "assets/art/art.h"
#include "assets/art/common.h"
#include "assets/art/people.h"

#include <string>
#include <vector>

namespace art {

namespace {

// The point (x, y) is the centre of the left puff, not of the cloud: the shape reaches from x -
// 30s to x + 103s, so at s = 1.2 and x = 80 it spans 44 to about 204. The three circles and the
// flat base are gathered into one path and filled once, because separate fills at 0.92 alpha would
// show brighter patches where they overlap.
void cloud(cairo_t* cr, double x, double y, double s) {
    ag::circle(cr, x, y, 30 * s);
    ag::circle(cr, x + 35 * s, y - 12 * s, 38 * s);
    ag::circle(cr, x + 75 * s, y, 28 * s);
    ag::roundRect(cr, x - 10 * s, y - 5 * s, 100 * s, 32 * s, 16 * s);
    ag::setColor(cr, ag::rgb(0xffffff, 0.92));
    cairo_fill(cr);
}

void titleSky(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // The gradient runs down the whole canvas height and its stops are fractions of it, so the sky
    // stretches with the image, while the sun and clouds below stay at fixed coordinates.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.67, 0.88, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.95, 1.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Sun with soft rays.
    ag::circle(cr, 610, 300, 150);
    // The glow goes from 0.9 alpha at the centre to nothing at radius 150, so its edge melts into
    // the sky. The solid disc comes after it and covers the middle; its shading limits 238 and 362
    // are 300 - 62 and 300 + 62, the disc's top and bottom.
    ag::fillRadial(cr, 610, 300, 150, ag::rgb(0xfff3a0, 0.9), ag::rgb(0xfff3a0, 0));
    ag::circle(cr, 610, 300, 62);
    ag::fillShaded(cr, ag::rgb(0xffd23f), 238, 362, 0);
    cloud(cr, 80, 420, 1.2);
    cloud(cr, 430, 200, 0.9);
    cloud(cr, 560, 520, 1.1);
    cloud(cr, 250, 620, 0.7);
}

// Paints from back to front: far hills, near hills, clinic, flowers. Heights are measured up from
// the bottom edge through h, but the horizontal coordinates assume a canvas 768 units wide, so
// another width would need new curves. Nothing paints the whole canvas, which is what leaves the
// sky visible above the hills.
void titleFront(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    // Far hills, near hills, a path: the sky shows through above them.
    cairo_move_to(cr, 0, h - 430);
    cairo_curve_to(cr, 200, h - 560, 380, h - 380, 520, h - 470);
    cairo_curve_to(cr, 640, h - 540, 720, h - 470, 768, h - 500);
    cairo_line_to(cr, 768, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0x8fd16a), h - 560, h - 300, 0);
    cairo_move_to(cr, 0, h - 300);
    cairo_curve_to(cr, 250, h - 380, 480, h - 250, 768, h - 340);
    cairo_line_to(cr, 768, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0x5cbc48), h - 380, h, 0);
    // The clinic on the far hill.
    const double bx = 500, by = h - 500;
    ag::roundRect(cr, bx, by, 200, 120, 10);
    ag::fillShaded(cr, ag::rgb(0xfff6e8), by, by + 120, 4);
    cairo_move_to(cr, bx - 15, by + 5);
    cairo_line_to(cr, bx + 100, by - 60);
    cairo_line_to(cr, bx + 215, by + 5);
    cairo_close_path(cr);
    ag::fillOutlined(cr, ag::rgb(0xff6f61), 4);
    ag::heart(cr, bx + 100, by - 18, 34);
    ag::fillOutlined(cr, ag::rgb(0xff4f7b), 2);
    ag::roundRect(cr, bx + 82, by + 60, 36, 60, 6);
    ag::fillOutlined(cr, ag::rgb(0x6fb8ff), 3);
    for (int i = 0; i < 2; ++i) {
        ag::roundRect(cr, bx + 22 + i * 128, by + 30, 34, 34, 5);
        ag::fillOutlined(cr, ag::rgb(0xbfe6ff), 3);
    }
    // Flowers and grass tufts in the meadow.
    ag::Rng rng(7);
    for (int i = 0; i < 40; ++i) {
        // The near hill's edge stays at h - 300 or higher, so starting at h - 260 keeps the
        // flowers on the grass even with petals reaching 13 units out.
        const double x = rng.range(10, 758), y = rng.range(h - 260, h - 20);
        const ag::Color colors[] = {ag::rgb(0xff6f91), ag::rgb(0xffd23f), ag::rgb(0xffffff),
                                    ag::rgb(0xb088ff)};
        const ag::Color col = colors[i % 4];
        // Five petals of radius 6 sit 72 degrees apart, 7 units from the centre. They share one
        // path and one fill, and the orange centre is painted afterwards so that it lies on top.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            ag::circle(cr, x + std::cos(a) * 7, y + std::sin(a) * 7, 6);
        }
        ag::setColor(cr, col);
        cairo_fill(cr);
        ag::circle(cr, x, y, 4);
        ag::setColor(cr, ag::rgb(0xffa630));
        cairo_fill(cr);
    }
}

// Foliage entering from a top corner: tree1 hangs from the left edge, tree2 from the right.
void tree(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    // Only the exact name tree1.png gives the left version; any other name falls through to the
    // right one. The branch and leaf positions are mirrored by measuring from w instead of from 0.
    const bool left = s.name == "tree1.png";
    const double w = c.width();
    const double sx = left ? 0 : w;
    cairo_move_to(cr, sx, 40);
    cairo_curve_to(cr, left ? 80 : w - 80, 60, left ? 150 : w - 150, 120, left ? 190 : w - 190,
                   200);
    ag::strokeRound(cr, ag::rgb(0x8a5a33), 18);
    // Separate seeds keep the two trees from being plain mirror images of each other.
    ag::Rng rng(left ? 11 : 12);
    const ag::Color greens[] = {ag::rgb(0x3fa34d), ag::rgb(0x55c062), ag::rgb(0x6fd36b)};
    for (int i = 0; i < 14; ++i) {
        // With 14 clumps, dividing by 13 makes t run from exactly 0 to 1. For the left tree that
        // places the first clump at x = 30 and the last at w - 60, while the sine lets the row sag
        // by up to 70 units in the middle.
        const double t = i / 13.0;
        const double x = left ? 30 + t * (w - 90) : w - 30 - t * (w - 90);
        const double y = 30 + std::sin(t * kPi) * 70 + rng.range(-20, 30);
        ag::blob(cr, x, y, rng.range(42, 62), rng.range(36, 50), 0.12, 9, rng);
        ag::fillShaded(cr, greens[i % 3], y - 50, y + 50, 4);
    }
    // The fruits are scattered after the leaves so that they stay in front, each with a small
    // highlight up and to the left of its centre.
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(30, w - 30), y = rng.range(30, 150);
        ag::circle(cr, x, y, 8);
        ag::fillOutlined(cr, ag::rgb(0xff5a5f), 2);
        ag::shine(cr, x - 2, y - 3, 3, 2, 0.8);
    }
}

// Works in two passes: the first measures the letters to learn the total width, the second draws
// them centred on cx. The word is split byte by byte, so it has to be plain ASCII; a multibyte
// UTF-8 letter would be cut into pieces.
void titleWord(cairo_t* cr, const std::string& word, double cx, double cy, double size,
               int colorOffset) {
    const ag::Color colors[] = {ag::rgb(0xff5a5f), ag::rgb(0xffb400), ag::rgb(0x2ec4b6),
                                ag::rgb(0x3a86ff), ag::rgb(0x9b5de5), ag::rgb(0xff6fb5)};
    // Letters advance by their own widths plus a little air, so narrow ones don't leave gaps.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Font face and size must be set before the measuring loop, since cairo_text_extents answers
    // for the font that is current at that moment.
    cairo_set_font_size(cr, size);
    std::vector<double> adv;
    double total = 0;
    for (char c : word) {
        cairo_text_extents_t e;
        const std::string ch(1, c);
        cairo_text_extents(cr, ch.c_str(), &e);
        adv.push_back(e.x_advance + size * 0.08);
        total += adv.back();
    }
    // The cursor moves half an advance before a letter and half after it, so it stands at the
    // middle of the letter's slot when drawing. With advances 60 and 40 around cx = 200, the row
    // starts at 150 and the letters sit at 180 and 230.
    double x = cx - total / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string ch(1, word[i]);
        x += adv[i] / 2;
        // Even letters tilt one way and rise 4 units, odd ones tilt the other way and drop 4.
        // Translating before rotating turns a letter about its own place; the restore afterwards
        // keeps the tilts from adding up along the word.
        const double tilt = ((i % 2) ? 1 : -1) * 0.06;
        cairo_save(cr);
        cairo_translate(cr, x, cy + ((i % 2) ? 4 : -4));
        cairo_rotate(cr, tilt);
        // The purple copy sits 6 units lower with an outline twice as thick as the white one, and
        // goes first so that it shows as a rim and shadow behind the coloured letter.
        ag::text(cr, ch, 0, 6, size, ag::rgb(0x5b2a86), ag::rgb(0x5b2a86), size * 0.28);
        ag::text(cr, ch, 0, 0, size, colors[(i + colorOffset) % 6], ag::rgb(0xffffff), size * 0.14);
        cairo_restore(cr);
        x += adv[i] / 2;
    }
}

void title(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // A cloud-shaped plate behind the letters keeps them readable over the sky and trees.
    ag::Rng rng(3);
    ag::blob(cr, c.cx(), c.cy() + 8, 262, 104, 0.06, 14, rng);
    ag::setColor(cr, ag::rgb(0xffffff, 0.85));
    // Preserving the path lets the blue outline follow the same random blob; a plain cairo_fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    ag::strokeRound(cr, ag::rgb(0x7fc8ff), 6);
    titleWord(cr, "EAR", c.cx() - 40, 72, 96, 0);
    // Offset 3 continues the palette where EAR stopped: its letters take colours 0 to 2, so the
    // first C takes colour 3 and the fourth letter wraps round to colour 0.
    titleWord(cr, "CLINIC", c.cx() + 10, 168, 80, 3);
    // A little stethoscope heart on the side.
    ag::heart(cr, c.cx() + 150, 66, 58);
    ag::fillOutlined(cr, ag::rgb(0xff4f7b), 4);
    ag::shine(cr, c.cx() + 138, 56, 10, 6, 0.8);
}

void playBig(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x4cd964));
    cairo_t* cr = c.cr();
    // The triangle reaches 0.7r left and 1.1r right of the centre. This puts its centre of mass at
    // -0.1r, close to the middle of the button, so the arrow looks balanced.
    const double r = c.width() * 0.22;
    cairo_move_to(cr, c.cx() - r * 0.7, c.cy() - r - 1);
    cairo_line_to(cr, c.cx() + r * 1.1, c.cy() - 1);
    cairo_line_to(cr, c.cx() - r * 0.7, c.cy() + r - 1);
    cairo_close_path(cr);
    ag::fillOutlined(cr, kWhite, 0);
    // The same triangle is traced again for its green edge, so a change to one set of corners has
    // to be made to the other.
    cairo_move_to(cr, c.cx() - r * 0.7, c.cy() - r - 1);
    cairo_line_to(cr, c.cx() + r * 1.1, c.cy() - 1);
    cairo_line_to(cr, c.cx() - r * 0.7, c.cy() + r - 1);
    cairo_close_path(cr);
    ag::strokeRound(cr, ag::rgb(0x2b8a3e), 5);
}

// The shape reaches from x - 20s to x + 6s, with y on its axis of symmetry. Callers therefore
// shift x to the left to leave room for the waves or the cross.
void speaker(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 20 * s, y - 9 * s);
    cairo_line_to(cr, x - 8 * s, y - 9 * s);
    cairo_line_to(cr, x + 6 * s, y - 22 * s);
    cairo_line_to(cr, x + 6 * s, y + 22 * s);
    cairo_line_to(cr, x - 8 * s, y + 9 * s);
    cairo_line_to(cr, x - 20 * s, y + 9 * s);
    cairo_close_path(cr);
    ag::setColor(cr, kWhite);
    cairo_fill(cr);
}

void soundOn(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0xff9f1c));
    cairo_t* cr = c.cr();
    // The symbol is designed for a button 104 units wide and scaled from there: a width of 208
    // gives s = 2 and doubles offsets and line widths alike.
    const double s = c.width() / 104.0;
    speaker(cr, c.cx() - 8 * s, c.cy(), s);
    for (int i = 0; i < 2; ++i) {
        // A new sub-path stops cairo_arc from joining the arc to an earlier current point with a
        // straight line. Both arcs are centred on the mouth of the cone (-8 + 6 = -2) and open to
        // the right, with radii 14s and 24s.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.cx() - 2 * s, c.cy(), (14 + i * 10) * s, -0.9, 0.9);
        ag::strokeRound(cr, kWhite, 4.5 * s);
    }
}

void soundOff(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0xa0a8b8));
    cairo_t* cr = c.cr();
    const double s = c.width() / 104.0;
    speaker(cr, c.cx() - 12 * s, c.cy(), s);
    // The speaker ends at cx - 6s and the cross begins at cx + 7s, so the two marks stay apart at
    // any button size.
    const double x = c.cx() + 16 * s, y = c.cy();
    cairo_move_to(cr, x - 9 * s, y - 9 * s);
    cairo_line_to(cr, x + 9 * s, y + 9 * s);
    cairo_move_to(cr, x + 9 * s, y - 9 * s);
    cairo_line_to(cr, x - 9 * s, y + 9 * s);
    ag::strokeRound(cr, ag::rgb(0xff3b30), 6 * s);
}

void more(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x9b5de5));
    cairo_t* cr = c.cr();
    const double s = c.width() / 120.0;
    const ag::Color tiles[] = {ag::rgb(0xffd23f), ag::rgb(0x4cd964), ag::rgb(0x3a86ff),
                               ag::rgb(0xff5a5f)};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so i = 2 is the lower left
        // tile. Tiles 26 wide starting at -30 and 4 cover -30 to -4 and 4 to 30, an even grid with
        // a gap of 8 round the centre.
        const double x = c.cx() + ((i % 2) ? 4 : -30) * s, y = c.cy() + ((i / 2) ? 4 : -30) * s;
        ag::roundRect(cr, x, y, 26 * s, 26 * s, 7 * s);
        ag::fillOutlined(cr, tiles[i], 2.5 * s);
    }
}

void selectionBg(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Wallpaper with soft stripes and a row of little hearts.
    ag::setColor(cr, ag::rgb(0xe7f6ff));
    cairo_paint(cr);
    // The stripes repeat every 52 units, and the sixteenth starts at 780. The rectangles collect
    // in one path, so a single fill after the loop colours them together.
    for (int i = 0; i < 16; ++i) {
        cairo_rectangle(cr, i * 52, 0, 24, h);
    }
    ag::setColor(cr, ag::rgb(0xd4eeff));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        ag::heart(cr, 40 + i * 88, 250, 22);
        ag::setColor(cr, ag::rgb(0xffb3c6));
        cairo_fill(cr);
    }
    // A window with sky and a wall clock.
    ag::roundRect(cr, 90, 330, 300, 230, 16);
    ag::fillOutlined(cr, ag::rgb(0xffffff), 8);
    ag::roundRect(cr, 108, 348, 264, 194, 8);
    ag::fillShaded(cr, ag::rgb(0x8fd3ff), 348, 542, 0);
    // No clip is set here, so the clouds have to be placed and sized to fit inside the pane. The
    // white cross bars follow them and pass in front.
    cloud(cr, 150, 420, 0.6);
    cloud(cr, 270, 470, 0.5);
    cairo_move_to(cr, 240, 348);
    cairo_line_to(cr, 240, 542);
    cairo_move_to(cr, 108, 445);
    cairo_line_to(cr, 372, 445);
    ag::strokeRound(cr, ag::rgb(0xffffff), 8);
    ag::circle(cr, 420, 150, 52);
    ag::fillOutlined(cr, ag::rgb(0xffffff), 7);
    cairo_move_to(cr, 420, 150);
    cairo_line_to(cr, 420, 114);
    cairo_move_to(cr, 420, 150);
    cairo_line_to(cr, 446, 162);
    ag::strokeRound(cr, ag::rgb(0x444444), 6);
    // The floor.
    cairo_rectangle(cr, 0, h - 330, w, 330);
    ag::fillShaded(cr, ag::rgb(0xf2c894), h - 330, h, 0);
    // Each board line leans 60 units to the left on its way down. The lines are gathered first and
    // stroked once after the loop.
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, i * 96, h - 330);
        cairo_line_to(cr, i * 96 - 60, h);
    }
    ag::strokeRound(cr, ag::rgb(0xd9a66c), 3);
}

// The stage the chosen patient walks onto; its top edge (the plank's far edge) is where the
// patient's feet land.
void selectionShelf(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The plank starts 20 units outside the canvas and ends 20 beyond it, which pushes its rounded
    // ends out of sight and makes it look continuous.
    ag::roundRect(cr, -20, 2, w + 40, 60, 12);
    ag::fillShaded(cr, ag::rgb(0xd89a5b), 2, 62, 5);
    // The front starts at 58, four units above the plank's lower edge at 62, so that it covers the
    // rounded bottom and leaves no gap.
    cairo_rectangle(cr, 0, 58, w, h - 58);
    ag::fillShaded(cr, ag::rgb(0xb06d35), 58, h, 0);
    for (int i = 0; i < 3; ++i) {
        const double y = 110 + i * 70;
        ag::roundRect(cr, 24, y, w - 48, 46, 12);
        ag::fillShaded(cr, ag::rgb(0xc88248), y, y + 46, 3);
    }
    // The words sit left of the thumbnail strip, which comes down over the right side.
    ag::text(cr, "Choose your patient!", 250, 34, 30, kWhite, ag::rgb(0x8a4f22), 6, 420);
}

void thumbHeader(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 10, 10, c.width() - 20, c.height() - 20, 28);
    ag::fillShaded(cr, ag::rgb(0xffd23f), 10, c.height() - 10, 5);
    ag::heart(cr, c.cx(), c.cy() - 20, 80);
    ag::fillOutlined(cr, ag::rgb(0xff4f7b), 4);
    ag::text(cr, "Patients", c.cx(), c.cy() + 52, 30, kWhite, ag::rgb(0xb07a00), 6, c.width() - 40);
}

void thumbPatient(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const ag::Color frames[] = {ag::rgb(0x4aa3ff), ag::rgb(0x9b7bf0), ag::rgb(0xff7eb6),
                                ag::rgb(0x36c28b)};
    // Frame colours repeat every four patients: index 1 gives 4 % 4 = 0, the blue, and index 5
    // gives blue again. The index must not go below -3, or the remainder would turn negative and
    // miss the array.
    const ag::Color fc = frames[(s.index + 3) % 4];
    ag::roundRect(cr, 8, 8, c.width() - 16, c.height() - 16, 30);
    ag::fillShaded(cr, fc.lighter(0.55), 8, c.height() - 8, 0);
    // The clip cuts the portrait to the rounded card. It has to be undone before the frame is
    // drawn, otherwise the outer half of the 8 unit stroke would be cut off; the frame then hides
    // the clipped edge.
    cairo_save(cr);
    ag::roundRect(cr, 8, 8, c.width() - 16, c.height() - 16, 30);
    cairo_clip(cr);
    drawPortrait(cr, c.cx(), c.cy() + 14, 0.92, s.index);
    cairo_restore(cr);
    ag::roundRect(cr, 8, 8, c.width() - 16, c.height() - 16, 30);
    ag::strokeRound(cr, fc.darker(0.3), 8);
    ag::shine(cr, 60, 34, 40, 12, 0.5);
}

// Both walking frames pass the same anchor, the bottom centre of the canvas, and differ only in
// step.
void walker(ag::Canvas& c, const ag::ImageSpec& s, int step) {
    drawWalker(c.cr(), c.cx(), c.height(), s.index, step);
}
void walkerA(ag::Canvas& c, const ag::ImageSpec& s) {
    walker(c, s, 0);
}
void walkerB(ag::Canvas& c, const ag::ImageSpec& s) {
    walker(c, s, 1);
}

} // namespace

// Ties each key to the function that paints it. The drawers share one signature so the table can
// hold them, but only tree, thumbPatient and the two walker functions read the image spec; for the
// rest the canvas size is the sole input.
void addFrontArt(ag::DrawerTable& t) {
    t.add("title_sky", titleSky);
    t.add("title_front", titleFront);
    t.add("tree", tree);
    t.add("title", title);
    t.add("play_big", playBig);
    t.add("sound_on", soundOn);
    t.add("sound_off", soundOff);
    t.add("more", more);
    t.add("selection_bg", selectionBg);
    t.add("selection_shelf", selectionShelf);
    t.add("thumb_header", thumbHeader);
    t.add("thumb_patient", thumbPatient);
    t.add("walker_a", walkerA);
    t.add("walker_b", walkerB);
}

} // namespace art
