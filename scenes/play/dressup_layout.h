#pragma once
// Places and timings of the dress-up scene.

#include "scenes/play/layout.h"

#include <array>

namespace dressup {

// Category buttons along the bottom; a panel slides them out of the window and back.
constexpr float kCategoryY = 65;
constexpr float kRingsButtonX = 192;
constexpr float kRingsButtonAway = 19122; // patient 1 gets no rings: out of every finger's reach
constexpr float kCategorySlide = 200;
constexpr float kSlideTime = 0.5f;
constexpr eng::Vec2 kClosePlace{77.58886f, 173.54834f};

// Strips: the centre line of the thumbnails, and where the strip layer rests open and closed.
constexpr int kStripThumbs = 15;
constexpr float kStripLine = 60;
constexpr float kStripOpenY = 10;
constexpr float kStripAway = -100000;

// Ear panel: the layer glides up by kEarThumbsRise to (0, -10) when it opens.
constexpr eng::Vec2 kEarThumbsClosed{0, -210};
constexpr float kEarThumbsRise = 200;
constexpr std::array<eng::Vec2, 5> kEarThumbPlaces{{
    {100, 64.837486f},
    {240, 59.866611f},
    {380, 63.756859f},
    {520, 66.782608f},
    {660, 66.782608f},
}};

// Items wait far above the window; taken off, rings and the rest go to their own places.
constexpr eng::Vec2 kItemsWaiting{1000, 10000};
constexpr eng::Vec2 kRingOff{10000, 11000};
constexpr eng::Vec2 kItemOff = play::kOffScreen;

// Where ring k hangs (entry 0 is never read: thumbnail 0 takes the ring off).
constexpr std::array<eng::Vec2, 15> kRingPoints{{
    {438.949768f, 295.44281f},
    {431.92572f, 303.439423f},
    {433.978882f, 300},
    {433.978882f, 300},
    {429.008026f, 335},
    {430.953156f, 309.274811f},
    {429.008026f, 312.300537f},
    {430.953156f, 290},
    {430.953156f, 300},
    {430.953156f, 313.381165f},
    {427.927399f, 310.355438f},
    {429.980591f, 308.410309f},
    {429.980591f, 306.249054f},
    {430.953156f, 302.358795f},
    {433.006317f, 300},
}};

// Where replacement ear k goes (entry 0 is never read); entry 3 is also where the burst plays
// when the patient's own ear comes back.
constexpr std::array<eng::Vec2, 5> kEarPoints{{
    play::kOffScreen,
    {346.124115f, 441.111023f},
    {383.081482f, 407.179413f},
    {404.045593f, 455.159149f},
    {397.99408f, 450.188263f},
}};

// Tattoos: all stick on at one place, start at half size and resize between the limits (times
// the mean scale, 1 in the design area).
constexpr eng::Vec2 kTattooPlace{542.797791f, 377.138031f};
constexpr float kTattooStartScale = 0.5f;
constexpr float kTattooSmallest = 0.5f;
constexpr float kTattooLargest = 1.3f;

// The one-finger setting's size buttons, left of the hair, shown once a tattoo is on: each tap
// resizes the tattoo last chosen or dragged by this much, within the pinch's limits.
constexpr eng::Vec2 kTattooBiggerPlace{60, 560};
constexpr eng::Vec2 kTattooSmallerPlace{60, 450};
constexpr float kTattooSizeStep = 0.1f;

// An appreciation line keeps the next one back this long.
constexpr float kVocalRest = 2;

} // namespace dressup
