#pragma once
// Grid effects: timed actions that bend or break up a node's image.
//
// Each effect makes a grid (engine/grid.h) over its node's content rectangle when it starts,
// hands it to the node (Node::setGrid) and moves the grid's points every frame from its
// parameters and its progress t. When it stops, the node gets its plain look back. Mesh effects
// bend shared vertices; tile effects move whole tiles. Effects with a random look (shaky,
// shattered, and the turn-off order when no seed is given) draw from their own stream, seeded
// once from the engine's random source when they start: a replay looks the same, and the
// effect's frames never use up the game's random numbers. The other effects take nothing from
// the engine's source at all.
//
//     // the title's play button: a liquid ripple for 1 s over a 5 x 5 grid, 2 waves, amplitude 7
//     button->runAction(eng::Liquid::create(1.0f, {5, 5}, 2, 7));
//
// Waves take their phase from 2π · waves · t plus a term from the position; they swell in over
// the first tenth of the effect and die out over the last, so the image neither jumps into the
// effect nor out of it. Amplitudes are in node units. Centres (ripple, twirl, lens) are in the
// node's own coordinates.

#include "engine/action.h"
#include "engine/grid.h"
#include "engine/random.h"
#include "engine/ref.h"

#include <cstdint>
#include <vector>

namespace eng {

// Base of every grid effect.
class GridAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

    GridSize getGridSize() const { return size_; }
    // The grid while the effect runs (null otherwise).
    GridBase* getGrid() const { return grid_.get(); }

protected:
    GridAction(float duration, GridSize size, GridBase::Kind kind);
    // Effects with a random look call this in their constructor: they get their stream seeded
    // from the engine's source at every start.
    void useRandom() { usesRandom_ = true; }
    // Moves the grid's points for progress t; the grid holds the original points.
    virtual void apply(GridBase& grid, double t) = 0;
    // The effect's own random stream (seeded at start).
    Random& random() { return random_; }
    // A uniform value in [−range, range].
    float spread(float range);
    // Sets every tile to its original corners each moved by spread(range) in x and y (and z when
    // `alsoZ`), drawn corner by corner in a fixed order: the draws are part of a replayed trace.
    void jitterTiles(GridBase& grid, int range, bool alsoZ);

private:
    GridSize size_;
    GridBase::Kind kind_;
    RefPtr<GridBase> grid_;
    Random random_;
    bool usesRandom_ = false;
};

// ---- mesh effects ---------------------------------------------------------------------------

// Every vertex jitters by up to `range` each frame (also in depth with shakeZ).
class Shaky3D : public GridAction {
public:
    static Shaky3D* create(float duration, GridSize size, int range, bool shakeZ);

protected:
    Shaky3D(float d, GridSize s, int range, bool z)
        : GridAction(d, s, GridBase::Kind::Mesh), range_(range), shakeZ_(z) {
        useRandom();
    }
    void apply(GridBase& g, double t) override;

private:
    int range_;
    bool shakeZ_;
};

// Waves of depth run diagonally over the image.
class Waves3D : public GridAction {
public:
    static Waves3D* create(float duration, GridSize size, unsigned waves, float amplitude);

protected:
    Waves3D(float d, GridSize s, unsigned w, float a)
        : GridAction(d, s, GridBase::Kind::Mesh), waves_(w), amplitude_(a) {}
    void apply(GridBase& g, double t) override;

private:
    unsigned waves_;
    float amplitude_;
};

// The image turns half a turn about its vertical axis (FlipX3D) or horizontal axis (FlipY3D),
// ending mirrored. One cell.
class FlipX3D : public GridAction {
public:
    static FlipX3D* create(float duration);

protected:
    explicit FlipX3D(float d) : GridAction(d, {1, 1}, GridBase::Kind::Mesh) {}
    void apply(GridBase& g, double t) override;
};

class FlipY3D : public GridAction {
public:
    static FlipY3D* create(float duration);

protected:
    explicit FlipY3D(float d) : GridAction(d, {1, 1}, GridBase::Kind::Mesh) {}
    void apply(GridBase& g, double t) override;
};

