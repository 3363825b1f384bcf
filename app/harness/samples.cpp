/*
 * Writes to the trace how the named nodes of the running scene change over time.
 * NodeSampler::sample() gathers those nodes, gives each a key, reduces it to a rounded State
 * through stateOf() and compares that with the State last_ holds under the same key; write() then
 * puts down only what differs. Keys that have vanished get a closing line, and the new states
 * replace last_ for the next call.
 */
#include "app/harness/samples.h"

#include "app/harness/node_query.h"
#include "app/harness/trace.h"
#include "engine/node.h"
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace earclinic::harness {

namespace {

// Unnamed nodes are left out, but their children are still visited.
void collectNamed(const eng::Node* node, std::vector<const eng::Node*>& out) {
    if (!node->getName().empty()) {
        out.push_back(node);
    }
    for (const eng::Node* child : node->getChildren()) {
        collectNamed(child, out);
    }
}

// To 0.01; -0 becomes 0.
double rounded(double value) {
    // 1.237 becomes 124 hundredths and then 1.24; -0.004 rounds to -0, which compares equal to 0
    // and is replaced by it.
    const double hundredths = std::round(value * 100.0);
    return hundredths == 0.0 ? 0.0 : hundredths / 100.0;
}

} // namespace

NodeSampler::State NodeSampler::stateOf(const eng::Node* node) {
    // In world space, so that a node carried by an unnamed container (a strip's menu) moves too.
    const eng::Vec2 at = node->getParent() != nullptr
                             ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
    const auto* particles = dynamic_cast<const eng::ParticleSystem*>(node);
    // Only the position is in world space; scale, rotation and opacity are the node's own values.
    // Changes that stay within the same hundredth vanish here. A count of -1 marks a node that is
    // no particle system.
    return State{rounded(at.x),
                 rounded(at.y),
                 rounded(node->getScaleX()),
                 rounded(node->getScaleY()),
                 rounded(node->getRotation()),
                 rounded(node->getOpacity()),
                 node->isVisible(),
                 node->getZOrder(),
                 imageOf(node),
                 particles != nullptr && particles->isActive(),
                 particles != nullptr ? static_cast<int>(particles->getParticleCount()) : -1};
}

void NodeSampler::write(Trace& trace, std::int64_t frame, const std::string& key, const State& now,
                        const State* before) {
    TraceLine line(frame, "node");
    line.text("name", key);
    const auto number = [&](const char* name, double value, double old) {
        if (before == nullptr || value != old) {
            line.number(name, value);
        }
    };
    // Without an earlier state this only gives the comparisons something to read; the null tests
    // are what get the fields written.
    const State& was = before != nullptr ? *before : now;
    number("x", now.x, was.x);
    number("y", now.y, was.y);
    number("scalex", now.scaleX, was.scaleX);
    number("scaley", now.scaleY, was.scaleY);
    number("rotation", now.rotation, was.rotation);
    number("opacity", now.opacity, was.opacity);
    if (before == nullptr || now.visible != was.visible) {
        line.flag("visible", now.visible);
    }
    if (before == nullptr || now.z != was.z) {
        line.integer("z", now.z);
    }
    if (before == nullptr || now.image != was.image) {
        line.text("image", now.image);
    }
    // False for nodes that are no particle systems, which get neither field.
    if (now.alive >= 0) {
        if (before == nullptr || now.emitting != was.emitting) {
            line.flag("emitting", now.emitting);
        }
        if (before == nullptr || now.alive != was.alive) {
            line.integer("alive", now.alive);
        }
    }
    trace.write(line);
}

void NodeSampler::reset() {
    scene_ = 0;
    last_.clear();
}

void NodeSampler::sample(Trace& trace, std::int64_t frame) {
    const eng::Node* root = selectorRoot();
    if (root == nullptr) {
        return;
    }
    // A new scene starts from nothing: its nodes are written in full, and those of the old scene
    // get no gone lines.
    if (root->serial() != scene_) {
        last_.clear();
        scene_ = root->serial();
    }
    std::vector<const eng::Node*> named;
    collectNamed(root, named);
    // Serial order keeps the numbering below independent of where nodes stand among their
    // siblings.
    std::stable_sort(named.begin(), named.end(), [](const eng::Node* a, const eng::Node* b) {
        return a->serial() < b->serial();
    });
    std::map<std::string, int> seen; // name -> nodes of that name so far
    std::map<std::string, State> now;
    for (const eng::Node* node : named) {
        // Two nodes named Star get the keys Star and Star#2. If the first goes away, the other
        // takes the key Star at the next sample and Star#2 is reported gone.
        const int n = ++seen[node->getName()];
        std::string key = node->getName();
        if (n > 1) {
            key += "#" + std::to_string(n);
        }
        State state = stateOf(node);
        const auto before = last_.find(key);
        if (before == last_.end()) {
            write(trace, frame, key, state, nullptr);
        } else if (!(before->second == state)) {
            write(trace, frame, key, state, &before->second);
        }
        // Moves key and state away, so it must come after the writes that use them.
        now.emplace(std::move(key), std::move(state));
    }
    for (const auto& [key, state] : last_) {
        if (now.count(key) == 0) {
            trace.write(TraceLine(frame, "node").text("name", key).flag("gone", true));
        }
    }
    last_ = std::move(now);
}

} // namespace earclinic::harness
