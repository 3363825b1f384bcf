/*
 * Distorts a node's picture by moving the vertices or tiles of a grid laid over it, as a function
 * of progress t. Starting an effect builds the grid and hangs it on the target, each update()
 * passes it to the effect's apply(), and stop() takes it off again. The effects work from the
 * grid's original positions rather than the last frame's, so offsets do not add up. Mesh effects
 * move shared corner points and keep the picture in one piece; tile effects move separate quads,
 * which may part. Effects that need an order of tiles or a flag prepare it in startWithTarget(),
 * after the base has made the grid.
 */
#include "engine/actions_grid.h"
#include "engine/math.h"

#include "engine/director.h"
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase of a wave train: `waves` full periods over the effect.
double phase(double t, unsigned waves) {
    // A whole number of periods means the sine has the same value at t = 0 and t = 1. With 2
    // waves, t = 0.25 gives pi, half a period.
    return t * kPi * 2.0 * waves;
}

// Strength of a wave effect over its run: it swells in over the first tenth and dies out over
// the last. The position term of the waves is not zero at t = 0 or 1, so at full strength the
// image would jump into the effect when it starts and jump back when it ends.
double envelope(double t) {
    // The clamp also covers an easing curve that swings t outside 0 to 1: the strength is then 0,
    // not negative. At t = 0.05 edge is 0.5 and the result 0.5; at t = 0.02 edge is 0.2 and the
    // result about 0.10.
    const double edge = std::clamp(std::min(t, 1.0 - t) / 0.1, 0.0, 1.0);
    return edge * edge * (3 - 2 * edge); // smoothstep
}

// Takes the quad by value, so the caller's original tile stays as it was.
Quad3 offsetQuad(Quad3 q, float dx, float dy, float dz) {
    for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->x += dx;
        v->y += dy;
        v->z += dz;
    }
    return q;
}

// A tile switched off: collapsed to its centre, so it covers nothing.
Quad3 collapsed(const Quad3& q) {
    // The middle of the diagonal from bottom left to top right is the centre of a rectangular
    // tile. Four equal corners leave a quad with no area.
    const Vec3 c((q.bl.x + q.tr.x) / 2, (q.bl.y + q.tr.y) / 2, 0);
    return Quad3{c, c, c, c};
}

// A permutation of 0..n−1 from a seed (Fisher–Yates over our own generator, the same on every
// platform; std::shuffle's algorithm is up to the library).
std::vector<std::size_t> permutation(std::size_t n, std::uint64_t seed) {
    std::vector<std::size_t> p(n);
    std::iota(p.begin(), p.end(), std::size_t{0});
    Random r(seed);
    // Each round fixes the last open place, i - 1, by swapping in one of the first i entries. With
    // n of 0 or 1 the loop does not run, and the identity is returned.
    for (std::size_t i = n; i > 1; --i)
        std::swap(p[i - 1], p[r.below(static_cast<std::uint32_t>(i))]);
    return p;
}

} // namespace

// ---- base -----------------------------------------------------------------------------------

GridAction::GridAction(float duration, GridSize size, GridBase::Kind kind)
    : ActionInterval(duration), size_(size), kind_(kind) {}

// The base must run first, since stop() later finds the node through the target it records. The
// grid is sized from the target's content size at this moment; a later change of size is not
// followed.
void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only effects that use random numbers draw from the director's generator, so starting another
    // effect does not shift the sequence for everyone else.
    if (usesRandom_)
        random_.reseed(Director::instance().random().next());
    grid_.reset(GridBase::create(kind_, size_, target->getContentSize()));
    target->setGrid(grid_.get());
}

// The order matters: the base stop() forgets the target, so the grid has to be detached before it.
// A second call finds no target and leaves the node alone.
void GridAction::stop() {
    if (Node* target = getTarget()) {
        // Another effect may have put its own grid on the node in the meantime; that one must
        // stay.
        if (target->grid() == grid_.get())
            target->setGrid(nullptr);
    }
    grid_.reset();
    ActionInterval::stop();
}

