#include "test_actions_fixture.h"

#include "engine/actions_ease.h"
#include "engine/actions_interval.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(Ease, CurvesAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        EaseCurve curve;
        double param;
        double middle; // f(0.5)
    };
    const Case cases[] = {
        {"in 2", EaseCurve::In, 2, 0.25},
        {"out 2", EaseCurve::Out, 2, std::sqrt(0.5)},
        {"out 0.2", EaseCurve::Out, 0.2, std::pow(0.5, 0.2)},
        {"out 5, the same curve as 0.2", EaseCurve::Out, 5, std::pow(0.5, 0.2)},
        {"in-out 3", EaseCurve::InOut, 3, 0.5},
        {"back in", EaseCurve::BackIn, 0, -0.0876975},
        {"back out", EaseCurve::BackOut, 0, 1.0876975},
        {"back in-out", EaseCurve::BackInOut, 0, 0.5},
        {"elastic in", EaseCurve::ElasticIn, 0.3, -0.015625},
        {"elastic out", EaseCurve::ElasticOut, 0.3, 1.015625},
        {"elastic in-out", EaseCurve::ElasticInOut, 0.3, 0.5},
        {"bounce in", EaseCurve::BounceIn, 0, 0.234375},
        {"bounce out", EaseCurve::BounceOut, 0, 0.765625},
        {"bounce in-out", EaseCurve::BounceInOut, 0, 0.5},
        {"linear", EaseCurve::Linear, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ease(c.curve, 0.0, c.param), 0.0);
        EXPECT_EQ(ease(c.curve, 1.0, c.param), 1.0) << "exactly, so actions end on their values";
        EXPECT_NEAR(ease(c.curve, 0.5, c.param), c.middle, 1e-6);
    }
    // Rates that are not positive numbers, and times an outer curve swung outside 0..1,
    // give numbers, never NaN.
    for (double rate : {0.0, -2.0, std::nan("")})
        EXPECT_TRUE(std::isfinite(ease(EaseCurve::Out, 0.3, rate)));
    for (double t : {-0.2, 1.3})
        for (EaseCurve curve : {EaseCurve::In, EaseCurve::InOut, EaseCurve::BounceOut})
            EXPECT_TRUE(std::isfinite(ease(curve, t, 2.5)));
}

// Ease-out ends slowly at every rate the game uses, as the panel buttons need: most of the way
// is covered in the first half, and the last tenth moves less than the first.
TEST(Ease, OutEndsSlowlyAtTheGamesRates) {
    for (double rate : {0.2, 0.3, 0.4, 2.0}) {
        SCOPED_TRACE(rate);
        EXPECT_GT(ease(EaseCurve::Out, 0.5, rate), 0.7);
        const double first = ease(EaseCurve::Out, 0.1, rate);
        const double last = 1.0 - ease(EaseCurve::Out, 0.9, rate);
        EXPECT_LT(last, first);
    }
}

class EasedActions : public testing::LiveScene {};

TEST_F(EasedActions, TheElasticAndBounceBasesLeaveTheMotionLinear) {
    const std::function<FiniteTimeAction*(FiniteTimeAction*)> wrappers[] = {
        [](FiniteTimeAction* a) { return EaseElastic::create(a); },
        [](FiniteTimeAction* a) { return EaseElastic::create(a, 0.45f); },
        [](FiniteTimeAction* a) { return EaseBounce::create(a); },
    };
    for (const auto& wrap : wrappers) {
        node_->setPosition({0, 0});
        node_->runAction(wrap(MoveTo::create(1, {120, 0})));
        for (int quarter = 1; quarter <= 4; ++quarter) {
            run(0.25);
            EXPECT_NEAR(node_->getPositionX(), 30 * quarter, 1e-3);
        }
    }
}

TEST_F(EasedActions, EasingsOvershootInTheMiddleAndStillLandOnTheEnd) {
    // Back-out: the tool button glides home past its place and settles on it.
    node_->runAction(EaseBackOut::create(MoveTo::create(0.3f, {475, 96})));
    float farthest = 0;
    for (int i = 0; i < 18; ++i) {
        step(testing::kFrame);
        farthest = std::max(farthest, node_->getPositionX());
    }
    EXPECT_GT(farthest, 475);
    EXPECT_EQ(node_->getPosition(), Vec2(475, 96));

    // An ease inside an ease that swings below 0 stays a number and ends on the value.
    node_->runAction(EaseBackIn::create(EaseIn::create(ScaleTo::create(0.5f, 2), 2.5f)));
    run(0.25);
    EXPECT_TRUE(std::isfinite(node_->getScale()));
    run(0.25);
    EXPECT_EQ(node_->getScale(), 2);
}

TEST_F(EasedActions, CompositesUnderSwingingCurvesEndOnTheirSum) {
    // Curves that pass 1 or swing back over a boundary between parts: no part may restart
    // from where it ended, or relative moves would drift off their sum.
    // Many short parts, so that the swings cross boundaries.
    const std::function<FiniteTimeAction*()> bodies[] = {
        [] {
            std::vector<FiniteTimeAction*> parts;
            for (int i = 0; i < 10; ++i)
                parts.push_back(MoveBy::create(0.1f, {2, 0}));
            return Sequence::create(parts);
        },
        [] {
            return Repeat::create(MoveBy::create(0.1f, {2, 0}), 10);
        },
        [] {
            return Spawn::create({MoveBy::create(1, {20, 0}), FadeTo::create(0.3f, 0)});
        },
    };
    for (const auto& body : bodies) {
        for (EaseCurve curve :
             {EaseCurve::BackOut, EaseCurve::ElasticOut, EaseCurve::ElasticIn,
              EaseCurve::ElasticInOut, EaseCurve::BackInOut, EaseCurve::BounceIn}) {
            node_->setPosition({0, 0});
            node_->runAction(ActionEase::create(body(), curve, kDefaultElasticPeriod));
            run(1);
            EXPECT_EQ(node_->getPositionX(), 20);
        }
    }
}

} // namespace
} // namespace eng
