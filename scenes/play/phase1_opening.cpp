// Phase 1, the opening chain: spray, cotton, scissors, ear machine and torch, each unlocked by
// the one before. Every tool's down, move and up blocks stand together; PlayArea_1's handlers
// call them in their fixed order.

#include "scenes/PlayArea_1.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase1_layout.h"

namespace {

using phase1::kOffScreen;

eng::Rect square(phase1::Place origin, float size) {
    return eng::Rect(origin.x, origin.y, size, size);
}

void moveTo(ZEBImage* image, eng::Vec2 p) {
    image->applyPosition(p.x, p.y);
}

} // namespace

// ---- Spray: wets the ear; the water keeps running until the cotton has wiped the film ----------

void PlayArea_1::Spray_Down() {
    if (Spray_State != 0 || !Spray_Button->boundingBox().containsPoint(Touch_Point))
        return;
    Spray_State = 1;
    Spray_Button->applyPosition(Spray_Home.x, Spray_Home.y - 300);
    moveTo(Spray_Move, Touch_Point);
    TapAction(Spray_Move);
    Spray_Particle->setPosition(Touch_Point + eng::Vec2(66, 55));
    Burst(Spray_Particle);
    for (std::size_t i = 0; i < Water_Drops.size(); ++i)
        Water_Drops[i]->applyPosition(phase1::kWaterDrops[i].x, phase1::kWaterDrops[i].y);
    HideSetting();
    // The arrow shows the way to the ear three times, then goes away.
    Hint_Arrow->stopAllActions();
    Hint_Arrow->applyPosition(109.575348f, 425.117767f);
    Hint_Arrow->applyAction(ZEBSequence::applySequence(
        ZEBRepeat::applyRepeat(ZEBSequence::applySequence(ZEBMoveBy::applyMove(0.5f, 100, 1),
                                                          ZEBDelayTime::applyDelayTime(0.3f),
                                                          ZEBMoveBy::applyMove(0, -100, -1),
                                                          nullptr),
                               3),
        ZEBMoveTo::applyMove(0, kOffScreen.x, kOffScreen.y), nullptr));
    ZEBSound::playEffect("Button.m4a");
    ZEBSound::playEffect("Spray.m4a", true);
}

void PlayArea_1::Spray_Move_Block() {
    if (Spray_State != 1)
        return;
    moveTo(Spray_Move, Touch_Point);
    Spray_Particle->setPosition(Touch_Point + eng::Vec2(66, 55));
    if (!Spray_Move->boundingBox().intersectsRect(
            square(phase1::kSprayTargetOrigin, phase1::kSprayTargetSize)))
        return;
    for (ZEBImage* drop : Water_Drops) {
        if (drop->fetchRunAction() != 0)
            continue;
        const float wait = 0.2f + Random_Unit() * 0.8f;
        drop->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(wait), ZEBFadeIn::applyFadeIn(0.2f),
            ZEBMoveBy::applyMove(1.5f, 0, -150), ZEBFadeOut::applyFadeOut(0.2f),
            ZEBMoveBy::applyMove(0, 0, 150), nullptr)));
    }
    if (!Happy_Face) {
        HappyExpression();
        ZEBSound::playEffect("Expression .m4a");
    }
}

void PlayArea_1::Spray_Up() {
    if (Spray_State != 1)
        return;
    Spray_Button->applyAction(
        ZEBEaseBackOut::applyAction(ZEBMoveTo::applyMove(0.3f, Spray_Home.x, Spray_Home.y)));
    Spray_Move->applyPosition(Spray_Home.x, Spray_Home.y - 300);
    Spray_Particle->stopSystem();
    Spray_Particle->setPosition(kOffScreen.x, kOffScreen.y);
    bool wet = false; // a drop has begun to show: the spray reached the ear
    for (ZEBImage* drop : Water_Drops)
        wet = wet || drop->fetchAlpha() != 0;
    if (wet) {
        Spray_State = 2;
        Cotton1->applyAction(ZEBMoveBy::applyMove(0.1f, 310, 0));
        Cotton2->applyAction(ZEBMoveBy::applyMove(0.1f, 310, 0));
        Hand->applyAction(ZEBMoveBy::applyMove(0.1f, 250, 0));
        Burst(Diamond_Particle);
        Burst(Sparcle_Particle);
    }
    if (Spray_State == 1)
        Spray_State = 0;
    else
        Spray_Button->applyAlpha(127);
    Hint_Arrow->stopAllActions();
    Hint_Arrow->applyPosition(kOffScreen.x, kOffScreen.y);
    ZEBSound::stopAllEffects();
    ShowSetting();
    NormalExpression();
}

