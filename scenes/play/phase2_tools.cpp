// Phase 2, the spray, the two pluckers and the syringe. Every tool's down, move and up blocks
// stand together; PlayArea_2's handlers run them in their fixed order.

#include "scenes/PlayArea_2.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase2_layout.h"

namespace {

using phase2::kOffScreen;

// Every sore must turn blue before the tools on the shelf can be used.
constexpr auto kSoreCount = static_cast<std::int32_t>(phase2::kSores.size());

} // namespace

// Gives a plucker its state at the touch-up. Block() passes over a plucker held by another finger,
// so without this it would come back Idle while the syringe is still in a tumour. The position
// test is needed because Injection.State stays Engaged after the last push; by then the parts are
// parked at kOffScreen, so the syringe no longer counts as in.
std::int32_t PlayArea_2::Idle_Or_Blocked() const {
    const bool syringeIn =
        Injection.State == Tool::Engaged && Injection_Part1->fetchPositionX() != kOffScreen.x;
    return syringeIn ? Tool::Blocked : Tool::Idle;
}

void PlayArea_2::Show_Hand() {
    // A slide out from the last lift may still be running; it is ended first so that two moves
    // don't pull the hand at once.
    Hand->stopAllActions();
    Hand->applyAction(ZEBMoveTo::applyMove(0.5f, phase2::kHandIn.x, phase2::kHandIn.y));
}

void PlayArea_2::Hide_Hand() {
    Hand->stopAllActions();
    Hand->applyAction(ZEBMoveTo::applyMove(0.5f, phase2::kHandOut.x, phase2::kHandOut.y));
}

// ---- Spray: the mist turns each red sore blue, 30 opacity a move -------------------------------

bool PlayArea_2::Spray_Down() {
    if (Spray_State != Tool::Idle || !Spray_Bottle->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Spray_State = Tool::Held;
    Spray_Bottle->applyPosition(Touch_Point);
    Burst(Spray_Particle);
    Spray_Particle->setPosition(Touch_Point.x - 2, Touch_Point.y + phase2::kMistAbove);
    for (std::size_t i = 0; i < Band_Red.size(); ++i)
        if (Band_Red[i]->fetchAlpha() > 20)
            Burst(Sore_Hints[i]);
    HideSetting();
    Play_Effect("Button.m4a");
    Play_Effect("Spray.m4a", true);
    return Go_On;
}

bool PlayArea_2::Spray_Move_Block() {
    if (Spray_State != Tool::Held)
        return Go_On;
    Spray_Bottle->applyPosition(Touch_Point);
    Spray_Particle->setPosition(Touch_Point.x, Touch_Point.y + phase2::kMistAbove);
    const eng::Rect mist = Spray_Particle->boundingBox();
    Blue_Sore_Count = 0;
    for (std::size_t i = 0; i < Band_Red.size(); ++i) {
        ZEBImage* red = Band_Red[i];
        ZEBImage* blue = Band_Blue[i];
        if (red->boundingBox().intersectsRect(mist)) {
            if (red->fetchAlpha() <= 35) {
                Sore_Hints[i]->stopSystem();
            } else {
                red->applyAlpha(red->fetchAlpha() - static_cast<float>(phase2::kSprayStep));
                // The opacity wraps as an 8-bit value does; the red side runs out first.
                const int bluer = static_cast<int>(blue->fetchAlpha()) + phase2::kSprayStep;
                blue->applyAlpha(static_cast<float>(bluer & 0xff));
                if (!Happy_Face) {
                    HappyExpression();
                    ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::NormalExpression, 2);
                }
            }
        }
        if (blue->fetchAlpha() > phase2::kBlueAt)
            ++Blue_Sore_Count;
        if (Blue_Sore_Count == kSoreCount && !Spray_Done) {
            Burst(Sparcle_Particle);
            Burst(Diamond_Particle);
            Play_Effect(phase2::kSprayReactions[Random_Bits() % 3]);
            Spray_Done = true;
        }
    }
    return Go_On;
}

bool PlayArea_2::Spray_Up() {
    if (Spray_State != Tool::Held)
        return Go_On;
    Spray_State = Tool::Idle;
    Spray_Bottle->applyPosition(phase2::kSprayRest);
    Spray_Particle->stopSystem();
    Stop_Sore_Hints();
    // The tools unlock at the touch-up, with the count of the last move.
    if (Blue_Sore_Count == kSoreCount) {
        for (std::size_t i = 0; i < Band_Blue.size(); ++i) {
            Band_Blue[i]->applyAlpha(255);
            Band_Red[i]->applyAlpha(0);
        }
        Spray_State = Tool::Done;
        for (ShelfTool* tool : {&Bandage, static_cast<ShelfTool*>(&Germ_Plucker),
                                static_cast<ShelfTool*>(&Dirt_Plucker), &Injection})
            tool->Button->applyAlpha(255);
        Spray_Bottle->applyAction(ZEBMoveBy::applyMove(0.5f, -200, 0));
        Hand->applyAction(ZEBMoveBy::applyMove(0.5f, -250, 0));
    }
    ShowSetting();
    Stop_Tool_Sounds(); // ends "Spray.m4a"
    return Go_On;
}

