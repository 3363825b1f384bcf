/*
 * Turns plain numbers into the arguments of the engine's grid effects. Columns and rows are packed
 * into a GridSize by one shared helper, a centre given as x and y becomes a braced point, and the
 * remaining values go through unchanged. Each call returns the effect's own type, so a caller can
 * reach its specific members without a cast. No state is kept between calls.
 */
#include "kit/ZEBActionGrid.h"

namespace {

// Fills the fields by position, columns first; swapping them would turn a grid of 16 columns by 12
// rows into 12 by 16. The counts are passed on as they come.
eng::GridSize grid(int columns, int rows) {
    return {columns, rows};
}

} // namespace

// The range comes before the flag, and int and bool convert silently: passing true, 4 instead of
// 4, true would compile and give a range of 1.
eng::Shaky3D* ZEBShaky3D::applyShaky3D(float duration, int columns, int rows, int range,
                                       bool shakeZ) {
    return eng::Shaky3D::create(duration, grid(columns, rows), range, shakeZ);
}

// The wave count is unsigned, so a negative argument would wrap to a huge count. It also converts
// to and from float, so a swapped pair compiles: 2 waves of amplitude 7 would become 7 waves of
// amplitude 2.
eng::Waves3D* ZEBWaves3D::applyWaves3D(float duration, int columns, int rows, unsigned waves,
                                       float amplitude) {
    return eng::Waves3D::create(duration, grid(columns, rows), waves, amplitude);
}

eng::FlipX3D* ZEBFlipX3D::applyFlipX3D(float duration) {
    return eng::FlipX3D::create(duration);
}

eng::FlipY3D* ZEBFlipY3D::applyFlipY3D(float duration) {
    return eng::FlipY3D::create(duration);
}

// For 2, 16, 12, 50, 50, 240, 4, 60 the effect lasts 2 s on 16 x 12 cells, centred at (50, 50)
// with radius 240, using 4 waves of amplitude 60.
eng::Ripple3D* ZEBRipple3D::applyRipple3D(float duration, int columns, int rows, float x, float y,
                                          float radius, unsigned waves, float amplitude) {
    return eng::Ripple3D::create(duration, grid(columns, rows), {x, y}, radius, waves, amplitude);
}

eng::Liquid* ZEBLiquid::applyLiquid(float duration, int columns, int rows, unsigned waves,
                                    float amplitude) {
    return eng::Liquid::create(duration, grid(columns, rows), waves, amplitude);
}

// The two flags are independent: true, false moves the columns only, and true, true combines both
// motions.
eng::Waves* ZEBWaves::applyWaves(float duration, int columns, int rows, unsigned waves,
                                 float amplitude, bool horizontal, bool vertical) {
    return eng::Waves::create(duration, grid(columns, rows), waves, amplitude, horizontal,
                              vertical);
}

eng::Twirl* ZEBTwirl::applyTwirl(float duration, int columns, int rows, float x, float y,
                                 unsigned twirls, float amplitude) {
    return eng::Twirl::create(duration, grid(columns, rows), {x, y}, twirls, amplitude);
}

eng::Lens3D* ZEBLens3D::applyLens3D(float duration, int columns, int rows, float x, float y,
                                    float radius) {
    return eng::Lens3D::create(duration, grid(columns, rows), {x, y}, radius);
}

eng::ShakyTiles3D* ZEBShakyTiles3D::applyShakyTiles3D(float duration, int columns, int rows,
                                                      int range, bool shakeZ) {
    return eng::ShakyTiles3D::create(duration, grid(columns, rows), range, shakeZ);
}

eng::ShatteredTiles3D* ZEBShatteredTiles3D::applyShatteredTiles3D(float duration, int columns,
                                                                  int rows, int range,
                                                                  bool shatterZ) {
    return eng::ShatteredTiles3D::create(duration, grid(columns, rows), range, shatterZ);
}

// The caller supplies the seed here, so repeating a seed on the same grid repeats the arrangement;
// applyTurnOffTiles has no such parameter.
eng::ShuffleTiles* ZEBShuffleTiles::applyShuffleTiles(float duration, int columns, int rows,
                                                      unsigned seed) {
    return eng::ShuffleTiles::create(duration, grid(columns, rows), seed);
}

eng::FadeOutTRTiles* ZEBFadeOutTRTiles::applyFadeOutTRTiles(float duration, int columns, int rows) {
    return eng::FadeOutTRTiles::create(duration, grid(columns, rows));
}

eng::FadeOutBLTiles* ZEBFadeOutBLTiles::applyFadeOutBLTiles(float duration, int columns, int rows) {
    return eng::FadeOutBLTiles::create(duration, grid(columns, rows));
}

eng::FadeOutUpTiles* ZEBFadeOutUpTiles::applyFadeOutUpTiles(float duration, int columns, int rows) {
    return eng::FadeOutUpTiles::create(duration, grid(columns, rows));
}

eng::FadeOutDownTiles* ZEBFadeOutDownTiles::applyFadeOutDownTiles(float duration, int columns,
                                                                  int rows) {
    return eng::FadeOutDownTiles::create(duration, grid(columns, rows));
}

eng::TurnOffTiles* ZEBTurnOffTiles::applyTurnOffTiles(float duration, int columns, int rows) {
    return eng::TurnOffTiles::create(duration, grid(columns, rows));
}

eng::WavesTiles3D* ZEBWavesTiles3D::applyWavesTiles3D(float duration, int columns, int rows,
                                                      unsigned waves, float amplitude) {
    return eng::WavesTiles3D::create(duration, grid(columns, rows), waves, amplitude);
}

eng::JumpTiles3D* ZEBJumpTiles3D::applyJumpTiles3D(float duration, int columns, int rows,
                                                   unsigned jumps, float amplitude) {
    return eng::JumpTiles3D::create(duration, grid(columns, rows), jumps, amplitude);
}

// The count stands in for a whole grid, since a split cuts in one direction only: 3 gives three
// full-width strips.
eng::SplitRows* ZEBSplitRows::applySplitRows(float duration, unsigned rows) {
    return eng::SplitRows::create(duration, rows);
}

eng::SplitCols* ZEBSplitCols::applySplitCols(float duration, unsigned columns) {
    return eng::SplitCols::create(duration, columns);
}
