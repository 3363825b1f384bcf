// The patient: built from Character_Selected, four expressions and an eyeball that follows the
// finger. Shared by every treatment scene through TreatmentLayer.

#include "scenes/play/TreatmentLayer.h"
#include "scenes/play/kit.h"

#include "scenes/Globals.h"

#include <string>

namespace {

// Expression images: 1 happy, 2 normal (also the image at creation), 3 hurt.
std::string faceImage(int expression) {
    // Character 3 with expression 2 gives "char3_face_2.png". The cast supplies the int that %d
    // expects.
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

// Ear_Layer must exist before this runs, because the ear parts are attached to it while only
// Character_Layer is created here. The z values stack the face at the bottom, then eye white,
// eyeball, eyelid, eyebrow and hair, so the closing eyelid frames cover the eyeball.
void TreatmentLayer::Create_Character() {
    Character_Layer = ZEBLayer::layerAdd(this, 0, 0, 0, 0);
    Character_Layer->setName("Character_Layer");
    Character_Layer->applyContentSize(768, 1024);
    Character_Layer->applyPosition(0, 0);
    reorderChild(Character_Layer, 1);

    // All characters use the char1 white part and eyelid; only the first has its own pupil.
    const char* eyeball = Character_Selected == 1 ? "char1_eye_ball.png" : "char2_eye_ball.png";
    Face = Add_Image(Character_Layer, "Face", faceImage(2).c_str(), 477, 382, 1);
    White_Part = Add_Image(Character_Layer, "White_Part", "char1_white_part.png", 615, 497, 2);
    Eyeball = Add_Image(Character_Layer, "Eyeball", eyeball, 621, 489, 3);
    Eye_Animation = Add_Image(Character_Layer, "Eye_Animation", "char1_eye_ani_1.png", 624, 497, 4);
    Eyebrow = Add_Image(Character_Layer, "Eyebrow", eyebrowImage(2).c_str(), 623, 575, 5);
    Hair = Add_Image(Character_Layer, "Hair", hairImage().c_str(), 379, 649, 6);
    // The style table holds one hair place per character, counted from zero, so character 3 reads
    // hair[2]. The range check keeps the index within 0 to 3; for another value the hair stays at
    // (379, 649).
    if (Character_Selected >= 1 && Character_Selected <= 4) {
        const TreatmentStyle::Place place = style_.hair[Character_Selected - 1];
        Hair->applyPosition(place.x, place.y);
    }

    Ear_Big = Add_Image(Ear_Layer, "Ear_Big", "Ear_big.png", style_.earBig.x, style_.earBig.y,
                        style_.earBigZ);
    Ear_Big->applyScale(style_.earBigScale);
    // Ear_Black_Part is assigned only for styles that have it, so code using it must allow for the
    // other styles. Its z of 10 puts it above the inner part at 5.
    if (style_.hasEarBlackPart) {
        Ear_Black_Part = Add_Image(Ear_Layer, "Ear_Black_Part", "Ear_black_part_big.png",
                                   372.059082f, 432.033783f, 10);
        Ear_Black_Part->applyScale(style_.earBlackPartScale);
    }
    Ear_Inner_Part = Add_Image(Ear_Layer, "Ear_Inner_Part", "Ear_inner_part.png", style_.earInner.x,
                               style_.earInner.y, 5);
    Ear_Inner_Part->applyScale(style_.earInnerScale);
}

// Call this after Create_Character, since it reads the finished sprites, and before an expression
// or eye movement, since those aim the eyeball at offsets from Eyeball_Point.
void TreatmentLayer::Initialize_Points() {
    Eyeball_Point = Eyeball->fetchPosition();
    White_Part_Point = White_Part->fetchPosition();
    Eye_Animation_Point = Eye_Animation->fetchPosition();
    Eyebrow_Point = Eyebrow->fetchPosition();
    Face_Point = Face->fetchPosition();
    Hair_Point = Hair->fetchPosition();
}

void TreatmentLayer::Show_Expression(int n) {
    Face->imageChange(faceImage(n).c_str());
    Eyebrow->imageChange(eyebrowImage(n).c_str());
}

void TreatmentLayer::Play_Eyelid(ZEBArray* frames, float delay) {
    Eye_Animation->applyAction(ZEBFrameAnimation::applyFrame(delay, frames));
}

void TreatmentLayer::NormalExpression() {
    // Only a face that has left normal is restored, so a late blink timer does nothing if the
    // normal face is already back.
    if (Normal_Face != 0)
        return;
    Show_Expression(2);
    Play_Eyelid(eyeOpenFrames_, 0.04f);
    Eyeball->stopAllActions();
    // Hurt leaves the eyeball at 0.98 and happy at 1.02. The actions are stopped first so that a
    // scaling still in progress cannot overwrite this reset.
    Eyeball->applyScale(1);
    Eyeball->applyAction(ZEBMoveTo::applyMove(0.2f, Eyeball_Point.x, Eyeball_Point.y));
    Normal_Face = 1;
    Hurt_Face = false;
    Happy_Face = false;
}

void TreatmentLayer::BlinkEyeExpression() {
    if (Normal_Face != 1)
        return;
    Play_Eyelid(eyeCloseFrames_, style_.blinkFrameDelay);
    // Clearing the flag blocks a second blink and also lets the scheduled NormalExpression pass
    // its own check; with the flag still 1 the eye would stay closed.
    Normal_Face = 0;
    ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::NormalExpression, style_.blinkReopenDelay);
}

void TreatmentLayer::HurtExpression() {
    Show_Expression(3);
    Eyeball->stopAllActions();
    Eyeball->applyAction(ZEBScaleTo::applyScale(0.1f, 0.98f));
    Normal_Face = 0;
    Hurt_Face = true;
}

// The lift is measured from the saved rest place, not from the current position, so repeated calls
// end at the same height: a rest y of 489 gives 494.
void TreatmentLayer::HappyExpression() {
    Show_Expression(1);
    Eyeball->stopAllActions();
    Eyeball->applyAction(
        ZEBSpawn::applySpawn(ZEBMoveTo::applyMove(0.1f, Eyeball_Point.x, Eyeball_Point.y + 5),
                             ZEBScaleTo::applyScale(0.1f, 1.02f), nullptr));
    Normal_Face = 0;
    Happy_Face = true;
}

void TreatmentLayer::Start_Rotate_Eyeball() {
    // The lean starts from the rest place on each call, so it does not build up while the finger
    // moves. With the eyeball resting at (621, 489), a touch at (721, 589) puts it at (622, 490).
    const eng::Vec2 lean = Eyeball_Point + (Touch_Point - Eyeball_Point) * 0.01f;
    Eyeball->applyPosition(lean.x, lean.y);
}

void TreatmentLayer::Stop_Rotate_Eyeball() {
    Eyeball->stopAllActions();
    Eyeball->applyAction(ZEBMoveTo::applyMove(0.1f, Eyeball_Point.x, Eyeball_Point.y));
}
