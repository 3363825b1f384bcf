// The readers of outside input scale with its size: a particle file of N keys is read (or
// refused) in time proportional to N. Reported per key, for N and 4 N in the same run: the two
// figures stay alike where a check comparing every key with every earlier one would grow four
// times.
//
//     build/bench/inputs/bench_inputs --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "engine/asset_error.h"
#include "engine/plist.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A dictionary of `keys` distinct keys, the last one repeated when `repeat` (a file refused).
std::string manyKeys(int keys, bool repeat) {
    std::string xml = "<plist><dict>";
    for (int i = 0; i < keys; ++i)
        xml += "<key>k" + std::to_string(i) + "</key><real>1</real>";
    if (repeat)
        xml += "<key>k0</key><real>1</real>";
    return xml + "</dict></plist>";
}

void PlistKeys(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string xml = manyKeys(keys, state.range(1) != 0);
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(eng::Plist::parse(xml, "Many.plist"));
        } catch (const eng::AssetError&) {
        }
    }
    state.counters["per_key"] = benchmark::Counter(static_cast<double>(keys),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(PlistKeys)
    ->Args({12500, 1})
    ->Args({50000, 1})
    ->Args({12500, 0})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
