// The ear-machine scan's tools: the torch switched off with a tap, the gear dragged along the
// rail until the machine closes on the ear, and the pinch that shrinks the ear.

#include "scenes/Playarea_3_Ending.h"
#include "scenes/Settings.h"
#include "scenes/play/ShelfTool.h"
#include "scenes/play/kit.h"
#include "scenes/play/layout.h"

namespace {

using play::kOffScreen;
// The gear runs on the rail between these margins from its edges; the slider value is the
// gear's distance from the left edge over this span, and the machine closes at kCloseAt.
constexpr float kRailLeftMargin = 50;
constexpr float kRailRightMargin = 45;
constexpr float kRailSpan = 170;
constexpr float kCloseAt = 0.4f;
// Each closing pinch move takes this much off the ear's and the canal's scale; the ear stops
// shrinking at kSmallEar, the canal vanishes at or below kCanalGone.
constexpr float kPinchStep = 0.015f;
constexpr float kSmallEar = 0.55f;
constexpr float kCanalGone = 0.02f;
// A one-finger step: down on the ear, up no farther than this from where it went down (a tap,
// or a short drag such as a small child's unsteady tap).
constexpr float kShortDrag = 60;

float meanScale(const ZEBImage* image) {
    return (image->fetchScaleX() + image->fetchScaleY()) / 2;
}

eng::Action* forever(eng::FiniteTimeAction* there, eng::FiniteTimeAction* back) {
    return ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(there, back, nullptr));
}

} // namespace

// ---- Torch -------------------------------------------------------------------------------------

bool Playarea_3_Ending::Torch_Down() {
    if (Torch_Done != 0 || !Torch->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Play_Effect("Torch Switch.m4a");
    Torch->imageChange("torch_off.png");
    Torch_Light->applyHidden(true);
    // The switched-off torch waits a second, then flies up to the right and vanishes.
    Torch->applyAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(1),
        ZEBSpawn::applySpawn(ZEBMoveBy::applyMove(1, 300, 300), ZEBScaleTo::applyScale(0.5f, 0, 0),
                             nullptr),
        nullptr));
    Blast_Particle->setPosition(Torch->fetchPosition());
    Burst(Blast_Particle);
    // The machine slides in; the gear works once the handle has arrived, 2 s from now.
    Machine_Base->applyAction(ZEBMoveTo::applyMove(1, 121, 234));
    Machine_Gear->applyAction(ZEBMoveTo::applyMove(1, 175, 309));
    Machine_Handle->applyAction(ZEBMoveTo::applyMove(2, 389.024902f, 411.069641f));
    Torch_Arrow->stopAllActions();
    Torch_Arrow->applyHidden(true);
    Gear_Arrow->applyAction(
        ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(1), ZEBShow::create(), nullptr));
    Gear_Arrow->applyAction(
        forever(ZEBMoveBy::applyMove(1, -100, 0), ZEBMoveBy::applyMove(0, 100, 0)));
    Torch_Done = 1;
    return Go_On;
}

// ---- Gear --------------------------------------------------------------------------------------

bool Playarea_3_Ending::Gear_Move() {
    // Once closed the rail is leaving: a finger left on the departing gear must not close it
    // again.
    if (Machine_State == Tool::Done || !Machine_Gear->boundingBox().containsPoint(Touch_Point) ||
        Machine_Handle->fetchRunAction() != 0)
        return Go_On;
    const eng::Rect rail = Machine_Base->boundingBox();
    const float left = rail.getMinX();
    if (!(Touch_Point.x > left + kRailLeftMargin &&
          Touch_Point.x < rail.getMaxX() - kRailRightMargin))
        return Go_On;
    Machine_Gear->applyPosition(Touch_Point.x, 309);
    const float v = (Touch_Point.x - left) / kRailSpan;
    // The handle and the canal's dark opening follow the slider.
    Machine_Handle->applyScale(v);
    Ear_Black_Part->applyScaleX(v - 0.1f);
    Ear_Black_Part->applyScaleY(v - 0.1f);
    if (!Machine_Sound_On) {
        Machine_Sound_On = true;
        Play_Effect("Ear machine.m4a", true);
    }
    if (v <= kCloseAt)
        Close_Machine();
    eng::log("scale_machine %f", static_cast<double>(v));
    return Go_On;
}

