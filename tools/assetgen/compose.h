// Scene previews: the pack's images laid out as a scene would place them, for review.
//
// A layout is a text file, one sprite a line, drawn in order on a 768 x 1024 design area with
// the origin at the bottom-left and y up, the way the engine transforms a sprite:
//
//     # name            x      y      scale  rotation  anchor-x anchor-y  opacity  flip
//     Ear_big.png       371    439    1      0         0.5      0.5       255      -
//     arrow_up.png      535    700    1      -90
//
// Columns after y are optional: uniform scale (or "sx,sy"), rotation in degrees clockwise,
// anchor, opacity 0..255, and flip ("x", "y", "xy" or "-").
#pragma once

#include <string>

namespace ag {

/// Draws the layout at `layoutPath` with the images of the pack in `folder` into `outputPng`.
/// Throws std::runtime_error naming the layout line or the image at fault.
void composeLayout(const std::string& folder, const std::string& layoutPath,
                   const std::string& outputPng);

} // namespace ag
