// Textures of the particle definitions: small white-ish shapes the emitters tint.
#include "assets/art/art.h"
#include "assets/art/common.h"

namespace art {

namespace {

void leaf(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 4, c.height() - 4);
    // Two curves join the lower left tip to the upper right one, bulging to opposite sides of the
    // diagonal on which the vein is drawn.
    cairo_curve_to(cr, 4, 6, c.width() - 10, 4, c.width() - 4, 4);
    cairo_curve_to(cr, c.width() - 4, c.height() - 10, 10, c.height() - 4, 4, c.height() - 4);
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0xffffff), 0, c.height(), 0);
    cairo_move_to(cr, 6, c.height() - 6);
    cairo_line_to(cr, c.width() - 8, 8);
    ag::strokeRound(cr, ag::rgb(0xbbbbbb), 1.5);
}

void starTex(ag::Canvas& c, const ag::ImageSpec&) {
    ag::star(c.cr(), c.cx(), c.cy() + 1, c.width() * 0.48, c.width() * 0.2, 5);
    ag::setColor(c.cr(), kWhite);
    cairo_fill(c.cr());
}

void spark(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::circle(cr, c.cx(), c.cy(), c.width() / 2.0);
    ag::fillRadial(cr, c.cx(), c.cy(), c.width() / 2.0, ag::rgb(0xffffff, 1), ag::rgb(0xffffff, 0));
    // The inner radius is only 0.06 of the width against 0.5 for the points, which makes four thin
    // rays over the round glow.
    ag::star(cr, c.cx(), c.cy(), c.width() / 2.0, c.width() * 0.06, 4);
    ag::setColor(cr, kWhite);
    cairo_fill(cr);
}

void dot(ag::Canvas& c, const ag::ImageSpec&) {
    ag::circle(c.cr(), c.cx(), c.cy(), c.width() / 2.0);
    ag::fillRadial(c.cr(), c.cx(), c.cy(), c.width() / 2.0, ag::rgb(0xffffff, 1),
                   ag::rgb(0xffffff, 0));
}

void confetti(ag::Canvas& c, const ag::ImageSpec&) {
    ag::roundRect(c.cr(), 1, 3, c.width() - 2, c.height() - 6, 2);
    ag::setColor(c.cr(), kWhite);
    cairo_fill(c.cr());
}

void dropTex(ag::Canvas& c, const ag::ImageSpec&) {
    ag::droplet(c.cr(), c.cx(), c.cy(), c.width() - 2, c.height() - 2);
    ag::setColor(c.cr(), kWhite);
    cairo_fill(c.cr());
}

void puff(ag::Canvas& c, const ag::ImageSpec&) {
    ag::Rng rng(8);
    for (int i = 0; i < 5; ++i) {
        // The shifts of up to 10 units do not scale with the image. At width 64 a circle reaches
        // at most 10 + 20.48 from the centre along either axis, which still fits in the half width
        // of 32.
        const double x = c.cx() + rng.range(-10, 10), y = c.cy() + rng.range(-10, 10);
        ag::circle(c.cr(), x, y, c.width() * 0.32);
        // The circles are filled one at a time so that their alpha builds up: two centres of 0.5
        // on top of each other give 0.75, making the puff denser in the middle than at its rim.
        ag::fillRadial(c.cr(), x, y, c.width() * 0.32, ag::rgb(0xffffff, 0.5),
                       ag::rgb(0xffffff, 0));
    }
}

void heartTex(ag::Canvas& c, const ag::ImageSpec&) {
    ag::heart(c.cr(), c.cx(), c.cy(), c.width() - 4);
    ag::setColor(c.cr(), kWhite);
    cairo_fill(c.cr());
}

} // namespace

// None of these drawers reads the image spec, so a texture depends on its key and canvas size
// alone.
void addParticleArt(ag::DrawerTable& t) {
    t.add("p_leaf", leaf);
    t.add("p_star", starTex);
    t.add("p_spark", spark);
    t.add("p_dot", dot);
    t.add("p_confetti", confetti);
    t.add("p_drop", dropTex);
    t.add("p_puff", puff);
    t.add("p_heart", heartTex);
}

} // namespace art
