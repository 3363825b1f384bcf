#pragma once
// The picture of the running game, shared by the window and the screenshots.
//
// One renderer turns the director's running scene into a draw list; drawFrame() puts it on a
// backend. The window host registers its backend while the window is open, so `shot` in a
// visible script reads the window's own pixels; without a window, screenshots draw offscreen.

#include "engine/render/renderer.h"

#include <string>

namespace eng::desktop {
class SdlGpu;
}

namespace earclinic::desktop {

// Builds the frame of the running scene at the backend's output size, draws it and collects the
// textures it left unused (app/host/frame_view.h). Returns false (and why) when the backend
// failed; the first failure is also logged.
bool drawFrame(eng::desktop::SdlGpu& gpu, std::string& error);

// What the renderer made of the last frame drawn (draws, culled primitives, pixels filled).
const eng::render::Renderer::Stats& lastFrameStats();
// The last frame's draw list (valid until the next drawFrame()).
const eng::render::DrawList& lastFrameList();

// The window's backend while a window is open (null otherwise).
void setWindowGpu(eng::desktop::SdlGpu* gpu);
eng::desktop::SdlGpu* windowGpu();

} // namespace earclinic::desktop