void GridAction::update(double t) {
    // There is a grid only between start and stop, so an update outside that span does nothing.
    if (grid_)
        apply(*grid_, t);
}

// Maps a uniform number in 0 to 1 onto -range to +range: 0.75 with a range of 4 gives 0.5 * 4 = 2.
// A range of 0 or less returns 0 without drawing a number.
float GridAction::spread(float range) {
    return range <= 0 ? 0.0f : (random_.uniform() * 2.0f - 1.0f) * range;
}

// Every corner gets offsets of its own, so neighbouring tiles tear apart at their shared edges.
// The order of the draws (row, column, corner, then x, y, z) decides which corner gets which
// number; changing it changes the picture for the same seed.
void GridAction::jitterTiles(GridBase& g, int range, bool alsoZ) {
    const auto r = static_cast<float>(range);
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns(); ++i) {
            Quad3 q = g.originalTile(i, j);
            for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->x += spread(r);
                v->y += spread(r);
                if (alsoZ)
                    v->z += spread(r);
            }
            g.setTile(i, j, q);
        }
}

// ---- mesh effects ---------------------------------------------------------------------------

Shaky3D* Shaky3D::create(float d, GridSize s, int range, bool shakeZ) {
    return adopt(new Shaky3D(d, s, range, shakeZ));
}

// Ignores t and draws new offsets on each update, so the shaking does not fade towards the end;
// the picture settles only when stop() removes the grid.
void Shaky3D::apply(GridBase& g, double) {
    const auto r = static_cast<float>(range_);
    // Vertices outnumber cells by one in each direction, hence <= here: 4 x 3 cells have 5 x 4
    // vertices. Tile loops use < instead.
    for (int j = 0; j <= g.rows(); ++j)
        for (int i = 0; i <= g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            v.x += spread(r);
            v.y += spread(r);
            if (shakeZ_)
                v.z += spread(r);
            g.setVertex(i, j, v);
        }
}

Waves3D* Waves3D::create(float d, GridSize s, unsigned waves, float amplitude) {
    return adopt(new Waves3D(d, s, waves, amplitude));
}

void Waves3D::apply(GridBase& g, double t) {
    for (int j = 0; j <= g.rows(); ++j)
        for (int i = 0; i <= g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            // The phase depends on x + y, so the crests run diagonally, about 628 units of x + y
            // apart (2 pi / 0.01).
            v.z += static_cast<float>(math::sin(phase(t, waves_) + (v.x + v.y) * 0.01) *
                                      amplitude_ * envelope(t));
            g.setVertex(i, j, v);
        }
}

namespace {

// Half a turn about the vertical (flipX) or horizontal axis through the area's centre.
void flip(GridBase& g, double t, bool aboutVertical) {
    // With a width of 100, the vertex at x = 0 has dx = -50: at t = 0.5 it stands at x = 50, z =
    // 50, edge on, and at t = 1 it reaches x = 100, z = 0, the mirrored place.
    const double angle = kPi * t;
    const double c = math::cos(angle), s = math::sin(angle);
    const float mx = g.area().width / 2, my = g.area().height / 2;
    for (int j = 0; j <= g.rows(); ++j)
        for (int i = 0; i <= g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            if (aboutVertical) {
                const double dx = v.x - mx;
                v.x = static_cast<float>(mx + dx * c);
                v.z = static_cast<float>(-dx * s);
            } else {
                const double dy = v.y - my;
                v.y = static_cast<float>(my + dy * c);
                v.z = static_cast<float>(dy * s);
            }
            g.setVertex(i, j, v);
        }
}

} // namespace

FlipX3D* FlipX3D::create(float d) {
    return adopt(new FlipX3D(d));
}
void FlipX3D::apply(GridBase& g, double t) {
    flip(g, t, true);
}

FlipY3D* FlipY3D::create(float d) {
    return adopt(new FlipY3D(d));
}
void FlipY3D::apply(GridBase& g, double t) {
    flip(g, t, false);
}

Ripple3D* Ripple3D::create(float d, GridSize s, Vec2 center, float radius, unsigned waves,
                           float amplitude) {
    return adopt(new Ripple3D(d, s, center, radius, waves, amplitude));
}

