// The ear-machine scan, played with touches on the asset pack's images: the torch, the gear on
// its rail, the two-finger pinch, and where the scene's patient and frame differ.

#include "tests/scenes/test_play_fixture.h"

#include "engine/host.h"
#include "scenes/Playarea_3_Ending.h"

#include <regex>

using playtest::imageOf;
using playtest::PlayFixture;

namespace {

constexpr eng::Vec2 kTorch{520.861145f, 728.55719f};
constexpr eng::Vec2 kGearHome{175, 309};
constexpr float kGearY = 309;
// The rail's left edge once it has slid in: Base.png is 232 wide, centred at x 121.
constexpr float kRailLeft = 5;
constexpr eng::Vec2 kEar{372, 430};

class Scan : public PlayFixture {
protected:
    void SetUp() override { start(1, &Playarea_3_Ending::scene); }

    Playarea_3_Ending& scan() {
        auto* p = layer<Playarea_3_Ending>();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // Two fingers in one set, in design units; each delivery runs one frame.
    void touch2(eng::TouchPhase phase, eng::Vec2 a, eng::Vec2 b) {
        director().handleTouches(
            phase, {eng::RawTouch{0, {a.x, 1024 - a.y}}, eng::RawTouch{1, {b.x, 1024 - b.y}}});
        frames(1);
    }
    // Two fingers level with centre, `from` apart, n moves to `to` apart, both kept down.
    void pinchMoves(eng::Vec2 centre, float from, float to, int n) {
        for (int k = 1; k <= n; ++k) {
            const float d = from + (to - from) * static_cast<float>(k) / static_cast<float>(n);
            touch2(eng::TouchPhase::Moved, centre - eng::Vec2(d / 2, 0),
                   centre + eng::Vec2(d / 2, 0));
        }
    }
    void pinchDown(eng::Vec2 centre, float apart) {
        touch2(eng::TouchPhase::Began, centre - eng::Vec2(apart / 2, 0),
               centre + eng::Vec2(apart / 2, 0));
    }

    // Switches the torch off and waits for the handle to arrive.
    void bringMachine() {
        tap(centre(scan().Torch));
        wait(2.1f);
        ASSERT_EQ(scan().Machine_Handle->fetchRunAction(), 0);
    }
    // The finger, already on the gear, moves in steps of at most 10 units to x.
    void slideGearTo(float x) {
        float at = scan().Machine_Gear->fetchPositionX();
        while (std::fabs(x - at) > 0.01f) {
            at += std::clamp(x - at, -10.0f, 10.0f);
            move({at, kGearY});
        }
    }
    void closeMachine() {
        bringMachine();
        down(kGearHome);
        slideGearTo(65);
        up({65, kGearY});
        ASSERT_EQ(scan().Machine_State, 2);
    }
    float canal() { return scan().Ear_Black_Part->fetchScale(); }
};

// ---- Torch and machine -------------------------------------------------------------------------

TEST_F(Scan, TorchTapSwitchesItOffOnceAndBringsTheMachine) {
    tap(kTorch);
    EXPECT_EQ(rec.count("Torch Switch.m4a"), 1);
    EXPECT_EQ(imageOf(scan().Torch), "torch_off.png");
    EXPECT_FALSE(scan().Torch_Light->isVisible());
    EXPECT_FALSE(scan().Torch_Arrow->isVisible());
    EXPECT_EQ(scan().Torch_Done, 1);
    EXPECT_FALSE(scan().Gear_Arrow->isVisible());
    wait(1.05f);
    EXPECT_TRUE(scan().Gear_Arrow->isVisible());
    wait(1.5f);
    EXPECT_NEAR(scan().Machine_Base->fetchPositionX(), 121, 1e-3);
    EXPECT_NEAR(scan().Machine_Gear->fetchPositionX(), 175, 1e-3);
    EXPECT_NEAR(scan().Machine_Handle->fetchPositionX(), 389.024902f, 1e-3);
    EXPECT_EQ(scan().Torch->fetchScale(), 0) << "the switched-off torch should have vanished";

    // The torch's old place, tapped again, does nothing: no click of the switch, no new slide.
    tap(kTorch);
    EXPECT_EQ(rec.count("Torch Switch.m4a"), 1);
    EXPECT_EQ(scan().Machine_Handle->fetchRunAction(), 0);
}

TEST_F(Scan, GearIsInertWhileTheHandleSlidesIn) {
    tap(centre(scan().Torch));
    wait(1.2f); // the gear is in place after 1 s, the handle only after 2 s
    down(kGearHome);
    move({kGearHome.x - 10, kGearY});
    move({kGearHome.x - 20, kGearY});
    up({kGearHome.x - 20, kGearY});
    EXPECT_NEAR(scan().Machine_Gear->fetchPositionX(), kGearHome.x, 1e-3);
    EXPECT_EQ(rec.count("Ear machine.m4a"), 0);

    wait(1);
    down(kGearHome);
    move({kGearHome.x - 10, kGearY});
    EXPECT_NEAR(scan().Machine_Gear->fetchPositionX(), kGearHome.x - 10, 1e-3);
    EXPECT_TRUE(rec.playing("Ear machine.m4a"));
}

TEST_F(Scan, HandleAndCanalFollowTheGearBothWaysUntilItCloses) {
    bringMachine();
    down(kGearHome);
    struct Step {
        float x;
        bool closed;
    };
    // Right grows them, left shrinks them; 74 is 69 from the edge (v 0.406), 73 is 68 (v 0.4).
    const Step steps[] = {{185, false}, {140, false}, {160, false},
                          {100, false}, {74, false},  {73, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        slideGearTo(s.x);
        const float v = (s.x - kRailLeft) / 170;
        EXPECT_EQ(scan().Machine_State, s.closed ? 2 : 0);
        if (s.closed)
            break;
        EXPECT_NEAR(scan().Machine_Handle->fetchScale(), v, 1e-4);
        EXPECT_NEAR(canal(), v - 0.1f, 1e-4);
    }
    EXPECT_NEAR(canal(), 0.27f, 1e-5);
    EXPECT_NEAR(scan().Ear_Big->fetchScale(), 1, 1e-5);
    EXPECT_NEAR(scan().Machine_Top->fetchPositionX(), 152.476151f, 1e-3);
    EXPECT_NEAR(scan().Machine_Top->fetchPositionY(), 715, 1e-3);
    EXPECT_NEAR(scan().Machine_Bottom->fetchPositionX(), 590, 1e-3);
    EXPECT_NEAR(scan().Machine_Bottom->fetchPositionY(), 150, 1e-3);
    EXPECT_TRUE(scan().Pinch_Arrow1->isVisible());
    EXPECT_TRUE(scan().Pinch_Arrow2->isVisible());
    EXPECT_NEAR(scan().Gear_Arrow->fetchPositionX(), 10000, 1e-3);

    // A finger left on the departing gear cannot close the machine a second time.
    move({70, kGearY});
    EXPECT_NEAR(canal(), 0.27f, 1e-5);
    EXPECT_EQ(rec.count("Ear machine.m4a"), 1);
}

TEST_F(Scan, GearStopsFiftyUnitsFromTheRailsLeftEdge) {
    bringMachine();
    down(kGearHome);
    slideGearTo(80);
    // 55 is exactly 50 from the edge: still inside the gear's box, but out of its reach.
    move({55, kGearY});
    EXPECT_NEAR(scan().Machine_Gear->fetchPositionX(), 80, 1e-3);
    EXPECT_EQ(scan().Machine_State, 0);
    // And the right end: 192 is 45 from the right edge (237).
    slideGearTo(190);
    move({192, kGearY});
    EXPECT_NEAR(scan().Machine_Gear->fetchPositionX(), 190, 1e-3);
}

TEST_F(Scan, MachineSoundStopsAtTouchUpAndStartsOnTheNextDrag) {
    bringMachine();
    down(kGearHome);
    slideGearTo(150);
    EXPECT_TRUE(rec.playing("Ear machine.m4a"));
    up({150, kGearY});
    EXPECT_FALSE(rec.loopPlaying());
    EXPECT_FALSE(scan().Machine_Sound_On);
    down({150, kGearY});
    EXPECT_FALSE(rec.loopPlaying()) << "a touch without a drag should stay silent";
    move({145, kGearY});
    EXPECT_TRUE(rec.playing("Ear machine.m4a"));
    EXPECT_EQ(rec.count("Ear machine.m4a"), 2);
}

// ---- Pinch -------------------------------------------------------------------------------------

TEST_F(Scan, PinchDoesNothingBeforeTheMachineWithOneFingerOrSpreading) {
    // Before the machine has closed.
    pinchDown(kEar, 160);
    pinchMoves(kEar, 160, 40, 10);
    touch2(eng::TouchPhase::Ended, kEar - eng::Vec2(20, 0), kEar + eng::Vec2(20, 0));
    EXPECT_NEAR(scan().Ear_Big->fetchScale(), 1, 1e-6);

    closeMachine();
    const float closedCanal = canal();
    // One finger moving on the ear.
    down(kEar);
    for (int k = 0; k < 10; ++k)
        move(kEar + eng::Vec2(static_cast<float>(k), 0));
    up(kEar);
    // Spreading the fingers, and holding them still.
    pinchDown(kEar, 40);
    pinchMoves(kEar, 40, 160, 10);
    pinchMoves(kEar, 160, 160, 3);
    touch2(eng::TouchPhase::Ended, kEar - eng::Vec2(80, 0), kEar + eng::Vec2(80, 0));
    // Closing fingers whose first touch lies off the ear.
    const eng::Vec2 away{650, 200};
    pinchDown(away, 160);
    pinchMoves(away, 160, 40, 10);
    touch2(eng::TouchPhase::Ended, away - eng::Vec2(20, 0), away + eng::Vec2(20, 0));

    EXPECT_NEAR(scan().Ear_Big->fetchScale(), 1, 1e-6);
    EXPECT_NEAR(canal(), closedCanal, 1e-6);
    EXPECT_EQ(scan().Pinch_Done, 0);
}

TEST_F(Scan, PinchShrinksTheEarStepByStepAndFinishesOnce) {
    closeMachine();
    const eng::Vec2 top = scan().Machine_Top->fetchPosition();
    const eng::Vec2 inner = scan().Ear_Inner_Part->fetchPosition();
    pinchDown(kEar, 200);
    int moves = 0;
    float apart = 200;
    while (scan().Pinch_Done == 0 && moves < 60) {
        apart -= 3;
        touch2(eng::TouchPhase::Moved, kEar - eng::Vec2(apart / 2, 0),
               kEar + eng::Vec2(apart / 2, 0));
        ++moves;
        // The dark opening: 0.015 off per move from 0.27, and 0 once it is 0.02 or less.
        const float expected = moves <= 17 ? 0.27f - 0.015f * static_cast<float>(moves) : 0;
        ASSERT_NEAR(canal(), expected, 1e-4) << "after " << moves << " moves";
    }
    // From scale 1 to 0.55 in steps of 0.015 is 30 moves; the next one finishes.
    EXPECT_GE(moves, 30);
    EXPECT_LE(moves, 32);
    const int steps = moves - 1;
    EXPECT_LE(scan().Ear_Big->fetchScale(), 0.55f + 1e-4);
    EXPECT_NEAR(scan().Ear_Inner_Part->fetchScale(), scan().Ear_Big->fetchScale(), 1e-5);
    EXPECT_NEAR(scan().Ear_Inner_Part->fetchPositionY(), inner.y - 0.25f * steps, 1e-2);
    EXPECT_NEAR(scan().Machine_Top->fetchPositionX(), top.x + 2.0f * steps, 1e-2);

    // Relief: the line once, the bursts, the pieces fly off, next pulses.
    EXPECT_EQ(rec.count("hhhhmmmmmm.m4a"), 1);
    EXPECT_TRUE(scan().Phase_Complete_Particle1->isActive());
    EXPECT_FALSE(scan().Pinch_Arrow1->isVisible());
    EXPECT_EQ(scan().Next_Button->fetchRunAction(), 1);
    EXPECT_EQ(scan().Machine_Top->fetchRunAction(), 1);
    // More closing moves change nothing and say nothing.
    const float ear = scan().Ear_Big->fetchScale();
    pinchMoves(kEar, apart, apart - 30, 10);
    touch2(eng::TouchPhase::Ended, kEar, kEar);
    EXPECT_EQ(scan().Ear_Big->fetchScale(), ear);
    EXPECT_EQ(rec.count("hhhhmmmmmm.m4a"), 1);
    wait(1);
    EXPECT_TRUE(rec.playing("hhhhmmmmmm.m4a")) << "the touch-up cut the relief line";
}

TEST_F(Scan, CanalGoesToZeroOnceItIsTwoHundredthsOrLess) {
    closeMachine();
    pinchDown(kEar, 200);
    struct Case {
        float before, after;
    };
    const Case cases[] = {{0.021f, 0.006f}, {0.02f, 0}, {0.01f, 0}, {0, 0}};
    float apart = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        scan().Ear_Black_Part->applyScale(c.before);
        apart -= 3;
        touch2(eng::TouchPhase::Moved, kEar - eng::Vec2(apart / 2, 0),
               kEar + eng::Vec2(apart / 2, 0));
        EXPECT_NEAR(canal(), c.after, 1e-6);
    }
}

// ---- Where the patient and the frame differ ----------------------------------------------------

TEST_F(Scan, AdRequestOncePerVisitWithTheBuildsIdentifier) {
    const std::vector<std::string>& urls = director().host().openedURLs();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], Playarea_3_Ending::Ad_Request());
    EXPECT_TRUE(std::regex_match(urls[0], std::regex("admobca-app-pub-[0-9]+/[0-9]+"))) << urls[0];
    tap(kTorch);
    wait(3);
    EXPECT_EQ(urls.size(), 1u);
    // A second visit asks again, once.
    ZEBNavigation::presentView(Playarea_3_Ending::scene(), CrossFade, 0.2f);
    wait(0.5f);
    EXPECT_EQ(urls.size(), 2u);
}

