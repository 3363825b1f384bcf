// The bandage board of phase 2 and the dress-up scene: bandage designs, ear rings, ears and
// tattoos, with their thumbnails.
#include "assets/art/art.h"
#include "assets/art/common.h"

#include <string>

namespace art {

namespace {

const ag::Color kBright[] = {ag::rgb(0xff5a5f), ag::rgb(0xffb400), ag::rgb(0x2ec4b6),
                             ag::rgb(0x3a86ff), ag::rgb(0x9b5de5), ag::rgb(0xff6fb5),
                             ag::rgb(0x4cd964), ag::rgb(0xff9f1c)};

ag::Color bright(int i) {
    // In C++ the remainder keeps the sign of i, so 8 is added before the second remainder: -1
    // gives -1, then 7, the last colour. Callers can therefore pass k + 3 or k + i without a range
    // check.
    return kBright[((i % 8) + 8) % 8];
}

// --- bandages: design k (1 to 15) as a vertical strip filling (x, y, w, h)
void bandageDesign(cairo_t* cr, double x, double y, double w, double h, int k) {
    // Every third design is plain tan and the rest take a lightened palette colour. The pattern
    // below goes by k % 5 instead, and as 3 and 5 share no factor the fifteen designs get fifteen
    // different pairs of remainders.
    const ag::Color base = k % 3 == 0 ? ag::rgb(0xf4c28a) : bright(k).lighter(0.45);
    ag::roundRect(cr, x, y, w, h, w / 2);
    ag::fillShaded(cr, base, y, y + h, std::max(2.0, w * 0.06));
    cairo_save(cr);
    // The outline is traced again to serve as the clip. cairo_clip also empties the current path,
    // so the first mark starts clean.
    ag::roundRect(cr, x, y, w, h, w / 2);
    cairo_clip(cr);
    // Three places further on in a palette of eight is never the same entry as bright(k). Design 7
    // is based on entry 7 and gets marks from entry 10 % 8 = 2.
    const ag::Color mark = bright(k + 3);
    for (int i = 0; i < 6; ++i) {
        // Six rows, from 0.08 to 0.93 of the height. The second dot of the last row is centred at
        // 1.01, past the end of the strip, and the clip cuts it off.
        const double my = y + h * (0.08 + i * 0.17);
        switch (k % 5) {
        case 0:
            ag::circle(cr, x + w * 0.3, my, w * 0.09);
            ag::circle(cr, x + w * 0.7, my + h * 0.08, w * 0.09);
            ag::setColor(cr, mark);
            cairo_fill(cr);
            break;
        case 1:
            ag::heart(cr, x + w * 0.5, my, w * 0.3);
            ag::setColor(cr, mark);
            cairo_fill(cr);
            break;
        case 2:
            ag::star(cr, x + w * 0.5, my, w * 0.18, w * 0.08, 5);
            ag::setColor(cr, mark);
            cairo_fill(cr);
            break;
        case 3:
            cairo_move_to(cr, x, my);
            cairo_line_to(cr, x + w, my + h * 0.08);
            ag::strokeRound(cr, mark, w * 0.1);
            break;
        default:
            ag::circle(cr, x + w * 0.5, my, w * 0.12);
            ag::strokeRound(cr, mark, w * 0.05);
            break;
        }
    }
    // Drops the clip, which would otherwise go on limiting whatever is drawn next on this context.
    cairo_restore(cr);
    // The pad in the middle.
    ag::roundRect(cr, x + w * 0.18, y + h * 0.36, w * 0.64, h * 0.28, w * 0.12);
    // The pad spans 0.36 to 0.64 of the height, so it has to come after the marks: it covers the
    // middle of the rows at 0.42 and 0.59.
    ag::fillOutlined(cr, ag::rgb(0xfff6ea, 0.95), std::max(1.5, w * 0.04));
}

void bandageTile(ag::Canvas& c, const ag::ImageSpec& s) {
    bandageDesign(c.cr(), 18, 8, c.width() - 36, c.height() - 16, s.index);
}

// The same index gives the same design as in bandageTile; only the margins differ, 3 pixels here
// against 18 at the sides and 8 at the ends there.
void bandage(ag::Canvas& c, const ag::ImageSpec& s) {
    bandageDesign(c.cr(), 3, 3, c.width() - 6, c.height() - 6, s.index);
}

void boardBg(ag::Canvas& c, const ag::ImageSpec&) {
    ag::setColor(c.cr(), ag::rgb(0x1b2a4a, 0.75));
    cairo_paint(c.cr());
}

void boardStripes(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // The lines lean right by 0.6 of the height, so those that reach the lower left corner start
    // at negative x. Starting at -840 covers that corner on canvases up to 1400 pixels high.
    for (int i = -12; i < 24; ++i) {
        cairo_move_to(cr, i * 70, 0);
        cairo_line_to(cr, i * 70 + c.height() * 0.6, c.height());
    }
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.08), 26);
}

