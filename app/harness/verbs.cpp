/*
 * Turns the words of a script command into touches, key presses and system events for the game. A
 * row of kVerbs pairs a name with a parse function, which fills a Command from the line, and a run
 * function, which plays that Command through VerbRun. The two halves meet only in the Command: the
 * run half indexes points and numbers without looking at their size, so what one stores and the
 * other reads must change together. The parse functions also pass a Tracker from line to line, so
 * that a `move` with no finger down is refused while the script is read. findVerb() finds a row by
 * its word, verbSpec() by its enum value.
 */
#include "app/harness/verbs.h"

#include "app/harness/node_query.h"
#include "app/harness/script_reader.h"
#include "app/harness/trace.h"
#include "app/shots.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "scenes/Application.h"
#include "scenes/Globals.h"
#include "scenes/ParentalGate.h"
#include "scenes/SceneTable.h"

#include <array>
#include <cmath>

namespace earclinic::harness {

namespace {

using eng::TouchPhase;
using reading::LineReader;
using reading::Tracker;

// --- time --------------------------------------------------------------------------------------

void parseWait(LineReader& in, Command& c, Tracker&) {
    c.seconds = in.seconds("wait");
}
void runWait(VerbRun& run, const Command& c) {
    run.advanceFrames(framesFor(c.seconds));
}

// The limit is tested here because integer() only checks the form of the number. 0 passes and asks
// for no frames.
void parseFrames(LineReader& in, Command& c, Tracker&) {
    c.count = in.integer("frames");
    if (c.count < 0 || c.count > reading::kMaxFrames) {
        in.fail("frames must lie in [0, 216000], found " + std::to_string(c.count));
    }
}
void runFrames(VerbRun& run, const Command& c) {
    run.advanceFrames(c.count);
}

// The limit is optional and 30 s when left out. hasSeconds is set only when the script wrote one,
// so a written 30 can still be told from the default. After an unquoted TEXT allowTail comes back
// false: the check has already taken the rest of the line.
void parseUntil(LineReader& in, Command& c, Tracker&) {
    bool allowTail = true;
    c.check = reading::parseCheck(in, allowTail);
    c.seconds = 30.0;
    if (allowTail && !in.atEnd()) {
        c.hasSeconds = true;
        c.seconds = in.seconds("until's time limit");
    }
}
void runUntil(VerbRun& run, const Command& c) {
    run.until(c);
}

// --- touch -------------------------------------------------------------------------------------

// The optional duration of a gesture, 0.5 s when not given.
void parseDuration(LineReader& in, Command& c, const char* what) {
    // Set before the line is looked at, so a gesture without a duration still has one; hasSeconds
    // marks a duration the script wrote itself.
    c.seconds = 0.5;
    if (!in.atEnd()) {
        c.hasSeconds = true;
        c.seconds = in.seconds(what);
    }
}

// c.finger and c.line must be filled in before this runs. The line is stored as the finger's
// state, where 0 means up, so it has to be a real line counted from 1. It is stored even when the
// tracker's checking is off.
void parseDown(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "down");
    state.needUp(in, c.finger, "down");
    c.points.push_back(reading::parsePoint(in, "the point"));
    state.downSince[c.finger] = c.line;
}
void parseMove(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "move");
    state.needDown(in, c.finger, "move");
    c.points.push_back(reading::parsePoint(in, "the point"));
}
// Serves both verbs because their parse functions leave the same thing, a single point; only the
// touch phase differs.
void runDownOrMove(VerbRun& run, const Command& c) {
    const DesignPoint p = run.point(c, 0);
    run.deliver(c.verb == Verb::Down ? TouchPhase::Began : TouchPhase::Moved, {{c.finger, p}});
    run.advance();
}

// A point is optional. Without one c.points stays empty, and runUp() takes that as the sign to
// lift the finger at its last position.
void parseUp(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "up");
    state.needDown(in, c.finger, "up");
    if (!in.atEnd()) {
        c.points.push_back(reading::parsePoint(in, "the point"));
    }
    state.downSince[c.finger] = 0;
}
void runUp(VerbRun& run, const Command& c) {
    const DesignPoint p = c.points.empty() ? run.last(c.finger) : run.point(c, 0);
    run.deliver(TouchPhase::Ended, {{c.finger, p}});
    run.advance();
}

