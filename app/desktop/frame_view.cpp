/*
 * Turns the running scene into a draw list and draws it on a given backend. The renderer and the
 * list are created on first use and reused, so the getters describe the frame drawFrame() built
 * last, even when the backend then failed.
 */
#include "app/desktop/frame_view.h"

#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/render/renderer.h"

namespace earclinic::desktop {

namespace {

// Borrowed: whoever registers a backend must set this back to null before destroying it.
eng::desktop::SdlGpu* g_window = nullptr;

eng::render::Renderer& renderer() {
    static eng::render::Renderer r;
    return r;
}

eng::render::DrawList& frameList() {
    static eng::render::DrawList list;
    return list;
}

} // namespace

bool drawFrame(eng::desktop::SdlGpu& gpu, std::string& error) {
    eng::render::DrawList& list = frameList();
    eng::Director& d = eng::Director::instance();
    renderer().setDesignSize(d.winSize());
    // Set before buildFrame(), since a backend that wants whole quads must get a list built
    // without trimming or cutting.
    renderer().setTrimming(!gpu.wantsWholeQuads());
    renderer().setCutting(!gpu.wantsWholeQuads());
    renderer().buildFrame(list, d.runningScene(), gpu.outputWidth(), gpu.outputHeight());
    if (!gpu.draw(list)) {
        error = gpu.error();
        return false;
    }
    gpu.collect(600); // textures unseen for ten seconds go
    return true;
}

const eng::render::Renderer::Stats& lastFrameStats() {
    return renderer().stats();
}

const eng::render::DrawList& lastFrameList() {
    return frameList();
}

void setWindowGpu(eng::desktop::SdlGpu* gpu) {
    g_window = gpu;
}

eng::desktop::SdlGpu* windowGpu() {
    return g_window;
}

} // namespace earclinic::desktop
