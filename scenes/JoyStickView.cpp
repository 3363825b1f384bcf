// JoyStickView: the scene object, its stage, the joystick, the flight of the view, completion and
// the ways out. The five tools are in scenes/play/joystick_tools.cpp.

#include "scenes/JoyStickView.h"

#include "engine/progress_timer.h"
#include "engine/progress_to.h"
#include "kit/ZEBScreen.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"
#include "scenes/play/kit.h"

#include <cmath>

namespace {

using namespace joystick;

// Its neighbours on the chain and their transitions.
const earclinic::SceneRow& row() {
    return earclinic::sceneRow("JoyStickView");
}

} // namespace

eng::Scene* JoyStickView::scene() {
    return eng::sceneWith<JoyStickView>();
}

JoyStickView* JoyStickView::create() {
    return eng::createInitialised<JoyStickView>();
}

bool JoyStickView::init() {
    if (!eng::Layer::init())
        return false;
    setBackKeyEnabled(true);
    ScenePlans::prepare(row().ahead, Character_Selected);
    for (Probe_Tool* tool : Probes())
        tool->State = Tool::Idle;

    const float mean = ZEBScreen::meanScale();
    Build_Stage({
        Sprite(&Dark_Mask, "Dark_Mask", "Black_bg.png", kViewStart, 20).Scaled(mean),
        Sprite(&View_Circle, "View_Circle", "Round.png", kViewStart, 0)
            .Scaled(kViewScale * mean)
            .Opacity(0),
        Sprite(&Joystick_Base, "Joystick_Base", "Joy_Sticks.png", kJoystickAt, 50).Scaled(mean),
    });
    Joystick_Radius = Joystick_Base->fetchWidth() * 0.5f * mean;
    Joystick_Centre = Joystick_Base->fetchPosition();
    Build_Stage(
        {Sprite(&Joystick_Knob, "Joystick_Knob", "cursor.png", Joystick_Centre, 50).Scaled(mean)});
    ZEBTimer::ZEBSchedule(this, &JoyStickView::flying);
    Joystick_Held = false;
    Velocity_X = 0;
    Velocity_Y = 0;

    Create_Inner_Parts();
    Create_Hint();
    Create_Injury();
    Create_Tools();

    setTouchEnabled(true);
    ZEBTimer::ZEBSchedule(this, &JoyStickView::JoyStickCompleted);
    return true;
}

// ---- Stage -------------------------------------------------------------------------------------

void JoyStickView::Create_Inner_Parts() {
    // Picture 0 is the nearest detail, on top at z 10; picture 9, the back wall, lowest at z 1.
    for (int i = 0; i < kInnerPartCount; ++i) {
        const std::string file = "Inner_parts" + std::to_string(i) + ".png";
        Inner_Parts[static_cast<std::size_t>(i)] =
            Add_Image(this, "Inner_Parts", file.c_str(), kInnerParts.x, kInnerParts.y, 10 - i);
    }
}

void JoyStickView::Create_Hint() {
    const float mean = ZEBScreen::meanScale();
    // The five balloons share one place; folded (no width) until their tool is taken.
    Build_Stage({
        Sprite(&Bud_Hint, "Bud_Hint", "Ear_bud_hint.png", kHintAt, 21).Scaled(0, 1),
        Sprite(&Germs_Hint, "Germs_Hint", "Germs_hint.png", kHintAt, 21).Scaled(0, 1),
        Sprite(&Burner_Hint, "Burner_Hint", "Tumer_bern_hint.png", kHintAt, 21).Scaled(0, 1),
        Sprite(&Laser_Hint, "Laser_Hint", "Tumer_light_hint.png", kHintAt, 21).Scaled(0, 1),
        Sprite(&Pin_Hint, "Pin_Hint", "Tumer_pin_hint.png", kHintAt, 21).Scaled(0, 1),
        Sprite(&Next_Button, "Next_Button", "next.png", kNextAt, 50).Scaled(mean),
        Sprite(&Previous_Button, "Previous_Button", "Previous.png", kPreviousAt, 50).Scaled(mean),
    });
}

