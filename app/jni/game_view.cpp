/*
 * Turns elapsed time into game steps and then a picture: frame() advances the loop first, so
 * draw() shows the state those steps left. The backend is made by draw() on demand, and gpu_ and
 * gpuFailed_ together decide whether it draws, tries to build one or returns at once. After a
 * failure the game keeps stepping undrawn until contextLost() clears the flag.
 */
#include "app/jni/game_view.h"

#include "app/host/hosts.h"
#include "app/jni/java_host.h"
#include "engine/director.h"

#include <chrono>
#include <string>

namespace earclinic::jni {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A failing draw reaches logcat too.
void tell(const char* line) {
    report("render: %s", line);
}

} // namespace

GameView::GameView() : loop_(host::profile(host::Host::Android)), view_(&tell) {}

GameView& GameView::instance() {
    static GameView view;
    return view;
}

void GameView::setSurfaceSize(int width, int height) {
    // Kept even while there is no backend: draw() passes these to forSurface() when it makes one.
    width_ = width;
    height_ = height;
    if (gpu_)
        gpu_->setSurfaceSize(width, height);
}

void GameView::contextLost() {
    gpuFailed_ = false;
    view_.resetFailure();
    if (gpu_ && !gpu_->contextLost()) {
        report("render: the new GL context cannot draw: %s", gpu_->error().c_str());
        gpu_.reset();
        gpuFailed_ = true;
    }
    restartClock();
}

void GameView::setClock(Clock clock) {
    clock_ = clock;
    // Two clocks need not share a zero point, so a difference taken across the switch would mean
    // nothing.
    restartClock();
}

int GameView::frame() {
    const int steps = loop_.advance(clock_ != nullptr ? clock_() : steadySeconds());
    if (!eng::Director::instance().ended())
        draw();
    return steps;
}

void GameView::draw() {
    if (!gpu_) {
        if (gpuFailed_)
            return;
        std::string error;
        gpu_ = eng::gles2::Gles2Gpu::forSurface(width_, height_, error);
        if (!gpu_) {
            gpuFailed_ = true;
            report("render: no OpenGL ES 2 drawing in this context (%s); the game runs undrawn",
                   error.c_str());
            return;
        }
    }
    view_.draw(*gpu_);
    gpu_->present();
    view_.collect(*gpu_);
}

} // namespace earclinic::jni
