/*
 * Checks how a progress timer turns midpoint, change rate and percentage into the visible part of
 * a bar, and how it limits out-of-range input. The fixture supplies the engine that the created
 * timers and sprites live in.
 */
#include "engine_fixture.h"

#include "engine/progress_timer.h"

#include <limits>

namespace {
class ProgressTimerTest : public EngineTest {};
} // namespace

TEST_F(ProgressTimerTest, BarShowsTheFractionGrowingFromTheMidpoint) {
    struct Case {
        const char* what;
        eng::Vec2 midpoint, rate;
        float percent;
        eng::Rect visible;
    };
    // On an axis with rate 1 the visible length is percent / 100 and its origin is midpoint * (1 -
    // length): midpoint 1 at 40 % gives 0.6, midpoint 0.5 at 50 % gives 0.25. An axis with rate 0
    // stays fully visible.
    const Case cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 40, {0, 0, 0.4f, 1}},
        {"right to left", {1, 0.5f}, {1, 0}, 40, {0.6f, 0, 0.4f, 1}},
        {"bottom to top", {0.5f, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},
        {"from the centre both ways", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"full", {0, 0}, {1, 0}, 100, {0, 0, 1, 1}},
        {"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
    };
    auto* timer = eng::ProgressTimer::create(eng::Sprite::create());
    timer->setType(eng::ProgressTimer::Type::Bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        const eng::Rect r = timer->barVisibleFraction();
        EXPECT_NEAR(r.origin.x, c.visible.origin.x, 1e-5);
        EXPECT_NEAR(r.origin.y, c.visible.origin.y, 1e-5);
        EXPECT_NEAR(r.size.width, c.visible.size.width, 1e-5);
        EXPECT_NEAR(r.size.height, c.visible.size.height, 1e-5);
    }
}

TEST_F(ProgressTimerTest, PercentageAndParametersAreClamped) {
    auto* timer = eng::ProgressTimer::create(eng::Sprite::create());
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    // NaN compares false with both bounds, so ordinary range comparisons alone would not catch it.
    timer->setPercentage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setMidpoint({-1, 2});
    EXPECT_EQ(timer->getMidpoint(), (eng::Vec2{0, 1}));
    EXPECT_EQ(eng::ProgressTimer::create(nullptr), nullptr);
}
