#pragma once
// Wrappers of the actions that take no time: the empty action, show, hide and the calls back
// into the scene.
//
// The call-function actions take a member-function pointer of the caller's class, so the engine
// keeps the (target, method) identity of the call:
//
//     applyAction(ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(0.8f),
//                                            ZEBCallFunc::create(this,
//                                            &PlayArea_1::EnableSettingTouch), nullptr));
//     sprite->applyAction(ZEBCallFuncN::create(this, &PlayArea_1::Done));   // Done(eng::Node*)
//
// Lifetime rule: every creator returns an autoreleased action (see ZEBActionInterval.h). A call
// action does not retain its target; the target is the scene layer, whose cleanup stops the
// actions that could still call it.

#include "engine/actions_instant.h"
#include "engine/callback.h"
#include "engine/node.h"

#include <type_traits>

class ZEBAction {
public:
    /// An empty action, done at its first step.
    static eng::Action* create();
};

class ZEBShow {
public:
    /// Makes the node visible at once.
    static eng::Show* create();
};

class ZEBHide {
public:
    /// Makes the node invisible at once.
    static eng::Hide* create();
};

class ZEBCallFunc {
public:
    /// Calls target->method() once, when the action runs.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    static eng::CallFunc* create(T* target, void (U::*method)()) {
        return eng::CallFunc::create(eng::bind(target, method));
    }
};

class ZEBCallFuncN {
public:
    /// Calls target->method(node) with the node the action runs on. The method may take the node
    /// as eng::Node* or as a class the node is (it is given null when the node is not one).
    template <class T, class U, class P>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<eng::Node, P>
    static eng::CallFuncN* create(T* target, void (U::*method)(P*)) {
        if constexpr (std::is_same_v<P, eng::Node>) {
            return eng::CallFuncN::create(eng::bind(target, method));
        } else {
            U* base = target;
            return eng::CallFuncN::create(eng::Callback<void(eng::Node*)>(
                [base, method](eng::Node* node) { (base->*method)(dynamic_cast<P*>(node)); },
                eng::callbackId(target, method)));
        }
    }
};

class ZEBCallFuncND {
public:
    /// Calls target->method(node, data) with the node the action runs on; data is passed through
    /// untouched and not owned.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    static eng::CallFuncND* create(T* target, void (U::*method)(eng::Node*, void*), void* data) {
        return eng::CallFuncND::create(eng::bind(target, method), data);
    }
};