void JoyStickView::Create_Injury() {
    Build_Stage({
        Family(Inner_Dirts, "Inner_Dirts", "Dirt(%d).png", kDirts, 15),
        Family(Burner_Tumors, "Burner_Tumors", "tumor_1_%d.png", kBurnerTumors, 15),
        Family(Pin_Tumors, "Pin_Tumors", "tumor_2_%d.png", kPinTumors, 15),
        // Both laser tumours show the same image.
        Family(Laser_Tumors, "Laser_Tumors", "tumor_3_1.png", kLaserTumors, 15),
        Family(Inner_Germs, "Inner_Germs", "germ_%d_1.png", kGerms, 15),
    });
    for (std::size_t i = 0; i < Inner_Germs.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Each germ wriggles at its own pace, drawn once: 0.3 to 0.5 s a frame.
        const float delay = static_cast<float>(0.3 + 0.2 * Random_Bits() / 4294967295.0);
        ZEBArray* frames =
            ZEBArray::setObjects(ZEBString::stringWithFormat("germ_%d_%d.png", n, 1),
                                 ZEBString::stringWithFormat("germ_%d_%d.png", n, 2), nullptr);
        Inner_Germs[i]->applyAction(
            ZEBRepeatForever::applyRepeatForever(ZEBFrameAnimation::applyFrame(delay, frames)));
    }
}

void JoyStickView::Create_Tools() {
    Build_Stage({
        Sprite(&Shelf, "Shelf", "Shelf.png", kShelfAt, 20),
        Sprite(&Progress_Back, "Progress_Back", "Progress_back.png", kProgressAt, 20),
    });
    // The bar fills from the bottom upwards.
    Progress_Bar = eng::ProgressTimer::create(eng::Sprite::create("Progress_progress.png"));
    Progress_Bar->setName("Progress_Bar");
    Progress_Bar->setType(eng::ProgressTimer::Type::Bar);
    Progress_Bar->setMidpoint({0.5f, 0});
    Progress_Bar->setBarChangeRate({0, 1});
    Progress_Bar->setPercentage(0);
    Progress_Bar->setPosition(kProgressAt);
    addChild(Progress_Bar, 20);
    Targets_Removed = 0;
    Build_Stage({Sprite(&Progress_Glass, "Progress_Glass", "Progress_Glass.png", kProgressAt, 20)});

    ZEBImage** targets[Probe_Count] = {Laser_Tumors.data(), Pin_Tumors.data(), Inner_Dirts.data(),
                                       Burner_Tumors.data(), Inner_Germs.data()};
    const std::size_t counts[Probe_Count] = {Laser_Tumors.size(), Pin_Tumors.size(),
                                             Inner_Dirts.size(), Burner_Tumors.size(),
                                             Inner_Germs.size()};
    for (std::size_t i = 0; i < Probe_Count; ++i) {
        Probe_Tool& tool = *Probes()[i];
        const Probe_Row& row = kProbes[i];
        const std::string button = std::string(row.name) + "_Button";
        tool.Rule = &row;
        tool.Targets = targets[i];
        tool.Target_Count = counts[i];
        tool.Button = Add_Image(this, button.c_str(), row.button, row.home.x, row.home.y, 30);
        tool.Home = tool.Button->fetchPosition();
    }
    // The held tools wait below the window, each under its button.
    for (std::size_t i = 0; i < Probe_Count; ++i) {
        Probe_Tool& tool = *Probes()[i];
        const Probe_Row& row = kProbes[i];
        const std::string held = std::string(row.name) + "_Move";
        tool.Move = Add_Image(this, held.c_str(), row.held, row.home.x, -10000, 30);
        if (row.heldAnchor.x != 0.5f || row.heldAnchor.y != 0.5f)
            tool.Move->applyAnchorPoint(row.heldAnchor.x, row.heldAnchor.y);
    }
    Build_Stage({
        Sprite(&Laser_Beam, "Laser_Beam", "Lasor_beem_2.png", {210, -10000}, 30),
        Sprite(&Gun_Beam, "Gun_Beam", "Lasor_Beem.png", {210, -10000}, 30),
    });
    Laser.Beam = Laser_Beam;
    Gun.Beam = Gun_Beam;

    Build_Particles({
        Particle(&Fire_Particle, "Fire_Particle", "FireParticle.plist", {0, 0}, 31),
        Particle(&Blood_Particle, "Blood_Particle", "BloodParticle.plist", {0, 0}, 31),
        Particle(&Laser_Particle, "Laser_Particle", "LaserParticle.plist", {0, 0}, 31),
        Particle(&Fire_Quick_Particle, "Fire_Quick_Particle", "FireParticleQuick.plist", {0, 0},
                 31),
        Particle(&Germ_Blast_Particle, "Germ_Blast_Particle", "GermBlastPart.plist", {0, 0}, 31),
        Particle(&Bee_Explosion_Particle, "Bee_Explosion_Particle", "beeexplosion.plist", {0, 0},
                 31),
    });
    Create_Phase_Complete_Particles();
    Laser.Removal_Particle = Laser_Particle;
    Pin.Removal_Particle = Blood_Particle;
    Bud.Removal_Particle = Germ_Blast_Particle;
    Burner.Removal_Particle = Fire_Quick_Particle;
    Burner.Flame = Fire_Particle;
    Gun.Removal_Particle = Bee_Explosion_Particle;
}

