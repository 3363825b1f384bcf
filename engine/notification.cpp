/*
 * Keeps observers in one list in registration order and hands each post synchronously to the
 * handlers registered under its name.
 */
#include "engine/notification.h"

#include <algorithm>

namespace eng {

// Duplicates are not filtered: an owner registered twice for a name is called twice per post.
void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    entries_.push_back({owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    // Work on a copy so handlers may add or remove observers; a removed one is skipped.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (e.name != name)
            continue;
        const bool stillThere = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) {
            return x.owner == e.owner && x.name == e.name;
        });
        // The presence test runs right before each call, since an earlier handler may have removed
        // this one; an empty std::function would throw if called.
        if (stillThere && e.handler)
            e.handler(object);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.name == name; }));
}

} // namespace eng
