// The JVM test's own natives, in a library beside the game's entry points (the same objects), so
// that they see the very engine the entry points drive: a GL surface of a chosen size in Mesa's
// EGL (a pbuffer, which is framebuffer 0 as an Android surface is), a hand-stepped clock for
// the renderer's pacing, and the comparison of what nativeRender drew with the SDL backend's
// frame of the same scene. EARCLINIC_GLES2_FRAMES=DIR writes both frames there as PNGs.

#include "app/jni/game_view.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/gles2/egl_offscreen.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "tests/gles2/frame_distance.h"

#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<eng::gles2::EglOffscreen> gEgl; // the context with its pbuffer
int gWidth = 0, gHeight = 0;
double gNow = 0; // the test clock, seconds

double testClock() {
    return gNow;
}

std::string makeSurface(int width, int height) {
    std::string error;
    gEgl = eng::gles2::EglOffscreen::createWithSurface(width, height, error);
    if (!gEgl)
        return error;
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
    gEgl.reset();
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
