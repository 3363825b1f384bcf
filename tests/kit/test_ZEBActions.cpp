// The action wrappers on a live sprite, stepped at 1/60 s.
#include "kit/ZEBActionEase.h"
#include "kit/ZEBActionInstant.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBImage.h"
#include "kit_fixture.h"

#include <vector>

namespace {

// Target of the call actions, with one list for each callback signature. Done gets no sender, so
// it notes the director's time instead.
struct Screen : eng::Layer {
    std::vector<double> calls;
    std::vector<eng::Node*> nodes;
    std::vector<ZEBImage*> images;
    void Done() { calls.push_back(eng::Director::instance().totalTime()); }
    void DoneNode(eng::Node* node) { nodes.push_back(node); }
    void DoneImage(ZEBImage* image) { images.push_back(image); }
};

} // namespace

class ActionTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        writePng("s.png", 10, 10);
        image = ZEBImage::imageAdd(layer, "s.png", 0, 0);
    }
    ZEBImage* image = nullptr;
};

TEST_F(ActionTest, ASequenceCountsAsOneRunningAction) {
    image->applyAction(ZEBSequence::applySequence(ZEBMoveTo::applyMove(0.2f, 100, 0),
                                                  ZEBDelayTime::applyDelayTime(0.2f),
                                                  ZEBFadeOut::applyFadeOut(0.2f), nullptr));
    // The three parts are nested in one action, so the count is 1, not 3. It is still 1 at 0.3 s,
    // when the move is over and the delay is running.
    EXPECT_EQ(image->fetchRunAction(), 1);
    advance(0.3);
    EXPECT_EQ(image->fetchRunAction(), 1);
    image->applyAction(ZEBRotateBy::applyRotate(1, 90));
    EXPECT_EQ(image->fetchRunAction(), 2);
    // At 0.7 s the 0.6 s sequence is done, while the rotation, started at 0.3 s, is only 0.4 s
    // into its 1 s. That leaves one action.
    advance(0.4);
    EXPECT_EQ(image->fetchRunAction(), 1);
    EXPECT_EQ(image->getOpacity(), 0);
}

