// Screenshots in the page: the running scene drawn by the GLES2 backend into a framebuffer of
// its own at the design size (as the desktop's headless shots are), read back and handed to the
// page (Module.shotTaken) instead of a file, so the tests compare them with the desktop's.
#include "app/shots.h"

#include "app/web/web_context.h"

#include "engine/director.h"
#include "engine/gles2/gles2_gpu.h"
#include "engine/render/renderer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

EM_JS(void, ear_shot_taken, (const char* path, const unsigned char* rgba, int width, int height), {
    if (Module.shotTaken)
        Module.shotTaken(UTF8ToString(path), HEAPU8.slice(rgba, rgba + width * height * 4), width,
                         height);
});

namespace earclinic {

namespace {

// The page's WebGL context for shots: the canvas's when the game made one, else a new one.
bool contextReady(std::string& error) {
    if (emscripten_webgl_get_current_context() > 0) {
        return true;
    }
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = earclinic::web::createPageContext("#canvas");
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "no WebGL context for screenshots";
        return false;
    }
    return true;
}

} // namespace

bool writeShot(const std::string& path, std::string& error) {
    static std::unique_ptr<eng::gles2::Gles2Gpu> gpu;
    static eng::render::Renderer renderer;
    static eng::render::DrawList list;
    if (!contextReady(error)) {
        error = path + ": " + error;
        return false;
    }
    const eng::Director& director = eng::Director::instance();
    const eng::Size design = director.winSize();
    const int w = std::clamp(static_cast<int>(std::lround(design.width)), 1, 8192);
    const int h = std::clamp(static_cast<int>(std::lround(design.height)), 1, 8192);
    if (!gpu || gpu->outputWidth() != w || gpu->outputHeight() != h) {
        gpu = eng::gles2::Gles2Gpu::offscreen(w, h, error);
        if (!gpu) {
            error = path + ": " + error;
            return false;
        }
    }
    renderer.setDesignSize(design);
    renderer.buildFrame(list, director.runningScene(), w, h);
    eng::render::Pixels pixels;
    if (!gpu->draw(list) || !gpu->readPixels(pixels)) {
        error = path + ": " + gpu->error();
        return false;
    }
    ear_shot_taken(path.c_str(), pixels.rgba.data(), pixels.width, pixels.height);
    return true;
}

bool shotsAvailable() {
    return true;
}

} // namespace earclinic
