#pragma once
// The phase-1 stage as data: every place, image and z-order the outer-ear cleaning scene builds.
//
// PlayArea_1's stage table (Create_Sprites) places the numbered families at these points, in
// order, so the creation order (which the harness uses for `@Hairs#12`) is the order of the rows.
// Positions are design units (scenes/play/layout.h).

#include "scenes/play/DropperTool.h"
#include "scenes/play/layout.h"

#include <array>

namespace phase1 {

using Place = eng::Vec2;

using play::kOffScreen;

// The rectangle the spray must touch (lower-left corner, size) and the torch's outline target.
inline constexpr Place kSprayTargetOrigin{144.0f, 427.0f};
inline constexpr float kSprayTargetSize = 20.0f;
inline constexpr Place kTorchTargetOrigin{513.8f, 736.5f};
inline constexpr float kTorchTargetSize = 15.0f;
inline constexpr Place kTorchPlaced{520.861145f, 728.55719f};
inline constexpr Place kTorchRest{135.0f, 250.0f};
inline constexpr Place kCottonRest{152.476151f, 259.349945f};
inline constexpr Place kScissorRest{148.477844f, 254.379059f};

// Sprites of the ear layer that come in numbered families.
inline constexpr std::array<Place, 3> kDirtSmall{
    {{361.1f, 494.0f}, {444.8f, 489.9f}, {301.1f, 540.9f}}};
inline constexpr std::array<Place, 4> kDirtBig{{{276.207672f, 446.081879f},
                                                {414.9599f, 547.87677f},
                                                {368.060791f, 325.268036f},
                                                {480.878021f, 382.325043f}}};
using play::kGerms;
inline constexpr std::array<Place, 33> kHairs{{
    {453.970459f, 408.26004f},  {454.943024f, 397.23764f},  {388.052338f, 360.280273f},
    {461.859009f, 368.276917f}, {405.018158f, 414.095398f}, {423.929077f, 416.256653f},
    {374.112274f, 448.027008f}, {404.045593f, 460.130005f}, {450.944702f, 612.930359f},
    {433.006317f, 628.707458f}, {416.040527f, 639.729858f}, {333.156616f, 662.639099f},
    {306.249054f, 647.72644f},  {290.255798f, 642.755615f}, {264.320801f, 637.784729f},
    {220.339386f, 592.83075f},  {213.315323f, 564.950623f}, {204.34613f, 531.018982f},
    {182.409454f, 502.92276f},  {198.402695f, 478.06839f},  {192.351196f, 454.078522f},
    {201.428452f, 418.201782f}, {236.332626f, 421.227509f}, {259.241882f, 395.292542f},
    {266.26593f, 372.167145f},  {232.33432f, 337.371033f},  {251.245255f, 308.410309f},
    {295.226685f, 342.341919f}, {271.236816f, 299.333038f}, {282.259186f, 288.310669f},
    {307.221619f, 310.355438f}, {353.148163f, 297.387939f}, {370.113983f, 271.452942f},
}};
inline constexpr std::array<Place, 4> kPimples{{{491.900391f, 424.253265f},
                                                {447.918945f, 545.931641f},
                                                {253.298431f, 556.953979f},
                                                {233.306885f, 398.102142f}}};
using play::kSores;
inline constexpr std::array<Place, 5> kWaterDrops{{{344.178986f, 563.869995f},
                                                   {383.081482f, 545.931641f},
                                                   {308.194183f, 531.018982f},
                                                   {348.069214f, 510.919373f},
                                                   {408.043915f, 504.003387f}}};

// A drop target of the dropper, in the order the drops must be given.
struct DropTarget {
    float zoneLeft, zoneRight, zoneBottom, zoneTop; // open ranges
    Place park;                                     // where the dropper is held still
    Place outline;                                  // where its dark outline shows the target
    Place drop;                                     // the drop sprite, above its pimple
    bool dropFlipped;
};

// The dropper is carried upside down, leaning toward the ear.
inline constexpr Dropper_Style kDropperStyle{-50, true};

inline constexpr std::array<DropTarget, 4> kDrops{{
    {408.0f, 420.0f, 520.0f, 532.0f, {414.0f, 526.0f}, {414.0f, 522.0f}, {486.0f, 471.0f}, true},
    {361.0f, 373.0f, 640.0f, 652.0f, {367.0f, 646.0f}, {367.0f, 642.0f}, {438.0f, 593.0f}, true},
    {174.0f, 186.0f, 656.0f, 668.0f, {180.0f, 662.0f}, {180.0f, 658.0f}, {249.0f, 606.0f}, false},
    // The last zone is 112 units tall where the others are 12.
    {147.0f, 160.0f, 444.0f, 556.0f, {154.0f, 500.0f}, {154.0f, 496.0f}, {224.0f, 445.0f}, false},
}};

// The arrows that point at the big dirt pieces, each bobbing by an instant move and a glide back.
struct DirtArrow {
    Place at;
    float rotation;
    bool flipX;
    Place bob; // offset of the instant move; the glide back takes 1 s
};

inline constexpr std::array<DirtArrow, 4> kDirtArrows{{
    {{250.27269f, 427.062897f}, 0.0f, false, {-30.0f, 0.0f}},
    {{400.0f, 580.0f}, 90.0f, false, {0.0f, 30.0f}},
    {{355.0f, 310.0f}, -90.0f, false, {0.0f, -30.0f}},
    {{510.0f, 389.241028f}, 0.0f, true, {30.0f, 0.0f}},
}};

// The patient's voice when a drop has soaked in, by a random value modulo 3.
inline constexpr std::array<const char*, 3> kDropReactions{
    {"Expression .m4a", "Expression relief.m4a", "Expression Exclematory.m4a"}};

} // namespace phase1
