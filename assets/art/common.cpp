/*
 * Paints the shared button faces and the ground shadow straight onto a cairo context, in the
 * context's current units with y down for the buttons. A button is layered back to front, a dark
 * base and then a shaded face set slightly higher, so the order matters and icons go on
 * afterwards.
 */
#include "assets/art/common.h"

namespace art {

void roundButton(ag::Canvas& c, const ag::Color& color) {
    cairo_t* cr = c.cr();
    // The 3 pixel margin leaves room for the base, shifted down by 2: on a 100 pixel canvas r is
    // 47 and the base ends at 99.
    const double r = std::min(c.width(), c.height()) * 0.5 - 3;
    ag::circle(cr, c.cx(), c.cy() + 2, r);
    ag::setColor(cr, color.darker(0.45));
    cairo_fill(cr);
    ag::circle(cr, c.cx(), c.cy() - 1, r - 1);
    ag::fillShaded(cr, color, c.cy() - r, c.cy() + r, 0);
    ag::circle(cr, c.cx(), c.cy() - 1, r - 1);
    ag::strokeRound(cr, color.darker(0.5), 3);
    ag::circle(cr, c.cx(), c.cy() - 1, r - 7);
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.35), 2.5);
    ag::shine(cr, c.cx() - r * 0.25, c.cy() - r * 0.5, r * 0.5, r * 0.25, 0.6);
}

void wordButton(ag::Canvas& c, const ag::Color& color, const char* word, double size) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The base ends at h - 3 and the face at h - 8, which leaves a dark lip of 5 pixels below.
    ag::roundRect(cr, 4, 7, w - 8, h - 10, h * 0.35);
    ag::setColor(cr, color.darker(0.45));
    cairo_fill(cr);
    ag::roundRect(cr, 4, 3, w - 8, h - 11, h * 0.35);
    ag::fillShaded(cr, color, 3, h - 8, 3);
    ag::shine(cr, w * 0.4, h * 0.25, w * 0.3, h * 0.12, 0.55);
    ag::text(cr, word, w / 2, h / 2 - 2, size, kWhite, color.darker(0.55), 5, w - 22);
}

void groundShadow(cairo_t* cr, double x, double y, double rx, double ry) {
    ag::ellipse(cr, x, y, rx, ry);
    ag::fillRadial(cr, x, y, rx, ag::rgb(0x000000, 0.25), ag::rgb(0x000000, 0));
}

} // namespace art
