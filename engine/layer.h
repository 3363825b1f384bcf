// Layers: full-window nodes that can receive touches and the back key.
//
// A Layer's content size is the window (768 x 1024 in design units). Its position names its
// lower-left corner, but it scales and rotates about the centre of its content (anchor (0.5, 0.5)
// with the anchor ignored for position). Every screen of the game is a Layer subclass, the only
// child of its scene, which overrides the touch-set handlers:
//
//     class MainScreen : public eng::Layer {
//         bool init() override {
//             if (!Layer::init()) return false;
//             setTouchEnabled(true);
//             setBackKeyEnabled(true);
//             return true;
//         }
//         void onTouchesBegan(const eng::TouchSet& touches) override;
//         void onBackKey() override;
//     };
//
// Touch handling comes in two modes. TouchMode::AllAtOnce (the default) delivers the set of
// touches of each phase to onTouches*. TouchMode::OneByOne makes the layer a targeted handler at
// touchPriority(): onTouchBegan is asked for each new touch and returns true to claim it; a
// claimed touch then goes to onTouchMoved / onTouchEnded / onTouchCancelled, and reaches nobody
// else when the layer swallows. Menus and scroll strips use the second mode.
//
// Lifetime rule: the layer is registered with the touch dispatcher while it is running and
// touch-enabled (and with the back key while running and back-key-enabled); leaving the scene
// unregisters it, so a removed layer is never called.
#pragma once

#include "engine/node.h"
#include "engine/touch.h"

namespace eng {

/// How a touch-enabled layer receives touches.
enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node {
public:
    /// A window-sized layer, autoreleased.
    static Layer* create();
    Layer();
    ~Layer() override;
    const char* className() const override { return "Layer"; }
    /// Sets the content size to the window. Subclasses call it first.
    bool init() override;

    // --- touches --------------------------------------------------------------------------
    /// Switches touch delivery on / off (takes effect at once when running).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Chooses set or one-by-one delivery; re-registers when running.
    void setTouchMode(TouchMode mode);
    TouchMode touchMode() const { return touchMode_; }
    /// Priority of a one-by-one layer (lower first); re-registers when running.
    void setTouchPriority(int priority);
    int touchPriority() const { return touchPriority_; }
    /// Whether a one-by-one layer keeps the touches it claims from everyone else.
    void setSwallowsTouches(bool swallows);
    bool swallowsTouches() const { return swallowsTouches_; }

    /// Set delivery: the touches of one phase.
    virtual void onTouchesBegan(const TouchSet& touches) {}
    virtual void onTouchesMoved(const TouchSet& touches) {}
    virtual void onTouchesEnded(const TouchSet& touches) {}
    virtual void onTouchesCancelled(const TouchSet& touches) {}

    /// One-by-one delivery: return true to claim the touch.
    virtual bool onTouchBegan(Touch& touch) { return false; }
    virtual void onTouchMoved(Touch& touch) {}
    virtual void onTouchEnded(Touch& touch) {}
    virtual void onTouchCancelled(Touch& touch) {}

    // --- back key -------------------------------------------------------------------------
    /// Switches delivery of the platform's back key on / off.
    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    /// Called when the back key is pressed.
    virtual void onBackKey() {}

    void onEnter() override;
    void onExit() override;

private:
    void registerTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool backKeyEnabled_ = false;
};

/// A layer filled with one colour; opacity is the node's opacity.
class LayerColor : public Layer {
public:
    /// A window-sized colour layer, autoreleased.
    static LayerColor* create(Color4B color);
    /// A colour layer of the given size, autoreleased.
    static LayerColor* create(Color4B color, float width, float height);
    LayerColor() = default;
    const char* className() const override { return "LayerColor"; }
    DrawKind drawKind() const override { return DrawKind::ColorLayer; }
    /// Sets colour and opacity; the size stays the window.
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);

    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
};

} // namespace eng
