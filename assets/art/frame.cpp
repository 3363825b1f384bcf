// The play-area frame: background, tool shelf and the round buttons of the settings panel.
#include "assets/art/art.h"
#include "assets/art/common.h"

namespace art {

namespace {

void arrowIcon(cairo_t* cr, double x, double y, double s, bool right) {
    // Mirrors the x offsets: at s = 1 the tip lies 26 to the right of x for the right arrow and 26
    // to the left for the other, with the tail 22 on the opposite side.
    const double d = right ? 1 : -1;
    cairo_move_to(cr, x - d * 22 * s, y - 10 * s);
    cairo_line_to(cr, x + d * 2 * s, y - 10 * s);
    cairo_line_to(cr, x + d * 2 * s, y - 24 * s);
    cairo_line_to(cr, x + d * 26 * s, y);
    cairo_line_to(cr, x + d * 2 * s, y + 24 * s);
    cairo_line_to(cr, x + d * 2 * s, y + 10 * s);
    cairo_line_to(cr, x - d * 22 * s, y + 10 * s);
    cairo_close_path(cr);
    ag::setColor(cr, kWhite);
    // Keeps the path for the edge stroke that follows; a plain cairo_fill would empty it.
    cairo_fill_preserve(cr);
    ag::strokeRound(cr, ag::rgb(0x000000, 0.25), 3 * s);
}

void gear(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x3a86ff));
    cairo_t* cr = c.cr();
    // The icon is laid out for a 100 pixel button and scaled by s. The 1 taken from y matches the
    // face of roundButton, which sits one pixel above the canvas centre.
    const double s = c.width() / 100.0, x = c.cx(), y = c.cy() - 1;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees alternate between radius 30 and 23, which makes eight
        // teeth. Two points per step, 0.12 radians either side, give the teeth flat tops.
        const double a = i * kPi / 8, r = (i % 2 == 0 ? 30 : 23) * s;
        cairo_line_to(cr, x + std::cos(a - 0.12) * r, y + std::sin(a - 0.12) * r);
        cairo_line_to(cr, x + std::cos(a + 0.12) * r, y + std::sin(a + 0.12) * r);
    }
    cairo_close_path(cr);
    ag::setColor(cr, kWhite);
    cairo_fill(cr);
    ag::circle(cr, x, y, 10 * s);
    // The hub is painted in the button's colour to look like a hole, so it must change along with
    // the colour given to roundButton.
    ag::setColor(cr, ag::rgb(0x3a86ff));
    cairo_fill(cr);
}

void home(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0xff9f1c));
    cairo_t* cr = c.cr();
    const double s = c.width() / 96.0, x = c.cx(), y = c.cy();
    cairo_move_to(cr, x - 26 * s, y - 2 * s);
    cairo_line_to(cr, x, y - 26 * s);
    cairo_line_to(cr, x + 26 * s, y - 2 * s);
    cairo_close_path(cr);
    ag::setColor(cr, kWhite);
    cairo_fill(cr);
    // The walls start 4 units above the roof's lower edge so that no gap shows, and are still
    // filled white because cairo_fill empties the path but keeps the source.
    ag::roundRect(cr, x - 17 * s, y - 6 * s, 34 * s, 30 * s, 3 * s);
    cairo_fill(cr);
    ag::roundRect(cr, x - 6 * s, y + 6 * s, 12 * s, 18 * s, 2 * s);
    ag::setColor(cr, ag::rgb(0xff9f1c));
    cairo_fill(cr);
}

void menu(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x2ec4b6));
    cairo_t* cr = c.cr();
    const double s = c.width() / 96.0;
    for (int i = -1; i <= 1; ++i) {
        // Bars 10 high at a spacing of 14 leave gaps of 4, all scaled by s.
        ag::roundRect(cr, c.cx() - 22 * s, c.cy() + i * 14 * s - 5 * s, 44 * s, 10 * s, 5 * s);
        ag::setColor(cr, kWhite);
        cairo_fill(cr);
    }
}

