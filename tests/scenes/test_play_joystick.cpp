// The inner-ear mission: steering, the view's limits, the tools' rules, the progress bar,
// completion and the ways out, played with touches on the asset pack's images.

#include "engine/progress_timer.h"
#include "scenes/CharacterSelection.h"
#include "scenes/JoyStickView.h"
#include "scenes/PlayArea_3.h"
#include "scenes/Playarea_3_Ending.h"
#include "tests/scenes/test_play_fixture.h"

using playtest::PlayFixture;

namespace {

class Joystick : public PlayFixture {
protected:
    void SetUp() override { start(1, &JoyStickView::scene); }

    JoyStickView& view() {
        JoyStickView* v = layer<JoyStickView>();
        EXPECT_NE(v, nullptr);
        return *v;
    }

    // Finger 1, in a set of its own.
    void touch1(eng::TouchPhase phase, eng::Vec2 p) {
        director().handleTouches(phase, {eng::RawTouch{1, {p.x, 1024 - p.y}}});
        frames(1);
    }

    eng::Vec2 knob() { return view().Joystick_Centre; }
    eng::Vec2 viewAt() { return view().View_Circle->fetchPosition(); }
    float percentage() { return view().Progress_Bar->getPercentage(); }

    // Holds the knob towards `towards` for `steps` flying steps and lets go.
    void steer(eng::Vec2 towards, int steps) {
        down(knob());
        move(towards);
        frames(steps - 1);
        up(towards);
    }

    // Where the finger goes so that the ear bud's top (95 above it) lies on p.
    static eng::Vec2 budOn(eng::Vec2 p) { return {p.x, p.y - 95}; }
    // ... the gun's bolt (160 left of it, 49 below).
    static eng::Vec2 gunOn(eng::Vec2 p) { return {p.x + 160, p.y + 49}; }
};

TEST(JoystickTriangle, CentreAndBordersAreInsideAndPointsBeyondAreNot) {
    // The joystick's north triangle: apex on the centre (670, 230), d = 30.
    const float cx = 670, cy = 230;
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {cx, cy, true},                 // the apex
        {cx, cy + 15, true},            // inside
        {cx - 30, cy + 30, true},       // a corner
        {cx, cy + 30, true},            // on the far side
        {cx - 15, cy + 15, true},       // on a slanted side
        {cx + 15, cy + 15, true},       // on the other
        {cx + 29.9f, cy + 29.9f, true}, // just inside a corner
        {cx, cy + 30.5f, false},        // half a unit beyond the far side
        {cx + 16, cy + 15, false},      // a unit beyond a slanted side
        {cx, cy - 1, false},            // below the apex
        {cx + 200, cy, false},          // far away
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            JoyStickView::TriangleFormula(cx, cy, cx - 30, cy + 30, cx + 30, cy + 30, c.x, c.y),
            c.inside)
            << "(" << c.x - cx << ", " << c.y - cy << ") from the centre";
    // A flat triangle has no area, not NaN.
    EXPECT_EQ(JoyStickView::HeronsFormula(0, 0, 30, 30, 60, 60), 0.0f);
}

TEST_F(Joystick, EveryPartOfTheCircleSteersItsWay) {
    const eng::Vec2 c = knob();
    ASSERT_FLOAT_EQ(view().Joystick_Radius, 90);
    struct Case {
        eng::Vec2 offset;
        const char* name;
        eng::Vec2 velocity;
    };
    const Case cases[] = {
        {{0, 0}, "N", {0, 5}}, // the centre itself
        {{0, 60}, "N", {0, 5}},
        {{0, -60}, "S", {0, -5}},
        {{-60, 0}, "W", {-5, 0}},
        {{60, 0}, "E", {5, 0}},
        {{50, 50}, "NE", {5, 5}},
        {{-50, 50}, "NW", {-5, 5}},
        {{-50, -50}, "SW", {-5, -5}},
        {{50, -50}, "SE", {5, -5}},
        // Borders: the diagonal between north and east goes north (first match), the edge of
        // the north square belongs to it, the inner square's corner to the north triangle.
        {{20, 20}, "N", {0, 5}},
        {{30, 70}, "N", {0, 5}},
        {{30, 30}, "N", {0, 5}},
        {{30.5f, 60}, "NE", {5, 5}},
        {{20, -20}, "S", {0, -5}},
        {{-20, 10}, "W", {-5, 0}},
    };
    for (const Case& k : cases) {
        eng::Vec2 v{99, 99};
        const char* name = view().Direction(c + k.offset, &v);
        ASSERT_NE(name, nullptr) << k.offset.x << ", " << k.offset.y;
        EXPECT_STREQ(name, k.name) << k.offset.x << ", " << k.offset.y;
        EXPECT_EQ(v.x, k.velocity.x) << name;
        EXPECT_EQ(v.y, k.velocity.y) << name;
    }
}

