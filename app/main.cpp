// The `earclinic` executable: the game in a window, or a script played headless.
//
// Order of start-up, so that each kind of mistake is reported before the game starts:
// the command line (exit 2), the whole script (exit 2), the asset pack's manifest (exit 3);
// only then the game itself.
#include "app/harness/image_plans.h"
#include "app/harness/monkey.h"
#include "app/harness/options.h"
#include "app/harness/pack_check.h"
#include "app/harness/pack_location.h"
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/host/settings_stores.h"
#include "app/window_host.h"
#include "engine/asset_path.h"
#include "scenes/SceneTable.h"
#include "scenes/Settings.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#ifndef EARCLINIC_VERSION
#define EARCLINIC_VERSION "unknown"
#endif

namespace {

// The pack played when --assets names none, and how the executable came to it.
struct DefaultPack {
    std::string dir;
    std::string whence;
};

// The build tree's executable is built with the pack its build generated (EARCLINIC_ASSET_DIR),
// the installed one with the way from its own folder to the installed pack
// (EARCLINIC_PACK_FROM_BIN): two links of the same objects, so that the installed game has no
// path of the tree to fall back on.
DefaultPack defaultPack(const char* argv0) {
#if defined(EARCLINIC_PACK_FROM_BIN)
    const std::string exe = earclinic::harness::executablePath(argv0);
    if (exe.empty())
        return {"", "the executable cannot tell where it is"};
    return {earclinic::harness::packBeside(exe, EARCLINIC_PACK_FROM_BIN),
            "beside the executable " + exe + ", " EARCLINIC_PACK_FROM_BIN};
#elif defined(EARCLINIC_ASSET_DIR)
    return {EARCLINIC_ASSET_DIR, "the pack this build generated"};
#else
    return {"assets", "the working folder's"};
#endif
}

} // namespace

int main(int argc, char** argv) {
    using namespace earclinic::harness;
    using earclinic::findScene;
    using earclinic::SceneRow;
    using earclinic::startIn;
    const DefaultPack fallback = defaultPack(argc > 0 ? argv[0] : nullptr);
    Options options;
    try {
        options = parseOptions(argc, argv, fallback.dir);
        checkPaths(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "earclinic: %s\n", printable(e.what()).c_str());
        if (fallback.dir.empty())
            std::fprintf(stderr, "earclinic: %s; name the pack with --assets DIR\n",
                         fallback.whence.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("earclinic " EARCLINIC_VERSION);
        return 0;
    }

    Script script;
    if (!options.scriptPath.empty()) {
        try {
            script = loadScript(options.scriptPath);
            checkShotPaths(options, script.shotNames());
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        } catch (const UsageError& e) {
            std::fprintf(stderr, "earclinic: %s\n", printable(e.what()).c_str());
            return 2;
        }
    }

    const PackReport pack = checkPack(options.assetDir, options.headless);
    if (!pack.ok) {
        std::fprintf(stderr, "earclinic: %s\n", pack.message.c_str());
        std::fprintf(stderr, "earclinic: looked for the asset pack in %s (%s)\n",
                     printable(options.assetDir).c_str(),
                     options.assetDir == fallback.dir ? printable(fallback.whence).c_str()
                                                      : "named by --assets");
        return 3;
    }
    eng::AssetPath::set({options.assetDir});
    if (!options.imagePlansPath.empty())
        return writeImagePlans(options.imagePlansPath,
                               options.scriptPath.empty() ? nullptr : &script, std::cerr);

    if (!options.shotsDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.shotsDir, error);
        if (error || !std::filesystem::is_directory(options.shotsDir)) {
            std::fprintf(stderr, "earclinic: cannot create the shots folder %s\n",
                         options.shotsDir.c_str());
            return 2;
        }
    }

    // The parents' settings: the file named, else the user's own for a player at the window.
    // A script (headless, or a demo in the window) and the monkey read no file: they keep their
    // settings in memory, so that they mean the same on every machine.
    std::string settings = options.settingsPath;
    if (settings.empty() && !options.headless && options.scriptPath.empty()) {
        settings = earclinic::host::userSettingsPath();
    }
    if (!settings.empty()) {
        Settings::setStore(std::make_unique<earclinic::host::SettingsFile>(settings));
    } else {
        Settings::setStore(std::make_unique<earclinic::host::SettingsMemory>());
    }

    if (!options.headless) {
        earclinic::WindowOptions window;
        window.assetDir = options.assetDir;
        window.scriptPath = options.scriptPath;
        window.recordPath = options.recordPath;
        window.shotsDir = options.shotsDir;
        window.seed = options.seed;
        window.surfaceWidth = options.surfaceWidth;
        window.surfaceHeight = options.surfaceHeight;
        window.stretch = options.stretch;
        if (!options.startScene.empty()) {
            // The player starts in that scene, as a script's `start` line would.
            const int patient = options.patient != 0 ? options.patient : 1;
            const SceneRow* start = findScene(options.startScene);
            startIn(*start, patient);
            window.startLine = "start " + options.startScene +
                               (start->patientChosen ? " " + std::to_string(patient) : "");
        }
        return earclinic::runWindow(window);
    }

    RunConfig config;
    config.tracePath = options.tracePath;
    config.shotsDir = options.shotsDir;
    config.seed = options.seed;
    config.surfaceWidth = options.surfaceWidth;
    config.surfaceHeight = options.surfaceHeight;
    config.checkInvariants = true;
    if (!options.approvePath.empty()) {
        // Samples every 0.5 s of game time: often enough to see a glide or a blink, seldom
        // enough to keep the stored file small.
        config.tracePath = options.approvePath;
        config.approved = true;
        config.sampleFrames = 30;
    }
    if (!options.startScene.empty()) {
        config.start = findScene(options.startScene);
        config.patient = options.patient != 0 ? options.patient : 1;
    }
    if (options.monkeyEvents > 0) {
        MonkeyConfig monkey;
        monkey.events = options.monkeyEvents;
        monkey.recordPath = options.recordPath;
        monkey.run = config;
        return runMonkey(monkey, std::cout, std::cerr).status;
    }
    return runScript(script, config, std::cerr);
}
