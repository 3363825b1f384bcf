/*
 * Sets up an OpenGL ES 2 context without a window and makes it current on the calling thread. Both
 * factories go through make(), which picks a display, then a config, a context and, where needed,
 * a pbuffer. Each handle is stored in the object as soon as it exists, so a failure at any later
 * step returns null and leaves the destructor to release what was made so far.
 */
#include "engine/gles2/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace eng::gles2 {

namespace {

// Where EGL has no client extensions the query returns null, which counts as not supported.
bool hasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return all != nullptr && std::strstr(all, name) != nullptr;
}

// eglGetError() reports on the latest EGL call and resets the code, so this must run straight
// after the failing call, before the destructor makes calls of its own.
std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

} // namespace

// The 16 x 16 size matters just when the context cannot do without a surface and a pbuffer is
// made.
std::unique_ptr<EglOffscreen> EglOffscreen::create(std::string& error) {
    return make(16, 16, false, error);
}

std::unique_ptr<EglOffscreen> EglOffscreen::createWithSurface(int width, int height,
                                                              std::string& error) {
    return make(width, height, true, error);
}

std::unique_ptr<EglOffscreen> EglOffscreen::make(int width, int height, bool wantSurface,
                                                 std::string& error) {
    auto self = std::unique_ptr<EglOffscreen>(new EglOffscreen());
    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    // Mesa's surfaceless platform needs no display server at all.
    if (hasClientExtension("EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            surfaceless = true;
        } else {
            // Clearing the handle sends a failed initialisation on to the default display below.
            display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
            error = eglError("EGL display");
            return nullptr;
        }
    }
    self->display_ = display;
    if (surfaceless && wantSurface) {
        surfaceless = false; // the platform, but a pbuffer on it
    } else if (surfaceless) {
        // The display may still lack contexts without a surface; then the small pbuffer is used on
        // it.
        const char* ext = eglQueryString(display, EGL_EXTENSIONS);
        surfaceless = ext != nullptr && std::strstr(ext, "EGL_KHR_surfaceless_context") != nullptr;
    }
    // The surface type is given even when it is 0, because EGL otherwise asks for window support,
    // which an offscreen display may not offer. The channel sizes are minimums.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 surfaceless ? 0 : EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        error = eglError("EGL config for OpenGL ES 2");
        return nullptr;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = eglError("EGL OpenGL ES API");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = eglError("EGL OpenGL ES 2 context");
        return nullptr;
    }
    self->context_ = context;
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbuffer[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbuffer);
        if (surface == EGL_NO_SURFACE) {
            error = eglError("EGL pbuffer");
            return nullptr;
        }
        self->surface_ = surface;
    }
    // Without a pbuffer, surface is still EGL_NO_SURFACE here, which EGL accepts with a context
    // because of the extension checked above.
    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
        error = eglError("EGL make current");
        return nullptr;
    }
    self->platform_ = surfaceless ? "surfaceless" : "pbuffer";
    return self;
}

// The context is released first, since EGL puts off destroying a context or surface that is still
// current. Terminating comes last because the other calls need an initialised display.
EglOffscreen::~EglOffscreen() {
    if (display_ == nullptr) {
        return;
    }
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr) {
        eglDestroySurface(display_, surface_);
    }
    if (context_ != nullptr) {
        eglDestroyContext(display_, context_);
    }
    eglTerminate(display_);
}

} // namespace eng::gles2
