// PlayArea_2: the scene object, its stage table and the order of the tool blocks in each
// handler. The tools are in scenes/play/phase2_tools.cpp (spray, pluckers, syringe) and
// scenes/play/phase2_bandage.cpp (the bandage board).

#include "scenes/PlayArea_2.h"

#include "scenes/play/kit.h"
#include "scenes/play/phase2_layout.h"

namespace {

using phase2::kOffScreen;

// The lambda runs once, when the constant is initialised: it starts from the shared
// later-treatment style and overwrites only what differs in this phase, so fields not named here
// keep the shared value. The constructor hands the result to TreatmentLayer, and because it has
// static storage it outlives every layer built from it.
const TreatmentStyle kStyle = [] {
    TreatmentStyle style = Later_Treatment_Style();
    style.className = "PlayArea_2";
    style.appreciation[0] = "Spectacular work.m4a";
    style.appreciation[1] = "Stupandeous.m4a";
    style.appreciation[2] = "Superb.m4a";
    style.appreciation[3] = "Sweet.m4a";
    style.appreciation[4] = "Wow.m4a";
    style.completeSaying = "You did a miracle.m4a";
    style.soundOnMusic = 0.5f;
    style.soundOnEffects = 1.0f;
    return style;
}();

// The germ plucker holds the germ on its top, under a loop; the dirt plucker grips with its
// left end, quietly, and its drop leaves the other sounds playing.
const Plucker_Style kGermPlucker{"Plucker_germs_move_1.png",
                                 "Plucker_germs_move_2.png",
                                 "Plucker.m4a",
                                 "GermsMove.mp3",
                                 true,
                                 {0, -5},
                                 true,
                                 true};
// The values are positional, in the same order as kGermPlucker. The nullptr stands where the germ
// plucker names GermsMove.mp3, so this tool has no loop to play while it carries.
const Plucker_Style kDirtPlucker{
    "Plucker_move_1.png", "Plucker_move_2.png", "Plier.m4a", nullptr, false, {0, 0}, false, false};

// Family takes one place for each sprite, hence four equal entries for the four Placed_Bandages.
// The outer braces belong to std::array, the inner ones to the array inside it.
constexpr std::array<phase2::Place, 4> kParked{{kOffScreen, kOffScreen, kOffScreen, kOffScreen}};

} // namespace

eng::Scene* PlayArea_2::scene() {
    return eng::sceneWith<PlayArea_2>();
}

PlayArea_2* PlayArea_2::create() {
    return eng::createInitialised<PlayArea_2>();
}

PlayArea_2::PlayArea_2() : TreatmentLayer(kStyle) {}

bool PlayArea_2::init() {
    // Leaving here means nothing of this phase has been built or scheduled yet; the false makes
    // create() return null.
    if (!Init_Frame())
        return false;
    Create_Sprites();
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    Create_Bandaid();
    // The -1 leaves out the wince at the start; the 2 is the delay in seconds before the normal
    // face is set again.
    Schedule_Start_Faces(-1, 2);
    Schedule_Blink(7, 8);
    ZEBTimer::ZEBScheduleOnce(this, &PlayArea_2::Play_Start_Vocal, 2.5f);
    Schedule_Random_Voices();
    Schedule_Highlight();
    Apply_Sound_Image();
    return true;
}

// Only reads flags, so it can be asked at any moment. Germs_Done and Dirt_Done are handed to
// Plucker_Up by reference and set there. Three finished tasks still give false; the order in which
// they were finished does not matter.
bool PlayArea_2::Phase_Complete() const {
    // The spray is not asked for: every other tool needs it done.
    return Germs_Done && Dirt_Done && Bandages_Done && Tumors_Done;
}

// ---- Stage -------------------------------------------------------------------------------------

