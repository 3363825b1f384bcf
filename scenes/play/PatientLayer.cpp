/*
 * Assembles the patient from layered images, then shows moods by swapping the face and eyebrow,
 * playing eyelid frames and moving or scaling the eyeball. Reset_Patient has to run before an
 * eyelid is played, because it makes the frame lists, and the saved rest points must exist before
 * the eyeball is sent back to them. Normal_Face is the gate between the expressions: a blink
 * starts only at 1, the return to normal acts only at 0, and the hurt and happy faces set it to 0.
 * A blink comes back through a timer that calls NormalExpression.
 */
#include "scenes/play/PatientLayer.h"

#include "scenes/Globals.h"
#include "scenes/play/kit.h"

#include <string>

namespace {

// Expression images: 1 happy, 2 normal (also the image at creation), 3 hurt.
std::string faceImage(int expression) {
    return ZEBString::format("char%d_face_%d.png", static_cast<int>(Character_Selected),
                             expression);
}

std::string eyebrowImage(int expression) {
    return ZEBString::format("char%d_eyebrow%d.png", static_cast<int>(Character_Selected),
                             expression);
}

std::string hairImage() {
    return ZEBString::format("char%d_hair.png", static_cast<int>(Character_Selected));
}

} // namespace

PatientLayer::PatientLayer(const TreatmentStyle& style) : style_(style) {}

PatientLayer::~PatientLayer() {
    // The lists exist only once Reset_Patient has run, so a patient that was never reset has
    // nothing to release.
    if (eyeCloseFrames_)
        eyeCloseFrames_->release();
    if (eyeOpenFrames_)
        eyeOpenFrames_->release();
}

void PatientLayer::Reset_Patient() {
    Normal_Face = 1;
    Happy_Face = false;
    Hurt_Face = false;
    Hurt_Eyeclose_Face = false;
    // The flags are reset on each call, but the lists are built once and kept, so resetting again
    // neither leaks nor duplicates frames. Testing one list is enough because both are created
    // together.
    if (!eyeCloseFrames_) {
        eyeCloseFrames_ = new ZEBArray();
        eyeOpenFrames_ = new ZEBArray();
        for (int n = 1; n <= 4; ++n) {
            eyeCloseFrames_->setObject(ZEBString::stringWithFormat("char1_eye_ani_%d.png", n));
            // The opening list is the closing list reversed: n = 1 stores frame 4 and n = 4 stores
            // frame 1.
            eyeOpenFrames_->setObject(ZEBString::stringWithFormat("char1_eye_ani_%d.png", 5 - n));
        }
    }
}

void PatientLayer::Create_Character() {
    Character_Layer = Add_Layer("Character_Layer", 1);

    // All characters use the char1 white part and eyelid; only the first has its own pupil.
    const char* eyeball = Character_Selected == 1 ? "char1_eye_ball.png" : "char2_eye_ball.png";
    // The stage rows hold only character pointers, so these strings are kept in locals that
    // outlive the Build_Stage call.
    const std::string face = faceImage(2);
    const std::string eyebrow = eyebrowImage(2);
    const std::string hair = hairImage();
    Build_Stage({
        Sprite(&Face, "Face", face.c_str(), {477, 382}, 1).On(Character_Layer),
        Sprite(&White_Part, "White_Part", "char1_white_part.png", {615, 497}, 2)
            .On(Character_Layer),
        Sprite(&Eyeball, "Eyeball", eyeball, {621, 489}, 3).On(Character_Layer),
        Sprite(&Eye_Animation, "Eye_Animation", "char1_eye_ani_1.png", {624, 497}, 4)
            .On(Character_Layer),
        Sprite(&Eyebrow, "Eyebrow", eyebrow.c_str(), {623, 575}, 5).On(Character_Layer),
        Sprite(&Hair, "Hair", hair.c_str(), {379, 649}, 6).On(Character_Layer),
    });
    if (Character_Selected >= 1 && Character_Selected <= 4) {
        const TreatmentStyle::Place place = style_.hair[Character_Selected - 1];
        Hair->applyPosition(place.x, place.y);
    }

    // A null Ear_Layer would not stop the build: Build_Stage reads a null parent as the scene
    // layer, and the ear would land there instead.
    Build_Stage({Sprite(&Ear_Big, "Ear_Big", "Ear_big.png", {style_.earBig.x, style_.earBig.y},
                        style_.earBigZ)
                     .Scaled(style_.earBigScale)
                     .On(Ear_Layer)});
    if (style_.hasEarBlackPart)
        Build_Stage({Sprite(&Ear_Black_Part, "Ear_Black_Part", "Ear_black_part_big.png",
                            {372.059082f, 432.033783f}, 10)
                         .Scaled(style_.earBlackPartScale)
                         .On(Ear_Layer)});
    Build_Stage({Sprite(&Ear_Inner_Part, "Ear_Inner_Part", "Ear_inner_part.png",
                        {style_.earInner.x, style_.earInner.y}, 5)
                     .Scaled(style_.earInnerScale)
                     .On(Ear_Layer)});
}

