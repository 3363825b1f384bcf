#include "scenes/ZEBNavigation.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/transition.h"

void ZEBNavigation::presentView(eng::Scene* scene, ZEBTransition kind, float duration) {
    presentView(scene, static_cast<std::int32_t>(kind), duration);
}

void ZEBNavigation::presentView(eng::Scene* scene, std::int32_t kind, float duration) {
    // Read as unsigned, a negative kind is huge and falls out with the values above 33.
    if (static_cast<std::uint32_t>(kind) >= static_cast<std::uint32_t>(eng::kTransitionKindCount))
        return;
    if (scene == nullptr)
        return;
    // PageTurn is always forward: the engine's transition has no backward form.
    if (eng::TransitionScene* transition = eng::TransitionScene::create(kind, duration, scene))
        eng::Director::instance().replaceScene(transition);
}

void ZEBNavigation::presentView(eng::Scene* scene) {
    if (scene == nullptr)
        return;
    eng::Director& director = eng::Director::instance();
    // The first scene of the process has nothing to replace.
    if (director.runningScene() == nullptr)
        director.runWithScene(scene);
    else
        director.replaceScene(scene);
}

void ZEBNavigation::pushView(eng::Scene* scene) {
    if (scene != nullptr)
        eng::Director::instance().pushScene(scene);
}

void ZEBNavigation::popView() {
    eng::Director::instance().popScene();
}

void ZEBNavigation::popToRootView() {
    eng::Director::instance().popToRootScene();
}

void ZEBNavigation::end() {
    eng::Director::instance().end();
}

void ZEBNavigation::pause() {
    eng::Director::instance().pause();
}

void ZEBNavigation::resume() {
    eng::Director::instance().resume();
}
