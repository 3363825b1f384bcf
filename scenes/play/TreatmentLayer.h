#pragma once
// The patient and the play-area frame that every treatment scene shares.
//
// A treatment scene's screen is a TreatmentLayer subclass. The base owns the patient (the face
// parts on the character layer, the big ear on the ear layer, the four expressions and the
// eyeball that follows the finger) and the frame around the treatment (the settings gear with
// its sliding panel of home, sound, menu and, where the scene has one, previous; the next
// button; the back key; the patient's random voice lines; the rotating appreciation lines; the
// next-button highlight once the phase is complete; the step and phase particle bursts).
// What differs between the scenes is data: the TreatmentStyle handed to the constructor.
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
// Touch handlers of a subclass start with Take_Touch(touches), which fills Touch_Point and
// Previous_Touch_Point, and the move and up handlers then call Follow_Finger() and
// Release_Finger() for the eyeball; the down handler calls Frame_Taps() before its tools.
//
// Lifetime: every sprite, layer and particle system is a child of this layer (or of one of its
// layers) and dies with it; the member pointers are non-owning handles. Every member node is
// named after its member (setName), so that scripts can find it.

#include "engine/geometry.h"
#include "engine/layer.h"
#include "scenes/play/TreatmentStyle.h"

#include <cstdint>

class ZEBArray;
class ZEBImage;
class ZEBLayer;
namespace eng {
class Node;
class ParticleSystem;
class TouchSet;
} // namespace eng

class TreatmentLayer : public eng::Layer {
public:
    explicit TreatmentLayer(const TreatmentStyle& style);
    ~TreatmentLayer() override;

    const char* className() const override { return style_.className; }

    // ---- Patient -------------------------------------------------------------------------------

    // Builds the character layer (face, eye parts, eyebrow, hair) and the ear parts on Ear_Layer,
    // which the stage builder must have created.
    void Create_Character();
    // Saves the rest places of the eyeball, white part, eyelid, eyebrow, face and hair.
    void Initialize_Points();
    // Normal face and an opening eye; does nothing while the normal face already shows.
    void NormalExpression();
    // One blink: the eye closes, and the normal face comes back after the style's delay.
    // Skipped while the face is not the normal one (hurt, happy or already blinking).
    void BlinkEyeExpression();
    // Pained face; the eyeball shrinks a little.
    void HurtExpression();
    // Smiling face; the eyeball lifts and grows a little.
    void HappyExpression();
    // The eyeball leans a hundredth of the way from its rest place toward Touch_Point.
    void Start_Rotate_Eyeball();
    // The eyeball glides back to its rest place in 0.1 s.
    void Stop_Rotate_Eyeball();

    // ---- Frame ---------------------------------------------------------------------------------

    // Builds the gear, the panel buttons (home, sound, menu, and previous when the style has a
    // previous scene) and the next button (when the style has a next scene).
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
    void NormalExpression(float) { NormalExpression(); }
    void BlinkEyeExpression(float) { BlinkEyeExpression(); }
    void HurtExpression(float) { HurtExpression(); }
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
    // Schedules HurtExpression and NormalExpression once, after the given delays.
    void Schedule_Start_Faces(float hurtAfter, float normalAfter);
    // Schedules HighlightNext every frame.
    void Schedule_Highlight();

    // Takes one touch of the set into Touch_Point and Previous_Touch_Point; false for an empty set.
    bool Take_Touch(const eng::TouchSet& touches);
    // Move handler: the eyeball follows while the normal face shows.
    void Follow_Finger();
    // Up handler: the eyeball goes back to rest.
    void Release_Finger();
    // Down handler: gear, home, menu, next, previous and sound taps, in the style's order.
    void Frame_Taps();
    // Logs the touch of an up handler.
    void Log_Touch_Up();

    // Whether the phase's completion flags are all set (HighlightNext waits for it).
    virtual bool Phase_Complete() const { return false; }

