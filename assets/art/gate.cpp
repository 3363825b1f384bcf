// The parental gate: the card with its words, the digits and signs of its sum, the answer
// slots and the keypad (its cross is the frame's close button). The engine draws no text, so
// every glyph the gate shows is one of these.
#include "assets/art/art.h"
#include "assets/art/common.h"

#include <string>

namespace art {

namespace {

const ag::Color kCard = ag::rgb(0xfff8e7);
const ag::Color kCardEdge = ag::rgb(0x5b2a86);
const ag::Color kGlyph = ag::rgb(0x5b2a86);

// The card: a cream panel with a purple rim, a badge of two figures, the heading and the task.
void panel(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ag::roundRect(cr, 6, 12, w - 12, h - 16, 46);
    ag::setColor(cr, ag::rgb(0x000000, 0.25));
    cairo_fill(cr);
    ag::roundRect(cr, 6, 6, w - 12, h - 16, 46);
    ag::fillShaded(cr, kCard, 6, h - 10, 0);
    ag::roundRect(cr, 6, 6, w - 12, h - 16, 46);
    ag::strokeRound(cr, kCardEdge, 8);
    ag::roundRect(cr, 22, 22, w - 44, 120, 30);
    ag::fillShaded(cr, ag::rgb(0x8e6cf0), 22, 142, 0);
    ag::text(cr, "Grown-ups only", w / 2, 64, 50, kWhite, kCardEdge, 7, w - 80);
    ag::text(cr, "Add the numbers, then tap", w / 2 - 26, 118, 27, kWhite, kCardEdge, 4, w - 150);
    // The tick at the end of the task line, as on its key.
    cairo_move_to(cr, w - 96, 116);
    cairo_line_to(cr, w - 84, 128);
    cairo_line_to(cr, w - 62, 102);
    ag::strokeRound(cr, ag::rgb(0x4cd964), 8);
}

// A digit of the sum or of the answer, in the title's bubbly style.
void digit(ag::Canvas& c, const ag::ImageSpec& image) {
    const std::string s = std::to_string(image.index);
    ag::text(c.cr(), s, c.cx(), c.cy() + 3, 76, kGlyph, kWhite, 6);
}

void plus(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, c.cx() - 22, c.cy());
    cairo_line_to(cr, c.cx() + 22, c.cy());
    cairo_move_to(cr, c.cx(), c.cy() - 22);
    cairo_line_to(cr, c.cx(), c.cy() + 22);
    ag::strokeRound(cr, kGlyph, 11);
}

void equals(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    for (double dy : {-11.0, 11.0}) {
        cairo_move_to(cr, c.cx() - 22, c.cy() + dy);
        cairo_line_to(cr, c.cx() + 22, c.cy() + dy);
    }
    ag::strokeRound(cr, kGlyph, 10);
}

// An empty box the typed digit appears in.
void slot(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 5, 5, c.width() - 10, c.height() - 10, 18);
    ag::setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    const double dashes[] = {14, 9};
    cairo_set_dash(cr, dashes, 2, 0);
    ag::strokeRound(cr, kCardEdge.lighter(0.35), 5);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void digitKey(ag::Canvas& c, const ag::ImageSpec& image) {
    roundButton(c, ag::rgb(0x3a86ff));
    ag::text(c.cr(), std::to_string(image.index), c.cx(), c.cy(), 52, kWhite, ag::rgb(0x1d4f9c), 6);
}

void tickKey(ag::Canvas& c, const ag::ImageSpec&) {
    roundButton(c, ag::rgb(0x4cd964));
    cairo_t* cr = c.cr();
    const double s = c.width() / 100.0;
    cairo_move_to(cr, c.cx() - 22 * s, c.cy());
    cairo_line_to(cr, c.cx() - 6 * s, c.cy() + 16 * s);
    cairo_line_to(cr, c.cx() + 24 * s, c.cy() - 18 * s);
    ag::strokeRound(cr, kWhite, 12 * s);
}

} // namespace

void addGateArt(ag::DrawerTable& t) {
    t.add("gate_panel", panel);
    t.add("gate_digit", digit);
    t.add("gate_plus", plus);
    t.add("gate_equals", equals);
    t.add("gate_slot", slot);
    t.add("gate_key", digitKey);
    t.add("gate_tick", tickKey);
}

} // namespace art