TEST_F(Scan, PatientDiffersAsTheScanWants) {
    // No hurt face, no opening line, no random voices, no phase-complete highlight over 30 s.
    wait(30);
    for (const std::string& e : rec.events)
        EXPECT_TRUE(e.rfind("effect", 0) != 0) << "something spoke: " << e;
    EXPECT_EQ(scan().Hurt_Face, false);
    EXPECT_EQ(scan().Happy_Face, false);
    EXPECT_NEAR(scan().Ear_Black_Part->fetchScale(), 1, 1e-6);

    start(4, &Playarea_3_Ending::scene);
    EXPECT_NEAR(scan().Hair->fetchPositionX(), 367.088226f, 1e-3);
    EXPECT_NEAR(scan().Hair->fetchPositionY(), 437.220764f, 1e-3);
}

TEST_F(Scan, BlinksEveryFiveToTenSeconds) {
    // The eyelid closes at the first blink: the interval lies in [5, 10) s, the same for a seed.
    int firstBlink = -1;
    for (int f = 0; f < 11 * 60 && firstBlink < 0; ++f) {
        frames(1);
        if (scan().Normal_Face == 0 && f > 2.1 * 60)
            firstBlink = f;
    }
    ASSERT_GE(firstBlink, 5 * 60 - 2);
    EXPECT_LT(firstBlink, 10 * 60);
    // Closed for 0.4 s before the eye opens again.
    wait(0.35f);
    EXPECT_EQ(scan().Normal_Face, 0);
    wait(0.1f);
    EXPECT_EQ(scan().Normal_Face, 1);
}

