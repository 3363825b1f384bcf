/*
 * Renders a text layout to a single PNG. Each table line is split into fields, parsed over a set
 * of defaults, and its image is loaded and painted on one shared canvas, so later lines cover
 * earlier ones. A line that cannot be used throws with its file and line number. The output is
 * written after the last line, so a failed layout produces no new picture.
 */
#include "tools/assetgen/compose.h"

#include "tools/assetgen/canvas.h"

#include "engine/geometry.h"
#include "engine/table_lines.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace ag {

namespace {

// The non-empty fields between tabs (names may hold spaces): runs of tabs line columns up.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    for (std::string& field : eng::splitTabs(line)) {
        // Dropping empty fields means a column cannot be left blank: the values after it would
        // move one place to the left.
        if (!field.empty()) {
            out.push_back(std::move(field));
        }
    }
    return out;
}

} // namespace

void composeLayout(const std::string& folder, const std::string& layoutPath,
                   const std::string& outputPng) {
    std::ifstream in(layoutPath);
    if (!in) {
        throw std::runtime_error(layoutPath + ": cannot read the layout");
    }
    Canvas scene(static_cast<int>(eng::kDesignSize.width),
                 static_cast<int>(eng::kDesignSize.height));
    cairo_t* cr = scene.cr();
    setColor(cr, rgb(0x202020));
    cairo_paint(cr);
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        const std::string where = layoutPath + ":" + std::to_string(number);
        const auto f = splitWords(line);
        if (f.size() < 3) {
            throw std::runtime_error(where + ": expected at least a name, x and y");
        }
        // Values for the columns a short line omits: natural size, no rotation, anchored at the
        // centre, fully opaque.
        double x = 0, y = 0, sx = 1, sy = 1, rot = 0, ax = 0.5, ay = 0.5, alpha = 255;
        std::string flip = "-";
        try {
            x = std::stod(f[1]);
            y = std::stod(f[2]);
            if (f.size() > 3) {
                // "0.5,2" gives sx 0.5 and sy 2. Without a comma substr() takes the whole field,
                // and "0.5" serves for both axes.
                const auto comma = f[3].find(',');
                sx = std::stod(f[3].substr(0, comma));
                sy = comma == std::string::npos ? sx : std::stod(f[3].substr(comma + 1));
            }
            if (f.size() > 4) {
                rot = std::stod(f[4]);
            }
            // The anchor is read as a pair, so a line with just anchor-x keeps the centre.
            if (f.size() > 6) {
                ax = std::stod(f[5]);
                ay = std::stod(f[6]);
            }
            if (f.size() > 7) {
                alpha = std::stod(f[7]);
            }
            if (f.size() > 8) {
                flip = f[8];
            }
        } catch (const std::exception&) {
            throw std::runtime_error(where + ": malformed number");
        }
        const std::string path = folder + "/" + f[0];
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        // Cairo returns a surface object even when loading fails, so the status has to be tested,
        // and the error surface is destroyed like any other.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(img);
            throw std::runtime_error(where + ": cannot read image " + f[0]);
        }
        const double w = cairo_image_surface_get_width(img);
        const double h = cairo_image_surface_get_height(img);
        cairo_save(cr);
        // Scene (y up) to canvas, then the sprite's own transform about its anchor.
        cairo_translate(cr, x, eng::kDesignSize.height - y);
        // With y growing downwards a positive cairo angle turns clockwise, as the layout's degrees
        // do.
        cairo_rotate(cr, rot * 3.14159265358979323846 / 180.0);
        cairo_scale(cr, sx * (flip.find('x') != std::string::npos ? -1 : 1),
                    sy * (flip.find('y') != std::string::npos ? -1 : 1));
        // Anchor y counts from the bottom but the image is drawn from its top: ay 0 with a height
        // of 100 shifts it up by 100, putting its bottom edge on the point. As the innermost step,
        // it makes scaling, flipping and rotation all pivot on the anchor.
        cairo_translate(cr, -ax * w, -(1 - ay) * h);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint_with_alpha(cr, alpha / 255.0);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    });
    scene.writePng(outputPng);
}

} // namespace ag
