// Phase 3, the shelf tools: ice (the orange swelling), spray (the big swelling), dropper (three
// drops on the small swelling) and the magnifying glass that finds the spot once the three are
// done. Every tool's down, move and up blocks stand together; PlayArea_3's handlers run them in
// their fixed order.

#include "scenes/PlayArea_3.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase3_layout.h"

namespace {

using phase3::kOffScreen;

eng::Vec2 centre(const eng::Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

} // namespace

std::int32_t PlayArea_3::Idle_Or_Blocked() const {
    return Magnifier.State == Tool::Engaged ? Tool::Blocked : Tool::Idle;
}

void PlayArea_3::Treatment_Done() {
    ++Treatments_Done;
    DoParticles();
    PlayAppriciation();
}

// ---- Hint arrow: slides toward the swelling while the ice or the spray is taken ----------------

void PlayArea_3::Run_Hint_Arrow() {
    Hint_Arrow->stopAllActions();
    Hint_Arrow->applyPosition(phase3::kHintArrowRest);
    Hint_Arrow->applyAction(ZEBSequence::applySequence(
        ZEBShow::create(),
        ZEBRepeat::applyRepeat(ZEBSequence::applySequence(ZEBMoveBy::applyMove(1, -100, 0),
                                                          ZEBDelayTime::applyDelayTime(0.2f),
                                                          ZEBMoveBy::applyMove(0, 100, 0), nullptr),
                               3),
        ZEBHide::create(), nullptr));
}

void PlayArea_3::Reset_Hint_Arrow() {
    Hint_Arrow->applyHidden(true);
    Hint_Arrow->stopAllActions();
    Hint_Arrow->applyPosition(phase3::kHintArrowRest);
}

// ---- Ice: rubbed on the orange swelling, 1 opacity a move -------------------------------------

bool PlayArea_3::Ice_Down() {
    if (Ice.State != Tool::Idle || !Ice.Touched(Touch_Point))
        return Go_On;
    Ice.State = Tool::Held;
    Ice.Pick_Up(Touch_Point);
    // The cube gives a twist now and then, the pause drawn once per pick-up.
    const float pause = Random_Range(1, 4);
    Ice.Move->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(pause), ZEBRotateTo::applyRotate(0.3f, -360), nullptr)));
    HideSetting();
    if (Orange_Swell->fetchAlpha() > 20)
        Run_Hint_Arrow();
    Play_Effect("Button.m4a");
    Ice_Sound_On = false;
    return Go_On;
}

bool PlayArea_3::Ice_Move_Block() {
    if (Ice.State != Tool::Held)
        return Go_On;
    Ice.Follow(Touch_Point);
    if (!Orange_Swell->boundingBox().containsPoint(Touch_Point)) {
        // The loop plays only while the cube is on the swelling; the next move over it restarts it.
        Stop_Tool_Sounds();
        Ice_Sound_On = false;
        return Go_On;
    }
    if (Orange_Swell->fetchAlpha() > 2) {
        Orange_Swell->applyAlpha(Orange_Swell->fetchAlpha() - 1);
        Ice.Move->applyScaleX(Ice.Move->fetchScaleX() - 0.001f);
        Ice.Move->applyScaleY(Ice.Move->fetchScaleY() - 0.001f);
        if (!Happy_Face) {
            HappyExpression();
            ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::NormalExpression, 2.0f);
        }
        if (!Ice_Sound_On) {
            Play_Effect("Ice.m4a", true);
            Ice_Sound_On = true;
        }
        return Go_On;
    }
    Orange_Swell->applyPosition(kOffScreen);
    Stop_Tool_Sounds();
    Ice_Sound_On = false;
    Treatment_Done();
    return Go_On;
}

bool PlayArea_3::Ice_Up() {
    if (Ice.State != Tool::Held)
        return Go_On;
    Ice.State = Idle_Or_Blocked();
    Ice.Put_Back();
    Ice.Move->stopAllActions();
    ShowSetting();
    Reset_Hint_Arrow();
    Stop_Tool_Sounds();
    Ice_Sound_On = false;
    return Go_On;
}

// ---- Spray: its mist shrinks the big swelling, 5 opacity a move --------------------------------

bool PlayArea_3::Spray_Down() {
    if (Spray.State != Tool::Idle || !Spray.Touched(Touch_Point))
        return Go_On;
    Spray.State = Tool::Held;
    Spray.Pick_Up(Touch_Point);
    Spray_Particle->setPosition(Touch_Point + phase3::kMistOffset);
    Burst(Spray_Particle);
    HideSetting();
    if (Big_Swell->fetchAlpha() > 20)
        Run_Hint_Arrow();
    Play_Effect("Button.m4a");
    Play_Effect("Spray.m4a", true);
    return Go_On;
}

