// The patient and the play-area frame, on a running PlayArea_1.

#include "tests/scenes/test_play_fixture.h"

#include "scenes/CharacterSelection.h"
#include "scenes/PlayArea_2.h"

using playtest::imageOf;
using playtest::PlayFixture;

namespace {

// Button places in design units, origin at the bottom left. The two Open places hold only once the
// settings panel has slid out; before that a tap there misses.
constexpr eng::Vec2 kGear{70, 870};
constexpr eng::Vec2 kHomeOpen{210, 870};
constexpr eng::Vec2 kSoundOpen{322, 870};
constexpr eng::Vec2 kNext{676, 870};

} // namespace

// ---- Patient -----------------------------------------------------------------------------------

TEST_F(PlayFixture, EachPatientGetsItsImagesAndHairPlace) {
    struct Case {
        int character;
        const char* face;
        const char* eyeball;
        eng::Vec2 hair;
    };
    const Case cases[] = {
        {1, "char1_face_2.png", "char1_eye_ball.png", {379, 649}},
        {2, "char2_face_2.png", "char2_eye_ball.png", {369.033356f, 333.264679f}},
        {3, "char3_face_2.png", "char2_eye_ball.png", {210.2f, 116.7f}},
        {4, "char4_face_2.png", "char2_eye_ball.png", {367.088226f, 446.081879f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // Each start() tears the game down and builds it again, so play() has to be fetched anew
        // after it; a layer pointer kept from the previous round would dangle.
        start(c.character);
        EXPECT_EQ(imageOf(play().Face), c.face);
        EXPECT_EQ(imageOf(play().Eyeball), c.eyeball);
        EXPECT_NEAR(play().Hair->fetchPositionX(), c.hair.x, 1e-3);
        EXPECT_NEAR(play().Hair->fetchPositionY(), c.hair.y, 1e-3);
    }
}

TEST_F(PlayFixture, BlinkOnlyFromTheNormalFaceAndNormalOnlyOnce) {
    PlayArea_1& p = play();
    // A second NormalExpression while the face is normal must not re-open the eye.
    p.NormalExpression();
    // fetchRunAction() serves as a count of running actions: 0 here means the repeated call
    // started nothing on the eye.
    EXPECT_EQ(p.Eye_Animation->fetchRunAction(), 0);

    for (void (TreatmentLayer::*face)() :
         {&TreatmentLayer::HurtExpression, &TreatmentLayer::HappyExpression}) {
        (p.*face)();
        // Clears whatever the expression itself left running on the eye, so the count below can
        // only come from BlinkEyeExpression.
        p.Eye_Animation->stopAllActions();
        p.BlinkEyeExpression();
        EXPECT_EQ(p.Eye_Animation->fetchRunAction(), 0) << "blinked over a hurt or happy face";
        p.NormalExpression();
        EXPECT_EQ(p.Normal_Face, 1);
        // Coming back from a hurt or happy face starts one eye action; the second call below must
        // leave the count at 1, not 2.
        EXPECT_EQ(p.Eye_Animation->fetchRunAction(), 1);
        p.NormalExpression();
        EXPECT_EQ(p.Eye_Animation->fetchRunAction(), 1) << "the eye opened twice";
        EXPECT_FALSE(p.Hurt_Face || p.Happy_Face);
    }
}

TEST_F(PlayFixture, HurtDuringABlinkStillEndsOnTheNormalFace) {
    PlayArea_1& p = play();
    wait(2.1f); // past the start's wince, whose pending NormalExpression would hold the blink's
    p.BlinkEyeExpression();
    EXPECT_EQ(p.Normal_Face, 0);
    p.HurtExpression();
    EXPECT_EQ(imageOf(p.Face), "char1_face_3.png");
    // 15 frames are enough for the blink's own pending return to the normal face, which also
    // clears the hurt face put on in between.
    wait(0.25f);
    EXPECT_EQ(p.Normal_Face, 1);
    EXPECT_EQ(imageOf(p.Face), "char1_face_2.png");
    EXPECT_EQ(imageOf(p.Eyebrow), "char1_eyebrow2.png");
}

TEST_F(PlayFixture, TheEyeballLeansAHundredthTowardTheFinger) {
    PlayArea_1& p = play();
    down({1, 1023});
    // The finger ends in the top left corner. The lean is a hundredth of the distance on each
    // axis, so a finger 300 units away shifts the eyeball by 3.
    move({0, 1024});
    const eng::Vec2 lean = p.Eyeball->fetchPosition() - p.Eyeball_Point;
    EXPECT_NEAR(lean.x, (0 - p.Eyeball_Point.x) * 0.01f, 1e-3);
    EXPECT_NEAR(lean.y, (1024 - p.Eyeball_Point.y) * 0.01f, 1e-3);
    EXPECT_LT(lean.length(), 10.0f);
    up({0, 1024});
    wait(0.2f);
    EXPECT_EQ(p.Eyeball->fetchPosition(), p.Eyeball_Point);
}

TEST_F(PlayFixture, TheStartWinceComesAtOneSecondAndGoesAtTwo) {
    PlayArea_1& p = play();
    EXPECT_EQ(rec.count("Check me doctor.mp3"), 0); // played during the build, before recording
    // start() has already run one frame, so these 60 make 61, just past one second; the next wait
    // brings it to 121, just past two.
    wait(1.0f);
    EXPECT_TRUE(p.Hurt_Face);
    wait(1.0f);
    EXPECT_EQ(p.Normal_Face, 1);
    EXPECT_FALSE(p.Hurt_Face);
}

// ---- Frame -------------------------------------------------------------------------------------

TEST_F(PlayFixture, TheGearIgnoresTapsForEightTenthsOfASecond) {
    PlayArea_1& p = play();
    tap(kGear);
    EXPECT_EQ(p.Setting_Open, 1);
    wait(0.5f);
    tap(kGear);
    EXPECT_EQ(p.Setting_Open, 1) << "a tap 0.5 s later closed the panel";
    // The third tap lands about 0.9 s after the first but only about 0.4 s after the second, so
    // this also shows that an ignored tap does not start the delay over.
    wait(0.35f);
    tap(kGear);
    EXPECT_EQ(p.Setting_Open, 0);
}

TEST_F(PlayFixture, PanelButtonsWorkOnlyOnceTheyHaveArrived) {
    tap(kGear);
    tap(kHomeOpen); // still sliding out
    wait(0.1f);
    // -2 is the recorder's initial value: no scene change has been reported at all. rec.clear()
    // would not reset it, as it empties only the events.
    EXPECT_EQ(rec.lastTransition, -2);
    ASSERT_NE(layer(), nullptr);
    wait(0.6f);
    tap(kHomeOpen);
    EXPECT_EQ(rec.lastTransition, 0);
    EXPECT_FLOAT_EQ(rec.lastDuration, 0.2f);
    // Outlasts the 0.2 s cross-fade, so the running scene is the new one.
    wait(0.3f);
    EXPECT_EQ(std::string(director().runningScene()->getChildren().front()->className()),
              "MainScreen");
}

TEST_F(PlayFixture, NextWorksBeforeAnyTreatment) {
    tap(kNext);
    EXPECT_EQ(rec.lastTransition, 0);
    EXPECT_FLOAT_EQ(rec.lastDuration, 0.2f);
    wait(0.3f);
    EXPECT_NE(layer<PlayArea_2>(), nullptr);
}

TEST_F(PlayFixture, TheSoundClickIsSilentGoingOffAndHeardComingOn) {
    tap(kGear);
    wait(0.9f);
    rec.clear();
    tap(kSoundOpen);
    EXPECT_TRUE(Sound_Flag);
    EXPECT_EQ(director().audio().musicVolume(), 0.0f);
    EXPECT_EQ(director().audio().effectsVolume(), 0.0f);
    // The recorder formats volumes with std::to_string, which gives six decimals, and find()
    // matches whole strings, so the text must be spelled exactly so.
    const int muted = rec.find("volume 0.000000 0.000000");
    ASSERT_GE(muted, 0);
    // The click is still started as an effect; it is silent only because the volume event has the
    // lower index, so the order is what matters.
    EXPECT_GT(rec.find("effect Button.m4a"), muted) << "the click came before the mute";
    EXPECT_EQ(imageOf(play().Sound_Button), "Sound_off.png");

    rec.clear();
    tap(kSoundOpen);
    EXPECT_FALSE(Sound_Flag);
    const int loud = rec.find("volume 1.000000 1.000000");
    ASSERT_GE(loud, 0);
    EXPECT_GT(rec.find("effect Button.m4a"), loud);
    EXPECT_EQ(imageOf(play().Sound_Button), "Sound_on.png");
}

TEST_F(PlayFixture, AppreciationLinesGoRoundInFives) {
    // Five lines and then the first again: the sixth entry checks the wrap.
    const char* expected[] = {"Awesome.m4a",      "Excelent.m4a",  "thats perfect.m4a",
                              "Great effort.m4a", "Well done.m4a", "Awesome.m4a"};
    for (const char* line : expected) {
        rec.clear();
        play().PlayAppriciation();
        // With the events cleared on each pass, a size of 1 shows that the call started its line
        // and caused no other event.
        ASSERT_EQ(rec.events.size(), 1u);
        EXPECT_EQ(rec.events[0], std::string("effect ") + line);
    }
}

TEST_F(PlayFixture, BackKeyWithAToolHeldStopsItsLoopAndLeavesAtOnce) {
    // Pressed and not released, so the tool is still held when the back key comes.
    down(centre(play().Spray.Button));
    ASSERT_EQ(play().Spray.State, 1);
    ASSERT_TRUE(rec.loopPlaying());
    director().handleBackKey();
    frames(1);
    EXPECT_FALSE(rec.loopPlaying()) << "the spray loop played on into the selection";
    EXPECT_EQ(rec.lastTransition, -1);
    EXPECT_NE(layer<CharacterSelection>(), nullptr);
}

TEST_F(PlayFixture, PhaseCompleteHighlightsOnce) {
    PlayArea_1& p = play();
    p.Big_Dirt_Done = true;
    p.Green_Dirt_Done = true;
    // The flags are set directly, so frames must run for the scene to notice them.
    frames(5);
    EXPECT_EQ(rec.count("Thank you Doctor.m4a"), 0) << "two of three flags are not enough";
    p.Drops_Complete = true;
    frames(2);
    EXPECT_EQ(rec.count("Thank you Doctor.m4a"), 1);
    EXPECT_EQ(p.Next_Button->fetchRunAction(), 1);
    EXPECT_TRUE(p.Phase_Complete_Particle1->isActive());
    wait(0.1f);
    EXPECT_GT(p.Next_Button->fetchScale(), 1.1f);
    // All three flags stay set during these 84 frames, so a highlight that repeated would raise
    // the count above 1.
    wait(1.4f);
    EXPECT_EQ(rec.count("Thank you Doctor.m4a"), 1);
    EXPECT_EQ(p.Next_Button->fetchRunAction(), 1) << "the pulse stopped";
}

// The second phase shares the frame through its own table: a previous button in the panel, its
// own sound-on volumes, and its next button.
TEST_F(PlayFixture, AnotherTreatmentSceneGetsItsFrameFromItsTable) {
    // Replaces the scene inside the running game instead of calling start(), so the recorder stays
    // attached; the PlayArea_1 layer must not be used from here on.
    director().replaceScene(PlayArea_2::scene());
    frames(2);
    PlayArea_2* two = layer<PlayArea_2>();
    ASSERT_NE(two, nullptr);
    ASSERT_NE(two->Previous_Button, nullptr);
    EXPECT_NE(two->Next_Button, nullptr);
    EXPECT_EQ(two->Ear_Black_Part->fetchScale(), 1);
    tap(kGear);
    wait(0.9f);
    EXPECT_EQ(two->Previous_Button->fetchPosition(), eng::Vec2(67, 734));
    tap(kSoundOpen);
    // The first tap mutes and the second restores, which brings in this scene's own volumes: music
    // at 0.5, where PlayArea_1 returns to 1.
    tap(kSoundOpen);
    EXPECT_EQ(director().audio().musicVolume(), 0.5f);
    EXPECT_EQ(director().audio().effectsVolume(), 1.0f);
    rec.clear();
    tap({67, 734});
    // Index 0 means the stop is the very first event after the tap, ahead of any click or scene
    // change.
    EXPECT_EQ(rec.find("stopall"), 0) << "the effects were not stopped first";
    wait(0.3f);
    EXPECT_NE(layer<PlayArea_1>(), nullptr);
}