void board(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 6, 6, c.width() - 12, c.height() - 12, 40);
    ag::fillShaded(cr, ag::rgb(0xffe3ef), 6, c.height(), 8);
    ag::roundRect(cr, 24, 24, c.width() - 48, c.height() - 48, 28);
    ag::strokeRound(cr, ag::rgb(0xff8fab), 5);
    // A soft slot behind each of the fifteen tiles (rows 247 apart, columns 120 apart).
    for (int j = 0; j < 15; ++j) {
        // Slots fill row by row: j = 7 is row 1, column 2, centred at (cx, cy - 4.1). With slots
        // of 88 by 208 the gaps are 32 pixels across and 39.5 down.
        const int row = j / 5, column = j % 5;
        const double x = c.cx() - 240 + 120 * column;
        const double y = c.cy() - 251.6 + 247.5 * row;
        ag::roundRect(cr, x - 44, y - 104, 88, 208, 30);
        ag::setColor(cr, ag::rgb(0xffffff, 0.7));
        cairo_fill(cr);
    }
}

// --- dress-up buttons
void category(ag::Canvas& c, const ag::ImageSpec& s) {
    // The match is exact, capitals included, and any other name gets the Tattoos label, so a
    // further category needs its own branch before the else.
    const std::string& n = s.name;
    if (n == "ear-rings_BTN.png") {
        wordButton(c, ag::rgb(0xff6fb5), "Ear Rings", 30);
    } else if (n == "EARS_BTN.png") {
        wordButton(c, ag::rgb(0x3a86ff), "Ears", 34);
    } else {
        wordButton(c, ag::rgb(0x9b5de5), "Tattoos", 32);
    }
}

// Callers pass the colour of the matching category button, lightened here, so a thumbnail can be
// told by its hue; change the two together.
void thumbFrame(ag::Canvas& c, const ag::Color& color) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 5, 5, c.width() - 10, c.height() - 10, 20);
    ag::fillShaded(cr, color.lighter(0.6), 5, c.height() - 5, 5);
}

void noneIcon(ag::Canvas& c) {
    cairo_t* cr = c.cr();
    ag::circle(cr, c.cx(), c.cy(), c.width() * 0.28);
    ag::strokeRound(cr, ag::rgb(0xff3b30), 8);
    // The bar reaches 0.2 of the width both ways, about 0.283 along the diagonal, so its ends land
    // on the ring of radius 0.28.
    cairo_move_to(cr, c.cx() - c.width() * 0.2, c.cy() + c.width() * 0.2);
    cairo_line_to(cr, c.cx() + c.width() * 0.2, c.cy() - c.width() * 0.2);
    ag::strokeRound(cr, ag::rgb(0xff3b30), 8);
}

// --- ear rings: ring k hangs from its top centre (the lobe), its size set by the table.
void ringDesign(cairo_t* cr, double x, double top, double w, double h, int k) {
    const ag::Color metal = k % 2 ? ag::rgb(0xffd23f) : ag::rgb(0xdfe6ee);
    ag::circle(cr, x, top + 4, 3.5);
    ag::fillOutlined(cr, metal, 1.5);
    // Height is tested before k % 4, so a short ring is a stud whatever its number. Through
    // ring(), which passes the height less 2, that means images under 32 pixels high.
    if (h < 30) { // a stud
        ag::star(cr, x, top + h / 2, w * 0.48, w * 0.22, 5);
        ag::fillOutlined(cr, bright(k), 2);
        return;
    }
    switch (k % 4) {
    case 0: // hoop
        // The hoop is stroked twice on the same ellipse: the 3.5 wide metal over the 6 wide dark
        // line leaves a rim of 1.25 on both sides.
        ag::ellipse(cr, x, top + h * 0.55, w * 0.38, h * 0.4);
        ag::strokeRound(cr, metal.darker(0.3), 6);
        ag::ellipse(cr, x, top + h * 0.55, w * 0.38, h * 0.4);
        ag::strokeRound(cr, metal, 3.5);
        break;
    case 1: // chain with a gem
        cairo_move_to(cr, x, top + 6);
        // The gem is sized from the width alone, so a taller image lengthens the chain and leaves
        // the gem as it is.
        cairo_line_to(cr, x, top + h - w * 0.45);
        ag::strokeRound(cr, metal.darker(0.2), 2.5);
        ag::droplet(cr, x, top + h - w * 0.42, w * 0.6, w * 0.8);
        ag::fillShaded(cr, bright(k), top + h - w, top + h, 2);
        break;
    case 2: // heart dangle
        cairo_move_to(cr, x, top + 6);
        cairo_line_to(cr, x, top + h * 0.45);
        ag::strokeRound(cr, metal.darker(0.2), 2.5);
        ag::heart(cr, x, top + h * 0.72, w * 0.8);
        ag::fillShaded(cr, bright(k), top + h * 0.45, top + h, 2);
        break;
    default: // beads
        for (int i = 0; i < 3; ++i) {
            // Dividing by 2.5 rather than 2 stops the last bead short of the bottom, since the
            // beads grow downwards. In the 44 by 72 thumbnail box they sit 10, 30.8 and 51.6 below
            // the top, and the last, of radius 11.4, ends at 63.
            const double y = top + 10 + i * (h - 20) / 2.5;
            ag::circle(cr, x, y, w * (0.16 + i * 0.05));
            ag::fillShaded(cr, bright(k + i), y - 8, y + 8, 1.5);
        }
        break;
    }
}

