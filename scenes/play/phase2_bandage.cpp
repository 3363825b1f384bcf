// Phase 2, the bandage board: a bandage dragged onto a sprayed sore opens a board of fifteen
// designs; the chosen one (or the first, when the board is closed) flies onto the sore, wiggles,
// pulses and peels off with a sound 8 s later. The fourth bandage completes the task.

#include "scenes/PlayArea_2.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase2_layout.h"

namespace {

using phase2::kOffScreen;

// The board's parts that open first and close together with the tiles.
void scaleBoard(std::initializer_list<ZEBImage*> parts, float wait, float to) {
    for (ZEBImage* part : parts) {
        // Opened again while still closing: the new scale replaces the old one at once.
        part->stopAllActions();
        if (wait > 0)
            part->applyAction(ZEBSequence::applySequence(
                ZEBDelayTime::applyDelayTime(wait), ZEBScaleTo::applyScale(0.2f, to), nullptr));
        else
            part->applyAction(ZEBScaleTo::applyScale(0.2f, to));
    }
}

} // namespace

void PlayArea_2::Show_Bandaid() {
    scaleBoard({Bandage_Background, Bandage_Stripes, Bandage_Board}, 0, 1);
    for (ZEBImage* tile : Bandage_Tiles)
        scaleBoard({tile}, 0.2f, 1);
    scaleBoard({Bandage_Close}, 0.2f, 1);
}

void PlayArea_2::Hide_Bandaid() {
    scaleBoard({Bandage_Background, Bandage_Stripes, Bandage_Board}, 0, 0);
    for (ZEBImage* tile : Bandage_Tiles)
        scaleBoard({tile}, 0, 0);
    scaleBoard({Bandage_Close}, 0.2f, 0);
}

float PlayArea_2::Get_Bandaid_Rotation(int index) {
    if (index < 0 || index >= static_cast<int>(phase2::kBandageAngles.size()))
        return 0;
    return phase2::kBandageAngles[static_cast<std::size_t>(index)];
}

void PlayArea_2::Play_Bandaid_Remove1(float) {
    Play_Effect("Band AId Removing.m4a");
}
void PlayArea_2::Play_Bandaid_Remove2(float) {
    Play_Effect("Band AId Removing.m4a");
}
void PlayArea_2::Play_Bandaid_Remove3(float) {
    Play_Effect("Band AId Removing.m4a");
}
void PlayArea_2::Play_Bandaid_Remove4(float) {
    Play_Effect("Band AId Removing.m4a");
}

void PlayArea_2::Stop_Sore_Hints() {
    for (eng::ParticleSystem* hint : Sore_Hints)
        hint->stopSystem();
}

// ---- Placement ---------------------------------------------------------------------------------

void PlayArea_2::Place_Bandage(eng::Vec2 from, int design, bool blast) {
    Bandage.State = Tool::Idle;
    const int n = Bandages_Placed;
    const int k = Chosen_Sore;
    if (n < 0 || n >= static_cast<int>(Placed_Bandages.size()) || k < 0 ||
        k >= static_cast<int>(Band_Blue.size()))
        return;
    ZEBImage* bandage = Placed_Bandages[static_cast<std::size_t>(n)];
    ZEBImage* sore = Band_Blue[static_cast<std::size_t>(k)];
    bandage->applyPosition(from.x, from.y);
    bandage->imageChange(ZEBString::format("Bands%d.png", design).c_str());
    const eng::Vec2 at = sore->fetchPosition();
    bandage->applyAction(ZEBMoveTo::applyMove(0.5f, at.x, at.y));
    bandage->applyAction(ZEBRotateTo::applyRotate(0.5f, Get_Bandaid_Rotation(k)));
    // Its life: it sits, wiggles, pulses and fades (phase2::Bandage_Life).
    const phase2::Bandage_Life& life = phase2::kBandageLife;
    bandage->applyAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(life.sit),
        ZEBRepeat::applyRepeat(ZEBSequence::applySequence(
                                   ZEBRotateBy::applyRotate(life.wiggleSwing, life.wiggleAngle),
                                   ZEBRotateBy::applyRotate(life.wiggleSwing, -life.wiggleAngle),
                                   nullptr),
                               life.wiggles),
        ZEBRepeat::applyRepeat(
            ZEBSequence::applySequence(ZEBScaleTo::applyScale(life.pulseHalf, life.pulseScale),
                                       ZEBScaleTo::applyScale(life.pulseHalf, 1.0f), nullptr),
            life.pulses),
        ZEBDelayTime::applyDelayTime(life.rest), ZEBFadeOut::applyFadeOut(life.fade), nullptr));
    // One callback per slot, so that four quick placements keep four pending sounds.
    switch (n) {
    case 0:
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::Play_Bandaid_Remove4, phase2::kRemoveAfter);
        break;
    case 1:
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::Play_Bandaid_Remove1, phase2::kRemoveAfter);
        break;
    case 2:
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::Play_Bandaid_Remove2, phase2::kRemoveAfter);
        break;
    default:
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::Play_Bandaid_Remove3, phase2::kRemoveAfter);
        break;
    }
    if (blast) {
        Blast_Particle->setPosition(at);
        Burst(Blast_Particle);
    }
    // Healed: the sore can take no other bandage.
    sore->applyPosition(phase2::kHealed.x, phase2::kHealed.y);

    Bandages_Placed = n + 1;
    if (Bandages_Placed == static_cast<int>(Placed_Bandages.size())) {
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::DoParticles, 0.5f);
        Play_Effect("Expression relief.m4a");
        Bandages_Done = true;
        PlayAppriciation();
    }
    ShowSetting();
}

