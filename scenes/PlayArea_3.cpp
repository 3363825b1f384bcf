// PlayArea_3: the scene object, its stage table and the order of the tool blocks in each
// handler. The tools themselves are in scenes/play/phase3_tools.cpp.

#include "scenes/PlayArea_3.h"

#include "scenes/play/kit.h"
#include "scenes/play/phase3_layout.h"

namespace {

// Built like a table of differences: whatever is not set here stays as Later_Treatment_Style()
// gave it. The sound levels are the reverse of PlayArea_2's, with music at 1.0 and effects at 0.5.
const TreatmentStyle kStyle = [] {
    TreatmentStyle style = Later_Treatment_Style();
    style.className = "PlayArea_3";
    style.appreciation[0] = "Clever.m4a";
    style.appreciation[1] = "Cool.m4a";
    style.appreciation[2] = "You are super.m4a";
    style.appreciation[3] = "Super Job.m4a";
    style.appreciation[4] = "Very Good.m4a";
    style.soundOnMusic = 1.0f;
    style.soundOnEffects = 0.5f;
    style.nextSaying = "you are amazing DOc.m4a";
    style.tapsCheckVisibility = false;
    style.nextWhileBusy = false;
    return style;
}();

} // namespace

eng::Scene* PlayArea_3::scene() {
    return eng::sceneWith<PlayArea_3>();
}

PlayArea_3* PlayArea_3::create() {
    return eng::createInitialised<PlayArea_3>();
}

// The homes are plain places and need no sprites, so they can be set before init() runs. They are
// the same constants the stage table uses for the buttons, which keeps each button's first place
// and its tool's home equal.
PlayArea_3::PlayArea_3() : TreatmentLayer(kStyle) {
    Ice.Home = phase3::kIceHome;
    Spray.Home = phase3::kSprayHome;
    Dropper.Home = phase3::kDropperHome;
    Magnifier.Home = phase3::kMagnifierHome;
}

bool PlayArea_3::init() {
    // On failure nothing has been scheduled on this layer yet, and create() returns null.
    if (!Init_Frame())
        return false;
    Create_Sprites();
    // Has to follow Create_Sprites: until then Dropper_Shadow is nullptr and the tool would have
    // no outline to work with.
    Dropper.Bind(phase3::kDropperStyle, Dropper_Shadow);
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    // No wince at the start: the normal face is only re-asserted after 2 s.
    Schedule_Start_Faces(-1, 2);
    Schedule_Blink(7, 8);
    // The callback uses Magnifier.Button, so it is scheduled only after the stage exists. It
    // watches the count by itself, and no treatment has to wake the glass.
    ZEBTimer::ZEBSchedule(this, &PlayArea_3::ActivateMagnifineGlasses);
    ZEBTimer::ZEBScheduleOnce(this, &PlayArea_3::Play_Start_Vocal, 2.5f);
    Schedule_Random_Voices();
    Apply_Sound_Image();
    return true;
}

// ---- Stage -------------------------------------------------------------------------------------

void PlayArea_3::Create_Sprites() {
    using namespace phase3;
    // Created ahead of the table because the four swelling sprites name it in On().
    Ear_Layer = Add_Layer("Ear_Layer", 3);
    // Anchors decide which edge stays still when a sprite is scaled. Dropper_Liquid is held at its
    // bottom edge, so its level sinks from the top as it shrinks; Falling_Drop is held at its top
    // edge, so it grows downwards from its place, starting at scale 0. Only the magnifier's button
    // starts half transparent; the three treatment tools are ready at once.
    Build_Stage({
        Sprite(&Background, "Background", "Playarea_Background.png", {384, 512}, 0),
        Sprite(&Shelf, "Shelf", "Shelf.png", {385, 36}, 10),
        Sprite(&Ice.Button, "Ice_Button", "Ice.png", kIceHome, 15),
        Sprite(&Spray.Button, "Spray_Button", "Spray.png", kSprayHome, 15).Flipped_X(),
        Sprite(&Dropper.Button, "Dropper_Button", "Dropper.png", kDropperHome, 15),
        // Asleep until the three treatments are done.
        Sprite(&Magnifier.Button, "Magnifier_Button", "MagnifyingGlass.png", kMagnifierHome, 15)
            .Opacity(127),
        Sprite(&Ice.Move, "Ice_Move", "ICE_move.png", kOffScreen, 30),
        Sprite(&Dropper.Move, "Dropper_Move", "Dropper.png", kOffScreen, 30),
        Sprite(&Spray.Move, "Spray_Move", "sPRAY].png", kOffScreen, 30),
        Sprite(&Magnifier.Move, "Magnifier_Move", "Magnifying_glass.png", kOffScreen, 30),
        Sprite(&Dropper_Glass, "Dropper_Glass", "Dropper_glass.png", kOffScreen, 30),
        Sprite(&Dropper_Top, "Dropper_Top", "Dropper_Top.png", kOffScreen, 30),
        Sprite(&Dropper_Liquid, "Dropper_Liquid", "Dropper_liquid.png", kOffScreen, 29)
            .Anchored(0.5f, 0),
        Sprite(&Viewer, "Viewer", "Black_display.png", kOffScreen, 30),

        Sprite(&Small_Swell, "Small_Swell", "small_swell.png", {442.9f, 301.2f}, 21).On(Ear_Layer),
        Sprite(&Big_Swell, "Big_Swell", "big_swell.png", {441.9f, 315.3f}, 22).On(Ear_Layer),
        Sprite(&Orange_Swell, "Orange_Swell", "orange_swell.png", {442.9f, 304.3f}, 23)
            .On(Ear_Layer),
        Sprite(&Swell_Dots, "Swell_Dots", "swell_dots.png", {440.8f, 306.2f}, 24).On(Ear_Layer),

        Sprite(&Dropper_Shadow, "Dropper_Shadow", "Dropper_black.png", {490.819763f, 480.013519f},
               24)
            .Opacity(170)
            .Hidden(),
        Sprite(&Play_Sign, "Play_Sign", "PLay_buttonblack.png", {369.033356f, 441.111023f}, 24)
            .Scaled(1.1f)
            .Hidden(),
        Sprite(&Hint_Arrow, "Hint_Arrow", "arrow_up.png", kHintArrowRest, 31).Flipped_X().Hidden(),
        Sprite(&Torch, "Torch", "torch_on.png", {520.861145f, 728.55719f}, 20).Rotated(-50),
        Sprite(&Torch_Light, "Torch_Light", "torch_light.png", {409.989014f, 552.847595f}, 20)
            .Rotated(-50),
        Sprite(&Falling_Drop, "Falling_Drop", "Drop_dropper.png", {487.902069f, 386.215271f}, 20)
            .Anchored(0.5f, 1)
            .Scaled(0),
    });
}

