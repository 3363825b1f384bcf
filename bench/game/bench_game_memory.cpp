// Peak memory of the game headless: each measurement runs in a child process of its own, so
// its maximum resident size (getrusage through wait4) is its own and not the high-water mark of
// whatever ran before. Heap figures come from the counting operator new (heap_counter.h).
//
//   start-up               the engine and the application started on an empty scene: the
//                          baseline the others are compared with
//   walkthrough.txt, ...   the repository's scripts played end to end, no trace, no shots
//   200 scene changes      the round of scene_cycle.h; also prints the live heap at the same
//                          point of the round early and at the end, which must not grow
//
//   bench_game_memory [--benchmark_repetitions=N]   N runs of each (default 3), medians printed
// Other --benchmark_* options (tools/bench.sh passes some) are accepted and ignored.

#include "bench/game/game_session.h"
#include "bench/game/heap_counter.h"
#include "bench/game/scene_cycle.h"

#include "app/harness/script.h"
#include "scenes/MainScreen.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kChanges = 200;
// Live heap compared at the same point of the round: once the warm-up rounds are over, and at
// the last change.
const int kEarly = 2 * benchgame::roundPeriod() + kChanges % benchgame::roundPeriod();

// What a child sends back. Plain numbers, so it can go through a pipe as bytes.
struct Figures {
    int ok = 0;
    double heapPeak = 0;    // bytes above what was live before the run
    double heapEnd = 0;     // bytes live after the run, above what was live before
    double allocations = 0; // operator new calls during the run
    double earlyBytes = 0;  // scene changes: live bytes after change kEarly
    double earlyBlocks = 0; //   and blocks
    double finalBytes = 0;  //   after the last change
    double finalBlocks = 0; //   and blocks
    double maxRssKiB = 0;   // filled in by the parent
    char error[256] = {};
};

using Measurement = std::function<bool(Figures&, std::string&)>;

bool startupOnly(Figures&, std::string& error) {
    benchgame::Session session;
    if (!session.start(&benchgame::emptyScene, benchgame::scriptText("frames 1\n"))) {
        error = session.error();
        return false;
    }
    return true;
}

Measurement walkthrough(const std::string& file) {
    return [file](Figures&, std::string& error) {
        earclinic::harness::Script script;
        try {
            script = earclinic::harness::loadScript(benchgame::scriptPath(file));
        } catch (const earclinic::harness::ScriptError& e) {
            error = e.what();
            return false;
        }
        benchgame::Session session;
        if (!session.start(&MainScreen::scene, script)) {
            error = session.error();
            return false;
        }
        return true;
    };
}

bool sceneChanges(Figures& f, std::string& error) {
    return benchgame::playSceneChanges(
        kChanges,
        [&f](int change) {
            const benchgame::heap::Figures now = benchgame::heap::live();
            if (change == kEarly) {
                f.earlyBytes = static_cast<double>(now.bytes);
                f.earlyBlocks = static_cast<double>(now.blocks);
            } else if (change == kChanges) {
                f.finalBytes = static_cast<double>(now.bytes);
                f.finalBlocks = static_cast<double>(now.blocks);
            }
        },
        error);
}

// Runs `m` in a child process; false when the child failed or died.
bool runChild(const Measurement& m, Figures& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        close(pipeFds[0]);
        Figures f;
        const benchgame::heap::Figures before = benchgame::heap::live();
        const std::size_t allocationsBefore = benchgame::heap::allocations();
        benchgame::heap::resetPeak();
        std::string error;
        f.ok = m(f, error) ? 1 : 0;
        f.heapPeak = static_cast<double>(benchgame::heap::peakBytes() - before.bytes);
        f.heapEnd =
            static_cast<double>(benchgame::heap::live().bytes) - static_cast<double>(before.bytes);
        f.allocations = static_cast<double>(benchgame::heap::allocations() - allocationsBefore);
        std::strncpy(f.error, error.c_str(), sizeof f.error - 1);
        const ssize_t written = write(pipeFds[1], &f, sizeof f);
        _exit(written == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    close(pipeFds[1]);
    Figures f;
    const ssize_t got = read(pipeFds[0], &f, sizeof f);
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        got != static_cast<ssize_t>(sizeof f)) {
        std::fprintf(stderr, "bench_game_memory: a measurement's process died\n");
        return false;
    }
    f.maxRssKiB = static_cast<double>(usage.ru_maxrss);
    out = f;
    if (!f.ok)
        std::fprintf(stderr, "bench_game_memory: %s\n", f.error);
    return f.ok != 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int repetitions(int argc, char** argv) {
    int reps = 3;
    const char* const flag = "--benchmark_repetitions=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            reps = std::max(1, std::atoi(argv[i] + std::strlen(flag)));
        else if (std::strncmp(argv[i], "--benchmark_", 12) != 0) {
            std::fprintf(stderr, "usage: bench_game_memory [--benchmark_repetitions=N]\n");
            std::exit(2);
        }
    }
    return reps;
}

} // namespace

int main(int argc, char** argv) {
    const int reps = repetitions(argc, argv);
    struct Row {
        const char* name;
        Measurement run;
        bool changes; // the scene round, whose growth is checked
    };
    const std::string changesName = std::to_string(kChanges) + " scene changes";
    const std::vector<Row> rows = {
        {"start-up", &startupOnly, false},
        {"walkthrough.txt", walkthrough("walkthrough.txt"), false},
        {"phase1_walkthrough.txt", walkthrough("phase1_walkthrough.txt"), false},
        {"phase2_walkthrough.txt", walkthrough("phase2_walkthrough.txt"), false},
        {"dressup_walkthrough.txt", walkthrough("dressup_walkthrough.txt"), false},
        {changesName.c_str(), &sceneChanges, true},
    };

    std::printf("medians of %d runs, each in its own process\n", reps);
    std::printf("%-24s %12s %14s %14s %14s %12s\n", "run", "max RSS MiB", "over start-up",
                "heap peak MiB", "heap at end KiB", "allocations");
    double baseRss = 0;
    int status = 0;
    Figures changes;
    for (const Row& row : rows) {
        std::vector<double> rss;
        Figures last;
        for (int r = 0; r < reps; ++r) {
            if (!runChild(row.run, last)) {
                status = 1;
                break;
            }
            rss.push_back(last.maxRssKiB);
        }
        if (rss.empty())
            continue;
        const double m = median(rss) / 1024;
        if (baseRss == 0)
            baseRss = m;
        std::printf("%-24s %12.1f %14.1f %14.2f %14.1f %12.0f\n", row.name, m, m - baseRss,
                    last.heapPeak / (1 << 20), last.heapEnd / 1024, last.allocations);
        if (row.changes)
            changes = last;
    }
    if (changes.ok) {
        const double grew = changes.finalBytes - changes.earlyBytes;
        std::printf("\nlive heap at the same point of the scene round: after change %d %.0f bytes "
                    "in %.0f blocks, after change %d %.0f bytes in %.0f blocks: %+.0f bytes, "
                    "%+.0f blocks\n",
                    kEarly, changes.earlyBytes, changes.earlyBlocks, kChanges, changes.finalBytes,
                    changes.finalBlocks, grew, changes.finalBlocks - changes.earlyBlocks);
        if (grew > 1024 || changes.finalBlocks > changes.earlyBlocks)
            status = 1;
    }
    return status;
}
