#pragma once
// The game in a desktop window. The headless harness lives in app/harness/.

#include <cstdint>
#include <string>

namespace earclinic {

struct WindowOptions {
    std::string assetDir;   // where the asset pack lives
    std::string scriptPath; // play this harness script visibly (empty: the player plays)
    std::string recordPath; // write what the player did as a harness script (empty: no)
    std::string shotsDir;   // where `shot` writes its PNGs (empty: shots are skipped)
    std::uint32_t seed = 1; // seed of the engine's random source
    // Start-up shows another scene than the title (the caller has set its factory and
    // patient): the script line that starts the same way, first line of a recording; "": title.
    std::string startLine;
    int surfaceWidth = 768; // size handed to the renderer init
    int surfaceHeight = 1024;
    // --fit stretch: the design area over the whole window, the aspect not kept; else the
    // largest 3:4 that fits, centred, between bands (app/host/fit.h).
    bool stretch = false;
};

// Opens the window and runs the game until it ends or the window is closed; returns the exit
// status. In a build without the desktop backend it prints why and returns 2.
int runWindow(const WindowOptions& options);

// Whether this build has a window host.
bool windowAvailable();

} // namespace earclinic
