#include "app/shots.h"

#include "app/desktop/frame_view.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace earclinic {

bool writeShot(const std::string& path, std::string& error) {
    eng::desktop::SdlGpu* gpu = desktop::windowGpu();
    // Headless: SDL's software renderer on a memory surface of the game's surface size, kept
    // between shots.
    static std::unique_ptr<eng::desktop::SdlGpu> offscreen;
    if (gpu == nullptr) {
        const eng::Size frame = eng::Director::instance().frameSize();
        const int w = std::clamp(static_cast<int>(std::lround(frame.width)), 1, 8192);
        const int h = std::clamp(static_cast<int>(std::lround(frame.height)), 1, 8192);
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
    if (!desktop::drawFrame(*gpu, why)) {
        error = path + ": " + why;
        return false;
    }
    eng::render::Pixels pixels;
    if (!gpu->readPixels(pixels)) {
        error = path + ": " + gpu->error();
        return false;
    }
    return eng::desktop::writePng(path, pixels, error);
}

bool shotsAvailable() {
    return true;
}

} // namespace earclinic
