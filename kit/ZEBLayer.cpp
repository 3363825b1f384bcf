/*
 * Creates colour layers through one shared sequence: make the layer, fill it, attach it to the
 * parent at z-order 0.
 */
#include "kit/ZEBLayer.h"

#include "engine/ref.h"

namespace {

ZEBLayer* addLayer(eng::Node* parent, eng::Color4B color) {
    auto* layer = eng::makeAutoreleased<ZEBLayer>();
    layer->initWithColor(color);
    if (parent != nullptr)
        parent->addChild(layer, 0);
    return layer;
}

// Out-of-range values wrap: an opacity of 256 becomes 0, which makes the layer invisible.
eng::Color4B colorOf(int r, int g, int b, int a) {
    return {zeb::lowByte(r), zeb::lowByte(g), zeb::lowByte(b), zeb::lowByte(a)};
}

} // namespace

ZEBLayer* ZEBLayer::layerAdd(eng::Node* parent) {
    return addLayer(parent, {0, 0, 0, 0});
}

ZEBLayer* ZEBLayer::layerAdd(eng::Node* parent, int r, int g, int b, int a) {
    return addLayer(parent, colorOf(r, g, b, a));
}

ZEBLayer* ZEBLayer::layerAdd(eng::Node* parent, int r, int g, int b, int a, float w, float h) {
    ZEBLayer* layer = addLayer(parent, colorOf(r, g, b, a));
    // initWithColor has already made the layer window-sized, so the requested size must be set
    // after it.
    layer->setContentSize({w, h});
    return layer;
}
