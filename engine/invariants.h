#pragma once
// Engine invariants: the promises of the node tree, the timers, the actions and touch dispatch,
// checked from outside while a game runs, so that a random tester or a script catches the frame
// in which one broke instead of a crash much later.
//
// The checks:
//   - tree: every live node whose parent pointer is set points to a live node that lists it
//     among its children, and every child a node lists points back to it;
//   - running: a node is running exactly when it hangs in a live scene (the running scene, or
//     the transition in progress with its outgoing and incoming scenes);
//   - firing: a timer, a per-frame update or an action steps only on a node in a live scene;
//   - touch: no touch set reaches any layer while a transition is in progress.
//
// The engine reports node births and deaths, firings and touch dispatch through the hooks at
// the bottom; they cost a counter or a pointer test when no checker is installed.
//
//     eng::InvariantChecker checker;          // installs itself
//     director.step(1.0f / 60);               // firing and touch checks run inside the frame
//     checker.checkTree();                    // the tree and running checks, between frames
//     if (!checker.ok()) std::puts(checker.violations().front().c_str());
//
// Lifetime rule: one checker at a time; it uninstalls itself when destroyed. It holds no
// reference to any node: the live-node registry only stores addresses, never dereferenced after
// a node's death.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Node;

/// Number of nodes alive now (created and not yet destroyed), in every scene or none.
std::size_t liveNodeCount();

class InvariantChecker {
public:
    /// Installs this checker; a second live checker is refused (std::logic_error).
    InvariantChecker();
    ~InvariantChecker();
    InvariantChecker(const InvariantChecker&) = delete;
    InvariantChecker& operator=(const InvariantChecker&) = delete;

    /// Walks every live node for the tree and running checks. Call between frames: inside a
    /// frame a node may legitimately be half-way through entering or leaving.
    void checkTree();
    /// True while nothing was found.
    bool ok() const { return violations_.empty(); }
    /// What broke, in the order found; each message names the node (class, name, serial).
    const std::vector<std::string>& violations() const { return violations_; }
    /// Forgets what was found.
    void clear() { violations_.clear(); }

    // Called by the engine's hooks.
    void firing(const Node* target, const char* what);
    void touchesDispatched();

private:
    void report(std::string message);

    std::vector<std::string> violations_; // capped, so a broken loop cannot exhaust memory
};

/// A node's identity for messages: class, name when it has one, and serial ("Sprite 'Ear' #42").
std::string describeNode(const Node* node);

/// True when the node hangs, through its parents, in a live scene.
bool inLiveScene(const Node* node);

// --- hooks the engine calls ------------------------------------------------------------------
namespace invariant_hooks {
/// Node constructor and destructor.
void nodeCreated(const Node* node);
void nodeDestroyed(const Node* node);
/// The scheduler calls a timer or per-frame update of `target`; the action manager steps one.
void firing(const Node* target, const char* what);
/// The director hands a touch set to the dispatcher.
void touchesDispatched();
} // namespace invariant_hooks

} // namespace eng
