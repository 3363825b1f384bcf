#pragma once
// The monkey: a seeded random tester that plays the whole game headless, in the spirit of the
// Android monkey tool, and stops at the first sign of trouble.
//
//     earclinic --headless --monkey 20000 --seed 7 --record monkey.txt
//
// It sends N pseudo-random events: taps, drags, held fingers, two-finger sets, pinches, the back
// key, trips to the background and back, surface re-inits, short and long waits. Most touches
// aim at the centre of a visible node of the running scene; the rest at a random point. Every
// event is a handful of ordinary script commands, run by the same runner as a script, so with
// --record the monkey writes what it did as a script that replays the same game:
//
//     earclinic --headless --script monkey.txt --seed 7
//
// The game stays in play: when it ends (the title's back key) the monkey starts it again the
// way a host relaunching the app would, and when it lingers too long in one scene it steers out
// through the navigation buttons (or, failing that, the back key and a relaunch), so a long run
// visits every reachable scene. To give each scene a fair share of the events, a stay in a scene
// far ahead of the one served least ends in a jump there instead: `start SCENE [N]` in the
// record, a relaunch into that scene with a random patient. A relaunch starts the record afresh:
// the file always holds the game since its last start, which is all a replay needs.
//
// The run fails (exit status 1, a message naming the event) on a broken engine invariant
// (engine/invariants.h), an error thrown out of the game, a link that left the game (random
// play passed the parental gate; with the gate built in), or live nodes growing across scene
// changes: each time a scene has settled (its transition over) the number of live nodes is
// noted, and once a scene has been seen a few times a later settle above the largest of those
// first counts is a leak. The counts are taken at the same point of every visit, so the
// comparison does not depend on how long the monkey stayed. A missing or corrupt asset is exit
// status 3, as for scripts. A crash is left to the signal (or the sanitizer) to report; the
// last events are printed first when the platform allows.
//
// Determinism: the monkey's choices come from its own generator, seeded from the seed and apart
// from the game's random source (which gets the seed itself, as for scripts), so the same N and
// seed play the same game, frame for frame.

#include "app/harness/runner.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace earclinic::harness {

struct MonkeyConfig {
    std::int64_t events = 0; // how many events to send
    std::string recordPath;  // write the game since its last start as a script; empty: none
    RunConfig run;           // trace, surface and the seed (of the game and of the monkey)
    // Jump (`start SCENE`) to the start scene served least when the one in play is far ahead
    // of it, so that every scene gets a fair share of the events. Fixture games turn it off.
    bool spread = true;
};

// What a run did, printed at its end.
struct MonkeyReport {
    std::uint32_t seed = 0; // of the run, so a soak under $RANDOM can be replayed
    std::int64_t eventsSent = 0;
    std::int64_t frames = 0;
    int restarts = 0;                                // relaunches after an end or a stuck game
    std::map<std::string, int> sceneVisits;          // scene name -> times it settled on stage
    std::map<std::string, std::int64_t> sceneEvents; // scene name -> events sent while it ran
    int jumps = 0;                                   // `start` jumps to a scene behind
    int gatesShown = 0;                              // parental gates the monkey met
    int gatesPassed = 0;                             // ... and passed
    int gatesWrong[3] = {};                          // ... failed after 0, 1 or 2 right digits
    int linksOut = 0;                                // links that left the game (web, store)
    std::size_t peakLiveNodes = 0;                   // most live nodes after any frame
    std::size_t finalLiveNodes = 0;                  // live nodes after the last frame
    int status = 0;                                  // the exit status
};

// Runs the monkey in this process (one run per process, like runScript). The report goes to
// `out` at the end (also after a failure), failures to `errors`.
MonkeyReport runMonkey(const MonkeyConfig& config, std::ostream& out, std::ostream& errors);

// The report as printed: events, frames, scenes with their visit counts and their share of the
// events, the parental gates met and the links that left, live nodes.
std::string formatReport(const MonkeyReport& report);

// The scene (scenes/SceneTable.h) to jump to from `current`: the one with the fewest events so
// far, when `current` has more than `slack` events more than it; "" to stay.
std::string behindScene(const std::string& current,
                        const std::map<std::string, std::int64_t>& events, std::int64_t slack);

} // namespace earclinic::harness