void Ripple3D::apply(GridBase& g, double t) {
    for (int j = 0; j <= g.rows(); ++j)
        for (int i = 0; i <= g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            const double r = Vec2(v.x, v.y).distance(center_);
            // Besides limiting the effect to the circle, this test keeps a radius of 0 or less
            // from reaching the division below.
            if (r < radius_) {
                // The squared fade is 1 at the centre, 0.25 at half the radius and 0 at the rim,
                // so the ripple joins the still part without a step.
                const double fade = (radius_ - r) / radius_;
                v.z += static_cast<float>(math::sin(phase(t, waves_) + r * 0.1) * amplitude_ *
                                          envelope(t) * fade * fade);
            }
            g.setVertex(i, j, v);
        }
}

Liquid* Liquid::create(float d, GridSize s, unsigned waves, float amplitude) {
    return adopt(new Liquid(d, s, waves, amplitude));
}

void Liquid::apply(GridBase& g, double t) {
    const double p = phase(t, waves_);
    const double amplitude = amplitude_ * envelope(t);
    // Starts at 1 and stops short of the last line, so border vertices are not moved and the
    // picture's outline holds. A grid with a single row or column has no inner vertices and stays
    // still.
    for (int j = 1; j < g.rows(); ++j)
        for (int i = 1; i < g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            // Each coordinate is shifted by a wave along its own axis, which stretches and
            // squeezes the picture instead of bending it.
            v.x += static_cast<float>(math::sin(p + v.x * 0.01) * amplitude);
            v.y += static_cast<float>(math::sin(p + v.y * 0.01) * amplitude);
            g.setVertex(i, j, v);
        }
}

Waves* Waves::create(float d, GridSize s, unsigned waves, float amplitude, bool horizontal,
                     bool vertical) {
    return adopt(new Waves(d, s, waves, amplitude, horizontal, vertical));
}

void Waves::apply(GridBase& g, double t) {
    const double p = phase(t, waves_);
    const double amplitude = amplitude_ * envelope(t);
    for (int j = 1; j < g.rows(); ++j)
        for (int i = 1; i < g.columns(); ++i) {
            // The untouched original is kept because the second wave reads x after the first may
            // have changed it; reading v.x there would mix the two waves.
            const Vec3 o = g.originalVertex(i, j);
            Vec3 v = o;
            // The vertical wave runs along y and pushes sideways; the horizontal one runs along x
            // and pushes up and down. With both flags off the vertices keep their places.
            if (vertical_)
                v.x += static_cast<float>(math::sin(p + o.y * 0.01) * amplitude);
            if (horizontal_)
                v.y += static_cast<float>(math::sin(p + o.x * 0.01) * amplitude);
            g.setVertex(i, j, v);
        }
}

Twirl* Twirl::create(float d, GridSize s, Vec2 center, unsigned twirls, float amplitude) {
    return adopt(new Twirl(d, s, center, twirls, amplitude));
}

void Twirl::apply(GridBase& g, double t) {
    const double cols = g.columns(), rows = g.rows();
    for (int j = 0; j <= g.rows(); ++j)
        for (int i = 0; i <= g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            // Turn angle grows with the distance (in cells) from the grid's middle.
            const double r = math::hypot(i - cols / 2, j - rows / 2);
            // cos(pi / 2 + phase) is -sin(phase), which is 0 at both ends, so no envelope is
            // needed. With 1 twirl and amplitude 1, a vertex 4 cells out is turned by -0.4 radians
            // at t = 0.25.
            const double a = r * math::cos(kPi / 2 + phase(t, twirls_)) * 0.1 * amplitude_;
            // The rotation is about center_, while the angle above was measured from the grid's
            // middle; the two points may differ.
            const double dx = v.x - center_.x, dy = v.y - center_.y;
            v.x = static_cast<float>(center_.x + math::cos(a) * dx + math::sin(a) * dy);
            v.y = static_cast<float>(center_.y + math::cos(a) * dy - math::sin(a) * dx);
            g.setVertex(i, j, v);
        }
}