void next(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x4cd964));
    arrowIcon(c.cr(), c.cx(), c.cy() - 1, c.width() / 100.0, true);
}

void previous(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0xff5a5f));
    arrowIcon(c.cr(), c.cx(), c.cy() - 1, c.width() / 100.0, false);
}

void closeButton(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0xff3b30));
    cairo_t* cr = c.cr();
    const double d = c.width() * 0.17;
    cairo_move_to(cr, c.cx() - d, c.cy() - d - 1);
    cairo_line_to(cr, c.cx() + d, c.cy() + d - 1);
    // A fresh move_to keeps the two bars apart within one path, so a single stroke draws the whole
    // cross.
    cairo_move_to(cr, c.cx() + d, c.cy() - d - 1);
    cairo_line_to(cr, c.cx() - d, c.cy() + d - 1);
    ag::strokeRound(cr, kWhite, c.width() * 0.11);
}

// The treatment room: a calm wall behind the patient, a little frame and plant, a floor.
void playBackground(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.80, 0.93, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.98, 1.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern while it is the source; this gives up
    // ours, which would leak otherwise.
    cairo_pattern_destroy(p);
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 14; ++j) {
            // Odd rows shift by half the 64 pixel spacing. The dots are gathered into one path and
            // filled once below. On a 768 by 1024 canvas the last row, at y = 862, disappears
            // under the floor painted next.
            ag::circle(cr, 32 + i * 64 + (j % 2) * 32, 30 + j * 64, 5);
        }
    }
    ag::setColor(cr, ag::rgb(0xffffff, 0.6));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 190, w, 190);
    ag::fillShaded(cr, ag::rgb(0x9ad0a4), h - 190, h, 0);
    // The white skirting runs from h - 196 to h - 184, across the floor's upper edge, so it has to
    // follow the floor.
    cairo_rectangle(cr, 0, h - 196, w, 12);
    ag::setColor(cr, ag::rgb(0xffffff));
    cairo_fill(cr);
    // A framed heart picture on the wall, above the patient's head.
    ag::roundRect(cr, 560, 70, 150, 110, 10);
    ag::fillOutlined(cr, ag::rgb(0xfff3c4), 8);
    // Placed in fixed pixels at the middle of the picture frame, 560 + 75 and 70 + 55; move both
    // together.
    ag::heart(cr, 635, 125, 56);
    ag::fillOutlined(cr, ag::rgb(0xff6f91), 3);
}

// The tool tray along the bottom edge; tools stand on its board (about 25 units up).
void shelf(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ag::roundRect(cr, 6, 4, w - 12, 70, 16);
    ag::fillShaded(cr, ag::rgb(0xe8b27a), 4, 74, 5);
    // The front board begins at 62, 12 pixels above the lower end of the back panel, and is drawn
    // second to hide that end.
    ag::roundRect(cr, 0, 62, w, h - 62, 14);
    ag::fillShaded(cr, ag::rgb(0xc47a3e), 62, h, 5);
    cairo_move_to(cr, 14, 80);
    cairo_line_to(cr, w - 14, 80);
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.35), 4);
    for (int i = 0; i < 4; ++i) {
        // Fixed positions 90, 290, 490 and 690, which suit a shelf about 780 wide; they do not
        // follow w.
        ag::circle(cr, 90 + i * 200, 88, 6);
        ag::setColor(cr, ag::rgb(0x8a4f22));
        cairo_fill(cr);
    }
}

} // namespace

void addFrameArt(ag::DrawerTable& t) {
    t.add("btn_gear", gear);
    t.add("btn_home", home);
    t.add("btn_menu", menu);
    t.add("btn_next", next);
    t.add("btn_previous", previous);
    t.add("btn_close", closeButton);
    t.add("play_bg", playBackground);
    t.add("shelf", shelf);
}

} // namespace art
