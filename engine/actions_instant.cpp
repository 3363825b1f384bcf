/*
 * Carries out actions that take effect in a single call: execute() either changes target_ directly
 * or invokes the stored callback, and leaves the action's own fields unchanged.
 */
#include "engine/actions_instant.h"

#include "engine/node.h"

namespace eng {

Show* Show::create() {
    return adopt(new Show());
}
void Show::execute() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return adopt(new Hide());
}
void Hide::execute() {
    target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return adopt(new ToggleVisibility());
}
void ToggleVisibility::execute() {
    // Visibility is read when the action runs, not at creation, so two toggles in a row cancel
    // out.
    target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) {
    return adopt(new Place(position));
}
void Place::execute() {
    target_->setPosition(position_);
}

CallFunc* CallFunc::create(const Callback<void()>& callback) {
    return adopt(new CallFunc(callback));
}
void CallFunc::execute() {
    callback_();
}

CallFuncN* CallFuncN::create(const Callback<void(Node*)>& callback) {
    return adopt(new CallFuncN(callback));
}
void CallFuncN::execute() {
    callback_(target_);
}

CallFuncND* CallFuncND::create(const Callback<void(Node*, void*)>& callback, void* data) {
    return adopt(new CallFuncND(callback, data));
}
void CallFuncND::execute() {
    // data_ is read only now, so whatever the callback dereferences through it must still be alive
    // at each run.
    callback_(target_, data_);
}

} // namespace eng
