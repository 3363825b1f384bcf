// Intrusive reference counting for every engine object.
//
// A Ref starts life with a count of one, owned by whoever created it. Creators named `create...`
// hand that first reference to the frame's autorelease pool, so the object dies when the pool
// drains at the end of the current frame (Director::step) unless something retained it first:
// a parent retains its children, the action manager retains a running action's target, a scene
// holds its layer. RefPtr<T> is the RAII holder for code that keeps an object across frames.
//
//     eng::Sprite* s = eng::Sprite::create("Play.png"); // count 1, owned by the pool
//     layer->addChild(s);                               // count 2, the layer holds it
//     eng::Director::instance().step(1.0f / 60);        // pool drains: count 1
//     eng::RefPtr<eng::Sprite> keep(s);                 // count 2 until `keep` goes away
//
// Lifetime rule: a raw pointer to a Ref is a non-owning handle, valid while some owner (a parent,
// the pool, a RefPtr, a container that retains) holds it. Everything runs on one thread.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one owner.
    void retain();
    /// Drops one owner; the object is deleted when the last one goes.
    void release();
    /// Hands one owner to the current frame's pool, which releases it at the end of the frame.
    Ref* autorelease();
    /// Number of owners, the pool's included.
    unsigned referenceCount() const { return count_; }

private:
    unsigned count_ = 1; // the creator's reference
};

/// The pool of deferred releases; drained once per frame by the director.
class AutoreleasePool {
public:
    /// Queues one release of `object`.
    static void add(Ref* object);
    /// Releases everything queued so far, in the order it was queued. Objects autoreleased while
    /// draining (by destructors) are released in the same drain.
    static void drain();
    /// Number of releases waiting.
    static std::size_t pending();
    /// True when `object` has at least one release queued.
    static bool contains(const Ref* object);
};

/// Creates a T with `new`, hands it to the pool and returns it: the usual body of `create()`.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

/// The body of a layer's `create()`: a T made with `new` and initialised with `init()`. On
/// success it goes to the pool and is returned; when `init()` returns false it is destroyed and
/// null is returned; when `init()` throws (a missing asset) it is destroyed before the exception
/// goes on, so that a half-built screen does not leak.
template <class T> T* createInitialised() {
    T* object = new T();
    try {
        if (!object->init()) {
            object->release();
            return nullptr;
        }
    } catch (...) {
        object->release();
        throw;
    }
    object->autorelease();
    return object;
}

/// A retained reference to a Ref-derived T; copying retains, destruction releases.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Retains `p` (which may be null).
    explicit RefPtr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.p_) {}
    RefPtr(RefPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        if (this != &other)
            reset(other.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    /// Retains `p` and releases the previous object (safe when they are the same).
    void reset(T* p = nullptr) {
        if (p)
            p->retain();
        T* old = std::exchange(p_, p);
        if (old)
            old->release();
    }
    void swap(RefPtr& other) noexcept { std::swap(p_, other.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& other) const { return p_ == other.p_; }
    bool operator==(const T* other) const { return p_ == other; }

private:
    T* p_ = nullptr;
};

} // namespace eng