// The tracker is only read: the finger goes down and up within the one command, so it is up again
// for the next line. drag and pinch work the same way.
void parseTap(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "tap");
    state.needUp(in, c.finger, "tap");
    c.points.push_back(reading::parsePoint(in, "the point"));
}
void runTap(VerbRun& run, const Command& c) {
    // Looked up once and used for both touches. If the point is a selector and the press moves its
    // node, the release still lands where the press did.
    const DesignPoint p = run.point(c, 0);
    run.deliver(TouchPhase::Began, {{c.finger, p}});
    // Lets the game run between press and release, so that the two do not arrive together.
    run.advance();
    run.deliver(TouchPhase::Ended, {{c.finger, p}});
    run.advance();
}

void parseDrag(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "drag");
    state.needUp(in, c.finger, "drag");
    c.points.push_back(reading::parsePoint(in, "the start point"));
    c.points.push_back(reading::parsePoint(in, "the end point"));
    parseDuration(in, c, "drag's duration");
}
// Both ends are resolved before the press, so whatever the press changes in the scene cannot shift
// the end point. The release is sent to that end point itself, not to the last point of the path.
void runDrag(VerbRun& run, const Command& c) {
    const DesignPoint from = run.point(c, 0);
    const DesignPoint to = run.point(c, 1);
    run.deliver(TouchPhase::Began, {{c.finger, from}});
    run.advance();
    run.deliverEach(c.finger, TouchPhase::Moved, linePath(from, to, c.seconds));
    run.deliver(TouchPhase::Ended, {{c.finger, to}});
    run.advance();
}

void parseGlide(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "glide");
    state.needDown(in, c.finger, "glide");
    c.points.push_back(reading::parsePoint(in, "the point"));
    parseDuration(in, c, "glide's duration");
}
// The path starts where the finger was last, and no Began or Ended is sent. The finger is
// therefore still down afterwards, and several glides can follow one `down`.
void runGlide(VerbRun& run, const Command& c) {
    run.deliverEach(c.finger, TouchPhase::Moved,
                    linePath(run.last(c.finger), run.point(c, 0), c.seconds));
}

// Only the radius's sign and the number of moves can be judged here. Whether the circle stays
// inside the design area depends on the centre, which may be a selector, so runRub() checks the
// finished path. A radius of 0 is accepted.
void parseRub(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "rub");
    state.needDown(in, c.finger, "rub");
    c.points.push_back(reading::parsePoint(in, "the centre"));
    c.numbers.push_back(in.number("the radius"));
    c.count = in.integer("the number of moves");
    if (c.numbers[0] < 0.0) {
        in.fail("the radius of rub must not be negative");
    }
    if (c.count < 1 || c.count > reading::kMaxMoves) {
        in.fail("rub makes 1 to 216000 moves, found " + std::to_string(c.count));
    }
}
void runRub(VerbRun& run, const Command& c) {
    const std::vector<DesignPoint> path = rubPath(run.point(c, 0), c.numbers[0], c.count);
    // Comes before the first move is delivered, so the whole path is checked while the game has
    // seen none of it.
    run.checkArea(c, path, "the rub");
    run.deliverEach(c.finger, TouchPhase::Moved, path);
}