// ---- Cotton: wipes the dirt film, 5 opacity a move over the inner ear --------------------------

void PlayArea_1::Cotton_Down() {
    if (Cotton_State != 0 || !Cotton1->boundingBox().containsPoint(Touch_Point))
        return;
    moveTo(Cotton1, Touch_Point);
    moveTo(Cotton2, Touch_Point);
    TapAction(Cotton1);
    Cotton_State = 1;
    HideSetting();
    ZEBSound::playEffect("Button.m4a");
}

void PlayArea_1::Cotton_Move() {
    if (Cotton_State != 1)
        return;
    moveTo(Cotton1, Touch_Point);
    moveTo(Cotton2, Touch_Point);
    if (Cotton1->boundingBox().intersectsRect(Ear_Inner_Part->boundingBox())) {
        if (Ear_Dirt->fetchAlpha() > 6) {
            Ear_Dirt->applyAlpha(Ear_Dirt->fetchAlpha() - 5);
            if (!Cotton_Sound_On) {
                ZEBSound::playEffect("Cotton.m4a", true);
                Cotton_Sound_On = true;
            }
        }
        if (Cotton2->fetchAlpha() < 250)
            Cotton2->applyAlpha(Cotton2->fetchAlpha() + 2);
    } else {
        Cotton_Sound_On = false;
        ZEBSound::stopAllEffects();
    }
    if (Ear_Dirt->fetchAlpha() < 21)
        Ear_Dirt_Wiped = true;
    if (Ear_Dirt_Wiped && !Water_Stopped) {
        Burst(Diamond_Particle);
        Burst(Sparcle_Particle);
        ZEBSound::stopAllEffects();
        for (ZEBImage* drop : Water_Drops) {
            drop->applyAlpha(0);
            drop->stopAllActions();
        }
        Water_Stopped = true;
    }
    if (!Happy_Face)
        HappyExpression();
}

void PlayArea_1::Cotton_Up() {
    if (Cotton_State != 1)
        return;
    Cotton_State = Ear_Dirt_Wiped ? 2 : 0;
    const eng::Vec2 rest{phase1::kCottonRest.x, phase1::kCottonRest.y};
    if (Cotton2->fetchAlpha() > 5 && Cotton_State != 2) {
        // The used cotton shrinks away and a fresh one grows in its place.
        Cotton2->applyAlpha(0);
        for (ZEBImage* cotton : {Cotton1, Cotton2})
            cotton->applyAction(ZEBSequence::applySequence(
                ZEBScaleTo::applyScale(0.5f, 0), ZEBMoveTo::applyMove(0, rest.x, rest.y),
                ZEBScaleTo::applyScale(0.5f, 1), nullptr));
    } else {
        Cotton2->applyAlpha(0);
        moveTo(Cotton1, rest);
        moveTo(Cotton2, rest);
    }
    if (Cotton_State == 2) {
        Cotton1->applyAction(ZEBMoveBy::applyMove(0.2f, -310, 0));
        Cotton2->applyAction(ZEBMoveBy::applyMove(0.2f, -310, 0));
        Hand->applyAction(ZEBSequence::applySequence(ZEBMoveBy::applyMove(0.2f, -250, 0),
                                                     ZEBDelayTime::applyDelayTime(0.5f),
                                                     ZEBMoveBy::applyMove(0.2f, 250, 0), nullptr));
        Scissor->applyAction(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(0.7f), ZEBMoveBy::applyMove(0.2f, 300, 0), nullptr));
    }
    ZEBSound::stopAllEffects();
    // The loop was just stopped: the next stroke must start it again.
    Cotton_Sound_On = false;
    if (Ear_Dirt_Wiped)
        PlayAppriciation();
    ShowSetting();
    NormalExpression();
}

// ---- Scissors: each hair under the blades' tip spins and falls off the ear ---------------------

