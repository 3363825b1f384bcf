// Phase 1 tools, played with touches on the asset pack's images.

#include "tests/scenes/test_play_fixture.h"

using playtest::imageOf;
using playtest::PlayFixture;

namespace {

constexpr eng::Vec2 kSprayTarget{154, 437};

class Phase1 : public PlayFixture {
protected:
    // Spray until the water runs, then let go: the cotton slides in.
    void spray() {
        down(centre(play().Spray.Button));
        move(kSprayTarget);
        wait(1.3f);
        up(kSprayTarget);
        wait(0.2f);
    }
    // Wipe the film off with the cotton: the scissors slide in.
    void wipe() {
        down(centre(play().Cotton1));
        rub(centre(play().Ear_Inner_Part), 20, 50);
        up(centre(play().Ear_Inner_Part));
        wait(1.0f);
    }
    // Sweep the blades' tip over the hairs, with the finger kept down; rows up to `top` reach
    // every hair but the highest, number 12, for a top of 550.
    void sweepHairs(float top = 600) {
        for (float y = 190; y <= top; y += 20)
            for (float x = 180; x <= 480; x += 20)
                move({x, y});
    }
    void cutHairs() {
        down(centre(play().Scissor));
        sweepHairs();
        rub({600, 150}, 5, 70); // away from the ear while the last hairs fall
        up({600, 150});
        wait(0.6f);
    }
    void openCanal() {
        drag(centre(play().Machine_Gear), {185, 309}, 30);
        wait(1.1f);
    }
    // Drives the opening chain to the lit torch.
    void lightTorch() {
        spray();
        wipe();
        cutHairs();
        openCanal();
        drag(centre(play().Torch), {521, 744}, 30);
        tap(centre(play().Torch));
        ASSERT_TRUE(play().Torch_On);
    }
    // The shelf tools without playing the chain.
    void shelfOpen() {
        play().Torch_On = true;
        play().Scissor_State = 2;
    }
    void takeDropperTo(int zone) {
        static const eng::Vec2 parks[] = {{414, 526}, {367, 646}, {180, 662}, {154, 500}};
        down(centre(play().Dropper.Button));
        move(parks[zone]);
    }
    // A drop at each of the four targets, in order, waiting for each to soak in.
    void giveDrops(int n) {
        static const eng::Vec2 parks[] = {{414, 526}, {367, 646}, {180, 662}, {154, 500}};
        for (int i = 0; i < n; ++i) {
            if (play().Dropper.State == 0)
                down(centre(play().Dropper.Button));
            else
                down(parks[i]);
            move(parks[i]);
            up(parks[i]);
            tap(parks[i]);
            wait(1.6f);
        }
    }
};

} // namespace

// ---- Opening chain -----------------------------------------------------------------------------

TEST_F(Phase1, TheSprayCompletesOnlyOnceWaterShows) {
    PlayArea_1& p = play();
    const float cottonX = p.Cotton1->fetchPositionX();
    // Let go before reaching the ear: can be taken again, nothing slides in.
    tap(centre(p.Spray.Button));
    wait(0.4f);
    EXPECT_EQ(p.Spray.State, 0);
    EXPECT_EQ(p.Cotton1->fetchPositionX(), cottonX);
    // Touch the target and let go at once: no drop has begun to show yet.
    down(centre(p.Spray.Button));
    move(kSprayTarget);
    up(kSprayTarget);
    EXPECT_EQ(p.Spray.State, 0);
    // The drops run anyway; the next release completes the step.
    wait(1.3f);
    tap(centre(p.Spray.Button));
    EXPECT_EQ(p.Spray.State, 2);
    wait(0.2f);
    EXPECT_NEAR(p.Cotton1->fetchPositionX(), cottonX + 310, 1e-3);
    EXPECT_EQ(p.Spray.Button->fetchAlpha(), 127);
}

TEST_F(Phase1, AReleasedDirtyCottonIsReplacedAndItsSoundComesBack) {
    PlayArea_1& p = play();
    spray();
    const eng::Vec2 ear = centre(p.Ear_Inner_Part);
    rec.clear();
    down(centre(p.Cotton1));
    rub(ear, 20, 10);
    up(ear);
    EXPECT_EQ(p.Cotton_State, 0);
    EXPECT_EQ(p.Ear_Dirt->fetchAlpha(), 205) << "the film keeps what it reached";
    EXPECT_EQ(p.Cotton2->fetchAlpha(), 0);
    wait(1.1f);
    EXPECT_NEAR(p.Cotton1->fetchPositionX(), 152.476151f, 1e-3);
    EXPECT_EQ(p.Cotton1->fetchScale(), 1);
    down(centre(p.Cotton1));
    rub(ear, 20, 3);
    EXPECT_EQ(rec.count("Cotton.m4a"), 2) << "the second stroke was silent";
    EXPECT_TRUE(rec.loopPlaying());
    up(ear);
}

