/*
 * Turns the live node tree into answers for selectors, checks and the dump. Each search walks the
 * tree from a root and appends matches to one vector: findByName then sorts it by serial, while
 * findByImage keeps the order of its walk. What a node shows is decided by its dynamic type, in
 * drawnImage and imageOf, which call each other for progress timers. The dump recurses in the same
 * way but appends JSON to a single string. Nothing is kept between calls, and the returned
 * pointers still belong to the tree, so use them before the game changes it.
 */
#include "app/harness/node_query.h"

#include "app/harness/json_out.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition.h"

#include <algorithm>

namespace earclinic::harness {

namespace {

// Appends parent before child, which is not creation order; findByName sorts afterwards. A match
// does not end the descent, so a node and its descendant of the same name are both found. The node
// must not be null.
void collectByName(eng::Node* node, const std::string& name, std::vector<eng::Node*>& out) {
    if (node->getName() == name) {
        out.push_back(node);
    }
    for (eng::Node* child : node->getChildren()) {
        collectByName(child, name, out);
    }
}

// The image a node draws itself. A button draws through its child sprites, so it is left out
// here: counting it too would make every button image match twice.
std::string drawnImage(const eng::Node* node) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) {
        return sprite->getTexture() != nullptr ? sprite->getTexture()->name() : std::string();
    }
    // The timer's sprite goes back through imageOf and so ends in the sprite branch above.
    if (const auto* timer = dynamic_cast<const eng::ProgressTimer*>(node)) {
        return timer->getSprite() != nullptr ? imageOf(timer->getSprite()) : std::string();
    }
    return {};
}

// Both loops share the index i, so the node is tested exactly between its negative and its other
// children. With children of z -2, -1, 0 and 3, the first two are walked, then the node is tested,
// then the last two. This relies on getChildren() being sorted by z: a negative child placed after
// a z of 0 would be visited too late and shift the #n numbers.
void collectByImage(eng::Node* node, const std::string& file, std::vector<eng::Node*>& out) {
    const std::vector<eng::Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        collectByImage(children[i], file, out);
    }
    if (drawnImage(node) == file) {
        out.push_back(node);
    }
    for (; i < children.size(); ++i) {
        collectByImage(children[i], file, out);
    }
}

// The children the dump shows: a transition holds its two scenes aside, not as children, but
// they are what is on screen, so they are shown under it, outgoing first.
std::vector<const eng::Node*> dumpedChildren(const eng::Node* node) {
    // A copy, because the transition's scenes are appended below and the node's own child list
    // must stay as it is.
    std::vector<const eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
    if (const auto* transition = dynamic_cast<const eng::TransitionScene*>(node)) {
        for (const eng::Node* scene : {static_cast<const eng::Node*>(transition->outScene()),
                                       static_cast<const eng::Node*>(transition->inScene())}) {
            // Either scene may be null, and dumpNode dereferences what it is given.
            if (scene != nullptr) {
                children.push_back(scene);
            }
        }
    }
    return children;
}

// Appends one JSON object, with the children nested in it through dumpedChildren, so scenes held
// by a transition appear too.
void dumpNode(const eng::Node* node, std::string& out) {
    const eng::Rect box = worldBox(node);
    out += "{\"name\":";
    appendString(out, node->getName());
    out += ",\"class\":";
    appendString(out, node->className());
    out += ",\"image\":";
    appendString(out, imageOf(node));
    // The key is written unescaped, so pass plain literals only; text that comes from a node goes
    // through appendString.
    const auto field = [&out](const char* key, double value) {
        out += ",\"";
        out += key;
        out += "\":";
        appendNumber(out, value);
    };
    field("x", node->getPositionX());
    field("y", node->getPositionY());
    field("scalex", node->getScaleX());
    field("scaley", node->getScaleY());
    field("rotation", node->getRotation());
    field("opacity", node->getOpacity());
    out += ",\"visible\":";
    out += node->isVisible() ? "true" : "false";
    out += ",\"z\":" + std::to_string(node->getZOrder());
    out += ",\"tag\":" + std::to_string(node->getTag());
    out += ",\"box\":[";
    appendNumber(out, box.origin.x);
    out += ',';
    appendNumber(out, box.origin.y);
    out += ',';
    appendNumber(out, box.size.width);
    out += ',';
    appendNumber(out, box.size.height);
    out += "],\"running\":" + std::to_string(node->numberOfRunningActions());
    bool emitting = false;
    // The key appears only for particle systems: a missing "emitting" means another kind of node,
    // false means a system that is idle.
    if (particleState(node, emitting)) {
        out += ",\"emitting\":";
        out += emitting ? "true" : "false";
    }
    out += ",\"children\":[";
    bool first = true;
    for (const eng::Node* child : dumpedChildren(node)) {
        if (!first) {
            out += ',';
        }
        first = false;
        dumpNode(child, out);
    }
    out += "]}";
}

} // namespace

// A running transition is asked first, so its incoming scene wins over whatever runningScene()
// returns. The result may be null, which both searches and dumpTree accept.
eng::Node* selectorRoot() {
    eng::Director& director = eng::Director::instance();
    if (const eng::TransitionScene* transition = director.runningTransition()) {
        return transition->inScene();
    }
    return director.runningScene();
}

std::vector<eng::Node*> findByName(eng::Node* root, const std::string& name) {
    std::vector<eng::Node*> found;
    if (root != nullptr) {
        collectByName(root, name, found);
    }
    // If the walk met serials 9, 4 and 7, the result is 4, 7, 9, and #1 is the node with serial 4.
    std::stable_sort(found.begin(), found.end(), [](const eng::Node* a, const eng::Node* b) {
        return a->serial() < b->serial();
    });
    return found;
}

std::vector<eng::Node*> findByImage(eng::Node* root, const std::string& file) {
    std::vector<eng::Node*> found;
    if (root != nullptr) {
        collectByImage(root, file, found);
    }
    return found;
}

// The rect starts at (0, 0) in the node's own space; the node's position and scale must enter
// through the transform alone, or they would count twice.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(eng::Rect(0, 0, size.width, size.height));
}

eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Rect box = worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

std::string imageOf(const eng::Node* node) {
    // Buttons are handled here because drawnImage leaves them out. The searches call drawnImage
    // directly, so this branch cannot bring the double match back.
    if (const auto* item = dynamic_cast<const eng::MenuItemImage*>(node)) {
        return item->currentImage() != nullptr ? drawnImage(item->currentImage()) : std::string();
    }
    return drawnImage(node);
}

bool particleState(const eng::Node* node, bool& emitting) {
    const auto* system = dynamic_cast<const eng::ParticleSystem*>(node);
    // Written on both outcomes, so the caller's variable is false after a call on a node that is
    // no particle system.
    emitting = system != nullptr && system->isActive();
    return system != nullptr;
}

// A null root gives "[]", which is still a valid array.
std::string dumpTree(const eng::Node* root) {
    std::string out = "[";
    if (root != nullptr) {
        dumpNode(root, out);
    }
    out += "]";
    return out;
}

} // namespace earclinic::harness
