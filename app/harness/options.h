#pragma once
// The command line of the `earclinic` executable.
//
//     earclinic --headless --script FILE [--seed N] [--trace FILE] [--shots DIR]
//               [--surface W H] [--assets DIR] [--start SCENE [--patient N]] [--settings FILE]
//     earclinic [--script FILE] [--record FILE] [--seed N] [--shots DIR] [--surface W H]
//               [--assets DIR] [--settings FILE] [--fit letterbox|stretch]
//     earclinic --headless --monkey N [--seed S] [--record FILE] [--trace FILE] [--surface W H]
//               [--assets DIR] [--start SCENE [--patient N]]
//     earclinic --image-plans FILE [--script FILE] [--assets DIR]
//     earclinic --help
//     earclinic --version
//
// parseOptions() checks everything it can without touching the disk: unknown options, missing
// or malformed values, a surface of no size or larger than a shot can draw, combinations that
// cannot work (a demo cannot be recorded: --script with --record). Anything wrong is a
// UsageError, which the executable turns into exit status 2.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace earclinic::harness {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;             // --help: print usage() and exit 0
    bool version = false;          // --version: print the game's version and exit 0
    bool headless = false;         // --headless: run the script without a window or audio device
    std::string scriptPath;        // --script
    std::string tracePath;         // --trace (headless only)
    std::string approvePath;       // --approve-trace: an approved trace with node samples
    std::string shotsDir;          // --shots
    std::string recordPath;        // --record (window, or the monkey's replay script)
    std::string assetDir;          // --assets, else the default the executable passes
    std::int64_t monkeyEvents = 0; // --monkey N: events of a random test (0: none)
    std::uint32_t seed = 1;        // --seed: the engine's random source (and the monkey's)
    int surfaceWidth = 768;        // --surface W H: the size handed to the renderer init
    int surfaceHeight = 1024;
    std::string startScene;     // --start SCENE: start-up shows it (scenes/SceneTable.h); "": title
    int patient = 0;            // --patient N, 1..4 (0: not given; 1 is the default)
    std::string imagePlansPath; // --image-plans FILE: write the scenes' image plans, and exit
    std::string settingsPath;   // --settings FILE: the parent's settings, read and written
                                // (headless: none without it; the window: the user's file)
    bool stretch = false;       // --fit stretch: the window stretches the design area over itself
};

// Parses argv[1..argc). defaultAssetDir is used when --assets is not given.
Options parseOptions(int argc, const char* const* argv, const std::string& defaultAssetDir);

// The checks that look at the disk: an output (--trace, --record, --approve-trace, --image-plans
// and the FILE.tmp it is written through, --settings, which is written as well as read) must be
// neither an input (--script, the pack's manifest, a file it lists or the game names) nor another
// output. Paths are compared by where writing them lands: "./a.txt", a link (even one to a file not
// there yet) and a hard link to a.txt are all a.txt. The image plans are renamed into place, so
// their FILE and FILE.tmp must be regular files or nothing. Throws UsageError.
void checkPaths(const Options& options);

// The same for the PNGs a script's `shot NAME` commands write into --shots: none may be an input
// or an output. Throws UsageError.
void checkShotPaths(const Options& options, const std::vector<std::string>& shotNames);

// Where writing `path` lands: absolute and normal, every link followed, a dangling one to the
// file that writing would create.
std::string writtenPath(const std::string& path);

// The text --help prints: every option, one a line.
std::string usage();

} // namespace earclinic::harness
