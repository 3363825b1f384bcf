/*
 * Wraps a Cairo image surface and offers the shapes, fills and text that drawers build pictures
 * from. The shape functions only add a closed outline to the current path; a fill or stroke
 * function then paints that path and uses it up, so each shape needs its paint call before the
 * next unrelated one begins. Coordinates follow Cairo, with y growing downwards. Colours are plain
 * values from 0 to 1, and random shapes take their generator from the caller, so the same state
 * gives the same picture.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ag {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Mixes towards black of the same alpha, so darkening does not change the transparency.
Color Color::darker(double amount) const {
    return mix({0, 0, 0, a}, amount);
}
Color Color::lighter(double amount) const {
    return mix({1, 1, 1, a}, amount);
}
// Here t = 0 gives this colour and t = 1 gives o; values outside that range are not clamped.
Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color rgb(std::uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// An xorshift step. Dividing by 2^53 keeps the result below 1, and a state of zero would stay zero
// for good.
double Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    // The context holds its own reference to the surface, so both have to be released.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path + ": cannot write the PNG file");
    }
}

// Starting a new sub-path stops Cairo from drawing a line from the current point to the start of
// the arc.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// Scales a unit circle, then restores the matrix before any stroke, so that the outline has an
// even width. Neither radius may be zero, since Cairo puts the context into an error state on a
// scale that cannot be inverted.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 100 by 40 box with r = 30 gets 20.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void blob(cairo_t* cr, double x, double y, double rx, double ry, double wobble, int points,
          Rng& rng) {
    std::vector<double> px(points), py(points);
    for (int i = 0; i < points; ++i) {
        const double a = 2 * kPi * i / points;
        // One factor serves both axes, so a point moves in or out along its own ray. Each point
        // takes one number from rng.
        const double k = 1.0 + rng.range(-wobble, wobble);
        px[i] = x + std::cos(a) * rx * k;
        py[i] = y + std::sin(a) * ry * k;
    }
    // Closed Catmull-Rom spline through the points, as cubic Béziers.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px[0], py[0]);
    for (int i = 0; i < points; ++i) {
        // Adding points before the modulo keeps the index from going negative: with 8 points, i =
        // 0 gives i0 = 7.
        const int i0 = (i + points - 1) % points, i1 = i, i2 = (i + 1) % points,
                  i3 = (i + 2) % points;
        cairo_curve_to(cr, px[i1] + (px[i2] - px[i0]) / 6, py[i1] + (py[i2] - py[i0]) / 6,
                       px[i2] - (px[i3] - px[i1]) / 6, py[i2] - (py[i3] - py[i1]) / 6, px[i2],
                       py[i2]);
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double x, double y, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners; 5 points make 10 corners, 36
        // degrees apart.
        const double a = -kPi / 2 + kPi * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double s) {
    const double h = s * 0.9;
    const double top = y - h / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, top + h * 0.28);
    cairo_curve_to(cr, x, top - h * 0.05, x - s * 0.5, top - h * 0.05, x - s * 0.5, top + h * 0.3);
    cairo_curve_to(cr, x - s * 0.5, top + h * 0.6, x - s * 0.12, top + h * 0.8, x, top + h);
    cairo_curve_to(cr, x + s * 0.12, top + h * 0.8, x + s * 0.5, top + h * 0.6, x + s * 0.5,
                   top + h * 0.3);
    cairo_curve_to(cr, x + s * 0.5, top - h * 0.05, x, top - h * 0.05, x, top + h * 0.28);
    cairo_close_path(cr);
}

void droplet(cairo_t* cr, double x, double y, double w, double h) {
    const double r = w / 2;
    const double bottom = y + h / 2;
    // Centre of the round lower part: for w = 40 and h = 60 it lies 10 below y, and the tip 30
    // above.
    const double cyr = bottom - r;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - h / 2);
    cairo_curve_to(cr, x + r * 0.4, cyr - r * 1.2, x + r, cyr - r * 0.6, x + r, cyr);
    cairo_arc(cr, x, cyr, r, 0, kPi);
    cairo_curve_to(cr, x - r, cyr - r * 0.6, x - r * 0.4, cyr - r * 1.2, x, y - h / 2);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillOutlined(cairo_t* cr, const Color& fill, double lineWidth) {
    setColor(cr, fill);
    if (lineWidth > 0) {
        // Preserving the path lets the stroke reuse it. The outline is painted over the fill and
        // is a little more opaque, up to 1.
        cairo_fill_preserve(cr);
        setColor(cr, fill.darker(0.55).alpha(std::min(1.0, fill.a + 0.3)));
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void fillShaded(cairo_t* cr, const Color& fill, double y0, double y1, double lineWidth) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Color a = fill.lighter(0.25), b = fill.darker(0.18);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    if (lineWidth > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, fill.darker(0.55).alpha(std::min(1.0, fill.a + 0.3)));
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // The context keeps its own reference to the pattern while it is the source, so this drops
    // only the local one.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double x, double y, double r, const Color& inner, const Color& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void strokeRound(cairo_t* cr, const Color& c, double lineWidth) {
    setColor(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    ellipse(cr, x, y, rx, ry);
    // The fade is circular and reaches zero at the longer radius, so a flat ellipse is cut off
    // earlier on its short axis: with radii 20 and 10, half the alpha is left there.
    fillRadial(cr, x, y, std::max(rx, ry), {1, 1, 1, alpha}, {1, 1, 1, 0});
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, const Color& fill,
          const Color& outline, double outlineWidth, double maxWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    if (maxWidth > 0 && e.width > maxWidth) {
        // Shrinks in proportion, so text 200 wide with a limit of 100 gets half the size, then
        // measures again because the centring below needs the new extents.
        size *= maxWidth / e.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, s.c_str(), &e);
    }
    // Subtracting the bearings centres the visible ink on (x, y), not the baseline origin.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        // Stroked before the fill, so the fill covers the inner half of the outline and the
        // letters keep their weight.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace ag
