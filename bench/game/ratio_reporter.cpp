#include "bench/game/ratio_reporter.h"

#include <cstdio>

namespace benchgame {

namespace {
double toNanoseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value;
    case benchmark::kMicrosecond:
        return value * 1e3;
    case benchmark::kMillisecond:
        return value * 1e6;
    case benchmark::kSecond:
        return value * 1e9;
    }
    return value;
}
} // namespace

void RatioReporter::compare(std::string name, std::string baseline) {
    pairs_.emplace_back(std::move(name), std::move(baseline));
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (single || median)
            medians_[run.run_name.str()] = toNanoseconds(run.GetAdjustedCPUTime(), run.time_unit);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [name, baseline] : pairs_) {
        const auto a = medians_.find(name);
        const auto b = medians_.find(baseline);
        if (a == medians_.end() || b == medians_.end() || b->second <= 0)
            continue;
        if (!header) {
            std::printf("\n%-36s %14s  %-28s %14s %9s\n", "median CPU time", "ns", "baseline", "ns",
                        "ratio");
            header = true;
        }
        std::printf("%-36s %14.0f  %-28s %14.0f %9.2f\n", name.c_str(), a->second, baseline.c_str(),
                    b->second, a->second / b->second);
    }
    std::fflush(stdout);
}

} // namespace benchgame
