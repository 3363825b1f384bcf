// Phase 3 tools, played with touches on the asset pack's images.

#include "tests/scenes/test_play_fixture.h"

#include "scenes/PlayArea_3.h"

using playtest::imageOf;
using playtest::PlayFixture;

namespace {

// Where the finger holds the spray so that its mist covers the big swelling.
constexpr eng::Vec2 kSprayOnSwell{520, 240};
// A point on the placed dropper's bulb, inside the squeeze area.
constexpr eng::Vec2 kBulb{486, 560};
// The spot in the ear canal.
constexpr eng::Vec2 kSpot{555, 449};

class Phase3 : public PlayFixture {
protected:
    void SetUp() override { start3(1); }

    // Starts the game straight into phase 3 with the given patient.
    void start3(int character) {
        eng::Director::instance().removeObserver(&rec);
        earclinic::closeApplication();
        eng::AssetPath::set({EARCLINIC_TEST_ASSET_DIR});
        Character_Selected = character;
        earclinic::setTitleSceneFactory(&PlayArea_3::scene);
        earclinic::rendererInit(768, 1024);
        eng::Director::instance().addObserver(&rec);
        frames(1);
        rec.clear();
    }

    PlayArea_3& p3() {
        PlayArea_3* p = layer<PlayArea_3>();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // A touch of finger 1 in a set of its own.
    void touch1(eng::TouchPhase phase, eng::Vec2 p) {
        director().handleTouches(phase, {eng::RawTouch{1, {p.x, 1024 - p.y}}});
        frames(1);
    }

    // The ice rubbed on the orange swelling until it is gone.
    void cool() {
        down(centre(p3().Ice.Button));
        rub(centre(p3().Orange_Swell), 20, 260);
        up({600, 500});
        wait(0.4f);
    }
    // The spray held over the big swelling until it is gone.
    void sprayAway() {
        down(centre(p3().Spray.Button));
        for (int k = 0; k < 60; ++k)
            move(kSprayOnSwell + eng::Vec2(0, static_cast<float>(k % 2)));
        up(kSprayOnSwell);
        wait(0.4f);
    }
    // The dropper brought to its outline and let go there: it stands in the ear.
    void placeDropper() {
        down(centre(p3().Dropper.Button));
        move({400, 300});
        move(centre(p3().Dropper_Shadow));
        up(centre(p3().Dropper_Shadow));
    }
    // Three squeezes, each after the drop before has fallen, and the third one soaked in.
    void giveDrops() {
        placeDropper();
        for (int i = 0; i < 3; ++i) {
            tap(kBulb);
            wait(1.1f);
        }
        wait(0.4f);
    }
    void treat(int which) {
        if (which == 0)
            cool();
        else if (which == 1)
            sprayAway();
        else
            giveDrops();
    }
};

} // namespace

TEST_F(Phase3, TheMagnifierSleepsUntilAllThreeTreatmentsInAnyOrderThenPulsesOnce) {
    const int orders[][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        start3(1);
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(p3().Treatments_Done, step);
            EXPECT_EQ(p3().Magnifier.Button->fetchAlpha(), 127);
            // Asleep: a touch on it takes nothing.
            const eng::Vec2 home = p3().Magnifier.Home;
            tap(home);
            EXPECT_EQ(p3().Magnifier.State, Tool::Idle);
            EXPECT_NEAR(p3().Magnifier.Button->fetchPositionY(), home.y, 1e-3);
            treat(order[step]);
        }
        EXPECT_EQ(p3().Treatments_Done, 3);
        EXPECT_EQ(p3().Magnifier.Button->fetchAlpha(), 255);
        // One pulse of 0.4 s, long over by now; with the count still 3, a check that kept
        // running would pulse it again every frame.
        for (int f = 0; f < 30; ++f) {
            frames(1);
            ASSERT_EQ(p3().Magnifier.Button->fetchRunAction(), 0) << "pulsed again";
        }
        down(p3().Magnifier.Home);
        EXPECT_EQ(p3().Magnifier.State, Tool::Held);
        up(p3().Magnifier.Home);
    }
}

