// The loading picture: what a page shows while the part of the pack a scene needs is still on
// its way. Small (it comes with the title's part) and in the title's look: the sun, a cloud and
// the title's letter colours as three dots, with the stethoscope heart.
#include "assets/art/art.h"
#include "assets/art/common.h"

namespace art {

namespace {

void loading(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double cx = c.cx(), cy = c.cy();
    ag::circle(cr, cx, cy - 30, 130);
    ag::fillRadial(cr, cx, cy - 30, 130, ag::rgb(0xfff3a0, 0.9), ag::rgb(0xfff3a0, 0));
    ag::circle(cr, cx, cy - 30, 70);
    ag::fillShaded(cr, ag::rgb(0xffd23f), cy - 100, cy + 40, 0);
    ag::heart(cr, cx, cy - 34, 64);
    ag::fillOutlined(cr, ag::rgb(0xff4f7b), 4);
    ag::shine(cr, cx - 12, cy - 46, 10, 6, 0.8);
    // A cloud plate carries the dots.
    ag::roundRect(cr, cx - 110, cy + 62, 220, 70, 35);
    ag::setColor(cr, ag::rgb(0xffffff, 0.92));
    cairo_fill_preserve(cr);
    ag::strokeRound(cr, ag::rgb(0x7fc8ff), 5);
    const ag::Color dots[] = {ag::rgb(0xff5a5f), ag::rgb(0xffb400), ag::rgb(0x2ec4b6)};
    for (int i = 0; i < 3; ++i) {
        ag::circle(cr, cx - 56 + 56 * i, cy + 97, 17);
        ag::fillOutlined(cr, dots[i], 3);
    }
}

} // namespace

void addLoadingArt(ag::DrawerTable& t) {
    t.add("loading", loading);
}

} // namespace art