TEST_F(Joystick, OnlyTouchesStrictlyInsideTheCircleSteer) {
    const eng::Vec2 c = knob();
    down(c);
    ASSERT_TRUE(view().Joystick_Held);
    ASSERT_TRUE(rec.loopPlaying()) << "the joystick's loop";
    move(c + eng::Vec2(89, 0)); // just inside: east
    EXPECT_EQ(view().Velocity_X, 5);
    EXPECT_EQ(view().Joystick_Knob->fetchPositionX(), c.x + 89);
    move(c + eng::Vec2(0, -90)); // on the circle's edge: nothing changes
    EXPECT_EQ(view().Velocity_X, 5);
    EXPECT_EQ(view().Velocity_Y, 0);
    EXPECT_EQ(view().Joystick_Knob->fetchPositionX(), c.x + 89);
    move(c + eng::Vec2(0, -200)); // well outside: the knob stays, the view flies on east
    EXPECT_EQ(view().Joystick_Knob->fetchPositionX(), c.x + 89);
    const float x = viewAt().x;
    frames(10);
    EXPECT_EQ(viewAt().x, x + 50) << "holding still keeps the view flying";
    up(c + eng::Vec2(0, -200));
    EXPECT_FALSE(rec.loopPlaying());
    EXPECT_EQ(view().Joystick_Knob->fetchPosition(), c);
    const float stopped = viewAt().x;
    frames(5);
    EXPECT_EQ(viewAt().x, stopped);
}

TEST_F(Joystick, TheViewStaysAboveTheShelfAndInsideTheWindow) {
    steer(knob() + eng::Vec2(0, -60), 200); // south, far past the limit
    EXPECT_EQ(viewAt().y, 140) << "the last step above 135";
    EXPECT_EQ(view().Dark_Mask->fetchPositionY(), 140);
    steer(knob() + eng::Vec2(-60, 0), 200); // west, past the window's edge (which is inside)
    EXPECT_EQ(viewAt().x, 0);
    // North-east: a diagonal step stops as a whole at the first edge it meets.
    steer(knob() + eng::Vec2(50, 50), 400);
    EXPECT_EQ(viewAt(), eng::Vec2(765, 905));
}

TEST_F(Joystick, TwoRemovalsInOneMoveEachCountInFull) {
    JoyStickView& v = view();
    // Both dirt pieces at one place in view, each one wipe from going.
    const eng::Vec2 at = v.Inner_Dirts[1]->fetchPosition();
    v.Inner_Dirts[0]->applyPosition(at.x, at.y);
    for (ZEBImage* dirt : v.Inner_Dirts)
        dirt->applyAlpha(23);
    down(centre(v.Bud.Button));
    move(budOn(at));
    EXPECT_EQ(v.Inner_Dirts[0]->fetchPositionX(), 10000);
    EXPECT_EQ(v.Inner_Dirts[1]->fetchPositionX(), 10000);
    EXPECT_LT(percentage(), 12.5f) << "the fill is shown over 0.1 s";
    wait(0.1f);
    EXPECT_FLOAT_EQ(percentage(), 12.5f);

    // A removal while that fill still runs: the germ in view, the gun held by a second finger.
    v.Progress_Bar->setPercentage(12.5f);
    const eng::Vec2 germ = v.Inner_Germs[6]->fetchPosition();
    touch1(eng::TouchPhase::Began, centre(v.Gun.Button));
    touch1(eng::TouchPhase::Moved, gunOn(germ));
    EXPECT_EQ(v.Inner_Germs[6]->fetchPositionX(), 10000);
    wait(0.1f);
    EXPECT_FLOAT_EQ(percentage(), 18.75f);
    EXPECT_EQ(v.Targets_Removed, 3);
}

