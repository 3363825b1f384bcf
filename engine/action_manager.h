#pragma once
// The action manager: runs every node's actions, once a frame, in a fixed order.
//
// Node::runAction hands an action here; the director's frame calls update(dt), which steps each
// running action of each unpaused node in the order the actions were added, then drops the ones
// that are done. That order is the whole story of determinism: no pointer or hash order.
//
//     manager.addAction(eng::MoveTo::create(1, {100, 0}), node, !node->isRunning());
//     manager.runningActionCount(node);   // 1
//     manager.update(1.0f / 60);
//
// Lifetime rule: the manager retains each action until it is done or removed, and retains the
// target node while that node has actions here, so a callback that removes the node from its
// parent cannot pull the node out from under its own actions. Removing a node with cleanup
// removes its actions (Node::cleanup), which releases it.
//
// Safety: actions may, from inside their step (call-function actions), stop actions of any node,
// start new ones, pause nodes or remove nodes. Removal only marks entries; the walk skips marked
// entries and the marked ones are swept after the walk, in their order. Actions added during a
// walk take their first step in the next frame.

#include "engine/ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on target (startWithTarget at once; first step in the next update).
    // `paused` applies when the target has no actions yet, otherwise the target's state holds.
    // An action that is already running (here or in another composite) is refused and logged,
    // as is a null action or target.
    void addAction(Action* action, Node* target, bool paused);
    // Stops and drops every action of target.
    void removeAllActionsFromTarget(Node* target);
    // Stops and drops one action, wherever it runs. No-op if it is not running here.
    void removeAction(Action* action);
    // Stops and drops the first action of target with that tag.
    void removeActionByTag(int tag, Node* target);
    // The first running action of target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // Number of actions running on target; a composite counts once.
    std::size_t runningActionCount(const Node* target) const;

    // Freezes / unfreezes target's actions (they lose no time while frozen).
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running, unpaused action by dt seconds; drops the finished ones.
    void update(float dt);
    // Stops and drops everything (director teardown).
    void removeAllActions();

private:
    struct Entry;
    void sweep();
    void finish(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_; // in order of addition; boxed for stability
    int walking_ = 0;                             // > 0 while update() walks the entries
    bool dirty_ = false;                          // entries wait to be swept
};

} // namespace eng
