// PlayArea_2: the phase-2 scene on the shared patient and frame.

#include "scenes/PlayArea_2.h"

#include "scenes/PlayArea_1.h"
#include "scenes/play/kit.h"

namespace {

const TreatmentStyle kStyle = [] {
    TreatmentStyle style;
    style.className = "PlayArea_2";
    style.appreciation[0] = "Spectacular work.m4a";
    style.appreciation[1] = "Stupandeous.m4a";
    style.appreciation[2] = "Superb.m4a";
    style.appreciation[3] = "Sweet.m4a";
    style.appreciation[4] = "Wow.m4a";
    style.completeSaying = "You did a miracle.m4a";
    style.soundOnMusic = 0.5f;
    style.soundOnEffects = 1.0f;
    style.blinkFrameDelay = 0.05f;
    style.blinkReopenDelay = 0.4f;
    style.earBlackPartScale = 1.0f;
    style.previous = &PlayArea_1::scene;
    // Phase 3 does not exist yet; next stays on the chain's last finished scene.
    style.next = nullptr;
    return style;
}();

} // namespace

eng::Scene* PlayArea_2::scene() {
    return eng::sceneWith<PlayArea_2>();
}

PlayArea_2* PlayArea_2::create() {
    return eng::createInitialised<PlayArea_2>();
}

PlayArea_2::PlayArea_2() : TreatmentLayer(kStyle) {}

bool PlayArea_2::init() {
    if (!Init_Frame())
        return false;
    Create_Sprites();
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    Schedule_Start_Faces(-1, 2);
    Schedule_Blink(7, 8);
    ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::Play_Start_Vocal, 2.5f);
    Schedule_Random_Voices();
    Apply_Sound_Image();
    return true;
}

void PlayArea_2::Create_Sprites() {
    Background = Add_Image(this, "Background", "Playarea_Background.png", 384, 512, 0);
    Shelf = Add_Image(this, "Shelf", "Shelf.png", 385, 36, 10);
    Ear_Layer = ZEBLayer::layerAdd(this, 0, 0, 0, 0);
    Ear_Layer->setName("Ear_Layer");
    Ear_Layer->applyContentSize(768, 1024);
    Ear_Layer->applyPosition(0, 0);
    reorderChild(Ear_Layer, 3);
}

void PlayArea_2::Create_Particles() {
    Create_Frame_Particles();
}

void PlayArea_2::Play_Start_Vocal(float) {
    ZEBSound::playEffect("Hope my ears go better Doctor.m4a");
}

void PlayArea_2::onTouchesBegan(const eng::TouchSet& touches) {
    if (Take_Touch(touches))
        Frame_Taps();
}

void PlayArea_2::onTouchesMoved(const eng::TouchSet& touches) {
    if (Take_Touch(touches))
        Follow_Finger();
}

void PlayArea_2::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Release_Finger();
    Log_Touch_Up();
}
