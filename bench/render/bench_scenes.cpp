// Every scene of the game in the window: one whole frame (the 1/60 s game step, the draw list,
// drawing and presenting) at 768 x 1024 with vsync off. 16.7 ms is the 60 frames a second line.
//
//   BM_Scene/NAME   the scene after it has settled for a second, with its animations running
//
// Scenes that are not written yet are left out; the machine's core count is in the context.

#include "app/desktop/frame_view.h"
#include "engine/asset_path.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "scenes/Application.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/MainScreen.h"
#include "scenes/PlayArea_1.h"
#include "scenes/PlayArea_2.h"
#if __has_include("scenes/PlayArea_3.h")
#include "scenes/PlayArea_3.h"
#endif
#if __has_include("scenes/JoyStickView.h")
#include "scenes/JoyStickView.h"
#endif
#if __has_include("scenes/Playarea_3_Ending.h")
#include "scenes/Playarea_3_Ending.h"
#endif
#if __has_include("scenes/PlayArea_4.h")
#include "scenes/PlayArea_4.h"
#endif

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

namespace {

struct Game {
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::desktop::SdlGpu> gpu;
    std::string error;

    Game() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("scenes", 0, 0, 768, 1024, SDL_WINDOW_SHOWN);
        if (window == nullptr) {
            error = SDL_GetError();
            return;
        }
        gpu = eng::desktop::SdlGpu::forWindow(window, false, error);
        if (!gpu) {
            return;
        }
        eng::AssetPath::set({EARCLINIC_ASSET_DIR});
        earclinic::rendererInit(768, 1024);
    }
    static Game& get() {
        static Game g;
        return g;
    }
};

void runScene(benchmark::State& state, eng::Scene* (*factory)()) {
    Game& g = Game::get();
    if (!g.gpu) {
        state.SkipWithError(("no window: " + g.error).c_str());
        return;
    }
    eng::Director& d = eng::Director::instance();
    Character_Selected = 1;
    d.replaceScene(factory());
    for (int k = 0; k < 60; ++k) {
        d.step(1.0f / 60);
    }
    std::string error;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        d.step(1.0f / 60);
        earclinic::desktop::drawFrame(*g.gpu, error);
        g.gpu->present();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Where the time goes on a software GPU: pixels filled a frame, in whole screens.
    state.counters["screens"] = earclinic::desktop::lastFrameStats().fill / (768.0 * 1024.0);
    state.counters["draws"] = static_cast<double>(earclinic::desktop::lastFrameStats().draws);
}

} // namespace

#define EARCLINIC_SCENE_BENCH(NAME)                                                                \
    BENCHMARK_CAPTURE(runScene, NAME, &NAME::scene)->Unit(benchmark::kMillisecond)->UseRealTime()

EARCLINIC_SCENE_BENCH(MainScreen);
EARCLINIC_SCENE_BENCH(CharacterSelection);
EARCLINIC_SCENE_BENCH(PlayArea_1);
EARCLINIC_SCENE_BENCH(PlayArea_2);
#if __has_include("scenes/PlayArea_3.h")
EARCLINIC_SCENE_BENCH(PlayArea_3);
#endif
#if __has_include("scenes/JoyStickView.h")
EARCLINIC_SCENE_BENCH(JoyStickView);
#endif
#if __has_include("scenes/Playarea_3_Ending.h")
EARCLINIC_SCENE_BENCH(Playarea_3_Ending);
#endif
#if __has_include("scenes/PlayArea_4.h")
EARCLINIC_SCENE_BENCH(PlayArea_4);
#endif

int main(int argc, char** argv) {
    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
