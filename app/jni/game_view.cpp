/*
 * Turns the time between two calls into fixed director steps, then draws the running scene through
 * a backend created on demand. frame() does the pacing and hands over to draw(), which builds the
 * draw list, draws it and presents it. The two failure flags keep a failure from being logged
 * again on later frames; contextLost() clears them, so a new context gets its own attempt and its
 * own report.
 */
#include "app/jni/game_view.h"

#include "app/jni/java_host.h"
#include "engine/director.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace earclinic::jni {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kMostStepsPerFrame = 4;
constexpr double kLongestGap = 0.25;  // seconds of real time one frame may account for
constexpr int kImageFramesKept = 600; // frames an image unused keeps its texture

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

GameView& GameView::instance() {
    static GameView view;
    return view;
}

void GameView::setSurfaceSize(int width, int height) {
    width_ = width;
    height_ = height;
    // With no backend yet the stored size is enough: draw() passes it to forSurface().
    if (gpu_)
        gpu_->setSurfaceSize(width, height);
}

void GameView::contextLost() {
    gpuFailed_ = false;
    drawFailed_ = false;
    if (gpu_ && !gpu_->contextLost()) {
        // The message belongs to the backend, so it is read before reset() destroys it.
        report("render: the new GL context cannot draw: %s", gpu_->error().c_str());
        gpu_.reset();
        gpuFailed_ = true;
    }
    restartClock();
}

void GameView::setClock(Clock clock) {
    clock_ = clock;
    restartClock();
}

int GameView::frame() {
    eng::Director& director = eng::Director::instance();
    const double now = clock_ != nullptr ? clock_() : steadySeconds();
    if (!clockRunning_) {
        last_ = now;
        pending_ = 0;
        clockRunning_ = true;
    }
    // Real time paces the steps only; the game sees nothing but fixed steps.
    pending_ += std::clamp(now - last_, 0.0, kLongestGap);
    last_ = now;
    int steps = 0;
    // The 1e-9 tolerance lets a gap that rounding left just under 1/60 s still count as a step. A
    // gap of 0.25 s holds 15 steps: four run here and the remaining 11 are dropped below.
    for (; pending_ >= kStep - 1e-9 && steps < kMostStepsPerFrame; ++steps) {
        pending_ -= kStep;
        director.step(static_cast<float>(kStep));
    }
    if (pending_ >= kStep)
        pending_ = 0; // too far behind: drop the backlog rather than race to catch up
    // A step taken within the tolerance leaves a tiny negative rest, which is not carried over.
    pending_ = std::max(pending_, 0.0);
    if (!director.ended())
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
    eng::Director& director = eng::Director::instance();
    renderer_.setDesignSize(director.winSize());
    renderer_.buildFrame(list_, director.runningScene(), width_, height_);
    if (!gpu_->draw(list_) && !drawFailed_) {
        drawFailed_ = true;
        report("render: %s", gpu_->error().c_str());
    }
    gpu_->present();
    gpu_->collect(kImageFramesKept);
}

} // namespace earclinic::jni
