/*
 * Forwards each request to the engine's own creator, adding no state.
 */
#include "kit/ZEBActionInstant.h"

eng::Action* ZEBAction::create() {
    return eng::Action::create();
}

eng::Show* ZEBShow::create() {
    return eng::Show::create();
}

eng::Hide* ZEBHide::create() {
    return eng::Hide::create();
}
