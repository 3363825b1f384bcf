// Phase 1, the opening chain: spray, cotton, scissors, ear machine and torch, each unlocked by
// the one before, and the spray's free use under the torch light. Every tool's down, move and up
// blocks stand together; PlayArea_1's handlers run them in their fixed order.

#include "scenes/PlayArea_1.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase1_layout.h"

namespace {

using phase1::kOffScreen;

// Where the mist flies, from the bottle under the finger.
constexpr eng::Vec2 kMistOffset{66, 55};

// Takes the lower-left corner, not the centre: the spray target at (144, 427) with size 20 covers
// x 144 to 164 and y 427 to 447.
eng::Rect square(phase1::Place origin, float size) {
    return eng::Rect(origin.x, origin.y, size, size);
}

} // namespace

// ---- Spray: the bottle's two uses ---------------------------------------------------------------
// The opening step wets the ear, and the water keeps running until the cotton has wiped the film;
// under the torch light the bottle is free to use again (Spray_Again_State) and sets no flag.

void PlayArea_1::Reset_Water_Drops() {
    // Row i of kWaterDrops belongs to drop i, so the table needs at least as many rows as there
    // are drops. Only the position is restored; opacity and running actions stay as they are.
    for (std::size_t i = 0; i < Water_Drops.size(); ++i)
        Water_Drops[i]->applyPosition(phase1::kWaterDrops[i]);
}

// One body serves both uses. `opening` picks the state field, and because `state` is a reference,
// the write below lands in that field. The free use also needs the torch on and the scissors done;
// the opening use needs only its own state to be Idle.
bool PlayArea_1::Spray_Use_Down(bool opening) {
    std::int32_t& state = opening ? Spray.State : Spray_Again_State;
    const bool unlocked = opening || (Torch_On && Scissor_State == Tool::Done);
    if (!unlocked || state != Tool::Idle || !Spray.Touched(Touch_Point))
        return Go_On;
    state = Tool::Held;
    Spray.Pick_Up(Touch_Point);
    if (opening) {
        TapAction(Spray.Move);
        Spray_Particle->setPosition(Touch_Point + kMistOffset);
    }
    Burst(Spray_Particle); // the free use restarts the mist where it last was
    Reset_Water_Drops();
    HideSetting();
    // Stopping the arrow first keeps a second pick-up from stacking moves on an unfinished run.
    // One pass takes 0.8 s (0.5 s glide, 0.3 s pause, instant jump back), so the arrow is parked
    // again after 2.4 s.
    if (opening) {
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
    }
    Play_Effect("Button.m4a");
    Play_Effect("Spray.m4a", true);
    return Go_On;
}

// Carries the bottle and its mist, and starts the drops when the bottle reaches the ear. The hit
// test uses the bottle's own box, not the mist; until it overlaps the target, neither the drops
// nor the face change.
bool PlayArea_1::Spray_Use_Move(bool opening) {
    if ((opening ? Spray.State : Spray_Again_State) != Tool::Held)
        return Go_On;
    Spray.Follow(Touch_Point);
    Spray_Particle->setPosition(Touch_Point + kMistOffset);
    if (!Spray.Move->boundingBox().intersectsRect(
            square(phase1::kSprayTargetOrigin, phase1::kSprayTargetSize)))
        return Go_On;
    for (std::size_t i = 0; i < Water_Drops.size(); ++i) {
        ZEBImage* drop = Water_Drops[i];
        // Moves arrive many times during one drag, so a drop that is still running is left alone;
        // otherwise each move would add another sequence to it. In the free use a drop that has
        // finished may start again while the bottle keeps moving on the target.
        if (drop->fetchRunAction() != 0)
            continue;
        if (opening) {
            // Each drop runs down the ear forever, from a wait drawn as it starts.
            const float wait = Random_Range(0.2f, 1.0f);
            drop->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
                ZEBDelayTime::applyDelayTime(wait), ZEBFadeIn::applyFadeIn(0.2f),
                ZEBMoveBy::applyMove(1.5f, 0, -150), ZEBFadeOut::applyFadeOut(0.2f),
                ZEBMoveBy::applyMove(0, 0, 150), nullptr)));
        } else {
            // Once each, drop i after i - 0.5 s: the first one starts at once and shows at once.
            const float wait = i == 0 ? 0.0f : static_cast<float>(i) - 0.5f;
            const float fadeIn = i == 0 ? 0.0f : 0.5f;
            drop->applyAction(ZEBSequence::applySequence(
                ZEBDelayTime::applyDelayTime(wait), ZEBFadeIn::applyFadeIn(fadeIn),
                ZEBMoveBy::applyMove(1, 0, -100), ZEBFadeOut::applyFadeOut(0.5f),
                ZEBMoveBy::applyMove(0, 0, 100), nullptr));
        }
    }
    if (!Happy_Face) {
        HappyExpression();
        if (opening)
            Play_Effect("Expression .m4a");
    }
    return Go_On;
}

