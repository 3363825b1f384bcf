#pragma once
// Scene changes as the game makes them, over and over: title, shelf, phase 1, phase 2, phase 3,
// the inner-ear mission, the ear-machine scan, dress-up and home to the title again (leaving a
// treatment scene the way its frame does, every effect stopped), each through ZEBNavigation's
// 0.5 s cross-fade and followed by a second of play in the new scene. Phase 1 takes the next
// patient every round, so after kPeriod changes the game is back in the same state with every
// patient's images seen.
//
//     std::string error;
//     benchgame::playSceneChanges(200, [](int change) { record(change); }, error);
//
// Used by the memory figures and by the check that memory does not grow across scene changes.

#include <functional>
#include <string>

namespace benchgame {

/// Scenes in the round (every row of the game's scene table), and changes after which it
/// repeats exactly (each scene with each patient).
int roundStops();
int roundPeriod();

/// Starts the game afresh on the title, then makes `changes` scene changes; `after(n)` runs once
/// the n-th change (1-based) and its second of play are done. False, with `error` naming the
/// change, when a change does not land on the scene it asked for or the game stops.
bool playSceneChanges(int changes, const std::function<void(int)>& after, std::string& error);

} // namespace benchgame
