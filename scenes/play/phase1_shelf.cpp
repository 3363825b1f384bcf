// Phase 1, the shelf tools under the torch light: ear bud (the four big dirt pieces), dryer (the
// green dirt) and dropper (a drop on each pimple, in order); the spray's free use stands with its
// opening use. Every tool's down, move and up blocks stand together; PlayArea_1's handlers run
// them in their fixed order.

#include "scenes/PlayArea_1.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase1_layout.h"

namespace {

using phase1::kOffScreen;

} // namespace

std::int32_t PlayArea_1::Idle_Or_Blocked() const {
    return Tools_Blocked ? Tool::Blocked : Tool::Idle;
}

// ---- Ear bud: each tip lifts the big dirt it touches, 5 opacity a move -------------------------

bool PlayArea_1::Earbud_Down() {
    if (!Torch_On || Earbud.State != Tool::Idle || !Earbud.Touched(Touch_Point))
        return Go_On;
    Earbud.Pick_Up(Touch_Point);
    Earbud.State = Tool::Held;
    TapAction(Earbud.Move);
    HideSetting();
    for (std::size_t n = 0; n < Dirt_Big.size(); ++n)
        if (Dirt_Big[n]->fetchAlpha() > 20)
            Dirt_Arrows[n]->applyHidden(false);
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_1::Earbud_Move_Block() {
    if (Earbud.State != Tool::Held)
        return Go_On;
    Earbud.Follow(Touch_Point);
    const eng::Rect bud = Earbud.Move->boundingBox();
    bool onDirt = false;
    for (ZEBImage* piece : Dirt_Big)
        onDirt = onDirt || bud.intersectsRect(piece->boundingBox());
    if (onDirt) {
        if (!Earbud_Sound_On)
            Play_Effect("Ear Buds.m4a", true);
        Earbud_Sound_On = true;
    } else {
        Earbud_Sound_On = false;
        Stop_Tool_Sounds();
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
        Stop_Tool_Sounds();
        if (!Big_Dirt_Cheered) {
            Burst(Sparcle_Particle);
            Burst(Diamond_Particle);
            Big_Dirt_Cheered = true;
            Big_Dirt_Done = true;
        }
    }
    return Go_On;
}

bool PlayArea_1::Earbud_Up() {
    if (Earbud.State != Tool::Held)
        return Go_On;
    Earbud.State = Idle_Or_Blocked();
    Earbud.Put_Back();
    ShowSetting();
    for (ZEBImage* arrow : Dirt_Arrows)
        arrow->applyHidden(true);
    Earbud_Sound_On = false;
    Stop_Tool_Sounds();
    if (Big_Dirt_Done)
        PlayAppriciation();
    return Go_On;
}

// ---- Dryer: its air dries the green dirt, 10 opacity a move ------------------------------------

bool PlayArea_1::Dryer_Down() {
    if (!Torch_On || Dryer.State != Tool::Idle || !Dryer.Touched(Touch_Point))
        return Go_On;
    Dryer.State = Tool::Held;
    Dryer.Pick_Up(Touch_Point);
    Burst(Dryer_Particle);
    Dryer_Particle->setPosition(Touch_Point + eng::Vec2(40, 75));
    TapAction(Dryer.Move);
    HideSetting();
    if (Green_Dirt->fetchAlpha() > 20) {
        Green_Dirt_Arrow->applyHidden(false);
        Green_Dirt_Arrow->applyPosition(463.912201f, 413.230896f);
        Green_Dirt_Arrow->applyAction(
            ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
                ZEBMoveBy::applyMove(0, 30, 0), ZEBMoveBy::applyMove(1, -30, 0), nullptr)));
    }
    Play_Effect("Vaccume.m4a", true);
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_1::Dryer_Move_Block() {
    // The dryer does not follow the finger up into the frame's buttons.
    if (Dryer.State != Tool::Held || Touch_Point.y >= 650)
        return Go_On;
    Dryer.Follow(Touch_Point);
    Dryer_Particle->setPosition(Touch_Point + eng::Vec2(40, 75));
    if (!Green_Dirt->boundingBox().intersectsRect(Dryer_Particle->boundingBox()))
        return Go_On;
    if (Green_Dirt->fetchAlpha() > 10) {
        Green_Dirt->applyAlpha(Green_Dirt->fetchAlpha() - 10);
        return Go_On;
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
    return Go_On;
}

bool PlayArea_1::Dryer_Up() {
    if (Dryer.State != Tool::Held)
        return Go_On;
    Dryer.State = Idle_Or_Blocked();
    Dryer.Put_Back();
    Dryer_Particle->stopSystem();
    Dryer_Particle->setPosition(-200, -200);
    ShowSetting();
    Stop_Tool_Sounds();
    Green_Dirt_Arrow->stopAllActions();
    Green_Dirt_Arrow->applyHidden(true);
    return Go_On;
}

// ---- Dropper: parked at each target in turn, a tap gives the drop ------------------------------

void PlayArea_1::Show_Drop_Outline(int n) {
    if (n < 0 || n >= static_cast<int>(phase1::kDrops.size()))
        return;
    Dropper_Shadow->applyPosition(phase1::kDrops[static_cast<std::size_t>(n)].outline);
    Dropper_Shadow->applyHidden(false);
}

bool PlayArea_1::Dropper_Down() {
    if (!Torch_On || Dropper.State != Tool::Idle || !Dropper.Touched(Touch_Point))
        return Go_On;
    Dropper.Take(Touch_Point);
    TapAction(Dropper.Move);
    Show_Drop_Outline(Drop_Step + 1);
    Dropper.State = Tool::Held;
    HideSetting();
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_1::Dropper_Tap_Down() {
    if (Dropper.State != Tool::Engaged || !Dropper.Move->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    ZEBImage* drop = Dropper_Drops[Drop_Target];
    if (drop->fetchAlpha() <= 10 || drop->fetchRunAction() != 0)
        return Go_On; // one drop per target: it is falling already or has been given
    Dropper.Move->imageChange("Dropper_move_2.png");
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
    Play_Effect("Drop.m4a");
    return Go_On;
}

bool PlayArea_1::Dropper_Move_Block() {
    if (Dropper.State != Tool::Held)
        return Go_On;
    Dropper.Follow(Touch_Point);
    for (int n = static_cast<int>(phase1::kDrops.size()) - 1; n >= 0; --n) {
        const phase1::DropTarget& d = phase1::kDrops[n];
        const bool inZone = Touch_Point.x > d.zoneLeft && Touch_Point.x < d.zoneRight &&
                            Touch_Point.y > d.zoneBottom && Touch_Point.y < d.zoneTop;
        if (!inZone || Dropper_Drops[n]->fetchScaleY() != 0 || Drop_Step != n - 1)
            continue;
        Dropper.State = Tool::Engaged;
        Drop_Target = n;
        // Only idle tools are blocked: one held by another finger keeps working and goes back
        // to the shelf at its own touch-up (blocking it mid-hold lost its button for good).
        Tools_Blocked = true;
        Shelf_Tools.Block_Others(Dropper);
        Dropper.Move->applyPosition(d.park.x, d.park.y);
        eng::log("Drop %d", n);
    }
    return Go_On;
}

bool PlayArea_1::Dropper_Up() {
    if (Dropper.State != Tool::Held)
        return Go_On;
    Dropper.State = Tool::Idle;
    Tools_Blocked = false;
    Shelf_Tools.Unblock_Others(Dropper);
    Dropper.Return();
    ShowSetting();
    return Go_On;
}

void PlayArea_1::Reset_Dropper(eng::Node*) {
    Drops_Done = 0;
    const std::uint32_t pick = Random_Bits() % 3;
    Play_Effect(phase1::kDropReactions[pick]);
    Dropper.Move->imageChange("Dropper_move_1.png");
    // A given drop keeps its full size after it has faded out.
    for (ZEBImage* drop : Dropper_Drops)
        if (drop->fetchScaleX() == 1 && drop->fetchScaleY() == 1)
            ++Drops_Done;
    // The target after the one just given.
    Show_Drop_Outline(Drop_Step + 2);
    if (Drop_Step < static_cast<std::int32_t>(phase1::kDrops.size()) - 1)
        ++Drop_Step;
    if (Drops_Done == static_cast<std::int32_t>(Dropper_Drops.size())) {
        Dropper.State = Tool::Idle;
        Tools_Blocked = false;
        Shelf_Tools.Unblock_Others(Dropper);
        // Not the bottle's free use: after the fourth drop it cannot be taken again.
        Tool::Block(Spray_Again_State);
        Dropper.Button->applyPosition(Dropper.Home);
        Dropper.Move->applyPosition(kOffScreen);
        Dropper.Straighten();
        Burst(Diamond_Particle);
        Burst(Sparcle_Particle);
        ShowSetting();
        PlayAppriciation();
        Drops_Complete = true;
    } else {
        // Held again: the dropper follows the next move from its park place.
        Dropper.State = Tool::Held;
    }
    NormalExpression();
}
