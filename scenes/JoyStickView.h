#pragma once
// JoyStickView: the inner-ear mission between phase 3 and the ear machine.
//
// The screen is dark but for a round window, the probe's view, which the player steers with an
// eight-way joystick over the inner-ear picture. Sixteen targets lie in the dark: two dirt
// pieces, eight germs and three pairs of tumours. Five tools on the shelf each remove one kind,
// and only where the target lies inside the view. The progress bar fills by a sixteenth per
// removal; at 98 % the mission is complete: the targets go, the whole ear is lit, the joystick
// goes and the next button pulses.
//
// No patient and no frame: the scene builds on StageLayer (stage rows, particles, completion
// bursts) and has its own next and previous buttons. The five tools are one kind, Probe_Tool: a
// shelf tool with a row of rules (scenes/play/joystick_layout.h) that says what it removes, where
// it touches, how fast it wears a target down and what it shows and plays.
//
//   down:  joystick, next, previous, laser, pin, ear bud, burner, gun
//   move:  steering, then laser, pin, ear bud, burner, gun; a held laser (touch below y 900),
//          pin, or burner (below y 850) ends the handler after its own block
//   up:    joystick, laser, pin, ear bud, burner, gun, then every tool sound stops
//
//     ZEBNavigation::presentView(JoyStickView::scene(), CrossFade, 0.5f);

#include "scenes/SceneTable.h"
#include "scenes/play/ShelfTool.h"
#include "scenes/play/StageLayer.h"
#include "scenes/play/joystick_layout.h"

#include <array>
#include <cstdint>

namespace eng {
class ProgressTimer;
class Scene;
} // namespace eng

// One of the five probe tools: the shelf parts (button, held sprite, home, held state) and what
// the tool works on. State is the tool's held flag: Tool::Idle 0 or Tool::Held 1.
struct Probe_Tool : ShelfTool {
    const joystick::Probe_Row* Rule = nullptr; // how the tool works
    ZEBImage** Targets = nullptr;              // the targets it removes
    std::size_t Target_Count = 0;
    eng::ParticleSystem* Removal_Particle = nullptr; // bursts where a target goes
    ZEBImage* Beam = nullptr;                        // laser and gun: follows the tool, flickers
    eng::ParticleSystem* Flame = nullptr;            // burner: burns while held
};

class JoyStickView : public StageLayer {
public:
    // An empty scene holding one JoyStickView (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static JoyStickView* create();

    bool init() override;
    const char* className() const override { return "JoyStickView"; }

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;
    // Back key: every effect stops, a click, and the character selection at once.
    void onBackKey() override;

    // The stage, in the initialiser's order.
    void Create_Inner_Parts();
    void Create_Hint();
    void Create_Injury();
    void Create_Tools();

    // Opens / folds hint balloon n (1 laser, 2 pin, 3 ear bud, 4 burner, 5 gun; others nothing).
    void Show_Hint(int n);
    void Hide_Hint(int n);

    // Per frame: while the joystick is held the view moves by the velocity, unless that would
    // take its centre to y 135 or below or out of the window.
    void flying(float dt);
    // Per frame until it fires: at 98 % the mission completes, once.
    void JoyStickCompleted(float dt);

    // The area of the triangle P1 P2 P3 by Heron's formula; a flat triangle has area 0.
    static float HeronsFormula(float x1, float y1, float x2, float y2, float x3, float y3);
    // Whether (px, py) lies in the triangle P1 P2 P3 or on its border.
    static bool TriangleFormula(float x1, float y1, float x2, float y2, float x3, float y3,
                                float px, float py);
    // The joystick's direction for p inside its circle: "N", "S", "W", "E", "NE", "NW", "SW",
    // "SE", or null (no match: the velocity stays); the velocity it sets in *velocity.
    const char* Direction(eng::Vec2 p, eng::Vec2* velocity) const;

    // Whether a target's position lies inside the view circle's box.
    bool In_View(const ZEBImage* target) const;
    // One more removal: the bar fills to removals x 6.25 in 0.1 s.
    void Advance_Progress();

    // ---- View and joystick -------------------------------------------------------------------
    ZEBImage* Dark_Mask = nullptr;   // black cover with the round hole; moves with the view
    ZEBImage* View_Circle = nullptr; // invisible; its box decides what is in view
    ZEBImage* Joystick_Base = nullptr;
    ZEBImage* Joystick_Knob = nullptr;
    eng::Vec2 Joystick_Centre;
    float Joystick_Radius = 0;
    bool Joystick_Held = false;
    float Velocity_X = 0; // the view's step per frame
    float Velocity_Y = 0;

