/*
 * Keeps drawing functions in a vector sorted by key, so that registering and looking up share the
 * same binary search; allDrawers fills one table on its first call and returns that same table
 * afterwards.
 */
#include "tools/assetgen/art.h"

#include "assets/art/art.h"

#include <algorithm>
#include <stdexcept>

namespace ag {

void DrawerTable::add(const std::string& key, DrawFn fn) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const auto& e, const std::string& k) { return e.first < k; });
    if (it != entries_.end() && it->first == key) {
        throw std::logic_error("drawer '" + key + "' is registered twice");
    }
    // Inserting at the lower bound keeps the order that find relies on.
    entries_.insert(it, {key, fn});
}

DrawFn DrawerTable::find(const std::string& key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const auto& e, const std::string& k) { return e.first < k; });
    return (it != entries_.end() && it->first == key) ? it->second : nullptr;
}

const DrawerTable& allDrawers() {
    static const DrawerTable table = [] {
        DrawerTable t;
        art::addAll(t);
        return t;
    }();
    return table;
}

} // namespace ag
