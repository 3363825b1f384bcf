#pragma once
// Callbacks to member functions that remember who they call.
//
// Scenes hand the engine member-function pointers of their own class: a timer method, a menu
// item's handler, the method a call-function action runs. The engine has to call them later, and
// it also has to find them again: scheduling a method that is already scheduled replaces its
// interval, unscheduling cancels exactly that method's timer. So a Callback carries, next to the
// callable, a CallbackId made of the target's address and the raw bytes of the member-function
// pointer. Two callbacks bound to the same object and method compare equal, whatever copies were
// made of them.
//
//     struct Clinic : eng::Layer {
//         void Check(float dt);
//     };
//     auto cb = eng::bind(clinic, &Clinic::Check);   // eng::Callback<void(float)>
//     cb(1.0f / 60);                                 // calls clinic->Check(1/60)
//     cb.id() == eng::bind(clinic, &Clinic::Check).id();   // true
//
// Lifetime: a Callback does not retain its target. Whoever stores one (the scheduler, an action,
// a menu item) must drop it before the target dies; the engine does that by cancelling a node's
// timers and actions on cleanup.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

// Identity of a bound member function: the target object and the method.
class CallbackId {
public:
    // The object the method is called on (not owned; may be null for free callables).
    const void* target = nullptr;
    // The target's creation serial when it has one (engine nodes do), else 0: it orders
    // callbacks the same way in every run, where addresses would not.
    std::uint64_t targetSerial = 0;
    // Raw bytes of the member-function pointer, zero-padded. Their size differs between ABIs
    // (two words on Itanium and wasm), so the array leaves room for the largest we build for.
    std::array<unsigned char, 4 * sizeof(void*)> method{};

    friend bool operator==(const CallbackId& a, const CallbackId& b) {
        return a.target == b.target && a.method == b.method;
    }
    friend bool operator!=(const CallbackId& a, const CallbackId& b) { return !(a == b); }
    // A strict weak order that is the same in every run: by the target's serial, then by the
    // method (its words as numbers: functions of one program keep their order wherever the
    // program is loaded), and only then by address, for targets without a serial.
    friend bool operator<(const CallbackId& a, const CallbackId& b) {
        if (a.targetSerial != b.targetSerial)
            return a.targetSerial < b.targetSerial;
        for (std::size_t i = 0; i < a.method.size(); i += sizeof(std::uintptr_t)) {
            std::uintptr_t wa = 0, wb = 0;
            std::memcpy(&wa, a.method.data() + i, sizeof wa);
            std::memcpy(&wb, b.method.data() + i, sizeof wb);
            if (wa != wb)
                return wa < wb;
        }
        return std::less<const void*>{}(a.target, b.target);
    }
};

template <class Sig> class Callback;

// A callable with an identity. Empty (false) when default-constructed.
template <class R, class... Args> class Callback<R(Args...)> {
public:
    Callback() = default;
    // Wraps any callable under the given identity (used by eng::bind and by tests).
    Callback(std::function<R(Args...)> fn, const CallbackId& id) : fn_(std::move(fn)), id_(id) {}

    // Calls the bound method. Calling an empty callback does nothing (and returns R{}).
    R operator()(Args... args) const {
        if (!fn_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // The (target, method) identity this callback was bound with.
    const CallbackId& id() const { return id_; }

private:
    std::function<R(Args...)> fn_; // the call itself
    CallbackId id_;                // who and what it calls, for lookup
};

// The identity of target->*method, without building a callable.
template <class T, class M> CallbackId callbackId(const T* target, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(CallbackId::method), "member pointer larger than expected");
    CallbackId id;
    id.target = static_cast<const void*>(target);
    if constexpr (requires { target->serial(); })
        id.targetSerial = target != nullptr ? static_cast<std::uint64_t>(target->serial()) : 0;
    std::memcpy(id.method.data(), &method, sizeof(M));
    return id;
}

// Binds a member function of T (or of one of its bases) to target.
template <class T, class U, class... Args>
requires std::is_base_of_v<U, T> Callback<void(Args...)> bind(T* target,
                                                              void (U::*method)(Args...)) {
    U* base = target;
    return Callback<void(Args...)>(
        [base, method](Args... args) { (base->*method)(std::forward<Args>(args)...); },
        callbackId(target, method));
}

} // namespace eng
