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
    int surfaceWidth = 768; // size handed to the renderer init
    int surfaceHeight = 1024;
    std::string startScene; // start-up shows this scene (a start-scene name; empty: the title)
    int patient = 1;        // the chosen patient for a start scene after the shelf
};

// Opens the window and runs the game until it ends or the window is closed; returns the exit
// status. In a build without the desktop backend it prints why and returns 2.
int runWindow(const WindowOptions& options);

// Whether this build has a window host.
bool windowAvailable();

} // namespace earclinic
