// Design units on the window: the factors are the window over the design area, per axis.

#include "kit/ZEBScreen.h"

#include "tests/kit/kit_fixture.h"

namespace {

class ZEBScreenTest : public KitTest {};

TEST_F(ZEBScreenTest, FactorsFollowTheWindowAxisByAxis) {
    struct Case {
        eng::Size window;
        eng::Vec2 unit;
        float mean;
    };
    const Case cases[] = {
        {eng::kDesignSize, {1, 1}, 1},   // the game's own window
        {{384, 1024}, {0.5f, 1}, 0.75f}, // narrower: only x shrinks
        {{1536, 512}, {2, 0.5f}, 1.25f}, // the axes apart, so a swap shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + " x " + std::to_string(c.window.height));
        director().setDesignResolution(c.window.width, c.window.height,
                                       eng::ResolutionPolicy::ExactFit);
        EXPECT_EQ(ZEBScreen::unitScale(), c.unit);
        EXPECT_FLOAT_EQ(ZEBScreen::meanScale(), c.mean);
        EXPECT_EQ(ZEBScreen::point({384, 512}), eng::Vec2(384 * c.unit.x, 512 * c.unit.y));
    }
}

} // namespace