// ---- The board's touches -----------------------------------------------------------------------

bool PlayArea_2::Board_Down() {
    if (Bandage.State != Tool::Engaged)
        return Go_On;
    if (Bandage_Close->boundingBox().containsPoint(Touch_Point)) {
        Play_Effect("Button.m4a");
        Hide_Bandaid();
        // Closing still places a bandage: the first design, from the first tile, quietly.
        Place_Bandage(phase2::Tile_Place(0), 1, false);
        return End_Handler;
    }
    for (std::size_t j = 0; j < Bandage_Tiles.size(); ++j) {
        if (!Bandage_Tiles[j]->boundingBox().containsPoint(Touch_Point))
            continue;
        Hide_Bandaid();
        Place_Bandage(Bandage_Tiles[j]->fetchPosition(), static_cast<int>(j) + 1, true);
        HappyExpression();
        ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::NormalExpression, 2);
        Play_Effect("Band Aid.m4a");
        break;
    }
    // The board covers the frame's buttons: a touch on it reaches nothing below.
    if (Bandage_Background->boundingBox().containsPoint(Touch_Point))
        return End_Handler;
    return Go_On;
}

// ---- Bandage: dragged from the shelf onto a sprayed sore ---------------------------------------

bool PlayArea_2::Bandage_Down() {
    if (Spray_State != Tool::Done || !Bandage.Touched(Touch_Point) || Bandage.State != Tool::Idle)
        return Go_On;
    Bandage.State = Tool::Held;
    Bandage.Pick_Up(Touch_Point);
    TapAction(Bandage.Move);
    HideSetting();
    for (std::size_t i = 0; i < Band_Blue.size(); ++i) {
        const eng::Vec2 at = Band_Blue[i]->fetchPosition();
        if (at.x != phase2::kHealed.x && at.y != phase2::kHealed.y)
            Burst(Sore_Hints[i]);
    }
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_2::Bandage_Move_Block() {
    if (Bandage.State != Tool::Held)
        return Go_On;
    Bandage.Follow(Touch_Point);
    for (std::size_t i = 0; i < Band_Blue.size(); ++i) {
        if (!Band_Blue[i]->boundingBox().containsPoint(Touch_Point))
            continue;
        Stop_Sore_Hints();
        eng::log("%d", static_cast<int>(i));
        Bandage.State = Tool::Engaged;
        Chosen_Sore = static_cast<std::int32_t>(i);
        Show_Bandaid();
        Bandage.Button->applyPosition(Bandage.Home.x, Bandage.Home.y);
        Bandage.Move->applyPosition(kOffScreen.x, kOffScreen.y);
        break;
    }
    return Go_On;
}

bool PlayArea_2::Bandage_Up() {
    if (Bandage.State != Tool::Held)
        return Go_On;
    Bandage.State = Idle_Or_Blocked();
    Bandage.Put_Back();
    ShowSetting();
    Stop_Sore_Hints();
    return Go_On;
}