bool PlayArea_3::Spray_Move_Block() {
    if (Spray.State != Tool::Held)
        return Go_On;
    Spray.Follow(Touch_Point);
    Spray_Particle->setPosition(Touch_Point + phase3::kMistOffset);
    if (!Spray_Particle->boundingBox().intersectsRect(Big_Swell->boundingBox()))
        return Go_On;
    if (Big_Swell->fetchAlpha() < 6) {
        // The mist keeps hissing until the finger lifts.
        Big_Swell->applyPosition(kOffScreen);
        Treatment_Done();
        return Go_On;
    }
    Big_Swell->applyAlpha(Big_Swell->fetchAlpha() - 5);
    if (!Happy_Face) {
        HappyExpression();
        ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::NormalExpression, 2.0f);
    }
    return Go_On;
}

bool PlayArea_3::Spray_Up() {
    if (Spray.State != Tool::Held)
        return Go_On;
    Spray.State = Idle_Or_Blocked();
    Spray.Put_Back();
    Spray_Particle->stopSystem();
    ShowSetting();
    Reset_Hint_Arrow();
    Stop_Tool_Sounds();
    return Go_On;
}

// ---- Dropper: placed in the ear, then squeezed for three drops --------------------------------

bool PlayArea_3::Dropper_Down() {
    if (Dropper.State != Tool::Idle || !Dropper.Touched(Touch_Point))
        return Go_On;
    Dropper.State = Tool::Held;
    Dropper.Take(Touch_Point);
    Dropper_Shadow->applyHidden(false);
    HideSetting();
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_3::Squeeze_Down() {
    if (Dropper.State != Tool::Engaged)
        return Go_On;
    const eng::Rect bulb = Dropper_Top->boundingBox();
    const eng::Rect squeeze(bulb.getMinX(), bulb.getMaxY() - phase3::kSqueezeHeight,
                            phase3::kSqueezeWidth, phase3::kSqueezeHeight);
    // One drop at a time, and no more than the rows give.
    if (!squeeze.containsPoint(Touch_Point) ||
        Drops_Given >= static_cast<std::int32_t>(phase3::kDrops.size()) ||
        Falling_Drop->fetchRunAction() != 0)
        return Go_On;
    Falling_Drop->applyAction(ZEBSequence::applySequence(
        ZEBScaleTo::applyScale(0.2f, 1), ZEBMoveBy::applyMove(0.5f, 0, -50),
        ZEBFadeOut::applyFadeOut(0.3f), ZEBScaleTo::applyScale(0, 0),
        ZEBMoveBy::applyMove(0, 0, 50), ZEBFadeIn::applyFadeIn(0), nullptr));
    ZEBArray* frames =
        ZEBArray::setObjects(ZEBString::stringWithFormat("Dropper_Top.png"),
                             ZEBString::stringWithFormat("Dropper_Top_pressed.png"),
                             ZEBString::stringWithFormat("Dropper_Top.png"), nullptr);
    Dropper_Top->applyAction(ZEBFrameAnimation::applyFrame(0.1f, frames));
    Dropper_Liquid->applyAction(ZEBSequence::applySequence(
        ZEBScaleTo::applyScale(0.2f,
                               phase3::kDrops[static_cast<std::size_t>(Drops_Given)].liquidLeft),
        ZEBDelayTime::applyDelayTime(0.6f),
        ZEBCallFuncN::create(this, &PlayArea_3::SetSmallSwellAlpha), nullptr));
    ++Drops_Given;
    HappyExpression();
    ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::NormalExpression, 1.0f);
    Play_Effect("Drop.m4a");
    return Go_On;
}

bool PlayArea_3::Dropper_Move_Block() {
    if (Dropper.State != Tool::Held)
        return Go_On;
    Dropper.Follow(Touch_Point);
    const eng::Rect outline = Dropper_Shadow->boundingBox();
    const eng::Rect target(outline.getMidX() - 10, outline.getMaxY() - 10, 10, 10);
    if (!Dropper.Move->boundingBox().intersectsRect(target))
        return Go_On;
    Dropper.State = Tool::Engaged;
    Dropper_Shadow->applyHidden(true);
    Dropper.Move->applyPosition(Dropper.Below_Home());
    PlaceDropper();
    Shelf_Tools.Block_Others(Dropper);
    return Go_On;
}