// Circular waves of depth around a centre, fading out toward the radius.
class Ripple3D : public GridAction {
public:
    static Ripple3D* create(float duration, GridSize size, Vec2 center, float radius,
                            unsigned waves, float amplitude);

protected:
    Ripple3D(float d, GridSize s, Vec2 c, float r, unsigned w, float a)
        : GridAction(d, s, GridBase::Kind::Mesh), center_(c), radius_(r), waves_(w), amplitude_(a) {
    }
    void apply(GridBase& g, double t) override;

private:
    Vec2 center_;
    float radius_;
    unsigned waves_;
    float amplitude_;
};

// The inside of the image wobbles like liquid; the border stays put.
class Liquid : public GridAction {
public:
    static Liquid* create(float duration, GridSize size, unsigned waves, float amplitude);

protected:
    Liquid(float d, GridSize s, unsigned w, float a)
        : GridAction(d, s, GridBase::Kind::Mesh), waves_(w), amplitude_(a) {}
    void apply(GridBase& g, double t) override;

private:
    unsigned waves_;
    float amplitude_;
};

// Flat waves: rows sway sideways (vertical) and/or columns up and down (horizontal); the
// border stays put.
class Waves : public GridAction {
public:
    static Waves* create(float duration, GridSize size, unsigned waves, float amplitude,
                         bool horizontal, bool vertical);

protected:
    Waves(float d, GridSize s, unsigned w, float a, bool h, bool v)
        : GridAction(d, s, GridBase::Kind::Mesh), waves_(w), amplitude_(a), horizontal_(h),
          vertical_(v) {}
    void apply(GridBase& g, double t) override;

private:
    unsigned waves_;
    float amplitude_;
    bool horizontal_, vertical_;
};

// The image twists around a centre, more the farther a vertex is from the grid's middle.
class Twirl : public GridAction {
public:
    static Twirl* create(float duration, GridSize size, Vec2 center, unsigned twirls,
                         float amplitude);

protected:
    Twirl(float d, GridSize s, Vec2 c, unsigned n, float a)
        : GridAction(d, s, GridBase::Kind::Mesh), center_(c), twirls_(n), amplitude_(a) {}
    void apply(GridBase& g, double t) override;

private:
    Vec2 center_;
    unsigned twirls_;
    float amplitude_;
};

// A magnifying lens of a radius over a centre (it does not change with time).
class Lens3D : public GridAction {
public:
    static Lens3D* create(float duration, GridSize size, Vec2 center, float radius);
    // Strength of the lens: the depth a point gets is this times its pushed distance.
    static constexpr float kLensEffect = 0.7f;

protected:
    Lens3D(float d, GridSize s, Vec2 c, float r)
        : GridAction(d, s, GridBase::Kind::Mesh), center_(c), radius_(r) {}
    void apply(GridBase& g, double t) override;

private:
    Vec2 center_;
    float radius_;
};

// ---- tile effects ---------------------------------------------------------------------------

// Every tile corner jitters by up to `range` each frame.
class ShakyTiles3D : public GridAction {
public:
    static ShakyTiles3D* create(float duration, GridSize size, int range, bool shakeZ);

protected:
    ShakyTiles3D(float d, GridSize s, int range, bool z)
        : GridAction(d, s, GridBase::Kind::Tiles), range_(range), shakeZ_(z) {
        useRandom();
    }
    void apply(GridBase& g, double t) override;

private:
    int range_;
    bool shakeZ_;
};

// Tile corners jump once, at the first frame, by up to `range`, and stay there.
class ShatteredTiles3D : public GridAction {
public:
    static ShatteredTiles3D* create(float duration, GridSize size, int range, bool shatterZ);
    void startWithTarget(Node* target) override;

protected:
    ShatteredTiles3D(float d, GridSize s, int range, bool z)
        : GridAction(d, s, GridBase::Kind::Tiles), range_(range), shatterZ_(z) {
        useRandom();
    }
    void apply(GridBase& g, double t) override;

private:
    int range_;
    bool shatterZ_;
    bool shattered_ = false;
};

