// Frames drawn through the node tree and the renderer, against the same pictures drawn by plain
// SDL calls, in an accelerated window renderer with vsync off.
//
//   BM_PeerSprites/N    the sprite workload of the peer frameworks: N alpha sprites of 64 x 64,
//                       moving and rotating every frame, 768 x 1024 (one frame an iteration)
//   BM_PlainSdlSprites/N  the same sprites, one SDL_RenderCopyExF each (plain SDL)
//   BM_BusyScene        a scene as busy as the game's: full-screen background, a patient of
//                       layered parts, shelf tools, buttons and sparkles, one rendered frame
//   BM_BusyScenePlainSdl  the same quads drawn by plain SDL calls, one per quad, all blended
//
// Medians are what to compare (--benchmark_repetitions gives them); tools/bench.sh runs this.

#include "bench/render/peer_workload.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = peers::kWidth, kH = peers::kHeight;

// The window and its backend, opened once for every benchmark.
struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::desktop::SdlGpu> gpu;
    std::string error;

    Window() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_SHOWN);
        if (window == nullptr) {
            error = SDL_GetError();
            return;
        }
        gpu = eng::desktop::SdlGpu::forWindow(window, false, error);
    }
    static Window& get() {
        static Window w;
        return w;
    }
};

// Frame-to-frame times, for the median frame the peers report (a mean hides a quiet run's
// figure behind a few stalls of a busy machine).
class FrameTimes {
public:
    void tick() {
        const auto now = std::chrono::steady_clock::now();
        if (started_) {
            ms_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        }
        started_ = true;
        last_ = now;
    }
    double medianMs() {
        if (ms_.empty()) {
            return 0;
        }
        std::sort(ms_.begin(), ms_.end());
        return ms_[ms_.size() / 2];
    }

private:
    std::vector<double> ms_;
    std::chrono::steady_clock::time_point last_;
    bool started_ = false;
};

void BM_PeerSprites(benchmark::State& state) {
    Window& w = Window::get();
    if (!w.gpu) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    eng::Director::instance().reset();
    const int n = static_cast<int>(state.range(0));
    peers::SpriteScene sprites(n);
    eng::render::Renderer renderer;
    // EARCLINIC_BENCH_NO_TRIM=1 draws every sprite as its full quad, to measure the trimming.
    renderer.setTrimming(std::getenv("EARCLINIC_BENCH_NO_TRIM") == nullptr);
    // EARCLINIC_BENCH_CORNER_CUT=TEXELS sets the size from which images are cut to octagons.
    if (const char* cut = std::getenv("EARCLINIC_BENCH_CORNER_CUT")) {
        renderer.setCornerCutTexels(std::strtof(cut, nullptr));
    }
    // EARCLINIC_BENCH_SUBMIT=INDICES sets how often queued triangles go to the GPU (0: at present).
    if (const char* submit = std::getenv("EARCLINIC_BENCH_SUBMIT")) {
        w.gpu->setSubmitIndices(static_cast<std::uint32_t>(std::strtoul(submit, nullptr, 10)));
    }
    eng::render::DrawList list;
    FrameTimes times;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        times.tick();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        sprites.step();
        renderer.buildFrame(list, sprites.scene(), kW, kH);
        w.gpu->draw(list);
        w.gpu->present();
    }
    state.counters["sprites"] = n;
    state.counters["median_ms"] = times.medianMs();
}

