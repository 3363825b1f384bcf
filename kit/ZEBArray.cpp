/*
 * Null objects are never stored, so a null from fetchObject means past the end.
 */
#include "kit/ZEBArray.h"

ZEBArray::~ZEBArray() = default;

void ZEBArray::setObject(eng::Ref* object) {
    if (object != nullptr)
        objects_.emplace_back(object);
}

eng::Ref* ZEBArray::fetchObject(std::size_t i) const {
    return i < objects_.size() ? objects_[i].get() : nullptr;
}
