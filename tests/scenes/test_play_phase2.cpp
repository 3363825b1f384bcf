// Phase 2 tools, played with touches on the asset pack's images.

#include "tests/scenes/test_play_fixture.h"

#include "scenes/PlayArea_2.h"

#include <array>

using playtest::imageOf;
using playtest::PlayFixture;

namespace {

// Where the finger holds the bottle so that the mist covers sore i (the mist flies up and left).
constexpr eng::Vec2 kMistFor[4] = {{300, 400}, {350, 220}, {480, 490}, {560, 360}};

class Phase2 : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        director().replaceScene(PlayArea_2::scene());
        frames(2);
        wait(0.6f); // the bottle and the hand slide in
        rec.clear();
        rec.lastTransition = -2; // the replacement above had none
    }

    PlayArea_2& two() {
        PlayArea_2* p = layer<PlayArea_2>();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // One stroke of the bottle over the given sores, eight misty moves and more on each.
    void spray(std::initializer_list<int> sores) {
        down(centre(two().Spray_Bottle));
        for (int i : sores)
            rub(kMistFor[i], 4, 10);
        up(kMistFor[*(sores.end() - 1)]);
    }
    void unlock() {
        spray({0, 1, 3, 2});
        ASSERT_EQ(two().Spray_State, 2);
    }
    // The germ plucker's finger place that puts its tip on germ i.
    eng::Vec2 underGerm(int i) {
        const eng::Vec2 g = two().Germ_Start_Points[static_cast<std::size_t>(i)];
        return {g.x, g.y - 85};
    }
    // The germ plucker from the shelf to germ i, picked from above.
    void pickGerm(int i) {
        down(centre(two().Germ_Plucker.Button));
        wait(0.7f); // the squash of the pick-up ends
        const eng::Vec2 at = underGerm(i);
        move({at.x, 615});
        move(at);
    }
    void carryToHand() {
        for (int k = 1; k <= 30; ++k)
            move({150 - static_cast<float>(k) * 50 / 30, 260 - static_cast<float>(k) * 2});
    }
    // The syringe from the shelf onto tumour 1, needle first.
    void placeSyringe() {
        down(centre(two().Injection.Button));
        wait(0.7f);
        move({640, 700});
        move({353, 650});
        for (float y = 640; y >= 492; y -= 4)
            move({353, y});
        ASSERT_EQ(two().Injection.State, 2);
    }
    // A bandage dragged onto sore i; the board opens.
    void openBoard(int i) {
        down(centre(two().Bandage.Button));
        move(centre(two().Band_Blue[static_cast<std::size_t>(i)]));
        up(centre(two().Band_Blue[static_cast<std::size_t>(i)]));
        wait(0.5f);
    }
    void placeBandage(int sore, int tile) {
        openBoard(sore);
        ASSERT_EQ(two().Bandage.State, 2);
        tap(centre(two().Bandage_Tiles[static_cast<std::size_t>(tile)]));
    }
};

} // namespace

// ---- Spray and the locked shelf ----------------------------------------------------------------

TEST_F(Phase2, ToolButtonsAreInertAndHalfTransparentBeforeTheSpray) {
    PlayArea_2& p = two();
    for (ShelfTool* tool : {&p.Bandage, static_cast<ShelfTool*>(&p.Germ_Plucker),
                            static_cast<ShelfTool*>(&p.Dirt_Plucker), &p.Injection}) {
        EXPECT_EQ(tool->Button->fetchAlpha(), 127);
        tap(centre(tool->Button));
        EXPECT_EQ(tool->State, 0);
        EXPECT_EQ(tool->Button->fetchPosition(), tool->Home);
    }
    EXPECT_EQ(rec.count("Button.m4a"), 0);
}

TEST_F(Phase2, ThreeBlueSoresAndALiftLeaveTheToolsLockedAndTheBottleFree) {
    PlayArea_2& p = two();
    spray({0, 1, 3});
    EXPECT_EQ(p.Band_Blue[3]->fetchAlpha(), 240);
    EXPECT_EQ(p.Band_Blue[2]->fetchAlpha(), 0);
    EXPECT_EQ(p.Spray_State, 0);
    EXPECT_FALSE(p.Spray_Done);
    EXPECT_EQ(p.Germ_Plucker.Button->fetchAlpha(), 127);
    EXPECT_EQ(p.Spray_Bottle->fetchPosition(), eng::Vec2(155.501892f, 326.348663f));
    EXPECT_FALSE(rec.loopPlaying()) << "the spray loop plays on";
    // The bottle can be taken again and finishes the job; the tools unlock at the lift.
    spray({2});
    EXPECT_EQ(p.Spray_State, 2);
    EXPECT_EQ(p.Germ_Plucker.Button->fetchAlpha(), 255);
    EXPECT_EQ(p.Band_Red[0]->fetchAlpha(), 0);
    EXPECT_EQ(p.Band_Blue[0]->fetchAlpha(), 255);
}

