/*
 * Keeps the scene tree: each parent holds its children retained and sorted by z, and drives their
 * entry, exit and cleanup from the top down. Adding and removing go through insertChild() and
 * detachChild(), which hold the list order and the order of callbacks. Setters only mark the
 * transform stale; it is rebuilt on the next read, and world transforms are multiplied up the
 * parent chain on demand. Timers and actions live in the director's scheduler and action manager,
 * keyed by node. The node's running flag decides whether they start paused, and onEnter() and
 * onExit() resume and pause them.
 */
#include "engine/node.h"

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/invariants.h"
#include "engine/log.h"
#include "engine/scheduler.h"

#include <algorithm>

namespace eng {

namespace {
std::uint64_t nextSerial = 1;
std::uint64_t nextArrival = 1;

} // namespace

// Both counters restart at 1, so a node that outlives the reset can share its serial with a later
// one.
void resetNodeSerials() {
    nextSerial = 1;
    nextArrival = 1;
}

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::Node() : serial_(nextSerial++) {
    invariant_hooks::nodeCreated(this);
}

Node::~Node() {
    invariant_hooks::nodeDestroyed(this);
    // Destruction is cleanup: nothing may call back into a dead node.
    if (Director::alive()) {
        Director& d = Director::instance();
        d.scheduler().unscheduleAll(this);
        d.actionManager().removeAllActionsFromTarget(this);
    }
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- children ------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child passes z 0 and goes on to the overload below, which logs and refuses it.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    if (child == nullptr || child == this) {
        log("Node::addChild: refused %s child", child ? "itself as" : "a null");
        return;
    }
    if (child->parent_ != nullptr) {
        log("Node::addChild: %s already has a parent", child->className());
        return;
    }
    // A child with a parent was turned away above, so the only ancestor that can get here is the
    // root of this tree. Accepting it would close a loop, and walks up parent_ such as
    // nodeToWorldTransform() would not end.
    for (const Node* p = this; p; p = p->parent_)
        if (p == child) {
            log("Node::addChild: refused an ancestor as child");
            return;
        }
    // The reference, the parent pointer and the list entry are all in place before the callbacks,
    // so the child's onEnter() finds itself fully attached.
    child->retain();
    child->parent_ = this;
    insertChild(child, zOrder);
    // Under a parent that is not running the child just waits; Node::onEnter() reaches it when the
    // parent enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // The tag is set first, so the child's onEnter() can already see it.
    if (child)
        child->tag_ = tag;
    addChild(child, zOrder);
}

// Places the child only; retaining it and setting its parent are up to the caller. With children
// at z 0, 1, 1, 2, a newcomer at z 1 goes in at index 3, before the 2.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival++;
    // The newcomer has the latest arrival, so it goes after every child of the same or lower z.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    // The search compares pointers only, so null or a stranger simply is not found.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

// Exit and cleanup run while the child is still listed and still has its parent, so overrides can
// use both. Only then is it unlinked.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The child's onExit may have changed our children; find it again before erasing.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A callback has already removed the child, and that call gave up our reference; releasing
        // again would drop one we do not hold.
        if (it == children_.end())
            return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Takes out just the first match in drawing order; others with the same tag stay.
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Works from the back, so erasing shifts nothing, and tests the list afresh each time because
    // callbacks may change it. Children added by those callbacks are removed too.
    while (!children_.empty())
        detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent's release may destroy this node, so a caller without its own reference must not
    // touch it afterwards.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // The child stays retained and gets no exit or enter callbacks. Its arrival is renewed even at
    // an unchanged z: A, B, C at z 0 become B, C, A after reorderChild(A, 0).
    children_.erase(it);
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

// A child is tested before its own subtree, and that subtree before the next sibling. A deep match
// under an earlier child therefore wins over a later direct child.
Node* Node::getChildByName(const std::string& name, bool recursive) const {
    for (Node* child : children_) {
        if (child->name_ == name)
            return child;
        if (recursive)
            if (Node* found = child->getChildByName(name, true))
                return found;
    }
    return nullptr;
}

// --- transform -----------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    // Only this node needs marking: children cache a transform relative to their parent, which a
    // move of the parent does not change.
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    // The anchor in points scales with the content size, so a resize moves the content.
    transformDirty_ = true;
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    transformDirty_ = true;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformDirty_ = true;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // Scale, skew and rotate about the anchor, then put the anchor at the position. With the
        // anchor ignored for position, the position is where the unturned lower-left corner goes,
        // so the anchor lands at position + anchor-in-points.
        const Vec2 anchor = getAnchorPointInPoints();
        Vec2 at = position_;
        if (ignoreAnchor_)
            at += anchor;
        // The right-hand factor applies to a point first, so the product reads backwards: shift by
        // minus the anchor, scale, skew, rotate, move into place. At position (100, 100), size
        // 40x20, anchor (0.5, 0.5) and scale 2, the corner (0, 0) goes to (-20, -10), (-40, -20)
        // and finally (60, 80). With the anchor ignored it lands at (80, 90).
        AffineTransform t = AffineTransform::translation(at.x, at.y);
        if (rotation_ != 0)
            t = t * AffineTransform::rotation(rotation_);
        if (skewX_ != 0 || skewY_ != 0)
            t = t * AffineTransform::skew(skewX_, skewY_);
        if (scaleX_ != 1 || scaleY_ != 1)
            t = t * AffineTransform::scaling(scaleX_, scaleY_);
        if (anchor.x != 0 || anchor.y != 0)
            t = t * AffineTransform::translation(-anchor.x, -anchor.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so it applies after the levels below it. The product
    // is not cached, as an ancestor's change does not mark its descendants.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Rect Node::boundingBox() const {
    // Covers this node's own content; children reaching outside it do not widen the box.
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// --- life in a scene -----------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so anything they add to this node or run on it starts live.
    running_ = true;
    resumeSchedulerAndActions();
    // Copy: a child's onEnter may add or remove siblings.
    const std::vector<Node*> kids = children_;
    // A child that a sibling took out and added again was already entered by addChild(); the
    // running test keeps it from entering twice.
    for (Node* child : kids)
        if (child->parent_ == this && !child->running_)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a node added here by their handlers is not entered, and
    // a new action on this node starts paused.
    running_ = false;
    const std::vector<Node*> kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this && child->running_)
            child->onExit();
}

