// The JVM test's own natives, in a library beside the game's entry points (the same objects), so
// that they see the very engine the entry points drive: a GL surface of a chosen size in Mesa's
// EGL (a pbuffer, which is framebuffer 0 as an Android surface is), a hand-stepped clock for
// the renderer's pacing, and the comparison of what nativeRender drew with the SDL backend's
// frame of the same scene. EARCLINIC_GLES2_FRAMES=DIR writes both frames there as PNGs.

#include "app/jni/game_view.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "tests/gles2/frame_distance.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLContext gContext = EGL_NO_CONTEXT;
EGLSurface gSurface = EGL_NO_SURFACE;
int gWidth = 0, gHeight = 0;
double gNow = 0; // the test clock, seconds

double testClock() {
    return gNow;
}

// Mesa's surfaceless platform (no display server), else the default display.
EGLDisplay openDisplay() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (client != nullptr && std::strstr(client, "EGL_MESA_platform_surfaceless") != nullptr) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            EGLDisplay d =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr) == EGL_TRUE)
                return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr) == EGL_TRUE)
        return d;
    return EGL_NO_DISPLAY;
}

std::string makeSurface(int width, int height) {
    gDisplay = openDisplay();
    if (gDisplay == EGL_NO_DISPLAY)
        return "no EGL display";
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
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
    if (eglChooseConfig(gDisplay, attributes, &config, 1, &count) != EGL_TRUE || count < 1)
        return "no EGL config for an OpenGL ES 2 pbuffer";
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    gContext = eglCreateContext(gDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (gContext == EGL_NO_CONTEXT)
        return "no OpenGL ES 2 context";
    const EGLint pbuffer[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    gSurface = eglCreatePbufferSurface(gDisplay, config, pbuffer);
    if (gSurface == EGL_NO_SURFACE)
        return "no EGL pbuffer";
    if (eglMakeCurrent(gDisplay, gSurface, gSurface, gContext) != EGL_TRUE)
        return "EGL make current failed";
    gWidth = width;
    gHeight = height;
    earclinic::jni::GameView::instance().setClock(&testClock);
    return "";
}

// What framebuffer 0 holds, top row first.
eng::render::Pixels surfacePixels() {
    eng::render::Pixels out;
    out.width = gWidth;
    out.height = gHeight;
    out.rgba.resize(std::size_t(gWidth) * gHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(out.rgba.size());
    glReadPixels(0, 0, gWidth, gHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t row = std::size_t(gWidth) * 4;
    for (int y = 0; y < gHeight; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * row], &rows[std::size_t(gHeight - 1 - y) * row],
                    row);
    return out;
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_brimble_earclinic_HostBoundaryCheck_makeSurface(JNIEnv* env,
                                                                                   jclass,
                                                                                   jint width,
                                                                                   jint height) {
    const std::string error = makeSurface(width, height);
    return error.empty() ? nullptr : env->NewStringUTF(error.c_str());
}

JNIEXPORT void JNICALL Java_com_brimble_earclinic_HostBoundaryCheck_releaseSurface(JNIEnv*,
                                                                                   jclass) {
    if (gDisplay == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (gSurface != EGL_NO_SURFACE)
        eglDestroySurface(gDisplay, gSurface);
    if (gContext != EGL_NO_CONTEXT)
        eglDestroyContext(gDisplay, gContext);
    eglTerminate(gDisplay);
    gDisplay = EGL_NO_DISPLAY;
}

// The renderer's clock stands still until the test moves it.
JNIEXPORT void JNICALL Java_com_brimble_earclinic_HostBoundaryCheck_advanceClock(JNIEnv*, jclass,
                                                                                 jdouble seconds) {
    gNow += seconds;
}

// {mean difference, share of pixels far off} between the surface and the SDL backend's frame
// of the running scene at the surface's size; the tolerance's two limits follow.
JNIEXPORT jdoubleArray JNICALL
Java_com_brimble_earclinic_HostBoundaryCheck_compareWithSdl(JNIEnv* env, jclass) {
    const eng::render::Pixels drawn = surfacePixels();
    std::string error;
    auto sdl = eng::desktop::SdlGpu::offscreen(gWidth, gHeight, error);
    frame_distance::Distance d{255, 1};
    if (sdl) {
        eng::Director& director = eng::Director::instance();
        eng::render::Renderer renderer;
        eng::render::DrawList list;
        renderer.setDesignSize(director.winSize());
        renderer.buildFrame(list, director.runningScene(), gWidth, gHeight);
        eng::render::Pixels shot;
        if (sdl->draw(list) && sdl->readPixels(shot))
            d = frame_distance::distance(drawn, shot);
        if (const char* dir = std::getenv("EARCLINIC_GLES2_FRAMES")) {
            std::string ignored;
            eng::desktop::writePng(std::string(dir) + "/android_gles2.png", drawn, ignored);
            eng::desktop::writePng(std::string(dir) + "/android_sdl.png", shot, ignored);
        }
    }
    const jdouble values[4] = {d.mean, d.far, frame_distance::kMostMean, frame_distance::kMostFar};
    jdoubleArray out = env->NewDoubleArray(4);
    if (out != nullptr)
        env->SetDoubleArrayRegion(out, 0, 4, values);
    return out;
}

} // extern "C"
