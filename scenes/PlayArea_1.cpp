// PlayArea_1: the scene object, its stage table and the order of the tool blocks in each
// handler. The tools themselves are in scenes/play/phase1_opening.cpp (spray, cotton, scissors,
// ear machine, torch) and scenes/play/phase1_shelf.cpp (ear bud, dryer, dropper).

#include "scenes/PlayArea_1.h"

#include "scenes/Globals.h"
#include "scenes/play/kit.h"
#include "scenes/play/phase1_layout.h"

namespace {

// Filled by a lambda that runs at once, so the style can be const. Only the class name is set; the
// other fields keep the defaults of TreatmentStyle.
const TreatmentStyle kStyle = [] {
    TreatmentStyle style;
    style.className = "PlayArea_1";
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
    // The frame comes first, and its failure ends the build before any sprite of this phase
    // exists.
    if (!Init_Frame())
        return false;
    eng::log("CHARACTER SELECTED %d", static_cast<int>(Character_Selected));
    // Create_Sprites must precede the next two calls: it sets Dropper_Shadow, which Bind is
    // handed, and Ear_Layer, which the patient needs.
    Create_Sprites();
    Dropper.Bind(phase1::kDropperStyle, Dropper_Shadow);
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    Schedule_Start_Faces(1, 2);
    // Injury_Toggle starts true, so this first call hides the dirt, germs and tumour and leaves
    // the flag false; the next call will show them.
    Show_Hide_Injury();
    Schedule_Blink(7, 8);
    Play_Effect("Check me doctor.mp3");
    Schedule_Random_Voices();
    Schedule_Highlight();
    Apply_Sound_Image();
    return true;
}

// The three shelf tasks may finish in whatever order; the phase is complete once all three flags
// are set.
bool PlayArea_1::Phase_Complete() const {
    return Big_Dirt_Done && Green_Dirt_Done && Drops_Complete;
}

// ---- Stage -------------------------------------------------------------------------------------

void PlayArea_1::Create_Sprites() {
    using namespace phase1;
    // Assigned before the stage list is built, because each On(Ear_Layer) below reads the pointer
    // at that moment and would otherwise pass null.
    Ear_Layer = Add_Layer("Ear_Layer", 3);

    // Bottom to top in each parent as the z-orders say; the hidden ones wait for the torch.
    Build_Stage({
        Sprite(&Background, "Background", "Playarea_Background.png", {384, 512}, 0),
        Sprite(&Shelf, "Shelf", "Shelf.png", {385, 36}, 10),
        // Only the spray is usable before the torch light.
        Sprite(&Spray.Button, "Spray_Button", "Phase1_Spray_button.png", {120, 89}, 15),
        Sprite(&Earbud.Button, "Earbud_Button", "Earbud_button.png", {298, 54}, 15).Opacity(127),
        Sprite(&Dropper.Button, "Dropper_Button", "Dropper_button.png", {475, 96}, 15).Opacity(127),
        Sprite(&Dryer.Button, "Dryer_Button", "Dryer_button.png", {654, 72}, 15).Opacity(127),
        Sprite(&Dropper.Move, "Dropper_Move", "Dropper_move_1.png", kOffScreen, 21).Scaled(1.1f),
        Sprite(&Dryer.Move, "Dryer_Move", "Dryer_move.png", kOffScreen, 21).Anchored(0.7f, 0.9f),
        Sprite(&Earbud.Move, "Earbud_Move", "Earbud_move.png", kOffScreen, 21),
        Sprite(&Spray.Move, "Spray_Move", "Spray_move.png", kOffScreen, 21),

        Sprite(&Green_Dirt, "Green_Dirt", "GreenDirt.png", {385, 394.2f}, 11).On(Ear_Layer),
        Family(Dirt_Small, "Dirt_Small", "Dirt_small_%d.png", kDirtSmall, 12)
            .Scaled(0.5f)
            .On(Ear_Layer),
        Family(Dirt_Big, "Dirt_Big", "Dirt_big_%d.png", kDirtBig, 12).On(Ear_Layer),
        Family(Germs, "Germs", "Germ%d_1.png", kGerms, 15).On(Ear_Layer),
        Family(Hairs, "Hairs", "Hairs%d.png", kHairs, 20).On(Ear_Layer),
        Sprite(&Tumor, "Tumor", "tumor.png", {353.1f, 551.9f}, 17).On(Ear_Layer),
        Sprite(&Ear_Dirt, "Ear_Dirt", "Ear_dirt.png", {358.1f, 444.1f}, 20).On(Ear_Layer),
        Family(Pimples, "Pimples", "pimple.png", kPimples, 21).On(Ear_Layer),
        Sprite(&Small_Swell, "Small_Swell", "small_swell.png", {442.9f, 301.2f}, 21).On(Ear_Layer),
        Sprite(&Big_Swell, "Big_Swell", "big_swell.png", {441.9f, 315.3f}, 22).On(Ear_Layer),
        Sprite(&Orange_Swell, "Orange_Swell", "orange_swell.png", {442.9f, 304.3f}, 23)
            .On(Ear_Layer),
        Sprite(&Swell_Dots, "Swell_Dots", "swell_dots.png", {440.8f, 306.2f}, 24).On(Ear_Layer),
        Family(Band_Red, "Band_Red", "BandInjury_red_%d.png", kSores, 20).On(Ear_Layer),
        Family(Band_Blue, "Band_Blue", "BandInjury_blue_%d.png", kSores, 20).Hidden().On(Ear_Layer),

        // Outlines, hints and the tools that come in from the left edge.
        Sprite(&Torch_Shadow, "Torch_Shadow", "torch_off_Black.png", kTorchPlaced, 20)
            .Rotated(-50)
            .Hidden(),
        Sprite(&Dropper_Shadow, "Dropper_Shadow", "Dropper_move_1 Black.png", kTorchPlaced, 20)
            .Scaled(0.9f)
            .Rotated(-50)
            .Flipped_Y()
            .Hidden(),
        Sprite(&Hint_Hand, "Hint_Hand", "Hint_Hand.png", {-520.861145f, 728.55719f}, 31),
        Sprite(&Hint_Arrow, "Hint_Arrow", "arrow_up.png", {-520.861145f, 728.55719f}, 31),
    });
    // The arrows take place, turn and mirroring from kDirtArrows by index, so that table needs an
    // entry for each of the four.
    for (std::size_t i = 0; i < Dirt_Arrows.size(); ++i) {
        const DirtArrow& a = kDirtArrows[i];
        Build_Stage({Sprite(&Dirt_Arrows[i], "Dirt_Arrows", "arrow_up small.png", a.at, 31)
                         .Rotated(a.rotation)
                         .Flipped_X(a.flipX)
                         .Hidden()});
        // Each round jumps by the bob offset in no time, then glides back over one second. The two
        // moves cancel out, so the arrow does not drift however often the action repeats. The
        // closing nullptr ends the argument list and must stay last.
        Dirt_Arrows[i]->applyAction(ZEBRepeatForever::applyRepeatForever(
            ZEBSequence::applySequence(ZEBMoveBy::applyMove(0, a.bob.x, a.bob.y),
                                       ZEBMoveBy::applyMove(1, -a.bob.x, -a.bob.y), nullptr)));
    }
    // These tools start out of view in different ways: the scissors at the negated x of their rest
    // place, the hand at a negative x, and the torch at scale 0, so moving the torch alone would
    // not make it appear.
    Build_Stage({
        Sprite(&Green_Dirt_Arrow, "Green_Dirt_Arrow", "arrow_up small.png",
               {463.912201f, 413.230896f}, 31)
            .Flipped_X()
            .Hidden(),
        Sprite(&Torch_Arrow, "Torch_Arrow", "arrow_up.png", {535, 700}, 31).Rotated(-90).Hidden(),
        Sprite(&Scissor_Move, "Scissor_Move", "scissor1.png", kOffScreen, 20),
        Sprite(&Scissor, "Scissor", "Sccissor.png", {-kScissorRest.x, kScissorRest.y}, 20),
        Sprite(&Hand, "Hand", "Hand.png", {-178, 250.488815f}, 15),
        Sprite(&Torch, "Torch", "torch_off.png", {144.479523f, 250.488815f}, 20).Scaled(0),
        Sprite(&Torch_Light, "Torch_Light", "torch_light.png", {409.989014f, 552.847595f}, 20)
            .Hidden(),
    });
    // A drop is anchored at its top and starts with a y scale of 0, so it has no height yet.
    // Raising the y scale makes it grow downwards from the point where it hangs. Place and
    // mirroring come from the kDrops entry with the same index.
    for (std::size_t i = 0; i < Dropper_Drops.size(); ++i) {
        const DropTarget& d = kDrops[i];
        Build_Stage({Sprite(&Dropper_Drops[i], "Dropper_Drops", "Drop_dropper.png", d.drop, 20)
                         .Anchored(0.5f, 1)
                         .Scaled(1, 0)
                         .Flipped_X(d.dropFlipped)});
    }
    // Cotton2 lies exactly on Cotton1 at opacity 0, so raising its opacity makes the ball look
    // dirty without swapping the image. Anything that moves one must move the other too, or the
    // overlay comes apart.
    Build_Stage({
        Sprite(&Machine_Base, "Machine_Base", "Base.png", {-121, 234}, 15),
        Sprite(&Machine_Gear, "Machine_Gear", "gear.png", {-175, 309}, 15),
        Sprite(&Machine_Handle, "Machine_Handle", "Handle.png", {-380.055725f, 419.066284f}, 15)
            .Scaled(0.3f)
            .Anchored(0.92f, 0.15f),
        Family(Water_Drops, "Water_Drops", "Drop_water.png", kWaterDrops, 15).Opacity(0),
        Sprite(&Cotton1, "Cotton1", "Cotton_1.png", {-152.4f, 259.3f}, 15),
        Sprite(&Cotton2, "Cotton2", "Cotton_2.png", {-152.4f, 259.3f}, 15).Opacity(0),
    });
    // Home is read back from the placed button, so this must follow the Build_Stage call that
    // creates the buttons; the spray's home becomes {120, 89}, for example. The cast gives the
    // list a single pointer type, since Dropper is a DropperTool.
    for (ShelfTool* tool : {&Spray, &Earbud, static_cast<ShelfTool*>(&Dropper), &Dryer})
        tool->Home = tool->Button->fetchPosition();

    for (std::size_t i = 0; i < Germs.size(); ++i) {
        // Image names count germs from 1, so index 0 uses Germ1_1.png and Germ1_2.png.
        const int n = static_cast<int>(i) + 1;
        // Each germ keeps its own rhythm for the whole visit: both times are drawn once here.
        const float pulseWait = Random_Range(4, 7);
        // After the wait the germ swells to 1.1 in 0.1 s and returns to 1.0 in another 0.1 s. With
        // a wait of 5 s, a pulse therefore starts about every 5.2 s.
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(pulseWait), ZEBScaleTo::applyScale(0.1f, 1.1f),
            ZEBScaleTo::applyScale(0.1f, 1.0f), nullptr)));
        // Maps 32 random bits onto a delay from 0.5 to 1.0: 0 gives 0.5, and 4294967295 gives 0.5
        // + 0.5 = 1.0. The factor 0.5 makes the whole sum run in double, so no integer division
        // cuts the fraction off.
        const float frameDelay = static_cast<float>(Random_Bits() * 0.5 / 4294967295.0 + 0.5);
        ZEBArray* frames =
            ZEBArray::setObjects(ZEBString::stringWithFormat("Germ%d_%d.png", n, 1),
                                 ZEBString::stringWithFormat("Germ%d_%d.png", n, 2), nullptr);
        // A second endless action beside the pulse: this one swaps the two pictures while the
        // other changes the scale, so neither disturbs the other.
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(
            ZEBFrameAnimation::applyFrame(frameDelay, frames)));
    }
}

