/*
 * Routes each touch first to the targeted layers in priority order, then passes what was not
 * swallowed to the set layers as one group. A targeted layer that accepts a touch at Began gets a
 * claim on its id, and later phases reach targeted layers only through such claims, until Ended or
 * Cancelled erases them. A touch claimed without swallowing still reaches the set layers.
 */
#include "engine/touch.h"

#include "engine/layer.h"
#include "engine/ref.h"

#include <algorithm>

namespace eng {

Touch::Touch(int id, Vec2 viewPoint, Vec2 worldPoint)
    : id_(id), view_(viewPoint), previousView_(viewPoint), location_(worldPoint),
      previous_(worldPoint), start_(worldPoint) {}

// The old points are saved before they are overwritten, and start_ is left alone: moved from x 10
// to 15 to 18, a touch has previous 15 and start 10.
void Touch::moveTo(Vec2 viewPoint, Vec2 worldPoint) {
    previousView_ = view_;
    previous_ = location_;
    view_ = viewPoint;
    location_ = worldPoint;
}

void TouchDispatcher::addTargeted(Layer* layer, int priority, bool swallows) {
    // Keeps a layer in at most one list, once. Registering again also cuts it off from touches it
    // had claimed.
    remove(layer);
    const Targeted entry{layer, priority, swallows, nextOrder_++};
    // Stable position: after every handler of lower or equal priority registered earlier.
    auto at = std::upper_bound(
        targeted_.begin(), targeted_.end(), entry,
        [](const Targeted& a, const Targeted& b) { return a.priority < b.priority; });
    // With priorities -1, 0, 0, 5 in the list, a new 0 goes in at index 3, before the 5.
    targeted_.insert(at, entry);
}

void TouchDispatcher::addSet(Layer* layer) {
    remove(layer);
    sets_.push_back(layer);
}

void TouchDispatcher::remove(Layer* layer) {
    std::erase_if(targeted_, [layer](const Targeted& t) { return t.layer == layer; });
    std::erase(sets_, layer);
    // A touch swallowed by a handler that goes away stays swallowed for the rest of its life:
    // the other handlers never saw it begin.
    std::erase_if(claims_, [layer](const Claim& c) { return c.layer == layer && !c.swallows; });
    // Only swallowing claims are left here. Nulling the layer keeps the touch id held while no
    // handler can match it.
    for (Claim& c : claims_)
        if (c.layer == layer)
            c.layer = nullptr;
}

// Compares pointers without dereferencing them, so dispatch() can ask about a layer that may
// already be destroyed.
bool TouchDispatcher::isRegistered(const Layer* layer) const {
    return std::any_of(targeted_.begin(), targeted_.end(),
                       [layer](const Targeted& t) { return t.layer == layer; }) ||
           std::find(sets_.begin(), sets_.end(), layer) != sets_.end();
}

void TouchDispatcher::clear() {
    targeted_.clear();
    sets_.clear();
    claims_.clear();
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    // Handlers may register, unregister or die while we call them (a tap that replaces the
    // scene's layer). Each step re-checks that the handler is still registered before calling.
    std::vector<Touch*> rest;
    for (Touch* touch : touches) {
        bool swallowed = false;
        if (phase == TouchPhase::Began) {
            // Iterates over a copy, since a callback may change targeted_ and invalidate its
            // iterators.
            const std::vector<Targeted> handlers = targeted_;
            for (const Targeted& h : handlers) {
                if (!isRegistered(h.layer))
                    continue;
                RefPtr<Layer> keep(h.layer);
                if (h.layer->onTouchBegan(*touch) && isRegistered(h.layer)) {
                    claims_.push_back({touch->getId(), h.layer, h.swallows});
                    if (h.swallows) {
                        swallowed = true;
                        break;
                    }
                }
            }
        } else {
            // Claimed touches go to their claimers in priority order.
            const std::vector<Targeted> handlers = targeted_;
            for (const Targeted& h : handlers) {
                // Needs no isRegistered() check: remove() erases or nulls a layer's claims, so a
                // layer that has left finds none.
                auto claim = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) {
                    return c.touchId == touch->getId() && c.layer == h.layer;
                });
                if (claim == claims_.end())
                    continue;
                // Erased before the callback, which may change claims_ and leave this iterator
                // dangling.
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                    claims_.erase(claim);
                RefPtr<Layer> keep(h.layer);
                if (phase == TouchPhase::Moved)
                    h.layer->onTouchMoved(*touch);
                else if (phase == TouchPhase::Ended)
                    h.layer->onTouchEnded(*touch);
                else
                    h.layer->onTouchCancelled(*touch);
                if (h.swallows) {
                    swallowed = true;
                    break;
                }
            }
            // If a layer swallows touch 3 and then unregisters, later moves of touch 3 find the
            // claim with a null layer and stay away from the set layers; its end erases the claim.
            auto orphan = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) {
                return c.touchId == touch->getId() && c.layer == nullptr;
            });
            if (orphan != claims_.end()) {
                swallowed = true;
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                    claims_.erase(orphan);
            }
        }
        if (!swallowed)
            rest.push_back(touch);
    }
    if (rest.empty())
        return;
    const TouchSet set(rest);
    const std::vector<Layer*> layers = sets_;
    for (Layer* layer : layers) {
        // Checks the live list, as an earlier layer's callback may have removed this one.
        if (std::find(sets_.begin(), sets_.end(), layer) == sets_.end())
            continue;
        RefPtr<Layer> keep(layer);
        switch (phase) {
        case TouchPhase::Began:
            layer->onTouchesBegan(set);
            break;
        case TouchPhase::Moved:
            layer->onTouchesMoved(set);
            break;
        case TouchPhase::Ended:
            layer->onTouchesEnded(set);
            break;
        case TouchPhase::Cancelled:
            layer->onTouchesCancelled(set);
            break;
        }
    }
}

} // namespace eng
