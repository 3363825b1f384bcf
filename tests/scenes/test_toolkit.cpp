// The treatment toolkit on its own: stage rows, tool blocks, touch sets and which sounds a tool
// handler may stop.

#include "tests/scenes/test_play_fixture.h"

#include "scenes/play/ShelfTool.h"
#include "scenes/play/StageLayer.h"
#include "scenes/play/Voices.h"

using playtest::imageOf;
using playtest::PlayFixture;

namespace {

// A scene with a stage and no patient or frame, as the joystick mission is.
class Bare : public StageLayer {
public:
    // Calls eng::Layer::init() directly, so any set-up in StageLayer's own init() is bypassed and
    // the layer starts with just what the test builds.
    bool init() override { return eng::Layer::init(); }

    using StageLayer::Build_Particles;
    using StageLayer::Build_Stage;
    using StageLayer::Run_Blocks;
    using StageLayer::Take_Touch;

    // Each of these three blocks logs its number in `ran` before it returns, so a test can read
    // back both the order of the calls and the point where they stopped.
    bool First() {
        ran.push_back(1);
        return Go_On;
    }
    // The one block here that returns End_Handler; its number is still logged, because the push
    // comes first.
    bool Second() {
        ran.push_back(2);
        return End_Handler;
    }
    bool Third() {
        ran.push_back(3);
        return Go_On;
    }

    // Null until Build_Stage() writes the new sprite through the address given in the row; Row and
    // Mist are filled the same way.
    ZEBImage* Single = nullptr;
    std::array<ZEBImage*, 3> Row{};
    eng::ParticleSystem* Mist = nullptr;
    std::vector<int> ran;
};

// One distinct place for each member of Row, so members built in the wrong order or at a shared
// place would fail the position check.
constexpr std::array<eng::Vec2, 3> kRowPlaces{{{10, 20}, {30, 40}, {50, 60}}};

class Toolkit : public PlayFixture {
protected:
    // The layer joins the running scene before the reference is returned; tests use it from there
    // and never delete it.
    Bare& bare() {
        auto* layer = eng::makeAutoreleased<Bare>();
        layer->init();
        director().runningScene()->addChild(layer, 5);
        return *layer;
    }
};

} // namespace

TEST_F(Toolkit, StageRowsBuildInOrderWithEveryModifier) {
    Bare& b = bare();
    // Every modifier gets a value unlike a plain sprite's, so one that was ignored would show.
    // Scaled() is used both ways: (0.5, 2) sets x and y apart, while the single 0.25 of the family
    // must reach the y scale too.
    b.Build_Stage({
        Sprite(&b.Single, "Single", "Hand.png", {100, 200}, 7)
            .Scaled(0.5f, 2)
            .Anchored(0, 1)
            .Rotated(-50)
            .Flipped_X()
            .Flipped_Y()
            .Hidden()
            .Opacity(127),
        Family(b.Row, "Row", "Dirt_small_%d.png", kRowPlaces, 3).Scaled(0.25f),
    });
    b.Build_Particles({Particle(&b.Mist, "Mist", "SprayParticle.plist", {-200, -200}, 9)});

    const ZEBImage* s = b.Single;
    EXPECT_EQ(s->getName(), "Single");
    EXPECT_EQ(s->getParent(), &b);
    EXPECT_EQ(s->getZOrder(), 7);
    EXPECT_EQ(s->fetchPosition(), eng::Vec2(100, 200));
    EXPECT_FLOAT_EQ(s->fetchScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(s->fetchScaleY(), 2);
    EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0, 1));
    EXPECT_FLOAT_EQ(s->getRotation(), -50);
    EXPECT_TRUE(s->isFlipX());
    EXPECT_TRUE(s->isFlipY());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->fetchAlpha(), 127);
    for (std::size_t i = 0; i < b.Row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Row[i]->getName(), "Row");
        // File numbers start at 1 while the array starts at 0: Row[0] shows Dirt_small_1.png and
        // Row[2] shows Dirt_small_3.png.
        EXPECT_EQ(imageOf(b.Row[i]), "Dirt_small_" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(b.Row[i]->fetchPosition(), kRowPlaces[i]);
        EXPECT_FLOAT_EQ(b.Row[i]->fetchScaleY(), 0.25f);
        // Serials must rise in the order of the rows. Row[0] has no member before it, so it is
        // compared with Single, which the earlier row built.
        EXPECT_GT(b.Row[i]->serial(), i == 0 ? s->serial() : b.Row[i - 1]->serial());
    }
    EXPECT_EQ(b.Mist->getName(), "Mist");
    // Building a particle row must leave the system switched off until something starts it.
    EXPECT_FALSE(b.Mist->isActive());
}

