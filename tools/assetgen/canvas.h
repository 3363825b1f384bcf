// A drawing surface for one image of the pack, and the small vocabulary the drawings share.
//
// Canvas owns a cairo image surface and its context (RAII: both are destroyed with it). The
// drawings work in the image's own pixels with cairo's usual frame: origin at the top-left,
// y growing downwards. Scenes place images by their centre, so most drawings start from
// `cx()` and `cy()`.
//
//     ag::Canvas c(96, 96);
//     ag::circle(c.cr(), c.cx(), c.cy(), 40);
//     ag::fillOutlined(c.cr(), ag::rgb(0x5ec4ff), 4);   // cartoon fill with a dark outline
//     c.writePng("homee.png");
//
// Colours are straight RGBA in 0..1. Everything here is deterministic: no clocks, and the only
// randomness is ag::Rng, seeded by the caller.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace ag {

/// A straight (not premultiplied) colour.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    /// The same colour with another alpha.
    Color alpha(double value) const { return {r, g, b, value}; }
    /// Mixed toward black by `amount` (0..1).
    Color darker(double amount) const;
    /// Mixed toward white by `amount` (0..1).
    Color lighter(double amount) const;
    /// Mixed toward `other` by `t` (0..1).
    Color mix(const Color& other, double t) const;
};

/// A colour from 0xRRGGBB.
Color rgb(std::uint32_t hex, double alpha = 1.0);

/// A small deterministic random source (xorshift), for hand-drawn wobble and scattering.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    /// Uniform in [0, 1).
    double next();
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_;
};

/// One image being drawn. Not copyable; the surface is written with writePng().
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double cx() const { return width_ * 0.5; }
    double cy() const { return height_ * 0.5; }

    /// Writes the surface as PNG; throws std::runtime_error naming the path on failure.
    void writePng(const std::string& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_; // owned
    cairo_t* cr_;              // owned
};

// --- paths (each starts a new sub-path; fill or stroke afterwards)
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// A closed, slightly irregular round shape: n lobes with radius jitter, smooth (Catmull-Rom).
void blob(cairo_t* cr, double x, double y, double rx, double ry, double wobble, int points,
          Rng& rng);
/// A star with `points` tips between radii `inner` and `outer`, first tip straight up.
void star(cairo_t* cr, double x, double y, double outer, double inner, int points);
/// A heart whose bounding box is centred on (x, y), `size` wide.
void heart(cairo_t* cr, double x, double y, double size);
/// A drop pointing up, bottom round; box centred on (x, y).
void droplet(cairo_t* cr, double x, double y, double w, double h);

// --- paint
void setColor(cairo_t* cr, const Color& c);
/// Fills the current path with `fill` and strokes it with a darker outline of `lineWidth`.
void fillOutlined(cairo_t* cr, const Color& fill, double lineWidth);
/// Like fillOutlined, with a vertical gradient from the lighter to the darker tone of `fill`
/// between y0 and y1, the usual shading of a cartoon object lit from above.
void fillShaded(cairo_t* cr, const Color& fill, double y0, double y1, double lineWidth);
/// Fills the current path with a radial gradient (centre colour to edge colour).
void fillRadial(cairo_t* cr, double x, double y, double r, const Color& inner, const Color& outer);
/// Strokes the current path with round caps and joins.
void strokeRound(cairo_t* cr, const Color& c, double lineWidth);
/// A soft white highlight ellipse (the shine on a glossy object).
void shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.55);

/// Text centred on (x, y) in DejaVu Sans Bold, filled with `fill` and outlined with
/// `outline` of `outlineWidth` (0 for none). `maxWidth` shrinks the font to fit (0: no limit).
void text(cairo_t* cr, const std::string& s, double x, double y, double size, const Color& fill,
          const Color& outline, double outlineWidth, double maxWidth = 0);

} // namespace ag
