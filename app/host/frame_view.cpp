/*
 * Rebuilds one draw list from a scene on every draw and hands it to the GPU backend. The first
 * failed draw is reported and told_ then silences later ones; a successful draw does not clear it,
 * only resetFailure() does.
 */
#include "app/host/frame_view.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render/gpu.h"

#include <string>

namespace earclinic::host {

bool FrameView::draw(eng::render::GpuBackend& gpu) {
    return draw(gpu, nullptr);
}

bool FrameView::draw(eng::render::GpuBackend& gpu, eng::Scene* scene) {
    eng::Director& d = eng::Director::instance();
    renderer_.setDesignSize(d.winSize());
    renderer_.buildFrame(list_, scene != nullptr ? scene : d.runningScene(), gpu.outputWidth(),
                         gpu.outputHeight());
    if (gpu.draw(list_)) {
        return true;
    }
    if (!told_) {
        told_ = true;
        const std::string line = "draw: " + gpu.error();
        if (tell_ != nullptr) {
            tell_(line.c_str());
        } else {
            // The line goes in as an argument because a percent sign in the backend's error would
            // otherwise be read as a format.
            eng::log("%s", line.c_str());
        }
    }
    return false;
}

void FrameView::collect(eng::render::GpuBackend& gpu) const {
    gpu.collect(kFramesTexturesKept);
}

} // namespace earclinic::host