// ---- Hints -------------------------------------------------------------------------------------

ZEBImage* JoyStickView::Hint(int n) const {
    switch (n) {
    case 1:
        return Laser_Hint;
    case 2:
        return Pin_Hint;
    case 3:
        return Bud_Hint;
    case 4:
        return Burner_Hint;
    case 5:
        return Germs_Hint;
    default:
        return nullptr;
    }
}

void JoyStickView::Show_Hint(int n) {
    if (ZEBImage* hint = Hint(n)) {
        hint->stopAllActions();
        hint->applyAction(ZEBScaleTo::applyScale(0.15f, 1, 1));
    }
}

void JoyStickView::Hide_Hint(int n) {
    if (ZEBImage* hint = Hint(n)) {
        hint->stopAllActions();
        hint->applyAction(ZEBScaleTo::applyScale(0.15f, 0, 1));
    }
}

// ---- Joystick ----------------------------------------------------------------------------------

float JoyStickView::HeronsFormula(float x1, float y1, float x2, float y2, float x3, float y3) {
    const float a =
        static_cast<float>(std::sqrt(double(x1 - x2) * (x1 - x2) + double(y1 - y2) * (y1 - y2)));
    const float b =
        static_cast<float>(std::sqrt(double(x2 - x3) * (x2 - x3) + double(y2 - y3) * (y2 - y3)));
    const float c =
        static_cast<float>(std::sqrt(double(x3 - x1) * (x3 - x1) + double(y3 - y1) * (y3 - y1)));
    const float s = (a + b + c) * 0.5f;
    const float product = s * (s - a) * (s - b) * (s - c);
    // A flat triangle (a point on a border) can round to a product a little below 0, whose root
    // would be NaN and would fail every comparison: it has no area.
    return product > 0 ? static_cast<float>(std::sqrt(double(product))) : 0.0f;
}

bool JoyStickView::TriangleFormula(float x1, float y1, float x2, float y2, float x3, float y3,
                                   float px, float py) {
    const float whole = HeronsFormula(x1, y1, x2, y2, x3, y3);
    const float parts = HeronsFormula(x1, y1, x2, y2, px, py) +
                        HeronsFormula(x2, y2, x3, y3, px, py) +
                        HeronsFormula(x3, y3, x1, y1, px, py);
    // Heron's formula in floats loses about a unit of area on the joystick's thin triangles
    // (sides up to 60); a point half a unit outside a side adds some 15 units. A hundredth of
    // the area keeps the centre and the borders inside and every point beyond them outside.
    return std::fabs(parts - whole) <= 0.01f * whole;
}

