#pragma once
// PlayArea_2: phase 2 of the treatment, germs, injection and bandage.
//
// The patient and the frame come from TreatmentLayer; this scene adds the stage (four red sores,
// six germs, three dirt bits, two tumours, the swelling and the lit torch on the ear; four tool
// buttons on the shelf; the spray bottle and the nurse's hand at the left edge) and its tools.
// Spraying the four sores blue unlocks the shelf; then, in any order, the germ plucker carries
// the six germs into the hand, the dirt plucker the three dirt bits, the syringe pushed down
// empties both tumours, and four bandages from the board cover the sores. When those four tasks
// are done the next button pulses and the patient says it was a miracle.
//
// Tool states are plain integers (Tool::Idle 0, Held 1, Engaged 2, Blocked -1). Each touch
// handler runs its tool blocks in one fixed order, and every block whose condition holds runs:
//
//   down:  bandage board, frame taps, spray, germ plucker, bandage, dirt plucker, syringe
//   move:  eyeball, spray, bandage, germ pick, germ carry, dirt pick, dirt carry, syringe,
//          plunger
//   up:    eyeball and log, spray, bandage, germ plucker, dirt plucker, syringe
//
// The board is in scenes/play/phase2_bandage.cpp, the other tools in scenes/play/phase2_tools.cpp.
//
//     ZEBNavigation::presentView(PlayArea_2::scene(), CrossFade, 0.2f);

#include "scenes/play/PluckerTool.h"
#include "scenes/play/ShelfList.h"
#include "scenes/play/ShelfTool.h"
#include "scenes/play/TreatmentLayer.h"

#include <array>
#include <cstdint>

class PlayArea_2 : public TreatmentLayer {
public:
    // An empty scene holding one PlayArea_2 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_2* create();

    PlayArea_2();
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;

    // Builds the stage; creates Ear_Layer, which the patient needs, so it runs first.
    void Create_Sprites();
    // The frame's particle systems and the phase's own.
    void Create_Particles();
    // The bandage board, hidden at scale 0, and the four bandages that get placed.
    void Create_Bandaid();
    // The opening line, 2.5 s after the start.
    void Play_Start_Vocal(float);
    // The step bursts (diamonds and sparkles).
    void DoParticles();
    void DoParticles(float) { DoParticles(); }

    // Puts the syringe on tumour 1 (Tumor_Shadow) or 2 (Tumor), empty; the patient cries.
    void PlaceInjection(int site);
    // The hand slides in to take what the pluckers bring / slides out again.
    void Show_Hand();
    void Hide_Hand();
    // The board opens / closes.
    void Show_Bandaid();
    void Hide_Bandaid();
    // The angle of a bandage on sore index; 0 for any other index.
    static float Get_Bandaid_Rotation(int index);
    // The peeling sound of one placed bandage; one callback per slot, so four can be pending.
    void Play_Bandaid_Remove1(float);
    void Play_Bandaid_Remove2(float);
    void Play_Bandaid_Remove3(float);
    void Play_Bandaid_Remove4(float);

    // ---- Tools (button, held sprite, home, state) --------------------------------------------
    ShelfTool Bandage;        // 0 idle, 1 held, 2 board open, -1 blocked
    PluckerTool Germ_Plucker; // 0 idle, 1 held empty, 2 carrying Germ_Plucker.Carried, -1 blocked
    PluckerTool Dirt_Plucker; // the same for the dirt bits
    ShelfTool Injection;      // 0 idle, 1 held, 2 placed on the tumour of Injection_Site
    // The syringe in a tumour holds the others off until it is emptied.
    ShelfList Shelf_Tools{{&Bandage, &Germ_Plucker, &Dirt_Plucker, &Injection}};

    std::int32_t Spray_State = 0;     // 0 idle, 1 held, 2 finished: the shelf is unlocked
    std::int32_t Blue_Sore_Count = 0; // sores above the blue threshold, recounted every mist move
    std::int32_t Germs_Away = 0;      // germs away from their start, counted at a touch-up
    std::int32_t Chosen_Sore = -1;    // 0..3, the sore the bandage was dropped on
    std::int32_t Injection_Site = 0;  // 1 Tumor_Shadow, 2 Tumor
    std::int32_t Bandages_Placed = 0; // 0..4, also the next slot of Placed_Bandages

    std::array<std::uint8_t, 6> Germ_Removed{};   // per germ: dropped into the hand
    std::array<eng::Vec2, 6> Germ_Start_Points{}; // start place of each germ
    std::array<std::uint8_t, 3> Dirt_Removed{};   // per dirt bit: dropped into the hand
    std::array<eng::Vec2, 3> Dirt_Start_Points{}; // start place of each dirt bit

    bool Spray_Done = false;    // all four sores turned blue
    bool Germs_Done = false;    // completion: six germs in the hand
    bool Dirt_Done = false;     // completion: three dirt bits in the hand
    bool Bandages_Done = false; // completion: four bandages placed
    bool Tumors_Done = false;   // completion: both tumours gone

