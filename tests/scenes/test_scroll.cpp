// The paged strip: limits and springs, the band, glides, and the menu's tap-versus-drag rule,
// driven through the director's touch dispatch on plain items of known size.
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "kit/ZEBScrollview.h"
#include "scenes/Globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

eng::Director& director() {
    return eng::Director::instance();
}

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setFrameSize(768, 1024);
        director().setDesignResolution(768, 1024, eng::ResolutionPolicy::ExactFit);
        Stage = eng::Scene::create();
        director().runWithScene(Stage);
        step(1);
    }
    void TearDown() override { director().reset(); }

    // A strip of `count` items of the given size; every tap on item i is recorded in Tapped.
    ZEBScroll* strip(int count, eng::Size item, int padding, eng::Vec2 position,
                     SlideDirection direction) {
        auto* items = new ZEBArray();
        for (int i = 0; i < count; ++i) {
            auto* button = new eng::MenuItem();
            button->autorelease();
            button->setContentSize(item);
            button->setAnchorPoint({0.5f, 0.5f});
            button->setTag(i);
            button->setCallback(eng::MenuItem::Handler(
                [this](eng::Ref* sender) {
                    Tapped.push_back(static_cast<eng::Node*>(sender)->getTag());
                    TapY.push_back(getposY);
                },
                eng::CallbackId{}));
            items->setObject(button);
        }
        ZEBScroll* s = ZEBScroll::create(items, padding, position, direction);
        items->release();
        Stage->addChild(s);
        return s;
    }

    // The touch commands deliver one phase of finger 0 and advance one frame.
    void touch(eng::TouchPhase phase, float x, float y) {
        director().handleTouches(phase, {eng::RawTouch{0, {x, 1024 - y}}});
        step(1);
    }
    void down(float x, float y) { touch(eng::TouchPhase::Began, x, y); }
    void move(float x, float y) { touch(eng::TouchPhase::Moved, x, y); }
    void up(float x, float y) { touch(eng::TouchPhase::Ended, x, y); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    void seconds(float s) { step(static_cast<int>(std::lround(s * 60))); }

    eng::Scene* Stage = nullptr;
    std::vector<int> Tapped;
    std::vector<float> TapY;
};

float menuX(ZEBScroll* s) {
    return s->fetchMenu()->getPositionX();
}
float menuY(ZEBScroll* s) {
    return s->fetchMenu()->getPositionY();
}

// Ten items of 100 with padding 10: a row longer than the window, resting at its start.
constexpr eng::Size kItem{100, 50};
constexpr float kRowY = 100; // centre line of the row: the band at touch-down is (75, 125)

TEST_F(ScrollTest, LongRowStartsAtItsStartAndSpringsBackFromBeyondEitherEnd) {
    ZEBScroll* s = strip(10, kItem, 10, {0, kRowY}, SlideHorizontal);
    EXPECT_FLOAT_EQ(s->fetchHalfLength(), 550);
    EXPECT_FLOAT_EQ(menuX(s), 550);
    EXPECT_EQ(s->fetchCount(), 10);

    struct Case {
        float dragBy;   // finger travel, all inside the band
        float springTo; // where the strip rests after the release
    };
    const Case cases[] = {
        {50, 550},   // pulled right past the start (x 600)
        {-332, 218}, // pulled left past the end (x 218 - 0 = 218 exactly: stays)
        {-350, 218}, // x 200: springs to the end
    };
    for (const Case& c : cases) {
        s->fetchMenu()->stopAllActions();
        s->fetchMenu()->setPositionX(550);
        down(400, kRowY);
        // Small steps, so the last one stays under the glide threshold.
        const int steps = 50;
        for (int i = 1; i <= steps; ++i)
            move(400 + c.dragBy * i / steps, kRowY);
        EXPECT_NEAR(menuX(s), 550 + c.dragBy, 0.01f);
        up(400 + c.dragBy, kRowY);
        seconds(0.1f);
        EXPECT_NEAR(menuX(s), c.springTo, 0.01f) << "drag by " << c.dragBy;
    }
}

TEST_F(ScrollTest, ShortRowFlipsBetweenStartAndEndOnEveryRelease) {
    ZEBScroll* s = strip(6, kItem, 10, {0, kRowY}, SlideHorizontal);
    EXPECT_FLOAT_EQ(s->fetchHalfLength(), 330);
    EXPECT_FLOAT_EQ(menuX(s), 330);
    // Any touch-up, even one far from the strip, sends a row shorter than the window to the
    // other end.
    tap(700, 900);
    seconds(0.1f);
    EXPECT_NEAR(menuX(s), 438, 0.01f);
    tap(700, 900);
    seconds(0.1f);
    EXPECT_NEAR(menuX(s), 330, 0.01f);
}

