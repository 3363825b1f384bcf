#include "app_fixture.h"

#include "kit/ZEBActionInterval.h"
#include "kit/ZEBLayer.h"
#include "kit/ZEBTimer.h"

#include <cstdio>

int TestTitle::built = 0;

eng::Scene* TestTitle::scene() {
    // Counted before the build, so an attempt whose init fails is counted too.
    ++built;
    eng::Scene* scene = eng::Scene::create();
    auto* title = eng::makeAutoreleased<TestTitle>();
    if (!title->init())
        return nullptr;
    scene->addChild(title);
    return scene;
}

bool TestTitle::init() {
    if (!Layer::init())
        return false;
    dot_ = ZEBLayer::layerAdd(this, 255, 0, 0, 255, 10, 10);
    // For a draw from 0 to 1 the interval lies between 0.2 and 0.7 s; a draw of 0.5 gives 0.45 s.
    const float interval = 0.2f + 0.5f * eng::Director::instance().random().uniform();
    ZEBTimer::ZEBSchedule(this, &TestTitle::Wander, interval);
    return true;
}

void TestTitle::Wander(float) {
    eng::Random& random = eng::Director::instance().random();
    // x and y are drawn in separate statements to fix their order; as two arguments of one call
    // the order would be up to the compiler and a seed could give different moves.
    const float x = static_cast<float>(random.below(768));
    const float y = static_cast<float>(random.below(1024));
    dot_->runAction(ZEBMoveTo::applyMove(0.3f, x, y));
}

void EventTrace::sceneEntered(eng::Scene& scene) {
    lines.push_back("scene " + screenOf(&scene));
}

void EventTrace::sceneReplaced(int kind, float duration) {
    char text[64];
    std::snprintf(text, sizeof text, "replace %d %.3f", kind, double(duration));
    lines.push_back(text);
}

void EventTrace::musicStarted(const std::string& file, bool loop) {
    lines.push_back("music " + file + (loop ? " loop" : " once"));
}

void EventTrace::volumeChanged(float music, float effects) {
    char text[64];
    std::snprintf(text, sizeof text, "volume %.2f %.2f", double(music), double(effects));
    lines.push_back(text);
}

void EventTrace::effectStarted(const std::string& file, bool loop, unsigned id) {
    lines.push_back("effect " + file + (loop ? " loop " : " once ") + std::to_string(id));
}

std::string screenOf(const eng::Scene* scene) {
    if (scene == nullptr)
        return "none";
    if (!scene->getChildren().empty())
        return scene->getChildren().front()->className();
    return scene->className();
}
