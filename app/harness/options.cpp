/*
 * Turns the command line into an Options value and refuses bad ones by throwing UsageError.
 * parseOptions() first reads the arguments from left to right, then tests which options go
 * together, and does both without the disk. checkPaths() and checkShotPaths() take the finished
 * Options, collect the files a run reads and those it writes as Named entries, and compare the two
 * lists by where a write would land. checkShotPaths() stands apart because it also needs the names
 * of the shots. No state is kept between calls: what the functions share travels in Options.
 */
#include "app/harness/options.h"

#include "app/harness/pack_check.h"
#include "app/shots.h"
#include "scenes/Globals.h"
#include "scenes/SceneTable.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace earclinic::harness {

namespace {

// Checks the characters first, because strtoll alone would skip leading blanks and stop quietly at
// junk, reading "12x" as 12. A single leading sign is accepted if something follows it: "+7" gives
// 7, while "-" and "" are refused. The bounds low and high are both allowed values.
long long parseWhole(const std::string& option, const std::string& text, long long low,
                     long long high) {
    bool digits = !text.empty();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool sign = i == 0 && (text[i] == '-' || text[i] == '+') && text.size() > 1;
        digits = digits && (sign || (text[i] >= '0' && text[i] <= '9'));
    }
    // strtoll sets errno on overflow but never clears it, so an old error would make a good number
    // look bad. A number too long for long long therefore ends in the "whole number" message, not
    // in the range message below.
    errno = 0;
    const long long value = digits ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    if (!digits || errno != 0) {
        throw UsageError(option + " needs a whole number, found '" + text + "'");
    }
    if (value < low || value > high) {
        throw UsageError(option + " must lie in " + std::to_string(low) + ".." +
                         std::to_string(high) + ", found " + text);
    }
    return value;
}

// Runs after the rules for --headless, --monkey and --script have passed. Patient 0 means the
// option was not given.
void checkStart(const Options& options) {
    // Tested before the early return below, or a --patient without --start would be dropped
    // silently.
    if (options.patient != 0 && options.startScene.empty()) {
        throw UsageError("--patient goes with --start SCENE");
    }
    if (options.startScene.empty()) {
        return;
    }
    // A script in a window is a demo, which cannot be given another first scene. A headless script
    // can, and so can a window without a script.
    if (!options.headless && !options.scriptPath.empty()) {
        throw UsageError("--start goes with --headless, or with a window the player plays");
    }
    const SceneRow* scene = findScene(options.startScene);
    if (scene == nullptr) {
        throw UsageError("--start: unknown scene '" + options.startScene + "' (one of " +
                         sceneNames() + ")");
    }
    // The scene table decides whether a patient exists by the time the scene is shown. An explicit
    // --patient is refused for an earlier scene; leaving it out is fine for any scene.
    if (options.patient != 0 && !scene->patientChosen) {
        throw UsageError("--patient: " + options.startScene + " comes before a patient is chosen");
    }
}

} // namespace

