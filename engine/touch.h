// Touches and their dispatch to layers.
//
// The platform reports raw touches in view coordinates (pixels, origin top-left) per phase; the
// director converts them into world coordinates through the design resolution and hands them to
// the TouchDispatcher. Two kinds of handler receive them, both layers of the running scene:
//
//   - targeted handlers (one touch at a time: menus, scroll strips) are asked first, by priority
//     (lower value first; menus sit at kMenuTouchPriority), then in registration order. A handler
//     claims a touch by returning true from its touch-began; the claimed touch then goes to that
//     handler for the rest of its life and, if the handler swallows, reaches nobody else;
//   - touch-set layers (the scene layers) then get the touches nobody swallowed, as one set per
//     phase, in registration order.
//
// A touch swallowed by a handler that then leaves (its layer exits or turns touches off) stays
// swallowed for the rest of its life: the other handlers never saw it begin, so they never see
// it move or end either.
//
//     void PlayArea::onTouchesMoved(const eng::TouchSet& touches) {
//         eng::Touch* t = touches.anyObject();
//         Touch_Point = t->getLocation();   // world coordinates
//     }
//
// Lifetime rule: a Touch lives from its began to its ended or cancelled; the pointers in a
// TouchSet are valid during the handler call only. Layers register when they enter the scene and
// unregister when they leave, so the dispatcher never holds a dead handler.
#pragma once

#include "engine/geometry.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Layer;

/// Priority of menus' targeted handlers; lower values are asked first.
inline constexpr int kMenuTouchPriority = -128;

/// The four phases of a touch.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger on the screen.
class Touch {
public:
    Touch(int id, Vec2 viewPoint, Vec2 worldPoint);

    /// The platform's id, stable from began to ended.
    int getId() const { return id_; }
    /// Current position in world coordinates (origin bottom-left).
    Vec2 getLocation() const { return location_; }
    /// Position at the previous event of this touch, world coordinates.
    Vec2 getPreviousLocation() const { return previous_; }
    /// Position at touch-began, world coordinates.
    Vec2 getStartLocation() const { return start_; }
    /// Current position in view coordinates (origin top-left).
    Vec2 getLocationInView() const { return view_; }
    /// Previous position in view coordinates.
    Vec2 getPreviousLocationInView() const { return previousView_; }
    /// Current position minus previous position, world coordinates.
    Vec2 getDelta() const { return location_ - previous_; }

    /// Moves the touch: the current position becomes the previous one.
    void moveTo(Vec2 viewPoint, Vec2 worldPoint);

private:
    int id_;
    Vec2 view_, previousView_;
    Vec2 location_, previous_, start_;
};

/// The touches of one phase, in the order the platform reported them.
class TouchSet {
public:
    TouchSet() = default;
    explicit TouchSet(std::vector<Touch*> touches) : touches_(std::move(touches)) {}

    std::size_t count() const { return touches_.size(); }
    bool empty() const { return touches_.empty(); }
    /// The first touch, or null for an empty set (the game uses "one arbitrary touch").
    Touch* anyObject() const { return touches_.empty() ? nullptr : touches_.front(); }
    Touch* at(std::size_t i) const { return touches_.at(i); }
    std::vector<Touch*>::const_iterator begin() const { return touches_.begin(); }
    std::vector<Touch*>::const_iterator end() const { return touches_.end(); }

private:
    std::vector<Touch*> touches_;
};

/// A raw touch point from the platform: id and view position (pixels, origin top-left).
struct RawTouch {
    int id = 0;
    Vec2 view;
};

/// Routes touches to the registered layers; owned by the director.
class TouchDispatcher {
public:
    /// Registers a targeted (one touch at a time) handler.
    void addTargeted(Layer* layer, int priority, bool swallows);
    /// Registers a touch-set handler.
    void addSet(Layer* layer);
    /// Unregisters a handler of either kind and forgets the touches it claimed.
    void remove(Layer* layer);
    /// True when `layer` is registered (either kind).
    bool isRegistered(const Layer* layer) const;

    /// Delivers one phase of touches (already converted) to the handlers.
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
    /// Drops every claim (a touch cancelled by a scene change) without calling anyone.
    void forgetClaims() { claims_.clear(); }
    /// Unregisters everything.
    void clear();

private:
    struct Targeted {
        Layer* layer;
        int priority;
        bool swallows;
        unsigned long order; // registration order, tie-break among equal priorities
    };
    struct Claim {
        int touchId;
        Layer* layer; // null once the claimer unregistered: the touch then reaches nobody
        bool swallows;
    };

    std::vector<Targeted> targeted_; // sorted by (priority, order)
    std::vector<Layer*> sets_;       // registration order
    std::vector<Claim> claims_;      // touches claimed by targeted handlers
    unsigned long nextOrder_ = 0;
};

} // namespace eng