TEST_F(Toolkit, ABlockThatEndsTheHandlerStopsTheBlocksAfterIt) {
    Bare& b = bare();
    // Second ends the handler, so the result is false and Third leaves no 3 in `ran`.
    EXPECT_FALSE(b.Run_Blocks<Bare>({&Bare::First, &Bare::Second, &Bare::Third}));
    EXPECT_EQ(b.ran, (std::vector<int>{1, 2}));
    b.ran.clear();
    // With no block ending the handler the result is true, and the blocks run in the order of the
    // list, not of their declaration: 3, then 1.
    EXPECT_TRUE(b.Run_Blocks<Bare>({&Bare::Third, &Bare::First}));
    EXPECT_EQ(b.ran, (std::vector<int>{3, 1}));
}

TEST_F(Toolkit, HandlersSeeTheWholeTouchSet) {
    Bare& b = bare();
    // Touches keep world points (origin bottom-left); the first has moved from (90, 190).
    eng::Touch first(0, {90, 1024 - 190}, {90, 190});
    // The two points of a touch name one place with y counted from opposite edges: 1024 - 200 =
    // 824 in the first, 200 in the second. The handler is expected to see the second, and the
    // place before the move as the previous point.
    first.moveTo({100, 1024 - 200}, {100, 200});
    eng::Touch second(1, {300, 1024 - 400}, {300, 400});
    EXPECT_TRUE(b.Take_Touch(eng::TouchSet({&first, &second})));
    EXPECT_EQ(b.Touch_Point, eng::Vec2(100, 200));
    EXPECT_EQ(b.Previous_Touch_Point, eng::Vec2(90, 190));
    EXPECT_EQ(b.Touch_Points, (std::vector<eng::Vec2>{{100, 200}, {300, 400}}));
    // An empty set gives false and must also clear the points left by the call before, or a
    // handler would go on using fingers that are gone.
    EXPECT_FALSE(b.Take_Touch(eng::TouchSet()));
    EXPECT_TRUE(b.Touch_Points.empty());
}

TEST_F(Toolkit, ToolHandlersStopToolSoundsAndLeaveSpokenLinesPlaying) {
    struct Case {
        const char* file;
        bool loop;
        bool spoken;
    };
    // Button.m4a is the telling row: it does not loop, yet it must stop, so looping alone cannot
    // decide which sounds are tool sounds.
    const Case cases[] = {
        {"Spray.m4a", true, false},
        {"Button.m4a", false, false},
        {"Excelent.m4a", false, true},
        {"Thank you Doctor.m4a", false, true},
        {"Check me doctor.mp3", false, true},
        {"oohhh no.m4a", false, true},
        {"Its Awful doctor.m4a", false, true},
        {"Ear machine.m4a", true, false},
    };
    // Runs parallel to `cases`: ids[i] is the playing effect of cases[i].
    std::vector<unsigned> ids;
    for (const Case& c : cases)
        ids.push_back(ZEBSound::playEffect(c.file, c.loop));
    StageLayer::Stop_Tool_Sounds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(Is_Spoken(cases[i].file), cases[i].spoken);
        // A sound must outlive the stop exactly when it is spoken: "Excelent.m4a" is still active,
        // "Spray.m4a" is not.
        EXPECT_EQ(director().audio().isEffectActive(ids[i]), cases[i].spoken);
    }
}