void Playarea_3_Ending::Close_Machine() {
    Machine_State = Tool::Done;
    for (ZEBImage* part : {Machine_Handle, Machine_Gear, Machine_Base, Ear_Black_Part})
        part->stopAllActions();
    Ear_Big->applyScale(1);
    Ear_Black_Part->applyScale(0.27f);
    // The rail leaves to the left; the two pieces take their places above and below the ear.
    Machine_Handle->applyAction(ZEBMoveBy::applyMove(0.5f, -450, 0));
    Machine_Gear->applyAction(ZEBMoveBy::applyMove(0.2f, -250, 0));
    Machine_Base->applyAction(ZEBMoveBy::applyMove(0.2f, -250, 0));
    Machine_Top->applyPosition(152.476151f, 715);
    Machine_Bottom->applyPosition(590, 150);
    Burst(Sparcle_Particle);
    Burst(Diamond_Particle);
    Gear_Arrow->stopAllActions();
    Gear_Arrow->applyPosition(kOffScreen);
    // The arrows glide toward each other over the ear.
    Pinch_Arrow1->applyHidden(false);
    Pinch_Arrow2->applyHidden(false);
    Pinch_Arrow1->applyAction(
        forever(ZEBMoveBy::applyMove(2, 80, -80), ZEBMoveBy::applyMove(0, -80, 80)));
    Pinch_Arrow2->applyAction(
        forever(ZEBMoveBy::applyMove(2, -80, 80), ZEBMoveBy::applyMove(0, 80, -80)));
}

bool Playarea_3_Ending::Machine_Sound_Up() {
    if (Machine_Sound_On) {
        Stop_Tool_Sounds();
        Machine_Sound_On = false;
    }
    return Go_On;
}

// ---- Pinch -------------------------------------------------------------------------------------

bool Playarea_3_Ending::Log_Touch_Count() {
    eng::log("Touches%d", static_cast<int>(Touch_Points.size()));
    return Go_On;
}

bool Playarea_3_Ending::Pinch_Move() {
    if (Touch_Points.size() == 2)
        Ear_Tap_On = false; // a second finger came: this is a pinch, not a one-finger tap
    if (Touch_Points.size() != 2 || Machine_State != Tool::Done || Pinch_Done != 0 ||
        !Ear_Big->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    const float now = Touch_Points[0].distance(Touch_Points[1]);
    const float before = Previous_Points[0].distance(Previous_Points[1]);
    if (!(before > now))
        return Go_On; // spreading or holding still does nothing
    Pinch_Step();
    return Go_On;
}

void Playarea_3_Ending::Pinch_Step() {
    const float ear = Ear_Big->fetchScale();
    const float canal = meanScale(Ear_Black_Part);
    Ear_Black_Part->applyScale(canal > kCanalGone ? canal - kPinchStep : 0);
    if (meanScale(Ear_Big) > kSmallEar) {
        Ear_Big->applyScale(ear - kPinchStep);
        Ear_Inner_Part->applyScale(ear - kPinchStep);
        Ear_Inner_Part->applyPositionY(Ear_Inner_Part->fetchPositionY() - 0.2f);
        Machine_Top->applyPosition(Machine_Top->fetchPosition() + eng::Vec2(2, -2));
        Machine_Bottom->applyPosition(Machine_Bottom->fetchPosition() + eng::Vec2(-2, 2));
        for (ZEBImage* part : {Ear_Big, Ear_Inner_Part})
            part->applyPosition(part->fetchPosition() + eng::Vec2(0.05f, -0.05f));
    } else {
        Finish_Pinch();
    }
}

bool Playarea_3_Ending::Ear_Tap_Down() {
    Ear_Tap_On = Settings::oneFinger() && Touch_Points.size() == 1 && Machine_State == Tool::Done &&
                 Pinch_Done == 0 && Ear_Big->boundingBox().containsPoint(Touch_Point);
    Ear_Tap_Start = Touch_Point;
    return Go_On;
}

bool Playarea_3_Ending::Ear_Tap_Up() {
    if (!Ear_Tap_On)
        return Go_On;
    Ear_Tap_On = false;
    if (Pinch_Done == 0 && Touch_Point.distance(Ear_Tap_Start) <= kShortDrag)
        Pinch_Step();
    return Go_On;
}

void Playarea_3_Ending::Finish_Pinch() {
    Pinch_Done = 1;
    Burst(Diamond_Particle);
    Burst(Sparcle_Particle);
    Machine_Top->applyAction(ZEBMoveBy::applyMove(1, 0, 550));
    Machine_Bottom->applyAction(ZEBMoveBy::applyMove(1, 0, -550));
    for (ZEBImage* arrow : {Pinch_Arrow1, Pinch_Arrow2}) {
        arrow->stopAllActions();
        arrow->applyHidden(true);
    }
    Play_Effect("hhhhmmmmmm.m4a");
    Burst_Phase_Complete();
    Next_Button->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBScaleTo::applyScale(0.2f, 1.5f, 1.5f), ZEBScaleTo::applyScale(0.2f, 1, 1), nullptr)));
}
