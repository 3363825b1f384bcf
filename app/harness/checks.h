#pragma once
// Evaluating the checks of `expect` and `until` against the game as it is now.
//
// A check reads the engine (running scene, audio, nodes), the process-wide values and what the
// EventLog kept. The sound, link and log checks search forward from their marks (`sound` and
// `heard` share one); a check that
// holds moves its mark (Marks) past what it found, one that fails leaves the marks alone, which
// is what lets `until` ask the same question frame after frame.
//
//     Marks marks;
//     SoundLengths lengths;
//     Outcome o = evaluate(command.check, log, marks, &lengths);
//     if (!o.ok) std::cerr << "expected " << ... << ", found " << o.found;

#include "app/harness/script.h"

#include <cstddef>
#include <string>

namespace eng {
class Node;
}

namespace earclinic::harness {

class EventLog;
class SoundLengths;

// How far each searching check has read its event list.
struct Marks {
    std::size_t sound = 0;      // index into EventLog::sounds() after the last sound found
    std::size_t url = 0;        // index into EventLog::urls()
    std::size_t log = 0;        // index into EventLog::logs()
    std::size_t transition = 0; // EventLog::sceneChanges() seen by the last transition check
};

struct Outcome {
    bool ok = false;
    std::string found;    // what was there instead, for the message
    bool noMatch = false; // a node selector matched nothing
};

// Evaluates check now; on success the marks it uses move. `heard` asks `lengths` how long a
// sound is; without it every sound counts as longer than the time wanted.
Outcome evaluate(const Check& check, const EventLog& log, Marks& marks,
                 SoundLengths* lengths = nullptr);

// Resolves a node selector in the scene selectors search (node_query.h); null when it matches
// nothing, with `why` saying how many nodes matched.
eng::Node* resolveNode(const Selector& selector, std::string& why);

} // namespace earclinic::harness