// ---- Pluckers ----------------------------------------------------------------------------------

TEST_F(Phase2, AGermHeldAtTheLiftGoesBackAndDoesNotCount) {
    unlock();
    PlayArea_2& p = two();
    // Five germs into the hand, each taken from above, in one stroke.
    const int order[] = {1, 0, 2, 3, 4};
    down(centre(p.Germ_Plucker.Button));
    wait(0.7f);
    for (int i : order) {
        const eng::Vec2 at = underGerm(i);
        move({at.x, 615});
        move(at);
        ASSERT_EQ(p.Germ_Plucker.Carried, i);
        carryToHand();
        ASSERT_EQ(p.Germ_Plucker.State, 1) << "germ " << i << " never reached the hand";
    }
    // Dropped germs stay in the hand while the finger is down.
    wait(1);
    EXPECT_GT(p.Germs[1]->fetchPositionX(), 100);
    // The last one is lifted with the finger still on it.
    const eng::Vec2 at = underGerm(5);
    move({at.x, 615});
    move(at);
    ASSERT_EQ(p.Germ_Plucker.Carried, 5);
    EXPECT_EQ(p.Germs[5]->getZOrder(), 21);
    up(at);
    EXPECT_EQ(p.Germs[5]->fetchPosition(), p.Germ_Start_Points[5]);
    EXPECT_EQ(p.Germs[5]->getZOrder(), 21);
    EXPECT_EQ(p.Germ_Plucker.Carried, -1);
    EXPECT_EQ(p.Germs_Away, 5);
    EXPECT_FALSE(p.Germs_Done);
    EXPECT_FALSE(rec.loopPlaying()) << "the carrying loop plays on";
    // The others slide out of view now.
    wait(0.5f);
    for (int i : order)
        EXPECT_LT(p.Germs[static_cast<std::size_t>(i)]->fetchPositionX(), -28) << "germ " << i;
    EXPECT_EQ(p.Germ_Plucker.State, 0);
}

TEST_F(Phase2, APluckerOverTheHandPicksNothing) {
    unlock();
    PlayArea_2& p = two();
    pickGerm(1);
    carryToHand();
    ASSERT_EQ(p.Germ_Removed[1], 1);
    // The dropped germ lies in the hand, under the tip: it is not taken again.
    const eng::Vec2 germ = p.Germs[1]->fetchPosition();
    move({germ.x, germ.y - 85});
    EXPECT_EQ(p.Germ_Plucker.State, 1);
    EXPECT_EQ(p.Germ_Plucker.Carried, -1);
}

TEST_F(Phase2, ADroppedGermFlyingIntoTheHandIsNotPickedAgain) {
    unlock();
    PlayArea_2& p = two();
    pickGerm(1);
    rec.clear();
    carryToHand();
    ASSERT_EQ(p.Germ_Removed[1], 1);
    // The tip follows the germ on its 0.2 s flight, then turns back toward the ear.
    for (int k = 0; k < 12; ++k) {
        const eng::Vec2 germ = p.Germs[1]->fetchPosition();
        move({germ.x, germ.y - 85});
    }
    int praise = 0;
    for (const char* line :
         {"Spectacular work.m4a", "Stupandeous.m4a", "Superb.m4a", "Sweet.m4a", "Wow.m4a"})
        praise += rec.count(line);
    EXPECT_EQ(praise, 1) << "one drop, one praise line";
    EXPECT_EQ(p.Germ_Plucker.Carried, -1);
    move({400, 500});
    up({400, 500});
    wait(0.5f);
    EXPECT_LT(p.Germs[1]->fetchPositionX(), -28) << "the germ is left outside the ear";
}

// ---- Syringe -----------------------------------------------------------------------------------

