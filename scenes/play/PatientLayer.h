#pragma once
// PatientLayer: the patient that every treatment scene shows, built from Character_Selected.
//
// The patient is drawn in two layers of the scene layer: the character layer (face, eye parts,
// eyebrow, hair; z 1) and the ear layer (the big ear and everything the phase lays on it; z 3),
// which the scene's stage builder creates first. Five expressions change the face: normal,
// blink, hurt, hurt with closing eyes, happy; the eyeball leans toward the finger while the
// normal face shows.
//
//     Ear_Layer = Add_Layer("Ear_Layer", 3);   // in the stage builder
//     Create_Character();
//     Initialize_Points();
//
// What differs between the scenes (hair places, ear sizes, blink timing) comes from the scene's
// TreatmentStyle. The members are the scene's and bear their names in every treatment scene.

#include "scenes/play/StageLayer.h"
#include "scenes/play/TreatmentStyle.h"

#include <cstdint>

class ZEBArray;

class PatientLayer : public StageLayer {
public:
    explicit PatientLayer(const TreatmentStyle& style);
    ~PatientLayer() override;

    const char* className() const override { return style_.className; }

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
    // Pained face with the eyes closing; NormalExpression opens them again.
    void HurtEyecloseExpression();
    // Smiling face; the eyeball lifts and grows a little.
    void HappyExpression();
    // The eyeball leans a hundredth of the way from its rest place toward Touch_Point.
    void Start_Rotate_Eyeball();
    // The eyeball glides back to its rest place in 0.1 s.
    void Stop_Rotate_Eyeball();

    // Timer entries of the operations above (timers hand the elapsed time).
    void NormalExpression(float) { NormalExpression(); }
    void BlinkEyeExpression(float) { BlinkEyeExpression(); }
    void HurtExpression(float) { HurtExpression(); }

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
        Hair_Point;                  // rest places
    std::int32_t Normal_Face = 1;    // 1 while the normal face shows: blinks and eye follow
    bool Happy_Face = false;         // the happy face shows
    bool Hurt_Face = false;          // the hurt face shows
    bool Hurt_Eyeclose_Face = false; // the hurt face with closed eyes shows

protected:
    // The patient's starting state, before it is built.
    void Reset_Patient();

    const TreatmentStyle& style_;        // this scene's differences; a static table of the subclass
    ZEBArray* eyeCloseFrames_ = nullptr; // eyelid frames 1 to 4, owned
    ZEBArray* eyeOpenFrames_ = nullptr;  // eyelid frames 4 to 1, owned

private:
    // Runs the eyelid frames of one of the two lists, delay seconds each.
    void Play_Eyelid(ZEBArray* frames, float delay);
    // Swaps face and eyebrow to expression n (1 happy, 2 normal, 3 hurt).
    void Show_Expression(int n);
    // The eyeball stops and shrinks a little, as it does in pain.
    void Wince_Eyeball();
};
