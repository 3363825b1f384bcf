// A script played in the window as the demo plays it, each frame's own work timed: the game's
// 1/60 s step, the draw list, drawing and presenting (vsync off, no pacing), start-up included as
// the first frame. Lists every frame over one refresh (16.7 ms) with the scene it ran, then the
// worst frame, the count over 16.7 and 33 ms and the median.
//
//   walk_window [SCRIPT [ASSETS]]     (default scripts/walkthrough.txt, the build's pack)
//
// Run it on two cores as a phone would have them: LP_NUM_THREADS=2 taskset -c 13,14 walk_window

#include "app/desktop/frame_view.h"
#include "app/harness/event_log.h"
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "engine/asset_path.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/scene.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

double nowMs() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string scriptPath = argc > 1 ? argv[1] : "scripts/walkthrough.txt";
    eng::AssetPath::set({argc > 2 ? argv[2] : EARCLINIC_ASSET_DIR});
    earclinic::harness::Script script;
    try {
        script = earclinic::harness::loadScript(scriptPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("walk", 0, 0, 768, 1024, SDL_WINDOW_SHOWN);
    std::string error;
    auto gpu = window != nullptr ? eng::desktop::SdlGpu::forWindow(window, false, error) : nullptr;
    if (!gpu) {
        std::fprintf(stderr, "no window: %s %s\n", SDL_GetError(), error.c_str());
        return 1;
    }
    earclinic::desktop::setWindowGpu(gpu.get());

    struct Frame {
        double ms;
        std::string scene;
    };
    std::vector<Frame> frames;
    double last = nowMs();
    earclinic::harness::RunConfig config;
    config.afterFrame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        std::string drawError;
        earclinic::desktop::drawFrame(*gpu, drawError);
        gpu->present();
        const double now = nowMs();
        const eng::Scene* scene = eng::Director::instance().runningScene();
        frames.push_back({now - last, scene != nullptr
                                          ? earclinic::harness::EventLog::sceneName(*scene)
                                          : std::string("-")});
        last = now;
    };
    const int status = earclinic::harness::runScript(script, config, std::cerr);
    earclinic::desktop::setWindowGpu(nullptr);

    std::printf("%s: %zu frames, status %d\n", scriptPath.c_str(), frames.size(), status);
    std::printf("| frame | scene | ms |\n|---|---|---|\n");
    std::vector<double> ms;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        ms.push_back(frames[f].ms);
        if (frames[f].ms > 16.7) {
            std::printf("| %zu | %s | %.1f |\n", f, frames[f].scene.c_str(), frames[f].ms);
        }
    }
    if (!ms.empty()) {
        const auto worst = std::max_element(ms.begin(), ms.end());
        const auto over = [&](double limit) {
            return std::count_if(ms.begin(), ms.end(), [&](double m) { return m > limit; });
        };
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("worst %.1f ms (frame %td), %td frames over 16.7 ms, %td over 33 ms, "
                    "median %.2f ms\n",
                    *worst, worst - ms.begin(), over(16.7), over(33.0), sorted[sorted.size() / 2]);
    }
    gpu.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
