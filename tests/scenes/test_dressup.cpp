// The dress-up scene: what its scripts cannot reach (thumbnails the strips never make, the
// closing line in every order of the three kinds) and the pinch's arithmetic as a table.

#include "tests/scenes/test_play_fixture.h"

#include "kit/ZEBButtonImage.h"
#include "scenes/PlayArea_4.h"

using playtest::PlayFixture;

namespace {

constexpr eng::Vec2 kTattooPlace{542.797791f, 377.138031f};
constexpr const char* kClosing[] = {"Doctor you made me look gorgeous.m4a", "I look Stunning.m4a"};

class DressupTest : public PlayFixture {
protected:
    void SetUp() override { start(3, &PlayArea_4::scene); }

    PlayArea_4& dress() {
        PlayArea_4* p = layer<PlayArea_4>();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // A thumbnail as a strip would hand it to the scene: a button tagged with its number.
    static ZEBButtonImage* thumb(int tag) {
        ZEBButtonImage* button = ZEBButtonImage::imageAdd("Tatto_thumbs0.png", "Tatto_thumbs0.png");
        button->applyTag(tag);
        return button;
    }

    void ring(int tag) {
        dress().EarRingAction(thumb(tag));
        frames(1);
    }
    void tattoo(int tag) {
        dress().TattooAction(thumb(tag));
        frames(1);
    }
    // The ear panel opened, ear thumbnail n tapped, the panel closed again.
    void ear(int n) {
        tap(centre(dress().Ears_Button));
        wait(0.6f);
        const eng::Node* t = dress().Ear_Thumbs[static_cast<std::size_t>(n)];
        // Hit areas are the thumbnails' boxes in their layer, without its offset.
        tap(centre(t));
        tap(centre(dress().Close_Button));
        wait(0.6f);
    }

    // Two fingers in one set, finger 0 first; each delivers and runs one frame.
    void pair(eng::TouchPhase phase, eng::Vec2 a, eng::Vec2 b) {
        director().handleTouches(
            phase, {eng::RawTouch{0, {a.x, 1024 - a.y}}, eng::RawTouch{1, {b.x, 1024 - b.y}}});
        frames(1);
    }

    int closingLines() const { return rec.count(kClosing[0]) + rec.count(kClosing[1]); }
};

} // namespace

TEST_F(DressupTest, ThumbnailsOutsideTheStripsChangeNothing) {
    wait(2.2f);
    rec.clear();
    for (int tag : {-1, 15, 99}) {
        SCOPED_TRACE(tag);
        ring(tag);
        tattoo(tag);
        EXPECT_EQ(dress().Current_Ring, -1);
        EXPECT_EQ(dress().Current_Tattoo, -1);
    }
    dress().EarRingAction(nullptr);
    dress().TattooAction(nullptr);
    frames(1);
    EXPECT_EQ(rec.count("Ear ring.m4a") + rec.count("Sticker.m4a") + rec.count("Button.m4a"), 0);
    EXPECT_FALSE(dress().Ring_Used || dress().Tattoo_Used);
}

TEST_F(DressupTest, ClosingLineOnceAfterTheThirdKindInAnyOrder) {
    enum Kind { Ring, Ear, Tattoo };
    const Kind orders[][3] = {{Ring, Ear, Tattoo}, {Tattoo, Ring, Ear}, {Ear, Tattoo, Ring}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0] * 100 + order[1] * 10 + order[2]);
        start(3, &PlayArea_4::scene);
        wait(2.2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(closingLines(), 0) << "before kind " << i + 1;
            switch (order[i]) {
            case Ring:
                ring(3);
                break;
            case Ear:
                ear(2);
                break;
            case Tattoo:
                tattoo(4);
                break;
            }
            wait(2.1f); // past the appreciation rest, so that lines can play again
        }
        EXPECT_EQ(closingLines(), 1);
        // Taken off and put on again, the items never bring the line back.
        ring(0);
        ring(5);
        tattoo(0);
        tattoo(6);
        ear(0);
        ear(4);
        wait(3);
        EXPECT_EQ(closingLines(), 1);
    }
}

