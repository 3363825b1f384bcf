// PlayArea_1: the scene object, its stage and the order of the tool blocks in each handler.
// The tools themselves are in scenes/play/phase1_opening.cpp (spray, cotton, scissors, ear
// machine, torch) and scenes/play/phase1_shelf.cpp (spray again, ear bud, dryer, dropper).

#include "scenes/PlayArea_1.h"

#include "scenes/Globals.h"
#include "scenes/PlayArea_2.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase1_layout.h"

namespace {

const TreatmentStyle kStyle = [] {
    TreatmentStyle style;
    style.className = "PlayArea_1";
    style.next = &PlayArea_2::scene;
    return style;
}();

} // namespace

eng::Scene* PlayArea_1::scene() {
    return eng::sceneWith<PlayArea_1>();
}

PlayArea_1* PlayArea_1::create() {
    return eng::createInitialised<PlayArea_1>();
}

PlayArea_1::PlayArea_1() : TreatmentLayer(kStyle) {}

bool PlayArea_1::init() {
    if (!Init_Frame())
        return false;
    eng::log("CHARACTER SELECTED %d", static_cast<int>(Character_Selected));
    Create_Sprites();
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    Schedule_Start_Faces(1, 2);
    Show_Hide_Injury();
    Schedule_Blink(7, 8);
    ZEBSound::playEffect("Check me doctor.mp3");
    Schedule_Random_Voices();
    Schedule_Highlight();
    Apply_Sound_Image();
    return true;
}

bool PlayArea_1::Phase_Complete() const {
    return Big_Dirt_Done && Green_Dirt_Done && Drops_Complete;
}

// ---- Stage -------------------------------------------------------------------------------------

