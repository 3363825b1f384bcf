// Phase 1, the shelf tools under the torch light: spray again, ear bud (the four big dirt
// pieces), dryer (the green dirt) and dropper (a drop on each pimple, in order). Every tool's
// down, move and up blocks stand together; PlayArea_1's handlers call them in their fixed order.

#include "scenes/PlayArea_1.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase1_layout.h"

namespace {

using phase1::kOffScreen;

void moveTo(ZEBImage* image, eng::Vec2 p) {
    image->applyPosition(p.x, p.y);
}

// A shelf tool taken from the shelf leaves its button below the screen.
void putBelow(ZEBImage* button, eng::Vec2 home) {
    button->applyPosition(home.x, home.y - 300);
}

// A tool the parked dropper blocked becomes usable again; a held one is left alone.
void unblock(std::int32_t& state) {
    if (state == -1)
        state = 0;
}

} // namespace

void PlayArea_1::Return_To_Shelf(ZEBImage* button, eng::Vec2 home, ZEBImage* held, float wait) {
    eng::FiniteTimeAction* glide =
        ZEBEaseBackOut::applyAction(ZEBMoveTo::applyMove(0.3f, home.x, home.y));
    if (wait > 0)
        button->applyAction(
            ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(wait), glide, nullptr));
    else
        button->applyAction(glide);
    held->applyPosition(home.x, home.y - 300);
}

std::int32_t PlayArea_1::Idle_Or_Blocked() const {
    return Tools_Blocked ? -1 : 0;
}

// ---- Spray again: free to use, sets no flag ----------------------------------------------------

void PlayArea_1::Spray_Again_Down() {
    if (!Torch_On || Scissor_State != 2 || Spray_Again_State != 0 ||
        !Spray_Button->boundingBox().containsPoint(Touch_Point))
        return;
    Spray_Again_State = 1;
    putBelow(Spray_Button, Spray_Home);
    moveTo(Spray_Move, Touch_Point);
    Burst(Spray_Particle);
    for (std::size_t i = 0; i < Water_Drops.size(); ++i)
        Water_Drops[i]->applyPosition(phase1::kWaterDrops[i].x, phase1::kWaterDrops[i].y);
    HideSetting();
    ZEBSound::playEffect("Button.m4a");
    ZEBSound::playEffect("Spray.m4a", true);
}

void PlayArea_1::Spray_Again_Move() {
    if (Spray_Again_State != 1)
        return;
    moveTo(Spray_Move, Touch_Point);
    Spray_Particle->setPosition(Touch_Point + eng::Vec2(66, 55));
    const eng::Rect target(phase1::kSprayTargetOrigin.x, phase1::kSprayTargetOrigin.y,
                           phase1::kSprayTargetSize, phase1::kSprayTargetSize);
    if (!Spray_Move->boundingBox().intersectsRect(target))
        return;
    for (std::size_t i = 0; i < Water_Drops.size(); ++i) {
        ZEBImage* drop = Water_Drops[i];
        if (drop->fetchRunAction() != 0)
            continue;
        // Drop i waits i - 0.5 s: the first one starts at once and shows at once.
        const float wait = i == 0 ? 0.0f : static_cast<float>(i) - 0.5f;
        const float fadeIn = i == 0 ? 0.0f : 0.5f;
        drop->applyAction(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(wait), ZEBFadeIn::applyFadeIn(fadeIn),
            ZEBMoveBy::applyMove(1, 0, -100), ZEBFadeOut::applyFadeOut(0.5f),
            ZEBMoveBy::applyMove(0, 0, 100), nullptr));
    }
    if (!Happy_Face)
        HappyExpression();
}

void PlayArea_1::Spray_Again_Up() {
    if (Spray_Again_State != 1)
        return;
    Return_To_Shelf(Spray_Button, Spray_Home, Spray_Move, 0.3f);
    Spray_Particle->stopSystem();
    Spray_Particle->setPosition(kOffScreen.x, kOffScreen.y);
    for (ZEBImage* drop : Water_Drops) {
        drop->stopAllActions();
        if (drop->fetchAlpha() > 5)
            drop->applyAction(ZEBFadeOut::applyFadeOut(0.5f));
    }
    Spray_Again_State = Idle_Or_Blocked();
    ZEBSound::stopAllEffects();
    ShowSetting();
    NormalExpression();
}

