#include "scenes/MainScreen.h"

MainScreen* MainScreen::create() {
    auto* layer = new MainScreen();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

eng::Scene* MainScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainScreen* layer = MainScreen::create())
        scene->addChild(layer);
    return scene;
}

bool MainScreen::init() {
    if (!Layer::init())
        return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    Create_All_Sprites();
    return true;
}

void MainScreen::Create_All_Sprites() {}
void MainScreen::Play_Action(float) {}
void MainScreen::LeafParticle(float) {}
void MainScreen::onTouchesBegan(const eng::TouchSet&) {}
void MainScreen::onTouchesMoved(const eng::TouchSet&) {}
void MainScreen::onTouchesEnded(const eng::TouchSet&) {}
void MainScreen::onBackKey() {}