TEST_F(Phase1, TheWaterStopsInTheMoveThatWipesTheFilm) {
    PlayArea_1& p = play();
    spray();
    const eng::Vec2 ear = centre(p.Ear_Inner_Part);
    down(centre(p.Cotton1));
    rub(ear, 20, 46);
    EXPECT_EQ(p.Ear_Dirt->fetchAlpha(), 25);
    EXPECT_FALSE(p.Water_Stopped);
    move(ear);
    EXPECT_EQ(p.Ear_Dirt->fetchAlpha(), 20);
    EXPECT_TRUE(p.Water_Stopped);
    for (ZEBImage* drop : p.Water_Drops) {
        EXPECT_EQ(drop->fetchAlpha(), 0);
        EXPECT_EQ(drop->fetchRunAction(), 0);
    }
    EXPECT_EQ(p.Cotton_State, 1) << "still held";
    up(ear);
    EXPECT_EQ(p.Cotton_State, 2);
}

TEST_F(Phase1, HairsStillFallingAtTouchUpKeepTheStepOpen) {
    PlayArea_1& p = play();
    spray();
    wipe();
    down(centre(p.Scissor));
    sweepHairs(550);
    rub({600, 150}, 5, 70);
    EXPECT_LT(p.Hairs[0]->fetchPositionY(), 0);
    EXPECT_GT(p.Hairs[11]->fetchPositionY(), 0);
    move({343, 590}); // the last hair, lifted at once
    EXPECT_EQ(p.Hairs[11]->fetchRunAction(), 1);
    up({343, 590});
    EXPECT_FALSE(p.Hairs_Cut);
    EXPECT_EQ(p.Scissor_State, 0);
    wait(1.2f);
    EXPECT_EQ(p.Machine_Base->fetchPositionX(), -121) << "the machine came in too early";
    // The next stroke counts the fallen hairs; its touch-up completes the step.
    down(centre(p.Scissor));
    move({600, 150});
    EXPECT_TRUE(p.Hairs_Cut);
    up({600, 150});
    EXPECT_EQ(p.Scissor_State, 2);
    wait(0.5f);
    EXPECT_EQ(p.Machine_Base->fetchPositionX(), 121);
}

TEST_F(Phase1, TheGearOpensAndShutsTheCanalAndFinishesOnce) {
    PlayArea_1& p = play();
    spray();
    wipe();
    cutHairs();
    const float left = p.Machine_Base->boundingBox().getMinX();
    down(centre(p.Machine_Gear));
    for (float x = 70; x <= 150; x += 5)
        move({x, 309});
    for (float x = 150; x >= 80; x -= 5)
        move({x, 309});
    EXPECT_EQ(p.Machine_State, 0);
    EXPECT_NEAR(p.Ear_Black_Part->fetchScale(), (80 - left) / 170 - 0.07f, 1e-4);
    EXPECT_NEAR(p.Machine_Handle->fetchScale(), (80 - left) / 170, 1e-4);
    for (float x = 80; x <= 170; x += 5)
        move({x, 309});
    EXPECT_EQ(p.Machine_State, 2);
    // The finger stays on the departing gear.
    for (int i = 0; i < 12; ++i)
        move(centre(p.Machine_Gear));
    up(centre(p.Machine_Gear));
    EXPECT_EQ(rec.count("oohhh no.m4a"), 1);
    EXPECT_EQ(p.Ear_Black_Part->fetchScale(), 1);
    wait(1.1f);
    EXPECT_EQ(p.Torch->fetchScale(), 1);
}

TEST_F(Phase1, ATorchDroppedOutsideItsOutlineGoesToTheLeftEdge) {
    PlayArea_1& p = play();
    spray();
    wipe();
    cutHairs();
    openCanal();
    ASSERT_EQ(p.Torch->fetchScale(), 1);
    drag(centre(p.Torch), {400, 500}, 10);
    EXPECT_EQ(p.Torch_State, 0);
    EXPECT_EQ(p.Torch->fetchPosition(), eng::Vec2(135, 250));
    EXPECT_EQ(p.Torch->fetchRotation(), 0);
    EXPECT_FALSE(p.Torch_Shadow->isVisible());
    drag(centre(p.Torch), {521, 744}, 30);
    EXPECT_EQ(p.Torch_State, 2);
    EXPECT_NEAR(p.Torch->fetchPositionX(), 520.861145f, 1e-3);
    EXPECT_FALSE(p.Torch_On);
    EXPECT_FALSE(p.Dirt_Big[0]->isVisible());
    tap(centre(p.Torch));
    EXPECT_TRUE(p.Torch_On);
    EXPECT_EQ(imageOf(p.Torch), "torch_on.png");
    EXPECT_TRUE(p.Dirt_Big[0]->isVisible());
    EXPECT_TRUE(p.Green_Dirt->isVisible());
    EXPECT_EQ(p.Earbud.Button->fetchAlpha(), 255);
    // A second tap changes nothing: the hidden parts stay shown.
    tap(centre(p.Torch));
    EXPECT_TRUE(p.Dirt_Big[0]->isVisible());
    EXPECT_EQ(rec.count("Torch Switch.m4a"), 1);
}

