#pragma once
// Grids: the mesh a grid effect bends a node's image with.
//
// A grid effect (engine/actions_grid.h) lays a grid over the node's content rectangle
// (0, 0)–(width, height) and moves its points every frame; the renderer then draws the node's
// image as that mesh instead of one quad. There are two kinds:
//   - Mesh: (columns + 1) × (rows + 1) shared vertices; bending moves them (waves, ripple,
//     liquid, twirl, lens, flips, shaky). Vertex (i, j) sits at column line i from the left and
//     row line j from the bottom, index i + j · (columns + 1).
//   - Tiles: columns × rows separate quads, each with its own four corners; tile effects move,
//     shrink, lift or switch off whole tiles. Tile (i, j) has index i + j · columns.
// Points are in the node's own units; z is depth toward the viewer (positive = nearer). The
// texture coordinate of a point is its original position over the content size (x / width,
// y / height, y up), mapped onto the sprite's texture rectangle. projected() gives the one
// perspective every consumer uses for z, so headless checks and the renderer agree.
//
//     const eng::GridBase* g = node->grid();       // null when no effect runs
//     if (g && g->isActive() && g->kind() == eng::GridBase::Kind::Mesh)
//         for (int j = 0; j <= g->rows(); ++j)
//             for (int i = 0; i <= g->columns(); ++i)
//                 use(g->originalVertex(i, j), g->projected(g->vertex(i, j)));
//
// Lifetime rule: the effect that made a grid owns it (RefPtr) and hands the node a non-owning
// pointer (Node::setGrid) while it runs; when the effect stops it takes the pointer back, and
// the node is drawn plainly again.

#include "engine/geometry.h"
#include "engine/ref.h"

#include <cstdint>
#include <vector>

namespace eng {

// A point of a grid: position in node units and depth toward the viewer.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz = 0) : x(px), y(py), z(pz) {}
    constexpr bool operator==(const Vec3&) const = default;
};

// The four corners of a tile.
struct Quad3 {
    Vec3 bl, br, tl, tr; // bottom-left, bottom-right, top-left, top-right
    constexpr bool operator==(const Quad3&) const = default;
};

// Columns × rows of a grid, as the game gives them (two integers).
struct GridSize {
    int columns = 1;
    int rows = 1;
    constexpr bool operator==(const GridSize&) const = default;
};

class GridBase : public Ref {
public:
    enum class Kind { Mesh, Tiles };

    // Largest number of columns or rows; bigger (or non-positive) sizes are clamped to 1..this.
    static constexpr int kMaxCells = 256;
    // Distance of the eye from the grid's plane for projected(): the engine's usual 3D
    // projection, the design height / 1.1566 (a 60° vertical field over the design height).
    static constexpr float kEyeDistance = kDesignSize.height / 1.1566f;

    // A grid of the given kind over a content rectangle of `area`, autoreleased.
    static GridBase* create(Kind kind, GridSize size, Size area);

    Kind kind() const { return kind_; }
    int columns() const { return size_.columns; }
    int rows() const { return size_.rows; }
    GridSize gridSize() const { return size_; }
    // The content rectangle covered, from (0, 0).
    Size area() const { return area_; }
    // Size of one cell.
    Vec2 cellSize() const { return step_; }
    // The renderer draws the mesh only while active.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Bumped on every change, for the renderer's caches.
    std::uint64_t version() const { return version_; }

    // Mesh points (Kind::Mesh); i in 0..columns, j in 0..rows.
    Vec3 originalVertex(int i, int j) const { return originalVertices_[vertexIndex(i, j)]; }
    Vec3 vertex(int i, int j) const { return vertices_[vertexIndex(i, j)]; }
    void setVertex(int i, int j, Vec3 v);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& originalVertices() const { return originalVertices_; }

    // Tiles (Kind::Tiles); i in 0..columns − 1, j in 0..rows − 1.
    Quad3 originalTile(int i, int j) const { return originalTiles_[tileIndex(i, j)]; }
    Quad3 tile(int i, int j) const { return tiles_[tileIndex(i, j)]; }
    void setTile(int i, int j, const Quad3& q);
    const std::vector<Quad3>& tiles() const { return tiles_; }
    const std::vector<Quad3>& originalTiles() const { return originalTiles_; }

    // Puts every point back where it started.
    void reset();
    // A point in the plane after perspective: nearer points (z > 0) move away from the centre
    // of the area, as if seen from kEyeDistance in front of it.
    Vec2 projected(Vec3 v) const;

    std::size_t vertexIndex(int i, int j) const;
    std::size_t tileIndex(int i, int j) const;

protected:
    GridBase(Kind kind, GridSize size, Size area);

private:
    Kind kind_;
    GridSize size_;
    Size area_;
    Vec2 step_;
    bool active_ = true;
    std::uint64_t version_ = 1;
    std::vector<Vec3> vertices_, originalVertices_; // Mesh
    std::vector<Quad3> tiles_, originalTiles_;      // Tiles
};

} // namespace eng
