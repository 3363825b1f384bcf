#pragma once
// PlayArea_1: phase 1 of the treatment, the outer-ear cleaning.
//
// The patient and the frame come from TreatmentLayer; this scene adds the stage (background,
// tool shelf, the dirty ear with its hairs, dirt, germs and pimples, the tools waiting at the
// left edge) and its tools. The first half is a fixed chain, each tool unlocked by the one
// before: spray, cotton, scissors, ear machine, torch. Once the torch is switched on, the shelf
// tools work: a second spray, the ear bud (four big dirt pieces), the dryer (the green dirt) and
// the dropper (a drop on each of the four pimples, in order). When the three shelf tasks are
// done the next button pulses and the patient thanks the doctor.
//
// Tool states are plain integers (Tool::Idle 0, Held 1, Done 2, Blocked -1). Each touch handler
// runs its tool blocks in one fixed order, and every block whose condition holds runs:
//
//   down:  frame taps, spray, spray again, cotton, scissors, torch pick-up, torch switch,
//          ear bud, dropper, dropper tap, dryer
//   move:  eyeball, spray, spray again, cotton, scissors, ear machine, torch, ear bud, dropper,
//          dryer
//   up:    eyeball, spray, spray again, cotton, scissors, torch, ear bud, dropper, dryer,
//          ear-machine sound
//
//     eng::Director::instance().replaceScene(PlayArea_1::scene());

#include "scenes/play/DropperTool.h"
#include "scenes/play/ShelfList.h"
#include "scenes/play/ShelfTool.h"
#include "scenes/play/TreatmentLayer.h"

#include <array>
#include <cstdint>

class PlayArea_1 : public TreatmentLayer {
public:
    // An empty scene holding one PlayArea_1 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_1* create();

    PlayArea_1();
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;

    // Builds the stage; creates Ear_Layer, which the patient needs, so it runs first.
    void Create_Sprites();
    // The frame's particle systems and the phase's own.
    void Create_Particles();
    // Flips the visibility of what the torch light reveals (dirt, germs, green dirt, tumour).
    void Show_Hide_Injury();
    // After a drop has soaked in: the patient reacts, the next target shows, and after the
    // fourth drop the dropper goes back to the shelf.
    void Reset_Dropper(eng::Node*);
    // Shows the dropper's outline at drop target n; nothing past the last one.
    void Show_Drop_Outline(int n);

    // ---- Shelf tools (button, held sprite, home, state) --------------------------------------
    ShelfTool Spray;     // Spray.State: the opening spray, 0 idle, 1 held, 2 done
    ShelfTool Earbud;    // 0 idle, 1 held, -1 blocked
    DropperTool Dropper; // 0 idle, 1 held, 2 parked at a drop target
    ShelfTool Dryer;     // 0 idle, 1 held, -1 blocked

    // ---- Tool states -------------------------------------------------------------------------
    std::int32_t Cotton_State = 0;      // 0 idle, 1 held, 2 done
    std::int32_t Spray_Again_State = 0; // the bottle's free use: 0 idle, 1 held, -1 blocked
    // What the parked dropper holds off: the shelf tools and the bottle's free use.
    ShelfList Shelf_Tools{{&Earbud, &Dryer, &Dropper}, {&Spray_Again_State}};
    std::int32_t Scissor_State = 0;  // 0 idle, 1 held, 2 done
    std::int32_t Machine_State = 0;  // 0 not done, 2 done
    std::int32_t Torch_State = 0;    // 0 at rest, 1 held, 2 placed
    std::int32_t Drop_Target = 0;    // 0 to 3, where the dropper is parked
    std::int32_t Drops_Done = 0;     // 0 to 4, drops at full size
    std::int32_t Drop_Step = -1;     // -1 to 3, selects the next drop target
    std::int32_t Big_Dirt_Count = 0; // 0 to 4, big dirt pieces lifted
    std::int32_t Fallen_Hairs = 0;   // 0 to 33, counted on each scissors move

    bool Torch_On = false;         // the torch light is on: shelf tools work
    bool Ear_Dirt_Wiped = false;   // the dirt film is wiped
    bool Hairs_Cut = false;        // all hairs fell off the ear
    bool Water_Stopped = false;    // the water drops stopped running
    bool Big_Dirt_Cheered = false; // the big-dirt bursts ran
    bool Big_Dirt_Done = false;    // completion: big dirt lifted
    bool Green_Dirt_Done = false;  // completion: green dirt dried away
    bool Drops_Complete = false;   // completion: four drops given
    bool Cotton_Sound_On = false;  // the cotton loop plays
    bool Machine_Sound_On = false; // the ear-machine loop plays
    bool Earbud_Sound_On = false;  // the ear-bud loop plays
    bool Injury_Toggle = true;     // Show_Hide_Injury shows the parts when it is false
    bool Tools_Blocked = false;    // from a dropper park until it goes back to the shelf