TEST_F(Toolkit, ShelfToolsGoBelowTheShelfAndGlideHome) {
    PlayArea_1& p = play();
    ShelfTool& bud = p.Earbud;
    bud.Pick_Up({300, 400});
    // The button drops 300 from its shelf height of 54 to -246, under the bottom edge, while the
    // Move sprite jumps to the touch.
    EXPECT_EQ(bud.Button->fetchPosition(), eng::Vec2(298, 54 - 300));
    EXPECT_EQ(bud.Move->fetchPosition(), eng::Vec2(300, 400));
    // The argument is a delay for the button only: Move is back at its hidden place at once, and
    // the button has not stirred after 0.25 s.
    bud.Put_Back(0.3f);
    EXPECT_EQ(bud.Move->fetchPosition(), eng::Vec2(298, 54 - 300));
    wait(0.25f);
    EXPECT_EQ(bud.Button->fetchPosition(), eng::Vec2(298, 54 - 300)) << "still waiting";
    // Now 0.65 s after Put_Back(0.3f), so the 0.3 s delay leaves 0.35 s in which the glide must
    // have finished.
    wait(0.4f);
    EXPECT_EQ(bud.Button->fetchPosition(), eng::Vec2(298, 54));
    // Taken again in the middle of the glide home, the button stays under the shelf.
    bud.Put_Back();
    wait(0.15f);
    bud.Pick_Up({300, 400});
    // Long enough for the interrupted glide to have ended, so a glide that Pick_Up() failed to
    // cancel would have brought the button back up to 54.
    wait(0.4f);
    EXPECT_EQ(bud.Button->fetchPosition(), eng::Vec2(298, 54 - 300));
    // Block() may change Idle alone and Unblock() Blocked alone. Idle goes to Blocked and back,
    // Blocked stays and then becomes Idle, and Held and Engaged pass through both untouched.
    for (std::int32_t from : {Tool::Idle, Tool::Held, Tool::Engaged, Tool::Blocked}) {
        bud.State = from;
        bud.Block();
        EXPECT_EQ(bud.State, from == Tool::Idle ? Tool::Blocked : from);
        bud.Unblock();
        EXPECT_EQ(bud.State, from == Tool::Held || from == Tool::Engaged ? from : Tool::Idle);
    }
}

// A tool that takes the ear holds the others off: idle ones are blocked, a held one is left to
// finish, the keeper itself and a button-less state (the spray's free use) follow the same rule.
TEST_F(Toolkit, AShelfListBlocksAndFreesTheOthersButNeverTheKeeper) {
    PlayArea_1& p = play();
    p.Earbud.State = Tool::Idle;
    p.Dryer.State = Tool::Held;
    p.Spray_Again_State = Tool::Idle;
    p.Dropper.State = Tool::Engaged;
    p.Shelf_Tools.Block_Others(p.Dropper);
    EXPECT_EQ(p.Earbud.State, Tool::Blocked);
    EXPECT_EQ(p.Dryer.State, Tool::Held) << "a held tool finishes its stroke";
    EXPECT_EQ(p.Spray_Again_State, Tool::Blocked);
    EXPECT_EQ(p.Spray.State, Tool::Idle) << "the opening spray is not on the list";

    // Back to Idle first, since an engaged dropper would not be blocked by the next call.
    p.Dropper.State = Tool::Idle;
    p.Shelf_Tools.Block_Others(p.Earbud); // another keeper: the dropper goes, the earbud stays
    EXPECT_EQ(p.Dropper.State, Tool::Blocked);
    // The earbud and the spray's free use, both blocked by the first call, become idle again here.
    p.Shelf_Tools.Unblock_Others(p.Dropper);
    EXPECT_EQ(p.Earbud.State, Tool::Idle);
    EXPECT_EQ(p.Spray_Again_State, Tool::Idle);
    EXPECT_EQ(p.Dropper.State, Tool::Blocked) << "the keeper is left as it is";

    // Disabling fades every listed button, but blocks by the usual rule: the idle earbud becomes
    // Blocked and the held dryer keeps its state.
    p.Shelf_Tools.Disable_All();
    // A braced list needs one pointer type for all its elements, hence the cast of the dropper's
    // address to ShelfTool*.
    for (const ShelfTool* tool : {&p.Earbud, static_cast<ShelfTool*>(&p.Dropper), &p.Dryer})
        EXPECT_EQ(tool->Button->fetchAlpha(), Tool::kDisabledOpacity);
    EXPECT_EQ(p.Earbud.State, Tool::Blocked);
    EXPECT_EQ(p.Dryer.State, Tool::Held);
}

// The phase-2 expression: hurt with the eye closing; NormalExpression opens it again.
TEST_F(Toolkit, HurtWithClosingEyesIsClearedByTheNormalFace) {
    PlayArea_1& p = play();
    wait(2.5f); // past the start wince
    p.HurtEyecloseExpression();
    EXPECT_TRUE(p.Hurt_Eyeclose_Face);
    EXPECT_EQ(p.Normal_Face, 0);
    EXPECT_EQ(imageOf(p.Face), "char1_face_3.png");
    // The face changes within the call, but the eye is animated and needs this time to reach its
    // fourth picture.
    wait(0.25f);
    EXPECT_EQ(imageOf(p.Eye_Animation), "char1_eye_ani_4.png");
    // Must undo both marks of the hurt face, the flag and the zero in Normal_Face, as well as swap
    // the picture.
    p.NormalExpression();
    EXPECT_FALSE(p.Hurt_Eyeclose_Face);
    EXPECT_EQ(p.Normal_Face, 1);
    EXPECT_EQ(imageOf(p.Face), "char1_face_2.png");
}
