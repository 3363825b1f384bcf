#include "scenes/ZEBNavigation.h"

#include "app_fixture.h"
#include "engine/transition.h"

class NavigationTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        earclinic::rendererInit(768, 1024);
        director().step(1.0f / 60);
        title = director().runningScene();
    }
    // Holds no reference: a test that reads it after the title is replaced must keep its own
    // RefPtr.
    eng::Scene* title = nullptr;
};

TEST_F(NavigationTest, KindOutsideTheTableDoesNothing) {
    // 34 is the first number past the kinds 0 to 33 that the next test walks.
    for (const std::int32_t kind : {34, 35, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(kind);
        eng::Scene* next = TestTitle::scene();
        // Keeps the refused scene alive to be inspected, so a count of 1 below is this reference
        // alone.
        eng::RefPtr<eng::Scene> watch(next);
        ZEBNavigation::presentView(next, kind, 0.5f);
        advance(1);
        EXPECT_EQ(director().runningScene(), title);
        EXPECT_FALSE(director().isInTransition());
        EXPECT_FALSE(next->isRunning()) << "the new scene was shown";
        EXPECT_EQ(next->referenceCount(), 1u) << "something still holds the refused scene";
    }
}

TEST_F(NavigationTest, EveryKindBuildsItsTransition) {
    for (std::int32_t kind = 0; kind < 34; ++kind) {
        SCOPED_TRACE(kind);
        eng::Scene* next = TestTitle::scene();
        ZEBNavigation::presentView(next, static_cast<ZEBTransition>(kind), 0.25f);
        director().step(1.0f / 60);
        ASSERT_TRUE(director().isInTransition());
        EXPECT_EQ(static_cast<int>(director().runningTransition()->kind()), kind);
        EXPECT_FLOAT_EQ(director().runningTransition()->duration(), 0.25f);
        advance(0.5);
        EXPECT_EQ(director().runningScene(), next);
    }
}

TEST_F(NavigationTest, CrossFadeThenImmediate) {
    eng::Scene* faded = TestTitle::scene();
    const eng::RefPtr<eng::Scene> keepFaded(faded); // looked at after it is replaced
    const eng::RefPtr<eng::Scene> keepTitle(title);
    ZEBNavigation::presentView(faded, CrossFade, 0.5f);
    advance(0.25);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_TRUE(title->isRunning()) << "the old scene lives until the transition ends";
    // 15 frames have run of a 30-frame fade; 21 more make 36, safely past its end.
    advance(0.35);
    EXPECT_EQ(director().runningScene(), faded);

    eng::Scene* instant = TestTitle::scene();
    ZEBNavigation::presentView(instant);
    director().step(1.0f / 60);
    EXPECT_EQ(director().runningScene(), instant);
    EXPECT_FALSE(faded->isRunning());
}

TEST_F(NavigationTest, StackAndFrameLoop) {
    eng::Scene* pushed = TestTitle::scene();
    ZEBNavigation::pushView(pushed);
    director().step(1.0f / 60);
    EXPECT_EQ(director().runningScene(), pushed);
    EXPECT_EQ(director().sceneStackSize(), 2u);
    ZEBNavigation::popView();
    director().step(1.0f / 60);
    EXPECT_EQ(director().runningScene(), title);

    // A step after each push leaves three scenes stacked, so popping just one would not reach the
    // title.
    ZEBNavigation::pushView(TestTitle::scene());
    director().step(1.0f / 60);
    ZEBNavigation::pushView(TestTitle::scene());
    director().step(1.0f / 60);
    ZEBNavigation::popToRootView();
    director().step(1.0f / 60);
    EXPECT_EQ(director().runningScene(), title);
    EXPECT_EQ(director().sceneStackSize(), 1u);

    ZEBNavigation::pause();
    EXPECT_TRUE(director().isPaused());
    ZEBNavigation::resume();
    EXPECT_FALSE(director().isPaused());
    ZEBNavigation::end();
    EXPECT_TRUE(director().ended());
}