const char* JoyStickView::Direction(eng::Vec2 p, eng::Vec2* velocity) const {
    const float cx = Joystick_Centre.x, cy = Joystick_Centre.y, r = Joystick_Radius;
    const float d = (r + r) / 6;    // half the side of the inner square
    const float side = (r + r) / 3; // side of the four outer squares
    const auto triangle = [&](float ax, float ay, float bx, float by) {
        return TriangleFormula(cx, cy, ax, ay, bx, by, p.x, p.y);
    };
    const auto square = [&](float left, float bottom) {
        return eng::Rect(left, bottom, side, side).containsPoint(p);
    };
    struct Way {
        bool hit;
        const char* name;
        eng::Vec2 v;
    };
    const Way ways[] = {
        {triangle(cx - d, cy + d, cx + d, cy + d) || square(cx - d, cy + d), "N", {0, kStep}},
        {triangle(cx - d, cy - d, cx + d, cy - d) || square(cx - d, cy - d - side),
         "S",
         {0, -kStep}},
        {triangle(cx - d, cy + d, cx - d, cy - d) || square(cx - d - side, cy - d),
         "W",
         {-kStep, 0}},
        {triangle(cx + d, cy + d, cx + d, cy - d) || square(cx + d, cy - d), "E", {kStep, 0}},
        {p.x > cx + d && p.y > cy + d, "NE", {kStep, kStep}},
        {p.x < cx - d && p.y > cy + d, "NW", {-kStep, kStep}},
        {p.x < cx - d && p.y < cy - d, "SW", {-kStep, -kStep}},
        {p.x > cx + d && p.y < cy - d, "SE", {kStep, -kStep}},
    };
    for (const Way& way : ways)
        if (way.hit) {
            *velocity = way.v;
            return way.name;
        }
    return nullptr;
}

bool JoyStickView::Joystick_Down() {
    if (Joystick_Base->isVisible() && Joystick_Knob->boundingBox().containsPoint(Touch_Point)) {
        Play_Effect("Joystick.m4a", true);
        Joystick_Held = true;
    }
    return Go_On;
}

bool JoyStickView::Steer_Move() {
    if (!Joystick_Held)
        return Go_On;
    const double dx = Joystick_Centre.x - Touch_Point.x;
    const double dy = Joystick_Centre.y - Touch_Point.y;
    const double r = Joystick_Radius;
    // Outside the circle the knob stays where it last was and the view keeps its course.
    if (dx * dx + dy * dy >= r * r)
        return Go_On;
    Joystick_Knob->applyPosition(Touch_Point.x, Touch_Point.y);
    eng::Vec2 velocity{Velocity_X, Velocity_Y};
    if (const char* name = Direction(Touch_Point, &velocity)) {
        Velocity_X = velocity.x;
        Velocity_Y = velocity.y;
        eng::log("%s", name);
    }
    return Go_On;
}

bool JoyStickView::Joystick_Up() {
    if (Joystick_Held)
        Stop_Tool_Sounds(); // the joystick's loop
    Joystick_Held = false;
    Joystick_Knob->applyPosition(Joystick_Centre.x, Joystick_Centre.y);
    Velocity_X = 0;
    Velocity_Y = 0;
    eng::log("POSX*%f,POSY*%f", static_cast<double>(Touch_Point.x),
             static_cast<double>(Touch_Point.y));
    return Go_On;
}

void JoyStickView::flying(float) {
    if (!Joystick_Held || (Velocity_X == 0 && Velocity_Y == 0))
        return;
    const eng::Vec2 p = View_Circle->fetchPosition() + eng::Vec2(Velocity_X, Velocity_Y);
    eng::log("position y%f", static_cast<double>(p.y));
    const eng::Size win = eng::Director::instance().winSize();
    // The view stops at the window's edges and above the shelf.
    if (p.y > kViewFloor && eng::Rect(0, 0, win.width, win.height).containsPoint(p)) {
        View_Circle->applyPosition(p.x, p.y);
        Dark_Mask->applyPosition(p.x, p.y);
    }
}

bool JoyStickView::In_View(const ZEBImage* target) const {
    return View_Circle->boundingBox().containsPoint(target->getPosition());
}

// ---- Progress and completion -------------------------------------------------------------------

