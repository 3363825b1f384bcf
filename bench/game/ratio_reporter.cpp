/*
 * Gathers one CPU time per benchmark while the library reports its runs, then prints ratios and
 * goal verdicts below the usual console output. The registering methods only store names and
 * limits; the names are looked up in Finalize, once ReportRuns has filled the maps. A pair or goal
 * whose benchmark left no result is skipped without a message.
 */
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

void RatioReporter::goal(std::string name, double ns) {
    // A second goal for the same name replaces the first, while each playGoal call adds its own
    // line.
    goals_[std::move(name)] = ns;
}

void RatioReporter::playGoal(std::string name, std::string counter, double ms) {
    playGoals_.push_back({std::move(name), std::move(counter), ms});
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // With repetitions, the single runs arrive here too; skipping them keeps them from
        // overwriting the median.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        // run_name carries no aggregate suffix, so a median lands under the name given to compare.
        // Benchmarks may report in different units, hence the common nanoseconds.
        medians_[run.run_name.str()] = toNanoseconds(run.GetAdjustedCPUTime(), run.time_unit);
        for (const auto& [counter, value] : run.counters)
            rates_[run.run_name.str() + " " + counter] = value.value;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [name, baseline] : pairs_) {
        const auto a = medians_.find(name);
        const auto b = medians_.find(baseline);
        // A baseline of zero would make the division below meaningless.
        if (a == medians_.end() || b == medians_.end() || b->second <= 0)
            continue;
        // The header waits for the first usable pair, so no empty table is printed.
        if (!header) {
            std::printf("\n%-36s %14s  %-28s %14s %9s\n", "median CPU time", "ns", "baseline", "ns",
                        "ratio");
            header = true;
        }
        std::printf("%-36s %14.0f  %-28s %14.0f %9.2f\n", name.c_str(), a->second, baseline.c_str(),
                    b->second, a->second / b->second);
    }
    for (const auto& [name, ns] : goals_) {
        const auto a = medians_.find(name);
        if (a != medians_.end())
            std::printf("goal %-31s median %.1f us, goal <= %.1f us: %s\n", name.c_str(),
                        a->second / 1e3, ns / 1e3, a->second <= ns ? "met" : "MISSED");
    }
    for (const PlayGoal& g : playGoals_) {
        const auto r = rates_.find(g.name + " " + g.counter);
        if (r != rates_.end() && r->second > 0) {
            // At 120 game seconds per CPU second, a minute costs 60 / 120 * 1e3 = 500 ms.
            const double ms = 60.0 / r->second * 1e3;
            std::printf("goal %-31s a minute of play takes %.0f ms of CPU, goal <= %.0f ms: %s\n",
                        g.name.c_str(), ms, g.ms, ms <= g.ms ? "met" : "MISSED");
        }
    }
    std::fflush(stdout);
}

} // namespace benchgame
