#pragma once
// Instant actions: one change, made in the action's first step or when a sequence reaches it.
//
//     node->runAction(eng::Sequence::create({eng::DelayTime::create(0.8f),
//                                            eng::CallFunc::create(eng::bind(layer, &L::Done))}));
//
// Call-function actions keep a Callback; they do not retain the callback's object. The call
// may stop the node's actions, start new ones or remove the node: the manager and the composite
// actions are written for that.

#include "engine/action.h"
#include "engine/callback.h"
#include "engine/geometry.h"

namespace eng {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

protected:
    void execute() override;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);

protected:
    explicit Place(Vec2 position) : position_(position) {}
    void execute() override;

private:
    Vec2 position_;
};

// Calls a method with no arguments.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const Callback<void()>& callback);
    const Callback<void()>& callback() const { return callback_; }

protected:
    explicit CallFunc(const Callback<void()>& callback) : callback_(callback) {}
    void execute() override;

private:
    Callback<void()> callback_;
};

// Calls a method with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const Callback<void(Node*)>& callback);

protected:
    explicit CallFuncN(const Callback<void(Node*)>& callback) : callback_(callback) {}
    void execute() override;

private:
    Callback<void(Node*)> callback_;
};

// Calls a method with the node the action runs on and a pointer given at creation.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(const Callback<void(Node*, void*)>& callback, void* data);

protected:
    CallFuncND(const Callback<void(Node*, void*)>& callback, void* data)
        : callback_(callback), data_(data) {}
    void execute() override;

private:
    Callback<void(Node*, void*)> callback_;
    void* data_; // handed through untouched; not owned
};

} // namespace eng