TEST_F(Joystick, SixteenRemovalsCompleteTheMissionOnce) {
    JoyStickView& v = view();
    for (int i = 0; i < 15; ++i)
        v.Advance_Progress();
    frames(1); // a removal comes before the last fill has ended
    v.Advance_Progress();
    wait(0.2f);
    EXPECT_FLOAT_EQ(percentage(), 100);
    EXPECT_FALSE(v.Dark_Mask->isVisible());
    EXPECT_FALSE(v.View_Circle->isVisible());
    EXPECT_FALSE(v.Joystick_Base->isVisible());
    EXPECT_FALSE(v.Joystick_Knob->isVisible());
    EXPECT_EQ(v.Inner_Germs[0]->fetchPositionY(), 100000);
    EXPECT_EQ(v.Laser_Tumors[1]->fetchPositionY(), 100000);
    EXPECT_EQ(v.Next_Button->fetchRunAction(), 1);
    EXPECT_TRUE(v.Phase_Complete_Particle3->isActive());
    // Once: the bursts are not started again.
    v.Phase_Complete_Particle3->stopSystem();
    wait(0.5f);
    EXPECT_FALSE(v.Phase_Complete_Particle3->isActive());
    EXPECT_EQ(v.Next_Button->fetchRunAction(), 1);
    // The joystick is gone: its place no longer grabs it.
    down(knob());
    EXPECT_FALSE(v.Joystick_Held);
}

TEST_F(Joystick, ATargetOutsideTheViewIsNotTouchedUnderTheTool) {
    JoyStickView& v = view();
    ZEBImage* germ = v.Inner_Germs[2]; // (221, 522): left of the view at the start
    ASSERT_FALSE(v.In_View(germ));
    down(centre(v.Gun.Button));
    move(gunOn(germ->fetchPosition()));
    EXPECT_LT(germ->fetchPositionX(), 1000) << "removed outside the view";
    EXPECT_EQ(germ->fetchAlpha(), 255);
    up(gunOn(germ->fetchPosition()));
    // Once the view is over it, the same touch removes it.
    steer(knob() + eng::Vec2(-60, 0), 10);
    ASSERT_TRUE(v.In_View(germ));
    const eng::Vec2 at = germ->fetchPosition();
    down(centre(v.Gun.Button));
    move(gunOn(at));
    EXPECT_EQ(germ->fetchPositionX(), 10000);
}

TEST_F(Joystick, LaserAndBurnerAreInertHighUpAndThenLetTheOtherToolsWork) {
    JoyStickView& v = view();
    struct Case {
        Probe_Tool* tool;
        float limit;
    };
    // The gun comes after both in the move handler, with a second finger on it.
    for (const Case& c : {Case{&v.Laser, 900}, Case{&v.Burner, 850}}) {
        SCOPED_TRACE(c.tool->Rule->name);
        down(centre(c.tool->Button));
        touch1(eng::TouchPhase::Began, centre(v.Gun.Button));
        ASSERT_EQ(c.tool->State, Tool::Held);
        ASSERT_EQ(v.Gun.State, Tool::Held);
        const eng::Vec2 gun = v.Gun.Move->fetchPosition();
        // Below the limit the tool follows and its block ends the handler: the gun stays.
        move({300, c.limit - 1});
        EXPECT_EQ(c.tool->Move->fetchPosition(), eng::Vec2(300, c.limit - 1));
        EXPECT_EQ(v.Gun.Move->fetchPosition(), gun);
        // At the limit it stays where it was, and the gun is serviced.
        move({320, c.limit});
        EXPECT_EQ(c.tool->Move->fetchPosition(), eng::Vec2(300, c.limit - 1));
        EXPECT_EQ(v.Gun.Move->fetchPosition(), eng::Vec2(320, c.limit));
        up({320, c.limit});
        touch1(eng::TouchPhase::Ended, centre(v.Gun.Button));
        EXPECT_EQ(c.tool->State, Tool::Idle);
        wait(0.4f);
    }
    // A held pin hides the ear bud, which comes after it.
    down(centre(v.Pin.Button));
    touch1(eng::TouchPhase::Began, centre(v.Bud.Button));
    const eng::Vec2 bud = v.Bud.Move->fetchPosition();
    move({300, 600});
    EXPECT_EQ(v.Pin.Move->fetchPosition(), eng::Vec2(300, 600));
    EXPECT_EQ(v.Bud.Move->fetchPosition(), bud);
}