Options parseOptions(int argc, const char* const* argv, const std::string& defaultAssetDir) {
    Options options;
    options.assetDir = defaultAssetDir;
    int i = 1;
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. Whatever follows is taken, even if it starts with dashes: "--script --seed"
    // makes "--seed" the script's path.
    const auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= argc) {
            throw UsageError(option + " needs a value");
        }
        return argv[++i];
    };
    // A repeated option simply overwrites the earlier value: "--seed 3 --seed 5" leaves 5.
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            options.scriptPath = value(arg);
        } else if (arg == "--trace") {
            options.tracePath = value(arg);
        } else if (arg == "--shots") {
            options.shotsDir = value(arg);
        } else if (arg == "--record") {
            options.recordPath = value(arg);
        } else if (arg == "--assets") {
            options.assetDir = value(arg);
        } else if (arg == "--seed") {
            // The range check comes before the cast, so the value fits 32 bits and nothing is cut
            // off.
            options.seed = static_cast<std::uint32_t>(parseWhole(arg, value(arg), 0, 0xffffffffLL));
        } else if (arg == "--monkey") {
            options.monkeyEvents = parseWhole(arg, value(arg), 1, 1000000000LL);
        } else if (arg == "--surface") {
            // Fetched in two statements so that W is taken before H; as two arguments of one call
            // their order would not be fixed.
            const std::string w = value(arg);
            const std::string h = value(arg);
            // No larger than a shot can draw: a shot of another size would pass unnoticed.
            options.surfaceWidth = static_cast<int>(parseWhole("--surface W", w, 1, kMaxShotSide));
            options.surfaceHeight = static_cast<int>(parseWhole("--surface H", h, 1, kMaxShotSide));
        } else if (arg == "--approve-trace") {
            options.approvePath = value(arg);
        } else if (arg == "--start") {
            options.startScene = value(arg);
            // "" stands for the title below; given here, it is no scene.
            if (options.startScene.empty()) {
                throw UsageError("--start: unknown scene '' (one of " + sceneNames() + ")");
            }
        } else if (arg == "--image-plans") {
            options.imagePlansPath = value(arg);
        } else if (arg == "--settings") {
            // An empty path in Options means the option was not given, so an explicit "" has to be
            // refused here, while the two can still be told apart.
            options.settingsPath = value(arg);
            if (options.settingsPath.empty()) {
                throw UsageError("--settings needs a file");
            }
        } else if (arg == "--fit") {
            const std::string fit = value(arg);
            if (fit != "letterbox" && fit != "stretch") {
                throw UsageError("--fit: '" + fit + "' is neither letterbox nor stretch");
            }
            options.stretch = fit == "stretch";
        } else if (arg == "--patient") {
            // The accepted range starts above 0, which keeps 0 free to mean that no patient was
            // given.
            options.patient =
                static_cast<int>(parseWhole(arg, value(arg), kFirstPatient, kLastPatient));
        } else {
            throw UsageError("unknown option '" + arg + "' (see --help)");
        }
    }
    // Help and version skip the rules on combinations, so "--headless --help" works without a
    // script. The loop has already run to its end by now, so an unknown option beside --help is
    // still an error.
    if (options.help || options.version) {
        return options;
    }
    if (!options.imagePlansPath.empty()) {
        if (options.headless || options.monkeyEvents > 0 || !options.startScene.empty() ||
            !options.settingsPath.empty())
            throw UsageError("--image-plans builds every scene itself; it goes with --assets "
                             "and a walkthrough's --script only");
        return options;
    }
    const bool monkey = options.monkeyEvents > 0;
    if (options.headless && options.stretch) {
        throw UsageError("--fit is how the window shows the game; it does not go with --headless");
    }
    // Past this test a monkey run is known to be headless, and past the next one to have no
    // script. The conditions below rely on both.
    if (monkey && !options.headless) {
        throw UsageError("--monkey goes with --headless");
    }
    if (monkey && !options.scriptPath.empty()) {
        throw UsageError("--monkey makes up its own events; it does not go with --script");
    }
    if (monkey && !options.shotsDir.empty()) {
        throw UsageError("--shots goes with --script");
    }
    // From here on a headless run that is not a monkey's has a script.
    if (options.headless && !monkey && options.scriptPath.empty()) {
        throw UsageError("--headless needs --script FILE or --monkey N");
    }
    if (options.headless && !monkey && !options.recordPath.empty()) {
        throw UsageError("--record writes what a player does in the window; it does not go "
                         "with --headless");
    }
    // Headless scripts with --record were refused just above, so what is caught here is a demo in
    // a window. A monkey run may record.
    if (!monkey && !options.recordPath.empty() && !options.scriptPath.empty()) {
        throw UsageError("--record writes what a player does, and a demo (--script) takes no "
                         "input: the script is its own record (copy it instead)");
    }
    if (!options.headless && !options.tracePath.empty()) {
        throw UsageError("--trace goes with --headless");
    }
    checkStart(options);
    // Asking for a script also rules out the monkey, which was refused together with --script
    // above.
    if (!options.approvePath.empty() && (!options.headless || options.scriptPath.empty())) {
        throw UsageError("--approve-trace goes with --headless --script FILE");
    }
    if (!options.approvePath.empty() && !options.tracePath.empty()) {
        throw UsageError("--approve-trace writes a trace of its own; it does not go with --trace");
    }
    // With an empty folder the pack's paths would become relative ones, and "manifest.tsv" would
    // be looked for in the current folder.
    if (options.assetDir.empty()) {
        throw UsageError("--assets needs a folder");
    }
    return options;
}

