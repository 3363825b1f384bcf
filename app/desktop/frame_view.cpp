/*
 * Draws through one view, created on first use and kept from then on, so the statistics and draw
 * list asked for later come from the latest draw.
 */
#include "app/desktop/frame_view.h"

#include "app/host/frame_view.h"
#include "engine/desktop/sdl_gpu.h"

namespace earclinic::desktop {

namespace {

// Borrowed, not owned: whoever registers a backend must set this back to null before destroying
// it.
eng::desktop::SdlGpu* g_window = nullptr;

host::FrameView& view() {
    static host::FrameView v;
    return v;
}

} // namespace

bool drawFrame(eng::desktop::SdlGpu& gpu, std::string& error) {
    host::FrameView& v = view();
    v.renderer().setTrimming(!gpu.wantsWholeQuads());
    v.renderer().setCutting(!gpu.wantsWholeQuads());
    if (!v.draw(gpu)) {
        error = gpu.error();
        return false;
    }
    v.collect(gpu);
    return true;
}

const eng::render::Renderer::Stats& lastFrameStats() {
    return view().stats();
}

const eng::render::DrawList& lastFrameList() {
    return view().list();
}

void setWindowGpu(eng::desktop::SdlGpu* gpu) {
    g_window = gpu;
}

eng::desktop::SdlGpu* windowGpu() {
    return g_window;
}

} // namespace earclinic::desktop
