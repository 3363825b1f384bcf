#pragma once
// Small polygon helpers of the renderer: clipping by a half-plane and pie sectors of a rectangle.
// Polygons are flat lists x0, y0, x1, y1, ... of a convex outline.

#include <vector>

namespace eng::render {

// Keeps the part of the convex polygon where nx * x + ny * y <= limit.
void clipHalfPlane(std::vector<float>& polygon, float nx, float ny, float limit);

// Area of a simple polygon (either winding).
float polygonArea(const std::vector<float>& polygon);

// The pie sector of the rectangle (x0, y0)-(x1, y1) about (cx, cy) from angle a0 to a1 (radians,
// clockwise from twelve o'clock on screen, a0 <= a1), as a triangle fan: the centre first, then
// the outline. `yUp` says whether y grows upwards (node space) or downwards (pixels). Empty when
// the sector has no angle; a full turn gives the whole rectangle.
void sectorFan(float x0, float y0, float x1, float y1, float cx, float cy, float a0, float a1,
               bool yUp, std::vector<float>& fan);

} // namespace eng::render
