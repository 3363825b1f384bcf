#include "assets/art/icon.h"

#include "assets/art/common.h"
#include "assets/art/people.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace art {

namespace {

// The sky of the title screen, top to bottom.
void paintSky(cairo_t* cr, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.74, 0.91, 1.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The patient of the icon, and the part of the treatment scene it shows: the head with its big
// ear, by its centre and half its width in design units.
constexpr int kPatient = 1;
constexpr double kViewX = 480, kViewY = 480, kViewHalf = 330;

// The patient as the treatment scenes show it, seen through a circle of `radius` around (x, y).
void drawBadge(cairo_t* cr, double x, double y, double radius) {
    cairo_save(cr);
    ag::circle(cr, x, y, radius);
    cairo_clip(cr);
    paintSky(cr, y - radius, y + radius);
    cairo_translate(cr, x, y);
    const double k = radius / kViewHalf;
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -kViewX, -kViewY);
    drawPatientScene(cr, kPatient, Mood::Happy);
    cairo_restore(cr);
    // A white rim with the people's ink outline, so the badge reads on any wallpaper.
    ag::circle(cr, x, y, radius * 0.97);
    ag::setColor(cr, kWhite);
    cairo_set_line_width(cr, radius * 0.06);
    cairo_stroke(cr);
    ag::circle(cr, x, y, radius * 0.995);
    ag::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.012));
    cairo_stroke(cr);
}

} // namespace

void drawIcon(cairo_t* cr, double size, IconShape shape) {
    const double c = size / 2;
    if (shape == IconShape::Maskable) {
        // The launcher crops to a shape of its own within the central 80 %: the sky fills the
        // square and the badge sits inside that safe circle.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_clip(cr);
        paintSky(cr, 0, size);
        cairo_restore(cr);
        drawBadge(cr, c, c, size * 0.4);
        return;
    }
    drawBadge(cr, c, c, size * 0.48);
}

namespace {

cairo_surface_t* drawnIcon(int size, IconShape shape) {
    if (size < 1 || size > 4096) {
        throw std::invalid_argument("icon size " + std::to_string(size) + " out of 1..4096");
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    drawIcon(cr, size, shape);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

} // namespace

std::vector<std::uint8_t> iconPixels(int size, IconShape shape) {
    cairo_surface_t* s = drawnIcon(size, shape);
    // Cairo's ARGB32 is premultiplied, native-endian words: undo both.
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                 4);
    std::size_t o = 0;
    for (int y = 0; y < size; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < size; ++x, o += 4) {
            const std::uint32_t w = row[x];
            const unsigned a = w >> 24;
            auto straight = [a](unsigned v) {
                return static_cast<std::uint8_t>(a == 0 ? 0
                                                        : std::min(255u, (v * 255 + a / 2) / a));
            };
            px[o] = straight((w >> 16) & 0xff);
            px[o + 1] = straight((w >> 8) & 0xff);
            px[o + 2] = straight(w & 0xff);
            px[o + 3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(s);
    return px;
}

const std::vector<IconFile>& iconFiles() {
    static const std::vector<IconFile> files = [] {
        std::vector<IconFile> v;
        for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
            v.push_back({size, IconShape::Badge, "earclinic-" + std::to_string(size) + ".png"});
        }
        v.push_back({512, IconShape::Maskable, "earclinic-maskable-512.png"});
        return v;
    }();
    return files;
}

void writeIcons(const std::string& dir) {
    for (const IconFile& f : iconFiles()) {
        cairo_surface_t* s = drawnIcon(f.size, f.shape);
        const std::string path = dir + "/" + f.name;
        const cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
        if (status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(path + ": cannot write the PNG file");
        }
    }
}

} // namespace art
