#pragma once
// The frame every host draws: the running scene as a draw list, on the host's backend.
//
// A host draws once an animation frame, after its steps, and collects textures at the end of the
// frame, once it has also sent ahead what it sends ahead (the page's uploads), so that what the
// frame marked as used is kept.
//
//     FrameView view;
//     view.draw(gpu);     // build and draw; a failing backend is told once
//     gpu.present();
//     view.collect(gpu);  // drop GPU copies unused for kFramesTexturesKept frames
//
// Drawing reads the node tree and changes nothing of the game, so how often a host draws never
// reaches a trace.

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace eng {
class Scene;
}
namespace eng::render {
class GpuBackend;
}

namespace earclinic::host {

class FrameView {
public:
    /// Frames an image may go undrawn before its GPU copy goes: ten seconds of play, so a scene
    /// coming back soon finds its textures, and a long session does not pile them up.
    static constexpr int kFramesTexturesKept = 600;
    /// Where the first failure of a run of failing draws is told (a log line by default).
    using Teller = void (*)(const char* line);

    explicit FrameView(Teller tell = nullptr) : tell_(tell) {}

    /// Builds the running scene's frame at the backend's output size and draws it. False when
    /// the backend failed; only the first failure is told, until resetFailure().
    bool draw(eng::render::GpuBackend& gpu);
    /// The same with another scene than the running one (a waiting host's loading picture);
    /// null draws the running scene.
    bool draw(eng::render::GpuBackend& gpu, eng::Scene* scene);
    /// Drops the GPU copies of images no frame drew for kFramesTexturesKept frames.
    void collect(eng::render::GpuBackend& gpu) const;
    /// The next failure is told again (a new context).
    void resetFailure() { told_ = false; }

    /// The renderer, for a backend's own settings (trimming, cutting).
    eng::render::Renderer& renderer() { return renderer_; }
    /// The last frame's list (valid until the next draw) and what the renderer made of it.
    const eng::render::DrawList& list() const { return list_; }
    const eng::render::Renderer::Stats& stats() const { return renderer_.stats(); }

private:
    eng::render::Renderer renderer_;
    eng::render::DrawList list_;
    Teller tell_;
    bool told_ = false; // a failure was told
};

} // namespace earclinic::host
