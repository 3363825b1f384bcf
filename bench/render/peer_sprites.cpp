// Our entry in the sprite comparison of ../shared/peers: their workload and their protocol, drawn
// through the node tree, the renderer and the SDL backend, so tools/peers.sh can run it between
// theirs and put its figure in the same table.
//
//   peer_sprites [--nearest] N [frames warmup [shot.bmp]]
//
// --nearest samples the nearest texel instead of filtering (variant "nearest"), as a peer that
// leaves SDL's scale quality at its default does.
//
// Like the peers: a 768 x 1024 window at (0, 0), vsync off; each frame polls events, moves the
// sprites, draws and presents; after `warmup` frames (default 30) it times `frames` frames
// (default 300, fewer when PEERS_BUDGET_S seconds run out, at least 50) and prints
//   INFO ...
//   RESULT framework=earclinic variant=nodes|nearest n=N frames=F median_ms=M fps=R
// The sprite is read from $PEERS_DIR/sprite.rgba when there is one. EARCLINIC_BENCH_SUBMIT sets
// the backend's submit size, to measure what handing work on early saves.

#include "bench/render/peer_workload.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double nowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string glRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return "n/a";
    }
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(0x1F01) : nullptr; // GL_RENDERER
    return name != nullptr ? reinterpret_cast<const char*>(name) : "n/a";
}

bool saveShot(eng::desktop::SdlGpu& gpu, const char* path) {
    eng::render::Pixels px;
    if (!gpu.readPixels(px)) {
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32,
                                                        px.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s != nullptr && SDL_SaveBMP(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const bool nearest = argc > 1 && std::string(argv[1]) == "--nearest";
    if (nearest) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: peer_sprites [--nearest] N [frames warmup [shot.bmp]]\n");
        return 2;
    }
    const int n = std::max(0, std::atoi(argv[1]));
    int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    const int warm = std::max(1, argc > 3 ? std::atoi(argv[3]) : 30);
    const char* shot = argc > 4 ? argv[4] : nullptr;
    const char* dir = std::getenv("PEERS_DIR");
    const char* budgetText = std::getenv("PEERS_BUDGET_S");
    const double budget = budgetText != nullptr ? std::atof(budgetText) : 1e9;

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("peer_sprites", 0, 0, peers::kWidth, peers::kHeight, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    std::string error;
    auto gpu = eng::desktop::SdlGpu::forWindow(window, false, error);
    if (!gpu) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // EARCLINIC_BENCH_SUBMIT=INDICES: how often queued triangles go to the GPU (0: at present).
    if (const char* submit = std::getenv("EARCLINIC_BENCH_SUBMIT")) {
        gpu->setSubmitIndices(static_cast<std::uint32_t>(std::strtoul(submit, nullptr, 10)));
    }
    std::printf("INFO sdl_renderer=%s gl_renderer=\"%s\" video_driver=%s\n",
                gpu->rendererName().c_str(), glRenderer().c_str(), SDL_GetCurrentVideoDriver());

    {
        peers::SpriteScene sprites(n, dir != nullptr ? std::string(dir) + "/sprite.rgba" : "",
                                   !nearest);
        eng::render::Renderer renderer;
        eng::render::DrawList list;
        std::vector<double> dt;
        double previous = 0, measureStart = nowSeconds();
        for (int f = 0; f < warm + frames; ++f) {
            SDL_Event e;
            while (SDL_PollEvent(&e) != 0) {
            }
            sprites.step();
            renderer.buildFrame(list, sprites.scene(), peers::kWidth, peers::kHeight);
            if (!gpu->draw(list)) {
                std::fprintf(stderr, "draw: %s\n", gpu->error().c_str());
                return 1;
            }
            if (shot != nullptr && f == warm + frames - 1 && !saveShot(*gpu, shot)) {
                std::fprintf(stderr, "cannot write %s\n", shot);
            }
            gpu->present();
            const double t = nowSeconds();
            if (f >= warm) {
                dt.push_back(t - previous);
            }
            if (f == warm - 1) {
                measureStart = t;
            }
            previous = t;
            if (f >= warm && dt.size() >= 50 && t - measureStart > budget) {
                break;
            }
        }
        const double ms = median(dt) * 1000;
        std::printf(
            "RESULT framework=earclinic variant=%s n=%d frames=%zu median_ms=%.3f fps=%.1f\n",
            nearest ? "nearest" : "nodes", n, dt.size(), ms, ms > 0 ? 1000 / ms : 0.0);
        eng::Director::instance().reset();
    }
    gpu.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