// The size is set after Build_Particles, which fills the pointer. The negative width makes the box
// reach left: with the emitter at (400, 300) it covers x 250 to 400 and y 300 to 350. Code that
// tests it must allow for a width below zero.
void PlayArea_3::Create_Particles() {
    Create_Frame_Particles();
    Build_Particles(
        {Particle(&Spray_Particle, "Spray_Particle", "Phase3Spray.plist", {-200, -200}, 21)});
    // The mist's box, tested against the big swelling: from 150 left of the emitter to it, and
    // from it to 50 above.
    Spray_Particle->setContentSize({-150, 50});
}

void PlayArea_3::DoParticles() {
    Burst(Diamond_Particle);
    Burst(Sparcle_Particle);
}

void PlayArea_3::Play_Start_Vocal(float) {
    Play_Effect("Will all the things be ok.m4a");
}

void PlayArea_3::ActivateMagnifineGlasses(float) {
    // A test for equality, so the count must stop exactly on kTreatments: each treatment may be
    // counted only once. A count that jumped past it would leave the glass asleep.
    if (Treatments_Done != phase3::kTreatments)
        return;
    Magnifier.Button->applyAlpha(255);
    // One pulse of 0.4 s that ends at scale 1.0, the size the button was built with.
    Magnifier.Button->applyAction(ZEBSequence::applySequence(
        ZEBScaleTo::applyScale(0.2f, 1.2f), ZEBScaleTo::applyScale(0.2f, 1.0f), nullptr));
    // Without this the check would pass again on the next frame and start another pulse each time.
    // The target and method must be the same pair that init() scheduled.
    ZEBTimer::ZEBUnschedule(this, &PlayArea_3::ActivateMagnifineGlasses);
}

// ---- Touch handlers: the blocks in their fixed order -------------------------------------------

void PlayArea_3::onTouchesBegan(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Squeezing the dropper and tapping the viewer have blocks only in this handler, so both act
    // as the finger lands, with nothing to follow or release later.
    Run_Blocks<PlayArea_3>({&PlayArea_3::Frame_Taps, &PlayArea_3::Ice_Down, &PlayArea_3::Spray_Down,
                            &PlayArea_3::Dropper_Down, &PlayArea_3::Squeeze_Down,
                            &PlayArea_3::Magnifier_Down, &PlayArea_3::Viewer_Down});
}

void PlayArea_3::onTouchesMoved(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Every block that lets the handler go on passes the same touch to the next, so the eye
    // follows the finger even while a tool is being moved.
    Run_Blocks<PlayArea_3>({&PlayArea_3::Follow_Finger, &PlayArea_3::Ice_Move_Block,
                            &PlayArea_3::Spray_Move_Block, &PlayArea_3::Dropper_Move_Block,
                            &PlayArea_3::Magnifier_Move_Block});
}

void PlayArea_3::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // The eyeball is released before any tool is put back. Magnifier_Up comes last, so the
    // treatment tools settle their states before the glass does.
    Run_Blocks<PlayArea_3>({&PlayArea_3::Release_Finger, &PlayArea_3::Log_Touch_Up,
                            &PlayArea_3::Ice_Up, &PlayArea_3::Spray_Up, &PlayArea_3::Dropper_Up,
                            &PlayArea_3::Magnifier_Up});
}

// Passes the touches on untouched; onTouchesEnded does the Take_Touch check.
void PlayArea_3::onTouchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch lets go of whatever it held, as a lifted finger does.
    onTouchesEnded(touches);
}