// Ends either use. The opening one becomes Done only if water shows, and then brings in the
// cotton; its drops are left running for Cotton_Move to stop. The free use ends its own drops
// here.
bool PlayArea_1::Spray_Use_Up(bool opening) {
    std::int32_t& state = opening ? Spray.State : Spray_Again_State;
    if (state != Tool::Held)
        return Go_On;
    Spray.Put_Back(opening ? 0 : 0.3f);
    Spray_Particle->stopSystem();
    Spray_Particle->setPosition(kOffScreen.x, kOffScreen.y);
    if (opening) {
        // Reaching the target is not enough: a started drop first waits at least 0.2 s before it
        // fades in. If all of them are still at opacity 0 when the finger lifts, the bottle
        // returns to Idle and the step can be tried again.
        bool wet = false; // a drop has begun to show: the spray reached the ear
        for (ZEBImage* drop : Water_Drops)
            wet = wet || drop->fetchAlpha() != 0;
        if (wet) {
            state = Tool::Done;
            Cotton1->applyAction(ZEBMoveBy::applyMove(0.1f, 310, 0));
            Cotton2->applyAction(ZEBMoveBy::applyMove(0.1f, 310, 0));
            Hand->applyAction(ZEBMoveBy::applyMove(0.1f, 250, 0));
            Burst(Diamond_Particle);
            Burst(Sparcle_Particle);
        }
        // Still Held means no drop was showing. Otherwise the step is Done and the button is
        // dimmed to 127, until Torch_Switch_Down sets it back to 255 for the free use.
        if (state == Tool::Held)
            state = Tool::Idle;
        else
            Spray.Button->applyAlpha(127);
        Hint_Arrow->stopAllActions();
        Hint_Arrow->applyPosition(kOffScreen.x, kOffScreen.y);
    } else {
        // The running sequence must stop before the fade, or it would go on changing the drop.
        // This can leave a drop partway down the ear; the next pick-up puts it back through
        // Reset_Water_Drops.
        for (ZEBImage* drop : Water_Drops) {
            drop->stopAllActions();
            if (drop->fetchAlpha() > 5)
                drop->applyAction(ZEBFadeOut::applyFadeOut(0.5f));
        }
        state = Idle_Or_Blocked();
    }
    Stop_Tool_Sounds();
    ShowSetting();
    NormalExpression();
    return Go_On;
}

// ---- Cotton: wipes the dirt film, 5 opacity a move over the inner ear --------------------------

