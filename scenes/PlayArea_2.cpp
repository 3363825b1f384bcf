#include "scenes/PlayArea_2.h"

#include "engine/scene.h"
#include "kit/ZEBImage.h"

eng::Scene* PlayArea_2::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (PlayArea_2* layer = create())
        scene->addChild(layer, 0);
    return scene;
}

PlayArea_2* PlayArea_2::create() {
    auto* layer = new PlayArea_2();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlayArea_2::init() {
    if (!eng::Layer::init())
        return false;
    ZEBImage::imageAdd(this, "Playarea_Background.png", 384, 512)->setName("Background");
    return true;
}