void parseSweep(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "sweep");
    state.needDown(in, c.finger, "sweep");
    for (const char* what : {"X0", "Y0", "X1", "Y1", "STEP"}) {
        c.numbers.push_back(in.number(what));
    }
    // Tested before the divisions below, which need a step above zero.
    const double step = c.numbers[4];
    if (step <= 0.0) {
        in.fail("the STEP of sweep must be positive");
    }
    if (!reading::inDesignArea(static_cast<float>(c.numbers[0]),
                               static_cast<float>(c.numbers[1])) ||
        !reading::inDesignArea(static_cast<float>(c.numbers[2]),
                               static_cast<float>(c.numbers[3]))) {
        in.fail("the rectangle of sweep reaches outside the design area 0..768 x 0..1024");
    }
    // Counts generously: the whole steps that fit, plus one for the starting line and one for a
    // last line on the far edge. From 0 to 100 with STEP 30 that is 3 + 2 = 5. fabs lets the
    // corners come in either order.
    const double columns = std::floor(std::fabs(c.numbers[2] - c.numbers[0]) / step) + 2;
    const double rows = std::floor(std::fabs(c.numbers[3] - c.numbers[1]) / step) + 2;
    // Over the full area, STEP 2 gives 386 * 514 = 198404 and passes, while STEP 1 gives 770 *
    // 1026 = 790020 and is refused. The product stays a double because a tiny STEP would overflow
    // an integer; as a double it merely grows huge and fails the test.
    if (columns * rows > static_cast<double>(reading::kMaxMoves)) {
        in.fail("sweep would make more than 216000 moves; use a larger STEP");
    }
}
void runSweep(VerbRun& run, const Command& c) {
    run.deliverEach(
        c.finger, TouchPhase::Moved,
        sweepPath(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4]));
}

// Both fingers must be in the same state beforehand: up for down2, down for move2. They need not
// have been pressed together, so `down` followed by `down.1` also allows move2.
void parseTwoFingers(LineReader& in, Command& c, Tracker& state) {
    const bool down = c.verb == Verb::Down2;
    const char* name = down ? "down2" : "move2";
    state.needForeground(in, name);
    for (int finger = 0; finger < 2; ++finger) {
        if (down) {
            state.needUp(in, finger, name);
        } else {
            state.needDown(in, finger, name);
        }
    }
    c.points.push_back(reading::parsePoint(in, "the first point"));
    c.points.push_back(reading::parsePoint(in, "the second point"));
    if (down) {
        state.downSince = {c.line, c.line};
    }
}
void runTwoFingers(VerbRun& run, const Command& c) {
    const DesignPoint p = run.point(c, 0);
    const DesignPoint q = run.point(c, 1);
    // Both touches go out in one call with a single advance after it, so the game gets them as one
    // event and not as two fingers in turn.
    run.deliver(c.verb == Verb::Down2 ? TouchPhase::Began : TouchPhase::Moved, {{0, p}, {1, q}});
    run.advance();
}

void parseUp2(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "up2");
    state.needDown(in, 0, "up2");
    state.needDown(in, 1, "up2");
    // Optional points: lift there instead of at the last ones (recordings need it).
    if (!in.atEnd()) {
        // Once anything follows the verb, both points are read. c.points thus holds none or two,
        // which is why runUp2() can decide for both fingers by testing whether it is empty.
        c.points.push_back(reading::parsePoint(in, "the first point"));
        c.points.push_back(reading::parsePoint(in, "the second point"));
    }
    state.downSince = {0, 0};
}
void runUp2(VerbRun& run, const Command& c) {
    const DesignPoint p = c.points.empty() ? run.last(0) : run.point(c, 0);
    const DesignPoint q = c.points.empty() ? run.last(1) : run.point(c, 1);
    run.deliver(TouchPhase::Ended, {{0, p}, {1, q}});
    run.advance();
}

void parsePinch(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "pinch");
    state.needUp(in, 0, "pinch");
    state.needUp(in, 1, "pinch");
    c.points.push_back(reading::parsePoint(in, "the centre"));
    c.numbers.push_back(in.number("D0"));
    c.numbers.push_back(in.number("D1"));
    if (c.numbers[0] < 0.0 || c.numbers[1] < 0.0) {
        in.fail("the distances of pinch must not be negative");
    }
    parseDuration(in, c, "pinch's duration");
}
void runPinch(VerbRun& run, const Command& c) {
    const auto path = pinchPath(run.point(c, 0), c.numbers[0], c.numbers[1], c.seconds);
    // Every step is checked before the first touch, because a wide D0 or D1 can push a finger
    // outside the area even when the centre lies well inside.
    for (const auto& [left, right] : path) {
        run.checkArea(c, {left, right}, "the pinch");
    }
    run.deliver(TouchPhase::Began, {{0, path.front().first}, {1, path.front().second}});
    run.advance();
    // Starts at 1 because the first pair was already sent as the press. The path must hold at
    // least one pair for front() and back(); with exactly one, the fingers press and lift without
    // a move.
    for (std::size_t k = 1; k < path.size(); ++k) {
        run.deliver(TouchPhase::Moved, {{0, path[k].first}, {1, path[k].second}});
        run.advance();
    }
    run.deliver(TouchPhase::Ended, {{0, path.back().first}, {1, path.back().second}});
    run.advance();
}