// ---- Ear bud: each tip lifts the big dirt it touches, 5 opacity a move -------------------------

void PlayArea_1::Earbud_Down() {
    if (!Torch_On || Earbud_State != 0 || !Earbud_Button->boundingBox().containsPoint(Touch_Point))
        return;
    putBelow(Earbud_Button, Earbud_Home);
    moveTo(Earbud_Move, Touch_Point);
    Earbud_State = 1;
    TapAction(Earbud_Move);
    HideSetting();
    for (std::size_t n = 0; n < Dirt_Big.size(); ++n)
        if (Dirt_Big[n]->fetchAlpha() > 20)
            Dirt_Arrows[n]->applyHidden(false);
    ZEBSound::playEffect("Button.m4a");
}

void PlayArea_1::Earbud_Move_Block() {
    if (Earbud_State != 1)
        return;
    moveTo(Earbud_Move, Touch_Point);
    const eng::Rect bud = Earbud_Move->boundingBox();
    bool onDirt = false;
    for (ZEBImage* piece : Dirt_Big)
        onDirt = onDirt || bud.intersectsRect(piece->boundingBox());
    if (onDirt) {
        if (!Earbud_Sound_On)
            ZEBSound::playEffect("Ear Buds.m4a", true);
        Earbud_Sound_On = true;
    } else {
        Earbud_Sound_On = false;
        ZEBSound::stopAllEffects();
    }
    // The two cotton tips of the bud.
    const eng::Rect top(Touch_Point.x - 5, bud.getMaxY() - 5, 5, 5);
    const eng::Rect bottom(Touch_Point.x - 5, bud.getMinY() - 5, 5, 5);
    for (std::size_t n = 0; n < Dirt_Big.size(); ++n) {
        const eng::Rect box = Dirt_Big[n]->boundingBox();
        if (!box.intersectsRect(top) && !box.intersectsRect(bottom))
            continue;
        if (Dirt_Big[n]->fetchAlpha() > 5) {
            Dirt_Big[n]->applyAlpha(Dirt_Big[n]->fetchAlpha() - 5);
        } else {
            Dirt_Arrows[n]->stopAllActions();
            Dirt_Arrows[n]->applyPosition(kOffScreen.x, kOffScreen.y);
        }
    }
    Big_Dirt_Count = 0;
    for (ZEBImage* piece : Dirt_Big)
        if (piece->fetchAlpha() <= 5)
            ++Big_Dirt_Count;
    if (Big_Dirt_Count == static_cast<std::int32_t>(Dirt_Big.size())) {
        ZEBSound::stopAllEffects();
        if (!Big_Dirt_Cheered) {
            Burst(Sparcle_Particle);
            Burst(Diamond_Particle);
            Big_Dirt_Cheered = true;
            Big_Dirt_Done = true;
        }
    }
}

void PlayArea_1::Earbud_Up() {
    if (Earbud_State != 1)
        return;
    Earbud_State = Idle_Or_Blocked();
    Return_To_Shelf(Earbud_Button, Earbud_Home, Earbud_Move, 0);
    ShowSetting();
    for (ZEBImage* arrow : Dirt_Arrows)
        arrow->applyHidden(true);
    Earbud_Sound_On = false;
    ZEBSound::stopAllEffects();
    if (Big_Dirt_Done)
        PlayAppriciation();
}

// ---- Dryer: its air dries the green dirt, 10 opacity a move ------------------------------------