void Node::cleanup() {
    // Cancels work but leaves the running flag and the child list alone.
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<Node*> kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this)
            child->cleanup();
}

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log("Node::runAction: null action on %s ignored", className());
        return nullptr;
    }
    // The last argument starts the action paused while the node is off stage; onEnter() resumes
    // it.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action)
        Director::instance().actionManager().removeAction(action);
}

std::size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().runningActionCount(this);
}

// --- timers --------------------------------------------------------------------------------

void Node::schedule(const Callback<void(float)>& cb) {
    // An interval of 0 means every frame.
    schedule(cb, 0, kRepeatForever, 0);
}

void Node::schedule(const Callback<void(float)>& cb, float interval) {
    schedule(cb, interval, kRepeatForever, 0);
}

void Node::schedule(const Callback<void(float)>& cb, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, cb, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const Callback<void(float)>& cb, float delay) {
    // A repeat count of 0 allows no calls after the first, so only the delay matters.
    schedule(cb, 0, 0, delay);
}

void Node::unschedule(const CallbackId& id) {
    Director::instance().scheduler().unschedule(this, id);
}

void Node::unscheduleAllSelectors() {
    Director::instance().scheduler().unscheduleAll(this);
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::pauseSchedulerAndActions() {
    // Affects this node alone; onExit() reaches the children by calling their own onExit().
    Director& d = Director::instance();
    d.scheduler().pauseTarget(this);
    d.actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director& d = Director::instance();
    d.scheduler().resumeTarget(this);
    d.actionManager().resumeTarget(this);
}

} // namespace eng