TEST_F(Phase2, ThePlungerTakesOnlyDownwardMovesOnIt) {
    unlock();
    PlayArea_2& p = two();
    placeSyringe();
    ASSERT_EQ(p.Injection_Site, 1);
    const float shaft = p.Injection_Part2->fetchScaleY();
    const eng::Vec2 on = centre(p.Injection_Part4);
    up(on);
    down(on);
    move(on + eng::Vec2(0, 3));  // up
    move(on + eng::Vec2(10, 3)); // sideways
    EXPECT_FLOAT_EQ(p.Injection_Part2->fetchScaleY(), shaft);
    move(on + eng::Vec2(0, -2)); // down on it
    EXPECT_FLOAT_EQ(p.Injection_Part2->fetchScaleY(), shaft + 0.03f);
    move(on + eng::Vec2(30, -40)); // down, but off the plunger
    EXPECT_FLOAT_EQ(p.Injection_Part2->fetchScaleY(), shaft + 0.03f);
}

TEST_F(Phase2, AnEmptiedTumourIsGoneForGoodAndItsMarkStaysHidden) {
    unlock();
    PlayArea_2& p = two();
    placeSyringe();
    up({353, 500});
    down(centre(p.Injection_Part4));
    for (int k = 1; k <= 40 && p.Injection_Part1->fetchPositionX() < 10000; ++k)
        move(centre(p.Injection_Part4) - eng::Vec2(0, 3));
    up({353, 300});
    EXPECT_EQ(p.Tumor_Shadow->fetchScaleX(), 0);
    EXPECT_EQ(rec.count("uhh.m4a"), 1);
    EXPECT_TRUE(p.Hurt_Eyeclose_Face);
    EXPECT_FALSE(p.Tumors_Done) << "one tumour is not both";
    EXPECT_EQ(p.Injection.Button->fetchPosition(), p.Injection.Home);
    EXPECT_EQ(p.Germ_Plucker.State, 0) << "the other tools stay blocked";
    down(centre(p.Injection.Button));
    EXPECT_FALSE(p.Injection_Mark1->isVisible());
    EXPECT_TRUE(p.Injection_Mark2->isVisible());
    // The needle over the gone tumour finds nothing.
    move({353, 640});
    for (float y = 630; y >= 460; y -= 5)
        move({353, y});
    EXPECT_EQ(p.Injection.State, 1);
}

TEST_F(Phase2, ShelfButtonsAreInertWhileASyringeIsPlaced) {
    unlock();
    PlayArea_2& p = two();
    placeSyringe();
    up({353, 500});
    for (ShelfTool* tool : {&p.Bandage, static_cast<ShelfTool*>(&p.Germ_Plucker),
                            static_cast<ShelfTool*>(&p.Dirt_Plucker)}) {
        EXPECT_EQ(tool->State, -1);
        tap(centre(tool->Button));
        EXPECT_EQ(tool->State, -1);
        EXPECT_EQ(tool->Button->fetchPosition(), tool->Home);
    }
}

// A second finger holding the germ plucker while the first places the syringe: the plucker
// finishes its stroke and goes home, blocked, instead of being lost off the shelf.
TEST_F(Phase2, APluckerHeldByAnotherFingerSurvivesTheSyringe) {
    unlock();
    PlayArea_2& p = two();
    const auto finger1 = [&](eng::TouchPhase phase, eng::Vec2 at) {
        director().handleTouches(phase, {eng::RawTouch{1, {at.x, 1024 - at.y}}});
        frames(1);
    };
    finger1(eng::TouchPhase::Began, centre(p.Germ_Plucker.Button));
    ASSERT_EQ(p.Germ_Plucker.State, 1);
    placeSyringe();
    EXPECT_EQ(p.Germ_Plucker.State, 1);
    finger1(eng::TouchPhase::Ended, {600, 200});
    EXPECT_EQ(p.Germ_Plucker.State, -1);
    wait(0.4f);
    EXPECT_EQ(p.Germ_Plucker.Button->fetchPosition(), p.Germ_Plucker.Home);
}

// ---- Bandages ----------------------------------------------------------------------------------