void PlayArea_1::Create_Particles() {
    Create_Frame_Particles();
    // The first three systems are parked at (-200, -200), outside the picture, until a tool needs
    // them; the hair-cut hint is created at its place over the ear.
    Build_Particles({
        Particle(&Spray_Particle, "Spray_Particle", "SprayParticle.plist", {-200, -200}, 31),
        Particle(&Dryer_Particle, "Dryer_Particle", "DryerParticle.plist", {-200, -200}, 20),
        Particle(&Blast_Particle, "Blast_Particle", "BlastParticle.plist", {-200, -200}, 20),
        Particle(&Hair_Cut_Particle, "Hair_Cut_Particle", "Hint_HairCut.plist", {347, 477}, 5),
    });
}

void PlayArea_1::Show_Hide_Injury() {
    // Visibility follows the flag's value before the flip: true hides the parts, false shows them.
    // Every call reverses the last one, so calling this twice where one call is meant leaves the
    // parts as they were.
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
    // The blocks take no arguments, so the touch has to be taken in before they run; when it is
    // refused, no tool sees it.
    if (!Take_Touch(touches))
        return;
    // A block earlier in the list can change a tool's state, and later blocks see that change
    // within the same touch. Moving an entry can therefore change what a single tap does.
    Run_Blocks<PlayArea_1>(
        {&PlayArea_1::Frame_Taps, &PlayArea_1::Spray_Down, &PlayArea_1::Spray_Again_Down,
         &PlayArea_1::Cotton_Down, &PlayArea_1::Scissor_Down, &PlayArea_1::Torch_Down,
         &PlayArea_1::Torch_Switch_Down, &PlayArea_1::Earbud_Down, &PlayArea_1::Dropper_Down,
         &PlayArea_1::Dropper_Tap_Down, &PlayArea_1::Dryer_Down});
}

