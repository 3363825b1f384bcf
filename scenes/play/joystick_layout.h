#pragma once
// The inner-ear mission's stage as data: the places of the targets, the tools and the joystick,
// and the rules the view flies by.
//
// Positions are design units (scenes/play/layout.h). JoyStickView builds its stage
// from these tables; the asset tests read the same tables to check that every target can be
// brought into the view and reached by its tool with the pack's image sizes.

#include "scenes/play/layout.h"

#include <array>

namespace joystick {

using Place = eng::Vec2;

using play::kOffScreen;
// Where completion puts the targets (further up than the parking place).
inline constexpr Place kCleared{10000.0f, 100000.0f};

// The view (mask and view circle) starts here and moves by kStep per axis a frame while the
// joystick is held; its centre stays above kViewFloor and inside the window.
inline constexpr Place kViewStart{385.0f, 510.0f};
inline constexpr float kViewScale = 1.19f;
inline constexpr float kStep = 5.0f;
inline constexpr float kViewFloor = 135.0f;

inline constexpr Place kJoystickAt{670.0f, 230.0f};

// The inner-ear picture, ten layers on top of each other.
inline constexpr Place kInnerParts{384.0f, 512.0f};
inline constexpr int kInnerPartCount = 10;

// All five hint balloons open at one place.
inline constexpr Place kHintAt{102.551285f, 299.333038f};
inline constexpr Place kNextAt{683.495117f, 894.04303f};
inline constexpr Place kPreviousAt{683.495117f, 794.04303f};

// The targets, in the order of their member arrays.
inline constexpr std::array<Place, 2> kDirts{{{80.614609f, 490.0f}, {351.094971f, 458.184875f}}};
inline constexpr std::array<Place, 2> kBurnerTumors{
    {{400.047272f, 261.5112f}, {215.368515f, 751.682556f}}};
inline constexpr std::array<Place, 2> kPinTumors{
    {{532.747986f, 467.046021f}, {665.556763f, 668.690613f}}};
inline constexpr std::array<Place, 2> kLaserTumors{
    {{567.760254f, 295.44281f}, {547.768677f, 821.490906f}}};
inline constexpr std::array<Place, 8> kGerms{{{67.64711f, 837.484192f},
                                              {560.0f, 608.823975f},
                                              {221.311951f, 521.941772f},
                                              {368.060791f, 692.680481f},
                                              {234.279449f, 328.293793f},
                                              {319.216553f, 890.434753f},
                                              {401.992401f, 419.066284f},
                                              {100.606163f, 651.832825f}}};

// The shelf and the progress bar.
inline constexpr Place kShelfAt{385.0f, 36.0f};
inline constexpr Place kProgressAt{671.500183f, 437.220764f};

// Each removed target adds one sixteenth; the mission is complete from kCompleteAt on.
inline constexpr float kProgressStep = 6.25f;
inline constexpr float kProgressFill = 0.1f; // seconds the bar takes to show a removal
inline constexpr float kCompleteAt = 98.0f;

// Where a tool finds its target, relative to the held sprite's box or its beam's.
enum class Contact {
    Held_Top,    // (touch x, top edge of the held sprite)
    Held_Bottom, // (touch x, bottom edge of the held sprite)
    Beam_Top,    // (touch x, top edge of the beam) + offset
    Beam_Left,   // (left edge of the beam, its vertical middle)
};

// The two beams: the laser's and the gun's, each a two-frame flicker.
inline constexpr const char* kLaserBeamFrames[2] = {"Lasor_beem_2_2.png", "Lasor_beem_2.png"};
inline constexpr const char* kGunBeamFrames[2] = {"Lasor_Beem.png", "Lasor_Beem 2.png"};
inline constexpr float kBeamFrameDelay = 0.1f;

// Where a beam (or the burner's flame) goes, relative to a corner of the held sprite's box.
enum class Attach {
    None,
    Mid_Top,  // (horizontal middle, top edge) + offset
    Left_Top, // (left edge, top edge) + offset
};

// One row per tool: its shelf button and held sprite, and how it works. The five tools are one
// kind: a target under the contact point and inside the view loses `wear` opacity per move
// while its opacity is above kWearFloor, and is removed otherwise (at once when wear is 0).
struct Probe_Row {
    const char* name;           // member prefix: "Laser" gives Laser_Button, Laser_Move
    const char* button;         // image on the shelf
    const char* held;           // image under the finger
    Place home;                 // the button's shelf place
    Place heldAnchor;           // anchor of the held sprite
    int hint;                   // Show_Hint / Hide_Hint number
    Contact contact;            // the point tested against the targets
    float contactDy;            // added to a Beam_Top contact
    Attach attach;              // where the beam or flame follows
    Place attachAtPickUp;       // offset at the pick-up
    Place attachAtMove;         // offset on every move
    const char* const* flicker; // the beam's two frames, shown forever while held (null: none)
    float worksBelow;           // the tool works only while the touch is below this y
    int wear;                   // opacity taken per move with contact; 0: removed at once
    const char* wearSound;      // played on each wearing move ("" none)
    const char* removeSound;    // played on a removal ("" none)
    const char* loop;           // plays while held ("" none)
    bool sweeps;                // looks at every target on a move (else stops at a removal)
    bool endsHandler;           // the move handler stops after this tool's block
};

inline constexpr float kAlways = 1.0e9f;
inline constexpr int kWearFloor = 30;

// Handler order: laser, pin, ear bud, burner, gun.
enum Probe_Index { Laser_Tool, Pin_Tool, Bud_Tool, Burner_Tool, Gun_Tool, Probe_Count };

inline constexpr std::array<Probe_Row, Probe_Count> kProbes{{
    {"Laser",
     "LASOR.png",
     "pURPLE_LASOR.png",
     {104.496414f, 112.0f},
     {0.5f, 0.9f},
     1,
     Contact::Beam_Top,
     -30,
     Attach::Mid_Top,
     {-17, 55},
     {-17, 50},
     kLaserBeamFrames,
     900,
     20,
     "",
     "",
     "Laser.m4a",
     false,
     true},
    {"Pin",
     "pin_btn.png",
     "PIN_move.png",
     {210.0f, 105.685097f},
     {0.5f, 0.5f},
     2,
     Contact::Held_Bottom,
     0,
     Attach::None,
     {},
     {},
     nullptr,
     kAlways,
     0,
     "",
     "Pimple BLast.m4a",
     "",
     false,
     true},
    {"Bud",
     "bUD.png",
     "Ear_bud.png",
     {350.0f, 55.0f},
     {0.5f, 0.5f},
     3,
     Contact::Held_Top,
     0,
     Attach::None,
     {},
     {},
     nullptr,
     kAlways,
     29,
     "Ear Buds.m4a",
     "",
     "",
     true,
     false},
    {"Burner",
     "bURNER.png",
     "Purple_buttons.png",
     {505.0f, 90.801605f},
     {0.5f, 0.9f},
     4,
     Contact::Held_Top,
     0,
     Attach::Mid_Top,
     {0, 0},
     {0, 0},
     nullptr,
     850,
     20,
     "",
     "",
     "tumor killer.m4a",
     false,
     true},
    {"Gun",
     "GUN.png",
     "gREEN_GUN.png",
     {636.596008f, 64.837486f},
     {0.7f, 0.95f},
     5,
     Contact::Beam_Left,
     0,
     Attach::Left_Top,
     {-28, -35},
     {10, -55},
     kGunBeamFrames,
     kAlways,
     0,
     "",
     "GermsMoveKill.mp3",
     "Electric Gun.m4a",
     false,
     false},
}};

} // namespace joystick
