#pragma once
// The phase-2 stage as data: the places, images and thresholds of the sores, germs, dirt,
// tumours and bandages scene.
//
// PlayArea_2's stage table (Create_Sprites) places the numbered families at these points, in
// order, so the creation order (which the harness uses for `@Germs#3`) is the order of the rows.
// Positions are design units (scenes/play/layout.h).

#include "scenes/play/layout.h"

#include <array>

namespace phase2 {

using Place = eng::Vec2;

using play::kOffScreen;
// Where a covered sore is parked: out of the design area, so no bandage can land on it again.
inline constexpr Place kHealed{1000.0f, 1000.0f};

// Shelf places of the four tool buttons, and where the bottle and the hand wait.
inline constexpr Place kBandageHome{106.549599f, 66.782608f};
inline constexpr Place kGermPluckerHome{285.17688f, 57.70536f};
inline constexpr Place kDirtPluckerHome{464.884766f, 56.840862475f};
inline constexpr Place kInjectionHome{640.59436f, 54.679611f};
inline constexpr Place kSprayRest{155.501892f, 326.348663f};
inline constexpr Place kHandOut{-178.0f, 250.488815f};
inline constexpr Place kHandIn{56.624737f, 250.488815f};

using play::kGerms;
inline constexpr std::array<Place, 3> kDirtSmall{
    {{361.1f, 494.0f}, {431.9f, 484.9f}, {301.1f, 540.9f}}};
using play::kSores;

// The mist reaches from the emitter 150 units to the left and 50 up: the box tested on the sores.
inline constexpr float kMistWidth = -150.0f;
inline constexpr float kMistHeight = 50.0f;
inline constexpr float kMistAbove = 91.0f; // the emitter above the finger
inline constexpr int kSprayStep = 30;      // opacity a mist move takes from red and gives to blue
inline constexpr int kBlueAt = 220;        // a sore counts as blue above this opacity

// The placed syringe's four parts on each tumour (barrel, shaft, back, plunger).
inline constexpr std::array<Place, 4> kSyringeOnShadow{{{344.070923f, 472.016876f},
                                                        {343.098358f, 508.974243f},
                                                        {345.15155f, 472.016876f},
                                                        {345.15155f, 476.12326f}}};
inline constexpr std::array<Place, 4> kSyringeOnTumor{{{456.888153f, 319.432678f},
                                                       {455.915588f, 357.254547f},
                                                       {456.888153f, 321.377808f},
                                                       {457.860687f, 321.377808f}}};
inline constexpr float kPushStep = 0.03f; // shaft growth and tumour shrink per pushing move
inline constexpr float kSyringeFull = 0.95f;

// The bandage board: fifteen tiles, three rows of five, numbered left to right from the top.
inline constexpr std::size_t kTiles = 15;
inline constexpr Place kBoardCentre{384.0f, 512.0f};
inline constexpr Place kBoardClose{702.51416f, 888.27356f};
inline Place Tile_Place(std::size_t j) {
    constexpr float rows[3] = {763.569458f, 516.970886f, 266.482056f};
    return {153.448715f + 120.0f * static_cast<float>(j % 5), rows[j / 5 % 3]};
}
// The angle a bandage takes on each sore.
inline constexpr std::array<float, 4> kBandageAngles{{100.0f, 50.0f, 40.0f, 80.0f}};
// A placed bandage's life, in seconds from its placement: it sits, wiggles, pulses, rests and
// fades; the peeling sound comes shortly before the fade. Both times follow from these steps, so
// a change to one step moves the fade and the sound together.
struct Bandage_Life {
    float sit = 3;
    unsigned wiggles = 5;
    float wiggleSwing = 0.3f; // each way
    float wiggleAngle = 10;
    unsigned pulses = 3;
    float pulseHalf = 0.2f; // up, and the same back
    float pulseScale = 1.2f;
    float rest = 1;
    float fade = 0.5f;
    float peelLead = 0.2f; // the peeling is heard this long before the fade starts

    // 3 + 5 x 0.6 + 3 x 0.4 + 1 = 8.2 s. Summed in double and rounded once, so that the sound's
    // 8 s are exactly the float a timer of 8 s would get.
    constexpr double Fade_Start() const {
        return double(sit) + wiggles * 2.0 * double(wiggleSwing) +
               pulses * 2.0 * double(pulseHalf) + double(rest);
    }
    constexpr float Peel_At() const { return static_cast<float>(Fade_Start() - double(peelLead)); }
};
inline constexpr Bandage_Life kBandageLife{};
// Seconds from a placement to its peeling sound.
inline constexpr float kRemoveAfter = kBandageLife.Peel_At();

// The patient's voice when the fourth sore turns blue, by a random value modulo 3.
inline constexpr std::array<const char*, 3> kSprayReactions{
    {"Expression .m4a", "Expression relief.m4a", "Expression Exclematory.m4a"}};
// The pain a plucker's first pinch gives, by a random value modulo 3.
inline constexpr std::array<const char*, 3> kPinchVoices{
    {"small Pain Aahh.m4a", "Expression Paining.m4a", "EEEEe.m4a"}};
// The cry when the needle goes in, by a random value modulo 5.
inline constexpr std::array<const char*, 5> kNeedleVoices{
    {"aaaaaa.m4a", "aaaahhaha.m4a", "Aahh.m4a", "Aauch.m4a", "oh my god.m4a"}};

} // namespace phase2