    // ---- Picture, hints, navigation ------------------------------------------------------------
    std::array<ZEBImage*, joystick::kInnerPartCount> Inner_Parts{}; // 0 on top
    ZEBImage* Bud_Hint = nullptr;
    ZEBImage* Germs_Hint = nullptr;
    ZEBImage* Burner_Hint = nullptr;
    ZEBImage* Laser_Hint = nullptr;
    ZEBImage* Pin_Hint = nullptr;
    ZEBImage* Next_Button = nullptr;
    ZEBImage* Previous_Button = nullptr;

    // ---- Targets -------------------------------------------------------------------------------
    std::array<ZEBImage*, 2> Inner_Dirts{};   // the ear bud's
    std::array<ZEBImage*, 8> Inner_Germs{};   // the gun's
    std::array<ZEBImage*, 2> Burner_Tumors{}; // the burner's
    std::array<ZEBImage*, 2> Pin_Tumors{};    // the pin's
    std::array<ZEBImage*, 2> Laser_Tumors{};  // the laser's

    // ---- Tools ---------------------------------------------------------------------------------
    ZEBImage* Shelf = nullptr;
    Probe_Tool Laser; // Laser_Button, Laser_Move, Laser_Home, Laser_Held (State)
    Probe_Tool Pin;
    Probe_Tool Bud;
    Probe_Tool Burner;
    Probe_Tool Gun;
    ZEBImage* Laser_Beam = nullptr;
    ZEBImage* Gun_Beam = nullptr;

    // ---- Progress ------------------------------------------------------------------------------
    ZEBImage* Progress_Back = nullptr;
    eng::ProgressTimer* Progress_Bar = nullptr; // 0..100, fills from the bottom
    ZEBImage* Progress_Glass = nullptr;
    // Targets removed so far: the bar's goal is this times 6.25, so that removals close together
    // (both dirt pieces on one stroke) each count in full.
    std::int32_t Targets_Removed = 0;

    // ---- Particles -----------------------------------------------------------------------------
    eng::ParticleSystem* Fire_Particle = nullptr;
    eng::ParticleSystem* Blood_Particle = nullptr;
    eng::ParticleSystem* Laser_Particle = nullptr;
    eng::ParticleSystem* Fire_Quick_Particle = nullptr;
    eng::ParticleSystem* Germ_Blast_Particle = nullptr;
    eng::ParticleSystem* Bee_Explosion_Particle = nullptr;

private:
    // The tools in handler order (laser, pin, ear bud, burner, gun).
    std::array<Probe_Tool*, joystick::Probe_Count> Probes() {
        return {&Laser, &Pin, &Bud, &Burner, &Gun};
    }

    // Blocks of the handlers; each returns Go_On or End_Handler.
    bool Joystick_Down();
    bool Next_Down();
    bool Previous_Down();
    bool Steer_Move();
    bool Joystick_Up();
    bool Probe_Down(Probe_Tool& tool);
    bool Probe_Move(Probe_Tool& tool);
    bool Probe_Up(Probe_Tool& tool);
    template <joystick::Probe_Index I> bool Probe_Down_Block() { return Probe_Down(*Probes()[I]); }
    template <joystick::Probe_Index I> bool Probe_Move_Block() { return Probe_Move(*Probes()[I]); }
    template <joystick::Probe_Index I> bool Probe_Up_Block() { return Probe_Up(*Probes()[I]); }
    bool Stop_Sounds_Up();

    // The tool's contact point and where its beam or flame goes (offset by `at`).
    eng::Vec2 Contact_Point(const Probe_Tool& tool) const;
    void Attach_Follower(const Probe_Tool& tool, eng::Vec2 at) const;
    // Takes the target away: its burst, opacity 0, parked, the tool's sound, the bar.
    void Remove_Target(const Probe_Tool& tool, ZEBImage* target);
    // Leaves for the scene `make` builds: every effect stops first, a click, a 1 s cross-fade.
    // A neighbour that is not there yet (null) leaves the click only.
    void Leave_To(const earclinic::SceneExit& exit);
    ZEBImage* Hint(int n) const;
};