// These are snapshots. If a sprite's rest place is changed later, this must run again, or the
// eyeball will glide back to the old place.
void PatientLayer::Initialize_Points() {
    Eyeball_Point = Eyeball->fetchPosition();
    White_Part_Point = White_Part->fetchPosition();
    Eye_Animation_Point = Eye_Animation->fetchPosition();
    Eyebrow_Point = Eyebrow->fetchPosition();
    Face_Point = Face->fetchPosition();
    Hair_Point = Hair->fetchPosition();
}

void PatientLayer::Show_Expression(int n) {
    Face->imageChange(faceImage(n).c_str());
    Eyebrow->imageChange(eyebrowImage(n).c_str());
}

void PatientLayer::Play_Eyelid(ZEBArray* frames, float delay) {
    Eye_Animation->applyAction(ZEBFrameAnimation::applyFrame(delay, frames));
}

void PatientLayer::Wince_Eyeball() {
    // Stopping the actions also halts a glide or lift midway, so the eyeball shrinks wherever it
    // is at that moment; NormalExpression later brings it back to its rest place.
    Eyeball->stopAllActions();
    Eyeball->applyAction(ZEBScaleTo::applyScale(0.1f, 0.98f));
}

void PatientLayer::NormalExpression() {
    // This test and the one in BlinkEyeExpression are not opposites: with a Normal_Face other than
    // 0 or 1, both methods would do nothing.
    if (Normal_Face != 0)
        return;
    Show_Expression(2);
    Play_Eyelid(eyeOpenFrames_, 0.04f);
    Eyeball->stopAllActions();
    Eyeball->applyScale(1);
    Eyeball->applyAction(ZEBMoveTo::applyMove(0.2f, Eyeball_Point.x, Eyeball_Point.y));
    Normal_Face = 1;
    Hurt_Face = false;
    Happy_Face = false;
    Hurt_Eyeclose_Face = false;
}

void PatientLayer::BlinkEyeExpression() {
    if (Normal_Face != 1)
        return;
    Play_Eyelid(eyeCloseFrames_, style_.blinkFrameDelay);
    Normal_Face = 0;
    // The closing frames and this delay both come from the style and start together, so the delay
    // has to cover the four frames for the eye to close fully before it reopens.
    ZEBTimer::ZEBScheduleOnce(this, &PatientLayer::NormalExpression, style_.blinkReopenDelay);
}

void PatientLayer::HurtExpression() {
    Show_Expression(3);
    Wince_Eyeball();
    Normal_Face = 0;
    Hurt_Face = true;
}

// No timer is set here, unlike in a blink, so the eye stays closed until something calls
// NormalExpression. The four closing frames take about 0.2 s at 0.05 s each.
void PatientLayer::HurtEyecloseExpression() {
    Normal_Face = 0;
    Hurt_Eyeclose_Face = true;
    Play_Eyelid(eyeCloseFrames_, 0.05f);
    Show_Expression(3);
    Wince_Eyeball();
}

void PatientLayer::HappyExpression() {
    Show_Expression(1);
    Eyeball->stopAllActions();
    // Spawn runs the lift and the growth side by side, so both end after 0.1 s; the null pointer
    // ends its argument list.
    Eyeball->applyAction(
        ZEBSpawn::applySpawn(ZEBMoveTo::applyMove(0.1f, Eyeball_Point.x, Eyeball_Point.y + 5),
                             ZEBScaleTo::applyScale(0.1f, 1.02f), nullptr));
    Normal_Face = 0;
    Happy_Face = true;
}

void PatientLayer::Start_Rotate_Eyeball() {
    const eng::Vec2 lean = Eyeball_Point + (Touch_Point - Eyeball_Point) * 0.01f;
    Eyeball->applyPosition(lean.x, lean.y);
}

void PatientLayer::Stop_Rotate_Eyeball() {
    // This ends a running scale change as well as a move, and the glide that follows restores only
    // the position.
    Eyeball->stopAllActions();
    Eyeball->applyAction(ZEBMoveTo::applyMove(0.1f, Eyeball_Point.x, Eyeball_Point.y));
}