void PlayArea_1::onTouchesMoved(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Machine_Move has no partner in the touch-down list: the ear machine is worked by the drag
    // alone, once its own condition holds.
    Run_Blocks<PlayArea_1>({&PlayArea_1::Follow_Finger, &PlayArea_1::Spray_Move_Block,
                            &PlayArea_1::Spray_Again_Move, &PlayArea_1::Cotton_Move,
                            &PlayArea_1::Scissor_Move_Block, &PlayArea_1::Machine_Move,
                            &PlayArea_1::Torch_Move, &PlayArea_1::Earbud_Move_Block,
                            &PlayArea_1::Dropper_Move_Block, &PlayArea_1::Dryer_Move_Block});
}

void PlayArea_1::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Machine_Up runs after all the tool blocks, unlike Machine_Move, which sits between scissors
    // and torch. Log_Touch_Up comes last, so it runs after the tools have settled their states.
    Run_Blocks<PlayArea_1>({&PlayArea_1::Release_Finger, &PlayArea_1::Spray_Up,
                            &PlayArea_1::Spray_Again_Up, &PlayArea_1::Cotton_Up,
                            &PlayArea_1::Scissor_Up, &PlayArea_1::Torch_Up, &PlayArea_1::Earbud_Up,
                            &PlayArea_1::Dropper_Up, &PlayArea_1::Dryer_Up, &PlayArea_1::Machine_Up,
                            &PlayArea_1::Log_Touch_Up});
}

// Sharing the touch-up path keeps a tool from staying in its held state when no finger-up arrives.
void PlayArea_1::onTouchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch lets go of whatever it held, as a lifted finger does.
    onTouchesEnded(touches);
}