TEST_F(ScrollTest, ColumnRestsBelowTheTopEdgeAndSpringsBackWhenPulledDown) {
    // The shelf's column: five items of 200 with padding 20, longer than the window.
    ZEBScroll* s = strip(5, {200, 200}, 20, {630, 200}, SlideVertical);
    EXPECT_FLOAT_EQ(s->fetchHalfLength(), 550);
    EXPECT_FLOAT_EQ(menuY(s), 1024 - 550);
    tap(300, 500); // a release at rest leaves a long column where it is
    seconds(0.1f);
    EXPECT_FLOAT_EQ(menuY(s), 474);

    down(630, 600);
    for (int i = 1; i <= 20; ++i)
        move(630, 600 - 2.0f * i); // pulled down 40: below the start
    EXPECT_NEAR(menuY(s), 434, 0.01f);
    up(630, 560);
    seconds(0.1f);
    EXPECT_NEAR(menuY(s), 474, 0.01f);

    down(630, 600);
    for (int i = 1; i <= 20; ++i)
        move(630, 600 + 5.0f * i); // pushed up 100: past the end (y 550)
    up(630, 700);
    seconds(0.1f);
    EXPECT_NEAR(menuY(s), 550, 0.01f);
}

TEST_F(ScrollTest, OnlyATouchThatStartsInsideTheBandDrags) {
    ZEBScroll* s = strip(10, kItem, 10, {0, kRowY}, SlideHorizontal);
    // Down at the band's edge (y 125, not strictly inside), then dragged through the band.
    down(400, 125);
    move(380, 100);
    move(360, 100);
    EXPECT_FALSE(s->fetchHeld());
    EXPECT_FLOAT_EQ(menuX(s), 550);
    up(360, 100);

    // Down inside, then out of the band: the strip stops following, the delta keeps growing.
    down(400, 110);
    move(390, 110);
    EXPECT_FLOAT_EQ(menuX(s), 540);
    move(300, 200);
    EXPECT_FLOAT_EQ(menuX(s), 540);
    EXPECT_FLOAT_EQ(s->fetchDelta().x, 90);
    // Lifted outside the wider release band (y 50 to 150): no glide.
    up(300, 200);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(menuX(s), 540);
    EXPECT_FALSE(s->fetchHeld());
    EXPECT_FLOAT_EQ(s->fetchDelta().x, 0);
}

TEST_F(ScrollTest, ALastMoveOfMoreThanTenUnitsGlidesThreeTimesAsFar) {
    ZEBScroll* s = strip(10, kItem, 10, {0, kRowY}, SlideHorizontal);
    struct Case {
        float lastMove;
        float restsAt;
    };
    const Case cases[] = {{-11, 450 - 33}, {-10, 450}, {11, 450 + 33}};
    for (const Case& c : cases) {
        s->fetchMenu()->stopAllActions();
        s->fetchMenu()->setPositionX(450 - c.lastMove);
        down(400 - c.lastMove, kRowY);
        move(400 - c.lastMove, kRowY); // a step of zero first
        move(400, kRowY);              // then the last move
        EXPECT_NEAR(s->fetchDelta().x, -c.lastMove, 0.01f);
        EXPECT_NEAR(menuX(s), 450, 0.01f);
        // Released in the wider band (y 140 is outside the touch-down band but inside this one).
        up(400, 140);
        seconds(0.2f);
        EXPECT_NEAR(menuX(s), c.restsAt, 0.01f) << "last move " << c.lastMove;
    }
}

// The glide's time and length in both directions: with back-out easing the strip is still beyond
// its rest 0.15 s after the release and settles at 0.2 s; a glide of 0.1 s would rest by then,
// one of 0.3 s would not have come back.
TEST_F(ScrollTest, AGlideSettlesAfterAFifthOfASecondInRowsAndColumns) {
    struct Case {
        SlideDirection direction;
        eng::Vec2 down, last; // the finger's down point and its last move (within the band)
        float restsAt;        // the menu along after the glide
    };
    const Case cases[] = {
        {SlideHorizontal, {420, kRowY}, {400, kRowY}, 550 - 20 - 3 * 20},
        {SlideVertical, {630, 600}, {630, 620}, 474 + 20 + 3 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction == SlideHorizontal ? "row" : "column");
        SetUp();
        ZEBScroll* s = c.direction == SlideHorizontal
                           ? strip(10, kItem, 10, {0, kRowY}, SlideHorizontal)
                           : strip(5, {200, 200}, 20, {630, 200}, SlideVertical);
        const auto along = [&] { return c.direction == SlideHorizontal ? menuX(s) : menuY(s); };
        down(c.down.x, c.down.y);
        move(c.last.x, c.last.y);
        up(c.last.x, c.last.y);
        seconds(0.15f);
        EXPECT_GT(std::fabs(along() - c.restsAt), 1) << "settled before 0.2 s";
        seconds(0.05f);
        EXPECT_NEAR(along(), c.restsAt, 0.01f);
    }
}

