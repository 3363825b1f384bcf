#pragma once
// The Android surface's side of the game: frames paced by real time and drawn through GLES2.
//
// The renderer's onDrawFrame calls frame(). It steps the director by the real time elapsed since
// the last frame, in fixed 1/60 s steps as the desktop window does (at most four a frame; a
// longer gap, a stall or a debugger stop, is dropped rather than raced through), then builds the
// frame's draw list and draws it through the OpenGL ES 2 backend into the GL context current on
// the calling thread, at the surface's size.
//
//     GameView& view = GameView::instance();
//     view.setSurfaceSize(1080, 1920);   // onSurfaceCreated / onSurfaceChanged
//     view.frame();                      // onDrawFrame
//
// Lifetime: the GLES2 backend is made at the first frame in a context and kept; contextLost()
// (a new surface, whose context has none of the old objects) has it forget them and build anew.

#include "engine/gles2/gles2_gpu.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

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
    void restartClock() { clockRunning_ = false; }
    /// Steps the game for the time elapsed and draws it. Returns the steps taken.
    int frame();

    /// The clock frames are paced by (tests step it by hand); null: the steady clock.
    void setClock(Clock clock);

private:
    void draw();

    std::unique_ptr<eng::gles2::Gles2Gpu> gpu_; // made at the first frame in a context
    bool gpuFailed_ = false;                    // told once; tried again in a new context
    bool drawFailed_ = false;                   // a failing draw is told once
    eng::render::Renderer renderer_;
    eng::render::DrawList list_;
    int width_ = 768, height_ = 1024; // surface pixels
    Clock clock_ = nullptr;
    bool clockRunning_ = false; // last_ holds the previous frame's time
    double last_ = 0;           // time of the previous frame
    double pending_ = 0;        // time not yet stepped
};

} // namespace earclinic::jni