TEST_F(DressupTest, PinchScalesTheTattooUnderTheFirstFingerWithinItsLimits) {
    struct Case {
        const char* what;
        float from;      // scale before the move
        float before[2]; // fingers' x offsets from the tattoo's centre at touch-down
        float now[2];    // ...and after the move
        float expected;
    };
    const Case cases[] = {
        {"spread to twice the distance", 0.5f, {-10, 10}, {-20, 20}, 1.0f},
        {"pinched to half", 1.0f, {-20, 20}, {-10, 10}, 0.5f},
        {"spread far: the upper limit", 0.5f, {-10, 10}, {-10, 390}, 1.3f},
        {"pinched hard: the lower limit", 1.0f, {-10, 390}, {-10, 10}, 0.5f},
        {"fingers were on one spot", 0.8f, {0, 0}, {-10, 10}, 0.8f},
        {"fingers come to one spot", 0.8f, {-10, 10}, {0, 0}, 0.8f},
    };
    wait(2.2f);
    tattoo(2);
    ZEBImage* t = dress().Tattoos[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->applyScale(c.from);
        const auto at = [](float dx) { return kTattooPlace + eng::Vec2(dx, 0); };
        pair(eng::TouchPhase::Began, at(c.before[0]), at(c.before[1]));
        pair(eng::TouchPhase::Moved, at(c.now[0]), at(c.now[1]));
        pair(eng::TouchPhase::Ended, at(c.now[0]), at(c.now[1]));
        EXPECT_NEAR(t->fetchScaleX(), c.expected, 1e-4);
        EXPECT_NEAR(t->fetchScaleY(), c.expected, 1e-4);
        EXPECT_FALSE(dress().Single_Touch);
        EXPECT_EQ(dress().Dragged_Tattoo, -1);
    }
}

TEST_F(DressupTest, PlacementsSpeakAtMostOneAppreciationLineEveryTwoSeconds) {
    wait(2.2f);
    rec.clear();
    const auto lines = [&] {
        int n = 0;
        for (const char* line : {"Nice Doing.m4a", "Phenomenal.m4a", "They are beautiful.m4a",
                                 "Wow.m4a", "I look Stunning.m4a"})
            n += rec.count(line);
        return n;
    };
    tattoo(2);
    EXPECT_EQ(rec.count("Nice Doing.m4a"), 1);
    wait(1.8f);
    tattoo(3);
    ring(4);
    EXPECT_EQ(lines(), 1) << "a line inside the 2 s rest";
    EXPECT_EQ(rec.count("Sticker.m4a"), 2) << "the placement itself still sounds";
    wait(0.3f);
    tattoo(5);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(rec.count("Phenomenal.m4a"), 1) << "the index stays while resting";
}

// The tattoo taken at a touch-down stays chosen: a later finger that lands beside it (on no
// tattoo) and slides onto it drags it.
TEST_F(DressupTest, AFingerLandingBesideTheChosenTattooDragsItOnceItSlidesOnto) {
    wait(2.2f);
    tattoo(2);
    ZEBImage* t = dress().Tattoos[2];
    drag(kTattooPlace, kTattooPlace + eng::Vec2(-40, 0), 4);
    const eng::Vec2 placed = t->fetchPosition();
    EXPECT_NEAR(placed.x, kTattooPlace.x - 40, 1e-3);
    const eng::Rect box = t->boundingBox();
    const eng::Vec2 beside{box.getMaxX() + 30, box.getMidY()};
    down(beside);
    EXPECT_EQ(dress().Dragged_Tattoo, 2);
    move({box.getMaxX() + 10, box.getMidY()});
    EXPECT_EQ(t->fetchPosition(), placed) << "off its box the finger drags nothing";
    move({box.getMaxX() - 5, box.getMidY()});
    EXPECT_NEAR(t->fetchPositionX(), box.getMaxX() - 5, 1e-3);
    up({box.getMaxX() - 5, box.getMidY()});
}
