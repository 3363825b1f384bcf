#pragma once
// Playarea_3_Ending: the ear-machine scan after the inner-ear mission.
//
// The patient is back on the shared frame with the phase-3 torch still lighting the ear. A tap
// switches the torch off; the machine (rail, gear and handle) slides in from the left. Dragging
// the gear to the left end of the rail closes the machine on the ear; two machine pieces take
// their places beside it and two arrows show a pinch. Each closing move of a two-finger pinch on
// the ear shrinks it a little while the pieces close in; once it is small the pieces fly off, the
// patient sighs with relief, the phase-complete bursts go off and the next button pulses.
//
// With the parents' one-finger setting on (scenes/Settings.h), a tap or a short drag on the ear
// stands in for a closing pinch move: each is one step of the same pinch.
//
// At its start the scene hands the host the ad request: "admob" followed by the build's ad unit
// identifier (EARCLINIC_AD_UNIT_ID, a CMake cache setting).
//
// The patient shows no hurt or happy face here and says no random lines; the frame has a fifth
// panel button, previous, checked after the sound button; its taps ignore visibility.
//
//   down:  frame taps, torch, one-finger ear tap
//   move:  touch count, pinch, eyeball, gear
//   up:    eyeball, machine sound, one-finger ear tap, touch log
//
//     ZEBNavigation::presentView(Playarea_3_Ending::scene(), CrossFade, 1.0f);

#include "scenes/play/TreatmentLayer.h"

#include <cstdint>

class Playarea_3_Ending : public TreatmentLayer {
public:
    // An empty scene holding one Playarea_3_Ending (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static Playarea_3_Ending* create();

    // The text handed to the host at the scene's start: "admob" and the ad unit identifier.
    static const char* Ad_Request();

    Playarea_3_Ending();
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;

    // Builds the stage; creates Ear_Layer, which the patient needs, so it runs first.
    void Create_Sprites();
    // The frame's particle systems and the torch's blast.
    void Create_Particles();

    ZEBImage* Background = nullptr;
    ZEBImage* Shelf = nullptr;
    ZEBImage* Torch = nullptr;                     // the phase-3 torch, switched off by a tap
    ZEBImage* Torch_Light = nullptr;               // its light cone
    ZEBImage* Torch_Arrow = nullptr;               // points at the torch until it is tapped
    ZEBImage* Gear_Arrow = nullptr;                // shows the gear drag
    ZEBImage* Pinch_Arrow1 = nullptr;              // with Pinch_Arrow2, shows the pinch
    ZEBImage* Pinch_Arrow2 = nullptr;              //
    ZEBImage* Machine_Base = nullptr;              // the rail
    ZEBImage* Machine_Gear = nullptr;              // the slider
    ZEBImage* Machine_Handle = nullptr;            // the arm that grows with the slider
    ZEBImage* Machine_Top = nullptr;               // machine piece above the ear during the pinch
    ZEBImage* Machine_Bottom = nullptr;            // machine piece below it
    eng::ParticleSystem* Blast_Particle = nullptr; // where the torch vanished

    std::int32_t Machine_State = 0; // 0 until the machine is closed on the ear, then 2
    std::int32_t Torch_Done = 0;    // 1 once the torch is switched off
    std::int32_t Pinch_Done = 0;    // 1 once the ear is pinched small
    bool Machine_Sound_On = false;  // the machine loop plays
    bool Ear_Tap_On = false;        // one finger went down on the ear (one-finger setting)
    eng::Vec2 Ear_Tap_Start;        // where it went down

private:
    bool Torch_Down();
    bool Log_Touch_Count();
    bool Pinch_Move();
    bool Gear_Move();
    bool Machine_Sound_Up();
    bool Ear_Tap_Down();
    bool Ear_Tap_Up();

    // One closing step of the pinch: the ear and the canal shrink, the pieces close in; the
    // step after the ear is small finishes.
    void Pinch_Step();
    // The gear reached the rail's left end: the rail leaves, the pieces and the pinch arrows come.
    void Close_Machine();
    // The ear is small: the pieces fly off, relief, the bursts and the pulsing next button.
    void Finish_Pinch();
};
