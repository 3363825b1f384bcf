#pragma once
// TreatmentLayer: the play-area frame around the patient, shared by every treatment scene.
//
// A treatment scene's screen is a TreatmentLayer subclass. The patient comes from PatientLayer;
// the frame adds the settings gear with its sliding panel of home, sound, menu and, where the
// scene has one, previous; the next button; the back key; the patient's random voice lines; the
// rotating appreciation lines; the next-button highlight once the phase is complete; the step and
// phase particle bursts. What differs between the scenes is data: the TreatmentStyle handed to
// the constructor.
//
// A subclass builds its own stage and tools and calls the builders here from its initialiser,
// in its own order:
//
//     bool PlayArea_2::init() {
//         if (!Init_Frame())           // base layer, texture cache, back key and touches
//             return false;
//         Create_Sprites();            // the stage; creates Ear_Layer first
//         Create_Character();          // patient
//         Initialize_Points();
//         Create_Setting_Buttons();    // frame
//         Create_Particles();          // Create_Frame_Particles() plus the phase's own
//         ...timers...
//         Apply_Sound_Image();
//         return true;
//     }
//
// Touch handlers of a subclass start with Take_Touch(touches) and run their blocks with
// Run_Blocks (StageLayer); the move and up handlers begin with Follow_Finger and
// Release_Finger, the down handler with Frame_Taps. Every block returns Go_On or End_Handler.
//
// Sounds: inside a tool block "stop all sound effects" is Stop_Tool_Sounds(), which leaves the
// spoken lines playing; the frame's exits (home, menu, next, previous, back key) stop everything
// with Stop_Effects_For_Exit(), and the scene plays its effects through Play_Effect(), so that
// nothing it runs during the cross-fade is heard in the next scene.
//
// Lifetime: every sprite, layer and particle system is a child of this layer (or of one of its
// layers) and dies with it; the member pointers are non-owning handles. Every member node is
// named after its member (setName), so that scripts can find it.

#include "scenes/SceneTable.h"
#include "scenes/play/PatientLayer.h"

#include <cstdint>

namespace eng {
class Node;
class ParticleSystem;
} // namespace eng

class TreatmentLayer : public PatientLayer {
public:
    explicit TreatmentLayer(const TreatmentStyle& style);

    // Builds the gear, the panel buttons (home, sound, menu, and previous when the scene's row has
    // a previous scene) and the next button (when it has a next one).
    void Create_Setting_Buttons();
    // Opens or closes the settings panel; the gear then ignores taps for 0.8 s.
    void SettingAction();
    // Ends the gear's busy time.
    void EnableSettingTouch();
    // Makes gear and panel buttons visible / invisible; the panel state is unchanged.
    void ShowSetting();
    void HideSetting();
    // The squash animation of a tool that was just picked up.
    void TapAction(ZEBImage* image);
    // One of the ten random voice lines.
    void Play_Random_Sound();
    // The next appreciation line of the style's five, in turn.
    void PlayAppriciation();
    // Per-frame: once Phase_Complete() holds, the next button pulses, the phase-complete line
    // plays and the three bursts go off, once; then the check unschedules itself.
    void HighlightNext(float dt);
    // Back key: back to the character selection at once.
    void onBackKey() override;

    // Timer entries of the operations above (timers hand the elapsed time).
    void Play_Random_Sound(float) { Play_Random_Sound(); }
    void EnableSettingTouch(eng::Node*) { EnableSettingTouch(); }

protected:
    // First initialiser steps: the base layer, the texture cache (when the style empties it),
    // back key and touches, and the frame's and patient's starting state. False when the base
    // layer fails.
    bool Init_Frame();
    // The step and phase-complete particle systems, stopped.
    void Create_Frame_Particles();
    // The sound button shows the current Sound_Flag.
    void Apply_Sound_Image();
    // Schedules BlinkEyeExpression with an interval drawn from [lowest, lowest + span).
    void Schedule_Blink(float lowest, float span);
    // Schedules Play_Random_Sound with an interval drawn from [15, 20).
    void Schedule_Random_Voices();
    // Schedules HurtExpression and NormalExpression once, after the given delays (no hurt face
    // when hurtAfter is negative).
    void Schedule_Start_Faces(float hurtAfter, float normalAfter);
    // Schedules HighlightNext every frame.
    void Schedule_Highlight();

    // Blocks every handler starts with. Move: the eyeball follows while the normal face shows.
    // Up: the eyeball goes back to rest. Down: gear, home, menu, next, previous and sound taps,
    // in the style's order. Each goes on to the tool blocks.
    bool Follow_Finger();
    bool Release_Finger();
    bool Frame_Taps();
    // Logs the touch of an up handler; the last block of every up handler.
    bool Log_Touch_Up();

    // Whether the phase's completion flags are all set (HighlightNext waits for it).
    virtual bool Phase_Complete() const { return false; }

    // Leaves the scene through the frame: stops the layer's actions and every sound effect (a
    // tool's looping sound would otherwise play on into the next scene, where nothing stops it),
    // clicks, and takes the exit.
    void Leave_To(const earclinic::SceneExit& exit);
    // This scene's row of the scene table: its next and previous scenes.
    const earclinic::SceneRow& Row() const { return row_; }
    // Whether a tap on button counts: inside its box, visible (when the style looks at
    // visibility) and, unless anyBusy, no action running on it.
    bool Tapped(ZEBImage* button, bool anyBusy) const;

public:
    ZEBImage* Setting_Button = nullptr;              // the gear
    ZEBImage* Home_Button = nullptr;                 // panel: to the title
    ZEBImage* Sound_Button = nullptr;                // panel: sound on / off
    ZEBImage* Menu_Button = nullptr;                 // panel: to the character selection
    ZEBImage* Previous_Button = nullptr;             // panel: previous scene (null when none)
    ZEBImage* Next_Button = nullptr;                 // next scene (null when none)
    std::int32_t Setting_Open = 0;                   // 0 closed, 1 open
    std::int32_t Setting_Busy = 0;                   // 1 for 0.8 s after a gear tap
    std::int32_t Appreciation_Index = 1;             // 1 to 5, the line to play next
    eng::ParticleSystem* Diamond_Particle = nullptr; // step complete
    eng::ParticleSystem* Sparcle_Particle = nullptr; // step complete

protected:
    bool highlighted_ = false; // the phase-complete highlight has run

private:
    const earclinic::SceneRow& row_; // found by the style's class name
    // Moves a panel button out to its open place or back behind the gear.
    void Slide_Panel_Button(ZEBImage* button, eng::Vec2 to, float rate, float scaleTime, bool open);
    // The sound button's tap.
    void Toggle_Sound();
};
