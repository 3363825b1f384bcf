#pragma once
// Wrappers of the grid effects: timed actions that bend or break up a node's image.
//
// Every wrapper takes the duration first, then the grid as two integers (columns, rows), then
// the effect's own parameters in the order the effect names them; the splits take only a count:
//
//     // the title's play button: a liquid ripple for 1 s over 5 x 5 cells, 2 waves, amplitude 7
//     Play_Button->applyAction(ZEBLiquid::applyLiquid(1.0f, 5, 5, 2, 7));
//     Ear->applyAction(ZEBRipple3D::applyRipple3D(2.0f, 16, 12, 50, 50, 240, 4, 60));
//
// Centres (ripple, twirl, lens) and amplitudes are in the node's own units. When an effect ends
// the node is drawn plainly again. Effects with a random look draw from their own stream, seeded
// from the engine's random source, so a replay looks the same.
//
// Lifetime rule: the effect is autoreleased like every action; it owns its grid while it runs.

#include "engine/actions_grid.h"

class ZEBShaky3D {
public:
    /// Every vertex jitters by up to `range` (in depth too with shakeZ).
    static eng::Shaky3D* applyShaky3D(float duration, int columns, int rows, int range,
                                      bool shakeZ);
};

class ZEBWaves3D {
public:
    /// Waves of depth running diagonally over the image.
    static eng::Waves3D* applyWaves3D(float duration, int columns, int rows, unsigned waves,
                                      float amplitude);
};

class ZEBFlipX3D {
public:
    /// Half a turn about the vertical axis, ending mirrored.
    static eng::FlipX3D* applyFlipX3D(float duration);
};

class ZEBFlipY3D {
public:
    /// Half a turn about the horizontal axis, ending mirrored.
    static eng::FlipY3D* applyFlipY3D(float duration);
};

class ZEBRipple3D {
public:
    /// Circular waves around (x, y), fading out toward the radius.
    static eng::Ripple3D* applyRipple3D(float duration, int columns, int rows, float x, float y,
                                        float radius, unsigned waves, float amplitude);
};

class ZEBLiquid {
public:
    /// The inside of the image wobbles like liquid; the border stays put.
    static eng::Liquid* applyLiquid(float duration, int columns, int rows, unsigned waves,
                                    float amplitude);
};

class ZEBWaves {
public:
    /// Flat waves: columns up and down (horizontal), rows sideways (vertical).
    static eng::Waves* applyWaves(float duration, int columns, int rows, unsigned waves,
                                  float amplitude, bool horizontal, bool vertical);
};

class ZEBTwirl {
public:
    /// The image twists around (x, y).
    static eng::Twirl* applyTwirl(float duration, int columns, int rows, float x, float y,
                                  unsigned twirls, float amplitude);
};

class ZEBLens3D {
public:
    /// A magnifying lens of the radius over (x, y).
    static eng::Lens3D* applyLens3D(float duration, int columns, int rows, float x, float y,
                                    float radius);
};

class ZEBShakyTiles3D {
public:
    /// Every tile corner jitters by up to `range`.
    static eng::ShakyTiles3D* applyShakyTiles3D(float duration, int columns, int rows, int range,
                                                bool shakeZ);
};

class ZEBShatteredTiles3D {
public:
    /// Tile corners jump once by up to `range` and stay there.
    static eng::ShatteredTiles3D* applyShatteredTiles3D(float duration, int columns, int rows,
                                                        int range, bool shatterZ);
};

class ZEBShuffleTiles {
public:
    /// Tiles glide to places shuffled from the seed.
    static eng::ShuffleTiles* applyShuffleTiles(float duration, int columns, int rows,
                                                unsigned seed);
};

class ZEBFadeOutTRTiles {
public:
    /// Tiles shrink away in a sweep ending at the top-right corner.
    static eng::FadeOutTRTiles* applyFadeOutTRTiles(float duration, int columns, int rows);
};

class ZEBFadeOutBLTiles {
public:
    /// The same sweep ending at the bottom-left corner.
    static eng::FadeOutBLTiles* applyFadeOutBLTiles(float duration, int columns, int rows);
};

class ZEBFadeOutUpTiles {
public:
    /// Rows shrink away from the bottom up.
    static eng::FadeOutUpTiles* applyFadeOutUpTiles(float duration, int columns, int rows);
};

class ZEBFadeOutDownTiles {
public:
    /// Rows shrink away from the top down.
    static eng::FadeOutDownTiles* applyFadeOutDownTiles(float duration, int columns, int rows);
};

class ZEBTurnOffTiles {
public:
    /// Tiles switch off one by one in a random order.
    static eng::TurnOffTiles* applyTurnOffTiles(float duration, int columns, int rows);
};

class ZEBWavesTiles3D {
public:
    /// Tiles rise and sink in waves.
    static eng::WavesTiles3D* applyWavesTiles3D(float duration, int columns, int rows,
                                                unsigned waves, float amplitude);
};

class ZEBJumpTiles3D {
public:
    /// Tiles jump toward and away from the viewer, neighbours in opposite phase.
    static eng::JumpTiles3D* applyJumpTiles3D(float duration, int columns, int rows, unsigned jumps,
                                              float amplitude);
};

class ZEBSplitRows {
public:
    /// The image splits into rows sliding out alternately right and left.
    static eng::SplitRows* applySplitRows(float duration, unsigned rows);
};

class ZEBSplitCols {
public:
    /// The image splits into columns sliding out alternately up and down.
    static eng::SplitCols* applySplitCols(float duration, unsigned columns);
};
