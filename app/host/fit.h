#pragma once
// Where a host shows the design area on an output of another shape, and what fills the rest.
//
// The window and the page show the 768 x 1024 design area at the largest 3:4 size the output
// holds, centred (Fit::Letterbox): round things stay round on a phone held either way and in a
// window dragged wide. The bands beside it take the colour of the design area's edge next to
// them, and a touch that starts in a band reaches nobody. Fit::Stretch spreads the design area
// over the whole output, the aspect not kept, as the Android host does. Either way the game's
// coordinates are the design area's: no scene sees the fit.
//
//     host::Viewport v = host::fitDesign(1600, 900, host::Fit::Letterbox); // {462, 0, 675, 900}
//     DesignPoint p;
//     if (host::pointInDesign(px, py, v, p)) { ... }                         // a touch that counts

#include "app/host/input.h"
#include "engine/geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace earclinic::host {

enum class Fit { Letterbox, Stretch };

/// "letterbox" or "stretch"; nothing for another word.
std::optional<Fit> fitNamed(const std::string& name);

/// A rectangle of output pixels, origin top-left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;
    /// The bands lie above and below (a tall output) rather than left and right.
    bool bandsAcross(int outputWidth, int outputHeight) const {
        return width == outputWidth && height < outputHeight;
    }
};

/// The design area's place on an output of `width` x `height` pixels. Letterbox: the largest
/// rectangle of the design's aspect that fits, centred, rounded to whole pixels so that its
/// aspect is the design's within a pixel; Stretch (or an empty output): all of it.
Viewport fitDesign(int width, int height, Fit fit, eng::Size design = eng::kDesignSize);

/// A point of the output (pixels, origin top-left) as a design point: false when it lies
/// outside `v`, in a band, where a touch must not start.
bool pointInDesign(float px, float py, const Viewport& v, DesignPoint& out);

/// The same point, kept inside the design area: where a touch that started inside and moved
/// into a band is.
DesignPoint pointToDesign(float px, float py, const Viewport& v);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

/// The colour a band takes from `count` RGBA samples of the design area's edge beside it
/// (`stride` bytes apart): the one most of them share (the sky between the title's trees,
/// not their average), as the mean of the samples in the most common of coarse colour boxes (a
/// tie: the box that reached the count first, as the page's bands choose).
Rgb bandColour(const std::uint8_t* rgba, int count, int stride = 4);

} // namespace earclinic::host