// The panel's fifth button leads back to the mission and next on to the dress-up, both in
// 0.2 s; hidden buttons still react, as this scene's taps do not look at visibility.
TEST_F(Scan, PanelHasPreviousAndTheNeighboursAnswerWhileHidden) {
    struct Case {
        eng::Vec2 at;
        const char* scene;
    };
    for (const Case c :
         {Case{{67, 734}, "scene JoyStickView"}, Case{{676, 870}, "scene PlayArea_4"}}) {
        SCOPED_TRACE(c.scene);
        start(1, &Playarea_3_Ending::scene);
        tap({70, 870});
        wait(0.6f);
        EXPECT_NEAR(scan().Previous_Button->fetchPositionX(), 67, 1e-3);
        EXPECT_NEAR(scan().Previous_Button->fetchPositionY(), 734, 1e-3);
        scan().HideSetting();
        rec.clear();
        tap(c.at);
        EXPECT_EQ(rec.count("Button.m4a"), 1);
        EXPECT_NE(rec.find("stopall"), -1);
        EXPECT_EQ(rec.lastTransition, 0);
        EXPECT_FLOAT_EQ(rec.lastDuration, 0.2f);
        wait(0.5f);
        EXPECT_NE(rec.find(c.scene), -1);
    }
}

// Sound back on: music 0.5, effects 1.
TEST_F(Scan, SoundComesBackAtHalfMusic) {
    tap({70, 870});
    wait(0.6f);
    rec.clear();
    tap({322, 870});
    tap({322, 870});
    EXPECT_EQ(rec.events.back(), "effect Button.m4a");
    EXPECT_NE(rec.find("volume 0.500000 1.000000"), -1);
}

} // namespace
