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

#include "engine/geometry.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace eng {
class Scene;
}

namespace earclinic {
struct SceneRow;
}

namespace earclinic::harness {

struct Command;
struct Script;

struct RunConfig {
    std::string tracePath;  // JSON Lines of every event; empty: none
    std::string shotsDir;   // folder for `shot` PNGs; empty: shots are skipped
    std::uint32_t seed = 1; // the engine's random source, set before start-up
    int surfaceWidth =
        static_cast<int>(eng::kDesignSize.width); // handed to the first renderer init
    int surfaceHeight = static_cast<int>(eng::kDesignSize.height);
    // Called after every frame, when set: a window host draws and paces the demo here.
    std::function<void()> afterFrame;
    // Called before each frame's input and step, when set: a host whose pack comes in parts
    // waits here until the frame may run (app/host/pack_parts.h). It must not touch the game.
    std::function<void()> beforeFrame;
    // Stop with status 1 when the engine breaks one of its promises (engine/invariants.h),
    // checked after every frame, touch set and key. The headless runs turn it on.
    bool checkInvariants = false;
    // The scene start-up shows first, at the first start and at every restart; null: the game's
    // title. Tests play a fixture game through it.
    eng::Scene* (*titleScene)() = nullptr;
    // Start (and restart) in this scene instead, with the values its predecessors set
    // (scenes/SceneTable.h); null: the title.
    const SceneRow* start = nullptr;
    int patient = 1; // Character_Selected for a start scene that comes after the shelf
    // Every this many frames (and after start-up), the running scene's named nodes that changed
    // go into the trace (samples.h); 0: never.
    std::int64_t sampleFrames = 0;
    // An approved trace: what the game did, without what only restates the script (touch moves,
    // the script's check lines, whose numbers shift with every comment).
    bool approved = false;
};

// Runs script in this process (the director is process-wide: one run per process, or tear the
// application down in between). Returns the exit status.
int runScript(const Script& script, const RunConfig& config, std::ostream& errors);

// --- commands made up while the game runs ------------------------------------------------------
//
// runScript() takes its commands from a parsed script; runCommands() asks a CommandSource for
// each next one, so a generator (the monkey) can look at the game before it chooses. Both run
// the same commands the same way; with RunConfig::checkInvariants a broken engine invariant stops
// either with status 1 ("engine invariant broken: ...").

class EventLog;

// What a command source may see and do between commands.
class RunControl {
public:
    virtual ~RunControl() = default;
    // Frames run so far (across restarts).
    virtual std::int64_t frame() const = 0;
    // True once the game has ended (the title's back key).
    virtual bool ended() const = 0;
    // Everything the game did so far, as the checks see it.
    virtual const EventLog& events() const = 0;
    // Starts the game again as a host relaunching the app would: the application and the
    // engine are torn down, the game's random source is reseeded with the run's seed and the
    // renderer init is called again. The frame counter goes on. It starts in the run's start
    // scene (RunConfig::start).
    virtual void restart() = 0;
};

// Stops a run from inside a command source: the exit status and what broke.
class RunStop : public std::runtime_error {
public:
    RunStop(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

class CommandSource {
public:
    virtual ~CommandSource() = default;
    // The next command, or null to stop. The command must stay valid until the next call; its
    // `line` is the one failure messages name. May throw RunStop.
    virtual const Command* next(RunControl& run) = 0;
    // Called after every frame; may throw RunStop.
    virtual void afterFrame(RunControl& run) {}
    // Put between "FILE:LINE: " and a failure's message, to say where in its own terms the
    // run stopped ("event 12 (tap on Play_Button in MainScreen): "). Empty by default.
    virtual std::string where() const { return {}; }
};

// Runs the commands of source; `file` names them in failure messages. Returns the exit status
// (as runScript).
int runCommands(CommandSource& source, const std::string& file, const RunConfig& config,
                std::ostream& errors);

} // namespace earclinic::harness