void PlayArea_1::Create_Sprites() {
    using namespace phase1;
    Background = Add_Image(this, "Background", "Playarea_Background.png", 384, 512, 0);
    Shelf = Add_Image(this, "Shelf", "Shelf.png", 385, 36, 10);

    Ear_Layer = ZEBLayer::layerAdd(this, 0, 0, 0, 0);
    Ear_Layer->setName("Ear_Layer");
    Ear_Layer->applyContentSize(768, 1024);
    Ear_Layer->applyPosition(0, 0);
    reorderChild(Ear_Layer, 3);

    ZEBImage** buttons[] = {&Spray_Button, &Earbud_Button, &Dropper_Button, &Dryer_Button};
    for (std::size_t i = 0; i < kShelf.size(); ++i) {
        const Piece& b = kShelf[i].button;
        *buttons[i] = Add_Image(this, b.name, b.image, b.at.x, b.at.y, b.z);
        if (!kShelf[i].startsEnabled)
            (*buttons[i])->applyAlpha(127);
    }
    Spray_Home = Spray_Button->fetchPosition();
    Earbud_Home = Earbud_Button->fetchPosition();
    Dropper_Home = Dropper_Button->fetchPosition();
    Dryer_Home = Dryer_Button->fetchPosition();

    Dropper_Move =
        Add_Image(this, "Dropper_Move", "Dropper_move_1.png", kOffScreen.x, kOffScreen.y, 21);
    Dropper_Move->applyScale(1.1f);
    Dryer_Move = Add_Image(this, "Dryer_Move", "Dryer_move.png", kOffScreen.x, kOffScreen.y, 21);
    Dryer_Move->applyAnchorPoint(0.7f, 0.9f);
    Earbud_Move = Add_Image(this, "Earbud_Move", "Earbud_move.png", kOffScreen.x, kOffScreen.y, 21);
    Spray_Move = Add_Image(this, "Spray_Move", "Spray_move.png", kOffScreen.x, kOffScreen.y, 21);

    // The ear layer, bottom to top as the z-orders say; hidden ones wait for the torch.
    Green_Dirt = Add_Image(Ear_Layer, "Green_Dirt", "GreenDirt.png", 385, 394.2f, 11);
    for (std::size_t i = 0; i < Dirt_Small.size(); ++i) {
        Dirt_Small[i] = Add_Image(Ear_Layer, "Dirt_Small",
                                  ZEBString::format("Dirt_small_%d.png", int(i) + 1).c_str(),
                                  kDirtSmall[i].x, kDirtSmall[i].y, 12);
        Dirt_Small[i]->applyScale(0.5f);
    }
    for (std::size_t i = 0; i < Dirt_Big.size(); ++i)
        Dirt_Big[i] = Add_Image(Ear_Layer, "Dirt_Big",
                                ZEBString::format("Dirt_big_%d.png", int(i) + 1).c_str(),
                                kDirtBig[i].x, kDirtBig[i].y, 12);
    for (std::size_t i = 0; i < Germs.size(); ++i) {
        const int n = int(i) + 1;
        Germs[i] = Add_Image(Ear_Layer, "Germs", ZEBString::format("Germ%d_1.png", n).c_str(),
                             kGerms[i].x, kGerms[i].y, 15);
        // Each germ keeps its own rhythm for the whole visit: both times are drawn once here.
        const float pulseWait = 4 + Random_Unit() * 3;
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(pulseWait), ZEBScaleTo::applyScale(0.1f, 1.1f),
            ZEBScaleTo::applyScale(0.1f, 1.0f), nullptr)));
        const float frameDelay = static_cast<float>(Random_Bits() * 0.5 / 4294967295.0 + 0.5);
        ZEBArray* frames =
            ZEBArray::setObjects(ZEBString::stringWithFormat("Germ%d_%d.png", n, 1),
                                 ZEBString::stringWithFormat("Germ%d_%d.png", n, 2), nullptr);
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(
            ZEBFrameAnimation::applyFrame(frameDelay, frames)));
    }
    for (std::size_t i = 0; i < Hairs.size(); ++i)
        Hairs[i] =
            Add_Image(Ear_Layer, "Hairs", ZEBString::format("Hairs%d.png", int(i) + 1).c_str(),
                      kHairs[i].x, kHairs[i].y, 20);
    Tumor = Add_Image(Ear_Layer, "Tumor", "tumor.png", 353.1f, 551.9f, 17);
    Ear_Dirt = Add_Image(Ear_Layer, "Ear_Dirt", "Ear_dirt.png", 358.1f, 444.1f, 20);
    for (std::size_t i = 0; i < Pimples.size(); ++i)
        Pimples[i] =
            Add_Image(Ear_Layer, "Pimples", "pimple.png", kPimples[i].x, kPimples[i].y, 21);
    ZEBImage** swellings[] = {&Small_Swell, &Big_Swell, &Orange_Swell, &Swell_Dots};
    for (std::size_t i = 0; i < kSwellings.size(); ++i) {
        const Piece& s = kSwellings[i];
        *swellings[i] = Add_Image(Ear_Layer, s.name, s.image, s.at.x, s.at.y, s.z);
    }
    for (std::size_t i = 0; i < Band_Red.size(); ++i)
        Band_Red[i] = Add_Image(Ear_Layer, "Band_Red",
                                ZEBString::format("BandInjury_red_%d.png", int(i) + 1).c_str(),
                                kBandInjuries[i].x, kBandInjuries[i].y, 20);
    for (std::size_t i = 0; i < Band_Blue.size(); ++i) {
        Band_Blue[i] = Add_Image(Ear_Layer, "Band_Blue",
                                 ZEBString::format("BandInjury_blue_%d.png", int(i) + 1).c_str(),
                                 kBandInjuries[i].x, kBandInjuries[i].y, 20);
        Band_Blue[i]->applyHidden(true);
    }

    // Outlines, hints and the tools that come in from the left edge.
    Torch_Shadow =
        Add_Image(this, "Torch_Shadow", "torch_off_Black.png", kTorchPlaced.x, kTorchPlaced.y, 20);
    Torch_Shadow->applyRotation(-50);
    Torch_Shadow->applyHidden(true);
    Dropper_Shadow = Add_Image(this, "Dropper_Shadow", "Dropper_move_1 Black.png", kTorchPlaced.x,
                               kTorchPlaced.y, 20);
    Dropper_Shadow->applyScale(0.9f);
    Dropper_Shadow->applyRotation(-50);
    Dropper_Shadow->applyFlipY(true);
    Dropper_Shadow->applyHidden(true);
    Hint_Hand = Add_Image(this, "Hint_Hand", "Hint_Hand.png", -520.861145f, 728.55719f, 31);
    Hint_Arrow = Add_Image(this, "Hint_Arrow", "arrow_up.png", -520.861145f, 728.55719f, 31);
    for (std::size_t i = 0; i < Dirt_Arrows.size(); ++i) {
        const DirtArrow& a = kDirtArrows[i];
        ZEBImage* arrow = Add_Image(this, "Dirt_Arrows", "arrow_up small.png", a.at.x, a.at.y, 31);
        arrow->applyRotation(a.rotation);
        arrow->applyFlipX(a.flipX);
        arrow->applyHidden(true);
        arrow->applyAction(ZEBRepeatForever::applyRepeatForever(
            ZEBSequence::applySequence(ZEBMoveBy::applyMove(0, a.bob.x, a.bob.y),
                                       ZEBMoveBy::applyMove(1, -a.bob.x, -a.bob.y), nullptr)));
        Dirt_Arrows[i] = arrow;
    }
    Green_Dirt_Arrow =
        Add_Image(this, "Green_Dirt_Arrow", "arrow_up small.png", 463.912201f, 413.230896f, 31);
    Green_Dirt_Arrow->applyFlipX(true);
    Green_Dirt_Arrow->applyHidden(true);
    Torch_Arrow = Add_Image(this, "Torch_Arrow", "arrow_up.png", 535, 700, 31);
    Torch_Arrow->applyRotation(-90);
    Torch_Arrow->applyHidden(true);
    Scissor_Move = Add_Image(this, "Scissor_Move", "scissor1.png", kOffScreen.x, kOffScreen.y, 20);
    Scissor = Add_Image(this, "Scissor", "Sccissor.png", -kScissorRest.x, kScissorRest.y, 20);
    Hand = Add_Image(this, "Hand", "Hand.png", -178, 250.488815f, 15);
    Torch = Add_Image(this, "Torch", "torch_off.png", 144.479523f, 250.488815f, 20);
    Torch->applyScale(0);
    Torch_Light = Add_Image(this, "Torch_Light", "torch_light.png", 409.989014f, 552.847595f, 20);
    Torch_Light->applyHidden(true);
    for (std::size_t i = 0; i < Dropper_Drops.size(); ++i) {
        const DropTarget& d = kDrops[i];
        ZEBImage* drop =
            Add_Image(this, "Dropper_Drops", "Drop_dropper.png", d.drop.x, d.drop.y, 20);
        drop->applyAnchorPoint(0.5f, 1);
        drop->applyScaleX(1);
        drop->applyScaleY(0);
        drop->applyFlipX(d.dropFlipped);
        Dropper_Drops[i] = drop;
    }
    Machine_Base = Add_Image(this, "Machine_Base", "Base.png", -121, 234, 15);
    Machine_Gear = Add_Image(this, "Machine_Gear", "gear.png", -175, 309, 15);
    Machine_Handle = Add_Image(this, "Machine_Handle", "Handle.png", -380.055725f, 419.066284f, 15);
    Machine_Handle->applyScale(0.3f);
    Machine_Handle->applyAnchorPoint(0.92f, 0.15f);
    for (std::size_t i = 0; i < Water_Drops.size(); ++i) {
        Water_Drops[i] = Add_Image(this, "Water_Drops", "Drop_water.png", kWaterDrops[i].x,
                                   kWaterDrops[i].y, 15);
        Water_Drops[i]->applyAlpha(0);
    }
    Cotton1 = Add_Image(this, "Cotton1", "Cotton_1.png", -152.4f, 259.3f, 15);
    Cotton2 = Add_Image(this, "Cotton2", "Cotton_2.png", -152.4f, 259.3f, 15);
    Cotton2->applyAlpha(0);
}

