// Every scene of the game in the window: one whole frame (the 1/60 s game step, the draw list,
// drawing and presenting) at 768 x 1024 with vsync off. 16.7 ms is the 60 frames a second line.
//
//   BM_Scene/NAME   the scene after it has settled for a second, with its animations running
//
// The machine's core count is in the context. EARCLINIC_BENCH_DUMP=1 prints each scene's last
// frame, draw by draw (image, blend, triangles, pixels), to see where the fill goes.

#include "app/desktop/frame_view.h"
#include "engine/asset_path.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "scenes/Application.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/JoyStickView.h"
#include "scenes/MainScreen.h"
#include "scenes/PlayArea_1.h"
#include "scenes/PlayArea_2.h"
#include "scenes/PlayArea_3.h"
#include "scenes/PlayArea_4.h"
#include "scenes/Playarea_3_Ending.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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

void nameTextures(eng::Node* node, std::map<std::uint64_t, std::string>& names) {
    if (node == nullptr) { // no running scene: nothing to name
        return;
    }
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node); sprite && sprite->getTexture()) {
        names[sprite->getTexture()->id()] = sprite->getTexture()->name();
    }
    for (eng::Node* child : node->getChildren()) {
        nameTextures(child, names);
    }
}

// The last frame drawn, one line a draw command.
void dumpFrame(const std::string& scene) {
    std::map<std::uint64_t, std::string> names;
    nameTextures(eng::Director::instance().runningScene(), names);
    const eng::render::DrawList& list = earclinic::desktop::lastFrameList();
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    std::printf("frame of %s\n", scene.c_str());
    for (const eng::render::Command& c : list.commands()) {
        if (c.kind != eng::render::Command::Kind::Draw) {
            std::printf("  %s\n", c.kind == eng::render::Command::Kind::Clear ? "clear" : "target");
            continue;
        }
        double area = 0;
        for (std::uint32_t t = c.firstIndex; t + 2 < c.firstIndex + c.indexCount; t += 3) {
            const auto& a = v[idx[t]];
            const auto& b = v[idx[t + 1]];
            const auto& d = v[idx[t + 2]];
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        const char* blend[] = {"copy", "alpha", "add", "multiply"};
        const std::string image = c.texture.kind == eng::render::TextureRef::Kind::Image
                                      ? names[c.texture.image.id]
                                      : std::string("-");
        std::printf("  %-30s %-8s %4u triangles %6.3f screens (off the output too)\n",
                    image.c_str(), blend[static_cast<int>(c.blend)], c.indexCount / 3,
                    area / (768.0 * 1024.0));
    }
}

void runScene(benchmark::State& state, const char* name, eng::Scene* (*factory)()) {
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
    state.counters["blended"] = earclinic::desktop::lastFrameStats().blended / (768.0 * 1024.0);
    state.counters["draws"] = static_cast<double>(earclinic::desktop::lastFrameStats().draws);
    if (std::getenv("EARCLINIC_BENCH_DUMP") != nullptr) {
        dumpFrame(name);
    }
}

} // namespace

#define EARCLINIC_SCENE_BENCH(NAME)                                                                \
    BENCHMARK_CAPTURE(runScene, NAME, #NAME, &NAME::scene)                                         \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()

EARCLINIC_SCENE_BENCH(MainScreen);
EARCLINIC_SCENE_BENCH(CharacterSelection);
EARCLINIC_SCENE_BENCH(PlayArea_1);
EARCLINIC_SCENE_BENCH(PlayArea_2);
EARCLINIC_SCENE_BENCH(PlayArea_3);
EARCLINIC_SCENE_BENCH(JoyStickView);
EARCLINIC_SCENE_BENCH(Playarea_3_Ending);
EARCLINIC_SCENE_BENCH(PlayArea_4);

namespace {

// The cores this process may run on (taskset narrows them; hardware_concurrency does not see it).
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return static_cast<int>(std::thread::hardware_concurrency());
    }
    return CPU_COUNT(&set);
}

std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            return line.substr(line.find(':') + 2);
        }
    }
    return "unknown";
}

} // namespace

int main(int argc, char** argv) {
    // What decides a software GPU's frame: the figures only compare with the same of these.
    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::AddCustomContext("usable cores", std::to_string(usableCores()));
    benchmark::AddCustomContext("cpu", cpuModel());
    const char* lp = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", lp != nullptr ? lp : "unset");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
