#pragma once
// PlayArea_3: phase 3 of the treatment, the swelling on the big ear.
//
// The patient and the frame come from TreatmentLayer; this scene adds the stage (background,
// shelf, the three-part swelling on the ear, a lit torch) and four shelf tools. Three
// treatments can be done in any order: the ice rubbed on the orange swelling, the spray on the
// big swelling, and the dropper placed in the ear and squeezed three times over the small
// swelling. Each adds one to Treatments_Done; at three the magnifying glass wakes, and moving it
// over the ear canal finds the spot: the viewer beside the glass turns into a blinking play
// button that leads on to the joystick mission.
//
// Tool states are plain integers (Tool::Idle 0, Held 1, Engaged 2, Blocked -1). Each touch
// handler runs its tool blocks in one fixed order, and every block whose condition holds runs:
//
//   down:  frame taps, ice, spray, dropper, squeeze of the placed dropper, magnifier, viewer
//   move:  eyeball, ice, spray, dropper, magnifier
//   up:    eyeball and log, ice, spray, dropper, magnifier
//
// The patient never winces here and tools are taken without the squash animation. Frame
// buttons do not look at their visibility, so a button hidden while a tool is held still
// answers where it stands; the next button answers only while it runs no action.
//
//     ZEBNavigation::presentView(PlayArea_3::scene(), CrossFade, 0.2f);

#include "scenes/play/DropperTool.h"
#include "scenes/play/ShelfList.h"
#include "scenes/play/ShelfTool.h"
#include "scenes/play/TreatmentLayer.h"

#include <cstdint>

class PlayArea_3 : public TreatmentLayer {
public:
    // An empty scene holding one PlayArea_3 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_3* create();

    PlayArea_3();
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;

    // Builds the stage; creates Ear_Layer, which the patient needs, so it runs first.
    void Create_Sprites();
    // The frame's particle systems and the spray's mist.
    void Create_Particles();
    // The step-complete bursts.
    void DoParticles();
    // The opening line, 2.5 s after the start.
    void Play_Start_Vocal(float);
    // Per frame until the three treatments are done: then the magnifier wakes with one pulse
    // and the check unschedules itself.
    void ActivateMagnifineGlasses(float);
    // Shows the dropper standing in the ear: barrel, bulb and liquid.
    void PlaceDropper();
    // 0.8 s after each drop: the small swelling fades a step; after the third the dropper
    // treatment ends and the dropper goes back to the shelf for good.
    void SetSmallSwellAlpha(eng::Node*);

    // ---- Shelf tools (button, held sprite, home, state) --------------------------------------
    ShelfTool Ice;       // 0 idle, 1 held, -1 blocked
    ShelfTool Spray;     // 0 idle, 1 held, -1 blocked
    DropperTool Dropper; // 0 idle, 1 held, 2 placed in the ear, -1 blocked (drops given, spot)
    ShelfTool Magnifier; // 0 idle, 1 held, 2 spot found
    // The treatment tools: the placed dropper holds the others off, the found spot all of them.
    ShelfList Shelf_Tools{{&Ice, &Spray, &Dropper}};

    std::int32_t Drops_Given = 0;     // 0 to 3
    std::int32_t Treatments_Done = 0; // 0 to 3: swelling cooled, swelling sprayed, drops given
    bool Ice_Sound_On = false;        // the ice loop plays

    // ---- Scene layer sprites -----------------------------------------------------------------
    ZEBImage* Background = nullptr;
    ZEBImage* Shelf = nullptr;
    ZEBImage* Dropper_Glass = nullptr;  // placed dropper: barrel
    ZEBImage* Dropper_Top = nullptr;    // placed dropper: bulb, squeezed for a drop
    ZEBImage* Dropper_Liquid = nullptr; // placed dropper: liquid, shrinks with each drop
    ZEBImage* Viewer = nullptr;         // travels beside the glass; the play button at the end
    ZEBImage* Dropper_Shadow = nullptr; // outline of where the dropper goes
    ZEBImage* Play_Sign = nullptr;      // dark play sign while the glass searches
    ZEBImage* Hint_Arrow = nullptr;     // points at the swelling while ice or spray is held
    ZEBImage* Torch = nullptr;          // decoration
    ZEBImage* Torch_Light = nullptr;    // decoration
    ZEBImage* Falling_Drop = nullptr;   // the drop a squeeze lets fall

    // ---- Ear layer sprites -------------------------------------------------------------------
    ZEBImage* Small_Swell = nullptr;  // the drops' target
    ZEBImage* Big_Swell = nullptr;    // the spray's target
    ZEBImage* Orange_Swell = nullptr; // the ice's target
    ZEBImage* Swell_Dots = nullptr;   // fades with the small swelling

    // ---- Phase particles ---------------------------------------------------------------------
    eng::ParticleSystem* Spray_Particle = nullptr; // the mist in front of the bottle

private:
    // The tools, each with its down, move and up blocks together; the handlers run them in the
    // fixed order above.
    bool Ice_Down();
    bool Ice_Move_Block();
    bool Ice_Up();
    bool Spray_Down();
    bool Spray_Move_Block();
    bool Spray_Up();
    bool Dropper_Down();
    bool Squeeze_Down();
    bool Dropper_Move_Block();
    bool Dropper_Up();
    bool Magnifier_Down();
    bool Magnifier_Move_Block();
    bool Magnifier_Up();
    bool Viewer_Down();

    // The hint arrow slides toward the swelling three times and hides.
    void Run_Hint_Arrow();
    // The hint arrow hidden, still and back at its place.
    void Reset_Hint_Arrow();
    // The viewer beside the held glass.
    void Place_Viewer();
    // A finished treatment: one more done, the bursts and the praise.
    void Treatment_Done();
    // The state a tool put back takes: blocked once the spot is found, else idle.
    std::int32_t Idle_Or_Blocked() const;
};