    // ---- Scene layer sprites -----------------------------------------------------------------
    ZEBImage* Background = nullptr;
    ZEBImage* Shelf = nullptr;
    ZEBImage* Injection_Part1 = nullptr; // placed syringe: barrel
    ZEBImage* Injection_Part2 = nullptr; // the liquid shaft, anchor (0.5, 0.75), grows as pushed
    ZEBImage* Injection_Part3 = nullptr; // back
    ZEBImage* Injection_Part4 = nullptr; // plunger, pushed down by the finger
    std::array<ZEBImage*, 3> Dirt_Small{};
    std::array<ZEBImage*, 6> Germs{};
    ZEBImage* Injection_Mark1 = nullptr; // marks Tumor_Shadow while the syringe is held
    ZEBImage* Injection_Mark2 = nullptr; // marks Tumor
    ZEBImage* Hand = nullptr;            // the nurse's hand, where plucked things go
    ZEBImage* Spray_Bottle = nullptr;
    ZEBImage* Torch = nullptr;       // decoration
    ZEBImage* Torch_Light = nullptr; // decoration

    // ---- Ear layer sprites -------------------------------------------------------------------
    ZEBImage* Tumor_Shadow = nullptr; // tumour 1
    ZEBImage* Tumor = nullptr;        // tumour 2
    ZEBImage* Small_Swell = nullptr;
    ZEBImage* Big_Swell = nullptr;
    ZEBImage* Orange_Swell = nullptr;
    ZEBImage* Swell_Dots = nullptr;
    std::array<ZEBImage*, 4> Band_Red{};  // the sores before spraying
    std::array<ZEBImage*, 4> Band_Blue{}; // the sprayed sores; parked once covered

    // ---- Bandage board -----------------------------------------------------------------------
    ZEBImage* Bandage_Background = nullptr;
    ZEBImage* Bandage_Stripes = nullptr;
    ZEBImage* Bandage_Board = nullptr;
    ZEBImage* Bandage_Close = nullptr;
    std::array<ZEBImage*, 15> Bandage_Tiles{};
    std::array<ZEBImage*, 4> Placed_Bandages{}; // one per slot, in the order they are used

    // ---- Phase particles ---------------------------------------------------------------------
    eng::ParticleSystem* Spray_Particle = nullptr;
    eng::ParticleSystem* Blast_Particle = nullptr;
    std::array<eng::ParticleSystem*, 4> Sore_Hints{};
    eng::ParticleSystem* Germ_Dirt_Hint = nullptr;

protected:
    bool Phase_Complete() const override;

private:
    // The tools, each with its down, move and up blocks together. A block checks its own
    // condition and returns whether the handler goes on; the handlers run them in the fixed
    // order above. The two pluckers are one tool: the blocks take the one they work on.
    bool Spray_Down();
    bool Spray_Move_Block();
    bool Spray_Up();
    bool Plucker_Down(PluckerTool& plucker, ZEBImage* hintTarget);
    bool Plucker_Pick(PluckerTool& plucker);
    bool Plucker_Carry(PluckerTool& plucker);
    bool Plucker_Up(PluckerTool& plucker, bool& done);
    bool Germ_Plucker_Down() { return Plucker_Down(Germ_Plucker, Germs[0]); }
    bool Germ_Plucker_Pick() { return Plucker_Pick(Germ_Plucker); }
    bool Germ_Plucker_Carry() { return Plucker_Carry(Germ_Plucker); }
    bool Germ_Plucker_Up() { return Plucker_Up(Germ_Plucker, Germs_Done); }
    bool Dirt_Plucker_Down() { return Plucker_Down(Dirt_Plucker, Dirt_Small[0]); }
    bool Dirt_Plucker_Pick() { return Plucker_Pick(Dirt_Plucker); }
    bool Dirt_Plucker_Carry() { return Plucker_Carry(Dirt_Plucker); }
    bool Dirt_Plucker_Up() { return Plucker_Up(Dirt_Plucker, Dirt_Done); }
    bool Injection_Down();
    bool Injection_Move_Block();
    bool Injection_Push();
    bool Injection_Up();
    bool Board_Down();
    bool Bandage_Down();
    bool Bandage_Move_Block();
    bool Bandage_Up();

    // A tool held by another finger keeps its state while the syringe sits in the ear; this is
    // the state it takes at its own touch-up.
    std::int32_t Idle_Or_Blocked() const;
    // The tumour of Injection_Site.
    ZEBImage* Injected_Tumor() const;
    // Places bandage slot Bandages_Placed from the given place with the design's image on sore
    // Chosen_Sore, then counts it.
    void Place_Bandage(eng::Vec2 from, int design, bool blast);
    void Stop_Sore_Hints();
};