// ---- Shelf tools -------------------------------------------------------------------------------

TEST_F(Phase1, ShelfToolsAreInertBeforeTheTorch) {
    PlayArea_1& p = play();
    struct Tool {
        ZEBImage* button;
        const std::int32_t* state;
    };
    const Tool tools[] = {{p.Earbud.Button, &p.Earbud.State},
                          {p.Dropper.Button, &p.Dropper.State},
                          {p.Dryer.Button, &p.Dryer.State}};
    for (const Tool& t : tools) {
        EXPECT_EQ(t.button->fetchAlpha(), 127);
        const eng::Vec2 home = t.button->fetchPosition();
        tap(centre(t.button));
        EXPECT_EQ(*t.state, 0);
        EXPECT_EQ(t.button->fetchPosition(), home);
    }
    EXPECT_TRUE(p.Setting_Button->isVisible());
}

TEST_F(Phase1, DropTargetsOnlyInOrder) {
    PlayArea_1& p = play();
    shelfOpen();
    takeDropperTo(1);
    EXPECT_EQ(p.Dropper.State, 1) << "parked at the second target first";
    move({414, 526});
    EXPECT_EQ(p.Dropper.State, 2);
    EXPECT_EQ(p.Drop_Target, 0);
    EXPECT_EQ(p.Dropper.Move->fetchPosition(), eng::Vec2(414, 526));
    up({414, 526});
    EXPECT_EQ(p.Dropper.State, 2) << "a parked dropper stays at a touch-up";
    // Two quick squeezes give one drop.
    tap({414, 526});
    tap({414, 526});
    EXPECT_EQ(rec.count("Drop.m4a"), 1);
    wait(1.6f);
    EXPECT_EQ(p.Drop_Step, 0);
    EXPECT_EQ(p.Drops_Done, 1);
    EXPECT_EQ(p.Dropper.State, 1);
}

TEST_F(Phase1, AParkedDropperBlocksIdleToolsAndLetsAHeldOneGoHome) {
    PlayArea_1& p = play();
    shelfOpen();
    // Finger 1 holds the ear bud while finger 0 takes the dropper to its first target.
    director().handleTouches(
        eng::TouchPhase::Began,
        {eng::RawTouch{1, {centre(p.Earbud.Button).x, 1024 - centre(p.Earbud.Button).y}}});
    frames(1);
    ASSERT_EQ(p.Earbud.State, 1);
    takeDropperTo(0);
    ASSERT_EQ(p.Dropper.State, 2);
    EXPECT_EQ(p.Dryer.State, -1);
    EXPECT_EQ(p.Spray_Again_State, -1);
    EXPECT_EQ(p.Earbud.State, 1) << "a held tool was blocked mid-hold";
    up({414, 526});
    director().handleTouches(eng::TouchPhase::Ended, {eng::RawTouch{1, {600, 1024 - 200}}});
    wait(0.5f);
    EXPECT_EQ(p.Earbud.Button->fetchPosition(), p.Earbud.Home) << "its button never came back";
    // Blocked while parked and after the drop, until the dropper is put back.
    tap(centre(p.Earbud.Button));
    tap(centre(p.Dryer.Button));
    EXPECT_EQ(p.Earbud.State, -1);
    EXPECT_EQ(p.Dryer.State, -1);
    tap({414, 526});
    wait(1.6f);
    EXPECT_EQ(p.Dryer.State, -1);
    tap({600, 300}); // the touch-up puts the dropper back
    EXPECT_EQ(p.Dropper.State, 0);
    EXPECT_EQ(p.Dryer.State, 0);
    EXPECT_EQ(p.Earbud.State, 0);
    EXPECT_EQ(p.Spray_Again_State, 0);
}