// --- system ------------------------------------------------------------------------------------

void parseBack(LineReader& in, Command&, Tracker& state) {
    state.needForeground(in, "back");
}
void runBack(VerbRun& run, const Command&) {
    // Written before the key is handled, so that lines the handler may cause come after their
    // cause in the trace.
    run.trace().write(TraceLine(run.frameNow(), "key").text("key", "back"));
    eng::Director::instance().handleBackKey();
    run.noteEnded();
    run.checkInvariants();
    run.advance();
}

// Leaves downSince alone: a finger pressed before `background` still counts as down after
// `foreground`, and a later `up` is accepted for it.
void parseBackground(LineReader& in, Command& c, Tracker& state) {
    if (state.checking && state.backgroundSince != 0) {
        in.fail("the game is already in the background (since line " +
                std::to_string(state.backgroundSince) + ")");
    }
    state.backgroundSince = c.line;
}
void runBackground(VerbRun& run, const Command&) {
    run.trace().write(TraceLine(run.frameNow(), "lifecycle").text("state", "background"));
    enterBackground();
    run.checkInvariants();
}

void parseForeground(LineReader& in, Command&, Tracker& state) {
    if (state.checking && state.backgroundSince == 0) {
        in.fail("foreground without a background before it");
    }
    state.backgroundSince = 0;
}
void runForeground(VerbRun& run, const Command&) {
    run.trace().write(TraceLine(run.frameNow(), "lifecycle").text("state", "foreground"));
    enterForeground();
    run.checkInvariants();
}

void parseSurface(LineReader& in, Command& c, Tracker&) {
    c.count = in.integer("the width");
    c.numbers.push_back(static_cast<double>(in.integer("the height")));
    if (c.count <= 0 || c.numbers[0] <= 0 || c.count > kMaxShotSide ||
        c.numbers[0] > kMaxShotSide) {
        in.fail("surface size must be 1.." + std::to_string(kMaxShotSide) +
                " on both sides (the largest a shot can draw)");
    }
}
void runSurface(VerbRun& run, const Command& c) {
    const int w = static_cast<int>(c.count);
    const int h = static_cast<int>(c.numbers[0]);
    run.trace().write(
        TraceLine(run.frameNow(), "surface").integer("width", w).integer("height", h));
    rendererInit(w, h);
    run.checkInvariants();
}

void parseSeed(LineReader& in, Command& c, Tracker&) {
    c.count = in.integer("the seed");
    // Keeps the seed within 32 unsigned bits. With negatives refused, the cast to an unsigned type
    // in runSeed() cannot wrap round.
    if (c.count < 0 || c.count > 0xffffffffLL) {
        in.fail("the seed must lie in 0..4294967295");
    }
}
void runSeed(VerbRun& run, const Command& c) {
    run.trace().write(TraceLine(run.frameNow(), "seed").integer("seed", c.count));
    eng::Director::instance().random().reseed(static_cast<std::uint64_t>(c.count));
}

