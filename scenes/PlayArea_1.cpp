#include "scenes/PlayArea_1.h"

#include "engine/scene.h"
#include "kit/ZEBImage.h"

eng::Scene* PlayArea_1::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (PlayArea_1* layer = create())
        scene->addChild(layer, 0);
    return scene;
}

PlayArea_1* PlayArea_1::create() {
    auto* layer = new PlayArea_1();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlayArea_1::init() {
    if (!eng::Layer::init())
        return false;
    ZEBImage::imageAdd(this, "Playarea_Background.png", 384, 512)->setName("Background");
    return true;
}
