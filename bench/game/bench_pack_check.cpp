// The start-up check of the asset pack, and what its sound part would cost done otherwise.
//
//   pack/headless   checkPack(pack, true): every file of the manifest, images by their headers,
//                   sounds by probeSound(); what a headless start-up spends before its first frame
//   pack/window     checkPack(pack, false): the same without the sounds, as a window starts;
//                   the baseline of the two pack ratios
//   sounds/probe    probeSound() on every sound of the pack
//   sounds/open     every Ogg's decoder opened and its first packet decoded, every WAV probed:
//                   the floor of any check that asks the decoder; the sounds' baseline
//   sounds/decode   every Ogg decoded to its last sample (and every WAV probed): a full decode
//
// The files are in the page cache after the first run, so the figures are parsing and decoding,
// not the disk.

#include "app/harness/pack_check.h"
#include "bench/game/ratio_reporter.h"
#include "engine/asset_error.h"
#include "engine/sound_file.h"

#include <benchmark/benchmark.h>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kPack = EARCLINIC_BENCH_ASSET_DIR;

struct Sound {
    std::string path;
    std::vector<unsigned char> bytes;
    bool ogg;
};

const std::vector<Sound>& sounds() {
    static const std::vector<Sound> all = [] {
        std::vector<Sound> out;
        for (const auto& entry : std::filesystem::directory_iterator(kPack)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".ogg" && ext != ".wav")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            out.push_back({entry.path().string(),
                           std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>()),
                           ext == ".ogg"});
        }
        std::sort(out.begin(), out.end(),
                  [](const Sound& a, const Sound& b) { return a.path < b.path; });
        return out;
    }();
    return all;
}

void packBench(benchmark::State& state, bool decodeSounds) {
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        const earclinic::harness::PackReport report =
            earclinic::harness::checkPack(kPack, decodeSounds);
        if (!report.ok) {
            state.SkipWithError(report.message.c_str());
            return;
        }
        benchmark::DoNotOptimize(report.listed);
    }
}

enum class SoundWork { Probe, Open, Decode };

void soundsBench(benchmark::State& state, SoundWork work) {
    const std::vector<Sound>& all = sounds();
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        long samples = 0;
        for (const Sound& s : all) {
            if (work == SoundWork::Probe || !s.ogg) {
                try {
                    samples += long(eng::probeSound(s.path).seconds * 1000);
                } catch (const eng::AssetError& e) {
                    state.SkipWithError(e.what());
                    return;
                }
                continue;
            }
            int error = 0;
            stb_vorbis* v =
                stb_vorbis_open_memory(s.bytes.data(), int(s.bytes.size()), &error, nullptr);
            if (!v) {
                state.SkipWithError(s.path.c_str());
                return;
            }
            int channels = 0;
            float** out = nullptr;
            for (int n = 0; (n = stb_vorbis_get_frame_float(v, &channels, &out)) > 0;) {
                samples += n;
                if (work == SoundWork::Open)
                    break;
            }
            stb_vorbis_close(v);
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["sounds"] = double(all.size());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchgame::RatioReporter reporter;
    benchmark::RegisterBenchmark("pack/headless", packBench, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pack/window", packBench, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sounds/probe", soundsBench, SoundWork::Probe)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sounds/open", soundsBench, SoundWork::Open)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sounds/decode", soundsBench, SoundWork::Decode)
        ->Unit(benchmark::kMillisecond);
    reporter.compare("pack/headless", "pack/window");
    reporter.compare("sounds/probe", "sounds/open");
    reporter.compare("sounds/decode", "sounds/open");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