void PlayArea_1::Dryer_Down() {
    if (!Torch_On || Dryer_State != 0 || !Dryer_Button->boundingBox().containsPoint(Touch_Point))
        return;
    Dryer_State = 1;
    putBelow(Dryer_Button, Dryer_Home);
    moveTo(Dryer_Move, Touch_Point);
    Burst(Dryer_Particle);
    Dryer_Particle->setPosition(Touch_Point + eng::Vec2(40, 75));
    TapAction(Dryer_Move);
    HideSetting();
    if (Green_Dirt->fetchAlpha() > 20) {
        Green_Dirt_Arrow->applyHidden(false);
        Green_Dirt_Arrow->applyPosition(463.912201f, 413.230896f);
        Green_Dirt_Arrow->applyAction(
            ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
                ZEBMoveBy::applyMove(0, 30, 0), ZEBMoveBy::applyMove(1, -30, 0), nullptr)));
    }
    ZEBSound::playEffect("Vaccume.m4a", true);
    ZEBSound::playEffect("Button.m4a");
}

void PlayArea_1::Dryer_Move_Block() {
    // The dryer does not follow the finger up into the frame's buttons.
    if (Dryer_State != 1 || Touch_Point.y >= 650)
        return;
    moveTo(Dryer_Move, Touch_Point);
    Dryer_Particle->setPosition(Touch_Point + eng::Vec2(40, 75));
    if (!Green_Dirt->boundingBox().intersectsRect(Dryer_Particle->boundingBox()))
        return;
    if (Green_Dirt->fetchAlpha() > 10) {
        Green_Dirt->applyAlpha(Green_Dirt->fetchAlpha() - 10);
        return;
    }
    Burst(Diamond_Particle);
    Burst(Sparcle_Particle);
    Green_Dirt->applyAlpha(0);
    Green_Dirt->applyPosition(kOffScreen.x, kOffScreen.y);
    Green_Dirt_Arrow->stopAllActions();
    Green_Dirt_Arrow->applyHidden(true);
    Green_Dirt_Arrow->applyPosition(kOffScreen.x, kOffScreen.y);
    PlayAppriciation();
    Green_Dirt_Done = true;
}

void PlayArea_1::Dryer_Up() {
    if (Dryer_State != 1)
        return;
    Dryer_State = Idle_Or_Blocked();
    Return_To_Shelf(Dryer_Button, Dryer_Home, Dryer_Move, 0);
    Dryer_Particle->stopSystem();
    Dryer_Particle->setPosition(-200, -200);
    ShowSetting();
    ZEBSound::stopAllEffects();
    Green_Dirt_Arrow->stopAllActions();
    Green_Dirt_Arrow->applyHidden(true);
}

// ---- Dropper: parked at each target in turn, a tap gives the drop ------------------------------

void PlayArea_1::Dropper_Down() {
    if (!Torch_On || Dropper_State != 0 ||
        !Dropper_Button->boundingBox().containsPoint(Touch_Point))
        return;
    putBelow(Dropper_Button, Dropper_Home);
    moveTo(Dropper_Move, Touch_Point);
    Dropper_Move->applyFlipY(true);
    Dropper_Move->applyRotation(-50);
    TapAction(Dropper_Move);
    if (Drop_Step >= -1 && Drop_Step <= 2) {
        const phase1::Place outline = phase1::kDrops[Drop_Step + 1].outline;
        Dropper_Shadow->applyPosition(outline.x, outline.y);
        Dropper_Shadow->applyHidden(false);
    }
    Dropper_State = 1;
    HideSetting();
    ZEBSound::playEffect("Button.m4a");
}

void PlayArea_1::Dropper_Tap_Down() {
    if (Dropper_State != 2 || !Dropper_Move->boundingBox().containsPoint(Touch_Point))
        return;
    ZEBImage* drop = Dropper_Drops[Drop_Target];
    if (drop->fetchAlpha() <= 10 || drop->fetchRunAction() != 0)
        return; // one drop per target: it is falling already or has been given
    Dropper_Move->imageChange("Dropper_move_2.png");
    const eng::Vec2 pimple = Pimples[Drop_Target]->fetchPosition();
    drop->applyAction(ZEBSequence::applySequence(
        ZEBSpawn::applySpawn(ZEBScaleTo::applyScale(0.5f, 1),
                             ZEBMoveTo::applyMove(1, pimple.x, pimple.y + 25), nullptr),
        ZEBFadeOut::applyFadeOut(0.5f), ZEBCallFuncN::create(this, &PlayArea_1::Reset_Dropper),
        nullptr));
    Pimples[Drop_Target]->applyAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(1), ZEBFadeOut::applyFadeOut(0.5f), nullptr));
    Dropper_Shadow->applyHidden(true);
    HappyExpression();
    ZEBSound::playEffect("Drop.m4a");
}

