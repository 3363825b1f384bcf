#include "engine/scene.h"

#include "engine/director.h"

namespace eng {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    // Like a layer: the position is the lower-left corner, transforms turn about the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
}

} // namespace eng