Lens3D* Lens3D::create(float d, GridSize s, Vec2 center, float radius) {
    return adopt(new Lens3D(d, s, center, radius));
}

// Ignores t: the same shape is set on each update, from the first one until the grid is removed.
void Lens3D::apply(GridBase& g, double) {
    for (int j = 0; j <= g.rows(); ++j)
        for (int i = 0; i <= g.columns(); ++i) {
            Vec3 v = g.originalVertex(i, j);
            const double r = Vec2(v.x, v.y).distance(center_);
            // r > 0 keeps the logarithm below away from zero; a vertex exactly on the centre keeps
            // its original z.
            if (r < radius_ && r > 0) {
                // Logarithmic bulge: points near the centre rise most.
                const double pushed = math::exp(math::log(r / radius_) * kLensEffect) * radius_;
                v.z += static_cast<float>(pushed * kLensEffect);
            }
            g.setVertex(i, j, v);
        }
}

// ---- tile effects ---------------------------------------------------------------------------

ShakyTiles3D* ShakyTiles3D::create(float d, GridSize s, int range, bool shakeZ) {
    return adopt(new ShakyTiles3D(d, s, range, shakeZ));
}

void ShakyTiles3D::apply(GridBase& g, double) {
    jitterTiles(g, range_, shakeZ_);
}

ShatteredTiles3D* ShatteredTiles3D::create(float d, GridSize s, int range, bool shatterZ) {
    return adopt(new ShatteredTiles3D(d, s, range, shatterZ));
}

void ShatteredTiles3D::startWithTarget(Node* target) {
    GridAction::startWithTarget(target);
    // Cleared on each start, because the new grid holds unbroken tiles and has to be shattered
    // again.
    shattered_ = false;
}

void ShatteredTiles3D::apply(GridBase& g, double) {
    // The offsets are drawn once, on the first update, and the grid keeps them; drawing again
    // would make the tiles shake.
    if (shattered_)
        return;
    shattered_ = true;
    jitterTiles(g, range_, shatterZ_);
}

ShuffleTiles* ShuffleTiles::create(float d, GridSize s, unsigned seed) {
    return adopt(new ShuffleTiles(d, s, seed));
}

void ShuffleTiles::startWithTarget(Node* target) {
    GridAction::startWithTarget(target);
    const GridBase* g = getGrid();
    // Needs the grid the base call has just made, for its tile count. The same seed and grid size
    // give the same shuffle.
    order_ = permutation(g->tiles().size(), seed_);
}

void ShuffleTiles::apply(GridBase& g, double t) {
    const int cols = g.columns();
    const Vec2 cell = g.cellSize();
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < cols; ++i) {
            // As order_ is a permutation, no two tiles share a destination. With 4 columns, a tile
            // at (1, 0) sent to 6 ends at column 2, row 1, so di and dj are both 1 and at t = 0.5
            // it has gone half a cell each way.
            const std::size_t dest = order_[g.tileIndex(i, j)];
            const int di = static_cast<int>(dest % static_cast<std::size_t>(cols)) - i;
            const int dj = static_cast<int>(dest / static_cast<std::size_t>(cols)) - j;
            // At exactly t = 1 the destination's own quad is used, so the tiles meet without
            // rounding gaps. An eased t just above 1 takes the offset path and overshoots.
            g.setTile(
                i, j,
                t == 1.0
                    ? g.originalTile(static_cast<int>(dest) % cols, static_cast<int>(dest) / cols)
                    : offsetQuad(g.originalTile(i, j), static_cast<float>(di * cell.x * t),
                                 static_cast<float>(dj * cell.y * t), 0));
        }
}

FadeOutTRTiles* FadeOutTRTiles::create(float d, GridSize s) {
    return adopt(new FadeOutTRTiles(d, s));
}

// Returns the share of its size a tile keeps; the front n moves from the bottom left corner to the
// top right. On 6 x 4 tiles at t = 0.5, n is 5: a tile with i + j = 4 keeps 0.8^6, about 0.26, and
// one with i + j = 5 is still whole. The test on n avoids dividing by zero at the start and covers
// a negative eased t.
double FadeOutTRTiles::remaining(int i, int j, double t) const {
    const GridSize s = getGridSize();
    const double n = (s.columns + s.rows) * t;
    if (n <= 0)
        return 1;
    return math::pow((i + j) / n, 6);
}

