#pragma once
// Phase 3's places and numbers, shared by the scene's stage and its tools.

#include "scenes/play/DropperTool.h"
#include "scenes/play/layout.h"

#include <array>

namespace phase3 {

using play::kOffScreen;

// Shelf homes of the four tool buttons.
inline constexpr eng::Vec2 kIceHome{130.5f, 71.753479f};
inline constexpr eng::Vec2 kSprayHome{280.1f, 90.607849f};
inline constexpr eng::Vec2 kDropperHome{442.888153f, 56.840862f};
inline constexpr eng::Vec2 kMagnifierHome{624.621765f, 63.756859f};

// The dropper standing in the ear.
inline constexpr eng::Vec2 kDropperGlassPlaced{487.902069f, 468.99115f};
inline constexpr eng::Vec2 kDropperTopPlaced{485.848877f, 481.958618f};
inline constexpr eng::Vec2 kDropperLiquidPlaced{488.874634f, 379.299286f};
// The squeeze area: the top of the bulb, this tall and wide.
inline constexpr float kSqueezeWidth = 82;
inline constexpr float kSqueezeHeight = 87;
// The dropper leans this far while carried; it never turns over.
inline constexpr Dropper_Style kDropperStyle{-90, false};
// Its drops, in order: what is left of the liquid after each, and the small swelling's opacity
// once the drop has soaked in. The last one ends the treatment.
struct Drop_Row {
    float liquidLeft;
    int swellAlpha;
};
inline constexpr std::array<Drop_Row, 3> kDrops{{{0.67f, 170}, {0.3f, 85}, {0.0f, 0}}};

// The treatments the magnifying glass waits for: the ice, the spray and the drops.
inline constexpr int kTreatments = 3;

// The hint arrow's rest place, right of the swelling.
inline constexpr eng::Vec2 kHintArrowRest{700, 310};

// The spray's mist flies from this offset of the finger.
inline constexpr eng::Vec2 kMistOffset{-30, 70};

// The glass follows the finger only right of this line.
inline constexpr float kGlassLeftmost = 468;
// The spot in the ear canal, a square this wide about its centre, and where the glass rests on it.
inline constexpr eng::Vec2 kSpot{555, 449.107635f};
inline constexpr float kSpotSize = 100;
inline constexpr eng::Vec2 kGlassOnSpot{545.715515f, 445.217377f};
// The viewer sits this far left of the glass's centre.
inline constexpr float kViewerOffset = 185;
// Once the spot is found, the viewer cross-fades into the next scene in this time.
inline constexpr float kViewerFade = 0.5f;

} // namespace phase3