bool PlayArea_1::Cotton_Down() {
    if (Cotton_State != Tool::Idle || !Cotton1->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Cotton1->applyPosition(Touch_Point);
    Cotton2->applyPosition(Touch_Point);
    TapAction(Cotton1);
    Cotton_State = Tool::Held;
    HideSetting();
    Play_Effect("Button.m4a");
    return Go_On;
}

// Both cotton images move as one. Over the ear the film loses opacity while Cotton2 gains it, so
// the cotton looks dirtier with use.
bool PlayArea_1::Cotton_Move() {
    if (Cotton_State != Tool::Held)
        return Go_On;
    Cotton1->applyPosition(Touch_Point);
    Cotton2->applyPosition(Touch_Point);
    if (Cotton1->boundingBox().intersectsRect(Ear_Inner_Part->boundingBox())) {
        // The floor keeps the subtraction from passing zero: the lowest value that still loses 5
        // is 7, which becomes 2. Cotton_Sound_On lets the loop start once per stay on the ear
        // instead of on each move.
        if (Ear_Dirt->fetchAlpha() > 6) {
            Ear_Dirt->applyAlpha(Ear_Dirt->fetchAlpha() - 5);
            if (!Cotton_Sound_On) {
                Play_Effect("Cotton.m4a", true);
                Cotton_Sound_On = true;
            }
        }
        if (Cotton2->fetchAlpha() < 250)
            Cotton2->applyAlpha(Cotton2->fetchAlpha() + 2);
    } else {
        Cotton_Sound_On = false;
        Stop_Tool_Sounds();
    }
    // Below 21 counts as wiped, so a faint rest of film may remain. Starting from 255, it takes 47
    // moves over the ear to reach 20.
    if (Ear_Dirt->fetchAlpha() < 21)
        Ear_Dirt_Wiped = true;
    // Water_Stopped makes this run once. It ends the endless drop loops begun by the opening
    // spray. Cotton_Sound_On stays set, so the wiping loop remains silent until the cotton leaves
    // the ear and comes back, or is picked up again.
    if (Ear_Dirt_Wiped && !Water_Stopped) {
        Burst(Diamond_Particle);
        Burst(Sparcle_Particle);
        Stop_Tool_Sounds();
        for (ZEBImage* drop : Water_Drops) {
            drop->applyAlpha(0);
            drop->stopAllActions();
        }
        Water_Stopped = true;
    }
    if (!Happy_Face)
        HappyExpression();
    return Go_On;
}

bool PlayArea_1::Cotton_Up() {
    if (Cotton_State != Tool::Held)
        return Go_On;
    Cotton_State = Ear_Dirt_Wiped ? Tool::Done : Tool::Idle;
    const eng::Vec2 rest{phase1::kCottonRest.x, phase1::kCottonRest.y};
    // Cotton2 gains 2 a move, so from 0 it passes this limit on the third move over the ear. With
    // less use, or once the film is wiped, the cotton goes straight back to its rest place.
    if (Cotton2->fetchAlpha() > 5 && Cotton_State != Tool::Done) {
        // The used cotton shrinks away and a fresh one grows in its place.
        Cotton2->applyAlpha(0);
        for (ZEBImage* cotton : {Cotton1, Cotton2})
            cotton->applyAction(ZEBSequence::applySequence(
                ZEBScaleTo::applyScale(0.5f, 0), ZEBMoveTo::applyMove(0, rest.x, rest.y),
                ZEBScaleTo::applyScale(0.5f, 1), nullptr));
    } else {
        Cotton2->applyAlpha(0);
        Cotton1->applyPosition(rest);
        Cotton2->applyPosition(rest);
    }
    // The slide is relative, so it relies on the cotton having just been set at its rest place:
    // 152 - 310 ends left of the screen. The hand is away for 0.2 + 0.5 s, and the scissors wait
    // the same 0.7 s, so both slide in together.
    if (Cotton_State == Tool::Done) {
        Cotton1->applyAction(ZEBMoveBy::applyMove(0.2f, -310, 0));
        Cotton2->applyAction(ZEBMoveBy::applyMove(0.2f, -310, 0));
        Hand->applyAction(ZEBSequence::applySequence(ZEBMoveBy::applyMove(0.2f, -250, 0),
                                                     ZEBDelayTime::applyDelayTime(0.5f),
                                                     ZEBMoveBy::applyMove(0.2f, 250, 0), nullptr));
        Scissor->applyAction(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(0.7f), ZEBMoveBy::applyMove(0.2f, 300, 0), nullptr));
    }
    Stop_Tool_Sounds();
    // The loop was just stopped: the next stroke must start it again.
    Cotton_Sound_On = false;
    if (Ear_Dirt_Wiped)
        PlayAppriciation();
    ShowSetting();
    NormalExpression();
    return Go_On;
}

// ---- Scissors: each hair under the blades' tip spins and falls off the ear ---------------------