void PlayArea_1::Dropper_Move_Block() {
    if (Dropper_State != 1)
        return;
    moveTo(Dropper_Move, Touch_Point);
    for (int n = static_cast<int>(phase1::kDrops.size()) - 1; n >= 0; --n) {
        const phase1::DropTarget& d = phase1::kDrops[n];
        const bool inZone = Touch_Point.x > d.zoneLeft && Touch_Point.x < d.zoneRight &&
                            Touch_Point.y > d.zoneBottom && Touch_Point.y < d.zoneTop;
        if (!inZone || Dropper_Drops[n]->fetchScaleY() != 0 || Drop_Step != n - 1)
            continue;
        Dropper_State = 2;
        Drop_Target = n;
        // Only idle tools are blocked: one held by another finger keeps working and goes back
        // to the shelf at its own touch-up (blocking it mid-hold lost its button for good).
        Tools_Blocked = true;
        for (std::int32_t* state : {&Dryer_State, &Earbud_State, &Spray_Again_State})
            if (*state == 0)
                *state = -1;
        Dropper_Move->applyPosition(d.park.x, d.park.y);
        eng::log("Drop %d", n);
    }
}

void PlayArea_1::Dropper_Up() {
    if (Dropper_State != 1)
        return;
    Dropper_State = 0;
    Tools_Blocked = false;
    unblock(Dryer_State);
    unblock(Earbud_State);
    unblock(Spray_Again_State);
    Return_To_Shelf(Dropper_Button, Dropper_Home, Dropper_Move, 0);
    Dropper_Move->applyFlipY(false);
    Dropper_Move->applyRotation(0);
    Dropper_Shadow->applyHidden(true);
    ShowSetting();
}

void PlayArea_1::Reset_Dropper(eng::Node*) {
    Drops_Done = 0;
    const std::uint32_t pick = Random_Bits() % 3;
    ZEBSound::playEffect(phase1::kDropReactions[pick]);
    Dropper_Move->imageChange("Dropper_move_1.png");
    // A given drop keeps its full size after it has faded out.
    for (ZEBImage* drop : Dropper_Drops)
        if (drop->fetchScaleX() == 1 && drop->fetchScaleY() == 1)
            ++Drops_Done;
    if (Drop_Step >= -1 && Drop_Step <= 1) {
        const phase1::Place outline = phase1::kDrops[Drop_Step + 2].outline;
        Dropper_Shadow->applyPosition(outline.x, outline.y);
        Dropper_Shadow->applyHidden(false);
    }
    if (Drop_Step < 3)
        ++Drop_Step;
    if (Drops_Done == static_cast<std::int32_t>(Dropper_Drops.size())) {
        Dropper_State = 0;
        Tools_Blocked = false;
        unblock(Dryer_State);
        unblock(Earbud_State);
        // The spray stays blocked: after the fourth drop it cannot be taken again.
        Dropper_Button->applyPosition(Dropper_Home.x, Dropper_Home.y);
        Dropper_Move->applyPosition(kOffScreen.x, kOffScreen.y);
        Dropper_Move->applyFlipY(false);
        Dropper_Move->applyRotation(0);
        Burst(Diamond_Particle);
        Burst(Sparcle_Particle);
        ShowSetting();
        PlayAppriciation();
        Drops_Complete = true;
    } else {
        // Held again: the dropper follows the next move from its park place.
        Dropper_State = 1;
    }
    NormalExpression();
}
