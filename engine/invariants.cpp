#include "engine/invariants.h"

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/transition.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace eng {

namespace {

// At most this many messages are kept: the first ones tell the story, the rest repeat it.
constexpr std::size_t kMaxViolations = 32;

// Every node alive now. Only addresses: membership tests, never a walk that could depend on
// their order (checkTree sorts what it reports).
struct Registry {
    std::unordered_set<const Node*> nodes;
    InvariantChecker* checker = nullptr;
};

// Never destroyed: nodes still die during static destruction (the director's teardown), after
// a function-local registry would already be gone.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// The scenes whose nodes may be running now, and the number of them (at most three).
struct LiveScenes {
    const Node* roots[3] = {nullptr, nullptr, nullptr};
    bool contains(const Node* root) const {
        return root != nullptr &&
               std::find(std::begin(roots), std::end(roots), root) != std::end(roots);
    }
};

LiveScenes liveScenes() {
    LiveScenes live;
    if (!Director::alive())
        return live;
    const Director& d = Director::instance();
    live.roots[0] = d.runningScene();
    if (const TransitionScene* t = d.runningTransition()) {
        live.roots[1] = t->inScene();
        live.roots[2] = t->outScene();
    }
    return live;
}

const Node* rootOf(const Node* node) {
    // Bounded by the registry's size, so a parent cycle cannot hang the check.
    std::size_t steps = registry().nodes.size() + 1;
    while (node->getParent() != nullptr && steps-- > 0)
        node = node->getParent();
    return node;
}

// The tree and running checks over `nodes`, in their order, until `cap` messages are found.
void findBroken(const std::vector<const Node*>& nodes, const LiveScenes& scenes,
                std::vector<std::string>& found, std::size_t cap) {
    const Registry& r = registry();
    for (const Node* node : nodes) {
        if (found.size() >= cap)
            return;
        const Node* parent = node->getParent();
        if (parent != nullptr) {
            if (r.nodes.count(parent) == 0) {
                found.push_back(describeNode(node) + " has a parent that no longer exists");
                continue; // its parent chain cannot be followed safely
            }
            const auto& siblings = parent->getChildren();
            if (std::find(siblings.begin(), siblings.end(), node) == siblings.end())
                found.push_back(describeNode(node) + " names " + describeNode(parent) +
                                " as its parent, which does not list it among its children");
        }
        for (const Node* child : node->getChildren()) {
            if (r.nodes.count(child) == 0) {
                found.push_back(describeNode(node) + " lists a child that no longer exists");
            } else if (child->getParent() != node) {
                found.push_back(describeNode(node) + " lists " + describeNode(child) +
                                ", which names another parent");
            }
        }
        const bool live = scenes.contains(rootOf(node));
        if (node->isRunning() && !live)
            found.push_back(describeNode(node) + " is running but hangs in no live scene");
        else if (!node->isRunning() && live)
            found.push_back(describeNode(node) + " hangs in a live scene but is not running");
    }
}

} // namespace

std::size_t liveNodeCount() {
    return registry().nodes.size();
}

std::string describeNode(const Node* node) {
    if (node == nullptr)
        return "(null node)";
    std::string text = node->className();
    if (!node->getName().empty())
        text += " '" + node->getName() + "'";
    text += " #" + std::to_string(node->serial());
    return text;
}

bool inLiveScene(const Node* node) {
    return node != nullptr && liveScenes().contains(rootOf(node));
}

InvariantChecker::InvariantChecker() {
    if (registry().checker != nullptr)
        throw std::logic_error("InvariantChecker: another checker is installed");
    registry().checker = this;
}

InvariantChecker::~InvariantChecker() {
    registry().checker = nullptr;
}

void InvariantChecker::report(std::string message) {
    if (violations_.size() < kMaxViolations)
        violations_.push_back(std::move(message));
}

void InvariantChecker::checkTree() {
    const Registry& r = registry();
    const LiveScenes scenes = liveScenes();
    // This runs after every frame of a test run: a quick pass in the registry's order that stops
    // at the first fault, and only then a second in creation order, so the messages are the
    // same on every run.
    std::vector<const Node*> nodes(r.nodes.begin(), r.nodes.end());
    std::vector<std::string> found;
    findBroken(nodes, scenes, found, 1);
    if (found.empty())
        return;
    found.clear();
    std::sort(nodes.begin(), nodes.end(),
              [](const Node* a, const Node* b) { return a->serial() < b->serial(); });
    findBroken(nodes, scenes, found, kMaxViolations);
    for (std::string& message : found)
        report(std::move(message));
}

void InvariantChecker::firing(const Node* target, const char* what) {
    if (target == nullptr)
        return;
    if (registry().nodes.count(target) == 0) {
        report(std::string(what) + " fired on a node that no longer exists");
        return;
    }
    if (!inLiveScene(target))
        report(std::string(what) + " fired on " + describeNode(target) +
               ", which is in no live scene");
}

void InvariantChecker::touchesDispatched() {
    if (Director::alive() && Director::instance().isInTransition())
        report("a touch set was delivered during a transition");
}

namespace invariant_hooks {

void nodeCreated(const Node* node) {
    registry().nodes.insert(node);
}

void nodeDestroyed(const Node* node) {
    registry().nodes.erase(node);
}

void firing(const Node* target, const char* what) {
    if (InvariantChecker* c = registry().checker)
        c->firing(target, what);
}

void touchesDispatched() {
    if (InvariantChecker* c = registry().checker)
        c->touchesDispatched();
}

} // namespace invariant_hooks

} // namespace eng