bool PlayArea_3::Dropper_Up() {
    if (Dropper.State != Tool::Held)
        return Go_On;
    Dropper.State = Idle_Or_Blocked();
    Dropper.Return();
    ShowSetting();
    return Go_On;
}

void PlayArea_3::PlaceDropper() {
    Dropper_Glass->applyPosition(phase3::kDropperGlassPlaced);
    Dropper_Top->applyPosition(phase3::kDropperTopPlaced);
    Dropper_Liquid->applyPosition(phase3::kDropperLiquidPlaced);
}

void PlayArea_3::SetSmallSwellAlpha(eng::Node*) {
    const auto drops = static_cast<std::int32_t>(phase3::kDrops.size());
    if (Drops_Given < 1 || Drops_Given > drops)
        return;
    const int alpha = phase3::kDrops[static_cast<std::size_t>(Drops_Given - 1)].swellAlpha;
    Small_Swell->applyAlpha(alpha);
    Swell_Dots->applyAlpha(alpha);
    if (Drops_Given < drops)
        return;
    Play_Effect("Expression relief.m4a");
    DoParticles();
    // The drops are given: the dropper goes home for good, dimmed, and ignores touches. Were it
    // idle again, placing it a second time would block the ice and the spray with nothing left
    // to free them, and the phase could never be finished.
    Dropper.State = Tool::Blocked;
    Dropper.Return();
    Dropper.Button->applyAlpha(Tool::kDisabledOpacity);
    for (ZEBImage* part :
         {Dropper_Glass, Dropper_Top, Dropper_Liquid, Dropper_Shadow, Swell_Dots, Small_Swell})
        part->applyPosition(kOffScreen);
    ShowSetting();
    Shelf_Tools.Unblock_Others(Dropper);
    ++Treatments_Done;
    PlayAppriciation();
}

// ---- Magnifying glass: right of the canal's line it searches; on the spot it finds it ----------

void PlayArea_3::Place_Viewer() {
    const eng::Vec2 glass = centre(Magnifier.Move->boundingBox());
    Viewer->applyPosition(glass.x - phase3::kViewerOffset, glass.y);
}

bool PlayArea_3::Magnifier_Down() {
    if (Magnifier.State != Tool::Idle || Treatments_Done != phase3::kTreatments ||
        !Magnifier.Touched(Touch_Point))
        return Go_On;
    Magnifier.State = Tool::Held;
    Magnifier.Pick_Up(Touch_Point);
    Place_Viewer();
    HideSetting();
    Play_Sign->applyHidden(false);
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_3::Magnifier_Move_Block() {
    // Left of the line the glass stays where it was.
    if (Magnifier.State != Tool::Held || Touch_Point.x <= phase3::kGlassLeftmost)
        return Go_On;
    Magnifier.Follow(Touch_Point);
    Place_Viewer();
    const float half = phase3::kSpotSize / 2;
    const eng::Rect spot(phase3::kSpot.x - half, phase3::kSpot.y - half, phase3::kSpotSize,
                         phase3::kSpotSize);
    if (!spot.containsPoint(Touch_Point))
        return Go_On;
    Magnifier.State = Tool::Engaged;
    // A tool held by another finger is not blocked from under it: its own touch-up puts it back
    // (sounds and mist stopped) and blocks it then.
    Shelf_Tools.Disable_All();
    Magnifier.Move->applyPosition(phase3::kGlassOnSpot);
    Place_Viewer();
    Viewer->imageChange("PLay_button.png");
    Viewer->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBFadeIn::applyFadeIn(0.5f), ZEBFadeOut::applyFadeOut(1), nullptr)));
    Play_Sign->applyHidden(true);
    Burst_Phase_Complete();
    Play_Effect("Detected.m4a");
    return Go_On;
}

bool PlayArea_3::Magnifier_Up() {
    if (Magnifier.State != Tool::Held)
        return Go_On;
    Magnifier.State = Tool::Idle;
    Magnifier.Put_Back();
    Viewer->applyPosition(Magnifier.Below_Home());
    ShowSetting();
    Play_Sign->applyHidden(true);
    return Go_On;
}

// ---- Viewer: once the spot is found, the play button that leads to the joystick mission -------

bool PlayArea_3::Viewer_Down() {
    if (Magnifier.State != Tool::Engaged || !Viewer->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Stop_Effects_For_Exit();
    stopAllActions();
    ZEBSound::playEffect("Button.m4a");
    // Where the next button leads, in the viewer's own time.
    earclinic::leave({Row().next.to, CrossFade, phase3::kViewerFade});
    return End_Handler;
}
