#pragma once
// The verbs of the script language, each with how its line is read and how it runs, in one
// table (verbs.cpp). The parser (script.cpp) finds a line's verb here and lets it read its
// arguments; the runner (runner.cpp) lets the command's verb run it against a VerbRun, the
// runner's side of the game. Internal to the harness.

#include "app/harness/gestures.h"
#include "app/harness/script.h"
#include "engine/touch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace earclinic {
struct SceneRow;
}

namespace earclinic::harness {

class Trace;

namespace reading {
class LineReader;
struct Tracker;
} // namespace reading

// One finger's point in a touch set.
struct FingerPoint {
    int finger;
    DesignPoint point;
};

// What a verb may do with the running game.
class VerbRun {
public:
    virtual ~VerbRun() = default;
    // The design point of the command's i-th point, resolved now and checked against the area.
    virtual DesignPoint point(const Command& c, std::size_t i) = 0;
    // The last point of a finger.
    virtual DesignPoint last(int finger) const = 0;
    // Fails the command when one of its points leaves the design area.
    virtual void checkArea(const Command& c, const std::vector<DesignPoint>& points,
                           const char* what) const = 0;
    // Delivers one touch set to the director and writes it to the trace.
    virtual void deliver(eng::TouchPhase phase, const std::vector<FingerPoint>& set) = 0;
    // One move of `finger` a frame along `path`.
    virtual void deliverEach(int finger, eng::TouchPhase phase,
                             const std::vector<DesignPoint>& path) = 0;
    // Advances one frame, or n (no-ops once the game has ended).
    virtual void advance() = 0;
    virtual void advanceFrames(std::int64_t n) = 0;
    // After a call into the game outside a frame: whether it ended, and the engine's promises.
    virtual void noteEnded() = 0;
    virtual void checkInvariants() = 0;
    virtual Trace& trace() = 0;
    virtual std::int64_t frameNow() const = 0;
    // Tears the game down and starts it again in `start`.
    virtual void relaunch(const SceneRow* start, int patient) = 0;
    virtual void expect(const Command& c) = 0;
    virtual void until(const Command& c) = 0;
    // The --shots folder, "" when shots are not written.
    virtual const std::string& shotsDir() const = 0;
    [[noreturn]] virtual void fail(int status, const Command& c,
                                   const std::string& message) const = 0;
};

struct VerbSpec {
    const char* name;
    Verb verb;
    bool fingered; // has a ".1" form, for finger 1
    // Reads the arguments after the verb into c, following the fingers and the lifecycle.
    void (*parse)(reading::LineReader& in, Command& c, reading::Tracker& state);
    void (*run)(VerbRun& run, const Command& c);
};

// The verb a script line starts with ("tap", or "tap.1" with finger set to 1), or null.
const VerbSpec* findVerb(const std::string& word, int& finger);

// The table's row of a verb.
const VerbSpec& verbSpec(Verb verb);

} // namespace earclinic::harness
