#include "engine/ref.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> queued;
    return queued;
}
} // namespace

Ref::~Ref() = default;

void Ref::retain() {
    ++count_;
}

void Ref::release() {
    if (count_ == 0) {
        // An over-release is a programming error that would otherwise free memory twice.
        std::fprintf(stderr, "eng::Ref: release of an object with no owner left\n");
        std::abort();
    }
    if (--count_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    if (object)
        pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; swap the list out and loop until it stays empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* object : batch)
            object->release();
    }
}

std::size_t AutoreleasePool::pending() {
    return pool().size();
}

bool AutoreleasePool::contains(const Ref* object) {
    return std::find(pool().begin(), pool().end(), object) != pool().end();
}

} // namespace eng