void PlayArea_1::Scissor_Down() {
    if (Scissor_State != 0 || !Scissor->boundingBox().containsPoint(Touch_Point))
        return;
    Scissor->applyPosition(kOffScreen.x, kOffScreen.y);
    moveTo(Scissor_Move, Touch_Point);
    TapAction(Scissor_Move);
    ZEBArray* frames = ZEBArray::setObjects(ZEBString::stringWithFormat("scissor1.png"),
                                            ZEBString::stringWithFormat("scissor2.png"), nullptr);
    Scissor_Move->applyAction(
        ZEBRepeatForever::applyRepeatForever(ZEBFrameAnimation::applyFrame(0.1f, frames)));
    Scissor_State = 1;
    HideSetting();
    Burst(Hair_Cut_Particle);
    ZEBSound::playEffect("Button.m4a");
}

void PlayArea_1::Scissor_Move_Block() {
    if (Scissor_State != 1)
        return;
    Fallen_Hairs = 0;
    moveTo(Scissor_Move, Touch_Point);
    const eng::Rect tip(Touch_Point.x - 25, Scissor_Move->boundingBox().getMaxY() - 25, 25, 25);
    for (ZEBImage* hair : Hairs) {
        if (!hair->boundingBox().intersectsRect(tip))
            continue;
        hair->applyAction(ZEBSpawn::applySpawn(ZEBRotateTo::applyRotate(1, 540),
                                               ZEBMoveBy::applyMove(1, 0, -700), nullptr));
        // The hurt face blocks the sound and the wince until NormalExpression clears it.
        if (!Hurt_Face) {
            ZEBSound::playEffect("Scissor.m4a");
            HurtExpression();
            ZEBTimer::ZEBScheduleOnce(this, &TreatmentLayer::NormalExpression, 0.5f);
        }
    }
    for (ZEBImage* hair : Hairs) {
        if (hair->fetchPositionY() < 0 && !Hairs_Cut) {
            ++Fallen_Hairs;
            if (Fallen_Hairs == static_cast<std::int32_t>(Hairs.size()))
                Hairs_Cut = true;
        }
    }
}

void PlayArea_1::Scissor_Up() {
    if (Scissor_State != 1)
        return;
    Scissor_Move->stopAllActions();
    Scissor_Move->applyPosition(kOffScreen.x, kOffScreen.y);
    Scissor->applyPosition(phase1::kScissorRest.x, phase1::kScissorRest.y);
    Scissor_State = 0;
    if (Hairs_Cut) {
        Scissor_State = 2;
        Scissor->applyAction(ZEBMoveBy::applyMove(0.3f, -300, 0));
        Hand->applyAction(ZEBMoveBy::applyMove(0.5f, -250, 0));
        Machine_Base->applyAction(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(0.2f), ZEBMoveTo::applyMove(0.2f, 121, 234), nullptr));
        Machine_Gear->applyAction(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(0.2f), ZEBMoveTo::applyMove(0.2f, 64, 309), nullptr));
        Machine_Handle->applyAction(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(0.2f),
            ZEBMoveTo::applyMove(0.5f, 380.055725f, 419.066284f), nullptr));
        Hint_Arrow->stopAllActions();
        Hint_Arrow->applyPosition(84.612915f, 360.280273f);
        Hint_Arrow->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBMoveBy::applyMove(1, 70, 0), ZEBMoveBy::applyMove(0, -70, 0), nullptr)));
        PlayAppriciation();
    }
    ShowSetting();
    Hair_Cut_Particle->stopSystem();
}

// ---- Ear machine: the gear slides along the base and opens the canal ---------------------------

