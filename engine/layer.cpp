/*
 * Keeps a node's registrations with the director, for touches and the back key, in step with its
 * flags and its running state. While the layer is not running, the setters only record values;
 * onEnter then registers from the stored flags and onExit undoes it. While it runs, a changed
 * setting takes effect at once, by removing the handler and adding it again where mode, priority
 * or swallowing changed. The colour variant adds only a colour, an opacity and a size of its own.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace eng {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    // The position is the lower-left corner, but scaling and rotation turn about the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
    // A layer dies only after leaving the scene, which unregistered it; this covers a layer
    // destroyed while still registered by a director torn down around it.
    if (Director::alive()) {
        Director::instance().touchDispatcher().remove(this);
        Director::instance().removeBackKeyLayer(this);
    }
}

bool Layer::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Returning on an unchanged value keeps a running layer from being registered twice.
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerTouches();
    else
        unregisterTouches();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode)
        return;
    touchMode_ = mode;
    // Removal names only the layer, not its mode, so it still works after touchMode_ has changed;
    // adding then follows the new mode.
    if (isRunning() && touchEnabled_) {
        unregisterTouches();
        registerTouches();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority)
        return;
    touchPriority_ = priority;
    // Set delivery takes no priority, so there the value is only stored, ready for a later switch
    // to one-by-one.
    if (isRunning() && touchEnabled_ && touchMode_ == TouchMode::OneByOne) {
        unregisterTouches();
        registerTouches();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows)
        return;
    swallowsTouches_ = swallows;
    if (isRunning() && touchEnabled_ && touchMode_ == TouchMode::OneByOne) {
        unregisterTouches();
        registerTouches();
    }
}

void Layer::registerTouches() {
    TouchDispatcher& d = Director::instance().touchDispatcher();
    if (touchMode_ == TouchMode::OneByOne)
        d.addTargeted(this, touchPriority_, swallowsTouches_);
    else
        d.addSet(this);
}

void Layer::unregisterTouches() {
    Director::instance().touchDispatcher().remove(this);
}

void Layer::setBackKeyEnabled(bool enabled) {
    if (backKeyEnabled_ == enabled)
        return;
    backKeyEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled)
        Director::instance().addBackKeyLayer(this);
    else
        Director::instance().removeBackKeyLayer(this);
}

void Layer::onEnter() {
    // Register before the children enter, so a parent layer is asked before its child layers
    // at equal priority.
    if (touchEnabled_)
        registerTouches();
    if (backKeyEnabled_)
        Director::instance().addBackKeyLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_)
        unregisterTouches();
    if (backKeyEnabled_)
        Director::instance().removeBackKeyLayer(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) {
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color) {
    const Size win = Director::instance().winSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init())
        return false;
    // The alpha becomes the node's opacity: {255, 0, 0, 128} gives pure red at opacity 128.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Must follow Layer::init, which has just set the size to the window.
    setContentSize({width, height});
    return true;
}

} // namespace eng