// ---- Pluckers: the tip picks a target off the ear, the hand takes it ---------------------------

bool PlayArea_2::Plucker_Down(PluckerTool& plucker, ZEBImage* hintTarget) {
    if (Spray_State != Tool::Done || !plucker.Touched(Touch_Point) || plucker.State != Tool::Idle)
        return Go_On;
    plucker.State = Tool::Held;
    plucker.Pick_Up(Touch_Point);
    TapAction(plucker.Move);
    HideSetting();
    if (hintTarget->fetchPositionX() > 0) {
        Germ_Dirt_Hint->setPosition(hintTarget->fetchPosition());
        Burst(Germ_Dirt_Hint);
    }
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_2::Plucker_Pick(PluckerTool& plucker) {
    if (plucker.State != Tool::Held)
        return Go_On;
    plucker.Follow(Touch_Point);
    const eng::Vec2 tip = plucker.Tip(Touch_Point);
    // Over the hand the plucker lets go; it must not pick up again what it just dropped there.
    if (Hand->boundingBox().containsPoint(tip))
        return End_Handler;
    const int i = plucker.Target_At(tip);
    if (i < 0)
        return Go_On;
    ZEBImage* target = plucker.Targets[i];
    plucker.Saved_Z = target->getZOrder();
    reorderChild(target, 21);
    target->applyPosition(tip);
    plucker.State = Tool::Engaged;
    plucker.Carried = i;
    plucker.Move->imageChange(plucker.Style->carryingImage);
    Show_Hand();
    if (!Hurt_Face) {
        HurtExpression();
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::NormalExpression, 1);
    }
    if (!Hand->boundingBox().intersectsRect(target->boundingBox())) {
        Play_Effect(plucker.Style->pinchSound);
        Play_Effect(phase2::kPinchVoices[Random_Bits() % 3]);
    }
    if (plucker.Style->carryLoop)
        Play_Effect(plucker.Style->carryLoop, true);
    return Go_On;
}

bool PlayArea_2::Plucker_Carry(PluckerTool& plucker) {
    ZEBImage* target = plucker.Carried_Target();
    if (plucker.State != Tool::Engaged || !target)
        return Go_On;
    plucker.Follow(Touch_Point);
    target->applyPosition(plucker.Tip(Touch_Point) + plucker.Style->carryOffset);
    if (!Hand->boundingBox().intersectsRect(target->boundingBox()))
        return Go_On;
    plucker.State = Tool::Held;
    plucker.Move->imageChange(plucker.Style->emptyImage);
    plucker.Removed[plucker.Carried] = 1;
    target->stopAllActions(); // animation, pulse and wiggle
    // Two draws in one argument list would come in the compiler's order (GCC's right to left,
    // clang's left to right): x first, always.
    const float x = 125 + 50 * Random_Unit();
    const float y = 230 + 50 * Random_Unit();
    target->applyAction(ZEBMoveTo::applyMove(0.2f, x, y));
    plucker.Carried = -1;
    if (plucker.Style->dropStopsSounds)
        Stop_Tool_Sounds();
    PlayAppriciation();
    return Go_On;
}

bool PlayArea_2::Plucker_Up(PluckerTool& plucker, bool& done) {
    if (plucker.State != Tool::Held && plucker.State != Tool::Engaged)
        return Go_On;
    plucker.State = Idle_Or_Blocked();
    plucker.Put_Back();
    plucker.Move->imageChange(plucker.Style->emptyImage);
    // What the hand holds leaves the view now, not at the drop.
    // A target dropped in the last frames is still flying into the hand: that move is ended
    // first, or it would hold the slide back and leave the target at the screen's edge.
    for (std::size_t i = 0; i < plucker.Count; ++i)
        if (plucker.Removed[i] && plucker.Targets[i]->fetchPositionX() > 0) {
            plucker.Targets[i]->stopAllActions();
            plucker.Targets[i]->applyAction(ZEBMoveBy::applyMove(0.4f, -200, 0));
        }
    Hide_Hand();
    // A target still in the grip goes back where it was and does not count.
    if (ZEBImage* target = plucker.Carried_Target()) {
        reorderChild(target, plucker.Saved_Z);
        target->applyPosition(plucker.Start_Points[plucker.Carried]);
        plucker.Carried = -1;
    }
    const int away = plucker.Away();
    if (&plucker == &Germ_Plucker)
        Germs_Away = away;
    if (away == static_cast<int>(plucker.Count) && !done) {
        DoParticles();
        done = true;
    }
    ShowSetting();
    if (plucker.Style->upStopsSounds)
        Stop_Tool_Sounds();
    return Go_On;
}