TEST_F(Phase2, ACoveredSoreNeverOpensTheBoardAgainNorShowsItsHint) {
    unlock();
    PlayArea_2& p = two();
    const eng::Vec2 sore0 = centre(p.Band_Blue[0]);
    placeBandage(0, 4);
    EXPECT_EQ(p.Bandages_Placed, 1);
    EXPECT_EQ(imageOf(p.Placed_Bandages[0]), "Bands5.png");
    wait(0.5f);
    down(centre(p.Bandage.Button));
    EXPECT_FALSE(p.Sore_Hints[0]->isActive());
    EXPECT_TRUE(p.Sore_Hints[1]->isActive());
    move(sore0);
    EXPECT_EQ(p.Bandage.State, 1);
    EXPECT_EQ(p.Bandage_Background->fetchScale(), 0);
}

TEST_F(Phase2, TheOpenBoardKeepsTouchesFromTheFrameAndCloseStillPlaces) {
    unlock();
    PlayArea_2& p = two();
    openBoard(1);
    rec.clear();
    tap({70, 870}); // the gear, under the board
    EXPECT_EQ(p.Setting_Open, 0);
    EXPECT_EQ(p.Bandage.State, 2);
    EXPECT_EQ(rec.count("Button.m4a"), 0);
    tap(centre(p.Bandage_Close)); // over the next button too
    EXPECT_EQ(p.Bandage.State, 0);
    EXPECT_EQ(imageOf(p.Placed_Bandages[0]), "Bands1.png");
    EXPECT_EQ(rec.count("Band Aid.m4a"), 0);
    EXPECT_EQ(rec.lastTransition, -2) << "the close button's tap reached next";
}

// The peel is heard 8 s after each placement and the bandage starts to fade 0.2 s later, once
// it has sat 3 s, wiggled five times, pulsed three times and rested 1 s.
TEST_F(Phase2, FourQuickBandagesPeelOffEightSecondsAfterEachPlacement) {
    unlock();
    PlayArea_2& p = two();
    rec.clear();
    std::vector<int> placedAt;
    std::array<int, 4> fadeAt{-1, -1, -1, -1};
    int frame = 0;
    std::vector<int> peelAt;
    struct Peel : eng::EngineObserver {
        std::vector<int>* at;
        int* frame;
        void effectStarted(const std::string& file, bool, unsigned) override {
            if (file == "Band AId Removing.m4a")
                at->push_back(*frame);
        }
    } peel;
    peel.at = &peelAt;
    peel.frame = &frame;
    director().addObserver(&peel);
    const auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            director().step(kFrame);
            ++frame;
            for (std::size_t k = 0; k < placedAt.size(); ++k)
                if (fadeAt[k] < 0 && p.Placed_Bandages[k]->fetchAlpha() < 255)
                    fadeAt[k] = frame;
        }
    };
    for (int sore = 0; sore < 4; ++sore) {
        const eng::Vec2 s = centre(p.Band_Blue[static_cast<std::size_t>(sore)]);
        director().handleTouches(
            eng::TouchPhase::Began,
            {eng::RawTouch{0, {centre(p.Bandage.Button).x, 1024 - centre(p.Bandage.Button).y}}});
        run(1);
        director().handleTouches(eng::TouchPhase::Moved, {eng::RawTouch{0, {s.x, 1024 - s.y}}});
        run(1);
        director().handleTouches(eng::TouchPhase::Ended, {eng::RawTouch{0, {s.x, 1024 - s.y}}});
        run(30);
        const eng::Vec2 t = centre(p.Bandage_Tiles[static_cast<std::size_t>(sore)]);
        director().handleTouches(eng::TouchPhase::Began, {eng::RawTouch{0, {t.x, 1024 - t.y}}});
        placedAt.push_back(frame);
        run(1);
        director().handleTouches(eng::TouchPhase::Ended, {eng::RawTouch{0, {t.x, 1024 - t.y}}});
        run(1);
    }
    ASSERT_EQ(p.Bandages_Placed, 4);
    EXPECT_TRUE(p.Bandages_Done);
    run(9 * 60);
    director().removeObserver(&peel);
    ASSERT_EQ(peelAt.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_NEAR(peelAt[n] - placedAt[n], 8 * 60, 2) << "bandage " << n;
        EXPECT_NEAR(fadeAt[n] - placedAt[n], 8.2 * 60, 2) << "bandage " << n;
    }
}