void JoyStickView::Advance_Progress() {
    // The goal is the count of removals, never the bar's reading: a fill still running when the
    // next removal comes would otherwise lose part of a sixteenth and the mission could not end.
    ++Targets_Removed;
    Progress_Bar->stopAllActions();
    Progress_Bar->runAction(eng::ProgressTo::create(
        kProgressFill, static_cast<float>(Targets_Removed) * kProgressStep));
}

void JoyStickView::JoyStickCompleted(float) {
    if (Progress_Bar->getPercentage() < kCompleteAt)
        return;
    for (Probe_Tool* tool : Probes())
        for (std::size_t i = 0; i < tool->Target_Count; ++i)
            tool->Targets[i]->applyPosition(kCleared.x, kCleared.y);
    Burst_Phase_Complete();
    Next_Button->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBScaleTo::applyScale(0.2f, 1.5f, 1.5f), ZEBScaleTo::applyScale(0.2f, 1, 1), nullptr)));
    // The whole inner ear is lit now and the joystick is gone.
    View_Circle->applyHidden(true);
    Dark_Mask->applyHidden(true);
    Joystick_Base->applyHidden(true);
    Joystick_Knob->applyHidden(true);
    ZEBTimer::ZEBUnschedule(this, &JoyStickView::JoyStickCompleted);
}

// ---- Ways out ----------------------------------------------------------------------------------

void JoyStickView::Leave_To(const earclinic::SceneExit& exit) {
    // A held tool's or the joystick's loop would play on in the next scene, where nothing
    // stops it.
    Stop_Effects_For_Exit();
    ZEBSound::playEffect("Button.m4a");
    earclinic::leave(exit);
}

// The two buttons' boxes overlap by a few units (more while next pulses): a touch there leads
// to one scene, the next one, and the handler ends with it.
bool JoyStickView::Next_Down() {
    if (!Next_Button->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Leave_To(row().next);
    return End_Handler;
}

bool JoyStickView::Previous_Down() {
    if (!Previous_Button->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    Leave_To(row().previous);
    return End_Handler;
}

void JoyStickView::onBackKey() {
    Stop_Effects_For_Exit();
    ZEBSound::playEffect("Button.m4a");
    ZEBNavigation::presentView(CharacterSelection::scene());
}

// ---- Touch handlers: the blocks in their fixed order -------------------------------------------

void JoyStickView::onTouchesBegan(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Run_Blocks<JoyStickView>(
        {&JoyStickView::Joystick_Down, &JoyStickView::Next_Down, &JoyStickView::Previous_Down,
         &JoyStickView::Probe_Down_Block<Laser_Tool>, &JoyStickView::Probe_Down_Block<Pin_Tool>,
         &JoyStickView::Probe_Down_Block<Bud_Tool>, &JoyStickView::Probe_Down_Block<Burner_Tool>,
         &JoyStickView::Probe_Down_Block<Gun_Tool>});
}

void JoyStickView::onTouchesMoved(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Run_Blocks<JoyStickView>(
        {&JoyStickView::Steer_Move, &JoyStickView::Probe_Move_Block<Laser_Tool>,
         &JoyStickView::Probe_Move_Block<Pin_Tool>, &JoyStickView::Probe_Move_Block<Bud_Tool>,
         &JoyStickView::Probe_Move_Block<Burner_Tool>, &JoyStickView::Probe_Move_Block<Gun_Tool>});
}

void JoyStickView::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Run_Blocks<JoyStickView>(
        {&JoyStickView::Joystick_Up, &JoyStickView::Probe_Up_Block<Laser_Tool>,
         &JoyStickView::Probe_Up_Block<Pin_Tool>, &JoyStickView::Probe_Up_Block<Bud_Tool>,
         &JoyStickView::Probe_Up_Block<Burner_Tool>, &JoyStickView::Probe_Up_Block<Gun_Tool>,
         &JoyStickView::Stop_Sounds_Up});
}

void JoyStickView::onTouchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch lets go of whatever it held, as a lifted finger does.
    onTouchesEnded(touches);
}

bool JoyStickView::Stop_Sounds_Up() {
    Stop_Tool_Sounds();
    return Go_On;
}