void ring(ag::Canvas& c, const ag::ImageSpec& s) {
    ringDesign(c.cr(), c.cx(), 1, c.width() - 4, c.height() - 2, s.index);
}

void ringThumb(ag::Canvas& c, const ag::ImageSpec& s) {
    thumbFrame(c, ag::rgb(0xff6fb5));
    // Index 0 stands for wearing nothing. It must be caught here, because ringDesign would draw 0
    // as a hoop.
    if (s.index == 0) {
        noneIcon(c);
        return;
    }
    // Thumbnail k shows ring k (the thumbnails 1 to 14 put on rings 1 to 14).
    const bool stud = s.index == 4;
    // The 26 passed for the stud is what sends ringDesign into its star branch; at 72 high, number
    // 4 would come out as a hoop.
    ringDesign(c.cr(), c.cx(), stud ? 36 : 14, stud ? 30 : 44, stud ? 26 : 72, s.index);
}

// --- tattoos: design k (1 to 15), drawn centred on (x, y) within `size`
void tattooDesign(cairo_t* cr, double x, double y, double size, int k) {
    const ag::Color col = bright(k);
    const double r = size * 0.42;
    // Shape and colour both repeat after eight, so 9 to 15 are the designs 1 to 7 again, told
    // apart by the sparkles added at the end. Design 8 falls to the rainbow.
    switch (k % 8) {
    case 1:
        ag::heart(cr, x, y, r * 2);
        ag::fillShaded(cr, col, y - r, y + r, size * 0.03);
        break;
    case 2:
        ag::star(cr, x, y, r, r * 0.45, 5);
        ag::fillShaded(cr, col, y - r, y + r, size * 0.03);
        break;
    case 3: // butterfly
        // The step of 2 skips 0 and gives the left and right wings. The upper pair meets on the
        // centre line and the lower pair leaves a gap of 0.08 r, which the body, 0.16 r wide and
        // drawn last, hides.
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            ag::ellipse(cr, x + sgn * r * 0.5, y - r * 0.25, r * 0.5, r * 0.42);
            ag::fillShaded(cr, col, y - r, y, size * 0.025);
            ag::ellipse(cr, x + sgn * r * 0.4, y + r * 0.4, r * 0.36, r * 0.3);
            ag::fillShaded(cr, col.lighter(0.3), y, y + r, size * 0.025);
        }
        ag::roundRect(cr, x - r * 0.08, y - r * 0.6, r * 0.16, r * 1.2, r * 0.08);
        ag::fillOutlined(cr, ag::rgb(0x5a3a1a), 2);
        break;
    case 4: // flower
        for (int i = 0; i < 6; ++i) {
            // Six petals 60 degrees apart. Their centres are 0.55 r from each other and their
            // radius is 0.38 r, so neighbours overlap, and the yellow disc covers the place where
            // they meet.
            const double a = i * kPi / 3;
            ag::circle(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.38);
            ag::fillShaded(cr, col, y - r, y + r, size * 0.02);
        }
        ag::circle(cr, x, y, r * 0.35);
        ag::fillOutlined(cr, ag::rgb(0xffd23f), size * 0.02);
        break;
    case 5: // smiley sun
        for (int i = 0; i < 10; ++i) {
            const double a = i * kPi / 5;
            cairo_move_to(cr, x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7);
            cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        }
        ag::strokeRound(cr, ag::rgb(0xffb400), size * 0.05);
        ag::circle(cr, x, y, r * 0.6);
        ag::fillShaded(cr, ag::rgb(0xffd23f), y - r, y + r, size * 0.02);
        ag::circle(cr, x - r * 0.2, y - r * 0.12, r * 0.07);
        ag::circle(cr, x + r * 0.2, y - r * 0.12, r * 0.07);
        ag::setColor(cr, ag::rgb(0x5a3a1a));
        cairo_fill(cr);
        // cairo_arc draws a line from the current point, if there is one, to the start of the arc;
        // a new sub-path rules that out. Angles grow downwards here, so 20 to 160 degrees passes
        // through the bottom and makes a smile.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y + r * 0.05, r * 0.28, rad(20), rad(160));
        ag::strokeRound(cr, ag::rgb(0x5a3a1a), size * 0.025);
        break;
    case 6: // moon and a small star
        ag::circle(cr, x - r * 0.1, y, r * 0.75);
        ag::setColor(cr, col);
        cairo_fill(cr);
        cairo_save(cr);
        // A second disc is erased from the first to leave the crescent. The operator belongs to
        // the saved state, so the restore is needed before the star, which would otherwise erase
        // as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        ag::circle(cr, x + r * 0.25, y - r * 0.15, r * 0.62);
        cairo_fill(cr);
        cairo_restore(cr);
        ag::star(cr, x + r * 0.5, y + r * 0.35, r * 0.25, r * 0.1, 5);
        ag::setColor(cr, ag::rgb(0xffd23f));
        cairo_fill(cr);
        break;
    case 7: // lightning bolt
        // The outline is symmetric about (x, y): each corner has a partner with both offsets
        // negated, so move corners in pairs to keep the bolt balanced.
        cairo_move_to(cr, x + r * 0.2, y - r);
        cairo_line_to(cr, x - r * 0.45, y + r * 0.1);
        cairo_line_to(cr, x, y + r * 0.1);
        cairo_line_to(cr, x - r * 0.2, y + r);
        cairo_line_to(cr, x + r * 0.45, y - r * 0.1);
        cairo_line_to(cr, x, y - r * 0.1);
        cairo_close_path(cr);
        ag::fillShaded(cr, col, y - r, y + r, size * 0.03);
        break;
    default: // rainbow
        for (int i = 0; i < 4; ++i) {
            cairo_new_sub_path(cr);
            // From pi to 2 pi the arc runs over the top. The bands are 0.18 r apart and about
            // 0.167 r thick, so they nearly touch; their colours are fixed and do not depend on k.
            cairo_arc(cr, x, y + r * 0.4, r * (0.95 - i * 0.18), kPi, 2 * kPi);
            ag::strokeRound(cr, bright(i), size * 0.07);
        }
        break;
    }
    // Sparkles reach 1.21 r from the centre, about 0.51 of size. With the 0.9 that tattoo()
    // passes, a 100 pixel wide image has them end 45.7 from the centre, still inside.
    if (k > 8) { // the second set gets sparkles around
        for (int i = 0; i < 3; ++i) {
            const double a = rad(40 + i * 120);
            ag::star(cr, x + std::cos(a) * r * 1.05, y + std::sin(a) * r * 1.05, r * 0.16, r * 0.06,
                     4);
            ag::setColor(cr, ag::rgb(0xffffff));
            cairo_fill(cr);
        }
    }
}

