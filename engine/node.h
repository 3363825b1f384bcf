// The scene-graph node: a transform, a look and a list of children.
//
// Every visible thing (scene, layer, sprite, menu, button, particle system) is a Node. A node has
// a position (of its anchor point, in its parent's coordinates), an anchor point (a fraction of
// its content size), a scale per axis, a rotation in degrees clockwise, a skew, visibility,
// opacity 0..255 and a tint. Children are drawn in z-order, lower first; children of equal z keep
// the order in which they were added (or last reordered). A node's opacity and tint are its own:
// they do not cascade to children (an invisible colour layer is the usual container).
//
//     eng::Node* group = eng::Node::create();
//     group->setPosition({384, 512});
//     group->addChild(eng::Sprite::create("Face.png"), 2);
//     scene->addChild(group);
//
// Lifetime rule: a parent retains its children and releases them when they are removed or when
// it dies. A node is "running" while it is in a live scene (the running one, or either scene of a
// transition in progress); its timers and actions tick only then. Leaving the scene pauses them;
// cleanup (removal with cleanup, or destruction) cancels them. While an action runs on a node,
// the action manager retains the node.
#pragma once

#include "engine/callback.h"
#include "engine/geometry.h"
#include "engine/ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Action;
class GridBase;

class Node : public Ref {
public:
    /// A plain node, autoreleased.
    static Node* create();
    Node();
    ~Node() override;

    /// Class name for the harness and logs: "Node", "Sprite", "Layer", ... Scene layers return
    /// their own class name.
    virtual const char* className() const { return "Node"; }
    /// What the renderer draws for a node of this class (subclasses inherit their base's).
    enum class DrawKind : std::uint8_t {
        Nothing,
        Sprite,
        ColorLayer,
        ProgressTimer,
        Particles,
        ImageButton
    };
    virtual DrawKind drawKind() const { return DrawKind::Nothing; }
    /// Second-stage set-up; creators call it. Returns false when the node cannot be built.
    virtual bool init() { return true; }

    // --- identity -------------------------------------------------------------------------
    /// Creation serial number, increasing in creation order (reset by Director::reset()).
    std::uint64_t serial() const { return serial_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- children -------------------------------------------------------------------------
    /// Adds `child` on top of the children of the same z; retains it. A child that already has
    /// a parent is refused (logged), as is a null child or the node itself.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// Removes `child` (no-op when it is not ours); with cleanup its actions and timers end.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent, if any.
    void removeFromParent(bool cleanup = true);
    /// Moves `child` to z-order `zOrder`, on top of the children already at that z.
    void reorderChild(Node* child, int zOrder);
    /// First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// First child with the name, or null; with `recursive`, depth-first over the whole subtree
    /// in drawing order.
    Node* getChildByName(const std::string& name, bool recursive = false) const;
    /// Children in drawing order: z ascending, then order of arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }

    // --- transform ------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    /// The current position plus `offset`.
    void move(Vec2 offset) { setPosition(position_ + offset); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// Anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    /// The anchor in the node's own units (anchor times content size).
    Vec2 getAnchorPointInPoints() const;
    /// When set, the position names the lower-left corner of the content instead of the anchor;
    /// scale and rotation still turn about the anchor (layers and scenes: the centre).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    /// Sets both scale factors.
    void setScale(float s);
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// The x scale (the game reads a uniform scale through it).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    /// Rotation in degrees, clockwise.
    void setRotation(float degrees);
    /// The current rotation plus `degrees`.
    void rotate(float degrees) { setRotation(rotation_ + degrees); }
    float getRotation() const { return rotation_; }

    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    /// Maps the node's own coordinates to its parent's (cached until a property changes).
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    /// Maps the node's own coordinates to the world's (through every ancestor).
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    /// The content rect (0, 0, content size) transformed into the parent's coordinates:
    /// axis-aligned bounds with position, anchor, scale, rotation and skew applied.
    Rect boundingBox() const;
    /// A world point in this node's own coordinates.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    /// A point of this node's own coordinates in world coordinates.
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// Like convertToNodeSpace, but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;

    // --- look -----------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// Opacity 0 (invisible) .. 255 (opaque).
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    /// Tint multiplied into the image; white leaves it unchanged.
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    /// Grid effect the renderer applies to this node; non-owning, set and cleared by the grid
    /// action that made it.
    void setGrid(GridBase* grid) { grid_ = grid; }
    GridBase* grid() const { return grid_; }

    // --- life in a scene ------------------------------------------------------------------
    /// Called when the node joins a live scene: it resumes its timers and actions, then its
    /// children enter. Overrides must call the base.
    virtual void onEnter();
    /// Called once a transition that brought the node in has finished (at once without one).
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition that takes the node away starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the live scene: its timers and actions pause.
    virtual void onExit();
    /// Cancels the node's actions and timers, and its children's.
    virtual void cleanup();
    /// True while the node is in a live scene.
    bool isRunning() const { return running_; }
    /// Per-frame update, called when scheduleUpdate() is on.
    virtual void update(float dt) {}

    // --- actions --------------------------------------------------------------------------
    /// Runs `action` on this node (paused until the node is running); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    /// Actions running on this node; a sequence counts once.
    std::size_t numberOfRunningActions() const;

    // --- timers ---------------------------------------------------------------------------
    /// Calls `cb` every frame.
    void schedule(const Callback<void(float)>& cb);
    /// Calls `cb` every `interval` seconds, first after one interval, until cancelled.
    void schedule(const Callback<void(float)>& cb, float interval);
    /// First call after `delay`, then `repeat` more calls `interval` apart.
    void schedule(const Callback<void(float)>& cb, float interval, unsigned repeat, float delay);
    /// One call after `delay`.
    void scheduleOnce(const Callback<void(float)>& cb, float delay);
    /// Cancels the timer of that callback (a pending one-shot included).
    void unschedule(const CallbackId& id);
    /// Cancels every timer of this node, the per-frame update included.
    void unscheduleAllSelectors();
    /// Starts / stops calling update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Freezes / unfreezes this node's timers and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    /// Marks the cached transform stale; subclasses call it when they change what it depends on.
    void markTransformDirty() { transformDirty_ = true; }

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    std::uint64_t serial_;
    std::uint64_t orderOfArrival_ = 0; // tie-break among equal z
    int tag_ = -1;                     // -1: no tag
    std::string name_;
    int zOrder_ = 0;
    Node* parent_ = nullptr;      // non-owning; the parent owns us
    std::vector<Node*> children_; // retained, in drawing order

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchor_ = false;
    mutable AffineTransform transform_; // node to parent, valid unless dirty
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    GridBase* grid_ = nullptr;
    bool running_ = false;
};

/// Resets the serial counter; called by Director::reset().
void resetNodeSerials();

} // namespace eng