TEST_F(Phase1, AfterTheFourthDropTheDropperIsHomeAndTheSprayGone) {
    PlayArea_1& p = play();
    shelfOpen();
    giveDrops(4);
    EXPECT_TRUE(p.Drops_Complete);
    EXPECT_EQ(p.Drops_Done, 4);
    EXPECT_EQ(p.Dropper.State, 0);
    EXPECT_EQ(p.Dropper.Button->fetchPosition(), eng::Vec2(475, 96));
    EXPECT_EQ(p.Earbud.State, 0);
    EXPECT_EQ(p.Spray_Again_State, -1);
    tap(centre(p.Spray.Button));
    EXPECT_EQ(p.Spray_Again_State, -1);
    for (ZEBImage* pimple : p.Pimples)
        EXPECT_EQ(pimple->fetchAlpha(), 0);
}

TEST_F(Phase1, TheDryerIgnoresTheFingerFrom650Up) {
    PlayArea_1& p = play();
    shelfOpen();
    down(centre(p.Dryer.Button));
    move({300, 640});
    EXPECT_EQ(p.Dryer.Move->fetchPosition(), eng::Vec2(300, 640));
    for (float y : {650.0f, 700.0f, 900.0f}) {
        move({310, y});
        EXPECT_EQ(p.Dryer.Move->fetchPosition(), eng::Vec2(300, 640)) << y;
    }
    up({310, 900});
    EXPECT_EQ(p.Dryer.State, 0);
}

TEST_F(Phase1, TheWholePhaseByGestures) {
    PlayArea_1& p = play();
    lightTorch();
    // Ear bud: one tip on each big dirt piece.
    down(centre(p.Earbud.Button));
    for (ZEBImage* piece : p.Dirt_Big) {
        const eng::Vec2 c = centre(piece);
        rub({c.x + 2, c.y - 92}, 2, 52);
    }
    up({600, 150});
    EXPECT_TRUE(p.Big_Dirt_Done);
    // Dryer: its air on the green dirt.
    down(centre(p.Dryer.Button));
    const eng::Vec2 g = centre(p.Green_Dirt);
    rub({g.x - 40, g.y - 75}, 3, 30);
    up({600, 150});
    EXPECT_TRUE(p.Green_Dirt_Done);
    rec.clear();
    giveDrops(4);
    frames(2);
    EXPECT_EQ(rec.count("Thank you Doctor.m4a"), 1);
    EXPECT_EQ(p.Next_Button->fetchRunAction(), 1);
}

// ---- Spoken lines outlive the tool sounds that stop around them
// ----------------------------------

// The scissors' completing touch-up praises the player; the ear-machine block of the same handler
// stops the tool sounds and must leave the praise playing.
TEST_F(Phase1, TheScissorsPraiseIsNotCutByTheSameTouchUp) {
    spray();
    wipe();
    rec.clear();
    cutHairs();
    ASSERT_EQ(play().Scissor_State, Tool::Done);
    EXPECT_TRUE(rec.playing("Excelent.m4a"));
    EXPECT_FALSE(rec.loopPlaying());
}

// The last task finished while the finger keeps working: each further move or the touch-up stops
// the tool's loop, and the praise and the phase-complete line play on.
TEST_F(Phase1, ThePhaseCompleteLineOutlivesTheLastToolsSounds) {
    struct Case {
        const char* last;
        std::vector<std::string> heard;
    };
    const Case cases[] = {{"ear bud", {"Thank you Doctor.m4a"}},
                          {"dryer", {"Thank you Doctor.m4a", "Well done.m4a"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        start(1);
        PlayArea_1& p = play();
        shelfOpen();
        p.Appreciation_Index = 5; // the dryer's praise is then "Well done.m4a"
        giveDrops(4);
        const bool budLast = std::string(c.last) == "ear bud";
        const auto useDryer = [&] {
            down(centre(p.Dryer.Button));
            const eng::Vec2 g = centre(p.Green_Dirt);
            rub({g.x - 40, g.y - 75}, 3, 30);
        };
        const auto useBud = [&] {
            down(centre(p.Earbud.Button));
            for (ZEBImage* piece : p.Dirt_Big) {
                const eng::Vec2 piecePlace = centre(piece);
                rub({piecePlace.x + 2, piecePlace.y - 92}, 2, 52);
            }
        };
        if (budLast) {
            useDryer();
            up({600, 150});
            p.Appreciation_Index = 1;
            useBud();
        } else {
            useBud();
            up({600, 150});
            p.Appreciation_Index = 5;
            useDryer();
        }
        rub({600, 150}, 3, 10); // the finger keeps moving, away from the ear
        up({600, 150});
        frames(2);
        for (const std::string& line : c.heard)
            EXPECT_TRUE(rec.playing(line)) << line;
        EXPECT_FALSE(rec.loopPlaying());
    }
}