    // Leaves the scene through the frame: stops the layer's actions and every sound effect (a
    // tool's looping sound would otherwise play on into the next scene, where nothing stops it),
    // clicks, and presents the scene with a 0.2 s cross-fade.
    void Leave_To(TreatmentStyle::SceneMaker target);

    // Creates a sprite from file at (x, y) on parent with z-order z, named name.
    ZEBImage* Add_Image(eng::Node* parent, const char* name, const char* file, float x, float y,
                        int z);
    // Creates a stopped particle system from file at (x, y), scale 1, on this layer.
    eng::ParticleSystem* Add_Particle(const char* name, const char* file, float x, float y, int z);
    // Restarts a particle system from the start of its emission.
    static void Burst(eng::ParticleSystem* particle);
    // A uniform value in [0, 1) from the engine's seeded source.
    static float Random_Unit();
    // A uniform 32-bit value from the engine's seeded source.
    static std::uint32_t Random_Bits();

    // Whether a tap on button counts: inside its box, visible (when the style looks at
    // visibility) and, unless anyBusy, no action running on it.
    bool Tapped(ZEBImage* button, bool anyBusy) const;

public:
    // ---- Patient members -----------------------------------------------------------------------
    ZEBLayer* Character_Layer = nullptr; // face parts, z 1
    ZEBLayer* Ear_Layer = nullptr;       // ear parts and the phase's treatment objects, z 3
    ZEBImage* Face = nullptr;            // changes with the expression
    ZEBImage* White_Part = nullptr;      // white of the eye
    ZEBImage* Eyeball = nullptr;         // pupil, follows the finger
    ZEBImage* Eye_Animation = nullptr;   // eyelid, four frames from open to closed
    ZEBImage* Eyebrow = nullptr;         // changes with the expression
    ZEBImage* Hair = nullptr;            // place depends on the character
    ZEBImage* Ear_Big = nullptr;         // the big ear
    ZEBImage* Ear_Black_Part = nullptr;  // the dark canal (null where the style has none)
    ZEBImage* Ear_Inner_Part = nullptr;  // inner ear, the touch target of some tools
    eng::Vec2 Eyeball_Point, White_Part_Point, Eye_Animation_Point, Eyebrow_Point, Face_Point,
        Hair_Point;               // rest places
    std::int32_t Normal_Face = 1; // 1 while the normal face shows: blinks and eye follow
    bool Happy_Face = false;      // the happy face shows
    bool Hurt_Face = false;       // the hurt face shows
    eng::Vec2 Touch_Point;        // the touch being handled, scene coordinates

    // ---- Frame members -------------------------------------------------------------------------
    eng::Vec2 Previous_Touch_Point;                  // that touch's previous location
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
    eng::ParticleSystem* Phase_Complete_Particle1 = nullptr; // phase complete, top
    eng::ParticleSystem* Phase_Complete_Particle2 = nullptr; // phase complete, bottom
    eng::ParticleSystem* Phase_Complete_Particle3 = nullptr; // phase complete, middle

protected:
    const TreatmentStyle& style_;        // this scene's differences; a static table of the subclass
    bool highlighted_ = false;           // the phase-complete highlight has run
    ZEBArray* eyeCloseFrames_ = nullptr; // eyelid frames 1 to 4, owned
    ZEBArray* eyeOpenFrames_ = nullptr;  // eyelid frames 4 to 1, owned

private:
    // Runs the eyelid frames of one of the two lists, delay seconds each.
    void Play_Eyelid(ZEBArray* frames, float delay);
    // Swaps face and eyebrow to expression n (1 happy, 2 normal, 3 hurt).
    void Show_Expression(int n);
    // Moves a panel button out to its open place or back behind the gear.
    void Slide_Panel_Button(ZEBImage* button, eng::Vec2 to, float rate, float scaleTime, bool open);
    // The sound button's tap.
    void Toggle_Sound();
};