void parseStart(LineReader& in, Command& c, Tracker& state) {
    c.text = in.word("a scene name");
    const SceneRow* scene = findScene(c.text);
    if (scene == nullptr) {
        in.fail("unknown scene '" + c.text + "' (one of " + sceneNames() + ")");
    }
    if (!in.atEnd()) {
        // A patient left out leaves c.count at 0. As 0 is never a valid patient, runStart() can
        // read it as "not given" and use patient 1.
        c.count = in.integer("the patient");
        if (c.count < kFirstPatient || c.count > kLastPatient) {
            in.fail("the patient must lie in 1..4, found " + std::to_string(c.count));
        }
        if (!scene->patientChosen) {
            in.fail(c.text + " comes before a patient is chosen; it takes no patient");
        }
    }
    // A fresh game: no finger down, in the foreground.
    state.downSince = {0, 0};
    state.backgroundSince = 0;
}
void runStart(VerbRun& run, const Command& c) {
    // Cannot be null: parseStart() refused names that findScene() does not know.
    const SceneRow* start = findScene(c.text);
    const int patient = c.count != 0 ? static_cast<int>(c.count) : 1;
    TraceLine line(run.frameNow(), "start");
    line.text("scene", c.text);
    // For a scene before the choice the patient stays out of the trace, though relaunch() is still
    // handed the default 1.
    if (start->patientChosen) {
        line.integer("patient", patient);
    }
    run.trace().write(line);
    run.relaunch(start, patient);
}

// `gate pass` types the answer of the parental gate that shows and confirms it, as an adult
// would; `gate fail` types a wrong first digit. Real taps on the keys, so the gate's own touch
// handling is what a script tests.
void parseGate(LineReader& in, Command& c, Tracker& state) {
    state.needForeground(in, "gate");
    // Only finger 0 has to be up, since the keys are tapped with it; finger 1 may stay down.
    state.needUp(in, 0, "gate");
    c.text = in.word("pass or fail");
    if (c.text != "pass" && c.text != "fail") {
        in.fail("gate takes pass or fail, found '" + c.text + "'");
    }
}
void runGate(VerbRun& run, const Command& c) {
    const ParentalGate* gate = ParentalGate::showing();
    if (gate == nullptr) {
        run.fail(1, c, "no parental gate shows");
    }
    // Split into tens and ones, so an answer of 42 types 4, 2 and the tick. For `fail` the tens
    // digit is raised by one: 42 types just 5, and the % 10 turns a 9 into 0 so that it remains a
    // digit key.
    const int answer = gate->answer();
    const std::vector<int> keys =
        c.text == "pass" ? std::vector<int>{answer / 10, answer % 10, ParentalGate::kTick}
                         : std::vector<int>{(answer / 10 + 1) % 10};
    for (const int key : keys) {
        // Asked for again before each key: the frames run for the previous tap may have closed the
        // gate, and the old pointer would then be stale.
        gate = ParentalGate::showing();
        if (gate == nullptr) {
            run.fail(1, c, "the parental gate closed before its answer was typed");
        }
        const eng::Vec2 centre = gate->keyCentre(key);
        const DesignPoint p{centre.x, centre.y};
        run.deliver(TouchPhase::Began, {{0, p}});
        run.advance();
        run.deliver(TouchPhase::Ended, {{0, p}});
        run.advance();
    }
}

// --- output ------------------------------------------------------------------------------------

void parseShot(LineReader& in, Command& c, Tracker&) {
    c.text = in.word("a shot name");
    // The name becomes a file in the shots folder: keep it there.
    if (c.text.empty() || c.text[0] == '.' || c.text.find_first_of("/\\") != std::string::npos) {
        in.fail("shot name '" + c.text + "' must be a plain file name (no / \\ or leading .)");
    }
    // A NUL would cut the file name short, other control characters make names no one can type.
    for (const char ch : c.text) {
        // The cast matters where char is signed: bytes of a UTF-8 name from 0x80 up would be
        // negative there, fall below 0x20 and be refused as control characters.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
            in.fail("shot name '" + c.text + "' holds a control character");
        }
    }
}
void runShot(VerbRun& run, const Command& c) {
    // With no shots folder set the command does nothing and succeeds.
    if (!run.shotsDir().empty()) {
        std::string error;
        const std::string path = run.shotsDir() + "/" + c.text + ".png";
        if (!writeShot(path, error)) {
            run.fail(1, c, "cannot write the shot " + path + ": " + error);
        }
    }
}

void parseDump(LineReader& in, Command& c, Tracker&) {
    if (!in.atEnd()) {
        c.text = in.text("a label");
    }
}
void runDump(VerbRun& run, const Command& c) {
    run.trace().write(TraceLine(run.frameNow(), "dump")
                          .text("label", c.text)
                          .raw("nodes", dumpTree(eng::Director::instance().runningScene())));
}

