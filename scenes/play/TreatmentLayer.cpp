// The play-area frame: scene skeleton, settings panel, navigation, sound switch, voice and
// appreciation lines and the next-button highlight. Shared by every treatment scene.

#include "scenes/play/TreatmentLayer.h"
#include "scenes/ScenePlans.h"
#include "scenes/play/kit.h"

#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/Settings.h"

#include <array>

namespace {

// The gear's place, and also where the closed panel's buttons wait and slide back to.
constexpr eng::Vec2 kGearPlace{70, 870};

// The patient's random voice lines, by a random value modulo 10.
constexpr std::array<const char*, 10> kVoices{{
    "Be carefull Doctor.m4a",
    "Can you help me please.m4a",
    "expression_shhaa.m4a",
    "Get rid of this pain doctor.m4a",
    "I need your Help.m4a",
    "Its Awful doctor.m4a",
    "Its helping Doctor.m4a",
    "Its Painfull Doctor.m4a",
    "My ear is Paining.m4a",
    "Something is wrong with my ear.m4a",
}};

// Where each panel button slides when the panel opens, with its ease-out rate and scale time.
struct PanelSlot {
    eng::Vec2 open;
    float rate;
    float scaleTime;
};
constexpr PanelSlot kHomeSlot{{210, 870}, 0.2f, 0.3f};
constexpr PanelSlot kSoundSlot{{322, 870}, 0.3f, 0.4f};
constexpr PanelSlot kMenuSlot{{440, 870}, 0.4f, 0.5f};
constexpr PanelSlot kPreviousSlot{{67, 734}, 0.3f, 0.4f};

} // namespace

// The base class is built first, and the scene's row is then looked up by the style's className.
// That row decides which navigation buttons exist and where they lead.
TreatmentLayer::TreatmentLayer(const TreatmentStyle& style)
    : PatientLayer(style), row_(earclinic::sceneRow(style.className)) {}

bool TreatmentLayer::Init_Frame() {
    // When the base init fails nothing else is touched, so callers must stop on false.
    if (!eng::Layer::init())
        return false;
    if (row_.emptiesCache)
        ScenePlans::clearTexturesFor(row_.name, Character_Selected);
    ScenePlans::prepare(row_.ahead, Character_Selected);
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    Reset_Patient();
    // The panel starts closed and ready for a tap, which matches the buttons being created at the
    // gear with scale 0.
    Setting_Open = 0;
    Setting_Busy = 0;
    Appreciation_Index = 1;
    return true;
}

void TreatmentLayer::Create_Frame_Particles() {
    Build_Particles({
        Particle(&Diamond_Particle, "Diamond_Particle", "Diamond.plist", {390, 440}, 5),
        Particle(&Sparcle_Particle, "Sparcle_Particle", "Sparcle.plist", {390, 440}, 6),
    });
    Create_Phase_Complete_Particles();
}

// ---- Settings panel ----------------------------------------------------------------------------

void TreatmentLayer::Create_Setting_Buttons() {
    Build_Stage({Sprite(&Setting_Button, "Setting_Button", "Setting.png", kGearPlace, 11)});
    // A row with no next destination gets no Next_Button; Previous_Button below follows the same
    // rule. Code that handles these two must therefore accept null.
    if (*row_.next.to)
        Build_Stage({Sprite(&Next_Button, "Next_Button", "next.png", {676, 870}, 10)});
    // The closed panel's buttons wait behind the gear at scale 0.
    Build_Stage({
        Sprite(&Home_Button, "Home_Button", "homee.png", kGearPlace, 10).Scaled(0),
        Sprite(&Sound_Button, "Sound_Button", "Sound_on.png", kGearPlace, 10).Scaled(0),
        Sprite(&Menu_Button, "Menu_Button", "menu.png", kGearPlace, 10).Scaled(0),
    });
    if (*row_.previous.to)
        Build_Stage({Sprite(&Previous_Button, "Previous_Button", "Previous.png", kGearPlace, 10)
                         .Scaled(0)});

    // The gear wobbles now and then so that a child finds it.
    Setting_Button->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(5), ZEBScaleTo::applyScale(0.2f, 0.8f, 1.1f),
        ZEBScaleTo::applyScale(0.2f, 1.1f, 0.8f), ZEBScaleTo::applyScale(0.3f, 0.8f, 1.1f),
        ZEBScaleTo::applyScale(0.2f, 1, 1), nullptr)));
}

void TreatmentLayer::Slide_Panel_Button(ZEBImage* button, eng::Vec2 to, float rate, float scaleTime,
                                        bool open) {
    // Previous_Button does not exist in every scene, so SettingAction can pass its handle without
    // checking.
    if (!button)
        return;
    // Move and scale run side by side: the move takes 0.1 s for every button, while the scale
    // takes the slot's own time.
    button->applyAction(
        ZEBSpawn::applySpawn(ZEBEaseOut::applyEaseOut(ZEBMoveTo::applyMove(0.1f, to.x, to.y), rate),
                             ZEBScaleTo::applyScale(scaleTime, open ? 1.0f : 0.0f), nullptr));
}