void PlayArea_2::Create_Sprites() {
    using namespace phase2;
    Background = Add_Image(this, "Background", "Playarea_Background.png", 384, 512, 0);
    Shelf = Add_Image(this, "Shelf", "Shelf.png", 385, 36, 10);
    // The entries below name this layer in On(), so it has to exist before the table is evaluated;
    // moved below Build_Stage, the swelling, tumours and sores would be given a null parent.
    Ear_Layer = Add_Layer("Ear_Layer", 3);

    // Each entry carries the address of a sprite member, and these are nullptr until this call
    // fills them, so all code that uses a sprite stands after it. Held sprites and the syringe
    // parts start off screen, while the buttons start at their homes. Injection_Part2 is anchored
    // three quarters of the way up: if scaling makes it 40 units longer, 30 go below the anchor
    // and 10 above.
    Build_Stage({
        // The shelf stays locked, half transparent, until the four sores are blue.
        Sprite(&Bandage.Button, "Bandage_Button", "Bandaid_button.png", kBandageHome, 15)
            .Opacity(127),
        Sprite(&Germ_Plucker.Button, "Germ_Plucker_Button", "Plucker_germs_button.png",
               kGermPluckerHome, 15)
            .Opacity(127),
        Sprite(&Dirt_Plucker.Button, "Dirt_Plucker_Button", "Plucker_dirt_button.png",
               kDirtPluckerHome, 15)
            .Opacity(127),
        Sprite(&Injection.Button, "Injection_Button", "Injection_button.png", kInjectionHome, 15)
            .Opacity(127),
        Sprite(&Bandage.Move, "Bandage_Move", "Band_aid_b1.png", kOffScreen, 30),
        Sprite(&Germ_Plucker.Move, "Germ_Plucker_Move", "Plucker_germs_move_1.png", kOffScreen, 30),
        Sprite(&Dirt_Plucker.Move, "Dirt_Plucker_Move", "Plucker_move_1.png", kOffScreen, 30),
        Sprite(&Injection.Move, "Injection_Move", "Injection_Move.png", kOffScreen, 30),
        Sprite(&Injection_Part1, "Injection_Part1", "injection_Part_1.png", kOffScreen, 30),
        Sprite(&Injection_Part2, "Injection_Part2", "injection_Part_2.png", kOffScreen, 29)
            .Anchored(0.5f, 0.75f),
        Sprite(&Injection_Part3, "Injection_Part3", "injection_Part_3.png", kOffScreen, 28),
        Sprite(&Injection_Part4, "Injection_Part4", "injection_Part_4.png", kOffScreen, 28),
        Family(Dirt_Small, "Dirt_Small", "Dirt_small_%d.png", kDirtSmall, 19).Scaled(0.5f),
        Family(Germs, "Germs", "Germ%d_1.png", kGerms, 21),

        Sprite(&Tumor_Shadow, "Tumor_Shadow", "Tumor_with_shadow.png", {353.1f, 551.9f}, 17)
            .On(Ear_Layer),
        Sprite(&Tumor, "Tumor", "tumor.png", {461.859009f, 398.102142f}, 17)
            .Rotated(60)
            .On(Ear_Layer),
        Sprite(&Small_Swell, "Small_Swell", "small_swell.png", {442.9f, 301.2f}, 21).On(Ear_Layer),
        Sprite(&Big_Swell, "Big_Swell", "big_swell.png", {441.9f, 315.3f}, 22).On(Ear_Layer),
        Sprite(&Orange_Swell, "Orange_Swell", "orange_swell.png", {442.9f, 304.3f}, 23)
            .On(Ear_Layer),
        Sprite(&Swell_Dots, "Swell_Dots", "swell_dots.png", {440.8f, 306.2f}, 24).On(Ear_Layer),
        Family(Band_Red, "Band_Red", "BandInjury_red_%d.png", kSores, 20).On(Ear_Layer),
        Family(Band_Blue, "Band_Blue", "BandInjury_blue_%d.png", kSores, 20)
            .Opacity(0)
            .On(Ear_Layer),

        Sprite(&Injection_Mark1, "Injection_Mark1", "injection_indicate.png",
               {350.122406f, 552.847595f}, 20)
            .Hidden(),
        Sprite(&Injection_Mark2, "Injection_Mark2", "injection_indicate.png",
               {457.96875f, 402.208527f}, 20)
            .Hidden(),
        Sprite(&Hand, "Hand", "Hand.png", kHandOut, 15),
        Sprite(&Spray_Bottle, "Spray_Bottle", "Phase2_Spray.png", {-kSprayRest.x, kSprayRest.y},
               21),
        Sprite(&Torch, "Torch", "torch_on.png", {520.861145f, 728.55719f}, 20).Rotated(-50),
        Sprite(&Torch_Light, "Torch_Light", "torch_light.png", {409.989014f, 552.847595f}, 20)
            .Rotated(-50),
    });
    // The homes repeat the constants the buttons were built with in the table above. Change a
    // place in both spots together, or a tool's home no longer matches where its button first
    // stood.
    Bandage.Home = kBandageHome;
    Germ_Plucker.Home = kGermPluckerHome;
    Dirt_Plucker.Home = kDirtPluckerHome;
    Injection.Home = kInjectionHome;
    // The loop runs over the layout array, not the member, so kGerms must hold no more than the
    // six places of Germ_Start_Points.
    for (std::size_t i = 0; i < kGerms.size(); ++i)
        Germ_Start_Points[i] = kGerms[i];
    for (std::size_t i = 0; i < kDirtSmall.size(); ++i)
        Dirt_Start_Points[i] = kDirtSmall[i];
    // Binding comes after the sprites are created and the start points copied, so the tool is
    // given filled arrays. Each plucker gets its own sprites, start points and removed flags,
    // which lets the same blocks serve both.
    Germ_Plucker.Bind(kGermPlucker, Germs, Germ_Start_Points, Germ_Removed);
    Dirt_Plucker.Bind(kDirtPlucker, Dirt_Small, Dirt_Start_Points, Dirt_Removed);

    // The hand moves by an offset, so it ends 250 units right of kHandOut and a change to that
    // constant shifts its resting place too. The bottle moves to a fixed place instead: it was
    // built at the negative of its resting x, so with a rest at x 100 it would start at -100 and
    // travel 200 units in the half second.
    Hand->applyAction(ZEBMoveBy::applyMove(0.5f, 250, 0));
    Spray_Bottle->applyAction(ZEBMoveTo::applyMove(0.5f, kSprayRest.x, kSprayRest.y));

    for (std::size_t i = 0; i < Germs.size(); ++i) {
        // Image names count from 1 while the array counts from 0: index 0 uses Germ1_1.png and
        // Germ1_2.png, index 5 uses Germ6_1.png and Germ6_2.png.
        const int n = static_cast<int>(i) + 1;
        // Each germ keeps its own rhythm for the whole visit: the three times are drawn here.
        const float frameDelay = Random_Range(0.5f, 1.0f);
        const float pulseWait = Random_Range(4, 7);
        const float wiggleWait = Random_Range(4, 7);
        ZEBArray* frames =
            ZEBArray::setObjects(ZEBString::stringWithFormat("Germ%d_%d.png", n, 1),
                                 ZEBString::stringWithFormat("Germ%d_%d.png", n, 2), nullptr);
        // Three endless actions run side by side on one germ. They do not disturb each other
        // because each changes something different: the frame, the scale and the rotation. None of
        // them touches the position, which stays free for the plucker.
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(
            ZEBFrameAnimation::applyFrame(frameDelay, frames)));
        // The scale returns to 1.0, so each round starts where the last one ended. With a wait of
        // 5 s the pulse repeats every 5.3 s.
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(pulseWait), ZEBScaleTo::applyScale(0.2f, 1.2f),
            ZEBScaleTo::applyScale(0.1f, 1.0f), nullptr)));
        // Swings to 15 degrees, back through 0 to -15 and to 0 again, 0.4 s in all; ending at 0
        // keeps the tilt from adding up. The nullptr ends the argument list and must stay last.
        Germs[i]->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
            ZEBDelayTime::applyDelayTime(wiggleWait), ZEBRotateTo::applyRotate(0.1f, 15),
            ZEBRotateTo::applyRotate(0.1f, 0), ZEBRotateTo::applyRotate(0.1f, -15),
            ZEBRotateTo::applyRotate(0.1f, 0), nullptr)));
    }
}

