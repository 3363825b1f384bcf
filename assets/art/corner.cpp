// The parents' corner: the title's entry button, the panel with its words, the switches and the
// music bars; and the dress-up's one-finger size buttons. Every word is drawn here: the engine
// draws no text.
#include "assets/art/art.h"
#include "assets/art/common.h"

namespace art {

namespace {

const ag::Color kBoard = ag::rgb(0xfff6e0);
const ag::Color kBoardEdge = ag::rgb(0x7a5a3a);
const ag::Color kLabel = ag::rgb(0x5a3d8a);
const ag::Color kOn = ag::rgb(0x34c759);
const ag::Color kOff = ag::rgb(0xa0a4ab);

// A grown-up's head and a child's beside it: the corner is for the parents.
void cornerButton(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x8e6cf0));
    cairo_t* cr = c.cr();
    const double s = c.width() / 88.0, x = c.cx(), y = c.cy();
    ag::circle(cr, x - 10 * s, y - 12 * s, 10 * s);
    ag::setColor(cr, kWhite);
    cairo_fill(cr);
    ag::roundRect(cr, x - 24 * s, y + 1 * s, 28 * s, 22 * s, 10 * s);
    cairo_fill(cr);
    ag::circle(cr, x + 13 * s, y - 2 * s, 7 * s);
    cairo_fill(cr);
    ag::roundRect(cr, x + 3 * s, y + 8 * s, 20 * s, 15 * s, 7 * s);
    cairo_fill(cr);
}

// The board: a heading, and the three rows' names on the left, level with the controls the
// corner scene puts on the right (sound 150, music 10 and one finger -130 units from the
// centre, y up).
void cornerPanel(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ag::roundRect(cr, 8, 14, w - 16, h - 20, 40);
    ag::setColor(cr, ag::rgb(0x000000, 0.25));
    cairo_fill(cr);
    ag::roundRect(cr, 8, 6, w - 16, h - 20, 40);
    ag::fillShaded(cr, kBoard, 6, h - 14, 6);
    ag::roundRect(cr, 8, 6, w - 16, 96, 40);
    ag::setColor(cr, ag::rgb(0x8e6cf0));
    cairo_fill(cr);
    ag::text(cr, "For parents", w / 2, 56, 46, kWhite, ag::rgb(0x5a3d8a), 5, w - 140);
    const double rows[] = {h / 2 - 150, h / 2 - 10, h / 2 + 130};
    const char* names[] = {"Sound", "Music", "One finger"};
    for (int i = 0; i < 3; ++i) {
        ag::text(cr, names[i], w * 0.27, rows[i], 38, kLabel, kWhite, 0, w * 0.42);
    }
    // A small hint under "One finger": taps for the pinches.
    ag::text(cr, "taps for pinches", w * 0.27, rows[2] + 40, 22, kLabel.lighter(0.3), kWhite, 0,
             w * 0.42);
    cairo_move_to(cr, 40, h / 2 + 60);
    cairo_line_to(cr, w - 40, h / 2 + 60);
    cairo_move_to(cr, 40, h / 2 - 80);
    cairo_line_to(cr, w - 40, h / 2 - 80);
    ag::strokeRound(cr, kBoardEdge.alpha(0.2), 3);
}

void switchOn(ag::Canvas& c, const ag::ImageSpec&) {
    wordButton(c, kOn, "ON", 36);
}

void switchOff(ag::Canvas& c, const ag::ImageSpec&) {
    wordButton(c, kOff, "OFF", 36);
}

// One step of the music meter, lit or not; the scene stretches each taller than the last.
void bar(ag::Canvas& c, const ag::Color& color) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 6, 6, c.width() - 12, c.height() - 12, 12);
    ag::fillShaded(cr, color, 6, c.height() - 6, 4);
    ag::shine(cr, c.cx() - 6, c.height() * 0.2, c.width() * 0.18, c.height() * 0.08, 0.5);
}

void barOn(ag::Canvas& c, const ag::ImageSpec&) {
    bar(c, ag::rgb(0xff9f1c));
}

void barOff(ag::Canvas& c, const ag::ImageSpec&) {
    bar(c, kOff.lighter(0.3));
}

void sign(ag::Canvas& c, bool plus) {
    roundButton(c, plus ? ag::rgb(0x34c759) : ag::rgb(0xff9f1c));
    cairo_t* cr = c.cr();
    const double d = c.width() * 0.22;
    cairo_move_to(cr, c.cx() - d, c.cy() - 1);
    cairo_line_to(cr, c.cx() + d, c.cy() - 1);
    if (plus) {
        cairo_move_to(cr, c.cx(), c.cy() - d - 1);
        cairo_line_to(cr, c.cx(), c.cy() + d - 1);
    }
    ag::strokeRound(cr, kWhite, c.width() * 0.13);
}

void tattooBigger(ag::Canvas& c, const ag::ImageSpec&) {
    sign(c, true);
}

void tattooSmaller(ag::Canvas& c, const ag::ImageSpec&) {
    sign(c, false);
}

} // namespace

void addCornerArt(ag::DrawerTable& t) {
    t.add("corner_button", cornerButton);
    t.add("corner_panel", cornerPanel);
    t.add("corner_on", switchOn);
    t.add("corner_off", switchOff);
    t.add("corner_bar_on", barOn);
    t.add("corner_bar_off", barOff);
    t.add("tattoo_bigger", tattooBigger);
    t.add("tattoo_smaller", tattooSmaller);
}

} // namespace art