TEST_F(Phase3, TheMagnifierPulsesInTheFrameTheLastTreatmentEnds) {
    cool();
    giveDrops();
    down(centre(p3().Spray.Button));
    int pulses = 0;
    for (int k = 0; k < 60; ++k) {
        move(kSprayOnSwell + eng::Vec2(0, static_cast<float>(k % 2)));
        pulses += p3().Magnifier.Button->fetchScaleX() > 1.15f ? 1 : 0;
    }
    up(kSprayOnSwell);
    EXPECT_EQ(p3().Treatments_Done, 3);
    EXPECT_GT(pulses, 0);
    wait(0.5f);
    EXPECT_FLOAT_EQ(p3().Magnifier.Button->fetchScaleX(), 1);
}

TEST_F(Phase3, TheIceLoopPlaysOnlyWhileTheCubeIsOnTheSwelling) {
    const eng::Vec2 swell = centre(p3().Orange_Swell);
    down(centre(p3().Ice.Button));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        move(swell);
        move(swell + eng::Vec2(5, 0));
        EXPECT_TRUE(rec.playing("Ice.m4a"));
        EXPECT_EQ(rec.count("Ice.m4a"), round + 1) << "one start per stay on the swelling";
        move({650, 600});
        EXPECT_FALSE(rec.playing("Ice.m4a"));
        EXPECT_FALSE(p3().Ice_Sound_On);
    }
    up({650, 600});
    // Each move cooled it by one.
    EXPECT_EQ(p3().Orange_Swell->fetchAlpha(), 255 - 6);
}

