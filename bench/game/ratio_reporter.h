#pragma once
// The console report of Google Benchmark, followed by a table of ratios: each benchmark's median
// CPU time over the median of its baseline, both measured in the same run. On a noisy machine
// the ratios hold much better than the absolute figures.
//
//     benchgame::RatioReporter reporter;
//     reporter.compare("frame/title", "frame/empty");
//     benchmark::RunSpecifiedBenchmarks(&reporter);   // the table prints at the end
//
// Without repetitions every run is its own median; with --benchmark_repetitions=N only the
// median aggregates count.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchgame {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    /// Reports `name` as a multiple of `baseline` (full benchmark names, without aggregate).
    void compare(std::string name, std::string baseline);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    std::vector<std::pair<std::string, std::string>> pairs_; // (name, baseline), report order
    std::map<std::string, double> medians_;                  // name -> median CPU ns
};

} // namespace benchgame
