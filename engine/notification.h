// The notification centre: named broadcasts with an optional object.
//
// The host posts "event_come_to_foreground" when it rebuilt the graphics context; anything may
// listen. Observers are called in registration order.
//
//     center.addObserver(this, "event_come_to_foreground", [this](eng::Ref*) { reload(); });
//     center.post("event_come_to_foreground", nullptr);
//     center.removeAllObservers(this);
//
// Lifetime rule: the centre holds no reference to owners or objects; an owner removes its
// observers before it dies.
#pragma once

#include "engine/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref*)>;

    /// Calls `handler` on every post of `name`; `owner` identifies it for removal.
    void addObserver(const void* owner, const std::string& name, Handler handler);
    /// Removes the owner's observers of `name`.
    void removeObserver(const void* owner, const std::string& name);
    /// Removes every observer of the owner.
    void removeAllObservers(const void* owner);
    /// Calls the observers of `name` with `object` (may be null). Observers added or removed
    /// during a post take effect for the next one.
    void post(const std::string& name, Ref* object);
    /// Number of observers of `name`.
    std::size_t observerCount(const std::string& name) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        const void* owner;
        std::string name;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

} // namespace eng
