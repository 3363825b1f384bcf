#include "scenes/CharacterSelection.h"

CharacterSelection* CharacterSelection::create() {
    auto* layer = new CharacterSelection();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

eng::Scene* CharacterSelection::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CharacterSelection* layer = CharacterSelection::create())
        scene->addChild(layer);
    return scene;
}

CharacterSelection::~CharacterSelection() {
    for (ZEBArray* frames : Walk_Frames) {
        if (frames != nullptr)
            frames->release();
    }
}

bool CharacterSelection::init() {
    if (!Layer::init())
        return false;
    Selected = -1;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    Create_Sprites();
    return true;
}

int CharacterSelection::PatientForThumbnail(int thumbnail) {
    return thumbnail == 2 ? 4 : thumbnail == 4 ? 2 : thumbnail;
}

void CharacterSelection::Create_Sprites() {}
void CharacterSelection::Scroll_Click_Action(eng::Ref*) {}
void CharacterSelection::Shelf_Click(eng::Ref*) {}
void CharacterSelection::StopFootStep(float) {}
void CharacterSelection::Start_Star_Particle() {}
void CharacterSelection::onTouchesBegan(const eng::TouchSet&) {}
void CharacterSelection::onTouchesMoved(const eng::TouchSet&) {}
void CharacterSelection::onTouchesEnded(const eng::TouchSet&) {}
void CharacterSelection::onBackKey() {}