// Our CPU side of BM_PeerSprites alone: moving the nodes and building the draw list, no window.
void BM_PeerSpritesList(benchmark::State& state) {
    eng::Director::instance().reset();
    const int n = static_cast<int>(state.range(0));
    peers::SpriteScene sprites(n);
    eng::render::Renderer renderer;
    eng::render::DrawList list;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        sprites.step();
        renderer.buildFrame(list, sprites.scene(), kW, kH);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["sprites"] = n;
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_PlainSdlSprites(benchmark::State& state) {
    Window& w = Window::get();
    if (!w.gpu) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    SDL_Renderer* r = w.gpu->sdlRenderer();
    const eng::Image img = peers::sprite();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         peers::kSprite, peers::kSprite);
    SDL_UpdateTexture(tex, nullptr, img.pixels().data(), peers::kSprite * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const int n = static_cast<int>(state.range(0));
    std::vector<peers::Mover> m = peers::movers(n);
    FrameTimes times;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        times.tick();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        peers::move(m);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const peers::Mover& s : m) {
            const SDL_FRect d{s.x - 32, s.y - 32, 64, 64};
            SDL_RenderCopyExF(r, tex, nullptr, &d, s.ang, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(tex);
    state.counters["sprites"] = n;
    state.counters["median_ms"] = times.medianMs();
}

// A scene as busy as a treatment scene: background, patient parts, tools, buttons, sparkles.
eng::Scene* busyScene() {
    auto& cache = eng::Director::instance().textureCache();
    auto solid = [&](const char* name, int w, int h, bool soft) {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double d = std::hypot((x + 0.5) / w - 0.5, (y + 0.5) / h - 0.5) * 2;
                const int a =
                    soft ? static_cast<int>(std::clamp((1 - d) * 4, 0.0, 1.0) * 255) : 255;
                px.insert(px.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                     static_cast<std::uint8_t>(y * 255 / h), 160,
                                     static_cast<std::uint8_t>(a)});
            }
        }
        return cache.addImage(name, eng::Image(w, h, std::move(px)));
    };
    eng::Scene* scene = eng::Scene::create();
    auto add = [&](eng::Texture2D* t, float x, float y, int z) {
        eng::Sprite* s = eng::Sprite::createWithTexture(t);
        s->setPosition({x, y});
        scene->addChild(s, z);
        return s;
    };
    add(solid("bg.png", 768, 1024, false), 384, 512, 0);
    eng::Texture2D* face = solid("face.png", 420, 520, true);
    eng::Texture2D* part = solid("part.png", 180, 220, true);
    eng::Texture2D* tool = solid("tool.png", 120, 160, true);
    eng::Texture2D* button = solid("button.png", 90, 90, true);
    eng::Texture2D* spark = solid("spark.png", 32, 32, true);
    add(face, 384, 560, 1);
    for (int k = 0; k < 10; ++k) {
        add(part, 250.0f + 30 * k, 450.0f + 25 * (k % 4), 2);
    }
    for (int k = 0; k < 8; ++k) {
        add(tool, 60.0f + 92 * k, 120, 3)->setRotation(static_cast<float>(k * 7));
    }
    for (int k = 0; k < 6; ++k) {
        add(button, 60.0f + 130 * k, 960, 4);
    }
    for (int k = 0; k < 120; ++k) {
        add(spark, 200.0f + 3.1f * k, 500.0f + 37 * std::sin(k * 0.3f), 5)->setOpacity(200);
    }
    for (int k = 0; k < 20; ++k) {
        add(tool, 10000, 10000, 1); // parked tools
    }
    return scene;
}

void BM_BusyScene(benchmark::State& state) {
    Window& w = Window::get();
    if (!w.gpu) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    eng::Director::instance().reset();
    eng::RefPtr<eng::Scene> scene(busyScene());
    eng::render::Renderer renderer;
    eng::render::DrawList list;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        renderer.buildFrame(list, scene.get(), kW, kH);
        w.gpu->draw(list);
        w.gpu->present();
    }
    state.counters["draws"] = static_cast<double>(renderer.stats().draws);
    state.counters["culled"] = static_cast<double>(renderer.stats().culled);
}

// The same pictures the plain way: every sprite's full quad, blended, one SDL call each.
void BM_BusyScenePlainSdl(benchmark::State& state) {
    Window& w = Window::get();
    if (!w.gpu) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    eng::Director::instance().reset();
    eng::RefPtr<eng::Scene> scene(busyScene());
    eng::render::Renderer renderer;
    renderer.setCulling(false);
    renderer.setTrimming(false);
    eng::render::DrawList list;
    renderer.buildFrame(list, scene.get(), kW, kH);
    w.gpu->draw(list); // uploads the textures once
    SDL_Renderer* r = w.gpu->sdlRenderer();
    // Plain SDL keeps its own textures: make them from the same pixels.
    std::vector<SDL_Texture*> textures;
    std::vector<std::pair<std::size_t, std::uint32_t>> quads; // texture index, first index
    std::vector<std::uint64_t> ids;
    for (const auto& c : list.commands()) {
        if (c.kind != eng::render::Command::Kind::Draw) {
            continue;
        }
        const auto& img = c.texture.image;
        auto it = std::find(ids.begin(), ids.end(), img.id);
        std::size_t t = static_cast<std::size_t>(it - ids.begin());
        if (it == ids.end()) {
            SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, img.width, img.height);
            SDL_UpdateTexture(tex, nullptr, img.pixels, img.width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            textures.push_back(tex);
            ids.push_back(img.id);
        }
        for (std::uint32_t i = 0; i < c.indexCount; i += 6) {
            quads.emplace_back(t, c.firstIndex + i);
        }
    }
    const auto* v = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const auto* idx = reinterpret_cast<const int*>(list.indices().data());
    const int nv = static_cast<int>(list.vertices().size());
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& [t, first] : quads) {
            SDL_RenderGeometry(r, textures[t], v, nv, idx + first, 6);
        }
        SDL_RenderPresent(r);
    }
    for (SDL_Texture* t : textures) {
        SDL_DestroyTexture(t);
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}

} // namespace

BENCHMARK(BM_PeerSprites)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PeerSpritesList)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSdlSprites)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BusyScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyScenePlainSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