// Follows links one hop at a time instead of asking for the canonical path, so that a link to a
// file not there yet still gives the place a write would create. Errors are not thrown: the path
// reached so far is returned.
std::string writtenPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path p = fs::absolute(path, error);
    // A chain of links ends somewhere; forty hops is the kernel's own limit.
    for (int hop = 0; hop < 40; ++hop) {
        // Resolves links among the folders only. The last name is put back unresolved, because it
        // may itself be a link, which the next lines follow.
        const fs::path folder = fs::weakly_canonical(p.parent_path(), error);
        p = folder / p.filename();
        // symlink_status looks at the link itself; plain status would look through it and never
        // report one.
        if (!fs::is_symlink(fs::symlink_status(p, error))) {
            break;
        }
        const fs::path target = fs::read_symlink(p, error);
        if (error) {
            break;
        }
        // A relative target counts from the folder of the link, not from the current one. If
        // /a/out.txt links to ../b/real.txt, p becomes /a/../b/real.txt, and the next pass makes
        // it /b/real.txt.
        p = target.is_absolute() ? target : folder / target;
    }
    return p.lexically_normal().string();
}

namespace {

// A path an option names, with where writing it lands.
struct Named {
    // written is computed from the member path, as file has been moved from by then. Members are
    // initialised in the order they are declared, so path must stay declared before written.
    Named(std::string what, std::string file)
        : option(std::move(what)), path(std::move(file)), written(writtenPath(path)) {}
    std::string option; // how the message names it: "--trace", "the asset pack's file"
    std::string path;
    // Fixed when the entry is built; a link changed later is not noticed.
    std::string written;
};

// Whether two paths name the same file: where writing them lands, or, when both exist, by
// device and inode (hard links).
bool sameFile(const Named& a, const Named& b) {
    // The overload with an error code makes equivalent() return false when b is not there, where
    // the other would throw.
    std::error_code error;
    return a.written == b.written || (std::filesystem::exists(a.written, error) &&
                                      std::filesystem::equivalent(a.written, b.written, error));
}

// The files no output may be: the script, and the pack's manifest, the files it lists and those
// the game names. The pack's image plans too, except for --image-plans, which writes them.
std::vector<Named> inputsOf(const Options& options) {
    namespace fs = std::filesystem;
    std::vector<Named> inputs;
    // The script and the manifest go in whether or not they exist, unlike the pack's files below.
    if (!options.scriptPath.empty()) {
        inputs.emplace_back("--script", options.scriptPath);
    }
    const fs::path pack(options.assetDir);
    inputs.emplace_back("the asset pack's manifest", (pack / "manifest.tsv").string());
    // The list is empty if the manifest cannot be read; the files the game names are added next
    // and stay protected even then. A name found in both lists is merely compared twice.
    std::vector<std::string> names = manifestNames(options.assetDir);
    for (const PackFile& f : gameFiles()) {
        names.emplace_back(f.name);
    }
    if (options.imagePlansPath.empty()) {
        names.emplace_back("image_plans.txt");
    }
    std::error_code error;
    for (const std::string& name : names) {
        // Only a file that is there can be destroyed; the rest need no comparing.
        if (fs::exists(pack / name, error)) {
            inputs.emplace_back("the asset pack's file", (pack / name).string());
        }
    }
    return inputs;
}

// Throws at the first clash. Inputs are tested first, so an output that hits both an input and
// another output is reported as destroying the input.
void checkOutputs(const std::vector<Named>& outputs, const std::vector<Named>& inputs) {
    for (const Named& out : outputs) {
        for (const Named& in : inputs) {
            if (sameFile(out, in)) {
                throw UsageError(out.option + " " + out.path + " is the file of " + in.option +
                                 " " + in.path + ": writing it would destroy it");
            }
        }
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // Starting after i compares each pair once and no output with itself: three outputs give
        // 0-1, 0-2 and 1-2.
        for (std::size_t k = i + 1; k < outputs.size(); ++k) {
            if (sameFile(outputs[i], outputs[k])) {
                throw UsageError(outputs[i].option + " and " + outputs[k].option +
                                 " name the same file, " + outputs[i].path);
            }
        }
    }
}

// The image plans are written beside and renamed over: both places must be regular files or
// nothing, or the rename would replace a device node or a folder.
void checkRenamed(const std::string& option, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string target = writtenPath(path);
    // The temporary file stands beside the link's final target, not beside the link: if plans.txt
    // links to /p/real.txt, it is /p/real.txt.tmp. outputsOf() builds the same name, and the two
    // must stay alike.
    for (const std::string& p : {target, target + ".tmp"}) {
        std::error_code error;
        // Does not follow links, so a .tmp that is itself a link counts as something other than a
        // regular file and is refused.
        const fs::file_status st = fs::symlink_status(p, error);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            throw UsageError(option + " " + path + ": " + p +
                             " is not a regular file; it would be replaced");
        }
    }
}

