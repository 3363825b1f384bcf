// Playarea_3_Ending: the scene object, its stage table and the order of the blocks in each
// handler. The torch, the gear and the pinch are in scenes/play/scan_tools.cpp.

#include "scenes/Playarea_3_Ending.h"

#include "scenes/play/kit.h"

#include <string>

// The ad unit identifier is a build setting, never a literal here: scenes/CMakeLists.txt passes
// the cache variable EARCLINIC_AD_UNIT_ID (a placeholder by default) to this file alone.
#ifndef EARCLINIC_AD_UNIT_ID
#error "EARCLINIC_AD_UNIT_ID comes from the build (scenes/CMakeLists.txt)"
#endif

namespace {

const TreatmentStyle kStyle = [] {
    TreatmentStyle style = Later_Treatment_Style();
    style.className = "Playarea_3_Ending";
    style.soundOnMusic = 0.5f;
    style.soundOnEffects = 1.0f;
    style.hair[3] = {367.088226f, 437.220764f};
    style.previousAfterSound = true;
    // Nothing here hides the buttons.
    style.tapsCheckVisibility = false;
    return style;
}();

constexpr const char* kAdRequest = "admob" EARCLINIC_AD_UNIT_ID;

} // namespace

eng::Scene* Playarea_3_Ending::scene() {
    return eng::sceneWith<Playarea_3_Ending>();
}

Playarea_3_Ending* Playarea_3_Ending::create() {
    return eng::createInitialised<Playarea_3_Ending>();
}

const char* Playarea_3_Ending::Ad_Request() {
    return kAdRequest;
}

Playarea_3_Ending::Playarea_3_Ending() : TreatmentLayer(kStyle) {}

bool Playarea_3_Ending::init() {
    if (!Init_Frame())
        return false;
    // Handed over and forgotten: the host's answer is neither awaited nor read.
    eng::Director::instance().host().openURL(kAdRequest);
    Machine_State = 0;
    Torch_Done = 0;
    Pinch_Done = 0;
    Machine_Sound_On = false;
    Ear_Tap_On = false;
    Create_Sprites();
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    Schedule_Start_Faces(-1, 2);
    Schedule_Blink(5, 5);
    Apply_Sound_Image();
    return true;
}

// ---- Stage -------------------------------------------------------------------------------------

void Playarea_3_Ending::Create_Sprites() {
    Build_Stage({
        Sprite(&Background, "Background", "Playarea_Background.png", {384, 512}, 0),
        Sprite(&Shelf, "Shelf", "Shelf.png", {385, 36}, 10),
    });
    Ear_Layer = Add_Layer("Ear_Layer", 3);
    // The machine waits off screen to the left, its two pieces far below and left.
    Build_Stage({
        Sprite(&Torch, "Torch", "torch_on.png", {520.861145f, 728.55719f}, 20).Rotated(-50),
        Sprite(&Torch_Light, "Torch_Light", "torch_light.png", {410.961578f, 555.873352f}, 20)
            .Rotated(-50),
        Sprite(&Torch_Arrow, "Torch_Arrow", "arrow_up.png", {535, 700}, 20).Rotated(-90),
        Sprite(&Gear_Arrow, "Gear_Arrow", "arrow_up small.png", {176.466019f, 349.257904f}, 20)
            .Flipped_X()
            .Hidden(),
        Sprite(&Pinch_Arrow2, "Pinch_Arrow2", "arrow_up small.png", {470.936249f, 318.352051f}, 30)
            .Rotated(225)
            .Hidden(),
        Sprite(&Pinch_Arrow1, "Pinch_Arrow1", "arrow_up small.png", {269.291687f, 555.873352f}, 30)
            .Rotated(45)
            .Hidden(),
        Sprite(&Machine_Base, "Machine_Base", "Base.png", {-121, 234}, 15),
        Sprite(&Machine_Gear, "Machine_Gear", "gear.png", {-175, 309}, 15),
        Sprite(&Machine_Handle, "Machine_Handle", "Handle.png", {-389.024902f, 411.069641f}, 15)
            .Anchored(0.92f, 0.15f),
        Sprite(&Machine_Top, "Machine_Top", "mACHINE.png", {152.476151f, -694.62561f}, 30)
            .Anchored(0.18f, 0.45f)
            .Rotated(-140),
        Sprite(&Machine_Bottom, "Machine_Bottom", "mACHINE.png", {-627.626831f, 172.683838f}, 30)
            .Anchored(0.18f, 0.45f)
            .Rotated(40),
    });
    // It jumps up and glides down beside the torch.
    Torch_Arrow->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBMoveBy::applyMove(0, 0, 30), ZEBMoveBy::applyMove(1, 0, -30), nullptr)));
}

void Playarea_3_Ending::Create_Particles() {
    Create_Frame_Particles();
    Build_Particles(
        {Particle(&Blast_Particle, "Blast_Particle", "BlastParticle.plist", {-200, -200}, 20)});
}

// ---- Touch handlers: the blocks in their fixed order -------------------------------------------

void Playarea_3_Ending::onTouchesBegan(const eng::TouchSet& touches) {
    if (Take_Touch(touches))
        Run_Blocks<Playarea_3_Ending>({&Playarea_3_Ending::Frame_Taps,
                                       &Playarea_3_Ending::Torch_Down,
                                       &Playarea_3_Ending::Ear_Tap_Down});
}

void Playarea_3_Ending::onTouchesMoved(const eng::TouchSet& touches) {
    if (Take_Touch(touches))
        Run_Blocks<Playarea_3_Ending>(
            {&Playarea_3_Ending::Log_Touch_Count, &Playarea_3_Ending::Pinch_Move,
             &Playarea_3_Ending::Follow_Finger, &Playarea_3_Ending::Gear_Move});
}

void Playarea_3_Ending::onTouchesEnded(const eng::TouchSet& touches) {
    if (Take_Touch(touches))
        Run_Blocks<Playarea_3_Ending>(
            {&Playarea_3_Ending::Release_Finger, &Playarea_3_Ending::Machine_Sound_Up,
             &Playarea_3_Ending::Ear_Tap_Up, &Playarea_3_Ending::Log_Touch_Up});
}

void Playarea_3_Ending::onTouchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch lets go of the gear as a lifted finger does: the machine loop stops.
    onTouchesEnded(touches);
}