void TreatmentLayer::SettingAction() {
    // The gear is locked for 0.8 s, longer than the slowest slide (the menu button's 0.5 s
    // scaling), so a second tap cannot reverse the panel halfway. The unlock is an action of this
    // layer, so stopAllActions on the layer cancels it and leaves the gear locked.
    runAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(0.8f),
        ZEBCallFuncN::create(this, &TreatmentLayer::EnableSettingTouch), nullptr));
    // The direction is read before the flag flips. With Setting_Open 0, the flag becomes 1 and
    // Home_Button goes to (210, 870) at scale 1; the next call sends it back to (70, 870) at scale
    // 0.
    const bool open = Setting_Open == 0;
    Setting_Open = open ? 1 : 0;
    Setting_Busy = 1;
    const auto slide = [&](ZEBImage* button, const PanelSlot& slot) {
        Slide_Panel_Button(button, open ? slot.open : kGearPlace, slot.rate, slot.scaleTime, open);
    };
    slide(Home_Button, kHomeSlot);
    slide(Sound_Button, kSoundSlot);
    slide(Menu_Button, kMenuSlot);
    slide(Previous_Button, kPreviousSlot);
    eng::log("%d", static_cast<int>(Setting_Open));
}

void TreatmentLayer::EnableSettingTouch() {
    Setting_Busy = 0;
}

void TreatmentLayer::ShowSetting() {
    for (ZEBImage* button :
         {Setting_Button, Home_Button, Next_Button, Menu_Button, Sound_Button, Previous_Button})
        if (button)
            button->applyHidden(false);
}

// Changes visibility only: Setting_Open, places and scales stay, so ShowSetting brings the panel
// back as it was. Whether a hidden button still takes taps depends on the style's
// tapsCheckVisibility.
void TreatmentLayer::HideSetting() {
    for (ZEBImage* button :
         {Setting_Button, Home_Button, Next_Button, Menu_Button, Sound_Button, Previous_Button})
        if (button)
            button->applyHidden(true);
}

void TreatmentLayer::Apply_Sound_Image() {
    // Sound_Flag is true while the sound is off.
    Sound_Button->imageChange(Sound_Flag ? "Sound_off.png" : "Sound_on.png");
}

void TreatmentLayer::Toggle_Sound() {
    // The image is chosen from the old flag, the volumes from the new one. From false: the off
    // image shows, the flag becomes true and both volumes drop to 0. Moving the flip above this
    // line would show the wrong image.
    Sound_Button->imageChange(Sound_Flag ? "Sound_on.png" : "Sound_off.png");
    Sound_Flag = !Sound_Flag;
    ZEBSound::applyMusicVolume(Sound_Flag ? 0.0f : style_.soundOnMusic);
    ZEBSound::applyEffectsVolume(Sound_Flag ? 0.0f : style_.soundOnEffects);
    Settings::save(); // remembered for the next start
    // After the volume change, so that the click is silent when sound was just turned off.
    Play_Effect("Button.m4a");
}

// ---- Taps and navigation -----------------------------------------------------------------------

bool TreatmentLayer::Tapped(ZEBImage* button, bool anyBusy) const {
    // Relies on Touch_Point, so Take_Touch must have accepted the current touch first.
    if (!button || !button->boundingBox().containsPoint(Touch_Point))
        return false;
    if (style_.tapsCheckVisibility && !button->isVisible())
        return false;
    // A button with a running action refuses taps unless anyBusy is set. This keeps sliding panel
    // buttons from being hit; the gear passes true because its wobble never ends.
    return anyBusy || button->fetchRunAction() == 0;
}

void TreatmentLayer::Leave_To(const earclinic::SceneExit& exit) {
    // The order matters: the stop would cut off the click if it came later, and the click goes
    // through ZEBSound because Play_Effect is silent once the exit has begun.
    stopAllActions();
    Stop_Effects_For_Exit();
    ZEBSound::playEffect("Button.m4a");
    earclinic::leave(exit);
}

bool TreatmentLayer::Frame_Taps() {
    // The gear is tested first. When it is hit, SettingAction has already started the slides of
    // the buttons lying behind it before their own tests run.
    if (Setting_Busy == 0 && Tapped(Setting_Button, true)) {
        Play_Effect("Button.m4a");
        SettingAction();
    }
    if (Tapped(Home_Button, false))
        Leave_To(earclinic::kHomeExit);
    if (Tapped(Menu_Button, false))
        Leave_To(earclinic::kMenuExit);
    // After HighlightNext the next button pulses without end and so counts as busy; nextWhileBusy
    // decides whether it can be tapped then.
    if (Tapped(Next_Button, style_.nextWhileBusy)) {
        Leave_To(row_.next);
        if (*style_.nextSaying)
            ZEBSound::playEffect(style_.nextSaying); // the exit's own line, after its stop
    }
    // The style picks one of two places for this test, before or after the sound button, and the
    // opposite conditions keep it from running twice.
    if (!style_.previousAfterSound && Tapped(Previous_Button, false))
        Leave_To(row_.previous);
    if (Tapped(Sound_Button, false))
        Toggle_Sound();
    if (style_.previousAfterSound && Tapped(Previous_Button, false))
        Leave_To(row_.previous);
    return Go_On;
}

