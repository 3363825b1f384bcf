/*
 * Draws the running scene and saves it as a PNG. writeShot() uses the open window's backend or,
 * without one, an offscreen backend of the design size, then draws a fresh frame, reads its pixels
 * back and, for offscreen shots, resamples them to the director's frame size if that differs. A
 * failure before the PNG is written returns false with the path in front of the message.
 */
#include "app/shots.h"

#include "app/desktop/frame_view.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace earclinic {

namespace {

// Bilinear resampling of a whole picture to another size (pixel centres map onto each other).
eng::render::Pixels resampled(const eng::render::Pixels& in, int width, int height) {
    eng::render::Pixels out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const float sx = float(in.width) / float(width), sy = float(in.height) / float(height);
    // Coordinates outside the picture take the nearest edge pixel, so the neighbours at x0 + 1 and
    // y0 + 1 need no checks of their own.
    const auto texel = [&](int x, int y, int k) {
        x = std::clamp(x, 0, in.width - 1);
        y = std::clamp(y, 0, in.height - 1);
        return float(in.rgba[(static_cast<std::size_t>(y) * in.width + x) * 4 + k]);
    };
    for (int y = 0; y < height; ++y) {
        const float fy = (float(y) + 0.5f) * sy - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = (float(x) + 0.5f) * sx - 0.5f;
            // Floor matters for negative positions. Going from 2 to 4 pixels wide, x = 0 gives fx
            // = -0.25, so x0 = -1 and tx = 0.75. A plain cast would give x0 = 0 and a negative
            // weight.
            const int x0 = static_cast<int>(std::floor(fx));
            const float tx = fx - float(x0);
            for (int k = 0; k < 4; ++k) {
                const float top = texel(x0, y0, k) * (1 - tx) + texel(x0 + 1, y0, k) * tx;
                const float bottom =
                    texel(x0, y0 + 1, k) * (1 - tx) + texel(x0 + 1, y0 + 1, k) * tx;
                // The weights lie between 0 and 1 and add up to 1, so the blend stays within 0 to
                // 255 and needs no clamp before the cast.
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + k] =
                    static_cast<std::uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
            }
        }
    }
    return out;
}

} // namespace

bool writeShot(const std::string& path, std::string& error) {
    eng::desktop::SdlGpu* gpu = desktop::windowGpu();
    // Headless: SDL's software renderer on a memory surface of the design size, kept between
    // shots; the picture is then scaled to the game's surface size. (SDL 2.26's software triangle
    // filler reads outside its buffers when it magnifies, so it is never asked to.)
    static std::unique_ptr<eng::desktop::SdlGpu> offscreen;
    // These stay 0 when the window's backend is used, which marks the picture as one to save at
    // its own size.
    int shotWidth = 0, shotHeight = 0;
    if (gpu == nullptr) {
        const eng::Director& director = eng::Director::instance();
        const eng::Size frame = director.frameSize();
        // The lower bound of 1 keeps a zero frame size from producing an empty picture or a
        // division by zero in resampled().
        shotWidth = std::clamp(static_cast<int>(std::lround(frame.width)), 1, kMaxShotSide);
        shotHeight = std::clamp(static_cast<int>(std::lround(frame.height)), 1, kMaxShotSide);
        const eng::Size design = director.winSize();
        const int w = std::clamp(static_cast<int>(std::lround(design.width)), 1, kMaxShotSide);
        const int h = std::clamp(static_cast<int>(std::lround(design.height)), 1, kMaxShotSide);
        // The surface is rebuilt only when the design size has changed. If that fails, the pointer
        // is left null and the next shot tries again.
        if (!offscreen || offscreen->outputWidth() != w || offscreen->outputHeight() != h) {
            offscreen = eng::desktop::SdlGpu::offscreen(w, h, error);
            if (!offscreen) {
                error = path + ": " + error;
                return false;
            }
        }
        gpu = offscreen.get();
    }
    std::string why;
    // This also replaces the list and the stats that lastFrameList() and lastFrameStats() return.
    if (!desktop::drawFrame(*gpu, why)) {
        error = path + ": " + why;
        return false;
    }
    eng::render::Pixels pixels;
    if (!gpu->readPixels(pixels)) {
        error = path + ": " + gpu->error();
        return false;
    }
    if (shotWidth != 0 && (shotWidth != pixels.width || shotHeight != pixels.height))
        pixels = resampled(pixels, shotWidth, shotHeight);
    return eng::desktop::writePng(path, pixels, error);
}

// Checks nothing: a backend that cannot be created shows up as writeShot() returning false.
bool shotsAvailable() {
    return true;
}

} // namespace earclinic