void PlayArea_1::Machine_Move() {
    if (Scissor_State != 2 || Machine_State == 2)
        return; // once done, a finger left on the departing gear must not finish it again
    const bool onGear = Machine_Gear->boundingBox().containsPoint(Touch_Point);
    const eng::Rect base = Machine_Base->boundingBox();
    if (onGear && Touch_Point.x > base.getMinX() + 50 && Touch_Point.x < base.getMaxX() - 45) {
        Machine_Gear->applyPosition(Touch_Point.x, 309);
        const float ratio = (Touch_Point.x - base.getMinX()) / 170;
        Machine_Handle->applyScale(ratio);
        Ear_Black_Part->applyScale(ratio - 0.07f);
        if (!Machine_Sound_On) {
            Machine_Sound_On = true;
            ZEBSound::playEffect("Ear machine.m4a", true);
        }
        if (ratio >= 0.95f) {
            Machine_State = 2;
            Machine_Handle->stopAllActions();
            Ear_Black_Part->stopAllActions();
            Ear_Black_Part->applyScale(1);
            Machine_Handle->applyAction(ZEBMoveBy::applyMove(0.2f, -450, 0));
            Machine_Gear->applyAction(ZEBMoveBy::applyMove(0.2f, -250, 0));
            Machine_Base->applyAction(ZEBMoveBy::applyMove(0.2f, -250, 0));
            Burst(Sparcle_Particle);
            // The torch pops up at the left edge.
            Torch->applyFlipX(true);
            Torch->applyAction(ZEBSequence::applySequence(
                ZEBDelayTime::applyDelayTime(0.5f), ZEBScaleTo::applyScale(0.5f, 1), nullptr));
            Hint_Arrow->stopAllActions();
            Hint_Arrow->applyPosition(kOffScreen.x, kOffScreen.y);
            ZEBSound::stopAllEffects();
            ZEBSound::playEffect("oohhh no.m4a");
        }
        eng::log("scale_machine %f", static_cast<double>(ratio));
    } else if (!onGear) {
        Machine_Sound_On = false;
        ZEBSound::stopAllEffects();
    }
}

void PlayArea_1::Machine_Up() {
    if (Scissor_State == 2 && Machine_State != 2) {
        Machine_Sound_On = false;
        ZEBSound::stopAllEffects();
    }
}

// ---- Torch: dragged onto its outline, then switched on with a tap ------------------------------

void PlayArea_1::Torch_Down() {
    if (Torch_State != 0 || Machine_State != 2 || !Torch->boundingBox().containsPoint(Touch_Point))
        return;
    Torch->applyFlipX(false);
    Torch->applyRotation(-50);
    moveTo(Torch, Touch_Point);
    Torch_Shadow->applyHidden(false);
    TapAction(Torch);
    Torch_State = 1;
    HideSetting();
}

void PlayArea_1::Torch_Switch_Down() {
    if (Torch_On || Torch_State != 2 || !Torch->boundingBox().containsPoint(Touch_Point))
        return;
    Torch_Light->applyRotation(-50);
    Torch_Light->applyHidden(false);
    Show_Hide_Injury();
    Torch_On = true;
    Torch->imageChange("torch_on.png");
    for (ZEBImage* button : {Spray_Button, Earbud_Button, Dropper_Button, Dryer_Button})
        button->applyAlpha(255);
    Blast_Particle->setPosition(Torch->fetchPosition());
    Burst(Blast_Particle);
    Torch_Arrow->stopAllActions();
    Torch_Arrow->applyHidden(true);
    ZEBSound::playEffect("Torch Switch.m4a");
    ZEBSound::playEffect("EEEEe.m4a");
}

void PlayArea_1::Torch_Move() {
    if (Torch_State != 1)
        return;
    moveTo(Torch, Touch_Point);
    if (!Torch->boundingBox().intersectsRect(
            square(phase1::kTorchTargetOrigin, phase1::kTorchTargetSize)))
        return;
    Torch->applyPosition(phase1::kTorchPlaced.x, phase1::kTorchPlaced.y);
    Torch_Shadow->applyHidden(true);
    Torch_State = 2;
    Blast_Particle->setPosition(Torch->fetchPosition());
    Burst(Blast_Particle);
    ShowSetting();
    Torch_Arrow->applyHidden(false);
    Torch_Arrow->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBMoveBy::applyMove(0, 0, 30), ZEBMoveBy::applyMove(1, 0, -30), nullptr)));
}

void PlayArea_1::Torch_Up() {
    if (Torch_State != 1)
        return;
    Torch->applyPosition(phase1::kTorchRest.x, phase1::kTorchRest.y);
    Torch->applyRotation(0);
    Torch->applyFlipX(true);
    Torch_Shadow->applyHidden(true);
    Torch_State = 0;
    ShowSetting();
}
