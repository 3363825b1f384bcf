#pragma once
// The headless run of a script: start the game as every host does, then execute the commands,
// one frame of exactly 1/60 s at a time, writing the trace as it goes.
//
//     Script script = loadScript("scripts/smoke.txt");   // throws ScriptError (exit 2)
//     RunConfig config;
//     config.tracePath = "smoke.jsonl";
//     int status = runScript(script, config, std::cerr);  // 0, 1 or 3
//
// Exit statuses: 0 every command ran and every check held; 1 a check failed, a selector matched
// nothing, a point left the design area, or a command came after the game had ended; 3 the game
// stopped on a missing or corrupt asset. Each failure writes one message "FILE:LINE: ..." to
// `errors` (line 0: at start-up, before the first command).
//
// A frame: this frame's input reaches the director, then Director::step(1/60) runs timers,
// actions, particles and transitions. Input commands deliver their touch set or key and then
// advance one frame; multi-frame gestures do that once per point of their path (gestures.h).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace earclinic::harness {

struct Script;

struct RunConfig {
    std::string tracePath;  // JSON Lines of every event; empty: none
    std::string shotsDir;   // folder for `shot` PNGs; empty: shots are skipped
    std::uint32_t seed = 1; // the engine's random source, set before start-up
    int surfaceWidth = 768; // handed to the first renderer init
    int surfaceHeight = 1024;
    // Called after every frame, when set: a window host draws and paces the demo here.
    std::function<void()> afterFrame;
};

// Runs script in this process (the director is process-wide: one run per process, or tear the
// application down in between). Returns the exit status.
int runScript(const Script& script, const RunConfig& config, std::ostream& errors);

} // namespace earclinic::harness
