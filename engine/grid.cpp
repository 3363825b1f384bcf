/*
 * Builds a grid's resting points and keeps them twice: originals that stay fixed, and working
 * copies that the setters overwrite and reset() restores. Only the vectors of the grid's own kind
 * are filled, so vertex calls need a Mesh and tile calls need Tiles. Each setter call or reset
 * bumps version_, even when the values stay equal.
 */
#include "engine/grid.h"

#include <algorithm>

namespace eng {

namespace {

GridSize clampSize(GridSize s) {
    return {std::clamp(s.columns, 1, GridBase::kMaxCells),
            std::clamp(s.rows, 1, GridBase::kMaxCells)};
}

} // namespace

// step_ divides by the already clamped size_, so a request for 0 columns becomes 1 instead of
// dividing by zero.
GridBase::GridBase(Kind kind, GridSize size, Size area)
    : kind_(kind), size_(clampSize(size)), area_(area),
      step_(area.width / static_cast<float>(size_.columns),
            area.height / static_cast<float>(size_.rows)) {
    const int cols = size_.columns, rows = size_.rows;
    // Cell edges computed from the index, not by adding steps, so the last line lies exactly on
    // the area's edge.
    auto xAt = [&](int i) { return i == cols ? area.width : static_cast<float>(i) * step_.x; };
    auto yAt = [&](int j) { return j == rows ? area.height : static_cast<float>(j) * step_.y; };
    if (kind_ == Kind::Mesh) {
        originalVertices_.reserve((std::size_t(cols) + 1) * (std::size_t(rows) + 1));
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i)
                originalVertices_.emplace_back(xAt(i), yAt(j), 0.0f);
        vertices_ = originalVertices_;
    } else {
        originalTiles_.reserve(std::size_t(cols) * std::size_t(rows));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                // Neighbouring tiles compute their shared edge from the same index, so at rest
                // they meet exactly.
                const float x0 = xAt(i), x1 = xAt(i + 1), y0 = yAt(j), y1 = yAt(j + 1);
                originalTiles_.push_back(Quad3{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}});
            }
        tiles_ = originalTiles_;
    }
}

GridBase* GridBase::create(Kind kind, GridSize size, Size area) {
    auto* g = new GridBase(kind, size, area);
    g->autorelease();
    return g;
}

std::size_t GridBase::vertexIndex(int i, int j) const {
    // A row holds columns + 1 vertices: with 4 columns, vertex (1, 2) is 1 + 2 · 5 = 11.
    return std::size_t(i) + std::size_t(j) * (std::size_t(size_.columns) + 1);
}

std::size_t GridBase::tileIndex(int i, int j) const {
    return std::size_t(i) + std::size_t(j) * std::size_t(size_.columns);
}

void GridBase::setVertex(int i, int j, Vec3 v) {
    vertices_[vertexIndex(i, j)] = v;
    ++version_;
}

void GridBase::setTile(int i, int j, const Quad3& q) {
    tiles_[tileIndex(i, j)] = q;
    ++version_;
}

void GridBase::reset() {
    vertices_ = originalVertices_;
    tiles_ = originalTiles_;
    ++version_;
}

Vec2 GridBase::projected(Vec3 v) const {
    // Points at or behind the eye would flip or blow up; hold them just in front of it.
    const float depth = std::max(kEyeDistance - v.z, kEyeDistance * 0.05f);
    // With v.z at half of kEyeDistance, k is 2 and a point 10 units right of the centre lands 20
    // right; the depth floor caps k at about 20.
    const float k = kEyeDistance / depth;
    const float cx = area_.width / 2, cy = area_.height / 2;
    return {cx + (v.x - cx) * k, cy + (v.y - cy) * k};
}

} // namespace eng