    // ---- Scene layer sprites -----------------------------------------------------------------
    ZEBImage* Background = nullptr;
    ZEBImage* Shelf = nullptr;
    ZEBImage* Torch_Shadow = nullptr;   // where the torch goes
    ZEBImage* Dropper_Shadow = nullptr; // where the dropper goes next
    ZEBImage* Hint_Hand = nullptr;
    ZEBImage* Hint_Arrow = nullptr;
    std::array<ZEBImage*, 4> Dirt_Arrows{};
    ZEBImage* Green_Dirt_Arrow = nullptr;
    ZEBImage* Torch_Arrow = nullptr;
    ZEBImage* Scissor_Move = nullptr; // the cutting scissors under the finger
    ZEBImage* Scissor = nullptr;      // the scissors waiting at the left edge
    ZEBImage* Hand = nullptr;         // the nurse's hand that brings the tools
    ZEBImage* Torch = nullptr;
    ZEBImage* Torch_Light = nullptr;
    std::array<ZEBImage*, 4> Dropper_Drops{};
    ZEBImage* Machine_Base = nullptr;
    ZEBImage* Machine_Gear = nullptr;
    ZEBImage* Machine_Handle = nullptr;
    std::array<ZEBImage*, 5> Water_Drops{};
    ZEBImage* Cotton1 = nullptr; // the clean cotton ball
    ZEBImage* Cotton2 = nullptr; // its dirty overlay

    // ---- Ear layer sprites -------------------------------------------------------------------
    ZEBImage* Green_Dirt = nullptr;
    std::array<ZEBImage*, 3> Dirt_Small{};
    std::array<ZEBImage*, 4> Dirt_Big{};
    std::array<ZEBImage*, 6> Germs{};
    std::array<ZEBImage*, 33> Hairs{};
    ZEBImage* Tumor = nullptr;
    ZEBImage* Ear_Dirt = nullptr; // the film the cotton wipes
    std::array<ZEBImage*, 4> Pimples{};
    ZEBImage* Small_Swell = nullptr;
    ZEBImage* Big_Swell = nullptr;
    ZEBImage* Orange_Swell = nullptr;
    ZEBImage* Swell_Dots = nullptr;
    std::array<ZEBImage*, 4> Band_Red{};
    std::array<ZEBImage*, 4> Band_Blue{};

    // ---- Phase particles ---------------------------------------------------------------------
    eng::ParticleSystem* Spray_Particle = nullptr;
    eng::ParticleSystem* Dryer_Particle = nullptr;
    eng::ParticleSystem* Blast_Particle = nullptr;
    eng::ParticleSystem* Hair_Cut_Particle = nullptr;

protected:
    bool Phase_Complete() const override;

private:
    // The tools, each with its down, move and up blocks together. A block checks its own
    // condition and returns whether the handler goes on; the handlers run them in the fixed
    // order above. The spray's two uses are one tool: `opening` picks the opening step.
    bool Spray_Use_Down(bool opening);
    bool Spray_Use_Move(bool opening);
    bool Spray_Use_Up(bool opening);
    bool Spray_Down() { return Spray_Use_Down(true); }
    bool Spray_Move_Block() { return Spray_Use_Move(true); }
    bool Spray_Up() { return Spray_Use_Up(true); }
    bool Spray_Again_Down() { return Spray_Use_Down(false); }
    bool Spray_Again_Move() { return Spray_Use_Move(false); }
    bool Spray_Again_Up() { return Spray_Use_Up(false); }
    bool Cotton_Down();
    bool Cotton_Move();
    bool Cotton_Up();
    bool Scissor_Down();
    bool Scissor_Move_Block();
    bool Scissor_Up();
    bool Machine_Move();
    bool Machine_Up();
    bool Torch_Down();
    bool Torch_Switch_Down();
    bool Torch_Move();
    bool Torch_Up();
    bool Earbud_Down();
    bool Earbud_Move_Block();
    bool Earbud_Up();
    bool Dropper_Down();
    bool Dropper_Tap_Down();
    bool Dropper_Move_Block();
    bool Dropper_Up();
    bool Dryer_Down();
    bool Dryer_Move_Block();
    bool Dryer_Up();

    // The state a held shelf tool takes at its touch-up: idle, or blocked while the dropper is
    // parked or not yet put back after a drop (it then joins the tools the dropper unblocks).
    std::int32_t Idle_Or_Blocked() const;
    // Puts the water drops back at their places above the ear.
    void Reset_Water_Drops();
};