// ---- Syringe: placed on a tumour, the plunger pushed down empties it ---------------------------

ZEBImage* PlayArea_2::Injected_Tumor() const {
    // Null for any site other than 1 or 2, which Injection_Push takes as nothing to inject.
    return Injection_Site == 1 ? Tumor_Shadow : Injection_Site == 2 ? Tumor : nullptr;
}

void PlayArea_2::PlaceInjection(int site) {
    Injection_Part2->applyScaleY(0);
    const std::array<ZEBImage*, 4> parts{Injection_Part1, Injection_Part2, Injection_Part3,
                                         Injection_Part4};
    if (site == 1 || site == 2) {
        const auto& places = site == 1 ? phase2::kSyringeOnShadow : phase2::kSyringeOnTumor;
        for (std::size_t i = 0; i < parts.size(); ++i)
            parts[i]->applyPosition(places[i]);
    }
    Play_Effect(phase2::kNeedleVoices[Random_Bits() % 5]);
}

bool PlayArea_2::Injection_Down() {
    if (Spray_State != Tool::Done || !Injection.Touched(Touch_Point))
        return Go_On;
    Injection.State = Tool::Held;
    Injection.Pick_Up(Touch_Point);
    TapAction(Injection.Move);
    HideSetting();
    // A tumour already gone gets no mark.
    if (Tumor_Shadow->fetchScaleX() > 0.05f)
        Injection_Mark1->applyHidden(false);
    if (Tumor->fetchScaleX() > 0.05f)
        Injection_Mark2->applyHidden(false);
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_2::Injection_Move_Block() {
    if (Injection.State != Tool::Held)
        return Go_On;
    Injection.Follow(Touch_Point);
    const eng::Rect syringe = Injection.Move->boundingBox();
    const eng::Vec2 needle{syringe.getMidX(), syringe.getMaxY()};
    int site = 0;
    if (Tumor_Shadow->boundingBox().containsPoint(needle))
        site = 1;
    else if (Tumor->boundingBox().containsPoint(needle))
        site = 2;
    if (site == 0)
        return Go_On;
    // Only tools on the shelf are blocked: one held by another finger finishes its stroke.
    Shelf_Tools.Block_Others(Injection);
    Injection.State = Tool::Engaged;
    PlaceInjection(site);
    Injection_Site = site;
    Injection.Move->applyPosition(kOffScreen);
    if (!Hurt_Face) {
        HurtExpression();
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::NormalExpression, 1);
    }
    Injection_Mark1->applyHidden(true);
    Injection_Mark2->applyHidden(true);
    Play_Effect("Injection.m4a");
    return Go_On;
}

bool PlayArea_2::Injection_Push() {
    ZEBImage* tumor = Injected_Tumor();
    if (Injection.State != Tool::Engaged || !tumor ||
        !Injection_Part4->boundingBox().containsPoint(Touch_Point) ||
        !(Touch_Point.y < Previous_Touch_Point.y))
        return Go_On;
    if (Injection_Part2->fetchScaleY() < phase2::kSyringeFull) {
        tumor->applyScaleX(tumor->fetchScaleX() - phase2::kPushStep);
        tumor->applyScaleY(tumor->fetchScaleY() - phase2::kPushStep);
        const eng::Rect barrel = Injection_Part1->boundingBox();
        tumor->applyPosition(
            {barrel.getMidX() + (Injection_Site == 1 ? 5.0f : 0.0f), barrel.getMaxY()});
        Injection_Part2->applyScaleY(Injection_Part2->fetchScaleY() + phase2::kPushStep);
        Injection_Part4->applyPosition(Injection_Part4->fetchPosition() - eng::Vec2(0, 2));
    } else {
        for (ZEBImage* part : {Injection_Part1, Injection_Part2, Injection_Part3, Injection_Part4})
            part->applyPosition(kOffScreen);
        Injection.Button->applyPosition(Injection.Home);
        tumor->applyScale(0);
        Blast_Particle->setPosition(tumor->fetchPosition());
        Burst(Blast_Particle);
        if (!Hurt_Eyeclose_Face) {
            HurtEyecloseExpression();
            ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::NormalExpression, 1.5f);
        }
        Shelf_Tools.Unblock_Others(Injection);
        ShowSetting();
        Play_Effect("uhh.m4a");
    }
    if (Tumor_Shadow->fetchScaleX() == 0 && Tumor->fetchScaleY() == 0 && !Tumors_Done) {
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::DoParticles, 0.5f);
        Tumors_Done = true;
    }
    return Go_On;
}

bool PlayArea_2::Injection_Up() {
    // Only a syringe that found no tumour goes back to the shelf here.
    if (Injection.State != Tool::Held)
        return Go_On;
    Injection.State = Tool::Idle;
    Injection.Put_Back();
    ShowSetting();
    Injection_Mark1->applyHidden(true);
    Injection_Mark2->applyHidden(true);
    return Go_On;
}