TEST_F(Joystick, ReleasingPutsEveryHeldToolBackAndStopsItsSound) {
    JoyStickView& v = view();
    down(centre(v.Laser.Button));
    touch1(eng::TouchPhase::Began, centre(v.Gun.Button));
    EXPECT_EQ(v.Laser.Button->fetchPositionY(), v.Laser.Home.y - 300);
    EXPECT_TRUE(rec.playing("Laser.m4a"));
    EXPECT_TRUE(rec.playing("Electric Gun.m4a"));
    wait(0.2f);
    EXPECT_EQ(v.Laser_Hint->fetchScaleX(), 1);
    up(centre(v.Laser.Button));
    EXPECT_EQ(v.Laser.State, Tool::Idle);
    EXPECT_EQ(v.Gun.State, Tool::Idle) << "one lift puts back every held tool";
    EXPECT_FALSE(rec.loopPlaying());
    EXPECT_EQ(v.Laser_Beam->fetchPositionX(), 10000);
    EXPECT_EQ(v.Laser_Beam->fetchRunAction(), 0);
    EXPECT_EQ(v.Gun.Move->fetchPositionX(), 10000);
    wait(0.35f);
    EXPECT_EQ(v.Laser.Button->fetchPosition(), v.Laser.Home);
    EXPECT_EQ(v.Laser_Hint->fetchScaleX(), 0);
}

// Next (before completion too) and previous stop a held tool's loop before they click, and
// cross-fade in a second to their neighbours.
TEST_F(Joystick, NextAndPreviousStopEveryEffectFirstAndFadeInASecond) {
    struct Case {
        bool next;
        const char* scene;
    };
    for (const Case c : {Case{true, "scene Playarea_3_Ending"}, Case{false, "scene PlayArea_3"}}) {
        SCOPED_TRACE(c.scene);
        start(1, &JoyStickView::scene);
        JoyStickView& v = view();
        down(centre(v.Burner.Button));
        ASSERT_TRUE(rec.playing("tumor killer.m4a"));
        rec.clear();
        touch1(eng::TouchPhase::Began, centre(c.next ? v.Next_Button : v.Previous_Button));
        EXPECT_FALSE(rec.loopPlaying()) << "a held tool's loop played on";
        EXPECT_GE(rec.find("stopall"), 0);
        EXPECT_GT(rec.find("effect Button.m4a"), rec.find("stopall"));
        EXPECT_EQ(rec.lastTransition, 0);
        EXPECT_FLOAT_EQ(rec.lastDuration, 1.0f);
        EXPECT_GE(rec.find(c.scene), 0);
    }
}

// The boxes of next and previous overlap by a few units: one touch there leads to one scene.
TEST_F(Joystick, ATouchWhereNextAndPreviousOverlapLeadsOnlyToTheNextScene) {
    JoyStickView& v = view();
    const eng::Rect next = v.Next_Button->boundingBox();
    const eng::Vec2 both{next.getMidX(), next.getMinY() + 1};
    ASSERT_TRUE(v.Previous_Button->boundingBox().containsPoint(both));
    tap(both);
    EXPECT_EQ(rec.count("Button.m4a"), 1);
    wait(1.2f);
    EXPECT_EQ(rec.find("scene PlayArea_3"), -1);
    EXPECT_NE(layer<Playarea_3_Ending>(), nullptr);
}

TEST_F(Joystick, BackKeyStopsTheJoystickLoopAndLeavesForTheShelfAtOnce) {
    down(knob());
    ASSERT_TRUE(rec.playing("Joystick.m4a"));
    director().handleBackKey();
    frames(1);
    EXPECT_FALSE(rec.loopPlaying());
    EXPECT_EQ(rec.count("Button.m4a"), 1);
    EXPECT_EQ(rec.lastTransition, -1) << "no transition";
    EXPECT_NE(layer<CharacterSelection>(), nullptr);
}

} // namespace