// The mist's size can only be set once Build_Particles has filled Spray_Particle. The spray, the
// blast and the germ hint wait off screen, while the four sore hints are built directly on the
// sores.
void PlayArea_2::Create_Particles() {
    Create_Frame_Particles();
    Build_Particles({
        Particle(&Spray_Particle, "Spray_Particle", "Phase2_Spray.plist", {-200, -200}, 21),
        Particle(&Blast_Particle, "Blast_Particle", "BlastParticle.plist", {-200, -200}, 20),
        Particles(Sore_Hints, "Sore_Hints", "Hint_Small.plist", phase2::kSores, 20),
        Particle(&Germ_Dirt_Hint, "Germ_Dirt_Hint", "Germ_Dirt_Hint.plist", {-200, -200}, 20),
    });
    // The size gives the mist its box, the area tested on the sores: with the emitter's anchor
    // at its origin it reaches 150 units left of the emitter and 50 above it.
    Spray_Particle->setContentSize({phase2::kMistWidth, phase2::kMistHeight});
}

// The tile places are worked out first because Family wants them as a complete array; kTiles must
// agree with the 15 pointers of Bandage_Tiles. The four Placed_Bandages wait off screen at their
// normal size rather than at scale 0.
void PlayArea_2::Create_Bandaid() {
    using namespace phase2;
    std::array<Place, kTiles> tiles{};
    for (std::size_t j = 0; j < kTiles; ++j)
        tiles[j] = Tile_Place(j);
    // Everything waits at scale 0 until the board opens.
    Build_Stage({
        Sprite(&Bandage_Background, "Bandage_Background", "Bandaid_bg.png", kBoardCentre, 22)
            .Scaled(0),
        Sprite(&Bandage_Stripes, "Bandage_Stripes", "Bandaid_stripes.png", kBoardCentre, 22)
            .Scaled(0),
        Sprite(&Bandage_Board, "Bandage_Board", "Bandaid_board.png", kBoardCentre, 22).Scaled(0),
        Sprite(&Bandage_Close, "Bandage_Close", "Bandaid_close.png", kBoardClose, 22).Scaled(0),
        Family(Bandage_Tiles, "Bandage_Tiles", "Band_aid_b%d.png", tiles, 25).Scaled(0),
        Family(Placed_Bandages, "Placed_Bandages", "Bands%d.png", kParked, 20),
    });
}

