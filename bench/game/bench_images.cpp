// Image loading measured on its own: the PNGs a scene loads on entry, decoded cold from memory.
//
//   images/SCENE/stb        stb_image's decoder alone: the floor
//   images/SCENE/reference  decode, copy, copy again and premultiply byte by byte, as image
//                           loading did before; the baseline of the ratios
//   images/SCENE/decode     Image::decode alone, against stb_image's decoder
//   images/SCENE/texture    Image::decode plus Texture2D: what a cache miss costs today
//
// The files are read once before measuring, so only decoding and premultiplying are timed.
// The scene's images are the ones its build puts into the emptied texture cache.

#include "bench/game/game_session.h"
#include "bench/game/ratio_reporter.h"

#include "engine/director.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "scenes/Globals.h"
#include "scenes/PlayArea_1.h"
#include "scenes/PlayArea_3.h"

#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct SceneImages {
    const char* name;
    earclinic::SceneFactory make;
    std::vector<File> files; // filled on first use
};

SceneImages kScenes[] = {
    {"PlayArea_1", &PlayArea_1::scene, {}},
    {"PlayArea_3", &PlayArea_3::scene, {}},
};

// The pack's PNGs that a build of the scene loads, in name order, read into memory.
const std::vector<File>& filesOf(SceneImages& scene) {
    if (!scene.files.empty())
        return scene.files;
    benchgame::Session session;
    if (!session.start(&benchgame::emptyScene, benchgame::scriptText("frames 1\n")))
        return scene.files;
    Character_Selected = 1;
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    cache.removeAllTextures();
    scene.make();
    eng::AutoreleasePool::drain();
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(benchgame::assetDir()))
        if (entry.path().extension() == ".png")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        const std::string name = path.filename().string();
        if (!cache.textureForKey(name))
            continue;
        std::ifstream in(path, std::ios::binary);
        scene.files.push_back({name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                                               std::istreambuf_iterator<char>())});
    }
    return scene.files;
}

std::size_t totalPixels(const std::vector<File>& files) {
    std::size_t n = 0;
    for (const File& f : files) {
        int w = 0, h = 0, c = 0;
        stbi_info_from_memory(f.bytes.data(), int(f.bytes.size()), &w, &h, &c);
        n += std::size_t(w) * std::size_t(h);
    }
    return n;
}

// Image loading as it was: the decoder's buffer copied into the image, the image's pixels
// copied into the texture and premultiplied there one byte at a time, then scanned for opacity.
std::size_t referenceLoad(const File& f) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(f.bytes.data(), int(f.bytes.size()), &w, &h, &channels, 4),
        &stbi_image_free);
    const std::size_t n = std::size_t(w) * std::size_t(h) * 4;
    const std::vector<std::uint8_t> image(decoded.get(), decoded.get() + n);
    decoded.reset();
    std::vector<std::uint8_t> texture = image;
    for (std::size_t i = 0; i + 3 < texture.size(); i += 4) {
        const std::uint8_t a = texture[i + 3];
        if (a == 255)
            continue;
        for (std::size_t k = 0; k < 3; ++k)
            texture[i + k] = eng::premultiplied(texture[i + k], a);
    }
    bool opaque = true;
    for (std::size_t i = 3; i < image.size(); i += 4)
        if (image[i] != 255) {
            opaque = false;
            break;
        }
    benchmark::DoNotOptimize(texture.data());
    return opaque ? 1 : 0;
}

enum class Path { Stb, Reference, Decode, Texture };

void imagesBench(benchmark::State& state, SceneImages* scene, Path path) {
    const std::vector<File>& files = filesOf(*scene);
    if (files.empty()) {
        state.SkipWithError("the scene loaded no image");
        return;
    }
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        for (const File& f : files) {
            switch (path) {
            case Path::Stb: {
                int w = 0, h = 0, c = 0;
                stbi_uc* px =
                    stbi_load_from_memory(f.bytes.data(), int(f.bytes.size()), &w, &h, &c, 4);
                benchmark::DoNotOptimize(px);
                stbi_image_free(px);
                break;
            }
            case Path::Reference:
                benchmark::DoNotOptimize(referenceLoad(f));
                break;
            case Path::Decode:
                benchmark::DoNotOptimize(
                    eng::Image::decode(f.bytes.data(), f.bytes.size(), f.name).pixels().data());
                break;
            case Path::Texture: {
                eng::RefPtr<eng::Texture2D> t(new eng::Texture2D(
                    f.name, eng::Image::decode(f.bytes.data(), f.bytes.size(), f.name)));
                t->release(); // the RefPtr is the only owner
                benchmark::DoNotOptimize(t->pixels().data());
                break;
            }
            }
        }
    }
    state.counters["images"] = static_cast<double>(files.size());
    state.counters["Mpixels"] = static_cast<double>(totalPixels(files)) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchgame::RatioReporter reporter;
    for (SceneImages& scene : kScenes) {
        const std::string base = std::string("images/") + scene.name;
        const struct {
            const char* suffix;
            Path path;
        } kinds[] = {{"/stb", Path::Stb},
                     {"/reference", Path::Reference},
                     {"/decode", Path::Decode},
                     {"/texture", Path::Texture}};
        for (const auto& kind : kinds)
            benchmark::RegisterBenchmark((base + kind.suffix).c_str(), imagesBench, &scene,
                                         kind.path)
                ->Unit(benchmark::kMillisecond);
        reporter.compare(base + "/stb", base + "/reference");
        reporter.compare(base + "/decode", base + "/stb");
        reporter.compare(base + "/texture", base + "/reference");
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    earclinic::closeApplication();
    return 0;
}