void tattoo(ag::Canvas& c, const ag::ImageSpec& s) {
    tattooDesign(c.cr(), c.cx(), c.cy(), c.width() * 0.9, s.index);
}

void tattooThumb(ag::Canvas& c, const ag::ImageSpec& s) {
    thumbFrame(c, ag::rgb(0x9b5de5));
    // Caught before the drawing because tattooDesign would turn 0 into a rainbow.
    if (s.index == 0) {
        noneIcon(c);
        return;
    }
    tattooDesign(c.cr(), c.cx(), c.cy(), c.width() * 0.75, s.index);
}

// --- ears: 1 elf, 2 teddy, 3 fairy, 4 fin; drawn to fill their canvas
void earDesign(cairo_t* cr, double w, double h, int k) {
    const double x = w / 2, y = h / 2;
    switch (k) {
    case 2: // teddy: round and furry
        // The smaller side sets the radius, so the ear stays round on a canvas that is not square.
        ag::circle(cr, x, y, std::min(w, h) * 0.44);
        ag::fillShaded(cr, ag::rgb(0xb5835a), 0, h, 5);
        ag::circle(cr, x, y, std::min(w, h) * 0.26);
        ag::fillShaded(cr, ag::rgb(0xf2c6a0), 0, h, 3);
        break;
    case 3: // fairy: a tall leaf with sparkles
        cairo_move_to(cr, x, 6);
        cairo_curve_to(cr, w - 6, h * 0.3, w * 0.85, h * 0.9, x, h - 6);
        cairo_curve_to(cr, w * 0.15, h * 0.9, 6, h * 0.3, x, 6);
        cairo_close_path(cr);
        ag::fillShaded(cr, ag::rgb(0xd9b8ff), 0, h, 5);
        for (int i = 0; i < 4; ++i) {
            ag::star(cr, x + (i % 2 ? 18 : -18), h * (0.25 + i * 0.16), 10, 4, 4);
            ag::setColor(cr, ag::rgb(0xffffff));
            cairo_fill(cr);
        }
        break;
    case 4: // a mermaid's fin
        cairo_move_to(cr, x - w * 0.3, h - 10);
        cairo_curve_to(cr, 4, h * 0.4, w * 0.3, 6, w - 6, 10);
        cairo_curve_to(cr, w * 0.7, h * 0.4, w * 0.9, h * 0.7, x + w * 0.2, h - 10);
        cairo_close_path(cr);
        ag::fillShaded(cr, ag::rgb(0x2ec4b6), 0, h, 5);
        for (int i = 0; i < 5; ++i) {
            // The ribs fan out: on a 200 wide canvas their feet run from 70 to 102, 8 apart, and
            // their tips from 60 to 156, 24 apart.
            cairo_move_to(cr, x - w * 0.15 + i * 8, h - 20);
            cairo_line_to(cr, w * (0.3 + i * 0.12), 30);
            ag::strokeRound(cr, ag::rgb(0xffffff, 0.5), 3);
        }
        break;
    default: // elf: a pointed tip at the top
        cairo_move_to(cr, x + w * 0.1, 4);
        cairo_curve_to(cr, w - 8, h * 0.35, w * 0.8, h * 0.95, x, h - 6);
        cairo_curve_to(cr, w * 0.1, h * 0.9, w * 0.05, h * 0.45, x + w * 0.1, 4);
        cairo_close_path(cr);
        ag::fillShaded(cr, kSkin, 0, h, 5);
        ag::ellipse(cr, x + 4, h * 0.58, w * 0.2, h * 0.22);
        ag::setColor(cr, kSkinShade);
        cairo_fill(cr);
        break;
    }
}