// The float is the argument the timer passes to its callbacks; it is not used.
void PlayArea_2::Play_Start_Vocal(float) {
    Play_Effect("Hope my ears go better Doctor.m4a");
}

void PlayArea_2::DoParticles() {
    Burst(Diamond_Particle);
    Burst(Sparcle_Particle);
}

// ---- Touch handlers: the blocks in their fixed order -------------------------------------------

void PlayArea_2::onTouchesBegan(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Blocks run in list order until one returns false. With Board_Down first, a touch it handles
    // can be kept from the frame buttons and the shelf tools behind the board.
    Run_Blocks<PlayArea_2>({&PlayArea_2::Board_Down, &PlayArea_2::Frame_Taps,
                            &PlayArea_2::Spray_Down, &PlayArea_2::Germ_Plucker_Down,
                            &PlayArea_2::Bandage_Down, &PlayArea_2::Dirt_Plucker_Down,
                            &PlayArea_2::Injection_Down});
}

void PlayArea_2::onTouchesMoved(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Each pick stands before its carry, so something gripped during this event can already be
    // carried in it, as long as the pick block lets the handler go on. The syringe's move stands
    // before its push in the same way.
    Run_Blocks<PlayArea_2>({&PlayArea_2::Follow_Finger, &PlayArea_2::Spray_Move_Block,
                            &PlayArea_2::Bandage_Move_Block, &PlayArea_2::Germ_Plucker_Pick,
                            &PlayArea_2::Germ_Plucker_Carry, &PlayArea_2::Dirt_Plucker_Pick,
                            &PlayArea_2::Dirt_Plucker_Carry, &PlayArea_2::Injection_Move_Block,
                            &PlayArea_2::Injection_Push});
}

void PlayArea_2::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    // Injection_Up stands last, so a change it makes to the syringe's state is not yet seen by the
    // other tools' blocks in the same event.
    Run_Blocks<PlayArea_2>({&PlayArea_2::Release_Finger, &PlayArea_2::Log_Touch_Up,
                            &PlayArea_2::Spray_Up, &PlayArea_2::Bandage_Up,
                            &PlayArea_2::Germ_Plucker_Up, &PlayArea_2::Dirt_Plucker_Up,
                            &PlayArea_2::Injection_Up});
}

// Does not call Take_Touch itself, since onTouchesEnded does; the touch is taken only once.
void PlayArea_2::onTouchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch lets go of whatever it held, as a lifted finger does.
    onTouchesEnded(touches);
}
