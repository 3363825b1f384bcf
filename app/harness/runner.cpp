/*
 * Plays a sequence of commands against the process-wide director and turns whatever stops it into
 * an exit status and a message. Runner::run() pulls commands from a CommandSource; execute() hands
 * each to its verb, which calls back through VerbRun to deliver touches, advance frames, evaluate
 * checks or relaunch the game. Both deliver() and advance() note afterwards whether the game has
 * ended and check the invariants. Failures travel as exceptions up to run(), which then still
 * closes the trace and detaches the log. The methods share frame_, ended_ and line_, which must be
 * current before a failure is raised.
 */
#include "app/harness/runner.h"

#include "app/harness/checks.h"
#include "app/harness/event_log.h"
#include "app/harness/gestures.h"
#include "app/harness/json_out.h"
#include "app/harness/node_query.h"
#include "app/harness/samples.h"
#include "app/harness/script.h"
#include "app/harness/sound_length.h"
#include "app/harness/trace.h"
#include "app/harness/verbs.h"
#include "app/host/hosts.h"
#include "app/host/links.h"
#include "engine/asset_error.h"
#include "engine/director.h"
#include "engine/invariants.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/SceneTable.h"

#include <array>
#include <ostream>
#include <utility>

namespace earclinic::harness {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Why the run stopped early: exit status, script line (0: start-up) and message.
struct RunFailure {
    int status;
    int line;
    std::string message;
};

const char* phaseName(eng::TouchPhase phase) {
    switch (phase) {
    case eng::TouchPhase::Began:
        return "down";
    case eng::TouchPhase::Moved:
        return "move";
    case eng::TouchPhase::Ended:
        return "up";
    case eng::TouchPhase::Cancelled:
        return "cancel";
    }
    // Reached only by a value outside the four enumerators above.
    return "?";
}

// Both edges count as inside, so (768, 1024) passes; a NaN coordinate fails its comparisons and is
// refused.
bool inDesignArea(DesignPoint p) {
    return p.x >= 0.0f && p.x <= kDesignWidth && p.y >= 0.0f && p.y <= kDesignHeight;
}

// What may still run once the game has ended: questions about how it ended.
// (and `start`, which relaunches it).
bool runsAfterEnd(Verb verb) {
    return verb == Verb::Expect || verb == Verb::Until || verb == Verb::Mark ||
           verb == Verb::Dump || verb == Verb::Start;
}

// The commands of a parsed script, in order.
class ScriptSource : public CommandSource {
public:
    explicit ScriptSource(const Script& script) : script_(script) {}
    const Command* next(RunControl&) override {
        if (next_ >= script_.size()) {
            return nullptr;
        }
        // Kept in a member because the caller holds the pointer until it asks again; the next call
        // overwrites it.
        current_ = script_.command(next_++);
        return &current_;
    }

private:
    const Script& script_;
    std::size_t next_ = 0;
    Command current_;
};

class Runner : public RunControl, public VerbRun {
public:
    // The source and config are held by reference and must outlive the runner. trace_ and frame_
    // are declared ahead of log_, so both are initialised by the time log_ receives them; keep
    // that order.
    Runner(CommandSource& source, std::string file, const RunConfig& config)
        : source_(source), file_(std::move(file)), config_(config), log_(trace_, frame_) {}

    int run(std::ostream& errors);

    std::int64_t frame() const override { return frame_; }
    bool ended() const override { return ended_; }
    const EventLog& events() const override { return log_; }
    void restart() override { relaunch(config_.start, config_.patient); }

    // --- VerbRun ---
    DesignPoint point(const Command& c, std::size_t i) override;
    DesignPoint last(int finger) const override { return last_[static_cast<std::size_t>(finger)]; }
    void checkArea(const Command& c, const std::vector<DesignPoint>& points,
                   const char* what) const override;
    void deliver(eng::TouchPhase phase, const std::vector<FingerPoint>& set) override;
    void deliverEach(int finger, eng::TouchPhase phase,
                     const std::vector<DesignPoint>& path) override;
    void advance() override;
    void advanceFrames(std::int64_t n) override;
    void noteEnded() override;
    void checkInvariants() override;
    Trace& trace() override { return trace_; }
    std::int64_t frameNow() const override { return frame_; }
    // Tears the game down and starts it again in `start` (null: the title).
    void relaunch(const SceneRow* start, int patient) override;
    void expect(const Command& c) override;
    void until(const Command& c) override;
    const std::string& shotsDir() const override { return config_.shotsDir; }
    [[noreturn]] void fail(int status, const Command& c,
                           const std::string& message) const override {
        throw RunFailure{status, c.line, message};
    }

private:
    void execute(const Command& c);
    // The design point of a command argument, resolved now.
    DesignPoint resolve(const Command& c, const PointArg& arg);
    // A node sample when this frame is due for one.
    void sample();
    // The harness's link policy, gate and all, whose opener is the event log; each start of the
    // game needs it again (a relaunch tears the engine's host down).
    void installLinks();
    // The check line of a check, unless the trace is an approved one.
    void traceCheck(int line, bool ok);