// The settings file is read as well, but is listed only here; in inputsOf() too, it would clash
// with itself.
std::vector<Named> outputsOf(const Options& options) {
    std::vector<Named> outputs;
    // The pairs hold references to the strings in options, so no path is copied until a Named is
    // built.
    const std::pair<const char*, const std::string&> all[] = {
        {"--trace", options.tracePath},
        {"--record", options.recordPath},
        {"--approve-trace", options.approvePath},
        {"--image-plans", options.imagePlansPath},
        {"--settings", options.settingsPath}};
    for (const auto& [option, path] : all) {
        if (!path.empty()) {
            outputs.emplace_back(option, path);
        }
    }
    if (!options.imagePlansPath.empty()) {
        outputs.emplace_back("--image-plans (written beside as)",
                             writtenPath(options.imagePlansPath) + ".tmp");
    }
    return outputs;
}

} // namespace

void checkPaths(const Options& options) {
    // Comes first because the comparison below looks only for clashes between files and would
    // accept a device or a folder.
    if (!options.imagePlansPath.empty()) {
        checkRenamed("--image-plans", options.imagePlansPath);
    }
    const std::vector<Named> outputs = outputsOf(options);
    // Without outputs there is nothing to protect, and the manifest need not be read here.
    if (!outputs.empty()) {
        checkOutputs(outputs, inputsOf(options));
    }
}

void checkShotPaths(const Options& options, const std::vector<std::string>& shotNames) {
    if (options.shotsDir.empty() || shotNames.empty()) {
        return;
    }
    // Neither an input nor another output may be overwritten by a shot.
    std::vector<Named> kept = inputsOf(options);
    for (Named& out : outputsOf(options)) {
        kept.push_back(std::move(out));
    }
    for (const std::string& name : shotNames) {
        // Each shot goes in as a list of one, so only the comparison with the kept files takes
        // effect. With --shots out, the shot "title" is tested as out/title.png.
        checkOutputs({Named("the shot " + name, options.shotsDir + "/" + name + ".png")}, kept);
    }
}

// The limits and defaults in this text are typed by hand, while parseOptions() uses kMaxShotSide,
// kFirstPatient and kLastPatient, and Options holds the default seed and surface. A change to one
// of those has to be made here too.
std::string usage() {
    return "usage: earclinic --headless --script FILE [options]   play a script without a window\n"
           "       earclinic --headless --monkey N [options]      random test of N events\n"
           "       earclinic [--script FILE] [--record FILE] [options]   play in a window\n"
           "       earclinic --image-plans FILE [--script FILE]  write the pack's image plans\n"
           "       earclinic --version | --help\n"
           "\n"
           "  --headless        run without a window or audio device, at a fixed 1/60 s step\n"
           "  --script FILE     the script to run (headless), or to play as a demo (window)\n"
           "  --seed N          seed of the game's random source, and of the monkey's (default 1)\n"
           "  --trace FILE      write every event as JSON Lines (headless)\n"
           "  --shots DIR       folder for the PNGs of the script's `shot` commands\n"
           "  --surface W H     surface size handed to the renderer init, 1..8192 (default 768\n"
           "                    1024)\n"
           "  --assets DIR      the asset pack (default: the one this build generated; for an\n"
           "                    installed game, ../share/earclinic beside the executable)\n"
           "  --fit letterbox|stretch  the window shows the design area at the largest 3:4 that\n"
           "                    fits, between bands (default), or stretched over it all\n"
           "  --record FILE     write what the player did as a script (window), or what the\n"
           "                    monkey did since the game last started (--monkey)\n"
           "  --monkey N        send N seeded random events across every scene (headless)\n"
           "  --approve-trace FILE  write the approved form of the trace, with the named nodes\n"
           "                    of the running scene every 0.5 s (headless script)\n"
           "  --start SCENE     start in SCENE, by its class name (headless, or a window that\n"
           "                    the player plays)\n"
           "  --patient N       with --start: the chosen patient, 1..4 (default 1)\n"
           "  --settings FILE   the parents' settings, read at start-up and written on each\n"
           "                    change (headless: none without it; a window: the user's file)\n"
           "  --image-plans FILE  build every scene (for each patient where it has one) and\n"
           "                    write the images each loads, the plans the game decodes ahead;\n"
           "                    with --script, also what each loads while the script plays\n"
           "  --version         the game's version\n"
           "  --help            this text\n"
           "\n"
           "exit status: 0 script ran and every check held; 1 a check failed (or the monkey\n"
           "found a fault); 2 usage error or malformed script; 3 missing or corrupt asset\n";
}

} // namespace earclinic::harness
