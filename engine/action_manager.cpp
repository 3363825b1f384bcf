#include "engine/action_manager.h"

#include "engine/action.h"
#include "engine/invariants.h"
#include "engine/log.h"
#include "engine/node.h"

#include <algorithm>

namespace eng {

struct ActionManager::Entry {
    RefPtr<Action> action;
    RefPtr<Node> target;
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager: refused to run a null %s", action == nullptr ? "action" : "target");
        return;
    }
    if (action->getTarget() != nullptr) {
        // Two owners would step one clock twice and fight over the start values.
        log("ActionManager: refused to run an action that is already running on a node");
        return;
    }
    for (const auto& e : entries_)
        if (!e->removed && e->target.get() == target) {
            paused = e->paused;
            break;
        }
    auto e = std::make_unique<Entry>();
    e->action.reset(action);
    e->target.reset(target);
    e->paused = paused;
    entries_.push_back(std::move(e));
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& e) {
    if (e.removed)
        return;
    e.removed = true;
    dirty_ = true;
    e.action->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Index loop: a stop() may add entries (a grid effect's clean-up never does, but be safe).
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->target.get() == target)
            finish(*entries_[i]);
    sweep();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->removed && entries_[i]->action.get() == action) {
            finish(*entries_[i]);
            break;
        }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            finish(e);
            break;
        }
    }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_)
        if (!e->removed && e->target.get() == target && e->action->getTag() == tag)
            return e->action.get();
    return nullptr;
}

std::size_t ActionManager::runningActionCount(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        return !e->removed && e->target.get() == target;
    }));
}

void ActionManager::pauseTarget(Node* target) {
    for (auto& e : entries_)
        if (e->target.get() == target)
            e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : entries_)
        if (e->target.get() == target)
            e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    for (const auto& e : entries_)
        if (!e->removed && e->target.get() == target)
            return e->paused;
    return false;
}

void ActionManager::update(float dt) {
    ++walking_;
    const std::size_t count = entries_.size(); // later additions wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get(); // boxed: stays put while actions add entries
        if (e->removed || e->paused)
            continue;
        invariant_hooks::firing(e->target.get(), "an action");
        e->action->step(dt);
        if (!e->removed && e->action->isDone())
            finish(*e);
    }
    --walking_;
    sweep();
}

void ActionManager::sweep() {
    if (walking_ > 0 || !dirty_)
        return;
    // Take the dead entries out first and release them afterwards: releasing may destroy a node
    // whose destructor calls back into this manager, which must then find a consistent list.
    std::vector<std::unique_ptr<Entry>> dead;
    std::vector<std::unique_ptr<Entry>> alive;
    alive.reserve(entries_.size());
    for (auto& e : entries_)
        (e->removed ? dead : alive).push_back(std::move(e));
    entries_ = std::move(alive);
    dirty_ = false;
    ++walking_;   // a re-entrant sweep would move entries_ while `dead` is released
    dead.clear(); // in order of addition: deterministic destruction
    --walking_;
    if (dirty_)
        sweep();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        finish(*entries_[i]);
    sweep();
}

} // namespace eng