void TreatmentLayer::onBackKey() {
    // A held tool's looping sound must not follow the player into the selection screen.
    Stop_Effects_For_Exit();
    ZEBSound::playEffect("Button.m4a");
    ZEBNavigation::presentView(CharacterSelection::scene());
}

// ---- Touch bookkeeping -------------------------------------------------------------------------

bool TreatmentLayer::Follow_Finger() {
    // The other expressions place the eyeball themselves, so it follows the finger only while the
    // normal face shows.
    if (Normal_Face == 1)
        Start_Rotate_Eyeball();
    return Go_On;
}

bool TreatmentLayer::Release_Finger() {
    Stop_Rotate_Eyeball();
    return Go_On;
}

bool TreatmentLayer::Log_Touch_Up() {
    eng::log("POSX*%f,POSY*%f", static_cast<double>(Touch_Point.x),
             static_cast<double>(Touch_Point.y));
    return Go_On;
}

void TreatmentLayer::TapAction(ZEBImage* image) {
    // Ends a squash still running from an earlier tap, but also every other action on the image,
    // such as a glide or an endless loop. The new one takes 0.6 s and ends at scale 1, whatever
    // the scale was before.
    image->stopAllActions();
    image->applyAction(ZEBSequence::applySequence(ZEBScaleTo::applyScale(0.2f, 0.9f, 1.1f),
                                                  ZEBScaleTo::applyScale(0.2f, 1.1f, 0.9f),
                                                  ZEBScaleTo::applyScale(0.2f, 1, 1), nullptr));
}

// ---- Voices, praise and the end of the phase ---------------------------------------------------

void TreatmentLayer::Play_Random_Sound() {
    // A draw of 23 gives index 3, "Get rid of this pain doctor.m4a". The draw is made even after
    // an exit has silenced the layer, so it still advances the seeded source.
    Play_Effect(kVoices[Random_Bits() % kVoices.size()]);
}

void TreatmentLayer::PlayAppriciation() {
    // The index is kept in 1..5 by construction; clamp anyway so a stray value cannot read
    // outside the table.
    const int index = Appreciation_Index >= 1 && Appreciation_Index <= 5 ? Appreciation_Index : 1;
    Play_Effect(style_.appreciation[index - 1]);
    // Steps through the five lines in turn: index 5 plays entry 4 of the table and wraps to 1. A
    // stray 9 plays entry 0 and continues with 2.
    Appreciation_Index = index == 5 ? 1 : index + 1;
}

void TreatmentLayer::HighlightNext(float) {
    // Called by a timer until the phase is complete; the flag makes the celebration happen once,
    // and the timer is removed at the end.
    if (highlighted_ || !Phase_Complete())
        return;
    highlighted_ = true;
    // Only the pulse depends on the button: without one, the spoken line and the particles still
    // mark the end. The particles must have been created by then.
    if (Next_Button)
        Next_Button->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBScaleTo::applyScale(0.2f, 1.5f), ZEBScaleTo::applyScale(0.2f, 1.0f), nullptr)));
    Play_Effect(style_.completeSaying);
    Burst_Phase_Complete();
    ZEBTimer::ZEBUnschedule(this, &TreatmentLayer::HighlightNext);
}

// ---- Timers ------------------------------------------------------------------------------------

void TreatmentLayer::Schedule_Blink(float lowest, float span) {
    // The random part is drawn once per call, so it sets the timer's interval rather than varying
    // from blink to blink. With lowest 3 and span 2, a draw of 0.5 gives 4 s.
    ZEBTimer::ZEBSchedule(this, &TreatmentLayer::BlinkEyeExpression, lowest + Random_Unit() * span);
}

void TreatmentLayer::Schedule_Random_Voices() {
    // The interval lies between 15 and 20 s, drawn once here: 0.5 gives 17.5 s.
    ZEBTimer::ZEBSchedule(this, &TreatmentLayer::Play_Random_Sound, 15 + Random_Unit() * 5);
}

void TreatmentLayer::Schedule_Start_Faces(float hurtAfter, float normalAfter) {
    // A negative hurtAfter means no hurt face at the start. Both delays count from this call, so 1
    // and 3 show the hurt face for 2 s; normalAfter must be the larger for the normal face to come
    // last.
    if (hurtAfter >= 0)
        ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::HurtExpression, hurtAfter);
    ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::NormalExpression, normalAfter);
}

void TreatmentLayer::Schedule_Highlight() {
    // Scheduled without an interval, as HighlightNext checks for completion itself and removes the
    // timer when done.
    ZEBTimer::ZEBSchedule(this, &TreatmentLayer::HighlightNext);
}