TEST_F(Phase3, TheIceCoolsIn253MovesAndTheNextEndsIt) {
    const eng::Vec2 swell = centre(p3().Orange_Swell);
    down(centre(p3().Ice.Button));
    for (int k = 0; k < 253; ++k)
        move(swell + eng::Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(p3().Orange_Swell->fetchAlpha(), 2);
    EXPECT_EQ(p3().Treatments_Done, 0);
    move(swell);
    EXPECT_EQ(p3().Treatments_Done, 1);
    EXPECT_FALSE(rec.playing("Ice.m4a"));
    EXPECT_EQ(rec.count("Clever.m4a"), 1);
    // Gone from the ear: more rubbing counts nothing more.
    move(swell);
    up(swell);
    EXPECT_EQ(p3().Treatments_Done, 1);
}

TEST_F(Phase3, TheHintArrowRunsOnlyWhileItsSwellingIsMostlyThere) {
    struct Case {
        ShelfTool PlayArea_3::*tool;
        ZEBImage* PlayArea_3::*swell;
        int alpha;
        bool arrow;
    };
    const Case cases[] = {
        {&PlayArea_3::Ice, &PlayArea_3::Orange_Swell, 21, true},
        {&PlayArea_3::Ice, &PlayArea_3::Orange_Swell, 20, false},
        {&PlayArea_3::Spray, &PlayArea_3::Big_Swell, 21, true},
        {&PlayArea_3::Spray, &PlayArea_3::Big_Swell, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha);
        start3(1);
        PlayArea_3& p = p3();
        (p.*c.swell)->applyAlpha(static_cast<float>(c.alpha));
        down(centre((p.*c.tool).Button));
        wait(0.5f);
        EXPECT_EQ(p.Hint_Arrow->isVisible(), c.arrow);
        EXPECT_EQ(p.Hint_Arrow->fetchRunAction(), c.arrow ? 1 : 0);
        up({650, 600});
        EXPECT_FALSE(p.Hint_Arrow->isVisible());
        EXPECT_EQ(p.Hint_Arrow->fetchRunAction(), 0);
        EXPECT_NEAR(p.Hint_Arrow->fetchPositionX(), 700, 1e-3);
    }
    // Left alone, the arrow slides three times and hides by itself.
    down(centre(p3().Ice.Button));
    wait(3.5f);
    EXPECT_TRUE(p3().Hint_Arrow->isVisible());
    wait(0.2f);
    EXPECT_FALSE(p3().Hint_Arrow->isVisible());
    EXPECT_NEAR(p3().Hint_Arrow->fetchPositionX(), 700, 1e-3);
}

TEST_F(Phase3, ADropperLetGoBesideItsOutlineGoesHomeAndCanBeTakenAgain) {
    down(centre(p3().Dropper.Button));
    EXPECT_TRUE(p3().Dropper_Shadow->isVisible());
    EXPECT_FLOAT_EQ(p3().Dropper.Move->fetchRotation(), -90);
    move({300, 450});
    up({300, 450});
    EXPECT_EQ(p3().Dropper.State, Tool::Idle);
    EXPECT_FALSE(p3().Dropper_Shadow->isVisible());
    EXPECT_FLOAT_EQ(p3().Dropper.Move->fetchRotation(), 0);
    wait(0.4f);
    EXPECT_NEAR(p3().Dropper.Button->fetchPositionY(), p3().Dropper.Home.y, 1e-3);
    placeDropper();
    EXPECT_EQ(p3().Dropper.State, Tool::Engaged);
    EXPECT_NEAR(p3().Dropper_Glass->fetchPositionX(), 487.902069f, 1e-3);
    EXPECT_EQ(p3().Ice.State, Tool::Blocked);
    EXPECT_EQ(p3().Spray.State, Tool::Blocked);
    EXPECT_FALSE(p3().Setting_Button->isVisible());
}

TEST_F(Phase3, OneDropAtATimeThreeInAllEachFadingTheSwellingAfter08s) {
    placeDropper();
    const int after[] = {170, 85, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int before = i == 0 ? 255 : after[i - 1];
        tap(kBulb); // the squeeze, and one frame
        EXPECT_EQ(p3().Drops_Given, i + 1);
        EXPECT_EQ(rec.count("Drop.m4a"), i + 1);
        EXPECT_EQ(imageOf(p3().Face), "char1_face_1.png");
        // A squeeze while the drop still falls does nothing.
        wait(0.4f);
        tap(kBulb);
        EXPECT_EQ(p3().Drops_Given, i + 1);
        EXPECT_EQ(rec.count("Drop.m4a"), i + 1);
        // The swelling fades 0.8 s after the squeeze (two frames of taps and 0.4 s gone).
        frames(19);
        if (i < 2) {
            EXPECT_EQ(p3().Small_Swell->fetchAlpha(), before);
        }
        frames(3);
        if (i < 2) {
            EXPECT_EQ(p3().Small_Swell->fetchAlpha(), after[i]);
            EXPECT_EQ(p3().Swell_Dots->fetchAlpha(), after[i]);
        }
        wait(0.3f);
    }
    EXPECT_EQ(p3().Small_Swell->fetchAlpha(), 0);
    EXPECT_NEAR(p3().Small_Swell->fetchPositionX(), 10000, 1e-3);
    EXPECT_EQ(p3().Treatments_Done, 1);
    EXPECT_EQ(rec.count("Expression relief.m4a"), 1);
    EXPECT_EQ(rec.count("Clever.m4a"), 1);
    EXPECT_TRUE(p3().Setting_Button->isVisible());
    EXPECT_EQ(p3().Ice.State, Tool::Idle);
    EXPECT_EQ(p3().Spray.State, Tool::Idle);
    // A fourth squeeze where the bulb stood does nothing.
    tap(kBulb);
    wait(1);
    EXPECT_EQ(p3().Drops_Given, 3);
    EXPECT_EQ(rec.count("Drop.m4a"), 3);
    EXPECT_EQ(p3().Treatments_Done, 1);
}

TEST_F(Phase3, AfterItsDropsTheDropperStaysDimOnTheShelfAndThePhaseCanStillBeFinished) {
    giveDrops();
    ASSERT_EQ(p3().Treatments_Done, 1);
    EXPECT_EQ(p3().Dropper.State, Tool::Blocked);
    EXPECT_EQ(p3().Dropper.Button->fetchAlpha(), 127);
    // Taken to the outline again: it does not move and blocks nothing.
    const eng::Vec2 home = p3().Dropper.Home;
    down(home);
    move(centre(p3().Dropper_Shadow));
    move(centre(p3().Dropper_Shadow) + eng::Vec2(0, 20));
    up(centre(p3().Dropper_Shadow));
    EXPECT_NEAR(p3().Dropper.Button->fetchPositionY(), home.y, 1e-3);
    EXPECT_NEAR(p3().Dropper_Glass->fetchPositionX(), 10000, 1e-3);
    EXPECT_FALSE(p3().Dropper_Shadow->isVisible());
    EXPECT_EQ(p3().Ice.State, Tool::Idle);
    EXPECT_EQ(p3().Spray.State, Tool::Idle);
    cool();
    sprayAway();
    EXPECT_EQ(p3().Treatments_Done, 3);
}

TEST_F(Phase3, ADropperPlacedWhileAnotherFingerHoldsTheIceLetsTheIceGoHome) {
    down(centre(p3().Ice.Button));
    touch1(eng::TouchPhase::Began, centre(p3().Dropper.Button));
    touch1(eng::TouchPhase::Moved, centre(p3().Dropper_Shadow));
    ASSERT_EQ(p3().Dropper.State, Tool::Engaged);
    EXPECT_EQ(p3().Ice.State, Tool::Held) << "a held tool is not blocked from under the finger";
    EXPECT_EQ(p3().Spray.State, Tool::Blocked);
    touch1(eng::TouchPhase::Ended, centre(p3().Dropper_Shadow));
    EXPECT_EQ(p3().Ice.State, Tool::Idle);
    up({650, 600});
    wait(0.4f);
    EXPECT_NEAR(p3().Ice.Button->fetchPositionY(), p3().Ice.Home.y, 1e-3);
    // The drops free the ice and the spray again.
    for (int i = 0; i < 3; ++i) {
        tap(kBulb);
        wait(1.1f);
    }
    wait(0.4f);
    EXPECT_EQ(p3().Ice.State, Tool::Idle);
    EXPECT_EQ(p3().Spray.State, Tool::Idle);
}

TEST_F(Phase3, TheGlassFollowsOnlyRightOf468AndFindsTheSpotThere) {
    for (int which = 0; which < 3; ++which)
        treat(which);
    ASSERT_EQ(p3().Treatments_Done, 3);
    down(p3().Magnifier.Home);
    ASSERT_EQ(p3().Magnifier.State, Tool::Held);
    EXPECT_TRUE(p3().Play_Sign->isVisible());
    move({520, 300});
    // Left of the line, even on the spot's height, the glass and its viewer stay where they were.
    for (const eng::Vec2 p : {eng::Vec2{468, 449}, eng::Vec2{400, 449}, eng::Vec2{300, 300}}) {
        move(p);
        EXPECT_NEAR(p3().Magnifier.Move->fetchPositionX(), 520, 1e-3);
        EXPECT_NEAR(p3().Viewer->fetchPositionX(), 520 - 185, 1e-3);
        EXPECT_EQ(p3().Magnifier.State, Tool::Held);
    }
    // The viewer does nothing before the spot is found.
    EXPECT_EQ(imageOf(p3().Viewer), "Black_display.png");
    rec.clear();
    move(kSpot);
    EXPECT_EQ(p3().Magnifier.State, Tool::Engaged);
    EXPECT_NEAR(p3().Magnifier.Move->fetchPositionX(), 545.715515f, 1e-3);
    EXPECT_NEAR(p3().Viewer->fetchPositionX(), 545.715515f - 185, 1e-3);
    EXPECT_EQ(imageOf(p3().Viewer), "PLay_button.png");
    EXPECT_FALSE(p3().Play_Sign->isVisible());
    EXPECT_EQ(rec.count("Detected.m4a"), 1);
    for (const ShelfTool* tool : {&p3().Ice, &p3().Spray, static_cast<ShelfTool*>(&p3().Dropper)}) {
        EXPECT_EQ(tool->State, Tool::Blocked);
        EXPECT_EQ(tool->Button->fetchAlpha(), 127);
    }
    // Found is final: the glass stays on the spot after the touch-up, and the tools are inert.
    up(kSpot);
    EXPECT_NEAR(p3().Magnifier.Move->fetchPositionX(), 545.715515f, 1e-3);
    tap(centre(p3().Ice.Button));
    EXPECT_EQ(p3().Ice.State, Tool::Blocked);
    EXPECT_EQ(p3().Viewer->fetchRunAction(), 1);
    // The viewer stops every sound, clicks and leads into the mission in a 0.5 s cross-fade.
    rec.clear();
    tap(centre(p3().Viewer));
    EXPECT_EQ(rec.find("stopall"), 0);
    EXPECT_EQ(rec.count("Button.m4a"), 1);
    EXPECT_EQ(rec.lastTransition, 0);
    EXPECT_FLOAT_EQ(rec.lastDuration, 0.5f);
}

// A tool held by a second finger when the glass finds the spot finishes its touch-up: home,
// silent, mist stopped, then blocked and dimmed like the others.
TEST_F(Phase3, AToolHeldWhenTheSpotIsFoundGoesHomeAtItsLiftAndIsBlocked) {
    struct Case {
        const char* name;
        ShelfTool PlayArea_3::*tool;
        eng::Vec2 hold; // where the second finger holds it
    };
    const Case cases[] = {{"ice", &PlayArea_3::Ice, {430, 370}},
                          {"spray", &PlayArea_3::Spray, kSprayOnSwell}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start3(1);
        for (int which = 0; which < 3; ++which)
            treat(which);
        ShelfTool& tool = p3().*c.tool;
        touch1(eng::TouchPhase::Began, centre(tool.Button));
        touch1(eng::TouchPhase::Moved, c.hold);
        ASSERT_EQ(tool.State, Tool::Held);
        down(p3().Magnifier.Home);
        move({520, 300});
        move(kSpot);
        ASSERT_EQ(p3().Magnifier.State, Tool::Engaged);
        EXPECT_EQ(tool.State, Tool::Held) << "blocked from under the finger";
        up(kSpot);
        touch1(eng::TouchPhase::Ended, c.hold);
        EXPECT_EQ(tool.State, Tool::Blocked);
        EXPECT_FALSE(p3().Spray_Particle->isActive()) << "the mist puffs on";
        EXPECT_FALSE(rec.loopPlaying()) << "a tool loop plays on";
        wait(0.4f);
        EXPECT_NEAR(tool.Button->fetchPositionY(), tool.Home.y, 1e-3);
        EXPECT_EQ(tool.Button->fetchAlpha(), 127);
        EXPECT_LT(tool.Move->fetchPositionY(), 0) << "the held sprite stays in view";
        EXPECT_EQ(tool.Move->fetchRunAction(), 0) << "the cube turns on";
        // Blocked for good: taken again, it does not leave the shelf.
        tap(centre(tool.Button));
        EXPECT_EQ(tool.State, Tool::Blocked);
    }
}

TEST_F(Phase3, TheViewerBesideTheHeldGlassIsInert) {
    for (int which = 0; which < 3; ++which)
        treat(which);
    down(p3().Magnifier.Home);
    move({700, 700});
    rec.clear();
    // A second finger on the viewer: nothing of the viewer's; its up lets go of the glass.
    touch1(eng::TouchPhase::Began, centre(p3().Viewer));
    EXPECT_EQ(rec.count("Button.m4a"), 0);
    EXPECT_EQ(rec.find("stopall"), -1);
    EXPECT_EQ(p3().Magnifier.State, Tool::Held);
    touch1(eng::TouchPhase::Ended, centre(p3().Viewer));
    EXPECT_EQ(p3().Magnifier.State, Tool::Idle);
    EXPECT_NEAR(p3().Viewer->fetchPositionY(), p3().Magnifier.Home.y - 300, 1e-3);
    up({700, 700});
}

TEST_F(Phase3, TheFrameDiffersAsThisPhaseWants) {
    PlayArea_3& p = p3();
    EXPECT_FLOAT_EQ(p.Ear_Black_Part->fetchScaleX(), 1);
    // No wince at the start, and the opening line after 2.5 s.
    wait(1.2f);
    EXPECT_FALSE(p.Hurt_Face);
    EXPECT_EQ(imageOf(p.Face), "char1_face_2.png");
    wait(1.2f);
    EXPECT_EQ(rec.count("Will all the things be ok.m4a"), 0);
    wait(0.2f);
    EXPECT_EQ(rec.count("Will all the things be ok.m4a"), 1);
    // The tools are taken without the squash.
    down(centre(p.Ice.Button));
    EXPECT_FLOAT_EQ(p.Ice.Move->fetchScaleX(), 1);
    EXPECT_FLOAT_EQ(p.Ice.Move->fetchScaleY(), 1);
    up({650, 600});
    // Next answers only while it runs no action.
    rec.clear();
    p.Next_Button->applyAction(ZEBDelayTime::applyDelayTime(1));
    tap(centre(p.Next_Button));
    EXPECT_EQ(rec.count("Button.m4a"), 0);
    wait(1);
    tap(centre(p.Next_Button));
    EXPECT_EQ(rec.count("Button.m4a"), 1);
    EXPECT_EQ(rec.count("you are amazing DOc.m4a"), 1);
    EXPECT_EQ(rec.lastTransition, 0);
    EXPECT_FLOAT_EQ(rec.lastDuration, 0.2f);
}