Quad3 FadeOutTRTiles::shrink(const Quad3& o, double fraction) const {
    // Scales x and y about the tile's centre; z is left as it is.
    const float cx = (o.bl.x + o.tr.x) / 2, cy = (o.bl.y + o.tr.y) / 2;
    const auto k = static_cast<float>(fraction);
    Quad3 q = o;
    for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->x = cx + (v->x - cx) * k;
        v->y = cy + (v->y - cy) * k;
    }
    return q;
}

void FadeOutTRTiles::apply(GridBase& g, double t) {
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns(); ++i) {
            const double left = remaining(i, j, t);
            const Quad3& o = g.originalTile(i, j);
            // remaining() exceeds 1 for tiles the front has not reached, so those take the
            // original quad; scaling by it would enlarge them. The other fade-outs here differ in
            // remaining(), and the upward one in shrink() too.
            g.setTile(i, j, left <= 0 ? collapsed(o) : left < 1 ? shrink(o, left) : o);
        }
}

FadeOutBLTiles* FadeOutBLTiles::create(float d, GridSize s) {
    return adopt(new FadeOutBLTiles(d, s));
}

double FadeOutBLTiles::remaining(int i, int j, double t) const {
    const GridSize s = getGridSize();
    const double n = (s.columns + s.rows) * t;
    if (n <= 0)
        return 1;
    // Counts cells from the top right corner instead, so that corner goes first: on 6 x 4 tiles,
    // (5, 3) gives 0 and (0, 0) gives 8.
    return math::pow(((s.columns - 1 - i) + (s.rows - 1 - j)) / n, 6);
}

FadeOutUpTiles* FadeOutUpTiles::create(float d, GridSize s) {
    return adopt(new FadeOutUpTiles(d, s));
}

double FadeOutUpTiles::remaining(int, int j, double t) const {
    // Only the row counts, so a whole row shrinks together, starting with row 0. With 10 rows at t
    // = 0.5, row 4 keeps about 0.26 of its height.
    const double n = getGridSize().rows * t;
    if (n <= 0)
        return 1;
    return math::pow(j / n, 6);
}

Quad3 FadeOutUpTiles::shrink(const Quad3& o, double fraction) const {
    // Only the height shrinks; tiles keep their full width, so a row closes like a slat without
    // gaps between its columns.
    const float cy = (o.bl.y + o.tr.y) / 2;
    const auto k = static_cast<float>(fraction);
    Quad3 q = o;
    for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr})
        v->y = cy + (v->y - cy) * k;
    return q;
}

FadeOutDownTiles* FadeOutDownTiles::create(float d, GridSize s) {
    return adopt(new FadeOutDownTiles(d, s));
}

double FadeOutDownTiles::remaining(int, int j, double t) const {
    const int rows = getGridSize().rows;
    const double n = rows * t;
    if (n <= 0)
        return 1;
    // Rows are counted from the top, so the top row gives 0 and vanishes first.
    return math::pow((rows - 1 - j) / n, 6);
}

TurnOffTiles* TurnOffTiles::create(float d, GridSize s) {
    return adopt(new TurnOffTiles(d, s, false, 0));
}

TurnOffTiles* TurnOffTiles::create(float d, GridSize s, unsigned seed) {
    return adopt(new TurnOffTiles(d, s, true, seed));
}

void TurnOffTiles::startWithTarget(Node* target) {
    GridAction::startWithTarget(target);
    const GridBase* g = getGrid();
    // Without a given seed, one is drawn from the action's own generator, which must come after
    // the base start that may reseed it. With a given seed each run switches tiles off in the same
    // order.
    const std::uint64_t seed = seeded_ ? seed_ : random().next();
    order_ = permutation(g->tiles().size(), seed);
}