void earAlt(ag::Canvas& c, const ag::ImageSpec& s) {
    earDesign(c.cr(), c.width(), c.height(), s.index);
}

void earThumb(ag::Canvas& c, const ag::ImageSpec& s) {
    thumbFrame(c, ag::rgb(0x3a86ff));
    cairo_save(c.cr());
    // Ears are drawn in a 200 by 280 space and shrunk to 60 by 84 pixels from (30, 12). The scale
    // thins outlines too, 8 becoming 2.4. The frame is painted before this, since it works in
    // canvas pixels.
    cairo_translate(c.cr(), 30, 12);
    cairo_scale(c.cr(), 0.3, 0.3);
    if (s.index == 0) {
        // The patient's own ear: the same outline as the big ear.
        ag::ellipse(c.cr(), 100, 145, 90, 130);
        ag::fillShaded(c.cr(), kSkin, 0, 290, 8);
        ag::ellipse(c.cr(), 100, 150, 56, 80);
        ag::setColor(c.cr(), ag::rgb(0xd9776f));
        cairo_fill(c.cr());
    } else {
        earDesign(c.cr(), 200, 280, s.index);
    }
    cairo_restore(c.cr());
}

} // namespace

// Most of these drawers serve a whole set of images and pick the design by the index of the
// ImageSpec; category goes by its name, and the three board drawers ignore it.
void addDressArt(ag::DrawerTable& t) {
    t.add("bandage_tile", bandageTile);
    t.add("bandage", bandage);
    t.add("board_bg", boardBg);
    t.add("board_stripes", boardStripes);
    t.add("board", board);
    t.add("category", category);
    t.add("ring", ring);
    t.add("ring_thumb", ringThumb);
    t.add("tattoo", tattoo);
    t.add("tattoo_thumb", tattooThumb);
    t.add("ear_alt", earAlt);
    t.add("ear_thumb", earThumb);
}

} // namespace art
