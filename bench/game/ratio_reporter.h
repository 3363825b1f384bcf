#pragma once
// The console report of Google Benchmark, followed by a table of ratios: each benchmark's median
// CPU time over the median of its baseline, both measured in the same run. On a noisy machine
// the ratios hold much better than the absolute figures.
//
//     benchgame::RatioReporter reporter;
//     reporter.compare("frame/title", "frame/empty");
//     reporter.goal("frame/title", 50e3);               // ns; the table says met or missed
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
    /// Marks `name` met when its median CPU time is at most `ns` nanoseconds.
    void goal(std::string name, double ns);
    /// For a run with a rate counter `counter` in game seconds per CPU second: prints the CPU
    /// that a minute of play costs, met when at most `ms` milliseconds.
    void playGoal(std::string name, std::string counter, double ms);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    std::vector<std::pair<std::string, std::string>> pairs_; // (name, baseline), report order
    std::map<std::string, double> goals_;                    // name -> most ns allowed
    struct PlayGoal {
        std::string name, counter;
        double ms;
    };
    std::vector<PlayGoal> playGoals_;
    std::map<std::string, double> medians_; // name -> median CPU ns
    std::map<std::string, double> rates_;   // "name counter" -> median counter value
};

} // namespace benchgame
