#pragma once
// The apply/fetch vocabulary that ZEBImage, ZEBButtonImage, ZEBButton and ZEBLayer share.
//
// Each facade is its engine class with these non-virtual members added and no fields, so a
// ZEBImage* is simply a pointer to the sprite. The mixin sits between the engine class and the
// facade (ZEBImage : ZEBNodeFacade<eng::Sprite>), which keeps one definition of each operation
// for the four facades instead of four copies.
//
// Setters are apply plus the property, getters fetch plus the property; opacity is 0..255 and the
// float form keeps the low eight bits of the value truncated towards zero (127.9 is 127).

#include "engine/node.h"
#include "kit/ZEBByte.h"

template <class Base> class ZEBNodeFacade : public Base {
public:
    using Base::Base;

    // --- position, scale, rotation --------------------------------------------------------
    void applyPosition(float x, float y) { this->setPosition(x, y); }
    void applyPosition(eng::Vec2 p) { this->setPosition(p); }
    void applyPositionX(float x) { this->setPositionX(x); }
    void applyPositionY(float y) { this->setPositionY(y); }
    eng::Vec2 fetchPosition() const { return this->getPosition(); }
    float fetchPositionX() const { return this->getPositionX(); }
    float fetchPositionY() const { return this->getPositionY(); }

    /// Both axes.
    void applyScale(float s) { this->setScale(s); }
    void applyScaleX(float s) { this->setScaleX(s); }
    void applyScaleY(float s) { this->setScaleY(s); }
    /// The x scale, which is the scale of a uniformly scaled node.
    float fetchScale() const { return this->getScale(); }
    float fetchScaleX() const { return this->getScaleX(); }
    float fetchScaleY() const { return this->getScaleY(); }

    /// Degrees, clockwise.
    void applyRotation(float degrees) { this->setRotation(degrees); }
    float fetchRotation() const { return this->getRotation(); }

    /// Anchor point as fractions of the content size; (0.5, 0.5) is the centre.
    void applyAnchorPoint(float x, float y) { this->setAnchorPoint({x, y}); }

    // --- look -----------------------------------------------------------------------------
    /// Visible = not hidden.
    void applyHidden(bool hidden) { this->setVisible(!hidden); }
    /// Opacity from the low eight bits of `alpha` truncated towards zero: 255 opaque, 0 invisible.
    void applyAlpha(float alpha) { this->setOpacity(zeb::lowByte(alpha)); }
    /// Opacity as a float 0..255.
    float fetchAlpha() const { return static_cast<float>(this->getOpacity()); }

    // --- identity -------------------------------------------------------------------------
    void applyTag(int tag) { this->setTag(tag); }
    int fetchTag() const { return this->getTag(); }

    // --- content size ---------------------------------------------------------------------
    /// Unscaled content size.
    float fetchWidth() const { return this->getContentSize().width; }
    float fetchHeight() const { return this->getContentSize().height; }

    // --- children -------------------------------------------------------------------------
    /// Adds `node` as a child (z-order 0).
    void addObject(eng::Node* node) { this->addChild(node); }
    /// Moves one of this node's children to z-order `z`.
    void applyReorder(eng::Node* child, int z) { this->reorderChild(child, z); }

    // --- actions --------------------------------------------------------------------------
    /// Runs the action on this node; several may run at once.
    void applyAction(eng::Action* action) { this->runAction(action); }
    /// Number of actions running on this node (a sequence counts once); 0 means idle.
    int fetchRunAction() const { return static_cast<int>(this->numberOfRunningActions()); }
};