void parseMark(LineReader& in, Command& c, Tracker&) {
    c.text = in.text("the text of the mark");
}
void runMark(VerbRun& run, const Command& c) {
    run.trace().write(TraceLine(run.frameNow(), "mark").text("text", c.text));
}

// --- checks ------------------------------------------------------------------------------------

void parseExpect(LineReader& in, Command& c, Tracker&) {
    // parseCheck() has to be given this flag, but no duration can follow an `expect`, so its value
    // is not read.
    bool allowTail = true;
    c.check = reading::parseCheck(in, allowTail);
}
void runExpect(VerbRun& run, const Command& c) {
    run.expect(c);
}

// The third column says whether the verb may be written with ".1" for the second finger. It is
// false for down2, move2, up2 and pinch, which use both fingers anyway. A new verb needs its row
// at the place its enumerator has in Verb, and the array size raised with it.
constexpr std::array<VerbSpec, 26> kVerbs = {{
    {"wait", Verb::Wait, false, parseWait, runWait},
    {"frames", Verb::Frames, false, parseFrames, runFrames},
    {"until", Verb::Until, false, parseUntil, runUntil},
    {"down", Verb::Down, true, parseDown, runDownOrMove},
    {"move", Verb::Move, true, parseMove, runDownOrMove},
    {"up", Verb::Up, true, parseUp, runUp},
    {"tap", Verb::Tap, true, parseTap, runTap},
    {"drag", Verb::Drag, true, parseDrag, runDrag},
    {"glide", Verb::Glide, true, parseGlide, runGlide},
    {"rub", Verb::Rub, true, parseRub, runRub},
    {"sweep", Verb::Sweep, true, parseSweep, runSweep},
    {"down2", Verb::Down2, false, parseTwoFingers, runTwoFingers},
    {"move2", Verb::Move2, false, parseTwoFingers, runTwoFingers},
    {"up2", Verb::Up2, false, parseUp2, runUp2},
    {"pinch", Verb::Pinch, false, parsePinch, runPinch},
    {"back", Verb::Back, false, parseBack, runBack},
    {"background", Verb::Background, false, parseBackground, runBackground},
    {"foreground", Verb::Foreground, false, parseForeground, runForeground},
    {"surface", Verb::Surface, false, parseSurface, runSurface},
    {"seed", Verb::Seed, false, parseSeed, runSeed},
    {"start", Verb::Start, false, parseStart, runStart},
    {"gate", Verb::Gate, false, parseGate, runGate},
    {"shot", Verb::Shot, false, parseShot, runShot},
    {"dump", Verb::Dump, false, parseDump, runDump},
    {"mark", Verb::Mark, false, parseMark, runMark},
    {"expect", Verb::Expect, false, parseExpect, runExpect},
}};

// verbSpec() finds a verb's row by its number.
constexpr bool inVerbOrder() {
    for (std::size_t i = 0; i < kVerbs.size(); ++i) {
        // Row 3 is "down", for instance, so Verb::Down must have the value 3. A row in the wrong
        // place stops the build instead of running another verb's functions.
        if (static_cast<std::size_t>(kVerbs[i].verb) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inVerbOrder(), "kVerbs lists the verbs in the order of enum Verb");

} // namespace

// "tap" gives finger 0 and "tap.1" finger 1, while "tap.0" and "down2.1" match nothing. On null,
// finger is left as it was. The returned row belongs to the constant table, so the pointer stays
// valid and must not be freed.
const VerbSpec* findVerb(const std::string& word, int& finger) {
    for (const VerbSpec& v : kVerbs) {
        if (word == v.name) {
            finger = 0;
            return &v;
        }
        if (v.fingered && word == std::string(v.name) + ".1") {
            finger = 1;
            return &v;
        }
    }
    return nullptr;
}

// A plain array index with no range check, so the verb must have a row in kVerbs.
const VerbSpec& verbSpec(Verb verb) {
    return kVerbs[static_cast<std::size_t>(verb)];
}

} // namespace earclinic::harness