    CommandSource& source_;
    std::string file_; // names the commands in failure messages
    const RunConfig& config_;
    eng::InvariantChecker checker_; // installed for the run; consulted when the config asks
    std::int64_t frame_ = 0;        // frames run so far; events are stamped with it
    Trace trace_;
    EventLog log_;
    Marks marks_;
    SoundLengths lengths_;              // of the pack's sounds, for `heard`
    NodeSampler sampler_;               // node samples of an approved trace
    // Indexed by finger number without a check, so fingers must be 0 or 1.
    std::array<DesignPoint, 2> last_{}; // last point of each finger
    bool ended_ = false;                // the game has ended
    std::int64_t endedAt_ = 0;          // frame in which it ended
    int line_ = 0;                      // line of the command running now (0: start-up)
};

int Runner::run(std::ostream& errors) {
    std::string error;
    // A trace that cannot be opened ends the run with 2 before the log is attached, so there is
    // nothing to undo here.
    if (!config_.tracePath.empty() && !trace_.open(config_.tracePath, error)) {
        errors << "earclinic: " << error << "\n";
        return 2;
    }
    eng::Director& director = eng::Director::instance();
    director.addObserver(&log_);
    int status = 0;
    // A reference, so the handlers below see the line that was current when the exception was
    // thrown; it is 0 until the loop sets it.
    const int& line = line_;
    try {
        // Seeding comes before any scene is built, so random choices made during start-up follow
        // from the seed too.
        director.random().reseed(config_.seed);
        log_.knowVolumes(director.audio().musicVolume(), director.audio().effectsVolume());
        if (config_.titleScene != nullptr) {
            setTitleSceneFactory(config_.titleScene);
        }
        if (config_.start != nullptr) {
            startIn(*config_.start, config_.patient);
        }
        installLinks();
        if (config_.beforeFrame) {
            config_.beforeFrame(); // start-up builds the first scene
        }
        rendererInit(config_.surfaceWidth, config_.surfaceHeight);
        // The game may already have ended or broken an invariant during start-up, so the state
        // before the first command is treated like that after a frame.
        noteEnded();
        checkInvariants();
        sample();
        while (const Command* c = source_.next(*this)) {
            line_ = c->line;
            execute(*c);
        }
    } catch (const RunFailure& failure) {
        // RunFailure carries its own line and is no std::exception, so only this handler takes it.
        status = failure.status;
        errors << printable(file_) << ":" << failure.line << ": " << source_.where()
               << printable(failure.message) << "\n";
    } catch (const RunStop& stop) {
        // RunStop derives from std::runtime_error, so this handler must stay ahead of the one for
        // std::exception, which would replace its status with 1.
        status = stop.status();
        errors << printable(file_) << ":" << line << ": " << source_.where()
               << printable(stop.what()) << "\n";
    } catch (const eng::AssetError& e) {
        status = 3;
        errors << printable(file_) << ":" << line << ": " << source_.where()
               << (line == 0 ? "at start-up, " : "") << "the game stopped on a missing or "
               << "corrupt asset: " << printable(e.what()) << "\n";
    } catch (const std::exception& e) {
        status = 1;
        errors << printable(file_) << ":" << line << ": " << source_.where()
               << (line == 0 ? "at start-up, " : "")
               << "the game stopped on an error: " << printable(e.what()) << "\n";
    }
    // Reached after each failure handled above too, so the frame count is written whether or not
    // the run succeeded.
    trace_.write(TraceLine(frame_, "end").integer("frames", frame_));
    // The director outlives this runner, so it must not keep a pointer to log_.
    director.removeObserver(&log_);
    director.host().setUrlHandler({}); // its opener is this run's log

    if (!trace_.close()) {
        errors << "earclinic: could not write the whole trace to " << config_.tracePath << "\n";
        // A run that has already failed keeps its own status; only a status of 0 becomes 2.
        return status == 0 ? 2 : status;
    }
    return status;
}

// Repeats the start-up steps of run() on a fresh game. frame_ is not reset, so frame numbers keep
// rising, while clearing ended_ lets every verb run again. line_ stays as well, so a failure in
// here names the last command taken from the source.
void Runner::relaunch(const SceneRow* start, int patient) {
    eng::Director& director = eng::Director::instance();
    // The teardown forgets every observer; the log and its marks carry on across the restart.
    log_.forgetPlaying();
    closeApplication();
    director.addObserver(&log_);
    director.random().reseed(config_.seed);
    log_.knowVolumes(director.audio().musicVolume(), director.audio().effectsVolume());
    last_ = {};
    ended_ = false;
    if (config_.titleScene != nullptr) {
        setTitleSceneFactory(config_.titleScene);
    }
    if (start != nullptr) {
        startIn(*start, patient);
    }
    installLinks();
    if (config_.beforeFrame) {
        config_.beforeFrame(); // start-up builds the first scene
    }
    rendererInit(config_.surfaceWidth, config_.surfaceHeight);
    noteEnded();
    checkInvariants();
    // Forgets the old game's nodes, so the next sample writes the new ones in full instead of as
    // differences.
    sampler_.reset();
    sample();
}

void Runner::installLinks() {
    host::LinkPolicy(host::profile(host::Host::Harness), [this](const std::string& link) {
        log_.linkOpened(link);
    }).install();
}

void Runner::sample() {
    // Testing for a positive interval first keeps the modulo from dividing by zero. With
    // sampleFrames 30, frames 0, 30 and 60 are sampled; a relaunch at frame 45 writes no sample
    // until frame 60.
    if (config_.sampleFrames > 0 && frame_ % config_.sampleFrames == 0 && !ended_) {
        sampler_.sample(trace_, frame_);
    }
}

void Runner::traceCheck(int line, bool ok) {
    if (!config_.approved) {
        trace_.write(TraceLine(frame_, "check").integer("line", line).flag("ok", ok));
    }
}

void Runner::checkInvariants() {
    if (!config_.checkInvariants) {
        return;
    }
    checker_.checkTree();
    if (!checker_.ok()) {
        // Thrown directly because start-up has no Command to pass to fail(). Only the first
        // violation is reported.
        throw RunFailure{1, line_, "engine invariant broken: " + checker_.violations().front()};
    }
}

void Runner::noteEnded() {
    // Acts once per game, so endedAt_ keeps the frame in which the end was first seen; relaunch()
    // arms it again.
    if (!ended_ && eng::Director::instance().ended()) {
        ended_ = true;
        endedAt_ = frame_;
    }
}

// Runs one frame in a fixed order. The counter goes up before the end is noted, so a game that
// ends in its very first step has endedAt_ 1. The frame that ends the game still reaches the
// afterFrame hooks, but gets no node sample; later calls return at once.
void Runner::advance() {
    if (ended_) {
        return;
    }
    if (config_.beforeFrame) {
        config_.beforeFrame();
    }
    eng::Director::instance().step(kFrame);
    ++frame_;
    noteEnded();
    checkInvariants();
    sample();
    // Comes before the host's hook, so a RunStop thrown here leaves without calling that hook.
    source_.afterFrame(*this);
    if (config_.afterFrame) {
        config_.afterFrame();
    }
}

void Runner::advanceFrames(std::int64_t n) {
    // Stops early when the game ends, so fewer than n frames may run; a zero or negative n runs
    // none.
    for (std::int64_t i = 0; i < n && !ended_; ++i) {
        advance();
    }
}

// Hands one touch set to the game without advancing a frame, which is left to the caller. The
// fingers of the set go to the director in a single call, and two of them are traced in the form
// [[x,y],[x,y]].
void Runner::deliver(eng::TouchPhase phase, const std::vector<FingerPoint>& set) {
    if (ended_) {
        return;
    }
    if (config_.beforeFrame) {
        config_.beforeFrame(); // a touch may build the next scene
    }
    eng::Director& director = eng::Director::instance();
    std::string points = "[";
    std::vector<eng::RawTouch> raw;
    for (const FingerPoint& fp : set) {
        // A length above 1 means that a pair already follows the opening bracket.
        if (points.size() > 1) {
            points += ',';
        }
        points += '[';
        appendNumber(points, fp.point.x);
        points += ',';
        appendNumber(points, fp.point.y);
        points += ']';
        // The platform reports view pixels, origin top-left; the director maps them back.
        raw.push_back(eng::RawTouch{fp.finger, director.convertToUI({fp.point.x, fp.point.y})});
        // Kept in design coordinates, not the converted ones, because last() gives it back to the
        // verbs as a DesignPoint.
        last_[static_cast<std::size_t>(fp.finger)] = fp.point;
    }
    points += ']';
    if (!(config_.approved && phase == eng::TouchPhase::Moved)) {
        // Written before the game handles the touch, so events it causes come after it in the
        // trace.
        trace_.write(
            TraceLine(frame_, "touch").text("phase", phaseName(phase)).raw("points", points));
    }
    director.handleTouches(phase, raw);
    noteEnded();
    checkInvariants();
}

// Each point costs one frame, so a path of 10 points takes 10 frames. If the game ends on the way,
// both calls return at once and the rest of the path has no effect.
void Runner::deliverEach(int finger, eng::TouchPhase phase, const std::vector<DesignPoint>& path) {
    for (const DesignPoint& p : path) {
        deliver(phase, {{finger, p}});
        advance();
    }
}

DesignPoint Runner::resolve(const Command& c, const PointArg& arg) {
    if (!arg.isSelector) {
        return {arg.x, arg.y};
    }
    std::string why;
    const eng::Node* node = resolveNode(arg.selector, why);
    if (node == nullptr) {
        // fail() does not return, so node is not null below.
        fail(1, c, "selector " + arg.selector.text + " matches nothing: " + why);
    }
    // The selector's offset is added to the centre: a centre of (384, 500) with dx 10 and dy -20
    // gives (394, 480).
    const eng::Vec2 centre = worldCentre(node);
    return {centre.x + arg.selector.dx, centre.y + arg.selector.dy};
}

void Runner::checkArea(const Command& c, const std::vector<DesignPoint>& points,
                       const char* what) const {
    for (const DesignPoint& p : points) {
        if (!inDesignArea(p)) {
            fail(1, c,
                 std::string("point (") + formatNumber(p.x) + ", " + formatNumber(p.y) + ") of " +
                     what + " lies outside the design area 0..768 x 0..1024");
        }
    }
}

void Runner::execute(const Command& c) {
    // The one gate for commands after the end: a refused command stops the run with status 1,
    // while those let through still see the final state.
    if (ended_ && !runsAfterEnd(c.verb)) {
        fail(1, c,
             "the game ended at frame " + std::to_string(endedAt_) + "; '" + c.source +
                 "' cannot run after it");
    }
    verbSpec(c.verb).run(*this, c);
}

DesignPoint Runner::point(const Command& c, std::size_t i) {
    // at() throws on an index the command does not have, which ends the run with status 1, so the
    // plain [i] below is in range.
    const DesignPoint p = resolve(c, c.points.at(i));
    const PointArg& arg = c.points[i];
    checkArea(c, {p}, arg.isSelector ? arg.selector.text.c_str() : "the command");
    return p;
}

// Evaluates the check once, in the current frame, and advances nothing.
void Runner::expect(const Command& c) {
    const Outcome outcome = evaluate(c.check, log_, marks_, &lengths_);
    // Written before the failure is raised, so that the trace also shows the check that stopped
    // the run.
    traceCheck(c.line, outcome.ok);
    if (outcome.ok) {
        return;
    }
    // Drops the verb and the blank after it. Without a blank, npos + 1 wraps to 0 and the whole
    // text stays.
    const std::string expected = c.source.substr(c.source.find_first_of(" \t") + 1);
    if (outcome.noMatch) {
        fail(1, c, "selector " + c.check.node.text + " matches nothing: " + outcome.found);
    }
    fail(1, c, "expected " + expected + ", found " + outcome.found);
}

// Tests first and advances afterwards, so a check that already holds costs no frame. With a limit
// of 3 it is evaluated up to four times, after 0, 1, 2 and 3 frames waited.
void Runner::until(const Command& c) {
    const std::int64_t limit = framesFor(c.seconds);
    for (std::int64_t waited = 0;; ++waited) {
        const Outcome outcome = evaluate(c.check, log_, marks_, &lengths_);
        if (outcome.ok) {
            traceCheck(c.line, true);
            return;
        }
        // Once the game has ended advance() does nothing, so waiting on would only repeat the test
        // just made on the final state.
        if (waited >= limit || ended_) {
            traceCheck(c.line, false);
            const std::string when =
                ended_ ? "by the end of the game at frame " + std::to_string(endedAt_)
                       : "after " + formatNumber(c.seconds) + " s (" + std::to_string(limit) +
                             " frames)";
            fail(1, c,
                 "'" + c.source + "' still not true " + when + "; found " +
                     (outcome.noMatch ? "that " + c.check.node.text + " matches nothing: " : "") +
                     outcome.found);
        }
        advance();
    }
}

} // namespace

int runScript(const Script& script, const RunConfig& config, std::ostream& errors) {
    // Refers to script without copying it, so script must live until run() returns.
    ScriptSource source(script);
    Runner runner(source, script.file, config);
    return runner.run(errors);
}

int runCommands(CommandSource& source, const std::string& file, const RunConfig& config,
                std::ostream& errors) {
    // Borrows source and config for this call only; the caller keeps ownership of both.
    Runner runner(source, file, config);
    return runner.run(errors);
}

} // namespace earclinic::harness
