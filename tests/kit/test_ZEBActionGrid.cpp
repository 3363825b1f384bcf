/*
 * Builds grid effects through their wrappers and checks what the engine makes of them. One test
 * only reads back the grid size of each effect, without running it. The other runs a single effect
 * on a live image and follows the image's grid, which must be there in mid-effect and gone once
 * the action has ended.
 */
#include "kit/ZEBActionGrid.h"

#include "engine/grid.h"
#include "kit/ZEBImage.h"
#include "kit_fixture.h"

class GridTest : public KitTest {};

// The wrappers take (columns, rows); a swap would only show as a wrong-looking effect.
TEST_F(GridTest, GridSizeIsColumnsThenRows) {
    // Because 5 and 3 differ, a wrapper that swapped them would report {3, 5} and fail. The name
    // beside each effect goes into the failure message, since the loop would not otherwise tell
    // which wrapper broke.
    const std::pair<const char*, eng::GridAction*> effects[] = {
        {"Shaky3D", ZEBShaky3D::applyShaky3D(1, 5, 3, 4, false)},
        {"Waves3D", ZEBWaves3D::applyWaves3D(1, 5, 3, 2, 10)},
        {"Ripple3D", ZEBRipple3D::applyRipple3D(1, 5, 3, 20, 20, 40, 2, 5)},
        {"Liquid", ZEBLiquid::applyLiquid(1, 5, 3, 2, 7)},
        {"Waves", ZEBWaves::applyWaves(1, 5, 3, 2, 7, true, false)},
        {"Twirl", ZEBTwirl::applyTwirl(1, 5, 3, 20, 20, 1, 2)},
        {"Lens3D", ZEBLens3D::applyLens3D(1, 5, 3, 20, 20, 10)},
        {"ShakyTiles3D", ZEBShakyTiles3D::applyShakyTiles3D(1, 5, 3, 4, false)},
        {"ShatteredTiles3D", ZEBShatteredTiles3D::applyShatteredTiles3D(1, 5, 3, 4, false)},
        {"ShuffleTiles", ZEBShuffleTiles::applyShuffleTiles(1, 5, 3, 7)},
        {"FadeOutTRTiles", ZEBFadeOutTRTiles::applyFadeOutTRTiles(1, 5, 3)},
        {"FadeOutBLTiles", ZEBFadeOutBLTiles::applyFadeOutBLTiles(1, 5, 3)},
        {"FadeOutUpTiles", ZEBFadeOutUpTiles::applyFadeOutUpTiles(1, 5, 3)},
        {"FadeOutDownTiles", ZEBFadeOutDownTiles::applyFadeOutDownTiles(1, 5, 3)},
        {"TurnOffTiles", ZEBTurnOffTiles::applyTurnOffTiles(1, 5, 3)},
        {"WavesTiles3D", ZEBWavesTiles3D::applyWavesTiles3D(1, 5, 3, 2, 5)},
        {"JumpTiles3D", ZEBJumpTiles3D::applyJumpTiles3D(1, 5, 3, 2, 5)},
    };
    for (const auto& [name, effect] : effects)
        EXPECT_EQ(effect->getGridSize(), (eng::GridSize{5, 3})) << name;
}

TEST_F(GridTest, EffectBendsTheImageWhileItRuns) {
    writePng("play.png", 64, 64);
    ZEBImage* button = ZEBImage::imageAdd(layer, "play.png", 384, 373);
    button->applyAction(ZEBLiquid::applyLiquid(1.0f, 5, 5, 2, 7));
    advance(0.5);
    // A fatal check, because the next line dereferences the grid.
    ASSERT_NE(button->grid(), nullptr);
    EXPECT_EQ(button->grid()->columns(), 5);
    // The clock is now at 0.5 + 0.6 = 1.1 s, past the effect's 1 s.
    advance(0.6);
    EXPECT_EQ(button->fetchRunAction(), 0);
    EXPECT_EQ(button->grid(), nullptr) << "the plain look did not come back";
}
