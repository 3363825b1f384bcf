#pragma once
// An OpenGL ES 2 context without a display, through EGL: Mesa's surfaceless platform, else a
// small pbuffer on the default display. The desktop runs the GLES2 backend's tests and
// screenshots in it; draw into Gles2Gpu::offscreen(), which needs no surface.
//
//     std::string error;
//     auto context = eng::gles2::EglOffscreen::create(error);   // null: no EGL here
//     auto gpu = eng::gles2::Gles2Gpu::offscreen(768, 1024, error);
//
// Lifetime: the context is current on this thread from create() until it is destroyed; every
// Gles2Gpu made in it must be destroyed first.

#include <memory>
#include <string>

namespace eng::gles2 {

class EglOffscreen {
public:
    // Makes a GLES2 context current on this thread; null (and why) when EGL has none to give.
    static std::unique_ptr<EglOffscreen> create(std::string& error);
    // The same with a width x height pbuffer current as framebuffer 0, as a device's surface is
    // (never surfaceless).
    static std::unique_ptr<EglOffscreen> createWithSurface(int width, int height,
                                                           std::string& error);

    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    // How the context was had ("surfaceless" or "pbuffer").
    const std::string& platform() const { return platform_; }

private:
    EglOffscreen() = default;
    static std::unique_ptr<EglOffscreen> make(int width, int height, bool wantSurface,
                                              std::string& error);

    void* display_ = nullptr; // EGLDisplay
    void* context_ = nullptr; // EGLContext
    void* surface_ = nullptr; // EGLSurface of the pbuffer, null when surfaceless
    std::string platform_;    // how it was made
};

} // namespace eng::gles2