// Tiles glide to shuffled places (a permutation drawn from the seed).
class ShuffleTiles : public GridAction {
public:
    static ShuffleTiles* create(float duration, GridSize size, unsigned seed);
    void startWithTarget(Node* target) override;
    // Where tile k ends up (a cell index), for the current run.
    const std::vector<std::size_t>& destinations() const { return order_; }

protected:
    ShuffleTiles(float d, GridSize s, unsigned seed)
        : GridAction(d, s, GridBase::Kind::Tiles), seed_(seed) {}
    void apply(GridBase& g, double t) override;

private:
    unsigned seed_;
    std::vector<std::size_t> order_;
};

// Tiles shrink away in a sweep: TR ends at the top-right corner (bottom-left tiles go first),
// BL the other way; Up ends at the top (bottom rows go first), Down at the bottom.
class FadeOutTRTiles : public GridAction {
public:
    static FadeOutTRTiles* create(float duration, GridSize size);

protected:
    FadeOutTRTiles(float d, GridSize s) : GridAction(d, s, GridBase::Kind::Tiles) {}
    void apply(GridBase& g, double t) override;
    // How much of tile (i, j) is left at progress t: ≥ 1 whole, 0 gone, between: shrunk.
    virtual double remaining(int i, int j, double t) const;
    // Shrinks the tile about its centre to `fraction` of its size.
    virtual Quad3 shrink(const Quad3& original, double fraction) const;
};

class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, GridSize size);

protected:
    FadeOutBLTiles(float d, GridSize s) : FadeOutTRTiles(d, s) {}
    double remaining(int i, int j, double t) const override;
};

class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, GridSize size);

protected:
    FadeOutUpTiles(float d, GridSize s) : FadeOutTRTiles(d, s) {}
    double remaining(int i, int j, double t) const override;
    Quad3 shrink(const Quad3& original, double fraction) const override; // height only
};

class FadeOutDownTiles : public FadeOutUpTiles {
public:
    static FadeOutDownTiles* create(float duration, GridSize size);

protected:
    FadeOutDownTiles(float d, GridSize s) : FadeOutUpTiles(d, s) {}
    double remaining(int i, int j, double t) const override;
};

// Tiles switch off one by one in a random order; all are off at the end.
class TurnOffTiles : public GridAction {
public:
    // Order from the engine's random source.
    static TurnOffTiles* create(float duration, GridSize size);
    // Order from a seed.
    static TurnOffTiles* create(float duration, GridSize size, unsigned seed);
    void startWithTarget(Node* target) override;

protected:
    TurnOffTiles(float d, GridSize s, bool seeded, unsigned seed)
        : GridAction(d, s, GridBase::Kind::Tiles), seeded_(seeded), seed_(seed) {
        if (!seeded)
            useRandom();
    }
    void apply(GridBase& g, double t) override;

private:
    bool seeded_;
    unsigned seed_;
    std::vector<std::size_t> order_; // tile index switched off k-th
};

// Tiles rise and sink in waves.
class WavesTiles3D : public GridAction {
public:
    static WavesTiles3D* create(float duration, GridSize size, unsigned waves, float amplitude);

protected:
    WavesTiles3D(float d, GridSize s, unsigned w, float a)
        : GridAction(d, s, GridBase::Kind::Tiles), waves_(w), amplitude_(a) {}
    void apply(GridBase& g, double t) override;

private:
    unsigned waves_;
    float amplitude_;
};

// Tiles jump toward and away from the viewer, neighbours in opposite phase.
class JumpTiles3D : public GridAction {
public:
    static JumpTiles3D* create(float duration, GridSize size, unsigned jumps, float amplitude);

protected:
    JumpTiles3D(float d, GridSize s, unsigned j, float a)
        : GridAction(d, s, GridBase::Kind::Tiles), jumps_(j), amplitude_(a) {}
    void apply(GridBase& g, double t) override;

private:
    unsigned jumps_;
    float amplitude_;
};

// The image splits into rows sliding out alternately right and left (SplitRows), or columns
// sliding out alternately up and down (SplitCols), a full width or height by the end.
class SplitRows : public GridAction {
public:
    static SplitRows* create(float duration, unsigned rows);

protected:
    SplitRows(float d, unsigned rows);
    void apply(GridBase& g, double t) override;
};

class SplitCols : public GridAction {
public:
    static SplitCols* create(float duration, unsigned columns);

protected:
    SplitCols(float d, unsigned columns);
    void apply(GridBase& g, double t) override;
};

} // namespace eng