TEST_F(ScrollTest, AResetReachesTheStartInOneFrame) {
    ZEBScroll* s = strip(10, kItem, 10, {0, kRowY}, SlideHorizontal);
    s->fetchMenu()->setPositionX(300);
    s->resetPosition();
    step(1);
    EXPECT_NEAR(menuX(s), 550, 0.01f);
    // Pages take a tenth of a second, so a reset is not one of them.
    s->moveToNextPage();
    step(3);
    EXPECT_GT(menuX(s), 218 + 1);
}

TEST(ScrollingMenuRule, ActivatesUnlessLiftedFifteenBeyondTheDownPointInTheLastDirection) {
    struct Case {
        float down, lastMove, up;
        bool activates;
    };
    const Case cases[] = {
        {100, 100, 100, true},  // a tap
        {100, 100, 300, true},  // no move at all: always
        {100, 115, 115, false}, // dragged right 15
        {100, 114, 114, true},  // dragged right 14
        {100, 85, 85, false},   // dragged left 15
        {100, 140, 0, true},    // right 40, then released 100 left of the start
        {100, 60, 200, true},   // left 40, then released 100 right of the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZEBScrollingMenu::acceptsRelease(c.down, c.lastMove, c.up), c.activates)
            << c.down << " " << c.lastMove << " " << c.up;
}

// Item k of the ten-item row at rest has its centre at x = 55 + 110 k.
TEST_F(ScrollTest, TapsActivateAndSideDragsDoNot) {
    strip(10, kItem, 10, {0, kRowY}, SlideHorizontal);
    tap(385, kRowY);
    ASSERT_EQ(Tapped, std::vector<int>{3});
    EXPECT_FLOAT_EQ(TapY.back(), kRowY);
    seconds(0.2f);

    // Dragged right 15 and lifted on the same button (the strip carries it along): a scroll.
    down(385, kRowY);
    move(400, kRowY);
    up(400, kRowY);
    EXPECT_EQ(Tapped.size(), 1u);
    seconds(0.2f);

    // Right 40, then lifted 100 left of the down point: the button chosen at the last move
    // is activated, and getposY tells where the finger left the screen.
    down(385, kRowY);
    move(425, kRowY);
    up(285, 110);
    EXPECT_EQ(Tapped, (std::vector<int>{3, 3}));
    EXPECT_FLOAT_EQ(TapY.back(), 110);
}

TEST_F(ScrollTest, TouchOffStopsButtonsAndDragsWhileOffScrollingStopsOnlyTheStrip) {
    ZEBScroll* s = strip(10, kItem, 10, {0, kRowY}, SlideHorizontal);
    s->touchOff(true);
    tap(385, kRowY);
    down(400, kRowY);
    move(380, kRowY);
    up(380, kRowY);
    EXPECT_TRUE(Tapped.empty());
    EXPECT_FLOAT_EQ(menuX(s), 550);

    s->touchOff(false);
    s->offScrolling(true);
    s->fetchMenu()->setPositionX(600); // beyond the start: no spring while scrolling is off
    down(490, kRowY);                  // in the gap between items 3 and 4
    move(480, kRowY);
    up(480, kRowY);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(menuX(s), 600);
    tap(435, kRowY); // item 3 now sits at 435
    EXPECT_EQ(Tapped, std::vector<int>{3});

    s->applyHidden(true);
    tap(435, kRowY); // a hidden menu claims nothing
    EXPECT_EQ(Tapped.size(), 1u);
}

TEST_F(ScrollTest, AnUnknownDirectionShowsNothingAndIgnoresTouches) {
    ZEBScroll* s = strip(3, kItem, 10, {0, kRowY}, static_cast<SlideDirection>(2));
    ASSERT_NE(s->fetchMenu(), nullptr);
    EXPECT_EQ(s->fetchMenu()->getParent(), nullptr);
    EXPECT_EQ(s->getChildrenCount(), 0u);
    tap(384, kRowY);
    s->moveToNextPage();
    step(10);
    EXPECT_TRUE(Tapped.empty());
}

} // namespace