void TurnOffTiles::apply(GridBase& g, double t) {
    const std::size_t total = order_.size();
    // The first `off` entries of order_ are dark: 20 tiles at t = 0.33 give 6. The lower bound
    // matters because converting a negative double to an unsigned type is undefined.
    const auto off =
        t >= 1.0
            ? total
            : static_cast<std::size_t>(std::max(0.0, std::floor(t * static_cast<double>(total))));
    // Every tile is written on each update, also the lit ones, so tiles come back when an easing
    // curve lets t fall.
    for (std::size_t k = 0; k < total; ++k) {
        const std::size_t index = order_[k];
        const int i = static_cast<int>(index % static_cast<std::size_t>(g.columns()));
        const int j = static_cast<int>(index / static_cast<std::size_t>(g.columns()));
        const Quad3& o = g.originalTile(i, j);
        g.setTile(i, j, k < off ? collapsed(o) : o);
    }
}

WavesTiles3D* WavesTiles3D::create(float d, GridSize s, unsigned waves, float amplitude) {
    return adopt(new WavesTiles3D(d, s, waves, amplitude));
}

void WavesTiles3D::apply(GridBase& g, double t) {
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns(); ++i) {
            const Quad3& o = g.originalTile(i, j);
            // One z, taken from the bottom left corner, serves the whole tile, so tiles rise and
            // sink flat instead of bending with the wave.
            const auto z = static_cast<float>(
                math::sin(phase(t, waves_) + (o.bl.x + o.bl.y) * 0.01) * amplitude_ * envelope(t));
            g.setTile(i, j, offsetQuad(o, 0, 0, z));
        }
}

JumpTiles3D* JumpTiles3D::create(float d, GridSize s, unsigned jumps, float amplitude) {
    return adopt(new JumpTiles3D(d, s, jumps, amplitude));
}

void JumpTiles3D::apply(GridBase& g, double t) {
    // The sine starts and ends a whole number of periods at zero, so no envelope is needed. Tiles
    // alternate like a chessboard: with 1 jump at t = 0.25, even ones are at +amplitude and odd
    // ones at -amplitude.
    const auto up = static_cast<float>(math::sin(phase(t, jumps_)) * amplitude_);
    for (int j = 0; j < g.rows(); ++j)
        for (int i = 0; i < g.columns(); ++i)
            g.setTile(i, j, offsetQuad(g.originalTile(i, j), 0, 0, (i + j) % 2 == 0 ? up : -up));
}

// The cap is applied while the count is still unsigned, so a huge value cannot turn negative in
// the conversion to int.
SplitRows::SplitRows(float d, unsigned rows)
    : GridAction(d, {1, static_cast<int>(std::min(rows, 256u))}, GridBase::Kind::Tiles) {}

SplitRows* SplitRows::create(float d, unsigned rows) {
    return adopt(new SplitRows(d, rows));
}

void SplitRows::apply(GridBase& g, double t) {
    const double w = g.area().width;
    for (int j = 0; j < g.rows(); ++j) {
        // Even rows slide right and odd ones left, each by the full width at t = 1, which takes
        // them just out of the area; with a width of 768, t = 0.5 shifts them by 384.
        const double dir = j % 2 == 0 ? 1.0 : -1.0;
        g.setTile(0, j, offsetQuad(g.originalTile(0, j), static_cast<float>(dir * w * t), 0, 0));
    }
}

SplitCols::SplitCols(float d, unsigned columns)
    : GridAction(d, {static_cast<int>(std::min(columns, 256u)), 1}, GridBase::Kind::Tiles) {}

SplitCols* SplitCols::create(float d, unsigned columns) {
    return adopt(new SplitCols(d, columns));
}

void SplitCols::apply(GridBase& g, double t) {
    const double h = g.area().height;
    for (int i = 0; i < g.columns(); ++i) {
        // Even columns move towards larger y and odd ones towards smaller y, by the full height at
        // t = 1.
        const double dir = i % 2 == 0 ? 1.0 : -1.0;
        g.setTile(i, 0, offsetQuad(g.originalTile(i, 0), 0, static_cast<float>(dir * h * t), 0));
    }
}

} // namespace eng