// A scene that has been left plays nothing more: the peel timer firing during the cross-fade is
// silent, while the click and the line of the exit itself are heard.
TEST_F(Phase2, APeelDueJustAfterNextIsNotHeardInTheNextScene) {
    unlock();
    PlayArea_2& p = two();
    placeBandage(0, 0);
    wait(7.9f);
    rec.clear();
    tap(centre(p.Next_Button));
    ASSERT_GE(rec.find("stopall"), 0);
    EXPECT_GT(rec.find("effect Button.m4a"), rec.find("stopall"));
    wait(0.5f);
    EXPECT_EQ(rec.count("Band AId Removing.m4a"), 0);
}

// ---- End of the phase --------------------------------------------------------------------------

TEST_F(Phase2, ThePhaseCompletesOncePerVisitAndNextLeadsToPhase3) {
    PlayArea_2& p = two();
    p.Germs_Done = true;
    p.Dirt_Done = true;
    p.Tumors_Done = true;
    frames(3);
    EXPECT_EQ(rec.count("You did a miracle.m4a"), 0) << "three of four tasks are not enough";
    p.Bandages_Done = true;
    frames(2);
    EXPECT_EQ(rec.count("You did a miracle.m4a"), 1);
    EXPECT_EQ(p.Next_Button->fetchRunAction(), 1);
    wait(2);
    EXPECT_EQ(rec.count("You did a miracle.m4a"), 1);
    rec.clear();
    tap(centre(p.Next_Button));
    EXPECT_EQ(rec.count("Button.m4a"), 1);
    EXPECT_NE(rec.find("stopall"), -1);
    EXPECT_EQ(rec.lastTransition, 0);
    EXPECT_FLOAT_EQ(rec.lastDuration, 0.2f);
    wait(0.5f);
    EXPECT_NE(rec.find("scene PlayArea_3"), -1);
}

// Two fingers at random over the shelf, the ear and the hand, once the shelf is unlocked: when
// both are lifted, every idle tool is back on its shelf, none is lost below it.
TEST_F(Phase2, RandomTwoFingerPlayLosesNoTool) {
    unlock();
    PlayArea_2& p = two();
    std::uint32_t state = 12345;
    const auto next = [&](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    std::vector<eng::Vec2> spots;
    for (ShelfTool* tool : {&p.Bandage, static_cast<ShelfTool*>(&p.Germ_Plucker),
                            static_cast<ShelfTool*>(&p.Dirt_Plucker), &p.Injection})
        spots.push_back(tool->Home);
    for (ZEBImage* target : p.Germs)
        spots.push_back(target->fetchPosition() - eng::Vec2(0, 85));
    for (ZEBImage* sore : p.Band_Blue)
        spots.push_back(sore->fetchPosition());
    spots.push_back({353, 480});
    spots.push_back({462, 330});
    spots.push_back({100, 220});
    bool down[2] = {false, false};
    for (int event = 0; event < 3000; ++event) {
        const int finger = static_cast<int>(next(2));
        const eng::Vec2 at =
            spots[next(static_cast<std::uint32_t>(spots.size()))] +
            eng::Vec2(static_cast<float>(next(41)) - 20, static_cast<float>(next(41)) - 20);
        eng::TouchPhase phase = eng::TouchPhase::Moved;
        if (!down[finger])
            phase = eng::TouchPhase::Began;
        else if (next(6) == 0)
            phase = eng::TouchPhase::Ended;
        down[finger] = phase != eng::TouchPhase::Ended;
        director().handleTouches(phase, {eng::RawTouch{finger, {at.x, 1024 - at.y}}});
        frames(1);
    }
    for (int finger = 0; finger < 2; ++finger)
        if (down[finger]) {
            director().handleTouches(eng::TouchPhase::Ended, {eng::RawTouch{finger, {600, 150}}});
            frames(1);
        }
    if (p.Bandage.State == 2)
        tap(centre(p.Bandage_Close));
    wait(1);
    for (ShelfTool* tool : {&p.Bandage, static_cast<ShelfTool*>(&p.Germ_Plucker),
                            static_cast<ShelfTool*>(&p.Dirt_Plucker), &p.Injection}) {
        if (tool == &p.Injection && tool->State == 2)
            continue; // a placed syringe keeps its button off the shelf until emptied
        EXPECT_NE(tool->State, 1) << tool->Button->getName() << " is still held";
        EXPECT_LT((tool->Button->fetchPosition() - tool->Home).length(), 0.5f)
            << tool->Button->getName() << " is lost off the shelf, state " << tool->State;
    }
}
