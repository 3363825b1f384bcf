#pragma once
// ZEBLayer: a window-sized layer, plain or filled with a colour.
//
// Scenes use layers as containers that move, scale and hide a group of sprites together; the
// patient's parts sit in an invisible colour layer:
//
//     Character_Layer = ZEBLayer::layerAdd(this, 0, 0, 0, 0);
//     Face = ZEBImage::imageAdd(Character_Layer, "Normal_Face.png", 384, 512);
//     Character_Layer->applyPosition(-200, 0);
//
// Every ZEBLayer is a colour layer underneath; the plain form is one of colour (0, 0, 0) at
// opacity 0, which draws nothing. A layer's position names its lower-left corner.
//
// Lifetime rule: the layer belongs to the parent it is added to and dies with it.

#include "engine/layer.h"
#include "kit/ZEBNodeFacade.h"

class ZEBLayer : public ZEBNodeFacade<eng::LayerColor> {
public:
    // --- creators -------------------------------------------------------------------------
    /// A plain window-sized layer added to parent.
    static ZEBLayer* layerAdd(eng::Node* parent);
    /// A window-sized layer of colour (r, g, b) and opacity a (each the low eight bits of its
    /// integer) added to parent.
    static ZEBLayer* layerAdd(eng::Node* parent, int r, int g, int b, int a);
    /// The same, w x h in size.
    static ZEBLayer* layerAdd(eng::Node* parent, int r, int g, int b, int a, float w, float h);

    // --- layer ----------------------------------------------------------------------------
    void applyContentSize(float w, float h) { setContentSize({w, h}); }
    /// A world point in the layer's own coordinates.
    eng::Vec2 ZEBconvertToNodeSpace(eng::Vec2 point) const { return convertToNodeSpace(point); }
    /// Whether the layer receives touches.
    bool checkTouchEnabled() const { return isTouchEnabled(); }
};