void PlayArea_1::Create_Particles() {
    Create_Frame_Particles();
    Spray_Particle = Add_Particle("Spray_Particle", "SprayParticle.plist", -200, -200, 31);
    Dryer_Particle = Add_Particle("Dryer_Particle", "DryerParticle.plist", -200, -200, 20);
    Blast_Particle = Add_Particle("Blast_Particle", "BlastParticle.plist", -200, -200, 20);
    Hair_Cut_Particle = Add_Particle("Hair_Cut_Particle", "Hint_HairCut.plist", 347, 477, 5);
}

void PlayArea_1::Show_Hide_Injury() {
    const bool visible = !Injury_Toggle;
    for (ZEBImage* piece : Dirt_Big)
        piece->applyHidden(!visible);
    for (ZEBImage* piece : Dirt_Small)
        piece->applyHidden(!visible);
    for (ZEBImage* germ : Germs)
        germ->applyHidden(!visible);
    Green_Dirt->applyHidden(!visible);
    Tumor->applyHidden(!visible);
    Injury_Toggle = !Injury_Toggle;
}

// ---- Touch handlers: the blocks in their fixed order -------------------------------------------

void PlayArea_1::onTouchesBegan(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Frame_Taps();
    Spray_Down();
    Spray_Again_Down();
    Cotton_Down();
    Scissor_Down();
    Torch_Down();
    Torch_Switch_Down();
    Earbud_Down();
    Dropper_Down();
    Dropper_Tap_Down();
    Dryer_Down();
}

void PlayArea_1::onTouchesMoved(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Follow_Finger();
    Spray_Move_Block();
    Spray_Again_Move();
    Cotton_Move();
    Scissor_Move_Block();
    Machine_Move();
    Torch_Move();
    Earbud_Move_Block();
    Dropper_Move_Block();
    Dryer_Move_Block();
}

void PlayArea_1::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Release_Finger();
    Spray_Up();
    Spray_Again_Up();
    Cotton_Up();
    Scissor_Up();
    Torch_Up();
    Earbud_Up();
    Dropper_Up();
    Dryer_Up();
    Machine_Up();
    Log_Touch_Up();
}

void PlayArea_1::onTouchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch lets go of whatever it held, as a lifted finger does.
    onTouchesEnded(touches);
}