bool PlayArea_1::Scissor_Down() {
    // The shelf image is parked and Scissor_Move takes its place under the finger, its two frames
    // alternating until Scissor_Up stops them.
    if (Scissor_State != Tool::Idle || !Scissor->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Scissor->applyPosition(kOffScreen.x, kOffScreen.y);
    Scissor_Move->applyPosition(Touch_Point);
    TapAction(Scissor_Move);
    ZEBArray* frames = ZEBArray::setObjects(ZEBString::stringWithFormat("scissor1.png"),
                                            ZEBString::stringWithFormat("scissor2.png"), nullptr);
    Scissor_Move->applyAction(
        ZEBRepeatForever::applyRepeatForever(ZEBFrameAnimation::applyFrame(0.1f, frames)));
    Scissor_State = Tool::Held;
    HideSetting();
    Burst(Hair_Cut_Particle);
    Play_Effect("Button.m4a");
    return Go_On;
}

// Cuts the hairs under the tip, then counts those that have fallen below the screen. Hairs_Cut is
// set only here, so a finger lifted while the last hair is still falling leaves the step open; a
// later pick-up and move completes it.
bool PlayArea_1::Scissor_Move_Block() {
    if (Scissor_State != Tool::Held)
        return Go_On;
    // The count is rebuilt on each move. Adding to the old total would count a fallen hair again
    // and again.
    Fallen_Hairs = 0;
    Scissor_Move->applyPosition(Touch_Point);
    // The tip is a 25 unit square left of the finger, flush with the top of the sprite. With the
    // finger at x 400 and the sprite's top at 500, it covers x 375 to 400 and y 475 to 500.
    const eng::Rect tip(Touch_Point.x - 25, Scissor_Move->boundingBox().getMaxY() - 25, 25, 25);
    for (ZEBImage* hair : Hairs) {
        if (!hair->boundingBox().intersectsRect(tip))
            continue;
        // The drop of 700 takes even the highest hair of the layout, at y 662.6, to -37.4, below
        // the zero line that the count tests.
        hair->applyAction(ZEBSpawn::applySpawn(ZEBRotateTo::applyRotate(1, 540),
                                               ZEBMoveBy::applyMove(1, 0, -700), nullptr));
        // The hurt face blocks the sound and the wince until NormalExpression clears it.
        if (!Hurt_Face) {
            Play_Effect("Scissor.m4a");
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
    return Go_On;
}

// Puts the shelf image back at rest before the relative slide, so that it leaves from a known
// place. The face is not reset here; the timer set in Scissor_Move_Block does that.
bool PlayArea_1::Scissor_Up() {
    if (Scissor_State != Tool::Held)
        return Go_On;
    Scissor_Move->stopAllActions();
    Scissor_Move->applyPosition(kOffScreen.x, kOffScreen.y);
    Scissor->applyPosition(phase1::kScissorRest.x, phase1::kScissorRest.y);
    Scissor_State = Tool::Idle;
    if (Hairs_Cut) {
        Scissor_State = Tool::Done;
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
    return Go_On;
}

// ---- Ear machine: the gear slides along the base and opens the canal ---------------------------

bool PlayArea_1::Machine_Move() {
    // There is no pick-up block for the machine: once the scissors are done, a finger moving on
    // the gear is enough to drag it.
    if (Scissor_State != Tool::Done || Machine_State == Tool::Done)
        return Go_On; // once done, a finger left on the departing gear must not finish it again
    const bool onGear = Machine_Gear->boundingBox().containsPoint(Touch_Point);
    const eng::Rect base = Machine_Base->boundingBox();
    if (onGear && Touch_Point.x > base.getMinX() + 50 && Touch_Point.x < base.getMaxX() - 45) {
        Machine_Gear->applyPosition(Touch_Point.x, 309);
        // The gear's place on the base becomes the scale of the handle and the canal. The range
        // starts above 50 / 170, about 0.29, and the finish at 0.95 lies 161.5 units from the left
        // edge. The base must therefore be wider than 206.5 units, or the right-hand limit of 45
        // would stop the gear short.
        const float ratio = (Touch_Point.x - base.getMinX()) / 170;
        Machine_Handle->applyScale(ratio);
        Ear_Black_Part->applyScale(ratio - 0.07f);
        if (!Machine_Sound_On) {
            Machine_Sound_On = true;
            Play_Effect("Ear machine.m4a", true);
        }
        if (ratio >= 0.95f) {
            Machine_State = Tool::Done;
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
            // The loop has to end here, because Machine_Up does nothing once the machine is Done.
            Stop_Tool_Sounds();
            Play_Effect("oohhh no.m4a");
        }
        eng::log("scale_machine %f", static_cast<double>(ratio));
    } else if (!onGear) {
        Machine_Sound_On = false;
        Stop_Tool_Sounds();
    }
    return Go_On;
}

// Lifting the finger only silences the loop. The gear and the canal keep their place and scale, so
// the next drag goes on from there.
bool PlayArea_1::Machine_Up() {
    if (Scissor_State == Tool::Done && Machine_State != Tool::Done) {
        Machine_Sound_On = false;
        Stop_Tool_Sounds();
    }
    return Go_On;
}

// ---- Torch: dragged onto its outline, then switched on with a tap ------------------------------

bool PlayArea_1::Torch_Down() {
    if (Torch_State != Tool::Idle || Machine_State != Tool::Done ||
        !Torch->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Torch->applyFlipX(false);
    Torch->applyRotation(-50);
    Torch->applyPosition(Touch_Point);
    Torch_Shadow->applyHidden(false);
    TapAction(Torch);
    Torch_State = Tool::Held;
    HideSetting();
    return Go_On;
}

// Needs a fresh touch after Torch_Move has set Engaged, so the drag that places the torch cannot
// also switch it on. Torch_On is never cleared here and blocks a second run.
bool PlayArea_1::Torch_Switch_Down() {
    if (Torch_On || Torch_State != Tool::Engaged ||
        !Torch->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Torch_Light->applyRotation(-50);
    Torch_Light->applyHidden(false);
    Show_Hide_Injury();
    Torch_On = true;
    Torch->imageChange("torch_on.png");
    // The braced list needs one common pointer type, hence the cast on Dropper.
    for (const ShelfTool* tool : {&Spray, &Earbud, static_cast<ShelfTool*>(&Dropper), &Dryer})
        tool->Button->applyAlpha(255);
    Blast_Particle->setPosition(Torch->fetchPosition());
    Burst(Blast_Particle);
    Torch_Arrow->stopAllActions();
    Torch_Arrow->applyHidden(true);
    Play_Effect("Torch Switch.m4a");
    Play_Effect("EEEEe.m4a");
    return Go_On;
}

bool PlayArea_1::Torch_Move() {
    if (Torch_State != Tool::Held)
        return Go_On;
    Torch->applyPosition(Touch_Point);
    if (!Torch->boundingBox().intersectsRect(
            square(phase1::kTorchTargetOrigin, phase1::kTorchTargetSize)))
        return Go_On;
    // Any overlap with the target snaps the torch to its exact place. Leaving Held makes later
    // moves and Torch_Up return early, so the shadow and the setting button must be dealt with
    // here.
    Torch->applyPosition(phase1::kTorchPlaced.x, phase1::kTorchPlaced.y);
    Torch_Shadow->applyHidden(true);
    Torch_State = Tool::Engaged;
    Blast_Particle->setPosition(Torch->fetchPosition());
    Burst(Blast_Particle);
    ShowSetting();
    Torch_Arrow->applyHidden(false);
    Torch_Arrow->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBMoveBy::applyMove(0, 0, 30), ZEBMoveBy::applyMove(1, 0, -30), nullptr)));
    return Go_On;
}

// Reached in the Held state only when the torch missed its outline. It undoes the pose set by
// Torch_Down, so the torch can be picked up again.
bool PlayArea_1::Torch_Up() {
    if (Torch_State != Tool::Held)
        return Go_On;
    Torch->applyPosition(phase1::kTorchRest.x, phase1::kTorchRest.y);
    Torch->applyRotation(0);
    Torch->applyFlipX(true);
    Torch_Shadow->applyHidden(true);
    Torch_State = Tool::Idle;
    ShowSetting();
    return Go_On;
}