TEST_F(ActionTest, CompositeDurations) {
    // Each call makes a new action, so the cases below do not share a move or a wait. The two
    // array cases are the exception: both read the same parts.
    auto move = [] { return ZEBMoveBy::applyMove(0.2f, 10, 0); };
    auto wait = [] { return ZEBDelayTime::applyDelayTime(0.5f); };
    ZEBArray* parts = new ZEBArray();
    parts->setObject(move());
    parts->setObject(wait());
    struct Case {
        const char* what;
        eng::FiniteTimeAction* action;
        float seconds;
    };
    // With a move of 0.2 s and a wait of 0.5 s, a sequence adds up to 0.7 s, a spawn lasts as long
    // as its longer part, 0.5 s, and three repeats of the move take 0.6 s. In the last case the
    // null ends the argument list, so the wait behind it is not counted.
    const Case cases[] = {
        {"applySequence", ZEBSequence::applySequence(move(), wait(), nullptr), 0.7f},
        {"sequence of two", ZEBSequence::applyWithTwoActions(move(), wait()), 0.7f},
        {"sequence of array", ZEBSequence::applyWithArray(parts), 0.7f},
        {"applySpawn", ZEBSpawn::applySpawn(move(), wait(), nullptr), 0.5f},
        {"spawn of two", ZEBSpawn::applyWithTwoActions(move(), wait()), 0.5f},
        {"spawn of array", ZEBSpawn::applyWithArray(parts), 0.5f},
        {"repeat 3", ZEBRepeat::applyRepeat(move(), 3), 0.6f},
        {"after a null", ZEBSequence::applySequence(move(), nullptr, wait()), 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.action->getDuration(), c.seconds, 1e-6) << c.what;
    // The array came from new, so the test holds a reference of its own and gives it up once the
    // durations are read.
    parts->release();

    // Run, a spawn of 0.2 s and 0.5 s is over after 0.5 s, not before.
    image->applyAction(ZEBSpawn::applySpawn(ZEBMoveBy::applyMove(0.2f, 10, 0),
                                            ZEBScaleTo::applyScale(0.5f, 2), nullptr));
    // The move has finished at x = 10, but the scale has 0.05 s to go and keeps the spawn running.
    advance(0.45);
    EXPECT_EQ(image->fetchRunAction(), 1);
    EXPECT_FLOAT_EQ(image->fetchPositionX(), 10);
    advance(0.05);
    EXPECT_EQ(image->fetchRunAction(), 0);
    EXPECT_FLOAT_EQ(image->fetchScale(), 2);
}

TEST_F(ActionTest, SequenceRunsItsPartsOneAfterTheOther) {
    image->applyAction(ZEBSequence::applySequence(ZEBMoveTo::applyMove(0.5f, 100, 0),
                                                  ZEBMoveTo::applyMove(0.5f, 100, 100), nullptr));
    // Halfway through the first move x is 50, and y is still 0 because the second has not begun.
    advance(0.25);
    EXPECT_NEAR(image->fetchPositionX(), 50, 1e-3);
    EXPECT_FLOAT_EQ(image->fetchPositionY(), 0);
    // 0.75 s is 0.25 s into the second move: x rests at 100 and y is halfway.
    advance(0.5);
    EXPECT_FLOAT_EQ(image->fetchPositionX(), 100);
    EXPECT_NEAR(image->fetchPositionY(), 50, 1e-3);
    advance(0.25);
    EXPECT_EQ(image->fetchPosition(), eng::Vec2(100, 100));
}

TEST_F(ActionTest, ElasticAndBounceBasesStayLinear) {
    using Wrap = eng::FiniteTimeAction* (*)(eng::FiniteTimeAction*);
    // The lambdas give wrappers with different argument lists and return types one signature.
    // Their explicit return type is needed for the conversion to Wrap.
    const std::pair<const char*, Wrap> wrappers[] = {
        {"EaseElastic",
         [](eng::FiniteTimeAction* a) -> eng::FiniteTimeAction* {
             return ZEBEaseElastic::applyEaseElastic(a);
         }},
        {"EaseElastic(period)",
         [](eng::FiniteTimeAction* a) -> eng::FiniteTimeAction* {
             return ZEBEaseElastic::applyEaseElastic(a, 0.45f);
         }},
        {"EaseBounce",
         [](eng::FiniteTimeAction* a) -> eng::FiniteTimeAction* {
             return ZEBEaseBounce::applyEaseBounce(a);
         }},
    };
    for (const auto& [name, wrap] : wrappers) {
        // Each round ends at x = 120, the target of the next absolute move. Without this reset the
        // image would have nowhere to go.
        image->applyPosition(0, 0);
        image->applyAction(wrap(ZEBMoveTo::applyMove(1, 120, 0)));
        for (int quarter = 1; quarter <= 4; ++quarter) {
            advance(0.25);
            // Linear travel over 120 units in 1 s passes 30, 60, 90 and 120 at the quarters.
            EXPECT_NEAR(image->fetchPositionX(), 30 * quarter, 1e-3) << name << " at " << quarter;
        }
        EXPECT_EQ(image->fetchRunAction(), 0) << name;
    }

    // The rate ease really reshapes time (so the check above can tell linear from not).
    image->applyPosition(0, 0);
    image->applyAction(ZEBEaseOut::applyEaseOut(ZEBMoveTo::applyMove(1, 120, 0), 0.5f));
    advance(0.25);
    // Linear motion would be at 30 here. The check asks only for a clear distance from that and
    // does not fix the exact curve.
    EXPECT_GT(std::abs(image->fetchPositionX() - 30), 1.0f);
}

TEST_F(ActionTest, CallActionsReachTheScreen) {
    auto* screen = eng::makeAutoreleased<Screen>();
    screen->init();
    layer->addChild(screen);
    image->applyAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(0.5f), ZEBCallFunc::create(screen, &Screen::Done),
        ZEBCallFuncN::create(screen, &Screen::DoneNode),
        ZEBCallFuncN::create(screen, &Screen::DoneImage), nullptr));
    advance(0.45);
    EXPECT_TRUE(screen->calls.empty());
    advance(0.1);
    ASSERT_EQ(screen->calls.size(), 1u);
    // The recorded time is the director's total, so 0.5 is right only if that clock stood at zero
    // when the sequence began. The tolerance is one frame plus rounding.
    EXPECT_NEAR(screen->calls[0], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(screen->nodes, std::vector<eng::Node*>{image});
    EXPECT_EQ(screen->images, std::vector<ZEBImage*>{image});
}
