#pragma once
// The Android surface's side of the game: frames paced by the host core and drawn through GLES2.
//
// The renderer's onDrawFrame calls frame(). It runs the steps the host core's loop owes for the
// real time since the last frame (app/host/host_loop.h: fixed 1/60 s steps, at most four a
// frame, a longer gap dropped, a negative one ignored), then draws the frame through the OpenGL
// ES 2 backend into the GL context current on the calling thread, at the surface's size, and
// collects the textures left unused (app/host/frame_view.h). Touches do not wait in the loop's
// queue: the entry points hand them to the director as they come (docs/hosts.md says why).
//
//     GameView& view = GameView::instance();
//     view.setSurfaceSize(1080, 1920);   // onSurfaceCreated / onSurfaceChanged
//     view.frame();                      // onDrawFrame
//
// Lifetime: the GLES2 backend is made at the first frame in a context and kept; contextLost()
// (a new surface, whose context has none of the old objects) has it forget them and build anew.

#include "app/host/frame_view.h"
#include "app/host/host_loop.h"
#include "engine/gles2/gles2_gpu.h"

#include <memory>

namespace earclinic::jni {

class GameView {
public:
    /// Seconds on a monotonic clock.
    using Clock = double (*)();

    static GameView& instance();

    /// The surface is this many pixels (both positive).
    void setSurfaceSize(int width, int height);
    int surfaceWidth() const { return width_; }
    int surfaceHeight() const { return height_; }
    /// The GL context is new: the backend's objects are gone with the old one.
    void contextLost();
    /// The next frame steps nothing for the time before it (after a pause, a new surface).
    void restartClock() { loop_.restartClock(); }
    /// Steps the game for the time elapsed and draws it. Returns the steps taken.
    int frame();

    /// The clock frames are paced by (tests step it by hand); null: the steady clock.
    void setClock(Clock clock);

private:
    GameView();
    void draw();

    host::HostLoop loop_;
    std::unique_ptr<eng::gles2::Gles2Gpu> gpu_; // made at the first frame in a context
    bool gpuFailed_ = false;                    // told once; tried again in a new context
    host::FrameView view_;
    int width_ = 768, height_ = 1024; // surface pixels
    Clock clock_ = nullptr;
};

} // namespace earclinic::jni
